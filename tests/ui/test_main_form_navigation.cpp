// The wizard's navigation: the checks of "Далее >", leaving a page whose input is invalid, and
// jumping through the step list.

#include "MainFormFixture.h"
#include "model/Json.h"
#include "model/ProjectIO.h"
#include "search/TransportCatalog.h"
#include "ui/widgets/ListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

using namespace QuorvikUiTest;

TEST_F(MainFormTest, NextRefusesAStepThatIsNotComplete)
{
    Start();
    struct TCase
    {
        TQuorvikWizardStep Step;
        std::function<void()> Prepare;
        QString Message;
        // Runs once the step is shown (the improvement page selects a group when it is filled).
        std::function<void()> AfterShow = [] {};
    };
    // The row of the group with the id becomes the selected one; with no such group, none is.
    auto chooseGroup = [this](const QString &Id) {
        auto *groups = Control<TListView>("FImprovementGroupsList");
        groups->SelectRow(-1);
        const auto &results = Session().StandardResults();
        for (std::size_t i = 0; i < results.size(); ++i)
            if (results[i]->Id == Id)
                groups->SelectRow(int(i));
    };
    const std::vector<TCase> cases = {
        {wsOrganization, [] {}, QStringLiteral("Выберите организацию.")},
        {wsProducts,
         [this] {
             // An organization without products in the database: nothing can be checked.
             auto organization = std::make_unique<TOrganizationSnapshot>();
             organization->Id = 9999;
             Session().SetOrganization(std::move(organization));
             Session().Products().push_back(SmallBottle(1)); // left over, dropped when leaving
         },
         QStringLiteral("Выберите хотя бы одно изделие.")},
        {wsStandards, [] {}, QStringLiteral("Выберите хотя бы один ГОСТ.")},
        {wsStandardSearch, [] {}, QStringLiteral("Сначала выполните стандартный поиск.")},
        {wsImprovementChoice,
         [&] {
             Session().StandardResults().push_back(
                 GroupResult(QStringLiteral("C-1"), 300, 200, 150, QStringLiteral("1")));
         },
         QStringLiteral("Выберите стандартный ящик для улучшения."), [&] { chooseGroup(QString()); }},
        {wsImprovementChoice,
         [&] {
             Session().StandardResults().push_back(
                 GroupResult(QStringLiteral("C-1"), 300, 200, 150, QStringLiteral("1")));
             Session().StandardResults().push_back(
                 GroupResult(QStringLiteral("NO-SUITABLE-BOX"), 0, 0, 0, QStringLiteral("2")));
         },
         QStringLiteral("Выберите группу, для которой найден стандартный ящик."),
         [&] { chooseGroup(QStringLiteral("NO-SUITABLE-BOX")); }},
        {wsRandomParameters, [] {}, QStringLiteral("Сначала выберите исходный стандартный ящик.")},
        {wsRandomSearch, [] {}, QStringLiteral("Сначала выполните случайный поиск.")},
    };
    for (const TCase &c : cases) {
        Session().Reset();
        c.Prepare();
        GoToStep(c.Step);
        c.AfterShow();
        ForgetMessages();
        Window().GoNext();
        EXPECT_EQ(Session().CurrentStep(), c.Step) << c.Message.toStdString();
        EXPECT_EQ(Messages(EMessageKind::Information), QStringList{c.Message});
        EXPECT_EQ(FMessages.size(), 1u) << c.Message.toStdString();
    }
    // The products that were not checked are no products of the task any more.
    Session().Reset();
    Session().SetOrganization(std::make_unique<TOrganizationSnapshot>());
    Session().Products().push_back(SmallBottle(1));
    GoToStep(wsProducts);
    Window().GoNext();
    EXPECT_TRUE(Session().Products().empty());
}

TEST_F(MainFormTest, NextWalksTheFirstStepsWithTheUsersChoices)
{
    Start();
    auto *organizations = Control<TListView>("FOrganizationList");
    ASSERT_GT(organizations->Count(), 0);
    organizations->SetSelected(organizations->Item(0));
    ASSERT_NE(Session().Organization(), nullptr);
    EXPECT_EQ(Session().Organization()->Name, organizations->Item(0)->text(0));

    Window().GoNext();
    ASSERT_EQ(Session().CurrentStep(), wsProducts);
    auto *products = Control<TListView>("FProductList");
    ASSERT_GT(products->Count(), 0);
    products->Item(0)->setCheckState(0, Qt::Checked); // as a click on the check box
    ASSERT_EQ(Session().Products().size(), 1u);
    EXPECT_EQ(QString::number(Session().Products().front()->Id), products->Item(0)->text(0));
    EXPECT_TRUE(Control<QLabel>("FSelectedOrganizationLabel")->text().endsWith(QStringLiteral("Выбрано изделий: 1")));

    Window().GoNext();
    EXPECT_EQ(Session().CurrentStep(), wsStandards);
    EXPECT_EQ(Control<QLabel>("FStepLabel")->text(), QStringLiteral("ЭТАП 3 ИЗ 12"));
    EXPECT_TRUE(FMessages.empty());
    TQuorvikSession saved;
    LoadProjectFile(saved, AutosaveFile());
    EXPECT_EQ(saved.CurrentStep(), wsStandards);
    EXPECT_EQ(saved.Products().size(), 1u);

    Window().GoBack();
    EXPECT_EQ(Session().CurrentStep(), wsProducts);
    // The check marks come back from the task's products.
    EXPECT_TRUE(products->IsChecked(products->Item(0)));
}

TEST_F(MainFormTest, ImprovementChoiceTakesACopyOfTheChosenGroup)
{
    Start();
    Session().Products().push_back(SmallBottle(1));
    Session().StandardResults().push_back(GroupResult(QStringLiteral("D-1"), 300, 200, 150, QStringLiteral("1")));
    Session().StandardResults().push_back(GroupResult(QStringLiteral("D-2"), 310, 210, 150, QStringLiteral("1")));
    Session().SetImprovedResult(GroupResult(QStringLiteral("RANDOM-1"), 1, 1, 1, QStringLiteral("1")));
    GoToStep(wsImprovementChoice);
    auto *groups = Control<TListView>("FImprovementGroupsList");
    groups->SelectRow(1);

    Window().GoNext();
    EXPECT_EQ(Session().CurrentStep(), wsRandomParameters);
    ASSERT_NE(Session().SelectedStandardResult(), nullptr);
    EXPECT_EQ(Session().SelectedStandardResult()->Id, QStringLiteral("D-2"));
    EXPECT_NE(Session().SelectedStandardResult(), Session().StandardResults()[1].get());
    EXPECT_EQ(Session().ImprovedResult(), nullptr);
    EXPECT_TRUE(Control<QLabel>("FRandomStartBoxLabel")->text().contains(QStringLiteral("310 × 210 × 150")));
}

namespace {

// One invalid input of a parameter page.
struct TBadInput
{
    TQuorvikWizardStep Step;
    const char *Control;
    QString Text;
    QString Message;
};

// A valid input of the page besides the one under test.
const char *OtherInputOf(TQuorvikWizardStep Step)
{
    return Step == wsCardboard            ? "FBoardGradeEdit"
           : Step == wsStandardParameters ? "FAllowedDegradationEdit"
                                          : "FRandomStartRadiusEdit";
}

// The record of the task that a parameter page edits, as the project file writes it.
QByteArray PageRecordBytes(const TQuorvikSession &Session, TQuorvikWizardStep Step)
{
    const char *key = Step == wsCardboard            ? "cardboard"
                      : Step == wsStandardParameters ? "standardParameters"
                                                     : "randomParameters";
    return WriteJson(*ProjectSessionJson(Session).Find(QString::fromLatin1(key)));
}

} // namespace

TEST_F(MainFormTest, GoingOnFromAParameterPageWithABadValueKeepsTheStepAndStoresNothing)
{
    Start();
    const std::vector<TBadInput> cases = {
        {wsCardboard, "FCardboardPriceEdit", QStringLiteral("-1"),
         QStringLiteral("Стоимость картона должна быть неотрицательным числом.")},
        {wsCardboard, "FSheetFormatsEdit", QStringLiteral("2100, 90"),
         QStringLiteral("Каждый формат должен быть целым числом от 100 до 10000 мм.")},
        {wsStandardParameters, "FMaxVariantsEdit", QStringLiteral("10001"),
         QStringLiteral("Максимальное число вариантов должно быть от 1 до 10000.")},
        {wsStandardParameters, "FGroupingCountEdit", QStringLiteral("101"),
         QStringLiteral("Число вариантов группировки должно быть от 1 до 100.")},
        {wsRandomParameters, "FRandomPointCountEdit", QStringLiteral("0"),
         QStringLiteral("Число точек поиска должно быть от 1 до 10000000.")},
        {wsRandomParameters, "FRandomFinishRadiusEdit", QStringLiteral("400"),
         QStringLiteral("Финишный радиус не может быть больше стартового.")},
    };
    for (const TBadInput &c : cases) {
        Session().Reset();
        Session().SetSelectedStandardResult(GroupResult(QStringLiteral("E-1"), 300, 200, 150, QStringLiteral("1")));
        GoToStep(c.Step);
        const QByteArray before = SessionBytes();
        // The other inputs are valid: a value typed there must not reach the session either.
        Control<QLineEdit>(OtherInputOf(c.Step))->setText(QStringLiteral("350"));
        Control<QLineEdit>(c.Control)->setText(c.Text);

        const std::vector<std::function<void()>> ways = {
            [this] { Window().GoNext(); },
            [this] { Control<QListWidget>("FStepList")->setCurrentRow(wsFinalResult); },
            [this] { EXPECT_FALSE(Window().SaveProject(false)); },
        };
        for (const auto &leave : ways) {
            ForgetMessages();
            leave();
            EXPECT_EQ(Session().CurrentStep(), c.Step) << c.Control;
            EXPECT_EQ(Control<QListWidget>("FStepList")->currentRow(), int(c.Step)) << c.Control;
            EXPECT_EQ(Messages(EMessageKind::Information), QStringList{c.Message}) << c.Control;
            EXPECT_EQ(SessionBytes(), before) << c.Control;
        }
        // The automatic save collects the page silently and stores nothing either.
        ForgetMessages();
        Window().WriteAutosave();
        EXPECT_TRUE(FMessages.empty());
        EXPECT_EQ(SessionBytes(), before) << c.Control;
    }
}

TEST_F(MainFormTest, GoingBackFromAParameterPageIsNeverRefusedAndKeepsWhatWasTyped)
{
    Start();
    const std::vector<TBadInput> cases = {
        {wsCardboard, "FCardboardPriceEdit", QStringLiteral("-1"),
         QStringLiteral("Стоимость картона должна быть неотрицательным числом.")},
        {wsStandardParameters, "FMaxVariantsEdit", QStringLiteral("10001"),
         QStringLiteral("Максимальное число вариантов должно быть от 1 до 10000.")},
        {wsRandomParameters, "FRandomFinishRadiusEdit", QStringLiteral("400"),
         QStringLiteral("Финишный радиус не может быть больше стартового.")},
    };
    const std::vector<std::function<void()>> ways = {
        [this] { Window().GoBack(); },
        [this] { Control<QListWidget>("FStepList")->setCurrentRow(wsOrganization); },
    };
    for (const TBadInput &c : cases) {
        for (std::size_t way = 0; way < ways.size(); ++way) {
            Session().Reset();
            Session().SetSelectedStandardResult(GroupResult(QStringLiteral("E-1"), 300, 200, 150, QStringLiteral("1")));
            GoToStep(c.Step);
            const QByteArray before = PageRecordBytes(Session(), c.Step);
            Control<QLineEdit>(OtherInputOf(c.Step))->setText(QStringLiteral("350"));
            Control<QLineEdit>(c.Control)->setText(c.Text);

            // The page is left without a word; the task keeps its values.
            ForgetMessages();
            ways[way]();
            EXPECT_EQ(Session().CurrentStep(), way == 0 ? TQuorvikWizardStep(c.Step - 1) : wsOrganization) << c.Control;
            EXPECT_TRUE(FMessages.empty()) << c.Control;
            EXPECT_EQ(PageRecordBytes(Session(), c.Step), before) << c.Control;

            // Coming back shows what was typed, and going on reports it.
            GoToStep(c.Step);
            EXPECT_EQ(Control<QLineEdit>(c.Control)->text(), c.Text);
            EXPECT_EQ(Control<QLineEdit>(OtherInputOf(c.Step))->text(), QStringLiteral("350"));
            Window().GoNext();
            EXPECT_EQ(Session().CurrentStep(), c.Step);
            EXPECT_EQ(Messages(EMessageKind::Information), QStringList{c.Message}) << c.Control;
        }

        // A new task forgets what was typed for the old one.
        Window().GoBack();
        FAnswer = true;
        Window().NewProject();
        GoToStep(c.Step);
        EXPECT_NE(Control<QLineEdit>(c.Control)->text(), c.Text) << c.Control;
    }
}

TEST_F(MainFormTest, TheRandomParametersStepIsNoDeadEndWithoutASourceBox)
{
    Start();
    Session().Products().push_back(SmallBottle(1));
    Session().StandardResults().push_back(GroupResult(QStringLiteral("G-1"), 300, 200, 150, QStringLiteral("1")));
    GoToStep(wsStandardSearch);
    auto *steps = Control<QListWidget>("FStepList");

    // Through the step list past the choice of the box: the values typed there are kept on the way
    // back, although no box is chosen to start from.
    steps->setCurrentRow(wsRandomParameters);
    ASSERT_EQ(Session().CurrentStep(), wsRandomParameters);
    ASSERT_EQ(Session().SelectedStandardResult(), nullptr);
    Control<QLineEdit>("FRandomStartRadiusEdit")->setText(QStringLiteral("250"));
    Window().GoBack();
    EXPECT_EQ(Session().CurrentStep(), wsImprovementChoice);
    EXPECT_TRUE(FMessages.empty());
    EXPECT_DOUBLE_EQ(Session().RandomParameters().StartRadiusMm, 250);

    // Saving there asks for nothing but the file name.
    steps->setCurrentRow(wsRandomParameters);
    ASSERT_EQ(Session().CurrentStep(), wsRandomParameters);
    FFileAnswer = TempPath(QStringLiteral("no-source.quorvik.json"));
    EXPECT_TRUE(Window().SaveProject(false));
    EXPECT_TRUE(FMessages.empty());

    // The next run starts there and can leave the step backwards too; going on still needs a box.
    Start();
    ASSERT_EQ(Session().CurrentStep(), wsRandomParameters);
    steps = Control<QListWidget>("FStepList");
    steps->setCurrentRow(wsStandards);
    EXPECT_EQ(Session().CurrentStep(), wsStandards);
    steps->setCurrentRow(wsRandomParameters);
    ForgetMessages();
    Window().GoNext();
    EXPECT_EQ(Session().CurrentStep(), wsRandomParameters);
    EXPECT_EQ(Messages(EMessageKind::Information),
              QStringList{QStringLiteral("Сначала выберите исходный стандартный ящик.")});
    Window().GoBack();
    EXPECT_EQ(Session().CurrentStep(), wsImprovementChoice);
}

TEST_F(MainFormTest, BoardPageShowsAndStoresTheBoard)
{
    Start();
    TCardboardParameters &board = Session().Cardboard();
    board.PricePerSquareMeter = 12.5;
    board.LayerCount = 5;
    board.FluteProfile = QStringLiteral("C");
    board.ThicknessMm = 4.2;
    board.SheetFormatsJson = QStringLiteral("[1700,1400]");
    GoToStep(wsCardboard);
    EXPECT_EQ(Control<QLineEdit>("FCardboardPriceEdit")->text(), QStringLiteral("12,5"));
    EXPECT_EQ(Control<QComboBox>("FLayerCountCombo")->currentText(), QStringLiteral("5 — пятислойный"));
    EXPECT_EQ(Control<QComboBox>("FFluteProfileCombo")->currentText(), QStringLiteral("C"));
    // Showing the stored profile keeps the stored height.
    EXPECT_EQ(Control<QLineEdit>("FFluteHeightEdit")->text(), QStringLiteral("4,2"));
    EXPECT_EQ(Control<QLineEdit>("FSheetFormatsEdit")->text(), QStringLiteral("1700, 1400"));

    Control<QComboBox>("FFluteProfileCombo")->setCurrentIndex(3); // "E"
    EXPECT_EQ(Control<QLineEdit>("FFluteHeightEdit")->text(), QStringLiteral("1,8"));
    Control<QLineEdit>("FSheetFormatsEdit")->setText(QStringLiteral("2100; 1700"));
    Control<QLineEdit>("FBoardGradeEdit")->setText(QStringLiteral("  Т-23  "));
    Control<QComboBox>("FLayerCountCombo")->setCurrentIndex(0);
    Control<QCheckBox>("FAutoSelectFormatCheck")->setChecked(true);

    Window().GoNext();
    EXPECT_TRUE(FMessages.empty());
    EXPECT_EQ(Session().CurrentStep(), wsStandardSearch);
    EXPECT_EQ(board.SheetFormatsJson, QStringLiteral("[\"2100\",\"1700\"]"));
    EXPECT_EQ(board.FluteProfile, QStringLiteral("E"));
    EXPECT_DOUBLE_EQ(board.ThicknessMm, 1.8);
    EXPECT_EQ(board.BoardGrade, QStringLiteral("Т-23"));
    EXPECT_EQ(board.LayerCount, 2);
    EXPECT_TRUE(board.AutoSelectSheetFormat);
}

TEST_F(MainFormTest, SearchParameterPagesShowAndStoreTheirValues)
{
    Start();
    TStandardOptimizationParameters &standard = Session().StandardParameters();
    standard.AllowedCriterionDegradationPercent = 12.5;
    standard.OptimizePallet = false;
    standard.PalletId = QStringLiteral("1200 × 800 × 130");
    standard.ContainerIdsJson = QStringLiteral("[\"№1: 2000 × 1200 × 2200 мм\",\"№4\"]");
    GoToStep(wsStandardParameters);
    EXPECT_EQ(Control<QLineEdit>("FAllowedDegradationEdit")->text(), QStringLiteral("12,5"));
    auto *pallet = Control<QComboBox>("FPalletIdEdit");
    EXPECT_EQ(pallet->currentText(), QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84"));
    EXPECT_EQ(pallet->count(), 9);
    EXPECT_EQ(Control<QComboBox>("FContainerIdsEdit")->currentText(), QStringLiteral("№1: 2000 × 1200 × 2200 мм, №4"));
    EXPECT_FALSE(pallet->isEnabled());
    Control<QCheckBox>("FOptimizePalletCheck")->click();
    EXPECT_TRUE(pallet->isEnabled());
    EXPECT_FALSE(Control<QComboBox>("FContainerIdsEdit")->isEnabled());
    Control<QLineEdit>("FMaxPalletHeightEdit")->setText(QStringLiteral("1650"));
    Control<QComboBox>("FContainerIdsEdit")->setEditText(QStringLiteral("№2; №3"));

    Window().GoNext();
    EXPECT_TRUE(FMessages.empty());
    EXPECT_EQ(Session().CurrentStep(), wsBoxType);
    EXPECT_TRUE(standard.OptimizePallet);
    // The pallet was left as shown: the stored text keeps its deck of 130 mm.
    EXPECT_EQ(standard.PalletId, QStringLiteral("1200 × 800 × 130"));
    EXPECT_DOUBLE_EQ(standard.MaxPalletHeightMm, 1650);
    EXPECT_EQ(JsonArrayDisplayText(standard.ContainerIdsJson), QStringLiteral("№2, №3"));

    Session().SetSelectedStandardResult(GroupResult(QStringLiteral("F-1"), 300, 200, 150, QStringLiteral("1")));
    GoToStep(wsRandomParameters);
    EXPECT_EQ(Control<QLineEdit>("FRandomStartRadiusEdit")->text(), QStringLiteral("311"));
    EXPECT_EQ(Control<QLineEdit>("FRandomRatioEdit")->toolTip(), QStringLiteral("0 — произвольное отношение"));
    EXPECT_FALSE(Control<QComboBox>("FRandomContainerIdsEdit")->isEnabled());
    Control<QCheckBox>("FRandomOptimizeContainerCheck")->click();
    EXPECT_TRUE(Control<QComboBox>("FRandomContainerIdsEdit")->isEnabled());
    Control<QComboBox>("FRandomContainerIdsEdit")->setEditText(QStringLiteral("№9"));
    Control<QLineEdit>("FRandomRatioEdit")->setText(QStringLiteral("1,5"));
    Control<QCheckBox>("FRandomFixHeightCheck")->setChecked(true);

    Window().GoNext();
    EXPECT_TRUE(FMessages.empty());
    EXPECT_EQ(Session().CurrentStep(), wsRandomSearch);
    const TRandomSearchParameters &random = Session().RandomParameters();
    EXPECT_DOUBLE_EQ(random.LengthWidthRatio, 1.5);
    EXPECT_TRUE(random.FixHeight);
    EXPECT_TRUE(random.OptimizeContainer);
    EXPECT_EQ(JsonArrayDisplayText(random.ContainerIdsJson), QStringLiteral("№9"));
    EXPECT_TRUE(random.ContainerIdsJson.startsWith(QStringLiteral("[\"")));
}

TEST_F(MainFormTest, StepListJumpsToAnyStepWhenThePageCanBeLeft)
{
    Start();
    auto *steps = Control<QListWidget>("FStepList");
    ASSERT_EQ(steps->count(), 12);
    EXPECT_EQ(steps->item(11)->text(), QStringLiteral("Финальный результат"));

    steps->setCurrentRow(11);
    EXPECT_EQ(Session().CurrentStep(), wsFinalResult);
    EXPECT_TRUE(FMessages.empty());
    EXPECT_EQ(Control<QLabel>("FStepLabel")->text(), QStringLiteral("ЭТАП 12 ИЗ 12"));
    EXPECT_EQ(Control<QPushButton>("FNextButton")->text(), QStringLiteral("Завершить"));
    EXPECT_TRUE(Control<QWidget>("FFinalResultPanel")->isVisibleTo(&Window()));
    EXPECT_FALSE(Control<QWidget>("FOrganizationPanel")->isVisibleTo(&Window()));
    TQuorvikSession saved;
    LoadProjectFile(saved, AutosaveFile());
    EXPECT_EQ(saved.CurrentStep(), wsFinalResult);

    steps->setCurrentRow(5);
    EXPECT_EQ(Session().CurrentStep(), wsCardboard);
    EXPECT_EQ(Control<QPushButton>("FNextButton")->text(), QStringLiteral("Далее >"));
}
