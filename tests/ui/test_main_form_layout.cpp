// The frame and the pages of the wizard window: what each page holds, how the pages follow the
// size of the window (whole at the smallest size, scrolling where they must), and the window's
// place kept between runs.

#include "MainFormFixture.h"
#include "model/IniFile.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PageControls.h"
#include "ui/widgets/PaintBox.h"
#include "ui/wizard/Screenshot.h"
#include "ui/wizard/WindowPlacement.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <string>
#include <vector>

using namespace QuorvikUiTest;

TEST_F(MainFormTest, FrameHasItsRegionsAndMenu)
{
    TMainForm &window = Start();
    EXPECT_EQ(window.minimumSize(), QSize(920, 600));
    EXPECT_EQ(Control<QWidget>("FHeaderPanel")->height(), 118);
    EXPECT_EQ(Control<QWidget>("FNavigationPanel")->height(), 72);
    EXPECT_EQ(Control<QWidget>("FStepList")->width(), 265);
    EXPECT_EQ(Control<QPushButton>("FCancelButton")->geometry(), QRect(20, 19, 110, 36));

    QStringList menus;
    for (QAction *menu : window.menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("Файл"), QStringLiteral("Language"), QStringLiteral("Помощь")}));
    QStringList fileItems;
    QStringList shortcuts;
    for (QAction *item : window.menuBar()->actions().front()->menu()->actions()) {
        fileItems << item->text();
        shortcuts << item->shortcut().toString();
    }
    EXPECT_EQ(fileItems,
              (QStringList{QStringLiteral("Новый проект"), QStringLiteral("Открыть..."), QStringLiteral("Сохранить"),
                           QStringLiteral("Сохранить как..."), QStringLiteral("Выход")}));
    EXPECT_EQ(shortcuts, (QStringList{QStringLiteral("Ctrl+N"), QStringLiteral("Ctrl+O"), QStringLiteral("Ctrl+S"),
                                      QString(), QStringLiteral("Ctrl+Q")}));
    EXPECT_EQ(window.menuBar()->actions().back()->menu()->actions().front()->shortcut(), QKeySequence(Qt::Key_F1));
    // One checked radio item per language file; the current one is checked.
    const QList<QAction *> languages = window.menuBar()->actions().at(1)->menu()->actions();
    ASSERT_GE(languages.size(), 2);
    int checked = 0;
    for (QAction *item : languages) {
        EXPECT_TRUE(item->isCheckable());
        if (item->isChecked()) {
            ++checked;
            EXPECT_EQ(item->statusTip(), QStringLiteral("Russian.lng"));
        }
    }
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(TMainForm::UserGuidePath().endsWith(QStringLiteral("/help/manual-Russian.html")));
}

TEST_F(MainFormTest, PagesHoldTheirControlsAndColumns)
{
    Start();
    const char *pages[] = {"FOrganizationPanel",       "FProductPanel",        "FStandardsPanel",
                           "FStandardParametersPanel", "FBoxTypePanel",        "FCardboardPanel",
                           "FStandardSearchPanel",     "FStandardResultPanel", "FImprovementPanel",
                           "FRandomParametersPanel",   "FRandomSearchPanel",   "FFinalResultPanel"};
    for (const char *page : pages)
        Control<QWidget>(page);

    EXPECT_EQ(Control<TListView>("FSearchResultsList")->ColumnCaptions(),
              (QStringList{QStringLiteral("ГОСТ / номер"), QStringLiteral("Размеры, мм"),
                           QStringLiteral("Типоразмеров"), QStringLiteral("Изделий"), QStringLiteral("Площадь, м²"),
                           QStringLiteral("Стоимость"), QStringLiteral("Критерий")}));
    EXPECT_EQ(Control<TListView>("FProductList")->ColumnCaptions().size(), 5);
    EXPECT_EQ(Control<TListView>("FProductList")->ReportView()->columnWidth(3), 190);
    EXPECT_EQ(Control<TListView>("FFinalComparisonList")->ColumnCaptions().last(), QStringLiteral("Разница, %"));
    EXPECT_EQ(Control<QPushButton>("FStartSearchButton")->text(), QStringLiteral("Начать поиск"));
    EXPECT_FALSE(Control<QPushButton>("FStopSearchButton")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("FReportButton")->isEnabled());
    EXPECT_EQ(Control<QPushButton>("FOrderCostButton")->property("tag").toInt(), 1);
    EXPECT_EQ(Control<QPushButton>("FFinalTechCardButton")->property("tag").toInt(), 2);
    EXPECT_EQ(Control<QComboBox>("FProductViewModeCombo")->currentText(), QStringLiteral("Таблица"));
    EXPECT_EQ(Control<QComboBox>("FLayerCountCombo")->count(), 5);
    EXPECT_EQ(Control<QComboBox>("FContainerIdsEdit")->count(), 26);
    EXPECT_TRUE(Control<QComboBox>("FRandomPalletIdEdit")->isEditable());
    EXPECT_FALSE(Control<QComboBox>("FFluteProfileCombo")->isEditable());
    EXPECT_EQ(Control<QLabel>("FChosenBoxTypeLabel")->text(), QStringLiteral("Тип ящика не выбран"));
    auto *tabs = Control<QTabWidget>("FFinalLayoutPages");
    EXPECT_EQ(tabs->currentWidget(), Control<QWidget>("FFinalImprovedTab"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Исходный ящик"));
    Control<TPaintBox>("FFinalSourcePaintBox");
    EXPECT_EQ(Control<QScrollArea>("FRandomLayoutsScrollBox")->widget(), Control<QWidget>("FRandomSearchPaintBox"));
}

TEST_F(MainFormTest, PagesFollowTheSizeOfTheWindow)
{
    TMainForm &window = Start();
    window.show();
    auto *content = Control<QWidget>("FContentPanel");
    auto *navigation = Control<QWidget>("FNavigationPanel");
    auto *diagram = Control<QWidget>("FLayoutPaintBox");
    auto *groups = Control<QWidget>("FResultGroupsList");
    auto *comparison = Control<QWidget>("FFinalComparisonList");
    auto *search = Control<QWidget>("FOrganizationSearch");

    struct TCase
    {
        QSize Window;
        int S;
    };
    for (const TCase &c : {TCase{QSize(920, 600), 360}, TCase{QSize(1120, 720), 0}, TCase{QSize(1600, 1100), 520},
                           TCase{QSize(1300, 1500), 0}}) {
        window.resize(c.Window);
        QApplication::processEvents();
        const int W = content->width();
        const int H = content->height();
        const int S = std::clamp((W - 68) / 2, 360, 520);
        if (c.S) {
            EXPECT_EQ(S, c.S) << W;
        }
        if (c.Window.width() == 920) {
            EXPECT_LT(W, 788);
        }
        EXPECT_EQ(groups->geometry(), QRect(26, 96, S, (H - 148) / 2)) << W << "x" << H;
        EXPECT_EQ(diagram->geometry(), QRect(S + 42, 96, W - S - 68, H - 170)) << W << "x" << H;
        EXPECT_GE(comparison->height(), 125);
        EXPECT_LE(comparison->height(), 180);
        EXPECT_EQ(search->width(), W - 404);
        EXPECT_EQ(Control<QWidget>("FFinalProductsList")->y(), comparison->geometry().bottom() + 1 + 46);
        EXPECT_EQ(Control<QWidget>("FNextButton")->pos(), QPoint(navigation->width() - 140, 18));
        EXPECT_EQ(Control<QWidget>("FBackButton")->pos(), QPoint(navigation->width() - 272, 18));
        EXPECT_GE(Control<QWidget>("FRandomPalletIdEdit")->width(), 200);
    }
    // At the smallest window the diagram starts 402 pixels from the page's left edge.
    window.resize(920, 600);
    QApplication::processEvents();
    EXPECT_EQ(diagram->x(), 402);
}

namespace {

// The pages of the steps with the controls each must show whole: inside the page, apart from one
// another, not empty.
struct TPageControls
{
    TQuorvikWizardStep Step;
    const char *Page;
    std::vector<const char *> Controls;
};

const std::vector<TPageControls> &NamedControls()
{
    static const std::vector<TPageControls> pages = {
        {wsOrganization,
         "FOrganizationPanel",
         {"FOrganizationSearch", "FAddOrganizationButton", "FEditOrganizationButton", "FDeleteOrganizationButton",
          "FOrganizationList"}},
        {wsProducts,
         "FProductPanel",
         {"FSelectedOrganizationLabel", "FAddProductButton", "FEditProductButton", "FDeleteProductButton",
          "FImportProductsButton", "FProductViewModeLabel", "FProductViewModeCombo", "FSelectAllProductsButton",
          "FClearProductsButton", "FProductList"}},
        {wsStandards, "FStandardsPanel", {"FChooseStandardsButton", "FRemoveStandardButton", "FStandardsList"}},
        {wsStandardParameters,
         "FStandardParametersPanel",
         {"FMaxVariantsEdit", "FAllowedDegradationEdit", "FGroupingCountEdit", "FIntermediatePackingCheck",
          "FBestLayerPatternsCheck", "FOptimizePalletCheck", "FPalletIdEdit", "FMaxPalletHeightEdit",
          "FPalletDeckLabel", "FOptimizeContainerCheck", "FContainerIdsEdit", "FPalletShippingCostEdit",
          "FContainerShippingCostEdit"}},
        {wsBoxType,
         "FBoxTypePanel",
         {"FChosenBoxTypeLabel", "FBoxTypeList", "FBoxTypePreview", "FBoxTypeDetailsLabel", "FChooseBoxTypeButton"}},
        {wsCardboard,
         "FCardboardPanel",
         {"FCardboardPriceEdit", "FCardboardReturnPriceEdit", "FLayerCountCombo", "FBoardGradeEdit",
          "FFluteProfileCombo", "FFluteHeightEdit", "FCorrugatorWidthEdit", "FWastePercentEdit", "FSheetFormatsEdit",
          "FAutoSelectFormatCheck"}},
        {wsStandardSearch,
         "FStandardSearchPanel",
         {"FSearchStageLabel", "FSearchCurrentBoxLabel", "FSearchProgress", "FSearchBestLabel", "FStartSearchButton",
          "FStopSearchButton", "FSearchResultsList"}},
        {wsStandardResult,
         "FStandardResultPanel",
         {"FResultSummaryLabel", "FReportButton", "FGravantelButton", "FLoadButton", "FOrderCostButton",
          "FTechCardButton", "FGravantelStatusLabel", "FResultGroupsList", "FResultDetailLabel",
          "FResultProductViewModeCombo", "FResultProductsList", "FLayoutPaintBox", "FLayoutInfoLabel"}},
        {wsImprovementChoice,
         "FImprovementPanel",
         {"FImprovementSummaryLabel", "FImproveBoxButton", "FImprovementGroupsList", "FImprovementProductsLabel",
          "FImprovementProductsList", "FImprovementLayoutPaintBox", "FImprovementInfoLabel"}},
        {wsRandomParameters,
         "FRandomParametersPanel",
         {"FRandomStartBoxLabel", "FRandomStartRadiusEdit", "FRandomFinishRadiusEdit", "FRandomPointCountEdit",
          "FRandomRatioEdit", "FRandomFixHeightCheck", "FRandomIntermediatePackingCheck", "FRandomMaxSideFactorEdit",
          "FRandomBlankWithinSheetCheck", "FRandomOptimizePalletCheck", "FRandomPalletIdEdit",
          "FRandomMaxPalletHeightEdit", "FRandomPalletDeckLabel", "FRandomOptimizeContainerCheck",
          "FRandomContainerIdsEdit", "FRandomPalletShippingCostEdit", "FRandomContainerShippingCostEdit"}},
        {wsRandomSearch,
         "FRandomSearchPanel",
         {"FRandomSearchSourceLabel", "FRandomSearchBestLabel", "FRandomSearchMetricsLabel",
          "FRandomSearchProgressLabel", "FRandomSearchProgress", "FStartRandomSearchButton", "FStopRandomSearchButton",
          "FRandomSearchReportButton", "FRandomSeedLabel", "FRepeatSeedCheck", "FRandomLayoutsScrollBox",
          "FRandomSearchInfoLabel"}},
        {wsFinalResult,
         "FFinalResultPanel",
         {"FFinalImprovementLabel", "FFinalReportButton", "FFinalGravantelButton", "FFinalLoadButton",
          "FFinalOrderCostButton", "FFinalTechCardButton", "FFinalComparisonList", "FFinalProductsLabel",
          "FFinalProductViewModeCombo", "FFinalProductsList", "FFinalStandardRadio", "FFinalImprovedRadio",
          "FFinalLayoutPages"}},
    };
    return pages;
}

// The place of a control in its page's coordinates (controls in group boxes included).
QRect PlaceInPage(const QWidget *Control, const QWidget *Page)
{
    return QRect(Control->mapTo(Page, QPoint(0, 0)), Control->size());
}

// A label's text on its lines within the label.
bool TextFits(const QLabel *Label)
{
    if (Label->wordWrap())
        return Label->heightForWidth(Label->width()) <= Label->height();
    return Label->fontMetrics().horizontalAdvance(Label->text()) <= Label->width();
}

class SmallWindowTest : public MainFormTest
{
protected:
    // The demo project searched with pallet and container loading on, as the screenshots search it.
    void StartSearchedDemo()
    {
        TMainForm &window = Start();
        window.OpenProjectFile(QuorvikTest::SourceDir() + QStringLiteral("/examples/demo.quorvik.json"));
        TQuorvikSession &session = Session();
        const auto loadTransport = [](auto &Parameters) {
            Parameters.OptimizePallet = true;
            Parameters.PalletId = QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84");
            Parameters.OptimizeContainer = true;
            Parameters.ContainerIdsJson = QStringLiteral("[\"№4: 5850 × 2300 × 2200 мм\"]");
        };
        loadTransport(session.StandardParameters());
        loadTransport(session.RandomParameters());
        session.StandardResults().clear();
        session.SetSelectedStandardResult(nullptr);
        session.SetImprovedResult(nullptr);
        ASSERT_EQ(SaveStepScreenshot(window, 12, TempPath(QStringLiteral("final.png"))), QString());
        ASSERT_NE(session.ImprovedResult(), nullptr);
        ASSERT_TRUE(session.ImprovedResult()->Transport.HasPallet);
    }

    // Every page at the window size: its controls whole, apart and on the page, which may scroll
    // down but never sideways; the texts under the diagrams whole, the diagrams not squeezed.
    void ExpectUsablePages(const QSize &Size)
    {
        Window().resize(Size);
        QApplication::processEvents();
        for (const TPageControls &page : NamedControls()) {
            GoToStep(page.Step);
            QApplication::processEvents();
            auto *panel = Control<QWidget>(page.Page);
            auto *frame = Control<QScrollArea>((QByteArray(page.Page) + "Scroll").constData());
            ASSERT_TRUE(panel && frame);
            const std::string where = std::string(page.Page) + " at " + std::to_string(Size.width());
            EXPECT_LE(panel->width(), frame->viewport()->width()) << where;
            std::vector<std::pair<const char *, QRect>> places;
            for (const char *name : page.Controls) {
                auto *control = panel->findChild<QWidget *>(QString::fromLatin1(name));
                ASSERT_NE(control, nullptr) << name;
                const QRect place = PlaceInPage(control, panel);
                EXPECT_FALSE(place.isEmpty()) << where << ": " << name;
                EXPECT_TRUE(panel->rect().contains(place)) << where << ": " << name;
                for (const auto &[other, otherPlace] : places)
                    EXPECT_FALSE(place.intersects(otherPlace)) << where << ": " << name << " over " << other;
                places.emplace_back(name, place);
                if (auto *label = qobject_cast<QLabel *>(control); label && !label->text().isEmpty()) {
                    EXPECT_TRUE(TextFits(label)) << where << ": " << name << " " << label->text().toStdString();
                }
            }
        }
        for (const char *diagram : {"FLayoutPaintBox", "FImprovementLayoutPaintBox", "FFinalImprovedPaintBox"})
            EXPECT_GE(Control<QWidget>(diagram)->height(), MinimumDiagramHeight) << diagram << " " << Size.width();
        EXPECT_GE(Control<QWidget>("FRandomLayoutsScrollBox")->height(), 150) << Size.width();
    }
};

} // namespace

TEST_F(SmallWindowTest, EveryPageIsWholeAtTheSmallestAndTheUsualSize)
{
    StartSearchedDemo();
    for (const QSize &size : {QSize(920, 600), QSize(1120, 720)})
        ExpectUsablePages(size);
    // The texts of the other language take other room.
    Window().LanguageMenuClick(QStringLiteral("English.lng"));
    for (const QSize &size : {QSize(920, 600), QSize(1120, 720)})
        ExpectUsablePages(size);
}

TEST_F(SmallWindowTest, ParameterFieldsMoveToFurtherLinesOnANarrowPage)
{
    TMainForm &window = Start();
    window.show();
    auto *points = Control<QWidget>("FRandomPointCountEdit");
    auto *group = Control<QWidget>("FRandomSearchGroup");
    auto *transport = Control<QWidget>("FRandomTransportGroup");
    window.resize(1120, 720);
    QApplication::processEvents();
    // Where the group has room, the fields stand where they were made.
    // The group is made 286 high: four rows of fields, the last the sizes the plant can make.
    constexpr int madeHeight = 286;
    EXPECT_EQ(points->geometry(), QRect(520, 52, 210, 27));
    EXPECT_EQ(group->height(), madeHeight);
    EXPECT_EQ(transport->y(), group->geometry().bottom() + 1 + 18);
    window.resize(920, 600);
    QApplication::processEvents();
    // The third field of the first row takes a line of its own, at the left edge; the group grows
    // by that line and the group under it moves down.
    EXPECT_EQ(points->x(), 20);
    EXPECT_GT(points->y(), Control<QWidget>("FRandomStartRadiusEdit")->geometry().bottom());
    EXPECT_GT(group->height(), madeHeight);
    EXPECT_EQ(transport->y(), group->geometry().bottom() + 1 + 18);
    EXPECT_LE(PlaceInPage(points, group->parentWidget()).right(), group->geometry().right());
}

TEST_F(MainFormTest, StepListScrollsToItsLastStepAboveTheNavigationBar)
{
    TMainForm &window = Start();
    window.show();
    window.resize(920, 600);
    QApplication::processEvents();
    auto *steps = Control<QListWidget>("FStepList");
    EXPECT_GT(steps->verticalScrollBar()->maximum(), 0);
    steps->scrollToBottom();
    QApplication::processEvents();
    const QRect last = steps->visualItemRect(steps->item(WizardStepCount - 1));
    EXPECT_TRUE(steps->viewport()->rect().contains(last));
    const QPoint bottom = steps->viewport()->mapTo(&window, last.bottomLeft());
    EXPECT_LT(bottom.y(), Control<QWidget>("FNavigationPanel")->mapTo(&window, QPoint(0, 0)).y());
}

TEST(WindowPlacementTest, StoredPlaceIsFittedToTheScreen)
{
    const QRect screen(0, 0, 1920, 1040);
    const QSize minimum(920, 600);
    struct TCase
    {
        QRect Stored;
        QRect Expected;
        const char *Why;
    };
    const TCase cases[] = {
        {QRect(100, 50, 1120, 720), QRect(100, 50, 1120, 720), "on the screen: as stored"},
        {QRect(1500, 900, 1120, 720), QRect(800, 320, 1120, 720), "partly off to the right and below"},
        {QRect(-3000, -40, 1000, 700), QRect(0, 0, 1000, 700), "on a screen that is gone"},
        {QRect(0, 0, 2500, 1600), QRect(0, 0, 1920, 1040), "larger than the screen"},
        {QRect(10, 10, 500, 300), QRect(10, 10, 920, 600), "smaller than the window can be"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(FitWindowToScreen(c.Stored, screen, minimum), c.Expected) << c.Why;
    // A screen lower than the smallest window: the window keeps its least size from the top.
    EXPECT_EQ(FitWindowToScreen(QRect(0, 300, 920, 600), QRect(0, 0, 800, 500), minimum), QRect(0, 0, 920, 600));
}

TEST_F(MainFormTest, WindowComesBackWhereItWasClosed)
{
    TMainForm &window = Start();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect closedAt(available.left() + 7, available.top() + 5, 930, 610);
    window.setGeometry(closedAt);
    window.close();
    const std::optional<TWindowPlacement> stored = ReadWindowPlacement();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Geometry, closedAt);
    EXPECT_FALSE(stored->Maximized);
    const TIniFile settings = TIniFile::Load(DataFolder() + QStringLiteral("/settings.ini"));
    EXPECT_EQ(settings.Value(QStringLiteral("Window"), QStringLiteral("Width")), QStringLiteral("930"));
    EXPECT_EQ(settings.Value(QStringLiteral("Interface"), QStringLiteral("Language")), QStringLiteral("Russian.lng"))
        << "the language choice stays beside it";

    TMainForm &again = Start();
    EXPECT_EQ(again.geometry(), FitWindowToScreen(closedAt, available, again.minimumSize()));

    // Closed maximized: it opens maximized, and its normal place is kept for later.
    again.showMaximized();
    again.close();
    ASSERT_TRUE(ReadWindowPlacement().has_value());
    EXPECT_TRUE(ReadWindowPlacement()->Maximized);
    EXPECT_TRUE(Start().isMaximized());
}
