// The placements of a grid-form profile layout.

#include "PackingTestSupport.h"

#include "geometry/ProfileLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Quorvik;
using QuorvikTest::TPoint;

namespace {

// Checks how GenerateGridPlacements turns a TProfileLayout into item centres: rows step along X by
// RowPitch from RowOrigin, items along Y by ItemPitch from ItemOrigin, and with Alternating the
// odd rows move by OddRowShift and hold one item fewer. Swap exchanges the axes and turns each
// item's angle to π/2 minus the layout angle. The number placed is the smaller of the layout's
// Count and the maximum passed, and none for a non-positive maximum.
constexpr double Pi = std::numbers::pi;

// Rows of 3, 2 and 3 items give exactly the Count of 8.
TProfileLayout SmallAlternatingGrid()
{
    TProfileLayout Layout;
    Layout.Count = 8;
    Layout.Rows = 3;
    Layout.PerRow = 3;
    Layout.Alternating = true;
    Layout.RowOrigin = 5;
    Layout.ItemOrigin = 10;
    Layout.RowPitch = 20;
    Layout.ItemPitch = 30;
    Layout.OddRowShift = 15;
    Layout.Angle = 0.3;
    return Layout;
}

TEST(GridPlacements, RowsShiftedAndShortenedAlternately)
{
    // Starts with one stale placement: the expected size of 8 shows the call replaces what the
    // vector held.
    TMeroltProfilePlacements Placements{{1, 1, 1, true}};
    GenerateGridPlacements(SmallAlternatingGrid(), 100, Placements);
    const std::vector<TPoint> Expected{{5, 10}, {5, 40}, {5, 70}, {25, 25}, {25, 55}, {45, 10}, {45, 40}, {45, 70}};
    ASSERT_EQ(Placements.size(), Expected.size());
    for (std::size_t i = 0; i < Expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(Placements[i].CenterX, Expected[i].X) << i;
        EXPECT_DOUBLE_EQ(Placements[i].CenterY, Expected[i].Y) << i;
        EXPECT_DOUBLE_EQ(Placements[i].Angle, 0.3);
        EXPECT_FALSE(Placements[i].Inverted);
    }
}

TEST(GridPlacements, SwapExchangesTheSidesAndTurnsTheItems)
{
    TProfileLayout Layout = SmallAlternatingGrid();
    Layout.Swap = true;
    TMeroltProfilePlacements Placements;
    GenerateGridPlacements(Layout, 100, Placements);
    ASSERT_EQ(Placements.size(), 8u);
    // Item 3 sits at (25, 25) either way; item 4, at (25, 55) unswapped, lands at (55, 25).
    EXPECT_DOUBLE_EQ(Placements[3].CenterX, 25);
    EXPECT_DOUBLE_EQ(Placements[3].CenterY, 25);
    EXPECT_DOUBLE_EQ(Placements[4].CenterX, 55);
    EXPECT_DOUBLE_EQ(Placements[4].CenterY, 25);
    EXPECT_DOUBLE_EQ(Placements[4].Angle, Pi / 2 - 0.3);
}

TEST(GridPlacements, LimitedByMaxCountAndByCount)
{
    struct TCase
    {
        int MaxCount;
        int LayoutCount;
        std::size_t Expected;
    };
    for (const TCase &Case : {TCase{4, 8, 4}, TCase{0, 8, 0}, TCase{-2, 8, 0}, TCase{100, 5, 5}}) {
        TProfileLayout Layout = SmallAlternatingGrid();
        Layout.Count = Case.LayoutCount;
        TMeroltProfilePlacements Placements;
        GenerateGridPlacements(Layout, Case.MaxCount, Placements);
        EXPECT_EQ(Placements.size(), Case.Expected) << Case.MaxCount << " of " << Case.LayoutCount;
    }
}

} // namespace
