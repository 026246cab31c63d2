// Lenses, hexagons and buckets in one layer of a box.

#include "PackingTestSupport.h"

#include "geometry/MeroltMath.h"
#include "geometry/MeroltProfiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Quorvik;
using QuorvikTest::TPoint;
using QuorvikTest::TPolygon;

namespace {

constexpr double Pi = std::numbers::pi;

// --- Grid placements ------------------------------------------------------------------------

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

// --- Lens geometry ----------------------------------------------------------------------------

TEST(LensOutline, PassesThroughTheCornersAndTheWidestPoints)
{
    const double L = 60, Wmax = 30, Wmin = 10;
    const double Corner = std::atan2(L, Wmin);
    struct TCase
    {
        double Rotation, Parameter, X, Y;
    };
    const TCase Cases[] = {
        {0, 0, Wmax / 2, 0},             // widest point of the right side
        {0, Corner, Wmin / 2, L / 2},    // upper right corner
        {0, Pi / 2, 0, L / 2},           // middle of the upper end
        {0, Pi - Corner, -Wmin / 2, L / 2},
        {0, Pi, -Wmax / 2, 0},
        {0, 3 * Pi / 2, 0, -L / 2},
        {0, 2 * Pi - Corner, Wmin / 2, -L / 2},
        {Pi / 2, Pi / 2, L / 2, 0},      // turned: the length lies along X
        {Pi / 2, 0, 0, -Wmax / 2},
    };
    for (const TCase &Case : Cases) {
        const TLensOutlinePoint Point = LensOutlinePoint(L, Wmax, Wmin, Case.Rotation, Case.Parameter);
        EXPECT_NEAR(Point.X, Case.X, 1e-9) << Case.Rotation << " / " << Case.Parameter;
        EXPECT_NEAR(Point.Y, Case.Y, 1e-9) << Case.Rotation << " / " << Case.Parameter;
    }
    // Pointed ends: the ends shrink to the tips.
    const TLensOutlinePoint Tip = LensOutlinePoint(L, Wmax, 0, 0, Pi / 2);
    EXPECT_NEAR(Tip.X, 0, 1e-12);
    EXPECT_NEAR(Tip.Y, L / 2, 1e-12);
    // Not a lens.
    for (const double BadWmin : {Wmax, Wmax + 1}) {
        const TLensOutlinePoint None = LensOutlinePoint(L, Wmax, BadWmin, 0.5, 1);
        EXPECT_EQ(None.X, 0);
        EXPECT_EQ(None.Y, 0);
    }
}

TEST(LensOutline, RadiusAndHalfExtentMatchTheOutline)
{
    for (const auto &[L, Wmax, Wmin] : {std::tuple{60.0, 30.0, 10.0}, std::tuple{40.0, 35.0, 5.0}, std::tuple{80.0, 20.0, 0.0}}) {
        const TLensShape Lens = MakeLensShape(L, Wmax, Wmin);
        for (double x = 0.005; x < Pi; x += 0.05) {
            // The polar radius reaches the outline: one of the side arcs or a flat end.
            const double r = LensRadius(Lens, x);
            const TPoint P{r * std::cos(x), r * std::sin(x)};
            const double ArcCentreX = P.X >= 0 ? Wmax / 2 - Lens.R : Lens.R - Wmax / 2;
            if (P.Y < L / 2 - 1e-9) {
                EXPECT_NEAR(std::hypot(P.X - ArcCentreX, P.Y), Lens.R, 1e-9) << x;
            } else {
                EXPECT_NEAR(P.Y, L / 2, 1e-9) << x;
            }
        }
        for (double Rotation = 0; Rotation <= Pi / 2; Rotation += 0.07) {
            // Half the extent across is the farthest outline point along X: a corner or a point
            // of an arc.
            const double Corner = Lens.CornerAngle;
            double Farthest = 0;
            for (const double Psi : {Corner, Pi - Corner, Pi + Corner, 2 * Pi - Corner})
                Farthest = std::max(Farthest, LensOutlinePoint(L, Wmax, Wmin, Rotation, Psi).X);
            for (int j = 0; j <= 20000; ++j)
                Farthest = std::max(Farthest, LensOutlinePoint(L, Wmax, Wmin, Rotation, j * 2 * Pi / 20000).X);
            EXPECT_NEAR(LensHalfExtent(Lens, Rotation), Farthest, 1e-3) << Rotation;
        }
    }
}

// --- Lens packer ------------------------------------------------------------------------------

TEST(LensPacking, InvalidLensesGiveNothing)
{
    struct TCase
    {
        double X, Y, L, Wmax, Wmin;
    };
    for (const TCase &Case : {TCase{400, 300, 60, 30, 30}, TCase{400, 300, 60, 30, 31}, TCase{400, 300, 60, 30, -1},
                              TCase{0, 300, 60, 30, 10}, TCase{400, -5, 60, 30, 10}, TCase{400, 300, 0, 30, 10},
                              TCase{400, 300, 60, 0, 0}, TCase{50, 300, 60, 60, 10}}) {
        TProfileLayout Layout;
        Layout.Count = 99;
        PackLenses(Layout, Case.X, Case.Y, Case.L, Case.Wmax, Case.Wmin);
        EXPECT_EQ(Layout.Count, 0) << Case.X << " " << Case.Y << " " << Case.L << " " << Case.Wmax << " " << Case.Wmin;
        EXPECT_EQ(Layout.Method, 0);
    }
}

TEST(LensPacking, GridRows)
{
    const TLensShape Lens = MakeLensShape(60, 20, 5);
    TProfileLayout Layout;
    // Along 200: 3 lenses of 60, 20 left. Plain rows 40 apart: 3 rows of 3 in 100. Rows of 3
    // and 2, 20 apart, spread over 140 (pitch 70): 5 rows, 3 + 2 + 3 + 2 + 3 = 13, which wins.
    EvaluateLensGrid(Layout, false, 100, 200, Lens);
    EXPECT_EQ(Layout.Count, 13);
    EXPECT_EQ(Layout.Method, 2);
    EXPECT_TRUE(Layout.Alternating);
    EXPECT_EQ(Layout.Rows, 5);
    EXPECT_DOUBLE_EQ(Layout.RowPitch, 20);
    EXPECT_DOUBLE_EQ(Layout.ItemPitch, 70);
    EXPECT_DOUBLE_EQ(Layout.OddRowShift, 35);
    EvaluateLensGrid(Layout, true, 100, 200, Lens);
    EXPECT_EQ(Layout.Method, 4);
    EXPECT_TRUE(Layout.Swap);

    // One lens per row, 40 of 100 left along the row: the odd rows move by 40, the rows stay
    // 2·Wmax apart: 3 rows in 100.
    EvaluateLensGrid(Layout, false, 100, 100, Lens);
    EXPECT_EQ(Layout.Count, 3);
    EXPECT_EQ(Layout.Method, 1);
    EXPECT_DOUBLE_EQ(Layout.RowPitch, 40);
    EXPECT_DOUBLE_EQ(Layout.ItemPitch, 80);
    EXPECT_DOUBLE_EQ(Layout.OddRowShift, 40);

    // Too small for one lens.
    EvaluateLensGrid(Layout, false, 19, 200, Lens);
    EXPECT_EQ(Layout.Count, 0);
}

TEST(LensPacking, GridWinsTies)
{
    // A 40 × 90 box and 30 × 25 lenses: one row of three end to end. Their bounding boxes and
    // the tilted lines hold three as well, so the grid stays.
    const TLensShape Lens = MakeLensShape(30, 25, 6.25);
    TProfileLayout Candidate;
    EvaluateTwoBlockLayout(false, Candidate, 25, 30, 90, 40);
    ASSERT_EQ(Candidate.Count, 3);
    EvaluateTiltedLensLines(Candidate, false, 40, 90, Lens);
    ASSERT_EQ(Candidate.Count, 3);
    TProfileLayout Layout;
    PackLenses(Layout, 40, 90, 30, 25, 6.25);
    EXPECT_EQ(Layout.Count, 3);
    EXPECT_EQ(Layout.Method, 2);
}

TEST(LensPacking, PointedLensesAreNeverTilted)
{
    for (double X = 60; X <= 400; X += 37)
        for (double Y = 60; Y <= 400; Y += 41) {
            TProfileLayout Layout;
            PackLenses(Layout, X, Y, 60, 30, 0);
            EXPECT_GT(Layout.Count, 0);
            EXPECT_NE(Layout.Method, 7) << X << " x " << Y;
            EXPECT_NE(Layout.Method, 8) << X << " x " << Y;
        }
}

TEST(LensPacking, TiltIsTheLowerEndOfTheLastBisectionInterval)
{
    TProfileLayout Layout;
    PackLenses(Layout, 400, 300, 60, 30, 10);
    ASSERT_EQ(Layout.Method, 7);
    const TLensShape Lens = MakeLensShape(60, 30, 10);
    const int k = Layout.Rows;
    const auto Need = [&](double Tilt) { return 2 * (k - 1) * LensRadius(Lens, Tilt) + 2 * LensHalfExtent(Lens, Tilt); };
    // Eight halvings of [0, π/2] leave intervals of π/512 (below 0.01 rad).
    const double Step = Pi / 512;
    const double Steps = Layout.Angle / Step;
    EXPECT_NEAR(Steps, std::round(Steps), 1e-9);
    EXPECT_LE(Need(Layout.Angle), 400);
    EXPECT_GT(Need(Layout.Angle + Step), 400);
    EXPECT_DOUBLE_EQ(Layout.RowPitch, 2 * LensRadius(Lens, Layout.Angle));
    EXPECT_EQ(Layout.Count, Layout.Rows * Layout.PerRow);
}

TEST(LensPacking, TiltedLinesThatCannotWinAreNotWorkedOut)
{
    const TLensShape Lens = MakeLensShape(60, 30, 10);
    for (double SA = 100; SA <= 400; SA += 50) {
        TProfileLayout Full;
        EvaluateTiltedLensLines(Full, false, SA, 300, Lens);
        for (const int ToBeat : {Full.Count - 1, Full.Count, Full.Count + 5}) {
            TProfileLayout Pruned;
            EvaluateTiltedLensLines(Pruned, false, SA, 300, Lens, ToBeat);
            if (Full.Count > ToBeat) {
                EXPECT_EQ(Pruned.Count, Full.Count) << SA;
                EXPECT_EQ(Pruned.Rows, Full.Rows) << SA;
                EXPECT_EQ(Pruned.Angle, Full.Angle) << SA;
                EXPECT_EQ(Pruned.ItemPitch, Full.ItemPitch) << SA;
            } else {
                EXPECT_LE(Pruned.Count, ToBeat) << SA;
            }
        }
    }
}

TPolygon LensPolygon(const TMeroltProfilePlacement &Placement, double L, double Wmax, double Wmin, int Points)
{
    TPolygon Polygon;
    for (int j = 0; j < Points; ++j) {
        const TLensOutlinePoint P = LensOutlinePoint(L, Wmax, Wmin, Placement.Angle, j * 2 * Pi / Points);
        Polygon.push_back({Placement.CenterX + P.X, Placement.CenterY + P.Y});
    }
    return Polygon;
}

// Over a spread of boxes and lenses: all counted lenses are placed inside the box and none
// reaches into another. The tilted lines find the clearance between lines from outline points
// within 0.1 mm of the middle between two neighbours, so neighbouring lines may touch up to
// about two tenths of a millimetre deep where the outline is steep there.
TEST(LensPacking, LayoutFitsWithoutOverlap)
{
    struct TLens
    {
        double L, Wmax, Wmin;
    };
    for (const TLens &Lens : {TLens{60, 30, 10}, TLens{40, 35, 5}, TLens{80, 20, 0}, TLens{25, 24, 20}}) {
        for (double X = 50; X <= 330; X += 41) {
            for (double Y = 50; Y <= 330; Y += 47) {
                SCOPED_TRACE(testing::Message() << X << " x " << Y << ", lens " << Lens.L << "/" << Lens.Wmax << "/"
                                                << Lens.Wmin);
                TProfileLayout Layout;
                PackLenses(Layout, X, Y, Lens.L, Lens.Wmax, Lens.Wmin);
                TMeroltProfilePlacements Placements;
                GenerateProfilePlacements(Layout, Layout.Count, Placements, X, Y, Lens.L, Lens.Wmax);
                ASSERT_EQ(static_cast<int>(Placements.size()), Layout.Count) << "method " << Layout.Method;
                std::vector<TPolygon> Outlines, Coarse;
                std::vector<TPoint> Centres;
                for (const TMeroltProfilePlacement &Placement : Placements) {
                    Outlines.push_back(LensPolygon(Placement, Lens.L, Lens.Wmax, Lens.Wmin, 360));
                    Coarse.push_back(LensPolygon(Placement, Lens.L, Lens.Wmax, Lens.Wmin, 72));
                    Centres.push_back({Placement.CenterX, Placement.CenterY});
                }
                EXPECT_LE(QuorvikTest::LargestProtrusion(Outlines, X, Y), 1e-6) << "method " << Layout.Method;
                EXPECT_LE(QuorvikTest::DeepestOverlap(Coarse, Centres, std::max(Lens.L, Lens.Wmax) * 1.2), 0.25)
                    << "method " << Layout.Method;
            }
        }
    }
}

// --- Hexagon packer ---------------------------------------------------------------------------

TEST(HexagonPacking, InsertAtLeastTheSideLeavesNothing)
{
    for (const double Insert : {30.0, 31.0}) {
        TProfileLayout Layout;
        PackHexagons(Layout, 600, 400, 30, Insert);
        EXPECT_EQ(Layout.Count, 0) << Insert;
    }
    for (const auto &[X, Y, Side] : {std::tuple{0.0, 400.0, 30.0}, std::tuple{600.0, 0.0, 30.0}, std::tuple{600.0, 400.0, 0.0}}) {
        TProfileLayout Layout;
        PackHexagons(Layout, X, Y, Side, 0);
        EXPECT_EQ(Layout.Count, 0);
    }
}

TEST(HexagonPacking, NegativeInsertCountsAsNone)
{
    TProfileLayout WithNegative, WithNone;
    PackHexagons(WithNegative, 600, 400, 30, -5);
    PackHexagons(WithNone, 600, 400, 30, 0);
    EXPECT_EQ(WithNegative.Count, WithNone.Count);
    EXPECT_EQ(WithNegative.Method, WithNone.Method);
    EXPECT_EQ(WithNegative.RowPitch, WithNone.RowPitch);
}

struct THexagonCase
{
    const char *Name;
    double X, Y, Side;
    int Expected, Method;
};

void PrintTo(const THexagonCase &Case, std::ostream *Stream)
{
    *Stream << Case.Name;
}

class HexagonCount : public testing::TestWithParam<THexagonCase>
{
};

TEST_P(HexagonCount, NestedPattern)
{
    const THexagonCase &Case = GetParam();
    TProfileLayout Layout;
    PackHexagons(Layout, Case.X, Case.Y, Case.Side, 0);
    EXPECT_EQ(Layout.Count, Case.Expected);
    EXPECT_EQ(Layout.Method, Case.Method);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexagonCount,
    testing::Values(
        // Pointed rows across 400: 7 hexagons 51.96 wide, the 36.3 left spreads them to a
        // pitch of 53.5 with the next row shifted by half of it, so the rows nest 44.5 apart:
        // 13 rows of 7 in 600.
        THexagonCase{"Side30", 600, 400, 30, 91, 3},
        // The same with side 20: 28 to a row across 1000 (pitch 35.1), rows 29.9 apart, 33 rows.
        THexagonCase{"Side20", 1000, 1000, 20, 924, 3},
        // One hexagon in its bounding box, standing on a flat side.
        THexagonCase{"One", 60, 30 * std::numbers::sqrt3, 30, 1, 3}));

TPolygon HexagonPolygon(const TMeroltProfilePlacement &Placement, double Side)
{
    // At angle 0 the corner-to-corner axis lies along Y.
    TPolygon Polygon;
    for (int j = 0; j < 6; ++j) {
        const double u = Side * std::sin(j * Pi / 3);
        const double v = Side * std::cos(j * Pi / 3);
        const double c = std::cos(Placement.Angle), s = std::sin(Placement.Angle);
        Polygon.push_back({Placement.CenterX + u * c + v * s, Placement.CenterY - u * s + v * c});
    }
    return Polygon;
}

TEST(HexagonPacking, LayoutFitsWithoutOverlap)
{
    for (const auto &[Side, Insert] : {std::pair{30.0, 0.0}, std::pair{17.5, 0.0}, std::pair{40.0, 4.0}, std::pair{12.0, 2.5}}) {
        for (double X = 40; X <= 420; X += 29) {
            for (double Y = 40; Y <= 420; Y += 31) {
                SCOPED_TRACE(testing::Message() << X << " x " << Y << ", side " << Side << ", insert " << Insert);
                TProfileLayout Layout;
                PackHexagons(Layout, X, Y, Side, Insert);
                TMeroltProfilePlacements Placements;
                GenerateGridPlacements(Layout, Layout.Count, Placements);
                ASSERT_EQ(static_cast<int>(Placements.size()), Layout.Count);
                // The nested patterns place the hexagon less its insert; the plain grid the full one.
                const double Placed = Layout.Method >= 11 ? Side : Side - Insert;
                std::vector<TPolygon> Hexagons;
                std::vector<TPoint> Centres;
                for (const TMeroltProfilePlacement &Placement : Placements) {
                    Hexagons.push_back(HexagonPolygon(Placement, Placed));
                    Centres.push_back({Placement.CenterX, Placement.CenterY});
                }
                EXPECT_LE(QuorvikTest::LargestProtrusion(Hexagons, X, Y), 1e-6) << "method " << Layout.Method;
                EXPECT_LE(QuorvikTest::DeepestOverlap(Hexagons, Centres, 2.5 * Placed), 1e-6)
                    << "method " << Layout.Method;
            }
        }
    }
}

// --- Bucket packer ----------------------------------------------------------------------------

struct TBucketCase
{
    const char *Name;
    double X, Y, D, d, H, Insert;
    int Expected, Method;
};

void PrintTo(const TBucketCase &Case, std::ostream *Stream)
{
    *Stream << Case.Name;
}

class BucketCount : public testing::TestWithParam<TBucketCase>
{
};

TEST_P(BucketCount, ChoosesBetweenCheckerboardAndCircles)
{
    const TBucketCase &Case = GetParam();
    TProfileLayout Layout;
    PackBuckets(Layout, Case.X, Case.Y, Case.D, Case.d, Case.H, Case.Insert);
    EXPECT_EQ(Layout.Count, Case.Expected);
    EXPECT_EQ(Layout.Method, Case.Method);
    TMeroltProfilePlacements Placements;
    BuildBucketPlacements(1000, Placements, Case.X, Case.Y, Case.D, Case.d, Case.H, Case.Insert);
    EXPECT_EQ(static_cast<int>(Placements.size()), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BucketCount,
    testing::Values(
        TBucketCase{"NarrowerThanTop", 59, 300, 60, 40, 100, 5, 0, 0},
        TBucketCase{"NoHeight", 400, 300, 60, 40, 0, 5, 0, 0},
        // Upright and inverted 60/40 buckets, 100 high with a 5 mm insert, stand
        // 50 + 20·5/190 = 50.53 apart: 7 × 5 = 35 against 30 circles.
        TBucketCase{"Checkerboard", 400, 300, 60, 40, 100, 5, 35, 0},
        // A cylinder without insert: pitch 60, a 6 × 4 square grid ties with the circles and
        // replaces them.
        TBucketCase{"CylinderTies", 360, 240, 60, 60, 100, 0, 24, 0},
        // A cylinder where nested circles hold more (104) than the square grid (5 × 20).
        TBucketCase{"CylinderNests", 50.5, 200, 10, 10, 30, 0, 104, 1},
        // The insert reaches half the height: plain circles of the top diameter.
        TBucketCase{"DeepInsert", 400, 300, 60, 40, 100, 50, 30, 1},
        // A bottom wider than the top, or negative: plain circles.
        TBucketCase{"BottomWiderThanTop", 400, 300, 60, 61, 100, 5, 30, 1},
        TBucketCase{"NegativeBottom", 400, 300, 60, -1, 100, 5, 30, 1}));

TEST(BucketPlacements, CheckerboardAlternatesUprightAndInverted)
{
    // 7 rows along X of 5 buckets along Y.
    TMeroltProfilePlacements Placements;
    BuildBucketPlacements(1000, Placements, 400, 300, 60, 40, 100, 5);
    ASSERT_EQ(Placements.size(), 35u);
    const double Pitch = 50 + 20.0 * 5 / 190;
    for (int i = 0; i < 35; ++i) {
        const int Row = i / 5, Column = i % 5;
        EXPECT_DOUBLE_EQ(Placements[i].CenterX, 30 + Row * Pitch) << i;
        EXPECT_DOUBLE_EQ(Placements[i].CenterY, 30 + Column * Pitch) << i;
        EXPECT_EQ(Placements[i].Inverted, (Row + Column) % 2 == 1) << i;
        EXPECT_EQ(Placements[i].Angle, 0);
    }
    BuildBucketPlacements(6, Placements, 400, 300, 60, 40, 100, 5);
    ASSERT_EQ(Placements.size(), 6u);
    EXPECT_TRUE(Placements[5].Inverted); // row 1, column 0
}

TEST(BucketPlacements, CircleLayoutCopiesTheCircleCentres)
{
    TMeroltCirclePlacements Circles;
    BuildCirclePlacements(1000, Circles, 400, 300, 60);
    for (const int MaxCount : {1000, 12}) {
        TMeroltProfilePlacements Placements;
        BuildBucketPlacements(MaxCount, Placements, 400, 300, 60, 40, 100, 50);
        ASSERT_EQ(Placements.size(), std::min<std::size_t>(MaxCount, Circles.size()));
        for (std::size_t i = 0; i < Placements.size(); ++i) {
            EXPECT_EQ(Placements[i].CenterX, Circles[i].CenterX);
            EXPECT_EQ(Placements[i].CenterY, Circles[i].CenterY);
            EXPECT_FALSE(Placements[i].Inverted);
        }
    }
}

// Over a spread of boxes and buckets: every counted bucket is placed with its top inside the
// box; buckets that stand the same way up along a row or column keep a full top diameter apart,
// neighbours that stand the other way up at least the pitch.
TEST(BucketPlacements, LayoutFitsWithoutOverlap)
{
    struct TBucket
    {
        double D, d, H, Insert;
    };
    for (const TBucket &Bucket : {TBucket{60, 40, 100, 5}, TBucket{60, 60, 100, 0}, TBucket{90, 50, 120, 10},
                                  TBucket{45, 30, 60, 30}}) {
        for (double X = 40; X <= 420; X += 23) {
            for (double Y = 40; Y <= 420; Y += 29) {
                SCOPED_TRACE(testing::Message() << X << " x " << Y << ", bucket " << Bucket.D << "/" << Bucket.d);
                TProfileLayout Layout;
                PackBuckets(Layout, X, Y, Bucket.D, Bucket.d, Bucket.H, Bucket.Insert);
                TMeroltProfilePlacements Placements;
                BuildBucketPlacements(Layout.Count, Placements, X, Y, Bucket.D, Bucket.d, Bucket.H, Bucket.Insert);
                ASSERT_EQ(static_cast<int>(Placements.size()), Layout.Count);
                const double Half = Bucket.D / 2;
                const double Pitch = Layout.Method == 0 ? Layout.RowPitch : Bucket.D;
                for (std::size_t i = 0; i < Placements.size(); ++i) {
                    const TMeroltProfilePlacement &P = Placements[i];
                    ASSERT_GE(P.CenterX - Half, -1e-4);
                    ASSERT_GE(P.CenterY - Half, -1e-4);
                    ASSERT_LE(P.CenterX + Half, X + 1e-4);
                    ASSERT_LE(P.CenterY + Half, Y + 1e-4);
                    for (std::size_t j = i + 1; j < Placements.size(); ++j) {
                        const TMeroltProfilePlacement &Q = Placements[j];
                        const double Distance = std::hypot(P.CenterX - Q.CenterX, P.CenterY - Q.CenterY);
                        const bool SameLine = std::abs(P.CenterX - Q.CenterX) < 1e-9 || std::abs(P.CenterY - Q.CenterY) < 1e-9;
                        if (P.Inverted != Q.Inverted) {
                            ASSERT_GE(Distance, Pitch * (1 - 1e-9)) << i << " and " << j;
                        } else if (SameLine || Layout.Method == 1) {
                            ASSERT_GE(Distance, Bucket.D * (1 - 1e-9)) << i << " and " << j;
                        }
                    }
                }
            }
        }
    }
}

} // namespace
