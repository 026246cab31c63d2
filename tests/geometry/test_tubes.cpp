// Tubes in one layer of a box.

#include "geometry/Tubes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

using namespace Quorvik;

namespace {

TEST(Tubes, ShingleAlongTheBetterSide)
{
    struct TCase
    {
        double X, Y, D;
        int Count;
        double Angle;
    };
    // 30 mm tubes: the flattened end is 15π wide and leans 36.35 mm into the side it runs along.
    for (const TCase &Case : {TCase{300, 200, 30, 60, 0.881},              // along Y: 6 · 10; along X: 9 · 6
                              TCase{200, 300, 30, 60, 0.6897963267948966}, // the same turned: along X wins
                              TCase{30, 36, 30, 0, 0.6897963267948966},    // neither end fits (a tie of zeros)
                              TCase{30, 37, 30, 1, 0.881},                 // one tube leaning along Y
                              TCase{0, 300, 30, 0, 0}, TCase{300, 300, 0, 0, 0}}) {
        const TTubeLayer Layer = PackTubes(Case.X, Case.Y, Case.D);
        EXPECT_EQ(Layer.Count, Case.Count) << Case.X << " × " << Case.Y;
        EXPECT_DOUBLE_EQ(Layer.Angle, Case.Angle) << Case.X << " × " << Case.Y;
    }
}

TEST(Tubes, PlacementsShowTheCountedTubesInside)
{
    for (const auto &[X, Y] : {std::pair{300.0, 200.0}, std::pair{200.0, 300.0}, std::pair{95.0, 131.0}}) {
        const double D = 30;
        const auto [Count, Angle] = PackTubes(X, Y, D);
        ASSERT_GT(Count, 0);
        TMeroltProfilePlacements Placements{{1, 1, 1, true}};
        BuildTubePlacements(1000, Placements, X, Y, D, Angle);
        EXPECT_EQ(static_cast<int>(Placements.size()), Count) << X << " × " << Y;
        // The sealed end, π/2·D wide, leans at Angle through the centre and stays in the layer.
        const double HalfSeal = std::numbers::pi / 4 * D;
        for (const TMeroltProfilePlacement &P : Placements) {
            EXPECT_DOUBLE_EQ(P.Angle, Angle);
            for (int Sign : {-1, 1}) {
                const double EndX = P.CenterX + Sign * HalfSeal * std::cos(Angle);
                const double EndY = P.CenterY + Sign * HalfSeal * std::sin(Angle);
                EXPECT_GE(EndX, -1e-9);
                EXPECT_LE(EndX, X + 1e-9);
                EXPECT_GE(EndY, -1e-9);
                EXPECT_LE(EndY, Y + 1e-9);
            }
        }
        BuildTubePlacements(7, Placements, X, Y, D, Angle);
        EXPECT_EQ(Placements.size(), 7u);
    }
}

} // namespace
