// Buckets in one layer of a box.

#include "geometry/Buckets.h"
#include "geometry/Circles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Quorvik;

namespace {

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
    TProfileLayout Layout = PackBuckets(Case.X, Case.Y, Case.D, Case.d, Case.H, Case.Insert);
    EXPECT_EQ(Layout.Count, Case.Expected);
    EXPECT_EQ(MethodCode(Layout.Method), Case.Method);
    TMeroltProfilePlacements Placements;
    BuildBucketPlacements(1000, Placements, Case.X, Case.Y, Case.D, Case.d, Case.H, Case.Insert);
    EXPECT_EQ(static_cast<int>(Placements.size()), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BucketCount,
    testing::Values(TBucketCase{"NarrowerThanTop", 59, 300, 60, 40, 100, 5, 0, 0},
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
    for (const TBucket &Bucket :
         {TBucket{60, 40, 100, 5}, TBucket{60, 60, 100, 0}, TBucket{90, 50, 120, 10}, TBucket{45, 30, 60, 30}}) {
        for (double X = 40; X <= 420; X += 23) {
            for (double Y = 40; Y <= 420; Y += 29) {
                SCOPED_TRACE(testing::Message() << X << " x " << Y << ", bucket " << Bucket.D << "/" << Bucket.d);
                TProfileLayout Layout = PackBuckets(X, Y, Bucket.D, Bucket.d, Bucket.H, Bucket.Insert);
                TMeroltProfilePlacements Placements;
                BuildBucketPlacements(Layout.Count, Placements, X, Y, Bucket.D, Bucket.d, Bucket.H, Bucket.Insert);
                ASSERT_EQ(static_cast<int>(Placements.size()), Layout.Count);
                const double Half = Bucket.D / 2;
                const double Pitch = MethodCode(Layout.Method) == 0 ? Layout.RowPitch : Bucket.D;
                for (std::size_t i = 0; i < Placements.size(); ++i) {
                    const TMeroltProfilePlacement &P = Placements[i];
                    ASSERT_GE(P.CenterX - Half, -1e-4);
                    ASSERT_GE(P.CenterY - Half, -1e-4);
                    ASSERT_LE(P.CenterX + Half, X + 1e-4);
                    ASSERT_LE(P.CenterY + Half, Y + 1e-4);
                    for (std::size_t j = i + 1; j < Placements.size(); ++j) {
                        const TMeroltProfilePlacement &Q = Placements[j];
                        const double Distance = std::hypot(P.CenterX - Q.CenterX, P.CenterY - Q.CenterY);
                        const bool SameLine =
                            std::abs(P.CenterX - Q.CenterX) < 1e-9 || std::abs(P.CenterY - Q.CenterY) < 1e-9;
                        if (P.Inverted != Q.Inverted) {
                            ASSERT_GE(Distance, Pitch * (1 - 1e-9)) << i << " and " << j;
                        } else if (SameLine || MethodCode(Layout.Method) == 1) {
                            ASSERT_GE(Distance, Bucket.D * (1 - 1e-9)) << i << " and " << j;
                        }
                    }
                }
            }
        }
    }
}

} // namespace
