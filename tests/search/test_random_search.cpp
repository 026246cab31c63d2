#include "search/SearchFixtures.h"
#include "support/TestSupport.h"

#include "model/Models.h"
#include "model/ProjectIO.h"
#include "search/BoxEconomics.h"
#include "search/LayoutSnapshot.h"
#include "search/RandomSearch.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <set>

using namespace Quorvik;

namespace {

const QDateTime SearchEnd(QDate(2025, 3, 5), QTime(14, 7, 9));

// A group of bottles 12 (100 mm cubes) and 7 (50 mm cubes) in a standard box 300 × 200 × 150,
// which leaves 50 mm of height unused by product 12.
class RandomSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSession.Products().push_back(QuorvikTest::MakeBottle(12, 100, 100, 100));
        FSession.Products().push_back(QuorvikTest::MakeBottle(7, 50, 50, 50));
        QuorvikTest::SelectSlottedBox(FSession);
        auto source = std::make_unique<TBoxResult>();
        source->Id = QStringLiteral("9142-90-1");
        source->StandardId = QStringLiteral("9142-90");
        source->StandardName = QStringLiteral("ГОСТ 9142-90 / № 1");
        source->BoxTypeCode = QStringLiteral("0201");
        source->LengthMm = 300;
        source->WidthMm = 200;
        source->HeightMm = 150;
        source->GroupCriterion = 0.5;
        source->PalletResultJson = QStringLiteral("{\"pallet\":1}");
        source->LayoutSnapshotJson =
            LayoutSnapshotText(QString::fromUtf8(LayoutMethodGrouping), QStringLiteral("12, 7"));
        FSession.SetSelectedStandardResult(std::move(source));
        TRandomSearchParameters &parameters = FSession.RandomParameters();
        parameters.StartRadiusMm = 100;
        parameters.FinishRadiusMm = 5;
        parameters.SearchPointCount = 60;
        FSession.SetModified(false);
        FOptions.Now = [] { return SearchEnd; };
    }

    const TBoxResult &Source() const { return *FSession.SelectedStandardResult(); }
    double SourceCriterion() const
    {
        return EvaluateGroupBox(FSession, &Source(), Source().LengthMm, Source().WidthMm, Source().HeightMm).Criterion;
    }

    TQuorvikSession FSession;
    TRandomSearchOptions FOptions;
};

TEST_F(RandomSearchTest, SeededRunRepeatsExactlyAndNeverLosesToTheSource)
{
    FOptions.Random = SeededUniformIntegers(20250305);
    const TRandomSearchOutcome first = RunRandomSearch(FSession, FOptions);
    const std::unique_ptr<TBoxResult> improved = FSession.ImprovedResult()->Clone();

    FOptions.Random = SeededUniformIntegers(20250305);
    const TRandomSearchOutcome second = RunRandomSearch(FSession, FOptions);
    const TBoxResult &again = *FSession.ImprovedResult();
    EXPECT_EQ(second.Points, first.Points);
    EXPECT_EQ(second.Passes, first.Passes);
    EXPECT_EQ(again.LengthMm, improved->LengthMm);
    EXPECT_EQ(again.WidthMm, improved->WidthMm);
    EXPECT_EQ(again.HeightMm, improved->HeightMm);
    EXPECT_EQ(again.GroupCriterion, improved->GroupCriterion);

    // The source wastes height, so some point must do better; the stored figures are those of
    // the group evaluation of the best box.
    EXPECT_EQ(first.SourceCriterion, SourceCriterion());
    EXPECT_LT(improved->GroupCriterion, first.SourceCriterion);
    EXPECT_EQ(improved->GroupCriterion, first.BestCriterion);
    const TGroupBoxEvaluation check =
        EvaluateGroupBox(FSession, &Source(), improved->LengthMm, improved->WidthMm, improved->HeightMm);
    ASSERT_TRUE(check.Valid);
    EXPECT_EQ(improved->IndividualCriterion, check.Criterion);
    EXPECT_EQ(improved->ItemCount, check.ItemCount);
    EXPECT_EQ(improved->Cost, check.Cost);
    EXPECT_EQ(improved->BlankAreaM2, check.BlankAreaM2);
    EXPECT_DOUBLE_EQ(improved->EffectiveVolumeDm3, improved->LengthMm * improved->WidthMm * improved->HeightMm / 1e6);
    EXPECT_GE(improved->LengthMm, improved->WidthMm);
    EXPECT_EQ(improved->LengthMm, std::round(improved->LengthMm));
    EXPECT_EQ(improved->WidthMm, std::round(improved->WidthMm));
    EXPECT_EQ(improved->HeightMm, std::round(improved->HeightMm));

    // Identity of the improved box; the box type and pallet figures stay those of the source.
    EXPECT_EQ(improved->Id, QStringLiteral("RANDOM-20250305140709"));
    EXPECT_TRUE(improved->StandardId.isEmpty());
    EXPECT_EQ(improved->StandardName, QStringLiteral("Нестандартный ящик"));
    EXPECT_EQ(improved->BoxTypeCode, QStringLiteral("0201"));
    EXPECT_EQ(improved->PalletResultJson, QStringLiteral("{\"pallet\":1}"));
    EXPECT_EQ(improved->LayoutSnapshotJson,
              QStringLiteral("{\"method\":\"MEROLT random search\",\"productIds\":\"12, 7\"}"));
    EXPECT_TRUE(FSession.Modified());
    EXPECT_EQ(FSession.SelectedStandardResult()->Id, QStringLiteral("9142-90-1"));
}

TEST_F(RandomSearchTest, ScriptedDrawsMoveTheCentreUntilAPassBringsNothing)
{
    // One bulk product: its criterion is the cost of the blank, which falls with the length.
    // Every draw is φ = 3.14 with the height fixed, i.e. the point (L − R, W + 0.0016 R, H).
    // R = 50: 300 → 250 → 200 improve and keep the radius; 150 is narrower than wide (invalid),
    // so the radius shrinks to 37.5, below the finish radius.
    FSession.Products().clear();
    FSession.Products().push_back(QuorvikTest::MakeBulk(12));
    TRandomSearchParameters &parameters = FSession.RandomParameters();
    parameters.StartRadiusMm = 50;
    parameters.FinishRadiusMm = 50;
    parameters.SearchPointCount = 1;
    parameters.FixHeight = true;
    std::set<std::pair<int, int>> ranges;
    FOptions.Random = [&](int Low, int High) {
        ranges.insert({Low, High});
        return 314;
    };
    std::vector<double> bestLengths;
    FOptions.Progress = [&](const TRandomSearchProgress &progress) { bestLengths.push_back(progress.BestLengthMm); };

    const TRandomSearchOutcome outcome = RunRandomSearch(FSession, FOptions);
    EXPECT_EQ(outcome.Passes, 3);
    EXPECT_EQ(outcome.Points, 3);
    EXPECT_EQ(bestLengths, (std::vector<double>{250, 200, 200}));
    const TBoxResult &improved = *FSession.ImprovedResult();
    EXPECT_EQ(improved.LengthMm, 200);
    EXPECT_EQ(improved.WidthMm, 200);
    EXPECT_EQ(improved.HeightMm, 150);
    // With the height fixed only the angle in the plan is drawn.
    EXPECT_EQ(ranges, (std::set<std::pair<int, int>>{{0, 627}}));
}

TEST_F(RandomSearchTest, ScriptedDrawsReachUpward)
{
    // Only the 100 mm cubes. φ = 0 and θ drawn as 313 (3.13 − π/2) point almost straight up:
    // (L + 0.0116 R, W, H + R). At R = 50 the source 300 × 200 × 150 becomes 301 × 200 × 200 with a
    // second layer; from there 302 × 200 × 250 holds no more, the radius shrinks and the search ends.
    FSession.Products().pop_back();
    TRandomSearchParameters &parameters = FSession.RandomParameters();
    parameters.StartRadiusMm = 50;
    parameters.FinishRadiusMm = 50;
    parameters.SearchPointCount = 1;
    std::set<std::pair<int, int>> ranges;
    FOptions.Random = [&](int Low, int High) {
        ranges.insert({Low, High});
        return High == 313 ? 313 : 0;
    };
    const TRandomSearchOutcome outcome = RunRandomSearch(FSession, FOptions);
    EXPECT_EQ(outcome.Passes, 2);
    const TBoxResult &improved = *FSession.ImprovedResult();
    EXPECT_EQ(improved.LengthMm, 301);
    EXPECT_EQ(improved.WidthMm, 200);
    EXPECT_EQ(improved.HeightMm, 200);
    EXPECT_EQ(improved.ItemCount, 12);
    EXPECT_EQ(ranges, (std::set<std::pair<int, int>>{{0, 627}, {0, 313}}));
}

TEST_F(RandomSearchTest, RatioBelowOneLeavesTheSourceBox)
{
    // Every point is narrower in length than in width: the source box comes back, judged anew.
    FSession.RandomParameters().LengthWidthRatio = 0.5;
    FOptions.Random = SeededUniformIntegers(7);
    const TRandomSearchOutcome outcome = RunRandomSearch(FSession, FOptions);
    const TBoxResult &improved = *FSession.ImprovedResult();
    EXPECT_EQ(improved.LengthMm, 300);
    EXPECT_EQ(improved.WidthMm, 200);
    EXPECT_EQ(improved.HeightMm, 150);
    EXPECT_EQ(improved.GroupCriterion, SourceCriterion());
    EXPECT_NE(improved.GroupCriterion, Source().GroupCriterion);
    // 100 → 5 mm without improvement: 11 passes (100 · 0.75^10 ≈ 5.6 is the last radius ≥ 5).
    EXPECT_EQ(outcome.Passes, 11);
    EXPECT_EQ(outcome.Points, 11 * 60);
}

TEST_F(RandomSearchTest, RatioOneAndFixedHeightShapeEveryBox)
{
    // Only the 50 mm cubes: a square box of the same height holds them more cheaply
    // (250 × 250 × 150 takes 75 of them for about the cost of 72 in the source).
    FSession.Products().erase(FSession.Products().begin());
    FSession.RandomParameters().LengthWidthRatio = 1;
    FSession.RandomParameters().FixHeight = true;
    FOptions.Random = SeededUniformIntegers(99);
    std::vector<TRandomSearchProgress> reports;
    FOptions.Progress = [&](const TRandomSearchProgress &progress) { reports.push_back(progress); };
    const TRandomSearchOutcome outcome = RunRandomSearch(FSession, FOptions);
    ASSERT_FALSE(reports.empty());
    for (const TRandomSearchProgress &progress : reports) {
        EXPECT_EQ(progress.BestHeightMm, 150);
        if (progress.BestCriterion < progress.SourceCriterion) {
            EXPECT_EQ(progress.BestLengthMm, progress.BestWidthMm);
        }
    }
    const TBoxResult &improved = *FSession.ImprovedResult();
    EXPECT_LT(outcome.BestCriterion, outcome.SourceCriterion);
    EXPECT_EQ(improved.HeightMm, 150);
    EXPECT_EQ(improved.LengthMm, improved.WidthMm);
}

TEST_F(RandomSearchTest, ProgressEveryTwentyPointsAndAtTheEndOfEachPass)
{
    // No point is valid (ratio 0.5): three passes at 10, 7.5 and 5.625 mm of 45 points each.
    TRandomSearchParameters &parameters = FSession.RandomParameters();
    parameters.LengthWidthRatio = 0.5;
    parameters.StartRadiusMm = 10;
    parameters.FinishRadiusMm = 5;
    parameters.SearchPointCount = 45;
    FOptions.Random = SeededUniformIntegers(1);
    const QuorvikTest::TLocaleGuard locale(QLocale::English);
    std::vector<int> points;
    std::vector<int> passes;
    std::vector<int> positions;
    TRandomSearchProgress last;
    FOptions.Progress = [&](const TRandomSearchProgress &progress) {
        points.push_back(progress.Points);
        passes.push_back(progress.Passes);
        positions.push_back(progress.ProgressPosition);
        last = progress;
    };
    RunRandomSearch(FSession, FOptions);
    EXPECT_EQ(points, (std::vector<int>{20, 40, 45, 65, 85, 90, 110, 130, 135}));
    EXPECT_EQ(passes, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
    // The bar moves evenly over the three passes the radii give (10, 7.5, 5.625 down to 4.2 mm).
    EXPECT_EQ(positions, (std::vector<int>{15, 30, 33, 48, 63, 67, 81, 96, 99}));

    EXPECT_EQ(FormatRandomSearchProgress(last, QString::fromUtf8(RandomSearchProgressFormat)),
              QStringLiteral("Исследовано точек: 135. Радиус: 5.63 мм. Проход: 3."));
    EXPECT_EQ(FormatRandomSearchBest(last, QString::fromUtf8(RandomSearchBestFormat)),
              QStringLiteral("Текущий лучший ящик: 300 × 200 × 150 мм"));
    EXPECT_EQ(
        FormatRandomSearchMetrics(0.5, 0.4, QString::fromUtf8(RandomSearchMetricsFormat)),
        QStringLiteral("Исходный критерий: 0.5000    Текущий: 0.4000    От исходного: 80.00%    Улучшение: 20.00%"));
    EXPECT_EQ(FormatRandomSearchMetrics(0, 0.4, QStringLiteral("%s %s %s %s")),
              QStringLiteral("0.0000 0.4000 0.00 0.00"));
}

TEST_F(RandomSearchTest, StopKeepsTheBestBoxSoFar)
{
    // Stop pressed during the first page update: the search ends before the 21st point.
    bool cancelled = false;
    FOptions.Random = SeededUniformIntegers(5);
    FOptions.IsCancelled = [&] { return cancelled; };
    FOptions.Progress = [&](const TRandomSearchProgress &) { cancelled = true; };
    const TRandomSearchOutcome outcome = RunRandomSearch(FSession, FOptions);
    EXPECT_TRUE(outcome.Cancelled);
    EXPECT_EQ(outcome.Points, 20);
    EXPECT_EQ(outcome.Passes, 1);
    ASSERT_TRUE(FSession.ImprovedResult());
    EXPECT_EQ(FSession.ImprovedResult()->GroupCriterion, outcome.BestCriterion);
    EXPECT_LE(outcome.BestCriterion, outcome.SourceCriterion);
}

TEST_F(RandomSearchTest, RefusalsLeaveTheSessionAsItWas)
{
    auto expectError = [&](const QString &Message) {
        FSession.SetModified(false);
        FOptions.Random = SeededUniformIntegers(3);
        try {
            RunRandomSearch(FSession, FOptions);
            ADD_FAILURE() << "no error for " << Message.toStdString();
        } catch (const ERandomSearchError &error) {
            EXPECT_EQ(error.Message(), Message);
        }
        ASSERT_TRUE(FSession.ImprovedResult());
        EXPECT_EQ(FSession.ImprovedResult()->Id, QStringLiteral("previous"));
        EXPECT_FALSE(FSession.Modified());
    };
    auto previous = std::make_unique<TBoxResult>();
    previous->Id = QStringLiteral("previous");
    FSession.SetImprovedResult(std::move(previous));

    // A finish radius of 0 would never be passed by the shrinking radius.
    FSession.RandomParameters().FinishRadiusMm = 0;
    expectError(QStringLiteral("Финишный радиус должен быть больше нуля."));
    FSession.RandomParameters().FinishRadiusMm = 5;

    // Product 12 may not stand in a box taller than 120 mm.
    FSession.Products()[0]->MaxBoxHeightMm = 120;
    expectError(QStringLiteral("Исходный стандартный ящик не проходит ограничения изделий."));
    FSession.Products()[0]->MaxBoxHeightMm = 0;

    // The group's products are no longer in the session.
    FSession.Products().clear();
    FSession.Products().push_back(QuorvikTest::MakeBottle(99, 50, 50, 50));
    expectError(QStringLiteral("Исходный стандартный ящик не проходит ограничения изделий."));

    FSession.SetSelectedStandardResult(nullptr);
    expectError(QStringLiteral("Не выбран исходный стандартный ящик."));
}

TEST_F(RandomSearchTest, TheSideFactorBoundsEverySide)
{
    // Only the 100 mm cubes, every draw φ = 0 with the height fixed: the point (L + R, W, H). At
    // R = 150 the source 300 × 200 × 150 becomes 450 × 200 × 150 (eight cubes for six), exactly
    // 1.5 times its length; the next point, 600 long, is beyond the bound and the radius shrinks.
    FSession.Products().pop_back();
    TRandomSearchParameters &parameters = FSession.RandomParameters();
    parameters.StartRadiusMm = 150;
    parameters.FinishRadiusMm = 150;
    parameters.SearchPointCount = 1;
    parameters.FixHeight = true;
    FOptions.Random = [](int, int) { return 0; };
    const struct
    {
        double Factor;
        double Length;
        int Passes;
    } cases[] = {
        {0, 0, 0},     // no limit: the length keeps growing (checked below)
        {1.5, 450, 2}, // the bound itself fits
        {1.49, 300, 1},
    };
    for (const auto &c : cases) {
        parameters.MaxSideFactor = c.Factor;
        const TRandomSearchOutcome outcome = RunRandomSearch(FSession, FOptions);
        if (c.Factor == 0) {
            EXPECT_GT(FSession.ImprovedResult()->LengthMm, 450);
            continue;
        }
        EXPECT_EQ(FSession.ImprovedResult()->LengthMm, c.Length) << c.Factor;
        EXPECT_EQ(outcome.Passes, c.Passes) << c.Factor;
    }
}

TEST_F(RandomSearchTest, TheBlankStaysWithinTheLargestSheetFormat)
{
    // Only the 100 mm cubes; φ = 0 and θ drawn as 313 point almost straight up (see above): from
    // 300 × 200 × 150 to 301 × 200 × 200, whose blank is 1042 × 400 mm (the smaller side H + W).
    FSession.Products().pop_back();
    TRandomSearchParameters &parameters = FSession.RandomParameters();
    parameters.StartRadiusMm = 50;
    parameters.FinishRadiusMm = 50;
    parameters.SearchPointCount = 1;
    FOptions.Random = [](int, int High) { return High == 313 ? 313 : 0; };
    const struct
    {
        const char *Formats;
        bool Used;
        double Height;
    } cases[] = {
        {"[1400,400]", true, 200}, // the bound itself fits
        {R"(["399","350"])", true, 150},
        {"[399]", false, 200}, // the formats are not used
        {"[]", true, 200},     // no format, no limit
    };
    for (const auto &c : cases) {
        FSession.Cardboard().SheetFormatsJson = QString::fromUtf8(c.Formats);
        parameters.BlankWithinSheetFormat = c.Used;
        RunRandomSearch(FSession, FOptions);
        EXPECT_EQ(FSession.ImprovedResult()->HeightMm, c.Height) << c.Formats << ' ' << c.Used;
    }
}

// The blank's smaller side, and each side against the source's 300 × 200 × 150.
double BlankSmallerSide(const TQuorvikSession &Session, double L, double W, double H)
{
    const TBoxBlank blank = CalculateBoxBlank(Session, L, W, H);
    return std::min(blank.BlankLengthMm, blank.BlankWidthMm);
}

TEST_F(RandomSearchTest, SeededSearchKeepsToThePlantsSizesWhenAsked)
{
    // More cubes per box cost less each, so without limits the search grows the box well beyond
    // the source; with the limits of a new task every best box it passes through keeps to them.
    TRandomSearchParameters &parameters = FSession.RandomParameters();
    parameters.StartRadiusMm = 300;
    parameters.SearchPointCount = 100;
    FSession.Cardboard().SheetFormatsJson = QStringLiteral("[450,500]");
    std::vector<TRandomSearchProgress> reports;
    FOptions.Progress = [&](const TRandomSearchProgress &progress) { reports.push_back(progress); };
    auto run = [&] {
        reports.clear();
        FOptions.Random = SeededUniformIntegers(2026);
        RunRandomSearch(FSession, FOptions);
        const TBoxResult &best = *FSession.ImprovedResult();
        reports.push_back({best.LengthMm, best.WidthMm, best.HeightMm});
    };

    run();
    const TBoxResult unlimited = *FSession.ImprovedResult()->Clone();
    ASSERT_GT(BlankSmallerSide(FSession, unlimited.LengthMm, unlimited.WidthMm, unlimited.HeightMm), 500);
    ASSERT_TRUE(unlimited.LengthMm > 450 || unlimited.WidthMm > 300 || unlimited.HeightMm > 225);

    parameters.BlankWithinSheetFormat = true;
    run();
    for (const TRandomSearchProgress &box : reports)
        EXPECT_LE(BlankSmallerSide(FSession, box.BestLengthMm, box.BestWidthMm, box.BestHeightMm), 500);
    EXPECT_LT(FSession.ImprovedResult()->GroupCriterion, SourceCriterion());

    parameters.BlankWithinSheetFormat = false;
    parameters.MaxSideFactor = DefaultMaxSideFactor;
    run();
    for (const TRandomSearchProgress &box : reports) {
        EXPECT_LE(box.BestLengthMm, 450);
        EXPECT_LE(box.BestWidthMm, 300);
        EXPECT_LE(box.BestHeightMm, 225);
    }
    EXPECT_LT(FSession.ImprovedResult()->GroupCriterion, SourceCriterion());
}

TEST_F(RandomSearchTest, AStoredProjectWithoutThePlantsSizesSearchesAsBefore)
{
    // The project stored before the options reads them as off and finds the box it found then;
    // a new task's defaults would find another.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stored.quorvik.json"));
    SaveProjectFile(FSession, path);
    ASSERT_FALSE(QuorvikTest::ReadAll(path).contains("maxSideFactor"));
    TQuorvikSession stored;
    stored.StartNewTask();
    LoadProjectFile(stored, path);
    EXPECT_EQ(stored.RandomParameters().MaxSideFactor, 0);
    EXPECT_FALSE(stored.RandomParameters().BlankWithinSheetFormat);

    auto bestBox = [&](TQuorvikSession &Session) {
        FOptions.Random = SeededUniformIntegers(2026);
        Session.RandomParameters().StartRadiusMm = 300;
        RunRandomSearch(Session, FOptions);
        const TBoxResult &best = *Session.ImprovedResult();
        return std::vector<double>{best.LengthMm, best.WidthMm, best.HeightMm, best.GroupCriterion};
    };
    const std::vector<double> before = bestBox(FSession);
    EXPECT_EQ(bestBox(stored), before);
    stored.RandomParameters().MaxSideFactor = DefaultMaxSideFactor;
    stored.RandomParameters().BlankWithinSheetFormat = true;
    EXPECT_NE(bestBox(stored), before);
}

TEST(SeededUniformIntegers, SameSeedSameDrawsWithinTheRange)
{
    TUniformIntegerSource a = SeededUniformIntegers(42);
    TUniformIntegerSource b = SeededUniformIntegers(42);
    TUniformIntegerSource c = SeededUniformIntegers(43);
    std::set<int> seen;
    bool differs = false;
    for (int i = 0; i < 400; ++i) {
        const int value = a(0, 3);
        EXPECT_EQ(value, b(0, 3));
        differs = differs || value != c(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_TRUE(differs);
    EXPECT_EQ(a(5, 5), 5);
}

} // namespace

// ---- The other good boxes the search keeps for the comparison of boxes ------------------------

TEST_F(RandomSearchTest, TheBoxesPassedOnTheWayAreKeptAfterTheBestOne)
{
    // As in the scripted run above: 250 and then 200 improve, 150 is invalid. The box passed on the
    // way is the one other box, and the source is none of them.
    FSession.Products().clear();
    FSession.Products().push_back(QuorvikTest::MakeBulk(12));
    TRandomSearchParameters &parameters = FSession.RandomParameters();
    parameters.StartRadiusMm = 50;
    parameters.FinishRadiusMm = 50;
    parameters.SearchPointCount = 1;
    parameters.FixHeight = true;
    FOptions.Random = [](int, int) { return 314; };
    RunRandomSearch(FSession, FOptions);
    ASSERT_EQ(FSession.ImprovedResult()->LengthMm, 200);
    ASSERT_EQ(FSession.RandomSearchBoxes().size(), 1u);
    const TBoxResult &other = *FSession.RandomSearchBoxes()[0];
    EXPECT_EQ(other.Id, QStringLiteral("RANDOM-20250305140709-2"));
    EXPECT_EQ(other.LengthMm, 250);
    EXPECT_EQ(other.WidthMm, 200);
    EXPECT_EQ(other.HeightMm, 150);
    EXPECT_EQ(other.StandardName, QStringLiteral("Нестандартный ящик"));
    const TGroupBoxEvaluation check = EvaluateGroupBox(FSession, &Source(), 250, 200, 150);
    EXPECT_EQ(other.GroupCriterion, check.Criterion);
    EXPECT_EQ(other.Cost, check.Cost);
    EXPECT_GT(other.GroupCriterion, FSession.ImprovedResult()->GroupCriterion);
}

TEST_F(RandomSearchTest, TheOtherBoxesAreDistinctValidAndNoBetterThanTheBest)
{
    FOptions.Random = SeededUniformIntegers(20250305);
    RunRandomSearch(FSession, FOptions);
    const TBoxResult &best = *FSession.ImprovedResult();
    const auto &others = FSession.RandomSearchBoxes();
    ASSERT_EQ(others.size(), 4u) << "hundreds of points leave four boxes after the best";
    std::set<std::vector<double>> sizes{{best.LengthMm, best.WidthMm, best.HeightMm},
                                        {Source().LengthMm, Source().WidthMm, Source().HeightMm}};
    double previous = best.GroupCriterion;
    for (std::size_t i = 0; i < others.size(); ++i) {
        const TBoxResult &box = *others[i];
        EXPECT_TRUE(sizes.insert({box.LengthMm, box.WidthMm, box.HeightMm}).second)
            << "box " << i << " repeats the best, the source or another one";
        EXPECT_GE(box.GroupCriterion, previous) << "best first";
        previous = box.GroupCriterion;
        const TGroupBoxEvaluation check =
            EvaluateGroupBox(FSession, &Source(), box.LengthMm, box.WidthMm, box.HeightMm);
        EXPECT_TRUE(check.Valid);
        EXPECT_EQ(box.GroupCriterion, check.Criterion);
        EXPECT_EQ(box.ItemCount, check.ItemCount);
        EXPECT_EQ(box.Id, best.Id + QStringLiteral("-") + QString::number(int(i) + 2));
    }

    // A new search replaces them instead of adding to them.
    FOptions.Random = SeededUniformIntegers(7);
    RunRandomSearch(FSession, FOptions);
    EXPECT_LE(FSession.RandomSearchBoxes().size(), 4u);
}
