// Hexagons in one layer of a box.

#include "PackingTestSupport.h"

#include "geometry/Hexagons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Quorvik;
using QuorvikTest::TPoint;
using QuorvikTest::TPolygon;

namespace {

constexpr double Pi = std::numbers::pi;

TEST(HexagonPacking, InsertAtLeastTheSideLeavesNothing)
{
    for (const double Insert : {30.0, 31.0}) {
        TProfileLayout Layout = PackHexagons(600, 400, 30, Insert);
        EXPECT_EQ(Layout.Count, 0) << Insert;
    }
    for (const auto &[X, Y, Side] :
         {std::tuple{0.0, 400.0, 30.0}, std::tuple{600.0, 0.0, 30.0}, std::tuple{600.0, 400.0, 0.0}}) {
        TProfileLayout Layout = PackHexagons(X, Y, Side, 0);
        EXPECT_EQ(Layout.Count, 0);
    }
}

TEST(HexagonPacking, NegativeInsertCountsAsNone)
{
    const TProfileLayout WithNegative = PackHexagons(600, 400, 30, -5);
    const TProfileLayout WithNone = PackHexagons(600, 400, 30, 0);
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
    TProfileLayout Layout = PackHexagons(Case.X, Case.Y, Case.Side, 0);
    EXPECT_EQ(Layout.Count, Case.Expected);
    EXPECT_EQ(MethodCode(Layout.Method), Case.Method);
}

INSTANTIATE_TEST_SUITE_P(Cases, HexagonCount,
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
    for (const auto &[Side, Insert] :
         {std::pair{30.0, 0.0}, std::pair{17.5, 0.0}, std::pair{40.0, 4.0}, std::pair{12.0, 2.5}}) {
        for (double X = 40; X <= 420; X += 29) {
            for (double Y = 40; Y <= 420; Y += 31) {
                SCOPED_TRACE(testing::Message() << X << " x " << Y << ", side " << Side << ", insert " << Insert);
                TProfileLayout Layout = PackHexagons(X, Y, Side, Insert);
                TMeroltProfilePlacements Placements;
                GenerateGridPlacements(Layout, Layout.Count, Placements);
                ASSERT_EQ(static_cast<int>(Placements.size()), Layout.Count);
                // The nested patterns place the hexagon less its insert; the plain grid the full one.
                const double Placed = MethodCode(Layout.Method) >= 11 ? Side : Side - Insert;
                std::vector<TPolygon> Hexagons;
                std::vector<TPoint> Centres;
                for (const TMeroltProfilePlacement &Placement : Placements) {
                    Hexagons.push_back(HexagonPolygon(Placement, Placed));
                    Centres.push_back({Placement.CenterX, Placement.CenterY});
                }
                EXPECT_LE(QuorvikTest::LargestProtrusion(Hexagons, X, Y), 1e-6)
                    << "method " << MethodCode(Layout.Method);
                EXPECT_LE(QuorvikTest::DeepestOverlap(Hexagons, Centres, 2.5 * Placed), 1e-6)
                    << "method " << MethodCode(Layout.Method);
            }
        }
    }
}

} // namespace
