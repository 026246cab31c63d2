// The best known layer patterns of rectangles, circles and hexagons: known optima, and over grids
// of sizes that every pattern is feasible, counted as placed, and never below the legacy packer.

#include "PackingTestSupport.h"

#include "geometry/Hexagons.h"
#include "geometry/LayerPatterns.h"
#include "geometry/PatternCircles.h"
#include "geometry/PatternHexagons.h"
#include "geometry/PatternRectangles.h"
#include "geometry/RectangleRecursion.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

using namespace Quorvik;
using namespace QuorvikTest;

namespace {

constexpr double Tolerance = 1e-6;

// The budget of the rectangle recursion for the length of one test.
class TBudgetGuard
{
public:
    explicit TBudgetGuard(double Milliseconds) : FSaved(RectanglePatternBudgetMs())
    {
        SetRectanglePatternBudgetMs(Milliseconds);
    }
    ~TBudgetGuard() { SetRectanglePatternBudgetMs(FSaved); }

private:
    double FSaved;
};

// The outline of a hexagon of side a around (X, Y); Angle 0 puts a corner on +Y.
TPolygon Hexagon(double X, double Y, double a, double Angle)
{
    TPolygon Polygon;
    for (int k = 0; k < 6; ++k) {
        const double Phi = Angle + k * std::numbers::pi / 3;
        Polygon.push_back({X + a * std::sin(Phi), Y + a * std::cos(Phi)});
    }
    return Polygon;
}

// Rectangles: inside X × Y, of the item's sizes, and no two overlapping.
void ExpectFeasibleRectangles(const TMeroltRectangles &Cells, double X, double Y, double L, double W)
{
    for (std::size_t i = 0; i < Cells.size(); ++i) {
        const TMeroltRectangle &a = Cells[i];
        const bool Straight = std::abs(a.Width - L) < Tolerance && std::abs(a.Height - W) < Tolerance;
        const bool Turned = std::abs(a.Width - W) < Tolerance && std::abs(a.Height - L) < Tolerance;
        ASSERT_TRUE(Straight || Turned) << a.Width << " x " << a.Height;
        ASSERT_GE(a.X, -Tolerance);
        ASSERT_GE(a.Y, -Tolerance);
        ASSERT_LE(a.X + a.Width, X + Tolerance);
        ASSERT_LE(a.Y + a.Height, Y + Tolerance);
        for (std::size_t j = i + 1; j < Cells.size(); ++j) {
            const TMeroltRectangle &b = Cells[j];
            const double OverlapX = std::min(a.X + a.Width, b.X + b.Width) - std::max(a.X, b.X);
            const double OverlapY = std::min(a.Y + a.Height, b.Y + b.Height) - std::max(a.Y, b.Y);
            ASSERT_FALSE(OverlapX > Tolerance && OverlapY > Tolerance) << "cells " << i << " and " << j;
        }
    }
}

void ExpectFeasibleHexagons(const TMeroltProfilePlacements &Placements, double X, double Y, double a)
{
    std::vector<TPolygon> Polygons;
    std::vector<TPoint> Centres;
    for (const TMeroltProfilePlacement &p : Placements) {
        Polygons.push_back(Hexagon(p.CenterX, p.CenterY, a, p.Angle));
        Centres.push_back({p.CenterX, p.CenterY});
    }
    EXPECT_LE(LargestProtrusion(Polygons, X, Y), Tolerance);
    EXPECT_LE(DeepestOverlap(Polygons, Centres, 2 * a + 1), Tolerance);
}

// Solves the recursion and checks that its pattern is feasible and holds the count; the count.
int SolveAndCheck(TRectangleRecursion &Recursion, long long X, long long Y, long long L, long long W)
{
    const int Count = Recursion.Solve();
    std::vector<TUnitRectangle> Cells;
    Recursion.Build(Cells);
    EXPECT_EQ(static_cast<int>(Cells.size()), Count);
    EXPECT_LE(Count, Recursion.UpperBound());
    TMeroltRectangles Rectangles;
    for (const TUnitRectangle &Cell : Cells)
        Rectangles.push_back({static_cast<double>(Cell.X), static_cast<double>(Cell.Y),
                              static_cast<double>(Cell.LongAlongX ? L : W),
                              static_cast<double>(Cell.LongAlongX ? W : L)});
    ExpectFeasibleRectangles(Rectangles, static_cast<double>(X), static_cast<double>(Y), static_cast<double>(L),
                             static_cast<double>(W));
    return Count;
}

} // namespace

TEST(LayerPatterns, KnownOptima)
{
    // Rectangles: proven optima of the pallet loading problem and a box layer.
    EXPECT_EQ(CountLayerRectangles(ELayerPatterns::lpBest, 57, 44, 12, 5), 41);
    EXPECT_EQ(RectangleUpperBound(57, 44, 12, 5), 41);
    EXPECT_EQ(CountLayerRectangles(ELayerPatterns::lpBest, 548, 316, 196, 111), 7);
    EXPECT_EQ(CountLayerRectangles(ELayerPatterns::lpLegacy, 548, 316, 196, 111), 6);
    // Circles: the side is an exact multiple of D; hexagonal rows of 10 and 9, 7 rows.
    EXPECT_EQ(CountLayerCircles(ELayerPatterns::lpBest, 430, 276, 43), 67);
    EXPECT_EQ(CountLayerCircles(ELayerPatterns::lpLegacy, 430, 276, 43), 61);
    // Five hexagonal rows of 57 mm circles exactly filling the height (rounding must not cost the
    // last row), 5 + 4 + 5 + 4 + 5, also a hair below it.
    const double FiveRows = 57 + 4 * (57 * std::cos(std::numbers::pi / 6));
    EXPECT_EQ(CountLayerCircles(ELayerPatterns::lpBest, 285, FiveRows, 57), 23);
    EXPECT_EQ(CountLayerCircles(ELayerPatterns::lpBest, 285, FiveRows - 1e-9, 57), 23);
    // Hexagons: shifted rows sit 2a − rem/√3 apart.
    EXPECT_EQ(CountLayerHexagons(ELayerPatterns::lpBest, 238, 422, 41, 0), 18);
    EXPECT_EQ(CountLayerHexagons(ELayerPatterns::lpLegacy, 238, 422, 41, 0), 15);
}

TEST(LayerPatterns, LegacyChoiceIsTheLegacyPacker)
{
    TMeroltRectangles Legacy;
    TMeroltRectangles Chosen;
    PackRectangles(Legacy, 548, 316, 196, 111);
    BuildLayerRectangles(ELayerPatterns::lpLegacy, Chosen, 548, 316, 196, 111);
    ASSERT_EQ(Chosen.size(), Legacy.size());
    for (std::size_t i = 0; i < Legacy.size(); ++i) {
        EXPECT_EQ(Chosen[i].X, Legacy[i].X);
        EXPECT_EQ(Chosen[i].Y, Legacy[i].Y);
    }
    TMeroltCirclePlacements LegacyCircles;
    TMeroltCirclePlacements ChosenCircles;
    BuildCirclePlacements(100, LegacyCircles, 430, 276, 43);
    BuildLayerCircles(ELayerPatterns::lpLegacy, 100, ChosenCircles, 430, 276, 43);
    ASSERT_EQ(ChosenCircles.size(), LegacyCircles.size());
    for (std::size_t i = 0; i < LegacyCircles.size(); ++i)
        EXPECT_EQ(ChosenCircles[i].CenterX, LegacyCircles[i].CenterX);
    // Equal counts keep the legacy pattern also when the best patterns are chosen.
    TMeroltRectangles Tie;
    PackRectangles(Legacy, 400, 300, 100, 50);
    BuildLayerRectangles(ELayerPatterns::lpBest, Tie, 400, 300, 100, 50);
    ASSERT_EQ(Tie.size(), Legacy.size());
    for (std::size_t i = 0; i < Legacy.size(); ++i)
        EXPECT_EQ(Tie[i].X, Legacy[i].X);
}

TEST(LayerPatterns, RectangleGridIsFeasibleAndNeverBelowLegacy)
{
    const TBudgetGuard Budget(1);
    const double Items[][2] = {{76, 50}, {196, 111}, {65, 41}, {52.5, 33.25}, {120, 35}};
    for (const auto &Item : Items)
        for (double X = 150; X <= 600; X += 113)
            for (double Y = 150; Y <= X; Y += 97) {
                SCOPED_TRACE(testing::Message() << X << " x " << Y << " item " << Item[0] << " x " << Item[1]);
                const int Count = CountLayerRectangles(ELayerPatterns::lpBest, X, Y, Item[0], Item[1]);
                const int Legacy = CountRectangles(X, Y, Item[0], Item[1]);
                EXPECT_GE(Count, Legacy);
                EXPECT_LE(Count, std::max(Legacy, RectangleUpperBound(X, Y, Item[0], Item[1])));
                TMeroltRectangles Cells;
                BuildLayerRectangles(ELayerPatterns::lpBest, Cells, X, Y, Item[0], Item[1]);
                EXPECT_EQ(static_cast<int>(Cells.size()), Count);
                ExpectFeasibleRectangles(Cells, X, Y, Item[0], Item[1]);
                // The engine's own pattern, also where the legacy one wins.
                BuildPatternRectangles(Cells, X, Y, Item[0], Item[1]);
                EXPECT_EQ(static_cast<int>(Cells.size()), CountPatternRectangles(X, Y, Item[0], Item[1]));
                ExpectFeasibleRectangles(Cells, X, Y, Item[0], Item[1]);
            }
}

TEST(LayerPatterns, CircleGridIsFeasibleAndNeverBelowLegacy)
{
    for (const double D : {43.0, 57.0, 76.2, 99.0})
        for (double X = 150; X <= 600; X += 61)
            for (double Y = 150; Y <= 600; Y += 73) {
                SCOPED_TRACE(testing::Message() << X << " x " << Y << " D " << D);
                const int Count = CountLayerCircles(ELayerPatterns::lpBest, X, Y, D);
                EXPECT_GE(Count, CountCircles(X, Y, D));
                EXPECT_LE(Count, CircleLayerBound(X, Y, D));
                TMeroltCirclePlacements Centres;
                BuildLayerCircles(ELayerPatterns::lpBest, Count + 5, Centres, X, Y, D);
                EXPECT_EQ(static_cast<int>(Centres.size()), Count);
                ExpectFeasibleCircles(Centres, X, Y, D);
                BuildPatternCircles(1000, Centres, X, Y, D);
                EXPECT_EQ(static_cast<int>(Centres.size()), CountPatternCircles(X, Y, D));
                ExpectFeasibleCircles(Centres, X, Y, D);
            }
}

TEST(LayerPatterns, HexagonGridIsFeasibleAndNeverBelowLegacy)
{
    for (const double Side : {20.0, 33.0, 41.0, 57.5})
        for (const double Insert : {0.0, 2.0})
            for (double X = 150; X <= 600; X += 89)
                for (double Y = 150; Y <= 600; Y += 101) {
                    SCOPED_TRACE(testing::Message() << X << " x " << Y << " side " << Side << " insert " << Insert);
                    TProfileLayout Legacy = PackHexagons(X, Y, Side, Insert);
                    const int Count = CountLayerHexagons(ELayerPatterns::lpBest, X, Y, Side, Insert);
                    EXPECT_GE(Count, Legacy.Count);
                    EXPECT_LE(Count, HexagonLayerBound(X, Y, Side, Insert));
                    TMeroltProfilePlacements Placements;
                    BuildLayerHexagons(ELayerPatterns::lpBest, Count + 5, Placements, X, Y, Side, Insert);
                    EXPECT_EQ(static_cast<int>(Placements.size()), Count);
                    BuildPatternHexagons(1000, Placements, X, Y, Side, Insert);
                    EXPECT_EQ(static_cast<int>(Placements.size()), CountPatternHexagons(X, Y, Side, Insert));
                    ExpectFeasibleHexagons(Placements, X - Insert, Y - Insert, Side - Insert);
                }
}

TEST(LayerPatterns, RecursionOnPalletInstancesBuildsWhatItCounts)
{
    // Small instances of the pallet loading problem, where the five-block cuts and the L-shaped
    // pieces win over guillotine patterns; every count between its lower and upper bound.
    const long long Items[][2] = {{7, 3}, {5, 3}, {8, 5}, {12, 5}, {9, 4}};
    int Proven = 0;
    int Instances = 0;
    for (const auto &Item : Items)
        for (long long X = 20; X <= 60; X += 7)
            for (long long Y = 15; Y <= X; Y += 6) {
                SCOPED_TRACE(testing::Message() << X << " x " << Y << " item " << Item[0] << " x " << Item[1]);
                TRectangleRecursion Recursion(X, Y, Item[0], Item[1], 200000);
                const int Count = SolveAndCheck(Recursion, X, Y, Item[0], Item[1]);
                EXPECT_GE(Count, CountRectangles(static_cast<double>(X), static_cast<double>(Y),
                                                 static_cast<double>(Item[0]), static_cast<double>(Item[1])));
                Proven += Recursion.Proven();
                ++Instances;
            }
    EXPECT_GT(Proven, Instances / 2);
}

TEST(LayerPatterns, LShapedPiecesBuildWhatTheyCount)
{
    // Budgets under which two L-shaped pieces beat the cuts (box layers of small items).
    const long long Cases[][5] = {{552, 450, 36, 27, 10000}, {397, 341, 43, 24, 10000}, {476, 427, 39, 21, 125000}};
    for (const auto &c : Cases) {
        SCOPED_TRACE(testing::Message() << c[0] << " x " << c[1] << " item " << c[2] << " x " << c[3]);
        TRectangleRecursion Recursion(c[0], c[1], c[2], c[3], c[4]);
        SolveAndCheck(Recursion, c[0], c[1], c[2], c[3]);
    }
}

TEST(LayerPatterns, EverySubdivisionOfLShapedPiecesBuildsWhatItCounts)
{
    // With the budget of a final layer the L-approach runs through every cut of its pieces on
    // these small instances (some reach their bound only so, 43 × 26 with 7 × 3 among them); a
    // larger budget never loses an item against the budget of the search loop.
    const long long Items[][2] = {{7, 3}, {8, 3}, {9, 4}, {5, 2}};
    const long long Final = 6000000; // steps, about the budget of a final layer
    for (const auto &Item : Items)
        for (long long X = 25; X <= 55; X += 6)
            for (long long Y = 16; Y <= X; Y += 5) {
                SCOPED_TRACE(testing::Message() << X << " x " << Y << " item " << Item[0] << " x " << Item[1]);
                TRectangleRecursion Small(X, Y, Item[0], Item[1], 200000);
                TRectangleRecursion Large(X, Y, Item[0], Item[1], Final);
                EXPECT_GE(SolveAndCheck(Large, X, Y, Item[0], Item[1]), SolveAndCheck(Small, X, Y, Item[0], Item[1]));
            }
}

TEST(LayerPatterns, FinalLayerBudgetReachesTheOptimaOfLShapedPieces)
{
    // Optima that no guillotine or five-block pattern reaches; the same pattern on every call.
    struct TCase
    {
        double X, Y, L, W;
        int Count;
    };
    for (const TCase &c : {TCase{43, 26, 7, 3, 53}, TCase{49, 28, 8, 3, 57}}) {
        SCOPED_TRACE(testing::Message() << c.X << " x " << c.Y << " item " << c.L << " x " << c.W);
        ClearRectanglePatternCache();
        EXPECT_EQ(CountLayerRectangles(ELayerPatterns::lpBest, c.X, c.Y, c.L, c.W, NoLayerLimit, FinalLayerBudgetMs),
                  c.Count);
        EXPECT_EQ(RectangleUpperBound(c.X, c.Y, c.L, c.W), c.Count);
        TMeroltRectangles Cells;
        BuildLayerRectangles(ELayerPatterns::lpBest, Cells, c.X, c.Y, c.L, c.W, NoLayerLimit, FinalLayerBudgetMs);
        ASSERT_EQ(static_cast<int>(Cells.size()), c.Count);
        ExpectFeasibleRectangles(Cells, c.X, c.Y, c.L, c.W);
        TMeroltRectangles Again;
        BuildLayerRectangles(ELayerPatterns::lpBest, Again, c.X, c.Y, c.L, c.W, NoLayerLimit, FinalLayerBudgetMs);
        ASSERT_EQ(Again.size(), Cells.size());
        for (std::size_t i = 0; i < Cells.size(); ++i)
            EXPECT_TRUE(Again[i].X == Cells[i].X && Again[i].Y == Cells[i].Y && Again[i].Width == Cells[i].Width);
    }
}

TEST(LayerPatterns, CachedCountsAreTheCountsOfAFreshSolve)
{
    const double Cases[][4] = {{57, 44, 12, 5}, {431.5, 288, 49.5, 31}, {600, 400, 52, 37}};
    std::vector<int> Warm;
    for (const auto &c : Cases)
        Warm.push_back(CountPatternRectangles(c[0], c[1], c[2], c[3]));
    ClearLayerPatternCaches();
    for (std::size_t i = 0; i < Warm.size(); ++i) {
        const auto &c = Cases[i];
        EXPECT_EQ(CountPatternRectangles(c[0], c[1], c[2], c[3]), Warm[i]);
    }
    // 57.9 × 44.6 has the raster sizes of 57 × 44 and holds the same.
    EXPECT_EQ(CountPatternRectangles(57.9, 44.6, 12, 5), Warm[0]);
}

// A limit on the items of a layer (a box limit over its layers) between the legacy and the best
// count: the largest known count within it, never below the legacy count, and the layer built
// under the same limit holds as many feasible items; the legacy pattern where its count is taken.
TEST(LayerPatterns, LimitOfItemsTakesTheLargestKnownPatternWithinIt)
{
    const auto CheckLimits = [](int Legacy, int Best, const auto &CountAtMost, const auto &CheckBuilt) {
        ASSERT_LT(Legacy, Best);
        for (int Most = Legacy - 2; Most <= Best + 1; ++Most) {
            SCOPED_TRACE(testing::Message() << "at most " << Most);
            const int Count = CountAtMost(Most);
            if (Most >= Best)
                EXPECT_EQ(Count, Best);
            else if (Most <= Legacy)
                EXPECT_EQ(Count, Legacy);
            else {
                EXPECT_GE(Count, Legacy);
                EXPECT_LE(Count, Most);
            }
            CheckBuilt(Most, Count, Count == Legacy);
        }
    };

    CheckLimits(
        CountCircles(430, 276, 43), CountLayerCircles(ELayerPatterns::lpBest, 430, 276, 43),
        [](int Most) { return CountLayerCircles(ELayerPatterns::lpBest, 430, 276, 43, Most); },
        [](int Most, int Count, bool IsLegacy) {
            TMeroltCirclePlacements Centres;
            BuildLayerCircles(ELayerPatterns::lpBest, Count + 5, Centres, 430, 276, 43, Most);
            EXPECT_EQ(static_cast<int>(Centres.size()), Count);
            ExpectFeasibleCircles(Centres, 430, 276, 43);
            if (!IsLegacy)
                return;
            TMeroltCirclePlacements Legacy;
            BuildCirclePlacements(Count + 5, Legacy, 430, 276, 43);
            ASSERT_EQ(Legacy.size(), Centres.size());
            for (std::size_t i = 0; i < Legacy.size(); ++i) {
                EXPECT_EQ(Centres[i].CenterX, Legacy[i].CenterX);
                EXPECT_EQ(Centres[i].CenterY, Legacy[i].CenterY);
            }
        });
    // The pattern engine fills the room between the two counts: fewer rows and a shorter row.
    EXPECT_EQ(CountLayerCircles(ELayerPatterns::lpBest, 430, 276, 43, 64), 64);

    for (const auto &Hexagons : {std::array<double, 4>{238, 422, 41, 0}, std::array<double, 4>{380, 271, 62, 2}}) {
        const auto [X, Y, Side, Insert] = Hexagons;
        SCOPED_TRACE(testing::Message() << X << " x " << Y << " side " << Side);
        CheckLimits(
            PackHexagons(X, Y, Side, Insert).Count, CountLayerHexagons(ELayerPatterns::lpBest, X, Y, Side, Insert),
            [&](int Most) { return CountLayerHexagons(ELayerPatterns::lpBest, X, Y, Side, Insert, Most); },
            [&](int Most, int Count, bool IsLegacy) {
                TMeroltProfilePlacements Placements;
                BuildLayerHexagons(ELayerPatterns::lpBest, Count + 5, Placements, X, Y, Side, Insert, Most);
                EXPECT_EQ(static_cast<int>(Placements.size()), Count);
                if (!IsLegacy)
                    ExpectFeasibleHexagons(Placements, X - Insert, Y - Insert, Side - Insert);
            });
    }

    // The rectangle recursion knows only its best pattern: below it the legacy one stands in.
    EXPECT_EQ(CountLayerRectangles(ELayerPatterns::lpBest, 548, 316, 196, 111, 6), 6);
    TMeroltRectangles Cells;
    BuildLayerRectangles(ELayerPatterns::lpBest, Cells, 548, 316, 196, 111, 6);
    TMeroltRectangles Legacy;
    PackRectangles(Legacy, 548, 316, 196, 111);
    ASSERT_EQ(Cells.size(), Legacy.size());
    for (std::size_t i = 0; i < Legacy.size(); ++i)
        EXPECT_EQ(Cells[i].X, Legacy[i].X);
    // The legacy packers and the upper bound do not read the limit.
    EXPECT_EQ(CountLayerCircles(ELayerPatterns::lpLegacy, 430, 276, 43, 10), 61);
    EXPECT_EQ(CountLayerCircles(ELayerPatterns::lpUpperBound, 430, 276, 43, 10),
              CountLayerCircles(ELayerPatterns::lpUpperBound, 430, 276, 43));
}

TEST(LayerPatterns, DegenerateInputsGiveNothing)
{
    const double Nan = std::nan("");
    for (const ELayerPatterns Patterns : {ELayerPatterns::lpLegacy, ELayerPatterns::lpBest}) {
        EXPECT_EQ(CountLayerRectangles(Patterns, 0, 100, 10, 5), 0);
        EXPECT_EQ(CountLayerRectangles(Patterns, 100, 100, -10, 5), 0);
        EXPECT_EQ(CountLayerCircles(Patterns, 100, 100, 0), 0);
        EXPECT_EQ(CountLayerCircles(Patterns, 59.9, 300, 60), 0);
        EXPECT_EQ(CountLayerHexagons(Patterns, 100, 100, 10, 10), 0);
    }
    EXPECT_EQ(CountPatternRectangles(Nan, 100, 10, 5), 0);
    EXPECT_EQ(CountPatternCircles(100, Nan, 10), 0);
    EXPECT_EQ(CountPatternHexagons(100, 100, Nan, 0), 0);
}
