// The frame and the pages of the wizard window: what each page holds, and how the pages follow the
// size of the window.

#include "MainFormFixture.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PaintBox.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>

using namespace QuorvikUiTest;

namespace {

QStringList ColumnCaptions(const TListView *List)
{
    QStringList captions;
    const QTreeWidgetItem *header = List->ReportView()->headerItem();
    for (int i = 0; i < header->columnCount(); ++i)
        captions << header->text(i);
    return captions;
}

} // namespace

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

    EXPECT_EQ(ColumnCaptions(Control<TListView>("FSearchResultsList")),
              (QStringList{QStringLiteral("ГОСТ / номер"), QStringLiteral("Размеры, мм"),
                           QStringLiteral("Типоразмеров"), QStringLiteral("Изделий"), QStringLiteral("Площадь, м²"),
                           QStringLiteral("Стоимость"), QStringLiteral("Критерий")}));
    EXPECT_EQ(ColumnCaptions(Control<TListView>("FProductList")).size(), 5);
    EXPECT_EQ(Control<TListView>("FProductList")->ReportView()->columnWidth(3), 190);
    EXPECT_EQ(ColumnCaptions(Control<TListView>("FFinalComparisonList")).last(), QStringLiteral("Разница, %"));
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
