// Equal rectangles (bottles in mixed orientation) in one layer of a box: two-block layouts,
// pinwheels and the hole in their middle.

#include "geometry/Rectangles.h"
#include "geometry/TwoBlockLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using namespace Quorvik;

namespace {

bool SameRectangles(const TMeroltRectangles &A, const TMeroltRectangles &B)
{
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](const TMeroltRectangle &P, const TMeroltRectangle &Q) {
        return P.X == Q.X && P.Y == Q.Y && P.Width == Q.Width && P.Height == Q.Height;
    });
}

struct TRectangleCase
{
    const char *Name;
    double X, Y, L, W;
    int TwoBlock; // count of the best two-block layout
    int Expected; // count of the packer
};

void PrintTo(const TRectangleCase &Case, std::ostream *Stream)
{
    *Stream << Case.Name;
}

class RectangleCount : public testing::TestWithParam<TRectangleCase>
{
};

TEST_P(RectangleCount, PacksAndCounts)
{
    const TRectangleCase &Case = GetParam();
    TProfileLayout Layout = BestTwoBlockLayout(Case.X, Case.Y, Case.L, Case.W);
    EXPECT_EQ(Layout.Count, Case.TwoBlock);
    TMeroltRectangles Result{{1, 2, 3, 4}}; // stale content must go
    PackRectangles(Result, Case.X, Case.Y, Case.L, Case.W);
    EXPECT_EQ(static_cast<int>(Result.size()), Case.Expected);
    EXPECT_EQ(CountRectangles(Case.X, Case.Y, Case.L, Case.W), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectangleCount,
    testing::Values(TRectangleCase{"ZeroSide", 0, 100, 50, 30, 0, 0},
                    TRectangleCase{"NegativeSide", 100, -1, 50, 30, 0, 0},
                    TRectangleCase{"ZeroLength", 100, 100, 0, 30, 0, 0},
                    TRectangleCase{"NegativeWidth", 100, 100, 50, -30, 0, 0},
                    // The item fits neither way.
                    TRectangleCase{"ItemTooLarge", 40, 45, 50, 48, 0, 0},
                    // Two strips of two lengthwise (2 · 50 in 114) and one strip of three turned
                    // (3 · 30 in 114, 50 of the 51 left) make 7. The pinwheel of four blocks of two
                    // (50 × 60 and 60 × 50 in the corners) makes 8.
                    TRectangleCase{"PinwheelBeatsBlocks", 114, 111, 50, 30, 7, 8},
                    // Two strips of three lengthwise (2 · 80 of 300), then one strip of five turned in the
                    // remaining 140: 11. The pinwheels reach only 2 + 3 + 3 + 2 = 10.
                    TRectangleCase{"BlocksBeatPinwheel", 400, 300, 120, 80, 11, 11},
                    // Two strips of three lengthwise (600 of 1000), one strip of four turned in the 400
                    // left: 10; the pinwheels of four blocks of two leave too small a hole: 8.
                    TRectangleCase{"LargeItems", 1200, 1000, 400, 300, 10, 10},
                    // Blocks of 4, 3, 3 and 4 items leave a 40 × 70 hole in the middle that takes one
                    // more item standing: 15 against 14 for the best two-block layout.
                    TRectangleCase{"HoleTakesOneMore", 140, 170, 50, 30, 14, 15},
                    // 79 is shorter than L + W = 80: never a pinwheel. Two strips of two lying items take
                    // 60 of 79; neither the 19 left nor the 14 beside the strips holds an item: 4.
                    TRectangleCase{"TooNarrowForPinwheel", 114, 79, 50, 30, 4, 4}));

TEST(TwoBlockLayout, TieBetweenDirectionsKeepsBandsAlongX)
{
    // Square container: both directions give the same count, bands along X are kept.
    TProfileLayout Layout = BestTwoBlockLayout(100, 100, 30, 20);
    EXPECT_EQ(MethodCode(Layout.Method), 5);
    EXPECT_FALSE(Layout.Swap);

    // 80 × 100 with 50 × 30: bands along X give at most 4 (two turned strips of two); bands
    // along Y give 5: one strip of two standing items (30 thick) and one of three lying
    // items in the 50 left across 80.
    Layout = BestTwoBlockLayout(80, 100, 50, 30);
    EXPECT_EQ(Layout.Count, 5);
    EXPECT_EQ(MethodCode(Layout.Method), 6);
    EXPECT_EQ(Layout.Split, 1);
    EXPECT_TRUE(Layout.Swap);
    // Only Count, Method, Split and Swap are written.
    EXPECT_EQ(Layout.Rows, 0);
    EXPECT_EQ(Layout.PerRow, 0);
    EXPECT_EQ(Layout.RowPitch, 0);
}

TEST(TwoBlockLayout, FirstSplitWithTheMostItemsWins)
{
    // 30 × 50 items, bands 30 thick across S1 = 111 of items 50 long along S2 = 114:
    // m = 0: 2 turned strips of 3 = 6; m = 1: 2 + 3 = 5; m = 2: 4 + 3 = 7; m = 3: 6.
    TProfileLayout Layout = EvaluateTwoBlockLayout(false, 30, 50, 111, 114);
    EXPECT_EQ(Layout.Count, 7);
    EXPECT_EQ(Layout.Split, 2);
    EXPECT_EQ(MethodCode(Layout.Method), 5);
    // 80 × 90 (S1 = 90, S2 = 80): m = 0 gives 2; m = 1 and m = 2 give 3; m = 3 gives 3 in
    // strips plus 1 in the corner (30 of 80 left beside the band, 90 / 50 = 1) = 4.
    Layout = EvaluateTwoBlockLayout(false, 30, 50, 90, 80);
    EXPECT_EQ(Layout.Count, 4);
    EXPECT_EQ(Layout.Split, 3);
}

TEST(TwoBlockLayout, PlacementsOfTheSwappedLayout)
{
    // Method 6 in 80 × 100: two standing items in the first band (30 thick along X), then
    // three lying ones in the 50 left.
    TProfileLayout Layout = BestTwoBlockLayout(80, 100, 50, 30);
    TMeroltProfilePlacements Placements;
    GenerateProfilePlacements(Layout, 100, Placements, 80, 100, 50, 30);
    const double Half = std::numbers::pi / 2;
    const std::vector<TMeroltProfilePlacement> Expected{
        {15, 25, 0, false}, {15, 75, 0, false}, {55, 15, Half, false}, {55, 45, Half, false}, {55, 75, Half, false}};
    ASSERT_EQ(Placements.size(), Expected.size());
    for (std::size_t i = 0; i < Expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(Placements[i].CenterX, Expected[i].CenterX) << i;
        EXPECT_DOUBLE_EQ(Placements[i].CenterY, Expected[i].CenterY) << i;
        EXPECT_DOUBLE_EQ(Placements[i].Angle, Expected[i].Angle) << i;
        EXPECT_FALSE(Placements[i].Inverted);
    }

    for (const int MaxCount : {3, 0, -1}) {
        GenerateProfilePlacements(Layout, MaxCount, Placements, 80, 100, 50, 30);
        EXPECT_EQ(static_cast<int>(Placements.size()), std::max(MaxCount, 0));
    }
}

TEST(TwoBlockLayout, OtherMethodsUseTheGrid)
{
    TProfileLayout Grid;
    Grid.Count = 2;
    Grid.Method = EProfileMethod::pmLensGrid;
    Grid.Rows = 1;
    Grid.PerRow = 2;
    Grid.RowOrigin = 10;
    Grid.ItemOrigin = 20;
    Grid.ItemPitch = 40;
    TMeroltProfilePlacements Placements;
    GenerateProfilePlacements(Grid, 10, Placements, 100, 100, 40, 20);
    ASSERT_EQ(Placements.size(), 2u);
    EXPECT_DOUBLE_EQ(Placements[1].CenterX, 10);
    EXPECT_DOUBLE_EQ(Placements[1].CenterY, 60);
}

TEST(Pinwheel, FindsTheBlocksWithTheLeastWaste)
{
    // 50 × 30 items in 114 × 111: block 1 one column of two lying items (50 × 60), blocks 2
    // and 3 two standing items each (60 × 50); the strips between waste 1·50 + 4·50.
    const TPinwheelBlocks Blocks = FindPinwheelBlocks(114, 111, 50, 30);
    EXPECT_EQ(Blocks.c1, 1);
    EXPECT_EQ(Blocks.r1, 2);
    EXPECT_EQ(Blocks.c2, 2);
    EXPECT_EQ(Blocks.r2, 1);

    // No room for block 2 beside block 1: nothing found.
    const TPinwheelBlocks None = FindPinwheelBlocks(79, 200, 50, 30);
    EXPECT_EQ(None.c1 + None.r1 + None.c2 + None.r2, 0);
}

TEST(Pinwheel, BlocksAreLaidRowByRow)
{
    TMeroltRectangles Result{{9, 9, 9, 9}};
    FillRectangleBlock(Result, 2, 2, 5, 7, 10, 20);
    const TMeroltRectangles Expected{{9, 9, 9, 9}, {5, 7, 10, 20}, {15, 7, 10, 20}, {5, 27, 10, 20}, {15, 27, 10, 20}};
    EXPECT_TRUE(SameRectangles(Result, Expected));
}

TEST(Pinwheel, TieWithTheBlocksKeepsTheBlocks)
{
    // 80 × 90 with 50 × 30: a pinwheel of four single items also holds 4, so the two-block
    // layout stays: three lying items stacked in the band and one standing in the 30 left
    // beside it.
    TMeroltRectangles Result;
    PackRectangles(Result, 80, 90, 50, 30);
    const TMeroltRectangles Expected{{0, 0, 50, 30}, {0, 30, 50, 30}, {0, 60, 50, 30}, {50, 0, 30, 50}};
    EXPECT_TRUE(SameRectangles(Result, Expected));
    TMeroltRectangles TwoBlock;
    BuildTwoBlockRectangles(TwoBlock, 80, 90, 50, 30);
    EXPECT_TRUE(SameRectangles(Result, TwoBlock));
}

TEST(Pinwheel, TheHoleIsPackedInTheMiddle)
{
    // Block 1 (4 lying items, 50 × 120) at the origin, block 2 (3 standing, 90 × 50) in the
    // lower right, block 3 in the upper left, block 4 in the upper right, and the hole
    // 50..90 × 50..120 with one standing item.
    TMeroltRectangles Result;
    PackRectangles(Result, 140, 170, 50, 30);
    ASSERT_EQ(Result.size(), 15u);
    EXPECT_TRUE(SameRectangles({Result.begin(), Result.begin() + 4},
                               {{0, 0, 50, 30}, {0, 30, 50, 30}, {0, 60, 50, 30}, {0, 90, 50, 30}}));
    EXPECT_TRUE(
        SameRectangles({Result.begin() + 4, Result.begin() + 7}, {{50, 0, 30, 50}, {80, 0, 30, 50}, {110, 0, 30, 50}}));
    EXPECT_TRUE(SameRectangles({Result.end() - 1, Result.end()}, {{50, 50, 30, 50}}));
}

bool Overlap(const TMeroltRectangle &A, const TMeroltRectangle &B)
{
    constexpr double Tolerance = 1e-6;
    return A.X + A.Width > B.X + Tolerance && B.X + B.Width > A.X + Tolerance && A.Y + A.Height > B.Y + Tolerance &&
           B.Y + B.Height > A.Y + Tolerance;
}

// Whether any two rectangles overlap: each is compared with those that start before its end
// along X (the rectangles in order of X).
bool AnyOverlap(TMeroltRectangles Rectangles)
{
    std::sort(Rectangles.begin(), Rectangles.end(),
              [](const TMeroltRectangle &A, const TMeroltRectangle &B) { return A.X < B.X; });
    for (std::size_t i = 0; i < Rectangles.size(); ++i)
        for (std::size_t j = i + 1; j < Rectangles.size() && Rectangles[j].X < Rectangles[i].X + Rectangles[i].Width;
             ++j)
            if (Overlap(Rectangles[i], Rectangles[j]))
                return true;
    return false;
}

// The search for the pinwheel blocks tried in full, every column and row count of block 1 in
// turn: the blocks the packer's search must find.
TPinwheelBlocks AllPinwheelBlocks(double X, double Y, double q, double p)
{
    TPinwheelBlocks Blocks;
    double Best = X * Y;
    const int tr = static_cast<int>(std::floor(Y / 2 / q));
    const int tc = static_cast<int>(std::floor(X / 2 / p));
    for (int C1 = 1; C1 <= static_cast<int>(std::floor(X / q)); ++C1)
        for (int R1 = 1; R1 <= static_cast<int>(std::floor(Y / p)); ++R1) {
            int C2 = static_cast<int>(std::floor((X - C1 * q) / p));
            int R2 = static_cast<int>(std::floor((Y - R1 * p) / q));
            while (C2 > 0 && R2 > 0) {
                const double Waste =
                    (Y - R1 * p - R2 * q) * std::min(C2 * p, C1 * q) + (X - C1 * q - C2 * p) * std::min(R1 * p, R2 * q);
                const bool Apart23 = R2 * q <= Y / 2 || C2 * p <= X / 2;
                const bool Apart14 = R1 * p <= Y / 2 || C1 * q <= X / 2;
                if (Waste < Best && Apart23 && Apart14) {
                    Blocks = {C1, R1, C2, R2};
                    Best = Waste;
                }
                if (Apart23)
                    break;
                const double RowsReduced =
                    (Y - R1 * p - tr * q) * std::min(C2 * p, C1 * q) + (X - C1 * q - C2 * p) * std::min(tr * q, R1 * p);
                const double ColumnsReduced =
                    (X - C1 * q - tc * p) * std::min(R1 * p, R2 * q) + (Y - R1 * p - R2 * q) * std::min(tc * p, C1 * q);
                // Where the count at half the side is still longer than half the side (by a
                // rounding error), the state would not change any more.
                if (RowsReduced < ColumnsReduced ? R2 == tr : C2 == tc)
                    break;
                if (RowsReduced < ColumnsReduced)
                    R2 = tr;
                else
                    C2 = tc;
            }
        }
    return Blocks;
}

// The packer's search passes the column counts that cannot beat the best waste found, and still
// finds the very blocks of the full search, ties included (squares, fractions, items of a few
// millimetres).
TEST(Pinwheel, TheShortSearchFindsTheBlocksOfTheFullOne)
{
    const std::pair<double, double> Items[] = {{50, 30},     {4.2, 4.2}, {2.29, 2.8}, {2.7, 2.1}, {15.1, 2.6},
                                               {33.3, 33.3}, {61, 17.5}, {120, 80},   {7.5, 2.6}, {3.05, 3.06}};
    std::vector<std::array<double, 4>> Cases{// where half a side is not reached by whole items
                                             {50.4, 1763.1, 4.2, 4.2},
                                             {746.9, 201, 2.7, 2.1},
                                             {935.1, 1757.6, 7.5, 2.6}};
    for (const auto &[q, p] : Items)
        for (double X = q + p; X <= 420; X = X * 1.37 + 0.3)
            for (double Y = q + p; Y <= 420; Y = Y * 1.29 + 0.7)
                Cases.push_back({X, Y, q, p});
    for (const auto &[X, Y, q, p] : Cases) {
        const TPinwheelBlocks Full = AllPinwheelBlocks(X, Y, q, p);
        const TPinwheelBlocks Short = FindPinwheelBlocks(X, Y, q, p);
        ASSERT_TRUE(Full.c1 == Short.c1 && Full.r1 == Short.r1 && Full.c2 == Short.c2 && Full.r2 == Short.r2)
            << X << " x " << Y << ", item " << q << " x " << p << ": " << Short.c1 << " " << Short.r1 << " " << Short.c2
            << " " << Short.r2 << " in place of " << Full.c1 << " " << Full.r1 << " " << Full.c2 << " " << Full.r2;
    }
    EXPECT_GT(Cases.size(), 500u);
}

// Half a side of 50.4 mm is 25.2 mm, but 6 items of 4.2 mm make 25.200000000000003 mm: the
// blocks at half the side never come apart, and the search once went round for ever. Small items
// in large layers (the pinwheel's hole packed again and again) take milliseconds, and the counts
// and the rectangles built agree.
TEST(Pinwheel, SmallItemsAndRoundingErrorsEndWithACount)
{
    struct TCase
    {
        double X, Y, L, W;
        int Count;
    };
    const TCase Cases[] = {
        {600, 400, 2.29, 2.8, 37420},     {600.5, 600.5, 2.29, 2.8, 56212}, {2060.5, 2060.5, 2.29, 2.8, 662112},
        {50.4, 1763.1, 4.2, 4.2, 5028},   {746.9, 201, 2.7, 2.1, 26468},    {788.3, 1456, 15.1, 2.6, 29234},
        {2100, 2100, 2.37, 2.37, 784996},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.X << " x " << Case.Y << ", item " << Case.L << " x " << Case.W);
        EXPECT_EQ(CountRectangles(Case.X, Case.Y, Case.L, Case.W), Case.Count);
        TMeroltRectangles Result;
        PackRectangles(Result, Case.X, Case.Y, Case.L, Case.W);
        ASSERT_EQ(static_cast<int>(Result.size()), Case.Count);
        double Area = 0;
        for (const TMeroltRectangle &R : Result) {
            ASSERT_TRUE(R.X >= -1e-6 && R.Y >= -1e-6 && R.X + R.Width <= Case.X + 1e-5 &&
                        R.Y + R.Height <= Case.Y + 1e-5);
            Area += R.Width * R.Height;
        }
        EXPECT_LE(Area, Case.X * Case.Y);
        if (Case.Count <= 60000) {
            EXPECT_FALSE(AnyOverlap(Result));
        }
    }
}

// Over a spread of containers and items: the rectangles are the items (either way round),
// stay in the container, never overlap at any depth of the recursion, and the count matches.
TEST(RectanglePacking, LayoutFitsWithoutOverlap)
{
    const std::pair<double, double> Items[] = {{50, 30}, {30, 50}, {120, 80}, {45, 44}, {70, 20}};
    for (const auto &[L, W] : Items) {
        for (double X = 20; X <= 400; X += 17) {
            for (double Y = 20; Y <= 400; Y += 19) {
                SCOPED_TRACE(testing::Message() << X << " x " << Y << ", item " << L << " x " << W);
                TMeroltRectangles Result;
                PackRectangles(Result, X, Y, L, W);
                ASSERT_EQ(static_cast<int>(Result.size()), CountRectangles(X, Y, L, W));
                TProfileLayout TwoBlock = BestTwoBlockLayout(X, Y, L, W);
                ASSERT_GE(static_cast<int>(Result.size()), TwoBlock.Count);
                for (std::size_t i = 0; i < Result.size(); ++i) {
                    const TMeroltRectangle &R = Result[i];
                    const bool Lengthwise = R.Width == L && R.Height == W;
                    const bool Turned = R.Width == W && R.Height == L;
                    ASSERT_TRUE(Lengthwise || Turned) << i;
                    ASSERT_GE(R.X, -1e-6);
                    ASSERT_GE(R.Y, -1e-6);
                    ASSERT_LE(R.X + R.Width, X + 1e-5);
                    ASSERT_LE(R.Y + R.Height, Y + 1e-5);
                    for (std::size_t j = i + 1; j < Result.size(); ++j)
                        ASSERT_FALSE(Overlap(R, Result[j])) << "rectangles " << i << " and " << j;
                }
            }
        }
    }
}

} // namespace
