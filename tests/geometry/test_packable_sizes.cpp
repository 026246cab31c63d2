// Sizes outside what the packers handle: not finite, below a tenth of a millimetre, above 100 m,
// or more than 2 000 items along a side. Each packer gives no layout for them, at once; the
// layers just inside the limits still count.

#include "geometry/Buckets.h"
#include "geometry/Circles.h"
#include "geometry/Ellipses.h"
#include "geometry/Hexagons.h"
#include "geometry/LayerPatterns.h"
#include "geometry/Lenses.h"
#include "geometry/PackableSizes.h"
#include "geometry/PatternCircles.h"
#include "geometry/PatternHexagons.h"
#include "geometry/PatternRectangles.h"
#include "geometry/ProductLayout.h"
#include "geometry/Rectangles.h"
#include "geometry/Tubes.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Quorvik;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// The count of one layer from every packer for a layer X × Y and an item of size S.
struct TPackerCounts
{
    int Circles, Rectangles, Lenses, Hexagons, Buckets, Ellipses, Tubes;
};

TPackerCounts CountAll(double X, double Y, double S)
{
    TPackerCounts counts{};
    counts.Circles = CountCircles(X, Y, S);
    counts.Rectangles = CountRectangles(X, Y, S, S * 0.7);
    counts.Lenses = PackLenses(X, Y, S, S * 0.5, S * 0.1).Count;
    counts.Hexagons = PackHexagons(X, Y, S, 0).Count;
    counts.Buckets = PackBuckets(X, Y, S, S * 0.8, S, 0).Count;
    counts.Ellipses = PackEllipses(X, Y, S, S * 0.6, 0, 0).Count;
    counts.Tubes = PackTubes(X, Y, S).Count;
    return counts;
}

} // namespace

TEST(PackableSizes, OutOfRangeSizesGiveNoLayout)
{
    struct TCase
    {
        const char *Title;
        double X, Y, S;
    };
    const TCase cases[] = {
        {"NaN item", 600, 400, NaN},
        {"NaN side", NaN, 400, 20},
        {"infinite side", Infinity, 400, 20},
        {"item of 1e-6 mm", 3000, 300, 1e-6},
        {"item of 0.048 mm", 2358.4, 2078.4, 0.048},
        {"side of 2e9 mm", 1203.1, 2e9, 3.72},
        {"negative item", 600, 400, -20},
        {"3 000 items along a side", 600, 400, 0.2},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Title);
        const TPackerCounts counts = CountAll(c.X, c.Y, c.S);
        EXPECT_EQ(counts.Circles, 0);
        EXPECT_EQ(counts.Rectangles, 0);
        EXPECT_EQ(counts.Lenses, 0);
        EXPECT_EQ(counts.Hexagons, 0);
        EXPECT_EQ(counts.Buckets, 0);
        EXPECT_EQ(counts.Ellipses, 0);
        EXPECT_EQ(counts.Tubes, 0);
    }

    // At the limits every packer still counts, with positive counts that did not overflow.
    for (const auto &[x, y, s] : {std::array{100000.0, 100000.0, 100.0}, std::array{1.0, 1.0, 0.25}}) {
        SCOPED_TRACE(testing::Message() << x << " x " << y << ", item " << s);
        const TPackerCounts counts = CountAll(x, y, s);
        for (const int count : {counts.Circles, counts.Rectangles, counts.Lenses, counts.Hexagons, counts.Buckets,
                                counts.Ellipses, counts.Tubes}) {
            EXPECT_GT(count, 0);
            EXPECT_LE(count, 4 * 2000 * 2000);
        }
    }
}

TEST(PackableSizes, PlacementsOfBadSidesEndAtOnce)
{
    // A NaN or infinite side once kept the circle placements looping for ever.
    TMeroltCirclePlacements circles;
    BuildCirclePlacements(10, circles, NaN, 48, 10);
    EXPECT_TRUE(circles.empty());
    GenerateCirclePlacements(10, false, circles, 0, 10, 5, Infinity);
    EXPECT_TRUE(circles.empty());
    GenerateCirclePlacements(10, false, circles, NaN, 10, 100, 100);
    EXPECT_TRUE(circles.empty());

    TMeroltProfilePlacements tubes;
    BuildTubePlacements(100, tubes, 600, Infinity, 20, 0.881);
    EXPECT_TRUE(tubes.empty());
    TMeroltEllipsePlacements ellipses;
    BuildEllipsePlacements(EEllipseMethod::emRowsAlongY, 100, ellipses, 300, NaN, 100, 60, 0, 0, 0);
    EXPECT_TRUE(ellipses.empty());

    // A product of absurd sizes in a box, or a product in a box of absurd sides.
    TLayoutProduct can;
    can.ProductType = 1;
    can.LengthMm = 0.01;
    can.HeightMm = 100;
    can.AllowBottom = true;
    EXPECT_EQ(LayOutProductInBox(&can, 500, 500, 300).Count, 0);
    can.LengthMm = 76;
    EXPECT_EQ(LayOutProductInBox(&can, 500, NaN, 300).Count, 0);
    const TLayoutDetails absurd = LayOutProductInBox(&can, 500, 500, 1e12);
    EXPECT_EQ(absurd.Count, 0);
    EXPECT_EQ(absurd.Orientation, ELayoutOrientation::loNone);
    EXPECT_GT(LayOutProductInBox(&can, 500, 500, 300).Count, 0);
}

// Calls of the best-pattern engine that once converted out of range, overflowed or ran for tens of
// seconds, made directly (no command line checks them first): each counts 0 and draws nothing,
// in every mode and in the pattern engines themselves.
TEST(PackableSizes, TheBestPatternsRefuseWhatTheLegacyPackersRefuse)
{
    struct TCase
    {
        const char *Title;
        char Kind; // 'c' circles X Y A, 'h' hexagons X Y A (insert 0), 'r' rectangles X Y A B
        double X, Y, A, B;
    };
    const TCase cases[] = {
        {"hexagons in a layer of 1e-6 × 1.8e308 (beyond the reals)", 'h', 1e-6, Infinity, 24.9, 0},
        {"circles of 0.031 mm", 'c', 1000.7, 2731, 0.031, 0},
        {"circles of 0.001 mm in a layer 1e-6 wide", 'c', 1872, 1e-6, 0.001, 0},
        {"hexagons of side 1 mm, 2 785 along a side", 'h', 377.9, 2785.6, 1, 0},
        {"hexagons in a layer of 977 m", 'h', 976894.66, 2021.6, 5.8, 0},
        {"boxes of 1e20 mm on a pallet", 'r', 1200, 800, 1e20, 300},
        {"boxes of 1e308 mm on a pallet", 'r', 1200, 800, 1e308, 300},
        {"NaN circles", 'c', 600, 400, NaN, 0},
        {"rectangles on an infinite pallet", 'r', Infinity, 800, 400, 300},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Title);
        for (const ELayerPatterns patterns :
             {ELayerPatterns::lpLegacy, ELayerPatterns::lpBest, ELayerPatterns::lpUpperBound}) {
            switch (c.Kind) {
            case 'c': {
                EXPECT_EQ(CountLayerCircles(patterns, c.X, c.Y, c.A), 0);
                EXPECT_EQ(CountLayerCircles(patterns, c.X, c.Y, c.A, 10), 0);
                TMeroltCirclePlacements placements;
                BuildLayerCircles(patterns, 1000, placements, c.X, c.Y, c.A);
                EXPECT_TRUE(placements.empty());
                break;
            }
            case 'h': {
                EXPECT_EQ(CountLayerHexagons(patterns, c.X, c.Y, c.A, c.B), 0);
                TMeroltProfilePlacements placements;
                BuildLayerHexagons(patterns, 1000, placements, c.X, c.Y, c.A, c.B);
                EXPECT_TRUE(placements.empty());
                break;
            }
            default: {
                EXPECT_EQ(CountLayerRectangles(patterns, c.X, c.Y, c.A, c.B), 0);
                TMeroltRectangles rectangles;
                BuildLayerRectangles(patterns, rectangles, c.X, c.Y, c.A, c.B);
                EXPECT_TRUE(rectangles.empty());
            }
            }
        }
        if (c.Kind == 'c')
            EXPECT_EQ(CountPatternCircles(c.X, c.Y, c.A), 0);
        else if (c.Kind == 'h')
            EXPECT_EQ(CountPatternHexagons(c.X, c.Y, c.A, c.B), 0);
        else
            EXPECT_EQ(CountPatternRectangles(c.X, c.Y, c.A, c.B), 0);
    }

    // Just inside the limits (1 990 hexagons of side 1.4 mm along the layer) the engine counts,
    // never fewer than the legacy packer, and draws what it counts.
    const int legacy = CountLayerHexagons(ELayerPatterns::lpLegacy, 377.9, 2785.6, 1.4, 0);
    const int best = CountLayerHexagons(ELayerPatterns::lpBest, 377.9, 2785.6, 1.4, 0);
    EXPECT_GT(legacy, 0);
    EXPECT_GE(best, legacy);
    EXPECT_LE(best, CountLayerHexagons(ELayerPatterns::lpUpperBound, 377.9, 2785.6, 1.4, 0));
    TMeroltProfilePlacements placements;
    BuildLayerHexagons(ELayerPatterns::lpBest, best, placements, 377.9, 2785.6, 1.4, 0);
    EXPECT_EQ(static_cast<int>(placements.size()), best);
}
