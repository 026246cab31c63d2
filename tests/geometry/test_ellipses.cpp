// Equal ellipses (oval bottles and jars) in one layer of a box.

#include "geometry/Ellipses.h"

#include "PackingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

using namespace Quorvik;
using QuorvikTest::TPoint;
using QuorvikTest::TPolygon;

namespace {

constexpr double HalfPi = std::numbers::pi / 2;

// A polygon with its vertices on the outline: it lies inside the ellipse, so an overlap of two
// such polygons is an overlap of the ellipses (the check never mistakes touching for overlap).
TPolygon EllipsePolygon(const TMeroltEllipsePlacement &P)
{
    constexpr int Vertices = 64;
    TPolygon Polygon;
    const double c = std::cos(P.Angle), s = std::sin(P.Angle);
    for (int i = 0; i < Vertices; ++i) {
        const double t = 2 * std::numbers::pi * i / Vertices;
        const double u = P.Width / 2 * std::cos(t), v = P.Height / 2 * std::sin(t);
        Polygon.push_back({P.CenterX + u * c - v * s, P.CenterY + u * s + v * c});
    }
    return Polygon;
}

// How far the outline of the ellipse (exactly, not the polygon) reaches beyond the layer.
double Protrusion(const TMeroltEllipsePlacements &Placements, double X, double Y)
{
    double Largest = 0;
    for (const TMeroltEllipsePlacement &P : Placements) {
        const double c = std::cos(P.Angle), s = std::sin(P.Angle);
        const double hx = std::hypot(P.Width / 2 * c, P.Height / 2 * s);
        const double hy = std::hypot(P.Width / 2 * s, P.Height / 2 * c);
        Largest = std::max({Largest, hx - P.CenterX, hy - P.CenterY, P.CenterX + hx - X, P.CenterY + hy - Y});
    }
    return Largest;
}

double DeepestOverlap(const TMeroltEllipsePlacements &Placements)
{
    std::vector<TPolygon> Polygons;
    std::vector<TPoint> Centres;
    double Reach = 0;
    for (const TMeroltEllipsePlacement &P : Placements) {
        Polygons.push_back(EllipsePolygon(P));
        Centres.push_back({P.CenterX, P.CenterY});
        Reach = std::max({Reach, P.Width, P.Height});
    }
    return QuorvikTest::DeepestOverlap(Polygons, Centres, Reach * 1.01);
}

TEllipseLayer Pack(double X, double Y, double EL, double EW, double gL = 0, double gW = 0)
{
    return PackEllipses(X, Y, EL, EW, gL, gW);
}

} // namespace

TEST(EllipseRows, HandWorkedPatterns)
{
    // 100 mm circles, rows of 3 along 300, three such rows: a square grid of 9.
    const TEllipseRowsResult Grid = EvaluateEllipseRows(300, 300, 100, 100);
    EXPECT_EQ(Grid.Count, 9);
    EXPECT_FALSE(Grid.Alternating);

    // Rows of 2 and 1 along 250: the single circle sits 75 mm along the row from its two
    // neighbours, so the rows touch at acos(0.75) and five rows fit into 370 (2+1+2+1+2).
    const TEllipseRowsResult Staggered = EvaluateEllipseRows(370, 250, 100, 100);
    EXPECT_EQ(Staggered.Count, 8);
    EXPECT_TRUE(Staggered.Alternating);
    EXPECT_NEAR(Staggered.Theta, std::acos(0.75), 1e-12);
    EXPECT_EQ(EllipseRowsForTilt(std::acos(0.75), 370, 100, 100), 5);

    // Rows that hold a single ellipse are simply stacked across: ⌊P1/P4⌋, at just under a right angle.
    const TEllipseRowsResult Single = EvaluateEllipseRows(500, 150, 100, 60);
    EXPECT_EQ(Single.Count, 8);
    EXPECT_FALSE(Single.Alternating);
    EXPECT_DOUBLE_EQ(Single.Theta, HalfPi - 1e-5);

    // No room or no size: nothing.
    EXPECT_EQ(EvaluateEllipseRows(0, 300, 100, 60).Count, 0);
    EXPECT_EQ(EvaluateEllipseRows(300, 300, 100, -1).Count, 0);
    EXPECT_EQ(EvaluateEllipseRows(300, 90, 100, 60).Count, 0);
}

TEST(EllipseTwoBlock, PicksTheFirstBestBand)
{
    // 100 × 60 in 400 × 260: one band of 4 lying along X, then 2 rows of 6 upright = 16;
    // four bands (16) tie and the first best split stays.
    EXPECT_EQ(EllipseTwoBlockCount(0, 400, 260, 100, 60, 0, 0), 12);
    EXPECT_EQ(EllipseTwoBlockCount(1, 400, 260, 100, 60, 0, 0), 16);
    EXPECT_EQ(EllipseTwoBlockCount(2, 400, 260, 100, 60, 0, 0), 14);
    EXPECT_EQ(EllipseTwoBlockCount(4, 400, 260, 100, 60, 0, 0), 16);
    const TEllipseTwoBlockResult Best = EvaluateEllipseTwoBlock(400, 260, 100, 60, 0, 0);
    EXPECT_EQ(Best.Count, 16);
    EXPECT_EQ(Best.Split, 1);
    // Beside a band of two strips in 460 the 60 mm corner takes one upright ellipse.
    EXPECT_EQ(EllipseTwoBlockCount(2, 460, 260, 100, 60, 0, 0), 1 * 7 + 2 * 4 + 1 * 1);
}

TEST(EllipsePacking, GapsOnlyCountWhenNegative)
{
    // A positive gap changes nothing.
    const TEllipseLayer Plain = Pack(430, 370, 110, 70);
    const TEllipseLayer Padded = Pack(430, 370, 110, 70, 5, 8);
    EXPECT_EQ(Padded.Count, Plain.Count);
    EXPECT_EQ(Padded.Method, Plain.Method);
    EXPECT_DOUBLE_EQ(Padded.Angle, Plain.Angle);

    // −2 mm on the length: three 100 mm ellipses need 304 mm, 2 mm between them and none at the walls.
    const TEllipseLayer Spaced = Pack(60, 304, 100, 60, -2, 0);
    ASSERT_EQ(Spaced.Count, 3);
    TMeroltEllipsePlacements Placements;
    BuildEllipsePlacements(Spaced.Method, 10, Placements, 60, 304, 100, 60, -2, 0, Spaced.Angle);
    ASSERT_EQ(Placements.size(), 3u);
    std::vector<double> Ys;
    for (const TMeroltEllipsePlacement &P : Placements)
        Ys.push_back(P.CenterY);
    std::sort(Ys.begin(), Ys.end());
    EXPECT_NEAR(Ys[0] - 50, 0, 1e-9);
    EXPECT_NEAR(Ys[1] - Ys[0] - 100, 2, 1e-9);
    EXPECT_NEAR(Ys[2] - Ys[1] - 100, 2, 1e-9);
    EXPECT_NEAR(304 - (Ys[2] + 50), 0, 1e-9);
    EXPECT_EQ(Pack(60, 303.9, 100, 60, -2, 0).Count, 2);
}

TEST(EllipsePacking, LongEllipsesNeverUseTheTiltedLattice)
{
    int TiltedWins = 0;
    for (double X = 200; X <= 600; X += 50)
        for (double Y = 200; Y <= 600; Y += 50) {
            EXPECT_NE(MethodCode(Pack(X, Y, 100, 40).Method), 6) << X << " × " << Y; // EL = 2.5·EW
            EXPECT_NE(MethodCode(Pack(X, Y, 120, 40).Method), 6) << X << " × " << Y;
            TiltedWins += MethodCode(Pack(X, Y, 100, 50).Method) == 6 ? 1 : 0;
        }
    // The same boxes do use it for a less elongated ellipse, so the scan above means something.
    EXPECT_GT(TiltedWins, 0);
}

TEST(EllipsePacking, EarlierCandidateWinsATie)
{
    // Circles in 370 × 250: rows along Y and rows along X both hold 8 (2+1+2+1+2 and 3+2+3);
    // rows along Y come first.
    const TEllipseLayer AlongY = Pack(370, 250, 100, 100);
    EXPECT_EQ(AlongY.Count, 8);
    EXPECT_EQ(MethodCode(AlongY.Method), 4);
    EXPECT_NEAR(AlongY.Angle, std::acos(0.75), 1e-12);
    const TEllipseLayer Turned = Pack(250, 370, 100, 100);
    EXPECT_EQ(Turned.Count, 8);
    EXPECT_EQ(MethodCode(Turned.Method), 4);
    EXPECT_NEAR(Turned.Angle, std::acos(0.675), 1e-12);
    // A circle turned is the same circle: the turned row patterns tie and never win.
    for (double X = 100; X <= 800; X += 37)
        for (double Y = 100; Y <= 800; Y += 41) {
            const int Method = MethodCode(Pack(X, Y, 70, 70).Method);
            EXPECT_TRUE(Method < 7) << X << " × " << Y << " method " << Method;
        }
}

TEST(EllipsePacking, NothingFitsOrInvalidSizes)
{
    EXPECT_EQ(Pack(50, 400, 100, 60).Count, 0);
    EXPECT_EQ(Pack(400, 400, 0, 60).Count, 0);
    EXPECT_EQ(Pack(400, 400, 100, -60).Count, 0);
    EXPECT_EQ(Pack(0, 400, 100, 60).Count, 0);
    TMeroltEllipsePlacements Placements{{1, 1, 1, 1, 0}};
    BuildEllipsePlacements(EEllipseMethod::emRowsAlongY, 0, Placements, 400, 400, 100, 60, 0, 0, 1);
    EXPECT_TRUE(Placements.empty());
}

TEST(EllipsePlacements, AddStopsAtMaxCount)
{
    TMeroltEllipsePlacements Placements;
    AddEllipsePlacement(Placements, 2, 1, 2, 3, 4, 5);
    AddEllipsePlacement(Placements, 2, 1, 2, 3, 4, 5);
    AddEllipsePlacement(Placements, 2, 1, 2, 3, 4, 5);
    EXPECT_EQ(Placements.size(), 2u);
    AddEllipsePlacement(Placements, 0, 1, 2, 3, 4, 5); // no cap
    EXPECT_EQ(Placements.size(), 3u);
    const TMeroltEllipsePlacement &Last = Placements.back();
    EXPECT_EQ(Last.CenterX, 1);
    EXPECT_EQ(Last.CenterY, 2);
    EXPECT_EQ(Last.Width, 3);
    EXPECT_EQ(Last.Height, 4);
    EXPECT_EQ(Last.Angle, 5);
}

TEST(EllipsePlacements, TwoBlockWithNegativeGapsStaysInsideAndApart)
{
    // A length gap larger than the width gap: the upright column beside a band of three strips
    // may only be as high as the band, or it runs into the rows above.
    struct TCase
    {
        double X, Y, EL, EW, gL, gW;
    };
    for (const TCase &Case : {TCase{480, 400, 100, 60, -30, 0}, TCase{300, 300, 100, 60, 0, -10},
                              TCase{90, 400, 100, 60, -5, -5}, TCase{576.9, 148.8, 45.7, 13, -15.4, -26}}) {
        const double PW = Case.EW - std::min(Case.gW, 0.0);
        const int Strips = static_cast<int>(std::floor((Case.Y - std::min(Case.gW, 0.0)) / PW));
        for (int m = 0; m <= Strips; ++m) {
            SCOPED_TRACE(testing::Message() << Case.X << " × " << Case.Y << " split " << m);
            TMeroltEllipsePlacements Placements;
            BuildEllipsePlacements(EEllipseMethod::emTwoBlock, 100000, Placements, Case.X, Case.Y, Case.EL, Case.EW,
                                   Case.gL, Case.gW, m);
            EXPECT_EQ(static_cast<int>(Placements.size()),
                      EllipseTwoBlockCount(m, Case.X, Case.Y, Case.EL, Case.EW, Case.gL, Case.gW));
            EXPECT_LE(Protrusion(Placements, Case.X, Case.Y), 1e-9);
            EXPECT_LE(DeepestOverlap(Placements), 1e-6);
        }
    }
}

// Whatever pattern wins, its placements are the counted number of ellipses, inside the layer
// and apart from each other. Returns the winning method.
static int CheckCountedLayoutIsDrawable(double X, double Y, double EL, double EW, double gL, double gW)
{
    const TEllipseLayer Packed = Pack(X, Y, EL, EW, gL, gW);
    SCOPED_TRACE(testing::Message() << "X " << X << " Y " << Y << " EL " << EL << " EW " << EW << " gL " << gL << " gW "
                                    << gW << " method " << MethodCode(Packed.Method));
    TMeroltEllipsePlacements Placements;
    BuildEllipsePlacements(Packed.Method, Packed.Count, Placements, X, Y, EL, EW, gL, gW, Packed.Angle);
    // With negative gaps the tilted lattice is drawn with the plain outline and may show fewer
    // ellipses than it counted; every other pattern is drawn as counted.
    if (MethodCode(Packed.Method) != 6 || (gL >= 0 && gW >= 0))
        EXPECT_EQ(static_cast<int>(Placements.size()), Packed.Count);
    else
        EXPECT_LE(static_cast<int>(Placements.size()), Packed.Count);
    // The tilted lattice may touch the walls within a millimetre, the rows within 1e-4 mm.
    EXPECT_LE(Protrusion(Placements, X, Y), MethodCode(Packed.Method) == 6 ? 1.0 : 1e-4);
    EXPECT_LE(DeepestOverlap(Placements), 1e-6);
    return MethodCode(Packed.Method);
}

TEST(EllipsePlacements, PropertyCountedLayoutIsDrawable)
{
    int Methods[11] = {};
    // Boxes where the rarer patterns win, then random products and boxes.
    struct TCase
    {
        double X, Y, EL, EW;
    };
    for (const TCase &Case : {TCase{150, 150, 60, 30}, TCase{170, 230, 120, 60}, TCase{150, 150, 80, 20},
                              TCase{150, 160, 60, 30}, TCase{150, 150, 40, 20}, TCase{340, 210, 120, 110},
                              TCase{470, 150, 160, 60}, TCase{170, 150, 60, 20}, TCase{150, 160, 80, 20}})
        ++Methods[CheckCountedLayoutIsDrawable(Case.X, Case.Y, Case.EL, Case.EW, 0, 0)];
    std::mt19937 Random(20240611);
    std::uniform_real_distribution<double> Side(60, 500), Length(25, 200), Ratio(0.25, 1.1), Gap(-12, 4);
    for (int Case = 0; Case < 250; ++Case) {
        const double X = Side(Random), Y = Side(Random);
        const double EL = Length(Random), EW = EL * Ratio(Random);
        const bool Gaps = Case % 3 != 0;
        const double gL = Gaps ? Gap(Random) : 0, gW = Gaps ? Gap(Random) : 0;
        ++Methods[CheckCountedLayoutIsDrawable(X, Y, EL, EW, gL, gW)];
    }
    for (int Method : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10})
        EXPECT_GT(Methods[Method], 0) << "method " << Method << " never won";
}

TEST(EllipsePlacements, TurnedRowsFollowTheCountedRows)
{
    // Find boxes where each turned pattern wins and check its rows in detail: every ellipse lies
    // with its length along X, and each row (same coordinate across) is straight.
    std::mt19937 Random(7);
    std::uniform_real_distribution<double> Side(100, 600), Length(30, 150), Ratio(0.3, 0.95);
    int Seen = 0;
    for (int Case = 0; Case < 2000 && Seen < 20; ++Case) {
        const double X = Side(Random), Y = Side(Random), EL = Length(Random), EW = EL * Ratio(Random);
        const TEllipseLayer Packed = Pack(X, Y, EL, EW);
        if (MethodCode(Packed.Method) < 7)
            continue;
        ++Seen;
        TMeroltEllipsePlacements Placements;
        BuildEllipsePlacements(Packed.Method, 1000000, Placements, X, Y, EL, EW, 0, 0, Packed.Angle);
        ASSERT_GE(static_cast<int>(Placements.size()), Packed.Count);
        for (const TMeroltEllipsePlacement &P : Placements) {
            EXPECT_EQ(P.Width, EL);
            EXPECT_EQ(P.Height, EW);
            EXPECT_EQ(P.Angle, 0);
        }
        EXPECT_LE(DeepestOverlap(Placements), 1e-6);
        EXPECT_LE(Protrusion(Placements, X, Y), 1e-4);
    }
    EXPECT_GT(Seen, 0);
}

TEST(EllipsePlacements, CappedAtMaxCount)
{
    const TEllipseLayer Packed = Pack(500, 400, 90, 50);
    ASSERT_GT(Packed.Count, 5);
    TMeroltEllipsePlacements Placements;
    BuildEllipsePlacements(Packed.Method, 5, Placements, 500, 400, 90, 50, 0, 0, Packed.Angle);
    EXPECT_EQ(Placements.size(), 5u);
}
