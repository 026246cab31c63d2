// Lenses in one layer of a box: the outline of a lens and the lens packer.

#include "PackingTestSupport.h"

#include "geometry/Lenses.h"
#include "geometry/TwoBlockLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Quorvik;
using QuorvikTest::TPoint;
using QuorvikTest::TPolygon;

namespace {

constexpr double Pi = std::numbers::pi;

TEST(LensOutline, PassesThroughTheCornersAndTheWidestPoints)
{
    const double L = 60, Wmax = 30, Wmin = 10;
    const double Corner = std::atan2(L, Wmin);
    struct TCase
    {
        double Rotation, Parameter, X, Y;
    };
    const TCase Cases[] = {
        {0, 0, Wmax / 2, 0},          // widest point of the right side
        {0, Corner, Wmin / 2, L / 2}, // upper right corner
        {0, Pi / 2, 0, L / 2},        // middle of the upper end
        {0, Pi - Corner, -Wmin / 2, L / 2},
        {0, Pi, -Wmax / 2, 0},
        {0, 3 * Pi / 2, 0, -L / 2},
        {0, 2 * Pi - Corner, Wmin / 2, -L / 2},
        {Pi / 2, Pi / 2, L / 2, 0}, // turned: the length lies along X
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
    for (const auto &[L, Wmax, Wmin] :
         {std::tuple{60.0, 30.0, 10.0}, std::tuple{40.0, 35.0, 5.0}, std::tuple{80.0, 20.0, 0.0}}) {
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
        const TProfileLayout Layout = PackLenses(Case.X, Case.Y, Case.L, Case.Wmax, Case.Wmin);
        EXPECT_EQ(Layout.Count, 0) << Case.X << " " << Case.Y << " " << Case.L << " " << Case.Wmax << " " << Case.Wmin;
        EXPECT_EQ(MethodCode(Layout.Method), 0);
    }
}

TEST(LensPacking, GridRows)
{
    const TLensShape Lens = MakeLensShape(60, 20, 5);
    TProfileLayout Layout;
    // Along 200: 3 lenses of 60, 20 left. Plain rows 40 apart: 3 rows of 3 in 100. Rows of 3
    // and 2, 20 apart, spread over 140 (pitch 70): 5 rows, 3 + 2 + 3 + 2 + 3 = 13, which wins.
    Layout = EvaluateLensGrid(false, 100, 200, Lens);
    EXPECT_EQ(Layout.Count, 13);
    EXPECT_EQ(MethodCode(Layout.Method), 2);
    EXPECT_TRUE(Layout.Alternating);
    EXPECT_EQ(Layout.Rows, 5);
    EXPECT_DOUBLE_EQ(Layout.RowPitch, 20);
    EXPECT_DOUBLE_EQ(Layout.ItemPitch, 70);
    EXPECT_DOUBLE_EQ(Layout.OddRowShift, 35);
    Layout = EvaluateLensGrid(true, 100, 200, Lens);
    EXPECT_EQ(MethodCode(Layout.Method), 4);
    EXPECT_TRUE(Layout.Swap);

    // One lens per row, 40 of 100 left along the row: the odd rows move by 40, the rows stay
    // 2·Wmax apart: 3 rows in 100.
    Layout = EvaluateLensGrid(false, 100, 100, Lens);
    EXPECT_EQ(Layout.Count, 3);
    EXPECT_EQ(MethodCode(Layout.Method), 1);
    EXPECT_DOUBLE_EQ(Layout.RowPitch, 40);
    EXPECT_DOUBLE_EQ(Layout.ItemPitch, 80);
    EXPECT_DOUBLE_EQ(Layout.OddRowShift, 40);

    // Too small for one lens.
    Layout = EvaluateLensGrid(false, 19, 200, Lens);
    EXPECT_EQ(Layout.Count, 0);
}

TEST(LensPacking, GridWinsTies)
{
    // A 40 × 90 box and 30 × 25 lenses: one row of three end to end. Their bounding boxes and
    // the tilted lines hold three as well, so the grid stays.
    const TLensShape Lens = MakeLensShape(30, 25, 6.25);
    TProfileLayout Candidate = EvaluateTwoBlockLayout(false, 25, 30, 90, 40);
    ASSERT_EQ(Candidate.Count, 3);
    Candidate = EvaluateTiltedLensLines(false, 40, 90, Lens);
    ASSERT_EQ(Candidate.Count, 3);
    TProfileLayout Layout = PackLenses(40, 90, 30, 25, 6.25);
    EXPECT_EQ(Layout.Count, 3);
    EXPECT_EQ(MethodCode(Layout.Method), 2);
}

TEST(LensPacking, PointedLensesAreNeverTilted)
{
    for (double X = 60; X <= 400; X += 37)
        for (double Y = 60; Y <= 400; Y += 41) {
            TProfileLayout Layout = PackLenses(X, Y, 60, 30, 0);
            EXPECT_GT(Layout.Count, 0);
            EXPECT_NE(MethodCode(Layout.Method), 7) << X << " x " << Y;
            EXPECT_NE(MethodCode(Layout.Method), 8) << X << " x " << Y;
        }
}

TEST(LensPacking, TiltIsTheLowerEndOfTheLastBisectionInterval)
{
    TProfileLayout Layout = PackLenses(400, 300, 60, 30, 10);
    ASSERT_EQ(MethodCode(Layout.Method), 7);
    const TLensShape Lens = MakeLensShape(60, 30, 10);
    const int k = Layout.Rows;
    const auto Need = [&](double Tilt) {
        return 2 * (k - 1) * LensRadius(Lens, Tilt) + 2 * LensHalfExtent(Lens, Tilt);
    };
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
        TProfileLayout Full = EvaluateTiltedLensLines(false, SA, 300, Lens);
        for (const int ToBeat : {Full.Count - 1, Full.Count, Full.Count + 5}) {
            TProfileLayout Pruned = EvaluateTiltedLensLines(false, SA, 300, Lens, ToBeat);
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
                SCOPED_TRACE(testing::Message()
                             << X << " x " << Y << ", lens " << Lens.L << "/" << Lens.Wmax << "/" << Lens.Wmin);
                TProfileLayout Layout = PackLenses(X, Y, Lens.L, Lens.Wmax, Lens.Wmin);
                TMeroltProfilePlacements Placements;
                GenerateProfilePlacements(Layout, Layout.Count, Placements, X, Y, Lens.L, Lens.Wmax);
                ASSERT_EQ(static_cast<int>(Placements.size()), Layout.Count) << "method " << MethodCode(Layout.Method);
                std::vector<TPolygon> Outlines, Coarse;
                std::vector<TPoint> Centres;
                for (const TMeroltProfilePlacement &Placement : Placements) {
                    Outlines.push_back(LensPolygon(Placement, Lens.L, Lens.Wmax, Lens.Wmin, 360));
                    Coarse.push_back(LensPolygon(Placement, Lens.L, Lens.Wmax, Lens.Wmin, 72));
                    Centres.push_back({Placement.CenterX, Placement.CenterY});
                }
                EXPECT_LE(QuorvikTest::LargestProtrusion(Outlines, X, Y), 1e-6)
                    << "method " << MethodCode(Layout.Method);
                EXPECT_LE(QuorvikTest::DeepestOverlap(Coarse, Centres, std::max(Lens.L, Lens.Wmax) * 1.2), 0.25)
                    << "method " << MethodCode(Layout.Method);
            }
        }
    }
}

} // namespace
