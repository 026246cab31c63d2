// The row layer engine with all its constructions (stacks mixing row types, a block beside a strip
// of rows of the other direction) against the stacks of two alternating row types alone: never
// fewer items, every layer feasible and counted as placed, and layers where only the new
// constructions reach the count.

#include "PackingTestSupport.h"

#include "geometry/LayerPatterns.h"
#include "geometry/PatternRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Quorvik;
using namespace QuorvikTest;

namespace {

constexpr double Tolerance = 1e-6;

std::vector<TRowItem> Circles(double D)
{
    return {TRowItem{ERowItemShape::risCircle, D}};
}

std::vector<TRowItem> Hexagons(double Side)
{
    return {TRowItem{ERowItemShape::risHexagonCornerAcross, Side},
            TRowItem{ERowItemShape::risHexagonCornerAlong, Side}};
}

// The corners of a placed hexagon of side a.
TPolygon HexagonOutline(const TRowPlacement &p, double a)
{
    TPolygon Polygon;
    const double Start = p.CornerAxisAlongX ? 0 : std::numbers::pi / 2;
    for (int k = 0; k < 6; ++k) {
        const double Phi = Start + k * std::numbers::pi / 3;
        Polygon.push_back({p.X + a * std::cos(Phi), p.Y + a * std::sin(Phi)});
    }
    return Polygon;
}

// Every item inside X × Y, none overlapping another; circles by their centres' distance.
void ExpectFeasible(const std::vector<TRowPlacement> &Placements, const TRowItem &Item, double X, double Y)
{
    if (Item.Shape == ERowItemShape::risCircle) {
        const double r = Item.Size / 2;
        for (std::size_t i = 0; i < Placements.size(); ++i) {
            const TRowPlacement &a = Placements[i];
            ASSERT_TRUE(a.X - r >= -Tolerance && a.Y - r >= -Tolerance && a.X + r <= X + Tolerance &&
                        a.Y + r <= Y + Tolerance)
                << "circle " << i << " at " << a.X << ", " << a.Y;
            for (std::size_t j = i + 1; j < Placements.size(); ++j)
                ASSERT_GE(std::hypot(a.X - Placements[j].X, a.Y - Placements[j].Y), Item.Size - Tolerance)
                    << "circles " << i << " and " << j;
        }
        return;
    }
    std::vector<TPolygon> Polygons;
    std::vector<TPoint> Centres;
    for (const TRowPlacement &p : Placements) {
        Polygons.push_back(HexagonOutline(p, Item.Size));
        Centres.push_back({p.X, p.Y});
    }
    EXPECT_LE(LargestProtrusion(Polygons, X, Y), Tolerance);
    EXPECT_LE(DeepestOverlap(Polygons, Centres, 2 * Item.Size + 1), Tolerance);
}

struct TGridCase
{
    const char *Name;
    std::vector<TRowItem> Items;
    double Step;
};

} // namespace

// Over grids of layers: all constructions hold at least as many items as the stacks of two row
// types, never more than the density bound of the layer, and the placements are feasible, as
// many as counted and the same on every call.
TEST(PatternRows, AllConstructionsAreFeasibleAndNeverFewer)
{
    const TGridCase Cases[] = {{"circles 57", Circles(57), 23},
                               {"circles 72", Circles(72), 29},
                               {"circles 99.5", Circles(99.5), 31},
                               {"hexagons 30", Hexagons(30), 31},
                               {"hexagons 41", Hexagons(41), 31}};
    for (const TGridCase &Case : Cases)
        for (double X = 150; X <= 480; X += Case.Step)
            for (double Y = 150; Y <= X; Y += Case.Step) {
                SCOPED_TRACE(testing::Message() << Case.Name << " in " << X << " x " << Y);
                const int Alike = PackRowItems(Case.Items, X, Y, nullptr, NoLayerLimit, ERowConstructions::rcAlike);
                const int Count = PackRowItems(Case.Items, X, Y, nullptr);
                EXPECT_GE(Count, Alike);
                const double Size = Case.Items.front().Size;
                const bool Circle = Case.Items.front().Shape == ERowItemShape::risCircle;
                EXPECT_LE(Count, Circle ? CountLayerCircles(ELayerPatterns::lpUpperBound, X, Y, Size)
                                        : CountLayerHexagons(ELayerPatterns::lpUpperBound, X, Y, Size, 0));
                std::vector<TRowPlacement> Placements;
                ASSERT_EQ(PackRowItems(Case.Items, X, Y, &Placements), Count);
                ASSERT_EQ(static_cast<int>(Placements.size()), Count);
                ExpectFeasible(Placements, Case.Items.front(), X, Y);
                std::vector<TRowPlacement> Again;
                PackRowItems(Case.Items, X, Y, &Again);
                ASSERT_EQ(Again.size(), Placements.size());
                for (std::size_t i = 0; i < Again.size(); ++i) {
                    EXPECT_EQ(Again[i].X, Placements[i].X);
                    EXPECT_EQ(Again[i].Y, Placements[i].Y);
                }
            }
}

// Layers that only the new constructions fill, checked by hand.
TEST(PatternRows, LayersThatNeedTheNewConstructions)
{
    struct TCase
    {
        const char *Why;
        std::vector<TRowItem> Items;
        double X;
        double Y;
        int Alike;
        int All;
    };
    const TCase Cases[] = {
        // Rows of 57 mm circles along the 160 mm side: two at the ends (28.5, 131.5), one in the
        // middle (80) 24.43 mm further (√(57² − 51.5²)), two at the ends again 57 mm after the
        // first, and a closing row of two touching circles in the middle (51.5, 108.5) 52.15 mm
        // further (√(57² − 23²)): 2 + 1 + 2 + 2 = 7 reaching 137.65 + 28.5 = 166.15 ≤ 170. Two
        // alternating row types give 6 (a fifth row of two would end at 171).
        {"three row types", Circles(57), 170, 160, 6, 7},
        // Hexagons of side 41 with a corner across the rows along the 230 mm side (71.01 mm
        // flat to flat): rows of 3 touching, 2 nested 61.5 mm further, 3, then 3 shifted by the
        // free 16.96 mm, which sits 82 − 16.96/√3 = 72.21 mm after its neighbour: rows at 41,
        // 102.5, 164, 236.21, the last ending at 277.21 ≤ 280, 11 items. Alternating full and
        // nested rows give 3, 2, 3, 2 = 10; full and shifted rows only three rows of 3.
        {"three row types", Hexagons(41), 280, 230, 10, 11},
        // 72 mm circles: two rows of three along the 270 mm side (spread 79.2 apart, the second
        // nested 60.13 mm after the first) take 132.13 mm of the 280; the strip of 147.87 mm
        // beside them holds rows of two along the 280 side: 2, 2 (shifted by the free 3.87 mm),
        // 1 in the middle and 2, ending at 230.39 + 36 ≤ 270: 6 + 7 = 13 against 12.
        {"block beside a strip", Circles(72), 280, 270, 12, 13},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Why << " in " << Case.X << " x " << Case.Y);
        EXPECT_EQ(PackRowItems(Case.Items, Case.X, Case.Y, nullptr, NoLayerLimit, ERowConstructions::rcAlike),
                  Case.Alike);
        std::vector<TRowPlacement> Placements;
        EXPECT_EQ(PackRowItems(Case.Items, Case.X, Case.Y, &Placements), Case.All);
        ASSERT_EQ(static_cast<int>(Placements.size()), Case.All);
        ExpectFeasible(Placements, Case.Items.front(), Case.X, Case.Y);
    }
    // The layer patterns take these counts.
    EXPECT_EQ(CountLayerCircles(ELayerPatterns::lpBest, 170, 160, 57), 7);
    EXPECT_EQ(CountLayerHexagons(ELayerPatterns::lpBest, 280, 230, 41, 0), 11);
    EXPECT_EQ(CountLayerCircles(ELayerPatterns::lpBest, 280, 270, 72), 13);
}

// A limit of items below the best count: the largest count within it, built as counted.
TEST(PatternRows, LimitOfItemsIsKeptByTheNewConstructions)
{
    for (int Most = 5; Most <= 8; ++Most) {
        SCOPED_TRACE(testing::Message() << "at most " << Most);
        std::vector<TRowPlacement> Placements;
        const int Count = PackRowItems(Circles(72), 280, 270, &Placements, Most + 6);
        EXPECT_EQ(Count, std::min(Most + 6, 13));
        ASSERT_EQ(static_cast<int>(Placements.size()), Count);
        ExpectFeasible(Placements, Circles(72).front(), 280, 270);
    }
}
