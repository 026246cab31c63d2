// Start-up and closing of the wizard: the first start on an empty machine, the automatic save that
// carries the task to the next start, and what an unreadable or outdated automatic save leads to.

#include "MainFormFixture.h"
#include "model/FileIO.h"
#include "model/NumberFormat.h"
#include "model/ProjectIO.h"
#include "ui/widgets/ListView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace QuorvikUiTest;

TEST_F(MainFormTest, FirstStartImportsTheLegacySettingsOnceAndShowsTheFirstStep)
{
    ASSERT_FALSE(QFileInfo::exists(MarkerFile()));
    ASSERT_FALSE(QFileInfo::exists(AutosaveFile()));
    TMainForm &window = Start();

    EXPECT_TRUE(FMessages.empty()) << (FMessages.empty() ? std::string() : FMessages.front().Text.toStdString());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velinor Quorvik"));
    EXPECT_EQ(Control<QLabel>("FStepLabel")->text(), QStringLiteral("ЭТАП 1 ИЗ 12"));
    EXPECT_EQ(Control<QLabel>("FTitleLabel")->text(), QStringLiteral("Организация"));
    EXPECT_FALSE(Control<QPushButton>("FBackButton")->isEnabled());
    EXPECT_EQ(Session().CurrentStep(), wsOrganization);

    // The demonstration database's settings row: price 12.5, waste 1.5 %, formats 2500 and 2100.
    EXPECT_DOUBLE_EQ(Session().Cardboard().PricePerSquareMeter, 12.5);
    EXPECT_DOUBLE_EQ(Session().Cardboard().WastePercent, 1.5);
    EXPECT_EQ(Session().StandardParameters().PalletId.isEmpty(), false);
    ASSERT_TRUE(QFileInfo::exists(MarkerFile()));
    EXPECT_EQ(QuorvikTest::ReadAll(MarkerFile()), QByteArray("\xEF\xBB\xBF"
                                                             "1"));
    EXPECT_EQ(window.PreferredBoxTypePosition(), 1);
    EXPECT_GT(window.findChild<TListView *>(QStringLiteral("FOrganizationList"))->Count(), 0);
}

TEST_F(MainFormTest, SecondStartRestoresTheTaskWithoutTheProjectFileName)
{
    Start();
    Session().SetOrganization(std::make_unique<TOrganizationSnapshot>());
    Session().Organization()->Id = 7;
    Session().Organization()->Name = QStringLiteral("ООО «Тест»");
    Session().Products().push_back(SmallBottle(1));
    Session().StandardResults().push_back(GroupResult(QStringLiteral("2.2-7"), 300, 200, 150, QStringLiteral("1")));
    Session().SetSelectedStandardResult(Session().StandardResults().front()->Clone());
    Session().StandardParameters().MaxBoxVariants = 77;
    Session().Cardboard().PricePerSquareMeter = 31;
    GoToStep(wsStandardResult);

    ASSERT_TRUE(QDir().mkpath(TempPath(QStringLiteral("projects"))));
    FFileAnswer = TempPath(QStringLiteral("projects/a"));
    ASSERT_TRUE(Window().SaveProject(true));
    EXPECT_TRUE(QFileInfo::exists(TempPath(QStringLiteral("projects/a.quorvik.json"))));
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Velinor Quorvik — a.quorvik.json"));

    // The second start: the marker exists, so the legacy settings (price 12.5) do not come back.
    TMainForm &window = Start();
    EXPECT_TRUE(FMessages.empty());
    EXPECT_EQ(Session().CurrentStep(), wsStandardResult);
    EXPECT_EQ(Session().StandardParameters().MaxBoxVariants, 77);
    EXPECT_DOUBLE_EQ(Session().Cardboard().PricePerSquareMeter, 31);
    ASSERT_EQ(Session().StandardResults().size(), 1u);
    EXPECT_EQ(Session().StandardResults().front()->Id, QStringLiteral("2.2-7"));
    ASSERT_NE(Session().SelectedStandardResult(), nullptr);
    ASSERT_NE(Session().Organization(), nullptr);
    EXPECT_EQ(Session().Organization()->Name, QStringLiteral("ООО «Тест»"));
    EXPECT_TRUE(Session().FileName().isEmpty());
    EXPECT_FALSE(Session().Modified());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velinor Quorvik"));
    EXPECT_EQ(Control<QLabel>("FStepLabel")->text(), QStringLiteral("ЭТАП 8 ИЗ 12"));
}

TEST_F(MainFormTest, UnreadableAutomaticSaveIsReportedAndKeptAside)
{
    Start();
    FWindow.reset(); // without closing: no automatic save of its own
    // The backup holds the last good task: an unreadable file never takes its place.
    const QByteArray backup("\xEF\xBB\xBF{\"backup\":1}");
    WriteWholeFile(TMainForm::AutosaveBackupPath(), backup);
    const std::vector<QByteArray> contents = {
        QByteArray("not json at all"),
        QByteArray("\xEF\xBB\xBF{\"format\":\"Velinor.Quorvik.Project\",\"version\":2}"),
        QByteArray("\xEF\xBB\xBF{\"format\":\"Velinor.Quorvik.Project\",\"version\":1,\"session\":"
                   "{\"currentStep\":2.5}}"),
    };
    // Each file is kept under a name of its own; an earlier one is not written over.
    const QStringList kept = {QStringLiteral("last-session.unreadable.quorvik.json"),
                              QStringLiteral("last-session.unreadable-2.quorvik.json"),
                              QStringLiteral("last-session.unreadable-3.quorvik.json")};
    for (std::size_t i = 0; i < contents.size(); ++i) {
        WriteWholeFile(AutosaveFile(), contents[i]);
        QString reason;
        try {
            TQuorvikSession probe;
            LoadProjectFile(probe, AutosaveFile());
        } catch (const EQuorvikError &Error) {
            reason = Error.Message();
        }
        ASSERT_FALSE(reason.isEmpty());
        const QString keptPath = DataFolder() + QLatin1Char('/') + kept[int(i)];

        ForgetMessages();
        TMainForm &window = Start();
        EXPECT_EQ(Messages(EMessageKind::Warning),
                  QStringList{QStringLiteral("Не удалось прочитать автоматическое сохранение «%1»: %2\n\nФайл "
                                             "сохранён как «%3».")
                                  .arg(AutosaveFile(), reason, keptPath)});
        EXPECT_EQ(FMessages.size(), 1u);
        EXPECT_EQ(QuorvikTest::ReadAll(keptPath), contents[i]);
        EXPECT_FALSE(QFileInfo::exists(AutosaveFile()));
        EXPECT_EQ(Session().CurrentStep(), wsOrganization);
        EXPECT_TRUE(Session().FileName().isEmpty());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Velinor Quorvik"));

        // The run goes on and writes its own automatic save; the kept file and the backup stay.
        window.close();
        EXPECT_TRUE(QFileInfo::exists(AutosaveFile()));
        EXPECT_EQ(QuorvikTest::ReadAll(keptPath), contents[i]);
        EXPECT_EQ(QuorvikTest::ReadAll(TMainForm::AutosaveBackupPath()), backup);
        FWindow.reset();
    }
}

TEST_F(MainFormTest, ResultsThatNoLongerFitTheirProductsAreDropped)
{
    Start();
    struct TCase
    {
        double Length, Width, Height;
        TQuorvikWizardStep Step;
        bool Kept;
        TQuorvikWizardStep StepAfter;
    };
    const TCase cases[] = {
        {300, 200, 150, wsFinalResult, true, wsFinalResult},
        {30, 20, 15, wsFinalResult, false, wsStandardSearch}, // the bottle does not fit at all
        {30, 20, 15, wsCardboard, false, wsCardboard},        // a step before the search stays
    };
    for (const TCase &c : cases) {
        Session().Reset();
        Session().Products().push_back(SmallBottle(5));
        Session().Products().push_back(SmallBottle(6));
        Session().StandardResults().push_back(GroupResult(QStringLiteral("A-1"), 300, 200, 150, QStringLiteral("6")));
        // Ids without a product are passed over.
        Session().StandardResults().push_back(
            GroupResult(QStringLiteral("A-2"), c.Length, c.Width, c.Height, QStringLiteral("5, 99")));
        auto pseudo = GroupResult(QStringLiteral("no-suitable-box"), 0, 0, 0, QStringLiteral("5"));
        Session().StandardResults().push_back(std::move(pseudo));
        Session().SetSelectedStandardResult(Session().StandardResults().front()->Clone());
        Session().SetImprovedResult(Session().StandardResults().front()->Clone());
        Session().SetCurrentStep(c.Step);

        Window().DropInvalidStoredResults();
        EXPECT_EQ(Session().StandardResults().size(), c.Kept ? 3u : 0u) << c.Length;
        EXPECT_EQ(Session().SelectedStandardResult() != nullptr, c.Kept);
        EXPECT_EQ(Session().ImprovedResult() != nullptr, c.Kept);
        EXPECT_EQ(Session().CurrentStep(), c.StepAfter);
    }
}

TEST_F(MainFormTest, OutdatedAutomaticSaveLosesItsResultsAtStart)
{
    TQuorvikSession stored;
    stored.Products().push_back(SmallBottle(3));
    stored.StandardResults().push_back(GroupResult(QStringLiteral("B-1"), 20, 20, 20, QStringLiteral("3")));
    stored.SetSelectedStandardResult(stored.StandardResults().front()->Clone());
    stored.SetCurrentStep(wsRandomSearch);
    QDir().mkpath(DataFolder());
    QuorvikTest::WriteAll(MarkerFile(), QByteArray("\xEF\xBB\xBF"
                                                   "3"));
    SaveProjectFile(stored, AutosaveFile());

    TMainForm &window = Start();
    EXPECT_EQ(Session().CurrentStep(), wsStandardSearch);
    EXPECT_TRUE(Session().StandardResults().empty());
    EXPECT_EQ(Session().SelectedStandardResult(), nullptr);
    EXPECT_EQ(Session().Products().size(), 1u);
    EXPECT_EQ(window.PreferredBoxTypePosition(), 3);
}

TEST_F(MainFormTest, ClosingWritesTheAutomaticSaveWithoutAskingAboutChanges)
{
    Start();
    GoToStep(wsFinalResult);
    Session().SetOrderNumber(QStringLiteral("З-15"));
    Session().MarkModified();
    QFile::remove(AutosaveFile());

    // "Завершить" on the last step closes the program.
    EXPECT_EQ(Control<QPushButton>("FNextButton")->text(), QStringLiteral("Завершить"));
    Window().GoNext();
    EXPECT_TRUE(FMessages.empty());
    ASSERT_TRUE(QFileInfo::exists(AutosaveFile()));
    TQuorvikSession restored;
    LoadProjectFile(restored, AutosaveFile());
    EXPECT_EQ(restored.CurrentStep(), wsFinalResult);
    EXPECT_EQ(restored.OrderNumber(), QStringLiteral("З-15"));
    // The automatic save keeps the task's own file name and flag.
    EXPECT_TRUE(Session().Modified());
    EXPECT_TRUE(Session().FileName().isEmpty());
}

TEST_F(MainFormTest, ClosingAsksWhenTheAutomaticSaveCannotBeWritten)
{
    Start();
    QFile::remove(AutosaveFile());
    ASSERT_TRUE(QDir().mkpath(AutosaveFile())); // a folder where the file should go

    FAnswer = false;
    EXPECT_FALSE(Window().close());
    ASSERT_EQ(Messages(EMessageKind::Confirmation).size(), 1);
    const QString question = Messages(EMessageKind::Confirmation).front();
    EXPECT_TRUE(question.startsWith(QStringLiteral("Не удалось сохранить состояние программы: ")))
        << question.toStdString();
    EXPECT_TRUE(question.endsWith(QStringLiteral("\nВсё равно закрыть?"))) << question.toStdString();

    FAnswer = true;
    EXPECT_TRUE(Window().close());
}

TEST_F(MainFormTest, TheLastRunsTaskIsKeptWhenAnotherTaskReplacesTheAutomaticSave)
{
    const QString backup = DataFolder() + QStringLiteral("/last-session.backup.quorvik.json");
    EXPECT_EQ(TMainForm::AutosaveBackupPath(), backup);
    auto orderInFile = [](const QString &Path) {
        TQuorvikSession saved;
        LoadProjectFile(saved, Path);
        return saved.OrderNumber();
    };

    // A run leaves its task in the automatic save; the next run continues it and keeps no backup.
    Start();
    Session().SetOrderNumber(QStringLiteral("first"));
    Start();
    EXPECT_EQ(Session().OrderNumber(), QStringLiteral("first"));
    Session().SetOrderNumber(QStringLiteral("first, edited"));
    Start();
    EXPECT_FALSE(QFileInfo::exists(backup));

    // The database is missing at start: the task is not restored, and what the window writes
    // replaces the automatic save only after it has been kept in the backup.
    FEnvironment.Set("QUORVIK_LEGACY_DB", TempPath(QStringLiteral("no-such-database")));
    ForgetMessages();
    Start();
    EXPECT_EQ(Messages(EMessageKind::Error).size(), 1u);
    EXPECT_TRUE(Session().OrderNumber().isEmpty());
    Window().close();
    ASSERT_TRUE(QFileInfo::exists(backup));
    EXPECT_EQ(orderInFile(backup), QStringLiteral("first, edited"));
    FEnvironment.Set("QUORVIK_LEGACY_DB", QString());

    // A project opened from a file and a new task are other tasks as well.
    Start();
    Session().SetOrderNumber(QStringLiteral("second"));
    Window().WriteAutosave();
    Session().SetOrderNumber(QStringLiteral("opened"));
    SaveProjectFile(Session(), TempPath(QStringLiteral("opened.quorvik.json")));
    Window().OpenProjectFile(TempPath(QStringLiteral("opened.quorvik.json")));
    Window().WriteAutosave();
    EXPECT_EQ(orderInFile(backup), QStringLiteral("second"));
    EXPECT_EQ(orderInFile(AutosaveFile()), QStringLiteral("opened"));

    FAnswer = true;
    Window().NewProject();
    Window().WriteAutosave();
    EXPECT_EQ(orderInFile(backup), QStringLiteral("opened"));
    EXPECT_TRUE(orderInFile(AutosaveFile()).isEmpty());
}

TEST_F(MainFormTest, TheFirstStepShowsTheTasksOrganizationAndCtrlQQuits)
{
    Start();
    auto *organizations = Control<TListView>("FOrganizationList");
    ASSERT_GT(organizations->Count(), 1);
    organizations->SetSelected(organizations->Item(1));
    const QString chosen = organizations->Item(1)->text(0);
    ASSERT_NE(Session().Organization(), nullptr);

    // The next start shows the restored organization selected.
    Start();
    organizations = Control<TListView>("FOrganizationList");
    ASSERT_NE(organizations->Selected(), nullptr);
    EXPECT_EQ(organizations->Selected()->text(0), chosen);

    // A new task has no organization, and none is highlighted.
    FAnswer = true;
    Window().NewProject();
    EXPECT_EQ(organizations->Selected(), nullptr);
    EXPECT_EQ(organizations->ReportView()->currentItem(), nullptr);

    // Ctrl+Q is the exit command, which closes the window and writes the automatic save.
    auto *exit = Window().findChild<QMenu *>(QStringLiteral("FFileMenu"))->actions().last();
    EXPECT_EQ(exit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QFile::remove(AutosaveFile());
    Window().show();
    exit->trigger();
    EXPECT_FALSE(Window().isVisible());
    EXPECT_TRUE(QFileInfo::exists(AutosaveFile()));
}

TEST_F(MainFormTest, TheNumberFieldsFollowTheSettingOfTheUser)
{
    // Off without the setting; "[Input] AnyDecimalMark=1" turns it on at the next start.
    Start();
    EXPECT_FALSE(AnyDecimalMark());
    QDir().mkpath(DataFolder());
    WriteWholeFile(DataFolder() + QStringLiteral("/settings.ini"), QByteArray("[Input]\nAnyDecimalMark=1\n"));
    Start();
    EXPECT_TRUE(AnyDecimalMark());
    WriteWholeFile(DataFolder() + QStringLiteral("/settings.ini"), QByteArray("[Input]\nAnyDecimalMark=0\n"));
    Start();
    EXPECT_FALSE(AnyDecimalMark());
}
