// The search pages and the result views driven through the window: the standard search started
// and stopped by its buttons, the groups and their products, the choice of the box to improve,
// the random search with a fixed generator, and the final comparison with the choice of the variant.

#include "MainFormFixture.h"
#include "model/MessageFormat.h"
#include "model/NumberFormat.h"
#include "output/ReportWriter.h"
#include "pagelogic/ResultViews.h"
#include "search/BoxEconomics.h"
#include "search/LayoutDetails.h"
#include "search/LayoutSnapshot.h"
#include "search/RandomSearch.h"
#include "search/SearchFixtures.h"
#include "ui/pages/ImprovementPage.h"
#include "ui/pages/RandomSearchPage.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/SceneViewControls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>

using namespace QuorvikUiTest;
using QuorvikTest::MakeBottle;

namespace {

// Runs Action from the window's message processing (the searches process messages regularly)
// the first time Condition holds; the timer fires on every processing until then.
class TDuringSearch
{
public:
    TDuringSearch(std::function<bool()> Condition, std::function<void()> Action)
        : FCondition(std::move(Condition)), FAction(std::move(Action))
    {
        FTimer.setInterval(0);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (FDone || !FCondition())
                return;
            FDone = true;
            FTimer.stop();
            FAction();
        });
        FTimer.start();
    }
    bool Done() const { return FDone; }

private:
    QTimer FTimer;
    std::function<bool()> FCondition;
    std::function<void()> FAction;
    bool FDone = false;
};

QStringList RowTexts(const TListView *List, int Row)
{
    QStringList texts;
    for (int column = 0; column < List->ColumnCaptions().size(); ++column)
        texts << List->Text(Row, column);
    return texts;
}

class ResultViewsTest : public MainFormTest
{
protected:
    // Three products in session order 12, 7, 30: bottle 12 stands only in size "1", flat product 7
    // lies only in size "2", and 30 fits nothing. Size "3" holds nothing.
    void PrepareStandardTask()
    {
        Start();
        TQuorvikSession &session = Session();
        session.Reset();
        session.Products().push_back(MakeBottle(12, 50, 40, 100));
        session.Products().push_back(MakeBottle(7, 300, 300, 50));
        session.Products().push_back(MakeBottle(30, 1000, 1000, 1000));
        QuorvikTest::SelectStandard(session, QStringLiteral("9142"));
        QuorvikTest::SelectSlottedBox(session);
        session.StandardParameters().MaxBoxVariants = 1;
        const QString catalog = TempPath(QStringLiteral("catalog.json"));
        QuorvikTest::WriteCatalog(catalog, QStringLiteral("9142"),
                                  {{"1", 200, 160, 100}, {"2", 310, 310, 60}, {"3", 20, 20, 20}});
        Window().SetStandardCatalogPath(catalog);
        session.SetModified(false);
        GoToStep(wsStandardSearch);
    }

    QString Text(const char *LabelName) { return Control<QLabel>(LabelName)->text(); }
    void Click(const char *ButtonName) { Control<QPushButton>(ButtonName)->click(); }
};

} // namespace

TEST_F(ResultViewsTest, StandardSearchFillsTheSearchAndResultPages)
{
    PrepareStandardTask();
    Click("FStartSearchButton");
    EXPECT_TRUE(Messages(EMessageKind::Error).isEmpty()) << Messages(EMessageKind::Error).join(u'\n').toStdString();

    const auto &results = Session().StandardResults();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0]->Id, QStringLiteral("9142-1"));
    EXPECT_EQ(results[1]->Id, QStringLiteral("9142-2"));
    EXPECT_TRUE(IsNoSuitableBoxResult(results[2].get()));
    EXPECT_TRUE(Session().Modified());

    auto *list = Control<TListView>("FSearchResultsList");
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Text(0, 0), results[0]->StandardName);
    EXPECT_EQ(list->Text(0, 1), QStringLiteral("200 × 160 × 100"));
    EXPECT_EQ(list->Text(0, 2), QStringLiteral("1"));
    EXPECT_EQ(list->Text(0, 3), QStringLiteral("16"));
    EXPECT_EQ(RowTexts(list, 2),
              (QStringList{QStringLiteral("Нет подходящего ящика"), QStringLiteral("—"), QStringLiteral("1"),
                           QStringLiteral("—"), QStringLiteral("—"), QStringLiteral("—"), QStringLiteral("—")}));
    EXPECT_EQ(Text("FSearchStageLabel"), QStringLiteral("Поиск завершён. Совместимых групп: 2; групп без ящика: 1"));
    const QString total = FormatPictureLocal(results[0]->GroupCriterion + results[1]->GroupCriterion, "0.0000");
    EXPECT_EQ(Text("FSearchBestLabel"),
              QStringLiteral("Поиск для остальных изделий выполнен; суммарный критерий: ") + total);
    EXPECT_TRUE(Control<QPushButton>("FStartSearchButton")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("FStopSearchButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("FBackButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("FNextButton")->isEnabled());

    // The standard result page: the groups, the products of the selected group and the layout text.
    Window().GoNext();
    ASSERT_EQ(Session().CurrentStep(), wsStandardResult);
    auto *groups = Control<TListView>("FResultGroupsList");
    auto *products = Control<TListView>("FResultProductsList");
    ASSERT_EQ(groups->Count(), 3);
    EXPECT_EQ(Text("FResultSummaryLabel"),
              QStringLiteral("Совместимых групп: 2    Без подходящего ящика: 1    Суммарный критерий: ") + total);
    EXPECT_TRUE(Control<QPushButton>("FReportButton")->isEnabled());
    EXPECT_EQ(groups->SelectedRow(), 0);
    ASSERT_EQ(products->Count(), 1);
    EXPECT_EQ(products->Text(0, 0), QStringLiteral("12"));
    EXPECT_EQ(products->Text(0, 5), QStringLiteral("16"));
    EXPECT_EQ(Text("FResultDetailLabel"), QStringLiteral("Изделия группы: ") + results[0]->StandardName);
    EXPECT_TRUE(Text("FLayoutInfoLabel").startsWith(QStringLiteral("Флакон 12: 16 в слое × 1 сл.; в ящике 16.")))
        << Text("FLayoutInfoLabel").toStdString();

    groups->SelectRow(2);
    ASSERT_EQ(products->Count(), 1);
    EXPECT_EQ(products->Text(0, 0), QStringLiteral("30"));
    EXPECT_EQ(products->Text(0, 5), QStringLiteral("—"));
    EXPECT_EQ(Text("FLayoutInfoLabel"), QStringLiteral("Флакон 30: в выбранных ГОСТах нет подходящего ящика."));
}

// The shown rows of a list from the top.
QList<int> ShownRows(const TListView *List)
{
    QList<int> rows;
    for (int position = 0; position < List->Count(); ++position)
        rows << List->ShownRow(position);
    return rows;
}

void ClickHeading(TListView *List, int Column)
{
    QHeaderView *header = List->TableView()->header();
    const QPoint at(header->sectionViewportPosition(Column) + header->sectionSize(Column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

TEST_F(ResultViewsTest, AClickOnAHeadingSortsTheGroupsAndKeepsTheChosenBox)
{
    PrepareStandardTask();
    Click("FStartSearchButton");
    Window().GoNext();
    ASSERT_EQ(Session().CurrentStep(), wsStandardResult);
    auto *groups = Control<TListView>("FResultGroupsList");
    auto *products = Control<TListView>("FResultProductsList");
    Window().show();
    ASSERT_EQ(groups->Count(), 3);
    EXPECT_EQ(ShownRows(groups), (QList<int>{0, 1, 2}));
    groups->SelectRow(1);
    ASSERT_EQ(products->Count(), 1);
    EXPECT_EQ(products->Text(0, 0), QStringLiteral("7"));

    // The size: the pseudo group without a box ("—") after the sizes, then reversed by a second click.
    const int size = 1;
    ClickHeading(groups, size);
    EXPECT_EQ(ShownRows(groups), (QList<int>{0, 1, 2}));
    ClickHeading(groups, size);
    EXPECT_EQ(ShownRows(groups), (QList<int>{2, 1, 0}));

    // The criterion sorts as numbers; the chosen group and its products stay.
    const auto &results = Session().StandardResults();
    const bool firstIsLower = results[0]->GroupCriterion < results[1]->GroupCriterion;
    ClickHeading(groups, 2);
    EXPECT_EQ(ShownRows(groups), firstIsLower ? (QList<int>{0, 1, 2}) : (QList<int>{1, 0, 2}));
    ClickHeading(groups, 2);
    EXPECT_EQ(ShownRows(groups), firstIsLower ? (QList<int>{2, 1, 0}) : (QList<int>{2, 0, 1}));
    EXPECT_EQ(groups->SelectedRow(), 1);
    ASSERT_EQ(products->Count(), 1);
    EXPECT_EQ(products->Text(0, 0), QStringLiteral("7"));
    EXPECT_EQ(Session().StandardResults().size(), 3u);
}

TEST_F(ResultViewsTest, ASearchWithoutABoxForAnyProductSaysWhy)
{
    // 160 mm with the pallet leave 10 mm above its deck: no size stands on it.
    PrepareStandardTask();
    TStandardOptimizationParameters &parameters = Session().StandardParameters();
    parameters.OptimizePallet = true;
    parameters.PalletId = QStringLiteral("1200 × 800");
    parameters.MaxPalletHeightMm = 160;
    Click("FStartSearchButton");
    const QString reason = QStringLiteral(
        "Ни один ящик не помещается на поддон «1200 × 800» по высоте: до макс. высоты с поддоном над ним "
        "остаётся 10 мм.");
    EXPECT_EQ(Messages(EMessageKind::Information),
              QStringList{QStringLiteral("Ни для одного изделия не найден ящик. ") + reason});
    ASSERT_EQ(Session().StandardResults().size(), 1u);
    EXPECT_EQ(Text("FSearchStageLabel"), QStringLiteral("Поиск завершён. Совместимых групп: 0; групп без ящика: 1"));
    EXPECT_EQ(Text("FSearchBestLabel"), reason);

    // A search that finds boxes says nothing of the kind.
    ForgetMessages();
    parameters.OptimizePallet = false;
    Click("FStartSearchButton");
    EXPECT_TRUE(Messages(EMessageKind::Information).isEmpty());
    EXPECT_TRUE(Text("FSearchBestLabel").startsWith(QStringLiteral("Поиск для остальных изделий выполнен")));
}

TEST_F(ResultViewsTest, ThePalletFlagPutsThePalletFiguresOnTheResultPageAndIntoTheReport)
{
    PrepareStandardTask();
    GoToStep(wsStandardParameters);
    Control<QCheckBox>("FOptimizePalletCheck")->click();
    Control<QComboBox>("FPalletIdEdit")->setEditText(QStringLiteral("1200 × 800"));
    EXPECT_EQ(Text("FPalletDeckLabel"), QStringLiteral("Высота поддона: 150 мм"));
    Control<QLineEdit>("FPalletShippingCostEdit")->setText(QStringLiteral("abc"));
    Window().GoNext();
    EXPECT_EQ(Session().CurrentStep(), wsStandardParameters) << "a cost that is no number is refused";
    EXPECT_EQ(Messages(EMessageKind::Information).size(), 1);
    Control<QLineEdit>("FPalletShippingCostEdit")->setText(QStringLiteral("12,5"));
    Window().GoNext();
    ASSERT_EQ(Session().CurrentStep(), wsBoxType);
    EXPECT_TRUE(Session().StandardParameters().OptimizePallet);
    EXPECT_DOUBLE_EQ(Session().StandardParameters().PalletShippingCost, 12.5);

    GoToStep(wsStandardSearch);
    Click("FStartSearchButton");
    ASSERT_TRUE(Messages(EMessageKind::Error).isEmpty()) << Messages(EMessageKind::Error).join(u'\n').toStdString();
    const auto &results = Session().StandardResults();
    ASSERT_FALSE(results.empty());
    ASSERT_TRUE(results[0]->Transport.HasPallet);
    const QString perPallet = QString::number(results[0]->Transport.BoxesPerPallet);
    auto *list = Control<TListView>("FSearchResultsList");
    EXPECT_EQ(list->ColumnCaptions().value(7), QStringLiteral("Ящиков на поддоне"));
    EXPECT_EQ(list->Text(0, 7), perPallet);

    Window().GoNext();
    ASSERT_EQ(Session().CurrentStep(), wsStandardResult);
    auto *groups = Control<TListView>("FResultGroupsList");
    EXPECT_EQ(groups->ColumnCaptions().value(4), QStringLiteral("Ящиков на поддоне"));
    EXPECT_EQ(groups->Text(0, 4), perPallet);
    EXPECT_TRUE(Text("FLayoutInfoLabel").contains(QStringLiteral("Ящиков на поддоне: ") + perPallet))
        << Text("FLayoutInfoLabel").toStdString();

    const auto files = PrepareReport(EReportKind::Standard, Session(), TempPath(QStringLiteral("r.pdf")),
                                     QDateTime::currentDateTime());
    QFile html(files->HtmlPath());
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("Поддон и контейнер")));
    EXPECT_TRUE(page.contains(QStringLiteral("Ящиков на поддоне: ") + perPallet));

    // Without the flag the columns go again.
    GoToStep(wsStandardParameters);
    Control<QCheckBox>("FOptimizePalletCheck")->click();
    Window().GoNext();
    GoToStep(wsStandardSearch);
    Click("FStartSearchButton");
    EXPECT_EQ(list->ColumnCaptions().size(), 7);
    EXPECT_FALSE(Session().StandardResults()[0]->Transport.HasPallet);
}

TEST_F(ResultViewsTest, ImprovementChoiceCopiesTheGroupAndFindsItAgain)
{
    PrepareStandardTask();
    Click("FStartSearchButton");
    ASSERT_EQ(Session().StandardResults().size(), 3u);
    GoToStep(wsImprovementChoice);
    auto *groups = Control<TListView>("FImprovementGroupsList");
    auto *improve = Control<QPushButton>("FImproveBoxButton");
    ASSERT_EQ(groups->Count(), 3);
    EXPECT_EQ(groups->SelectedRow(), 0);
    EXPECT_TRUE(improve->isEnabled());

    // The group without a box cannot be improved.
    groups->SelectRow(2);
    EXPECT_FALSE(improve->isEnabled());
    EXPECT_EQ(Control<TListView>("FImprovementProductsList")->Count(), 1);
    ForgetMessages();
    emit groups->RowDoubleClicked(2);
    EXPECT_EQ(Messages(EMessageKind::Information),
              QStringList{QStringLiteral("Эту группу нельзя улучшать: исходный ящик отсутствует.")});
    EXPECT_EQ(Session().SelectedStandardResult(), nullptr);

    // The second group becomes the source of the improvement; the improved result is dropped.
    auto stale = std::make_unique<TBoxResult>();
    stale->Id = QStringLiteral("RANDOM-1");
    Session().SetImprovedResult(std::move(stale));
    Session().SetModified(false);
    groups->SelectRow(1);
    EXPECT_EQ(Text("FImprovementInfoLabel"),
              QStringLiteral("L0 × B0 × H0: 310 × 310 × 60 мм.\r\nФлакон 7: 1 в слое × 1 сл.; в ящике 1. Ориентация: "
                             "на дно."));
    improve->click();
    const TBoxResult *chosen = Session().SelectedStandardResult();
    ASSERT_NE(chosen, nullptr);
    EXPECT_NE(chosen, Session().StandardResults()[1].get());
    EXPECT_EQ(chosen->Id, QStringLiteral("9142-2"));
    EXPECT_EQ(chosen->LayoutSnapshotJson, Session().StandardResults()[1]->LayoutSnapshotJson);
    EXPECT_EQ(Session().ImprovedResult(), nullptr);
    EXPECT_EQ(Session().CurrentStep(), wsRandomParameters);
    EXPECT_TRUE(Session().Modified());
    EXPECT_TRUE(QFile::exists(AutosaveFile()));

    // Coming back selects the row of the copy, by its identifier and size.
    GoToStep(wsImprovementChoice);
    EXPECT_EQ(groups->SelectedRow(), 1);
}

TEST_F(ResultViewsTest, StopKeepsTheSizesEvaluatedSoFarAndHoldsTheWizardMeanwhile)
{
    PrepareStandardTask();
    auto *back = Control<QPushButton>("FBackButton");
    auto *next = Control<QPushButton>("FNextButton");
    auto *start = Control<QPushButton>("FStartSearchButton");
    auto *stop = Control<QPushButton>("FStopSearchButton");
    auto *steps = Control<QListWidget>("FStepList");
    QStringList seen;
    bool enabledWhileRunning = true;
    TDuringSearch stopAtSecondSize(
        [&] { return Text("FSearchCurrentBoxLabel").startsWith(QStringLiteral("Обработано 2 из 3.")); },
        [&] {
            seen << Text("FSearchCurrentBoxLabel");
            enabledWhileRunning = back->isEnabled() || next->isEnabled() || start->isEnabled() || steps->isEnabled();
            EXPECT_TRUE(stop->isEnabled());
            stop->click();
            EXPECT_EQ(Text("FSearchStageLabel"), QStringLiteral("Остановка поиска..."));
        });
    start->click();

    ASSERT_TRUE(stopAtSecondSize.Done());
    EXPECT_EQ(seen, QStringList{QStringLiteral("Обработано 2 из 3. Текущий: ГОСТ 9142, № 2, 310 × 310 × 60 мм")});
    EXPECT_FALSE(enabledWhileRunning);
    // Only the first size was evaluated: product 12 has its group, 7 and 30 have no box.
    const auto &results = Session().StandardResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]->Id, QStringLiteral("9142-1"));
    EXPECT_EQ(GroupProductIds(results[1].get()), (std::vector<int>{7, 30}));
    EXPECT_EQ(Text("FSearchStageLabel"), QStringLiteral("Поиск остановлен. Сохранено лучших вариантов: 2"));
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(back->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_TRUE(steps->isEnabled());
}

// While a search runs it reads the task: no command may replace, reset, save or re-translate it,
// whether by menu, shortcut or button.
TEST_F(ResultViewsTest, TheSearchLocksEveryCommandThatTouchesTheTask)
{
    PrepareStandardTask();
    const QString saved = TempPath(QStringLiteral("saved.quorvik.json"));
    FFileAnswer = saved;
    FAnswer = true;
    ForgetMessages();
    QStringList stillEnabled;
    // Quitting stays possible: it stops the search and closes afterwards.
    const auto touchesTheTask = [](const QAction *Action) {
        return !Action->isSeparator() && Action->text() != QStringLiteral("Выход");
    };
    TDuringSearch tryEverything([] { return true; },
                                [&] {
                                    QMenu *fileMenu = Control<QMenu>("FFileMenu");
                                    QMenu *languageMenu = Control<QMenu>("FLanguageMenu");
                                    for (QAction *action : fileMenu->actions())
                                        if (touchesTheTask(action) && action->isEnabled())
                                            stillEnabled << action->text();
                                    if (languageMenu->menuAction()->isEnabled())
                                        stillEnabled << languageMenu->title();
                                    if (Control<QPushButton>("FCancelButton")->isEnabled())
                                        stillEnabled << QStringLiteral("FCancelButton");
                                    // Try them all the same: shortcuts, explicit triggers and the reset button.
                                    for (int key : {Qt::Key_N, Qt::Key_O, Qt::Key_S})
                                        QTest::keyClick(&Window(), Qt::Key(key), Qt::ControlModifier);
                                    for (QAction *action : fileMenu->actions())
                                        if (touchesTheTask(action))
                                            action->trigger();
                                    for (QAction *action : languageMenu->actions())
                                        if (action->statusTip() == QStringLiteral("English.lng"))
                                            action->trigger();
                                    Click("FCancelButton");
                                });
    Click("FStartSearchButton");

    ASSERT_TRUE(tryEverything.Done());
    EXPECT_TRUE(stillEnabled.isEmpty()) << stillEnabled.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(FMessages.empty()) << FMessages.front().Text.toStdString();
    EXPECT_FALSE(QFile::exists(saved));
    EXPECT_TRUE(Session().FileName().isEmpty());
    EXPECT_EQ(Session().Products().size(), 3u);
    // The search ran to its end: product 12 in the first size, 7 in the second, 30 without a box.
    QStringList ids;
    for (const auto &result : Session().StandardResults())
        ids << result->Id;
    EXPECT_EQ(ids,
              QStringList({QStringLiteral("9142-1"), QStringLiteral("9142-2"), QStringLiteral("NO-SUITABLE-BOX")}));
    EXPECT_EQ(Control<QMenu>("FFileMenu")->title(), QStringLiteral("Файл")) << "the language stayed";
}

TEST_F(ResultViewsTest, ClosingDuringASearchStopsItAndClosesAfterwards)
{
    PrepareStandardTask();
    QFile::remove(AutosaveFile());
    bool closedAtOnce = true;
    TDuringSearch closeWindow([] { return true; }, [&] { closedAtOnce = Window().close(); });
    Click("FStartSearchButton");
    ASSERT_TRUE(closeWindow.Done());
    EXPECT_FALSE(closedAtOnce);
    EXPECT_FALSE(Window().SearchRunning());
    // The search stopped at once, kept what it had and the window closed with its automatic save.
    EXPECT_TRUE(QFile::exists(AutosaveFile()));
    EXPECT_EQ(Text("FSearchStageLabel"), QStringLiteral("Поиск остановлен. Сохранено лучших вариантов: 1"));
}

TEST_F(ResultViewsTest, StandardSearchErrorsAreShownWithTheirPrefix)
{
    PrepareStandardTask();
    Window().SetStandardCatalogPath(TempPath(QStringLiteral("missing.json")));
    Click("FStartSearchButton");
    EXPECT_EQ(
        Messages(EMessageKind::Error),
        QStringList{QStringLiteral("Не удалось выполнить стандартный поиск: Не найден единый каталог типоразмеров "
                                   "ГОСТ.")});
    EXPECT_TRUE(Control<QPushButton>("FStartSearchButton")->isEnabled());
    EXPECT_TRUE(Control<QListWidget>("FStepList")->isEnabled());
    EXPECT_FALSE(Session().Modified());
}

namespace {

class RandomSearchPageTest : public ResultViewsTest
{
protected:
    void PrepareSource()
    {
        Start();
        Session().Reset();
        Session().Products().push_back(MakeBottle(12, 50, 40, 100));
        QuorvikTest::SelectSlottedBox(Session());
        Session().SetSelectedStandardResult(GroupResult(QStringLiteral("9142-1"), 210, 170, 110, QStringLiteral("12")));
        TRandomSearchParameters &parameters = Session().RandomParameters();
        parameters.StartRadiusMm = 30;
        parameters.FinishRadiusMm = 10;
        parameters.SearchPointCount = 40;
        parameters.LengthWidthRatio = 0;
        parameters.FixHeight = false;
        Session().SetCurrentStep(wsRandomSearch);
        Window().ShowCurrentStep();
        Session().SetModified(false);
    }

    // Runs the search from the page with a generator of a fixed seed; the improved box's size.
    QList<double> RunSeeded(std::uint32_t Seed)
    {
        Window().SetRandomSearchSource(SeededUniformIntegers(Seed));
        Click("FStartRandomSearchButton");
        const TBoxResult *improved = Session().ImprovedResult();
        if (!improved)
            return {};
        return {improved->LengthMm, improved->WidthMm, improved->HeightMm};
    }
};

} // namespace

TEST_F(RandomSearchPageTest, SeededSearchGivesTheImprovedBoxAndShowsIt)
{
    PrepareSource();
    EXPECT_EQ(Text("FRandomSearchBestLabel"), QStringLiteral("Текущий лучший ящик: поиск ещё не запущен"));
    EXPECT_TRUE(Control<QPushButton>("FStartRandomSearchButton")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("FRandomSearchReportButton")->isEnabled());

    const QList<double> first = RunSeeded(17);
    ASSERT_EQ(first.size(), 3);
    EXPECT_TRUE(Messages(EMessageKind::Error).isEmpty());
    const TBoxResult *improved = Session().ImprovedResult();
    EXPECT_TRUE(improved->Id.startsWith(QStringLiteral("RANDOM-")));
    const TGroupBoxEvaluation source = EvaluateGroupBox(Session(), Session().SelectedStandardResult(), 210, 170, 110);
    ASSERT_TRUE(source.Valid);
    EXPECT_LE(improved->GroupCriterion, source.Criterion);
    EXPECT_TRUE(Session().Modified());
    EXPECT_TRUE(QFile::exists(AutosaveFile()));
    EXPECT_TRUE(Text("FRandomSearchProgressLabel").startsWith(QStringLiteral("Поиск завершён. Исследовано точек: ")));
    EXPECT_EQ(Text("FRandomSearchBestLabel"),
              FormatMessage(QStringLiteral("Текущий лучший ящик: %g × %g × %g мм"), {first[0], first[1], first[2]}));
    EXPECT_EQ(Text("FRandomSearchMetricsLabel"),
              FormatRandomSearchMetrics(0.5, improved->GroupCriterion, QString::fromUtf8(RandomSearchMetricsFormat)));
    EXPECT_TRUE(Control<QPushButton>("FRandomSearchReportButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("FBackButton")->isEnabled());

    // The same seed samples the same points.
    EXPECT_EQ(RunSeeded(17), first);
}

TEST_F(RandomSearchPageTest, ThePageShowsTheSeedOfTheLastRunAndRepeatsItsRun)
{
    PrepareSource();
    Window().SetRandomSearchSource({});
    auto *repeat = Control<QCheckBox>("FRepeatSeedCheck");
    EXPECT_TRUE(Text("FRandomSeedLabel").isEmpty());
    EXPECT_FALSE(repeat->isEnabled()) << "nothing to repeat before a run";
    auto run = [this] {
        Click("FStartRandomSearchButton");
        const TBoxResult *improved = Session().ImprovedResult();
        return improved
                   ? QList<double>{improved->LengthMm, improved->WidthMm, improved->HeightMm, improved->GroupCriterion}
                   : QList<double>{};
    };
    const QString prefix = QStringLiteral("Начальное число: ");
    auto shownSeed = [&] {
        const QString text = Text("FRandomSeedLabel");
        bool ok = false;
        const std::uint32_t seed = text.startsWith(prefix) ? text.mid(prefix.size()).toUInt(&ok) : 0;
        EXPECT_TRUE(ok) << text.toStdString();
        return seed;
    };

    // A run from the clock shows its seed; run again with it, it gives the same best box.
    const QList<double> first = run();
    ASSERT_EQ(first.size(), 4);
    const std::uint32_t seed = shownSeed();
    ASSERT_TRUE(repeat->isEnabled());
    repeat->setChecked(true);
    EXPECT_EQ(run(), first);
    EXPECT_EQ(shownSeed(), seed);
    EXPECT_EQ(run(), first) << "the box stays checked: every run repeats the seed";

    // The seed shown is the generator's: "quorvik-cli search --seed" with it samples the same points.
    Window().SetRandomSearchSource(SeededUniformIntegers(seed));
    EXPECT_EQ(run(), first);
    EXPECT_TRUE(Text("FRandomSeedLabel").isEmpty()) << "a generator of the window's own has no seed to show";
    EXPECT_FALSE(repeat->isChecked());
    EXPECT_FALSE(repeat->isEnabled());

    // Unchecked, a run takes a new seed from the clock; another source box forgets the seed.
    Window().SetRandomSearchSource({});
    run();
    const std::uint32_t fresh = shownSeed();
    repeat->setChecked(true);
    Session().SetSelectedStandardResult(GroupResult(QStringLiteral("9142-2"), 220, 170, 110, QStringLiteral("12")));
    Window().NotifyPages(ETaskChange::SourceBoxChosen);
    Window().ShowCurrentStep();
    EXPECT_TRUE(Text("FRandomSeedLabel").isEmpty());
    EXPECT_FALSE(repeat->isChecked());
    EXPECT_NE(fresh, 0u);
}

TEST_F(RandomSearchPageTest, StopEndsTheSearchWithTheBestBoxSoFar)
{
    PrepareSource();
    Session().RandomParameters().SearchPointCount = 500;
    bool navigationEnabled = true;
    TDuringSearch stop([this] { return !Text("FRandomSearchProgressLabel").isEmpty(); },
                       [&] {
                           navigationEnabled = Control<QPushButton>("FBackButton")->isEnabled() ||
                                               Control<QPushButton>("FNextButton")->isEnabled() ||
                                               Control<QPushButton>("FStartRandomSearchButton")->isEnabled();
                           Click("FStopRandomSearchButton");
                       });
    Control<QLabel>("FRandomSearchProgressLabel")->clear();
    Window().SetRandomSearchSource(SeededUniformIntegers(3));
    Click("FStartRandomSearchButton");
    ASSERT_TRUE(stop.Done());
    EXPECT_FALSE(navigationEnabled);
    EXPECT_EQ(Text("FRandomSearchProgressLabel"), QStringLiteral("Поиск остановлен. Исследовано точек: 20."));
    ASSERT_NE(Session().ImprovedResult(), nullptr);
    EXPECT_TRUE(Control<QPushButton>("FStartRandomSearchButton")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("FStopRandomSearchButton")->isEnabled());
}

TEST_F(RandomSearchPageTest, WithoutASourceTheSearchIsNotAvailable)
{
    PrepareSource();
    Session().SetSelectedStandardResult(nullptr);
    Window().ShowCurrentStep();
    EXPECT_EQ(Text("FRandomSearchSourceLabel"), QStringLiteral("Исходный стандартный ящик не выбран"));
    EXPECT_EQ(Text("FRandomSearchBestLabel"), QStringLiteral("Поиск недоступен"));
    EXPECT_FALSE(Control<QPushButton>("FStartRandomSearchButton")->isEnabled());
    Window().FindPage<TRandomSearchPage>()->StartRandomSearchClick();
    EXPECT_EQ(
        Messages(EMessageKind::Error),
        QStringList{QStringLiteral("Не удалось выполнить случайный поиск: Не выбран исходный стандартный ящик.")});
}

namespace {

class FinalResultTest : public ResultViewsTest
{
protected:
    void PrepareComparison(double ImprovedCriterion)
    {
        Start();
        Session().Reset();
        Session().Products().push_back(MakeBottle(12, 50, 40, 100));
        Session().SetSelectedStandardResult(GroupResult(QStringLiteral("9142-1"), 300, 200, 100, QStringLiteral("12")));
        auto improved = GroupResult(QStringLiteral("RANDOM-1"), 280, 200, 100, QStringLiteral("12"));
        improved->GroupCriterion = ImprovedCriterion;
        improved->ItemCount = 0;
        improved->PalletResultJson = QStringLiteral("{}");
        Session().SetImprovedResult(std::move(improved));
        Session().SelectedStandardResult()->ItemCount = 0;
        Session().SetModified(false);
        GoToStep(wsFinalResult);
    }
};

} // namespace

TEST_F(FinalResultTest, ComparesTheBoxesAndChoosesTheImprovedOneOnAFirstVisit)
{
    PrepareComparison(0.4);
    EXPECT_EQ(Text("FFinalImprovementLabel"), QStringLiteral("Улучшение критерия: 20,00 %"));
    EXPECT_EQ(Session().FinalResultKind(), QStringLiteral("improved"));
    EXPECT_TRUE(Control<QRadioButton>("FFinalImprovedRadio")->isChecked());
    EXPECT_FALSE(Control<QRadioButton>("FFinalStandardRadio")->isChecked());
    EXPECT_EQ(Text("FFinalSourceCaption"), QStringLiteral("Исходный ящик: 300 × 200 × 100 мм"));

    auto *rows = Control<TListView>("FFinalComparisonList");
    ASSERT_EQ(rows->Count(), 11);
    const std::vector<QStringList> expected = {
        {QStringLiteral("Длина, мм"), QStringLiteral("300"), QStringLiteral("280"), QStringLiteral("-20"),
         QStringLiteral("-6,67")},
        {QStringLiteral("Ширина, мм"), QStringLiteral("200"), QStringLiteral("200"), QStringLiteral("0"),
         QStringLiteral("0,00")},
        {QStringLiteral("Количество изделий"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
         QStringLiteral("0,00")},
        {QStringLiteral("Групповой критерий"), QStringLiteral("0,5000"), QStringLiteral("0,4000"),
         QStringLiteral("-0,1"), QStringLiteral("-20,00")},
        {QStringLiteral("Паллетизация"), QStringLiteral("не рассчитывалась"), QStringLiteral("есть результат"),
         QString(), QString()},
    };
    for (const QStringList &row : expected) {
        bool found = false;
        for (int i = 0; i < rows->Count(); ++i)
            if (rows->Text(i, 0) == row[0]) {
                EXPECT_EQ(RowTexts(rows, i), row);
                found = true;
            }
        EXPECT_TRUE(found) << row[0].toStdString();
    }

    // The product of the group is shown, and the fill row compares it in both boxes.
    auto *products = Control<TListView>("FFinalProductsList");
    ASSERT_EQ(products->Count(), 1);
    EXPECT_EQ(products->SelectedRow(), 0);
    const QStringList fill = RowTexts(rows, 4);
    EXPECT_EQ(fill[0], QStringLiteral("Эффективный объём, %"));
    EXPECT_NE(fill[1], QStringLiteral("—"));
    EXPECT_TRUE(fill[3].endsWith(QStringLiteral(" п.п."))) << fill[3].toStdString();

    // Choosing the standard box is a change of the task.
    Control<QRadioButton>("FFinalStandardRadio")->click();
    EXPECT_EQ(Session().FinalResultKind(), QStringLiteral("standard"));
    EXPECT_TRUE(Session().Modified());
    EXPECT_TRUE(QFile::exists(AutosaveFile()));
}

TEST_F(FinalResultTest, PalletFiguresAddComparisonRowsOnlyWhereEitherBoxHasThem)
{
    PrepareComparison(0.4);
    auto *rows = Control<TListView>("FFinalComparisonList");
    ASSERT_EQ(rows->Count(), 11) << "no pallet rows without figures";

    TTransportFigures standard;
    standard.HasPallet = true;
    standard.BoxesPerLayer = 8;
    standard.Layers = 5;
    standard.BoxesPerPallet = 40;
    standard.AreaUsePercent = 90;
    standard.Products = {{12, 480, 0}};
    Session().SelectedStandardResult()->Transport = standard;
    TTransportFigures improved = standard;
    improved.BoxesPerLayer = 9;
    improved.BoxesPerPallet = 45;
    improved.Products = {{12, 540, 0}};
    Session().ImprovedResult()->Transport = improved;
    Window().ShowCurrentStep();

    ASSERT_EQ(rows->Count(), 16);
    EXPECT_EQ(RowTexts(rows, 11), (QStringList{QStringLiteral("Ящиков в слое на поддоне"), QStringLiteral("8"),
                                               QStringLiteral("9"), QStringLiteral("+1"), QStringLiteral("+12,50")}));
    EXPECT_EQ(RowTexts(rows, 14).mid(0, 3),
              (QStringList{QStringLiteral("Изделий на поддоне"), QStringLiteral("480"), QStringLiteral("540")}));
}

TEST_F(FinalResultTest, WithoutImprovementTheStandardBoxIsKept)
{
    PrepareComparison(0.5);
    EXPECT_EQ(Text("FFinalImprovementLabel"), QStringLiteral("Улучшение не достигнуто"));
    EXPECT_EQ(Session().FinalResultKind(), QStringLiteral("standard"));
    EXPECT_TRUE(Control<QRadioButton>("FFinalStandardRadio")->isChecked());

    Session().SetImprovedResult(nullptr);
    Window().ShowCurrentStep();
    EXPECT_EQ(Text("FFinalImprovementLabel"), QStringLiteral("Нет результатов для сравнения"));
    EXPECT_EQ(Control<TListView>("FFinalComparisonList")->Count(), 0);
    EXPECT_FALSE(Control<QPushButton>("FFinalReportButton")->isEnabled());
}

namespace {

// The fixed texts of a page that are still Russian: its labels and its list captions (the data in
// the lists, such as standard names, is left out).
QStringList RussianTextsOf(QWidget *Page)
{
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    QStringList texts;
    for (const QLabel *label : Page->findChildren<QLabel *>())
        if (label->text().contains(cyrillic))
            texts << label->text();
    for (const TListView *list : Page->findChildren<TListView *>())
        for (const QString &caption : list->ColumnCaptions())
            if (caption.contains(cyrillic))
                texts << caption;
    return texts;
}

} // namespace

TEST_F(ResultViewsTest, TheSearchIsSavedAtOnceAndItsStatusFollowsTheLanguage)
{
    PrepareStandardTask();
    Click("FStartSearchButton");
    // The automatic save holds the results as soon as the search has finished.
    TQuorvikSession saved;
    LoadProjectFile(saved, AutosaveFile());
    EXPECT_EQ(saved.StandardResults().size(), 3u);
    EXPECT_TRUE(Text("FSearchCurrentBoxLabel").startsWith(QStringLiteral("Обработано 3 из 3.")))
        << Text("FSearchCurrentBoxLabel").toStdString();

    auto *page = Window().findChild<QWidget *>(QStringLiteral("FStandardSearchPanel"));
    Window().LanguageMenuClick(QStringLiteral("English.lng"));
    EXPECT_EQ(RussianTextsOf(page), QStringList());
    EXPECT_TRUE(Text("FSearchCurrentBoxLabel").startsWith(QStringLiteral("Processed 3 of 3.")));
    EXPECT_EQ(Text("FSearchStageLabel"),
              QStringLiteral("Search finished. Compatible groups: 2; groups without a box: 1"));

    Window().LanguageMenuClick(QStringLiteral("Russian.lng"));
    EXPECT_EQ(Text("FSearchStageLabel"), QStringLiteral("Поиск завершён. Совместимых групп: 2; групп без ящика: 1"));
    auto *list = Control<TListView>("FSearchResultsList");
    EXPECT_EQ(list->ColumnCaptions().value(3), QStringLiteral("Изделий"));
}

TEST_F(RandomSearchPageTest, TheStatusFollowsTheLanguageAndGoesWithANewSourceBox)
{
    PrepareSource();
    ASSERT_EQ(RunSeeded(17).size(), 3);
    auto *page = Window().findChild<QWidget *>(QStringLiteral("FRandomSearchPanel"));
    Window().LanguageMenuClick(QStringLiteral("English.lng"));
    EXPECT_EQ(RussianTextsOf(page), QStringList());
    EXPECT_TRUE(Text("FRandomSearchProgressLabel").startsWith(QStringLiteral("Search finished. Points examined: ")));

    Window().LanguageMenuClick(QStringLiteral("Russian.lng"));
    EXPECT_TRUE(Text("FRandomSearchProgressLabel").startsWith(QStringLiteral("Поиск завершён. Исследовано точек: ")));

    // Another source box: the line of the previous search goes.
    Session().StandardResults().push_back(GroupResult(QStringLiteral("9142-2"), 220, 180, 120, QStringLiteral("12")));
    GoToStep(wsImprovementChoice);
    auto *groups = Control<TListView>("FImprovementGroupsList");
    ASSERT_GT(groups->Count(), 0);
    groups->SelectRow(0);
    Window().FindPage<TImprovementPage>()->ImproveBoxClick();
    GoToStep(wsRandomSearch);
    EXPECT_EQ(Text("FRandomSearchProgressLabel"), QString());
}

TEST_F(ResultViewsTest, ResultsOfChangedInputsAreMarkedUntilTheSearchRunsAgain)
{
    PrepareStandardTask();
    Click("FStartSearchButton");
    ASSERT_EQ(Session().StandardResults().size(), 3u);
    auto *steps = Control<QListWidget>("FStepList");
    auto mark = [this] {
        auto *label = Control<QLabel>("FStaleResultsLabel");
        return label->isVisibleTo(&Window()) ? label->text() : QString();
    };
    EXPECT_EQ(mark(), QString());
    EXPECT_EQ(Text("FStatusLabel"), QString());

    // The board's price changes: the results stay, marked wherever they are shown.
    steps->setCurrentRow(wsCardboard);
    Control<QLineEdit>("FCardboardPriceEdit")->setText(QStringLiteral("99"));
    steps->setCurrentRow(wsStandardResult);
    ASSERT_EQ(Session().CurrentStep(), wsStandardResult);
    EXPECT_DOUBLE_EQ(Session().Cardboard().PricePerSquareMeter, 99);
    EXPECT_EQ(Session().StandardResults().size(), 3u);
    EXPECT_EQ(mark(),
              QStringLiteral("Результаты стандартного поиска устарели (изменено: картон). Запустите поиск снова."));
    EXPECT_EQ(Text("FStatusLabel"), QStringLiteral("Результаты устарели (изменено: картон)."));
    steps->setCurrentRow(wsImprovementChoice);
    EXPECT_TRUE(mark().startsWith(QStringLiteral("Результаты стандартного поиска устарели"))) << mark().toStdString();
    // A page that shows no results has the status line only.
    steps->setCurrentRow(wsStandardParameters);
    EXPECT_EQ(mark(), QString());
    EXPECT_EQ(Text("FStatusLabel"), QStringLiteral("Результаты устарели (изменено: картон)."));

    // A value of the loading that is not in use changes nothing; a search value does, as soon as it
    // is stored.
    ASSERT_FALSE(Session().StandardParameters().OptimizePallet);
    Control<QComboBox>("FPalletIdEdit")->setEditText(QStringLiteral("1000 × 1200"));
    Control<QLineEdit>("FGroupingCountEdit")->setText(QStringLiteral("3"));
    Window().WriteAutosave();
    EXPECT_EQ(Text("FStatusLabel"), QStringLiteral("Результаты устарели (изменено: картон, параметры поиска)."));

    // The mark goes with the automatic save into the next run, in the language in force.
    Start();
    Window().SetStandardCatalogPath(TempPath(QStringLiteral("catalog.json")));
    ASSERT_EQ(Session().StandardResults().size(), 3u);
    Window().LanguageMenuClick(QStringLiteral("English.lng"));
    EXPECT_EQ(Text("FStatusLabel"), QStringLiteral("Results out of date (changed: board, search parameters)."));
    Window().LanguageMenuClick(QStringLiteral("Russian.lng"));
    Control<QListWidget>("FStepList")->setCurrentRow(wsStandardSearch);
    EXPECT_EQ(mark(), QStringLiteral("Результаты стандартного поиска устарели (изменено: картон, параметры поиска). "
                                     "Запустите поиск снова."));

    // The search runs again with the task as it is: no mark.
    Click("FStartSearchButton");
    EXPECT_TRUE(Messages(EMessageKind::Error).isEmpty());
    EXPECT_EQ(mark(), QString());
    EXPECT_EQ(Text("FStatusLabel"), QString());
}

TEST_F(RandomSearchPageTest, AnImprovementOfChangedParametersIsMarkedUntilTheSearchRunsAgain)
{
    PrepareSource();
    ASSERT_EQ(RunSeeded(17).size(), 3);
    auto *steps = Control<QListWidget>("FStepList");
    auto *mark = Control<QLabel>("FStaleResultsLabel");
    EXPECT_FALSE(mark->isVisibleTo(&Window()));

    steps->setCurrentRow(wsRandomParameters);
    Control<QLineEdit>("FRandomPointCountEdit")->setText(QStringLiteral("41"));
    steps->setCurrentRow(wsRandomSearch);
    const QString note =
        QStringLiteral("Результаты случайного поиска устарели (изменено: параметры поиска). Запустите поиск снова.");
    EXPECT_TRUE(mark->isVisibleTo(&Window()));
    EXPECT_EQ(mark->text(), note);
    steps->setCurrentRow(wsFinalResult);
    EXPECT_EQ(mark->text(), note);
    EXPECT_EQ(Text("FStatusLabel"), QStringLiteral("Результаты устарели (изменено: параметры поиска)."));

    steps->setCurrentRow(wsRandomSearch);
    ASSERT_EQ(RunSeeded(17).size(), 3);
    EXPECT_FALSE(mark->isVisibleTo(&Window()));
    EXPECT_EQ(Text("FStatusLabel"), QString());
}

TEST_F(ResultViewsTest, TheDiagramTurnsSolidAndFollowsTheMouse)
{
    PrepareStandardTask();
    Click("FStartSearchButton");
    ASSERT_TRUE(Messages(EMessageKind::Error).isEmpty());
    Window().GoNext();
    ASSERT_EQ(Session().CurrentStep(), wsStandardResult);
    Window().resize(1000, 760);
    Window().show();
    QApplication::processEvents();
    auto *diagram = Control<TPaintBox>("FLayoutPaintBox");
    auto *solidButton = diagram->findChild<QToolButton *>(QStringLiteral("SolidViewButton"));
    auto *openButton = diagram->findChild<QToolButton *>(QStringLiteral("CutOpenButton"));
    auto *liftButton = diagram->findChild<QToolButton *>(QStringLiteral("LiftLayerButton"));
    ASSERT_TRUE(solidButton && openButton && liftButton);
    EXPECT_FALSE(openButton->isVisibleTo(diagram));
    EXPECT_EQ(SolidViewOf(diagram), nullptr);
    const QImage flat = diagram->grab().toImage();

    solidButton->click();
    const TSceneView *view = SolidViewOf(diagram);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(openButton->isVisibleTo(diagram));
    const QImage first = diagram->grab().toImage();
    EXPECT_NE(first, flat);
    const double firstTurn = view->TurnDeg;

    // Dragging 80 pixels to the right turns the box by 40 degrees; the picture follows.
    const QPoint centre = diagram->rect().center();
    QTest::mousePress(diagram, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseMove(diagram, centre + QPoint(80, 0));
    QTest::mouseRelease(diagram, Qt::LeftButton, Qt::NoModifier, centre + QPoint(80, 0));
    EXPECT_DOUBLE_EQ(view->TurnDeg, firstTurn + 40);
    EXPECT_NE(diagram->grab().toImage(), first);

    // The wheel zooms in; a double click returns to the first view.
    QWheelEvent wheel(QPointF(centre), QPointF(diagram->mapToGlobal(centre)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(diagram, &wheel);
    EXPECT_GT(view->Zoom, 1);
    QTest::mouseDClick(diagram, Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_DOUBLE_EQ(view->TurnDeg, firstTurn);
    EXPECT_DOUBLE_EQ(view->Zoom, 1);
    EXPECT_EQ(diagram->grab().toImage(), first);

    // Closing the box and lifting the layer change the picture; back to flat gives the flat diagram.
    openButton->click();
    EXPECT_FALSE(view->CutOpen);
    EXPECT_NE(diagram->grab().toImage(), first);
    openButton->click();
    liftButton->click();
    EXPECT_TRUE(view->LiftTopLayer);
    solidButton->click();
    EXPECT_EQ(SolidViewOf(diagram), nullptr);
    EXPECT_EQ(diagram->grab().toImage(), flat);
}
