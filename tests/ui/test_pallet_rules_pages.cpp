// The warehouse's pallet rules on the parameter pages, the user's own pallets and containers, and
// the board grammage, driven in the window as a user drives them; the figures they give in the
// lists, the texts under the diagrams and the report.

#include "MainFormFixture.h"

#include "model/NumberFormat.h"
#include "output/ReportWriter.h"
#include "search/OwnTransportList.h"
#include "search/TransportTexts.h"
#include "ui/dialogs/ModalDialogs.h"
#include "ui/widgets/ListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace QuorvikUiTest;

namespace {

class PalletRulesPagesTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        SetModalDialogHook([this](QDialog &Dialog) {
            ++FDialogRuns;
            return FFill ? FFill(Dialog) : int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        SetModalDialogHook({});
        MainFormTest::TearDown();
    }

    void OpenDemo()
    {
        Start().OpenProjectFile(QuorvikTest::SourceDir() + QStringLiteral("/examples/demo.quorvik.json"));
        ASSERT_FALSE(Session().Products().empty());
    }

    // Types Text into the edit as a user does, replacing what it held.
    static void Type(QLineEdit *Edit, const QString &Text)
    {
        Edit->selectAll();
        QTest::keyClicks(Edit, Text);
    }

    std::function<int(QDialog &)> FFill;
    int FDialogRuns = 0;
};

void SetCell(QTableWidget *Table, int Row, int Column, const QString &Text)
{
    Table->item(Row, Column)->setText(Text);
}

} // namespace

TEST_F(PalletRulesPagesTest, AnOverhangAndInterlockedStackingAreKeptAfterGoingForwardAndBack)
{
    OpenDemo();
    GoToStep(wsStandardParameters);
    auto *overhang = Control<QLineEdit>("FPalletOverhangLengthEdit");
    auto *stacking = Control<QComboBox>("FPalletStackingCombo");
    EXPECT_FALSE(overhang->isEnabled()) << "the demo does not load pallets";
    Control<QCheckBox>("FOptimizePalletCheck")->click();
    ASSERT_TRUE(overhang->isEnabled());
    Control<QComboBox>("FPalletIdEdit")->setCurrentIndex(0);
    Type(overhang, QStringLiteral("12,5"));
    Type(Control<QLineEdit>("FPalletOverhangWidthEdit"), QStringLiteral("-20"));
    ASSERT_EQ(stacking->count(), 2);
    EXPECT_EQ(stacking->itemText(1), QStringLiteral("Вперевязку"));
    stacking->setCurrentIndex(1);

    Window().GoNext();
    EXPECT_TRUE(FMessages.empty()) << Messages(EMessageKind::Information).join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(Session().CurrentStep(), wsBoxType);
    const TStandardOptimizationParameters &stored = Session().StandardParameters();
    EXPECT_EQ(stored.PalletOverhangLengthMm, 12.5);
    EXPECT_EQ(stored.PalletOverhangWidthMm, -20);
    EXPECT_EQ(stored.PalletStacking, EPalletStacking::Interlocked);
    EXPECT_EQ(stored.MaxPalletMassKg, DefaultMaxPalletMassKg) << "the demo is a new task's";

    Window().GoBack();
    ASSERT_EQ(Session().CurrentStep(), wsStandardParameters);
    EXPECT_EQ(overhang->text(), QStringLiteral("12,5"));
    EXPECT_EQ(Control<QLineEdit>("FPalletOverhangWidthEdit")->text(), QStringLiteral("-20"));
    EXPECT_EQ(stacking->currentIndex(), 1);
    EXPECT_EQ(Control<QLineEdit>("FMaxPalletMassEdit")->text(), QStringLiteral("1000"));
}

TEST_F(PalletRulesPagesTest, ABadRuleKeepsThePageWithAMessageNamingTheField)
{
    OpenDemo();
    Session().SetSelectedStandardResult(Session().StandardResults().empty() ? std::make_unique<TBoxResult>()
                                                                            : Session().StandardResults()[0]->Clone());
    struct TCase
    {
        TQuorvikWizardStep Step;
        const char *Edit;
        const char *Text;
        const char *Field;
    };
    const TCase cases[] = {
        {wsStandardParameters, "FPalletOverhangWidthEdit", "300", "«Свес по ширине, мм»"},
        {wsStandardParameters, "FMaxPalletMassEdit", "-1", "«Наибольшая масса поддона с грузом, кг»"},
        {wsRandomParameters, "FRandomPalletOverhangLengthEdit", "абв", "«Свес по длине, мм»"},
        {wsRandomParameters, "FRandomMaxPalletMassEdit", "-0,5", "«Наибольшая масса поддона с грузом, кг»"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Edit);
        GoToStep(c.Step);
        Control<QLineEdit>(c.Edit)->setText(QString::fromUtf8(c.Text));
        ForgetMessages();
        Window().GoNext();
        EXPECT_EQ(Session().CurrentStep(), c.Step);
        const QStringList messages = Messages(EMessageKind::Information);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.Field))) << messages[0].toStdString();
        Control<QLineEdit>(c.Edit)->setText(QString());
    }
}

TEST_F(PalletRulesPagesTest, OwnPalletsAndContainersAreAddedInTheDialogAndListedOnBothPages)
{
    OpenDemo();
    GoToStep(wsStandardParameters);
    auto *pallets = Control<QComboBox>("FPalletIdEdit");
    const int builtIn = pallets->count();
    const int builtInContainers = Control<QComboBox>("FContainerIdsEdit")->count();

    FFill = [](QDialog &Dialog) {
        Dialog.findChild<QPushButton *>(QStringLiteral("FAddPalletButton"))->click();
        auto *palletTable = Dialog.findChild<QTableWidget *>(QStringLiteral("FOwnPalletsTable"));
        const QStringList pallet = {QStringLiteral("Мой поддон"), QStringLiteral("1140"), QStringLiteral("1140"),
                                    QStringLiteral("150"),        QStringLiteral("25"),   QStringLiteral("1500")};
        for (int column = 0; column < pallet.size(); ++column)
            SetCell(palletTable, 0, column, pallet[column]);
        palletTable->item(0, 6)->setCheckState(Qt::Checked);
        Dialog.findChild<QPushButton *>(QStringLiteral("FAddContainerButton"))->click();
        auto *containerTable = Dialog.findChild<QTableWidget *>(QStringLiteral("FOwnContainersTable"));
        const QStringList container = {QStringLiteral("Фура"), QStringLiteral("13600"), QStringLiteral("2450"),
                                       QStringLiteral("2700"), QString()};
        for (int column = 0; column < container.size(); ++column)
            SetCell(containerTable, 0, column, container[column]);
        return int(QDialog::Accepted);
    };
    Control<QPushButton>("FOwnTransportButton")->click();
    EXPECT_EQ(FDialogRuns, 1);
    EXPECT_TRUE(FMessages.empty());
    ASSERT_EQ(pallets->count(), builtIn + 1);
    EXPECT_EQ(pallets->itemText(builtIn), QStringLiteral("1140 × 1140 × 150 — Мой поддон"));
    EXPECT_EQ(Control<QComboBox>("FContainerIdsEdit")->itemText(builtInContainers),
              QStringLiteral("13600 × 2450 × 2700 мм"));
    const TOwnTransport saved = LoadOwnTransport();
    ASSERT_EQ(saved.Pallets.size(), 1u);
    EXPECT_EQ(saved.Pallets[0].PermittedLoadKg, 1500);
    EXPECT_TRUE(saved.Pallets[0].MayStack);

    // The other page lists them too, and a chosen own pallet passes the page's checks.
    Session().SetSelectedStandardResult(std::make_unique<TBoxResult>());
    GoToStep(wsRandomParameters);
    auto *randomPallets = Control<QComboBox>("FRandomPalletIdEdit");
    ASSERT_EQ(randomPallets->count(), builtIn + 1);
    Control<QCheckBox>("FRandomOptimizePalletCheck")->click();
    randomPallets->setCurrentIndex(builtIn);
    Window().GoNext();
    EXPECT_TRUE(FMessages.empty()) << Messages(EMessageKind::Information).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Session().RandomParameters().PalletId, QStringLiteral("1140 × 1140 × 150 — Мой поддон"));
}

TEST_F(PalletRulesPagesTest, ADamagedOwnListIsReportedAndNotOverwritten)
{
    OpenDemo();
    GoToStep(wsStandardParameters);
    QuorvikTest::WriteAll(OwnTransportPath(), "{\"pallets\":[{\"name\":");
    Control<QPushButton>("FOwnTransportButton")->click();
    EXPECT_EQ(FDialogRuns, 0) << "the dialog does not open over a damaged file";
    const QStringList errors = Messages(EMessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("own-transport.json"))) << errors[0].toStdString();
    EXPECT_EQ(QuorvikTest::ReadAll(OwnTransportPath()), QByteArray("{\"pallets\":[{\"name\":"));
}

TEST_F(PalletRulesPagesTest, TheBoardPageShowsTheUsualGrammageAndRefusesABadOne)
{
    OpenDemo();
    GoToStep(wsCardboard);
    auto *grammage = Control<QLineEdit>("FGrammageEdit");
    auto *layers = Control<QComboBox>("FLayerCountCombo");
    EXPECT_EQ(grammage->text(), QString());
    layers->setCurrentIndex(0);
    const QString singleFace = grammage->placeholderText();
    layers->setCurrentIndex(3);
    const QString doubleWall = grammage->placeholderText();
    EXPECT_FALSE(singleFace.isEmpty());
    EXPECT_NE(singleFace, doubleWall) << "the placeholder follows the layer count";

    grammage->setText(QStringLiteral("0"));
    Window().GoNext();
    EXPECT_EQ(Session().CurrentStep(), wsCardboard);
    ASSERT_EQ(Messages(EMessageKind::Information).size(), 1);
    EXPECT_TRUE(Messages(EMessageKind::Information)[0].contains(QStringLiteral("«Масса картона, г/м²»")));

    grammage->setText(QStringLiteral("612,5"));
    Window().GoNext();
    EXPECT_NE(Session().CurrentStep(), wsCardboard);
    EXPECT_EQ(Session().Cardboard().GrammageGm2, 612.5);
}

// On the demo project with a measured ECT, an overhang, interlocked layers and the strength check,
// the standard search puts the warehouse's figures into the list, under the diagram of the result
// page and into the report.
TEST_F(PalletRulesPagesTest, TheWarehouseFiguresReachTheListTheDiagramTextsAndTheReport)
{
    OpenDemo();
    GoToStep(wsStandardParameters);
    Control<QCheckBox>("FOptimizePalletCheck")->click();
    Control<QComboBox>("FPalletIdEdit")->setCurrentIndex(0);
    Type(Control<QLineEdit>("FPalletOverhangLengthEdit"), QStringLiteral("20"));
    Type(Control<QLineEdit>("FPalletOverhangWidthEdit"), QStringLiteral("20"));
    Control<QComboBox>("FPalletStackingCombo")->setCurrentIndex(1);
    auto *strength = Control<QCheckBox>("FCheckBoxStrengthCheck");
    if (!strength->isChecked())
        strength->click();
    Window().GoNext();
    ASSERT_EQ(Session().CurrentStep(), wsBoxType) << Messages(EMessageKind::Information).join(u'\n').toStdString();
    GoToStep(wsCardboard);
    Type(Control<QLineEdit>("FEctEdit"), QStringLiteral("6"));
    Window().GoNext();
    ASSERT_EQ(Session().CurrentStep(), wsStandardSearch)
        << Messages(EMessageKind::Information).join(u'\n').toStdString();
    ASSERT_DOUBLE_EQ(Session().Cardboard().EctKnPerM, 6);

    Control<QPushButton>("FStartSearchButton")->click();
    ASSERT_TRUE(Messages(EMessageKind::Error).isEmpty()) << Messages(EMessageKind::Error).join(u'\n').toStdString();
    const auto &results = Session().StandardResults();
    ASSERT_FALSE(results.empty());
    const TBoxResult &first = *results[0];
    ASSERT_EQ(first.Transport.Strength, EStrengthCheck::Checked);

    // The list: the pattern and the strength of the first group's box.
    auto *list = Control<TListView>("FSearchResultsList");
    const QStringList captions = list->ColumnCaptions();
    const int pattern = int(captions.indexOf(QStringLiteral("Укладка слоёв")));
    const int overhang = int(captions.indexOf(QStringLiteral("Свес по длине × ширине, мм")));
    const int bct = int(captions.indexOf(QStringLiteral("BCT, Н")));
    ASSERT_GE(pattern, 0);
    ASSERT_GE(overhang, 0);
    ASSERT_GE(bct, 0);
    EXPECT_EQ(list->Text(0, pattern), StackingText(first.Transport));
    EXPECT_EQ(list->Text(0, overhang), QStringLiteral("20 × 20"));
    const double bctN = first.Transport.Products.at(0).BctN;
    ASSERT_GT(bctN, 0);
    EXPECT_EQ(list->Text(0, bct), FormatPictureLocal(bctN, QStringLiteral("0")));

    // Under the diagram of the result page.
    Window().GoNext();
    ASSERT_EQ(Session().CurrentStep(), wsStandardResult);
    const QString info = Control<QLabel>("FLayoutInfoLabel")->text();
    EXPECT_TRUE(info.contains(QStringLiteral("Свес за край поддона: 20 мм по длине, 20 мм по ширине")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Наружные размеры ящика: ")));
    EXPECT_TRUE(
        info.contains(QStringLiteral("BCT ") + FormatPictureLocal(bctN, QStringLiteral("0")) + QStringLiteral(" Н")))
        << info.toStdString();

    // The report: the figures of the rules and the strength section.
    const auto files = PrepareReport(EReportKind::Standard, Session(), TempPath(QStringLiteral("r.pdf")),
                                     QDateTime::currentDateTime());
    QFile html(files->HtmlPath());
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("<th>Укладка слоёв</th>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<h3>Прочность ящика</h3>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td>") + FormatPictureLocal(bctN, QStringLiteral("0")) +
                              QStringLiteral("</td>")));
}
