// The report and hand-off buttons of the result pages driven through the window: the buttons
// follow the installed programs and the selected box, the tech card asks for the order number
// only while there is none, and the report checks what it needs before asking for a file.

#include "MainFormFixture.h"
#include "model/Json.h"
#include "ui/dialogs/ModalDialogs.h"
#include "ui/widgets/ListView.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

using namespace QuorvikUiTest;

namespace {

// Each test starts the window with only the programs it installs itself, one product, a selected
// standard result of 300 × 200 × 150 mm and an improved result with a different box.
class HandOffButtonsTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // Emptying these variables means the button states depend only on what a test installs,
        // not on the machine.
        for (const char *name :
             {"ProgramW6432", "PROGRAMFILES", "PROGRAMFILES(X86)", "QUORVIK_LOAD_CALCULATOR", "QUORVIK_ORDER_COST",
              "QUORVIK_ORDER_COST_LOCAL", "QUORVIK_PALLET_LOADING", "QUORVIK_PALLET_LOADING_SETTINGS",
              "QUORVIK_PALLET_LOADING_NAME", "QUORVIK_PDF_BROWSER"})
            FEnvironment.Set(name, QString());
        // The relative path matches the end of TechCardProgram, which lies under the temporary
        // local/Programs folder.
        FEnvironment.Set("QUORVIK_TECH_CARD", QStringLiteral("TechCard/techcard"));
        Start();
        Session().Products().push_back(SmallBottle(1));
        Session().StandardResults().push_back(
            GroupResult(QStringLiteral("9142-3"), 300, 200, 150, QStringLiteral("1")));
        // The selection is a clone, so it is a separate object from the entry in the result list.
        Session().SetSelectedStandardResult(Session().StandardResults().front()->Clone());
        // A length of 280.5 rather than 300 lets the tech card test tell which variant was handed
        // over.
        auto improved = GroupResult(QStringLiteral("RANDOM-1"), 280.5, 190, 150, QStringLiteral("1"));
        improved->GroupCriterion = 0.4;
        Session().SetImprovedResult(std::move(improved));
    }
    void TearDown() override
    {
        // Clearing the hook keeps a lambda that captures a test's locals from outliving them.
        SetModalDialogHook({});
        MainFormTest::TearDown();
    }

    // Shows the step and lets the buttons follow the filled page.
    void ShowStep(TQuorvikWizardStep Step)
    {
        GoToStep(Step);
        // Processing events lets updates that are queued run before the tests read the buttons'
        // states.
        QCoreApplication::processEvents();
    }

    // An installed program that records its working folder and arguments in Record.
    void InstallProgram(const QString &Path, const QString &Record)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Path).absolutePath()));
        // The script writes its working folder and each argument on separate lines to Record.tmp
        // and then moves that file to Record, so Record only appears once it is complete.
        QuorvikTest::WriteAll(Path, QByteArray("#!/bin/sh\n{ pwd; printf '%s\\n' \"$@\"; } > \"") + Record.toUtf8() +
                                        ".tmp\"\nmv \"" + Record.toUtf8() + ".tmp\" \"" + Record.toUtf8() + "\"\n");
        // Without the owner execute bit the script could not be started.
        QFile::setPermissions(Path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static QString WaitForRecord(const QString &Record)
    {
        QElapsedTimer waited;
        waited.start();
        // Polls every 20 ms for at most 10 seconds, then reads whatever is there.
        while (!QFile::exists(Record) && waited.elapsed() < 10000)
            QThread::msleep(20);
        return QString::fromUtf8(QuorvikTest::ReadAll(Record));
    }

    QString TechCardProgram() const { return TempPath(QStringLiteral("local/Programs/TechCard/techcard")); }
    QString TechCardFile() const { return DataFolder() + QStringLiteral("/integrations/selected-box-2.json"); }
};

TEST_F(HandOffButtonsTest, ButtonsFollowTheInstalledPrograms)
{
    ShowStep(wsStandardResult);
    EXPECT_FALSE(Control<QPushButton>("FTechCardButton")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("FGravantelButton")->isEnabled());
    EXPECT_EQ(Control<QLabel>("FGravantelStatusLabel")->text(), QStringLiteral("Gravantel не установлен"));

    InstallProgram(TechCardProgram(), TempPath(QStringLiteral("record.txt")));
    const QString pallet = TempPath(QStringLiteral("local/Gravantel"));
    ASSERT_TRUE(QDir().mkpath(pallet));
    QuorvikTest::WriteAll(pallet + QStringLiteral("/gravantel"), "x");
    // An executable file plus settings with a name and startup_json is enough for the Gravantel
    // buttons to be enabled.
    QuorvikTest::WriteAll(pallet + QStringLiteral("/settings.json"), "{\"name\":\"Gravantel\",\"startup_json\":true}");
    ShowStep(wsFinalResult);
    EXPECT_TRUE(Control<QPushButton>("FFinalTechCardButton")->isEnabled());
    // No load calculator is installed, so this button stays disabled while the others become
    // enabled.
    EXPECT_FALSE(Control<QPushButton>("FFinalLoadButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("FFinalGravantelButton")->isEnabled());
    ShowStep(wsStandardResult);
    EXPECT_TRUE(Control<QPushButton>("FTechCardButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("FGravantelButton")->isEnabled());
    EXPECT_EQ(Control<QLabel>("FGravantelStatusLabel")->text(), QStringLiteral("Ящик 300 × 200 × 150 мм"));
}

TEST_F(HandOffButtonsTest, TechCardAsksForTheOrderNumberOnlyWhileThereIsNone)
{
    const QString record = TempPath(QStringLiteral("record.txt"));
    InstallProgram(TechCardProgram(), record);
    ShowStep(wsFinalResult);
    Control<QRadioButton>("FFinalStandardRadio")->setChecked(true);
    QPushButton *button = Control<QPushButton>("FFinalTechCardButton");
    ASSERT_TRUE(button->isEnabled());

    int questions = 0;
    QString answer;
    // Counts every dialog and rejects it unless it is an input dialog and an answer has been set;
    // otherwise it fills in the answer.
    SetModalDialogHook([&](QDialog &Dialog) {
        ++questions;
        auto *input = qobject_cast<QInputDialog *>(&Dialog);
        if (!input || answer.isNull())
            return int(QDialog::Rejected);
        input->setTextValue(answer);
        return int(QDialog::Accepted);
    });
    button->click(); // cancelled
    // Spaces alone count as no order number, so nothing is written and the session stays empty.
    answer = QStringLiteral("   ");
    button->click(); // an empty answer
    EXPECT_EQ(questions, 2);
    EXPECT_FALSE(QFile::exists(TechCardFile()));
    EXPECT_TRUE(Session().OrderNumber().isEmpty());

    // The surrounding spaces are trimmed, giving the order number "42".
    answer = QStringLiteral(" 42 ");
    button->click();
    EXPECT_EQ(Session().OrderNumber(), QStringLiteral("42"));
    // The program runs in its own folder with the JSON file as its only argument.
    EXPECT_EQ(WaitForRecord(record),
              QFileInfo(TechCardProgram()).absolutePath() + QLatin1Char('\n') + TechCardFile() + QLatin1Char('\n'));
    TJsonValue json;
    ASSERT_TRUE(ParseJson(QuorvikTest::ReadAll(TechCardFile()), json));
    // The standard variant is handed over although an improved box exists.
    EXPECT_EQ(json.Find(QStringLiteral("length"))->Text(), QStringLiteral("300"));
    EXPECT_EQ(json.Find(QStringLiteral("cardNumber"))->Text(), QStringLiteral("ТК--42"));

    // Removing the record lets the next run be waited for afresh.
    QFile::remove(record);
    button->click();
    // The count is still 3: once an order number exists, no question is asked.
    EXPECT_EQ(questions, 3);
    WaitForRecord(record);
    EXPECT_TRUE(Messages(EMessageKind::Error).isEmpty()) << Messages(EMessageKind::Error).join(u'\n').toStdString();
}

TEST_F(HandOffButtonsTest, ReportsCheckWhatTheyNeedFirst)
{
    // With no improved result, the report stops with an information message.
    Session().SetImprovedResult(nullptr);
    Window().WriteImprovementReport();
    EXPECT_EQ(Messages(EMessageKind::Information), QStringList{QStringLiteral("Сначала выполните случайный поиск.")});

    // Pointing the PDF browser at a missing program makes the report fail before the file dialog
    // would open.
    FEnvironment.Set("QUORVIK_PDF_BROWSER", TempPath(QStringLiteral("no-browser")));
    bool asked = false;
    SetFileDialogHook([&](bool, const QString &) {
        asked = true;
        return QString();
    });
    Window().WriteStandardReport();
    EXPECT_EQ(Messages(EMessageKind::Error), QStringList{QStringLiteral("Для формирования PDF требуется no-browser.")});
    EXPECT_FALSE(asked);
}

} // namespace
