// Equal circles (cans, sausages) in one layer of a box.

#include "geometry/Circles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Quorvik;

namespace {

struct TCircleCase
{
    const char *Name;
    double X, Y, D;
    int Expected;
};

void PrintTo(const TCircleCase &Case, std::ostream *Stream)
{
    *Stream << Case.Name;
}

class CircleCount : public testing::TestWithParam<TCircleCase>
{
};

TEST_P(CircleCount, CountsAndBuildsTheSameLayout)
{
    const TCircleCase &Case = GetParam();
    EXPECT_EQ(CountCircles(Case.X, Case.Y, Case.D), Case.Expected);
    TMeroltCirclePlacements Placements{{1, 1}}; // stale content must go
    BuildCirclePlacements(1000, Placements, Case.X, Case.Y, Case.D);
    EXPECT_EQ(static_cast<int>(Placements.size()), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CircleCount,
    testing::Values(
        // No circle fits into a side shorter than the diameter, nor of a diameter ≤ 0.
        TCircleCase{"NarrowerThanDiameter", 59.9, 300, 60, 0}, TCircleCase{"LowerThanDiameter", 300, 59.9, 60, 0},
        TCircleCase{"ZeroDiameter", 300, 300, 0, 0}, TCircleCase{"NegativeDiameter", 300, 300, -60, 0},
        // Sides that are whole multiples of the diameter: a square grid of 6 × 4.
        TCircleCase{"ExactMultiples", 360, 240, 60, 24},
        // 400 along 60 mm cans leaves 40 mm: 6 to a line, the next line shifted and nested
        // 51.4 mm further (α ≈ 0.541), 5 such lines in 300; across 300 only a 5 × 6 grid.
        TCircleCase{"NestedLines", 400, 300, 60, 30}, TCircleCase{"NestedLinesTurned", 300, 400, 60, 30},
        // 10 mm cans across 50.5: lines of 5 and 4 nest hexagonally 8.62 mm apart, 23 lines in
        // 200 (12 · 5 + 11 · 4 = 104), better than 10 lines of 5 or a 5 × 20 grid.
        TCircleCase{"AlternatingLines", 50.5, 200, 10, 104},
        // One can to a line in a 15 mm wide strip zig-zags: each can settles 8.66 mm above the
        // last, 11 in 100 mm instead of 10 in a straight row.
        TCircleCase{"SingleCanZigZag", 15, 100, 10, 11},
        // Exactly one can.
        TCircleCase{"OneCan", 60, 60, 60, 1}));

TEST(CirclePattern, DescribesTheWinningFamily)
{
    // Lines along 400 of 60 mm cans: 6 in every line, shifted to spread 12 centres over 340,
    // 5 lines in 300.
    const TCirclePattern Nested = EvaluateCirclePattern(400, 300, 60);
    EXPECT_EQ(Nested.Count, 30);
    EXPECT_EQ(Nested.PerLine, 6);
    EXPECT_EQ(Nested.Lines, 5);
    EXPECT_FALSE(Nested.Alternating);
    EXPECT_NEAR(Nested.Angle, std::asin((400.0 / 60 - 1) / 11), 1e-12);
    EXPECT_NEAR(Nested.Angle, 0.5412, 1e-4);

    const TCirclePattern Alternating = EvaluateCirclePattern(50.5, 200, 10);
    EXPECT_EQ(Alternating.Count, 104);
    EXPECT_EQ(Alternating.PerLine, 5);
    EXPECT_EQ(Alternating.Lines, 23);
    EXPECT_TRUE(Alternating.Alternating);

    // A single can per line never alternates (a line of 0 cans would be no line at all).
    const TCirclePattern Single = EvaluateCirclePattern(15, 100, 10);
    EXPECT_EQ(Single.PerLine, 1);
    EXPECT_FALSE(Single.Alternating);
    EXPECT_EQ(Single.Count, Single.Lines);

    // An exact multiple leaves no room to shift: square grid.
    const TCirclePattern Square = EvaluateCirclePattern(240, 360, 60);
    EXPECT_EQ(Square.Angle, 0);
    EXPECT_EQ(Square.Count, 24);
}

TEST(CirclePattern, ClampedArcSinSaturates)
{
    EXPECT_EQ(ClampedArcSin(-0.5), 0);
    EXPECT_EQ(ClampedArcSin(0), 0);
    EXPECT_NEAR(ClampedArcSin(0.5), std::numbers::pi / 6, 1e-12);
    EXPECT_EQ(ClampedArcSin(0.9999), std::numbers::pi / 2);
    EXPECT_EQ(ClampedArcSin(3), std::numbers::pi / 2);
}

// The direction of the lines shows in the generation order: the first column is laid across
// the lines, so its second centre moves along the stacking side.
struct TDirectionCase
{
    const char *Name;
    double X, Y;
    bool FirstColumnAlongY;
};

void PrintTo(const TDirectionCase &Case, std::ostream *Stream)
{
    *Stream << Case.Name;
}

class CircleDirection : public testing::TestWithParam<TDirectionCase>
{
};

TEST_P(CircleDirection, TieGoesToLongerLinesThenToLinesAlongY)
{
    const TDirectionCase &Case = GetParam();
    TMeroltCirclePlacements Placements;
    BuildCirclePlacements(2, Placements, Case.X, Case.Y, 60);
    ASSERT_EQ(Placements.size(), 2u);
    EXPECT_DOUBLE_EQ(Placements[0].CenterX, 30);
    EXPECT_DOUBLE_EQ(Placements[0].CenterY, 30);
    if (Case.FirstColumnAlongY) {
        EXPECT_DOUBLE_EQ(Placements[1].CenterX, 30);
        EXPECT_DOUBLE_EQ(Placements[1].CenterY, 90);
    } else {
        EXPECT_DOUBLE_EQ(Placements[1].CenterX, 90);
        EXPECT_DOUBLE_EQ(Placements[1].CenterY, 30);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CircleDirection,
                         testing::Values(
                             // 24 either way; lines of 6 along X beat lines of 4 along Y, so
                             // the lines are stacked along Y.
                             TDirectionCase{"LongerLinesAlongX", 360, 240, true},
                             // Lines of 6 along Y beat lines of 4 along X.
                             TDirectionCase{"LongerLinesAlongY", 240, 360, false},
                             // Square: lines along Y, stacked along X.
                             TDirectionCase{"FullTie", 300, 300, false}));

TEST(CirclePlacements, MaxCountKeepsTheFirstInGenerationOrder)
{
    TMeroltCirclePlacements All;
    BuildCirclePlacements(1000, All, 400, 300, 60);
    ASSERT_EQ(All.size(), 30u);
    for (const int MaxCount : {1, 7, 29}) {
        TMeroltCirclePlacements Some;
        BuildCirclePlacements(MaxCount, Some, 400, 300, 60);
        ASSERT_EQ(static_cast<int>(Some.size()), MaxCount);
        for (int i = 0; i < MaxCount; ++i) {
            EXPECT_EQ(Some[i].CenterX, All[i].CenterX);
            EXPECT_EQ(Some[i].CenterY, All[i].CenterY);
        }
    }
    for (const int MaxCount : {0, -3}) {
        TMeroltCirclePlacements None{{5, 5}};
        BuildCirclePlacements(MaxCount, None, 400, 300, 60);
        EXPECT_TRUE(None.empty());
    }
}

// Over a spread of boxes and diameters: the counted layout is built in full, no two circles
// overlap and none leaves the box.
TEST(CirclePlacements, CountedLayoutFitsWithoutOverlap)
{
    for (const double D : {20.0, 33.3, 60.0, 87.5}) {
        for (double X = 15; X <= 420; X += 23) {
            for (double Y = 15; Y <= 420; Y += 29) {
                SCOPED_TRACE(testing::Message() << X << " x " << Y << ", D " << D);
                const int Count = CountCircles(X, Y, D);
                TMeroltCirclePlacements Placements;
                BuildCirclePlacements(Count, Placements, X, Y, D);
                ASSERT_EQ(static_cast<int>(Placements.size()), Count);
                for (std::size_t i = 0; i < Placements.size(); ++i) {
                    const TMeroltCirclePlacement &P = Placements[i];
                    ASSERT_GE(P.CenterX - D / 2, -1e-4);
                    ASSERT_GE(P.CenterY - D / 2, -1e-4);
                    ASSERT_LE(P.CenterX + D / 2, X + 1e-4);
                    ASSERT_LE(P.CenterY + D / 2, Y + 1e-4);
                    for (std::size_t j = i + 1; j < Placements.size(); ++j) {
                        const TMeroltCirclePlacement &Q = Placements[j];
                        ASSERT_GE(std::hypot(P.CenterX - Q.CenterX, P.CenterY - Q.CenterY), D * (1 - 1e-9))
                            << "circles " << i << " and " << j;
                    }
                }
            }
        }
    }
}

} // namespace
