// The dense placement of round items and hexagons: over a grid of small layers it never holds
// fewer items than the best pattern and every placement is valid by a check of its own here; it
// gains items where the row patterns are beaten; it keeps the item limit, stops on cancel with the
// densest placement so far, and gives the same placements for the same seed and run limit.

#include "PackingTestSupport.h"

#include "geometry/DenseLayers.h"
#include "geometry/DenseLayout.h"
#include "geometry/DensePlacement.h"
#include "geometry/LayerPatterns.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>

using namespace Quorvik;
using namespace QuorvikTest;

namespace {

constexpr double Tolerance = 1e-6;

TDenseOptions RunLimited(long long Runs, unsigned Seed = 1)
{
    TDenseOptions Options;
    Options.BudgetSeconds = 0;
    Options.MaxLocalRuns = Runs;
    Options.Seed = Seed;
    return Options;
}

// The outline of a hexagon of side a; Angle 0 puts a corner on +Y.
TPolygon Hexagon(const TMeroltProfilePlacement &p, double a)
{
    TPolygon Polygon;
    for (int k = 0; k < 6; ++k) {
        const double Phi = p.Angle + k * std::numbers::pi / 3;
        Polygon.push_back({p.CenterX + a * std::sin(Phi), p.CenterY + a * std::cos(Phi)});
    }
    return Polygon;
}

void ExpectFeasibleHexagons(const TMeroltProfilePlacements &Placements, double X, double Y, double a)
{
    std::vector<TPolygon> Polygons;
    std::vector<TPoint> Centres;
    for (const TMeroltProfilePlacement &p : Placements) {
        Polygons.push_back(Hexagon(p, a));
        Centres.push_back({p.CenterX, p.CenterY});
    }
    EXPECT_LE(LargestProtrusion(Polygons, X, Y), Tolerance);
    EXPECT_LE(DeepestOverlap(Polygons, Centres, 2 * a + 1), Tolerance);
}

int BestCircles(double X, double Y, double D)
{
    return CountLayerCircles(ELayerPatterns::lpBest, X, Y, D);
}

int BestHexagons(double X, double Y, double Side, double Insert)
{
    return CountLayerHexagons(ELayerPatterns::lpBest, X, Y, Side, Insert);
}

TEST(DensePlacement, CirclesNeverBelowBestPatternAndValid)
{
    for (const double D : {53.0, 75.0})
        for (double X = 120; X <= 330; X += 53)
            for (double Y = 100; Y <= X; Y += 61) {
                SCOPED_TRACE(testing::Message() << X << " x " << Y << " D " << D);
                const TDenseCircles Dense = DenseLayerCircles(X, Y, D, RunLimited(40));
                EXPECT_EQ(Dense.StartCount, BestCircles(X, Y, D));
                EXPECT_GE(static_cast<int>(Dense.Placements.size()), Dense.StartCount);
                EXPECT_FALSE(Dense.Cancelled);
                ExpectFeasibleCircles(Dense.Placements, X, Y, D);
            }
}

TEST(DensePlacement, HexagonsNeverBelowBestPatternAndValid)
{
    for (const double Insert : {0.0, 2.0})
        for (double X = 130; X <= 340; X += 47)
            for (double Y = 110; Y <= X; Y += 59) {
                SCOPED_TRACE(testing::Message() << X << " x " << Y << " insert " << Insert);
                const TDenseHexagons Dense = DenseLayerHexagons(X, Y, 30, Insert, RunLimited(40));
                EXPECT_EQ(Dense.StartCount, BestHexagons(X, Y, 30, Insert));
                EXPECT_GE(static_cast<int>(Dense.Placements.size()), Dense.StartCount);
                ExpectFeasibleHexagons(Dense.Placements, X - Insert, Y - Insert, 30 - Insert);
            }
}

// Layers where a free placement holds more than every row pattern.
TEST(DensePlacement, GainsItemsWhereRowPatternsAreBeaten)
{
    const TDenseCircles Circles = DenseLayerCircles(261, 202, 53, RunLimited(400));
    EXPECT_GT(static_cast<int>(Circles.Placements.size()), BestCircles(261, 202, 53));
    ExpectFeasibleCircles(Circles.Placements, 261, 202, 53);

    const TDenseHexagons Hexagons = DenseLayerHexagons(224, 202, 30, 0, RunLimited(400));
    EXPECT_GT(static_cast<int>(Hexagons.Placements.size()), BestHexagons(224, 202, 30, 0));
    ExpectFeasibleHexagons(Hexagons.Placements, 224, 202, 30);
}

TEST(DensePlacement, KeepsTheItemLimit)
{
    TDenseOptions Options = RunLimited(400);
    Options.Most = BestCircles(261, 202, 53) + 1;
    const TDenseCircles Dense = DenseLayerCircles(261, 202, 53, Options);
    EXPECT_EQ(static_cast<int>(Dense.Placements.size()), Options.Most);
    ExpectFeasibleCircles(Dense.Placements, 261, 202, 53);
}

TEST(DensePlacement, CancelReturnsTheDensestPlacementSoFar)
{
    // Cancelled as soon as the first item more is in: that placement comes back, and no other.
    std::atomic<bool> Cancel{false};
    TDenseOptions Options = RunLimited(400);
    Options.Cancel = &Cancel;
    const int Best = BestCircles(261, 202, 53);
    int Reported = 0;
    double LastDone = 0;
    Options.Progress = [&](double Done, int Count) {
        EXPECT_GE(Done, LastDone);
        LastDone = Done;
        Reported = std::max(Reported, Count);
        if (Count > Best)
            Cancel = true;
    };
    const TDenseCircles Dense = DenseLayerCircles(261, 202, 53, Options);
    EXPECT_TRUE(Dense.Cancelled);
    EXPECT_EQ(static_cast<int>(Dense.Placements.size()), Best + 1);
    EXPECT_EQ(Reported, Best + 1);
    ExpectFeasibleCircles(Dense.Placements, 261, 202, 53);

    // Cancelled before it starts: the best pattern itself.
    Cancel = true;
    Options.Progress = nullptr;
    const TDenseCircles Untouched = DenseLayerCircles(261, 202, 53, Options);
    EXPECT_EQ(static_cast<int>(Untouched.Placements.size()), Best);
}

TEST(DensePlacement, SameSeedAndRunLimitGiveTheSamePlacements)
{
    const TDenseCircles First = DenseLayerCircles(261, 202, 53, RunLimited(150, 7));
    const TDenseCircles Second = DenseLayerCircles(261, 202, 53, RunLimited(150, 7));
    ASSERT_EQ(First.Placements.size(), Second.Placements.size());
    for (std::size_t i = 0; i < First.Placements.size(); ++i) {
        EXPECT_EQ(First.Placements[i].CenterX, Second.Placements[i].CenterX);
        EXPECT_EQ(First.Placements[i].CenterY, Second.Placements[i].CenterY);
    }
}

TEST(DensePlacement, ChecksRejectOverlapsAndProtrusions)
{
    struct TCase
    {
        const char *Name;
        TMeroltCirclePlacements Centres;
        bool Valid;
    };
    const TCase Cases[] = {
        {"touching", {{25, 25}, {75, 25}}, true},
        {"overlapping", {{25, 25}, {74.99, 25}}, false},
        {"outside", {{24.99, 25}}, false},
        {"beyond the far wall", {{75, 75.01}}, false},
    };
    for (const TCase &Case : Cases)
        EXPECT_EQ(IsValidCircleLayer(Case.Centres, 100, 100, 50), Case.Valid) << Case.Name;

    // Two hexagons of side 10 side by side, flats touching, then pushed into each other.
    const double Apothem = 5 * std::numbers::sqrt3;
    TMeroltProfilePlacements Pair{{20, 20, 0, false}, {20 + 2 * Apothem, 20, 0, false}};
    EXPECT_TRUE(IsValidHexagonLayer(Pair, 100, 100, 10, 0));
    Pair[1].CenterX -= 0.01;
    EXPECT_FALSE(IsValidHexagonLayer(Pair, 100, 100, 10, 0));
    // The insert shrinks the hexagon and the layer alike: side 8 in 18 × 18, a corner along Y.
    EXPECT_TRUE(IsValidHexagonLayer({{9, 10, 0, false}}, 20, 20, 10, 2));
    EXPECT_FALSE(IsValidHexagonLayer({{9, 10.01, 0, false}}, 20, 20, 10, 2));
}

} // namespace

namespace {

// 53 mm cans standing in 261 × 202 × 210: two layers.
TLayoutProduct Cans(int MaxItemsPerBox = 0)
{
    TLayoutProduct Product;
    Product.ProductType = 1;
    Product.DiameterMm = 53;
    Product.HeightMm = 100;
    Product.AllowBottom = true;
    Product.MaxItemsPerBox = MaxItemsPerBox;
    Product.Patterns = ELayerPatterns::lpDense;
    return Product;
}

class DenseLayout : public testing::Test
{
protected:
    void SetUp() override { ForgetDenseLayers(); }
    void TearDown() override { ForgetDenseLayers(); }
};

TEST_F(DenseLayout, KeptLayerIsCountedAndPlacedInTheDenseModeOnly)
{
    const TLayoutProduct Product = Cans();
    const int Best = LayOutProductInBox(&Product, 261, 202, 210).PlaneCount; // nothing kept yet: as lpBest
    const TDenseLayerGain Gain = DensifyProductLayer(Product, 261, 202, 210, RunLimited(400));
    ASSERT_TRUE(Gain.Applies);
    EXPECT_EQ(Gain.Before, Best);
    ASSERT_GT(Gain.After, Best);

    const TLayoutDetails Dense = LayOutProductInBox(&Product, 261, 202, 210);
    EXPECT_EQ(Dense.PlaneCount, Gain.After);
    EXPECT_EQ(Dense.Count, 2 * Gain.After);
    TMeroltCirclePlacements Placements;
    BuildLayerCircles(ELayerPatterns::lpDense, Dense.PlaneCount, Placements, 261, 202, 53, Dense.MostPerLayer);
    EXPECT_EQ(static_cast<int>(Placements.size()), Gain.After);
    ExpectFeasibleCircles(Placements, 261, 202, 53);

    TLayoutProduct BestProduct = Product;
    BestProduct.Patterns = ELayerPatterns::lpBest;
    EXPECT_EQ(LayOutProductInBox(&BestProduct, 261, 202, 210).PlaneCount, Best);

    // A dropped placement leaves the best pattern.
    ForgetDenseLayers();
    EXPECT_EQ(LayOutProductInBox(&Product, 261, 202, 210).PlaneCount, Best);
}

TEST_F(DenseLayout, KeepsTheItemLimitOfTheBox)
{
    // At most 34 cans a box: 17 a layer, whatever the free placement could hold.
    const TLayoutProduct Product = Cans(34);
    const TDenseLayerGain Gain = DensifyProductLayer(Product, 261, 202, 210, RunLimited(400));
    EXPECT_LE(Gain.After, 17);
    const TLayoutDetails Dense = LayOutProductInBox(&Product, 261, 202, 210);
    EXPECT_LE(Dense.Count, 34);
    EXPECT_EQ(Dense.PlaneCount, Gain.After);
}

TEST_F(DenseLayout, OtherShapesAreLeftAlone)
{
    // Ellipses of 53 × 40 fill the box, but not by free placement.
    TLayoutProduct Product = Cans();
    Product.ProductType = 3;
    Product.DiameterMm = 0;
    Product.LengthMm = 53;
    Product.WidthMm = 40;
    ASSERT_GT(LayOutProductInBox(&Product, 261, 202, 210).Count, 0);
    EXPECT_FALSE(DensifyProductLayer(Product, 261, 202, 210, RunLimited(10)).Applies);
}

} // namespace
