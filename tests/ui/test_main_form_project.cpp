// The project commands of the main menu and the navigation bar: save, save as, open, new project
// and reset of the task; the questions they ask before work is lost.

#include "MainFormFixture.h"
#include "model/FileIO.h"
#include "ui/widgets/ListView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

using namespace QuorvikUiTest;

namespace {

// Answers the message boxes with the Enter key, as a hasty user does, and notes which button the
// first box offered: the timer looks for the boxes from inside their own message loops.
class TEnterOnNextBox
{
public:
    TEnterOnNextBox()
    {
        FTimer.setInterval(0);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (!box || !box->isVisible())
                    continue;
                if (!FShown)
                    FDefaultIsNo = box->defaultButton() && box->defaultButton() == box->button(QMessageBox::No);
                FShown = true;
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(box, &enter);
                return;
            }
        });
        FTimer.start();
    }
    bool Shown() const { return FShown; }
    bool DefaultIsNo() const { return FDefaultIsNo; }

private:
    QTimer FTimer;
    bool FShown = false;
    bool FDefaultIsNo = false;
};

} // namespace

TEST_F(MainFormTest, SaveAsNamesTheWindowAndSaveWritesToTheSameFile)
{
    Start();
    EXPECT_EQ(DialogFilterText(QStringLiteral("Проекты Quorvik (*.quorvik.json)|*.quorvik.json|JSON (*.json)|*.json")),
              QStringLiteral("Проекты Quorvik (*.quorvik.json);;JSON (*.json)"));

    // Save without a name asks for one; cancelling writes nothing.
    FFileAnswer.clear();
    EXPECT_FALSE(Window().SaveProject(false));
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Velinor Quorvik"));

    Session().SetOrderNumber(QStringLiteral("17"));
    Session().MarkModified();
    FFileAnswer = TempPath(QStringLiteral("a.quorvik.json"));
    ASSERT_TRUE(Window().SaveProject(false));
    EXPECT_EQ(Session().FileName(), TempPath(QStringLiteral("a.quorvik.json")));
    EXPECT_FALSE(Session().Modified());
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Velinor Quorvik — a.quorvik.json"));

    // "Сохранить" writes to the same file without asking again.
    FFileAnswer = TempPath(QStringLiteral("never.quorvik.json"));
    Session().SetOrderNumber(QStringLiteral("18"));
    ASSERT_TRUE(Window().SaveProject(false));
    EXPECT_FALSE(QFileInfo::exists(TempPath(QStringLiteral("never.quorvik.json"))));
    TQuorvikSession saved;
    LoadProjectFile(saved, TempPath(QStringLiteral("a.quorvik.json")));
    EXPECT_EQ(saved.OrderNumber(), QStringLiteral("18"));

    // A step change writes the automatic save, which keeps the project's name in the window.
    Window().GoNext();
    EXPECT_EQ(Session().FileName(), TempPath(QStringLiteral("a.quorvik.json")));
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Velinor Quorvik — a.quorvik.json"));
}

TEST_F(MainFormTest, FailedSaveReportsAndKeepsTheName)
{
    Start();
    Session().MarkModified();
    // A folder where the file should be.
    FFileAnswer = TempPath(QStringLiteral("b.quorvik.json"));
    ASSERT_TRUE(QDir().mkpath(FFileAnswer));
    EXPECT_FALSE(Window().SaveProject(true));
    ASSERT_EQ(Messages(EMessageKind::Error).size(), 1);
    EXPECT_TRUE(Messages(EMessageKind::Error).front().startsWith(QStringLiteral("Не удалось сохранить проект: ")));
    EXPECT_TRUE(Session().FileName().isEmpty());
    EXPECT_TRUE(Session().Modified());
}

TEST_F(MainFormTest, OpeningAProjectShowsItsStepAndReportsAnUnknownFile)
{
    Start();
    TQuorvikSession project;
    project.SetCurrentStep(wsStandards);
    project.SetOrderNumber(QStringLiteral("42"));
    SaveProjectFile(project, TempPath(QStringLiteral("p.quorvik.json")));
    WriteWholeFile(TempPath(QStringLiteral("other.json")), "\xEF\xBB\xBF{\"format\":\"Other\"}");

    FFileAnswer = TempPath(QStringLiteral("p.quorvik.json"));
    Window().OpenProject();
    EXPECT_TRUE(Messages(EMessageKind::Error).isEmpty());
    EXPECT_EQ(Session().CurrentStep(), wsStandards);
    EXPECT_EQ(Session().OrderNumber(), QStringLiteral("42"));
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Velinor Quorvik — p.quorvik.json"));

    FFileAnswer = TempPath(QStringLiteral("other.json"));
    Window().OpenProject();
    EXPECT_EQ(Messages(EMessageKind::Error), QStringList{QStringLiteral("Файл имеет неизвестный формат.")});
    EXPECT_EQ(Session().OrderNumber(), QStringLiteral("42"));
}

TEST_F(MainFormTest, NewProjectAndOpenAskBeforeDroppingUnsavedChanges)
{
    Start();
    Session().SetOrderNumber(QStringLiteral("unsaved"));
    Session().MarkModified();
    GoToStep(wsStandards);

    FAnswer = false;
    FFileAnswer = TempPath(QStringLiteral("missing.quorvik.json"));
    Window().NewProject();
    Window().OpenProject();
    EXPECT_EQ(Messages(EMessageKind::Confirmation),
              QStringList(2, QStringLiteral("В проекте есть несохранённые изменения. Продолжить без сохранения?")));
    EXPECT_EQ(Session().OrderNumber(), QStringLiteral("unsaved"));
    EXPECT_EQ(Session().CurrentStep(), wsStandards);
    EXPECT_TRUE(Messages(EMessageKind::Error).isEmpty());

    FAnswer = true;
    ForgetMessages();
    Window().NewProject();
    EXPECT_TRUE(Session().OrderNumber().isEmpty());
    EXPECT_EQ(Session().CurrentStep(), wsOrganization);
    // The older program's settings apply to the new task (which counts as a change of it).
    EXPECT_DOUBLE_EQ(Session().Cardboard().PricePerSquareMeter, 12.5);
    EXPECT_TRUE(Session().Modified());

    // Without changes nothing is asked.
    Session().SetModified(false);
    ForgetMessages();
    Window().NewProject();
    EXPECT_TRUE(FMessages.empty());
}

TEST_F(MainFormTest, ResetDeletesTheAutomaticSaveAfterConfirmation)
{
    Start();
    auto *organizations = Control<TListView>("FOrganizationList");
    ASSERT_GT(organizations->Count(), 1);
    Control<QLineEdit>("FOrganizationSearch")->setText(organizations->Item(1)->text(0).toUpper());
    EXPECT_EQ(organizations->Count(), 1);
    organizations->SetSelected(organizations->Item(0));
    Window().GoNext();
    ASSERT_TRUE(QFileInfo::exists(AutosaveFile()));

    FAnswer = false;
    Window().ResetTask();
    EXPECT_EQ(Session().CurrentStep(), wsProducts);
    EXPECT_TRUE(QFileInfo::exists(AutosaveFile()));
    ASSERT_EQ(Messages(EMessageKind::Confirmation).size(), 1);
    EXPECT_EQ(Messages(EMessageKind::Confirmation).front(),
              QStringLiteral("Сбросить текущую задачу?\n\nОрганизация, изделия, ГОСТы, параметры и результаты будут "
                             "очищены."));

    FAnswer = true;
    Window().ResetTask();
    EXPECT_FALSE(QFileInfo::exists(AutosaveFile()));
    EXPECT_EQ(Session().CurrentStep(), wsOrganization);
    EXPECT_EQ(Session().Organization(), nullptr);
    EXPECT_TRUE(Control<QLineEdit>("FOrganizationSearch")->text().isEmpty());
    EXPECT_GT(organizations->Count(), 1);
    EXPECT_EQ(organizations->Selected(), nullptr);
}

TEST_F(MainFormTest, QuestionsThatDiscardWorkOfferNoAndEnterKeepsTheTask)
{
    Start();
    Session().SetOrderNumber(QStringLiteral("unsaved"));
    Session().MarkModified();
    GoToStep(wsStandards);
    Window().WriteAutosave();
    SetMessageBoxHook({}); // the real boxes from here on
    FFileAnswer = TempPath(QStringLiteral("other.quorvik.json"));

    struct TCase
    {
        const char *Name;
        std::function<void()> Ask;
    };
    const std::vector<TCase> cases = {
        {"reset", [this] { Control<QPushButton>("FCancelButton")->click(); }},
        {"new project", [this] { Window().NewProject(); }},
        {"open", [this] { Window().OpenProject(); }},
    };
    for (const TCase &c : cases) {
        TEnterOnNextBox enter;
        c.Ask();
        ASSERT_TRUE(enter.Shown()) << c.Name;
        EXPECT_TRUE(enter.DefaultIsNo()) << c.Name;
        EXPECT_EQ(Session().OrderNumber(), QStringLiteral("unsaved")) << c.Name;
        EXPECT_EQ(Session().CurrentStep(), wsStandards) << c.Name;
        EXPECT_TRUE(QFileInfo::exists(AutosaveFile())) << c.Name;
    }

    // Closing without the automatic save loses the changes: Enter keeps the window open.
    QFile::remove(AutosaveFile());
    ASSERT_TRUE(QDir().mkpath(AutosaveFile()));
    {
        TEnterOnNextBox enter;
        EXPECT_FALSE(Window().close());
        ASSERT_TRUE(enter.Shown());
        EXPECT_TRUE(enter.DefaultIsNo());
    }
    QDir().rmdir(AutosaveFile());

    // Deleting records asks through the same boxes.
    {
        TEnterOnNextBox enter;
        EXPECT_FALSE(AskWarning(nullptr, QStringLiteral("Удалить выбранное изделие?")));
        ASSERT_TRUE(enter.Shown());
        EXPECT_TRUE(enter.DefaultIsNo());
    }
}

TEST_F(MainFormTest, TheDemoOpensAsAnUnsavedCopyThatSaveDoesNotWriteOver)
{
    Start();
    // A copy of the shipped demo, so that a fault cannot write over the one in the source tree.
    const QString demo = TempPath(QStringLiteral("demo.quorvik.json"));
    ASSERT_TRUE(QFile::copy(QuorvikTest::SourceDir() + QStringLiteral("/examples/demo.quorvik.json"), demo));
    const QByteArray shipped = QuorvikTest::ReadAll(demo);

    Window().OpenProjectCopy(demo);
    EXPECT_TRUE(FMessages.empty());
    EXPECT_FALSE(Session().Products().empty());
    EXPECT_EQ(Session().CurrentStep(), wsStandardSearch);
    EXPECT_TRUE(Session().FileName().isEmpty());
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Velinor Quorvik"));

    // "Сохранить" asks for a name of the user's own.
    FFileAnswer = TempPath(QStringLiteral("mine.quorvik.json"));
    ASSERT_TRUE(Window().SaveProject(false));
    EXPECT_TRUE(QFileInfo::exists(FFileAnswer));
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Velinor Quorvik — mine.quorvik.json"));
    EXPECT_EQ(QuorvikTest::ReadAll(demo), shipped);
}
