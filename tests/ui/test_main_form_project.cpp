// The project commands of the main menu and the navigation bar: save, save as, open, new project
// and reset of the task.

#include "MainFormFixture.h"
#include "model/FileIO.h"
#include "ui/widgets/ListView.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace QuorvikUiTest;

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
    ASSERT_EQ(Messages(EMessageKind::mkError).size(), 1);
    EXPECT_TRUE(Messages(EMessageKind::mkError).front().startsWith(QStringLiteral("Не удалось сохранить проект: ")));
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
    EXPECT_TRUE(Messages(EMessageKind::mkError).isEmpty());
    EXPECT_EQ(Session().CurrentStep(), wsStandards);
    EXPECT_EQ(Session().OrderNumber(), QStringLiteral("42"));
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Velinor Quorvik — p.quorvik.json"));

    FFileAnswer = TempPath(QStringLiteral("other.json"));
    Window().OpenProject();
    EXPECT_EQ(Messages(EMessageKind::mkError), QStringList{QStringLiteral("Файл имеет неизвестный формат.")});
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
    EXPECT_EQ(Messages(EMessageKind::mkConfirmation),
              QStringList(2, QStringLiteral("В проекте есть несохранённые изменения. Продолжить без сохранения?")));
    EXPECT_EQ(Session().OrderNumber(), QStringLiteral("unsaved"));
    EXPECT_EQ(Session().CurrentStep(), wsStandards);
    EXPECT_TRUE(Messages(EMessageKind::mkError).isEmpty());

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
    ASSERT_EQ(Messages(EMessageKind::mkConfirmation).size(), 1);
    EXPECT_EQ(Messages(EMessageKind::mkConfirmation).front(),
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
