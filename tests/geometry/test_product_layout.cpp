// How many items of one product go into one box, in which orientation and how many layers;
// the volume of one item and the fill of a box.

#include "geometry/Circles.h"
#include "geometry/Ellipses.h"
#include "geometry/ProductLayout.h"
#include "geometry/Volume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

using namespace Quorvik;

namespace {

using EO = ELayoutOrientation;

// A product of type 2 packed as a plain grid of its bounding rectangle: easy to count by hand.
TLayoutProduct GridBox(double L, double W, double H)
{
    TLayoutProduct Product;
    Product.ProductType = 2;
    Product.GridPacking = true;
    Product.LengthMm = L;
    Product.WidthMm = W;
    Product.HeightMm = H;
    Product.AllowBottom = true;
    return Product;
}

struct TLayoutCase
{
    const char *Name;
    TLayoutProduct Product;
    double BoxL, BoxW, BoxH;
    int Items, PlaneCount, Layers;
    EO Orientation;
};

void PrintTo(const TLayoutCase &Case, std::ostream *Stream)
{
    *Stream << Case.Name;
}

template <typename F> TLayoutProduct With(TLayoutProduct Product, F Change)
{
    Change(Product);
    return Product;
}

TLayoutProduct Bulk(double Density, double MaxKg)
{
    TLayoutProduct Product;
    Product.ProductType = 9;
    Product.WeightGram = Density;
    Product.MaxBoxWeightKg = MaxKg;
    Product.Multiplicity = 6;
    Product.MinItemsPerBox = 5;
    Product.MaxItemsPerBox = 0;
    return Product;
}

TLayoutProduct Round(int Type, double D, double H)
{
    TLayoutProduct Product;
    Product.ProductType = Type;
    Product.DiameterMm = D;
    Product.LengthMm = D;
    Product.HeightMm = H;
    return Product;
}

class LayoutTable : public testing::TestWithParam<TLayoutCase>
{
};

TEST_P(LayoutTable, ItemsLayersAndOrientation)
{
    const TLayoutCase &Case = GetParam();
    const TLayoutDetails Details = LayOutProductInBox(&Case.Product, Case.BoxL, Case.BoxW, Case.BoxH);
    EXPECT_EQ(Details.Count, Case.Items);
    EXPECT_EQ(Details.PlaneCount, Case.PlaneCount);
    EXPECT_EQ(Details.Layers, Case.Layers);
    EXPECT_STREQ(OrientationText(Details.Orientation), OrientationText(Case.Orientation));
}

// 100 × 100 × 60 in 300 × 200 × 130: on the bottom 6 a layer in 2 layers (12); on the edge
// 2 a layer in 5 layers (10); on the end 3 a layer in 3 layers (9).
const TLayoutProduct Cube60 = With(GridBox(100, 100, 60), [](TLayoutProduct &P) { P.AllowEdge = P.AllowEnd = true; });

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTable,
    testing::Values(
        // Bulk goods: one "item" filling the box; 400 × 300 × 200 at 1000 kg/m³ weigh 24 kg.
        // Multiplicity and the item limits do not apply to them.
        TLayoutCase{"BulkWithoutLimit", Bulk(1000, 0), 400, 300, 200, 1, 1, 1, EO::loBottom},
        TLayoutCase{"BulkUnderLimit", Bulk(1000, 30), 400, 300, 200, 1, 1, 1, EO::loBottom},
        TLayoutCase{"BulkOverLimit", Bulk(1000, 20), 400, 300, 200, 0, 0, 0, EO::loNone},
        TLayoutCase{"BulkLimitNotSet", Bulk(1000, 99999), 400, 300, 200, 1, 1, 1, EO::loBottom},

        // Tubes stand on their end only, in one layer however tall the box: 30 mm tubes in
        // 300 × 200 shingle along Y, (⌊(200 − 15π·sin 0.881)/30⌋ + 1) · 10 = 60.
        TLayoutCase{"TubeOneLayer", With(Round(4, 30, 150), [](TLayoutProduct &P) { P.AllowEdge = true; }), 300, 200,
                    400, 60, 60, 1, EO::loBottom},
        TLayoutCase{"TubeTallerThanBox", Round(4, 30, 150), 300, 200, 149, 0, 0, 0, EO::loBottom},

        // Height gap: 3 layers of 60 mm in 205 leave 25 mm, more than 20 allowed.
        TLayoutCase{"HeightGapTooLarge", With(GridBox(100, 50, 60), [](TLayoutProduct &P) { P.MaxHeightGapMm = 20; }),
                    400, 300, 205, 0, 0, 0, EO::loBottom},
        TLayoutCase{"HeightGapWithinLimit",
                    With(GridBox(100, 50, 60), [](TLayoutProduct &P) { P.MaxHeightGapMm = 25; }), 400, 300, 205, 72, 24,
                    3, EO::loBottom},
        TLayoutCase{"HeightGapNotSet", With(GridBox(100, 50, 60), [](TLayoutProduct &P) { P.MaxHeightGapMm = 99999; }),
                    400, 300, 205, 72, 24, 3, EO::loBottom},

        // Maximum items: 12 on the bottom is rejected, not cut to 10; the edge with 10 wins.
        TLayoutCase{"BestWithoutMaximum", Cube60, 300, 200, 130, 12, 6, 2, EO::loBottom},
        TLayoutCase{"MaximumRejectsOrientation", With(Cube60, [](TLayoutProduct &P) { P.MaxItemsPerBox = 10; }), 300,
                    200, 130, 10, 2, 5, EO::loEdge},
        TLayoutCase{"MaximumRejectsAll", With(Cube60, [](TLayoutProduct &P) { P.MaxItemsPerBox = 8; }), 300, 200, 130,
                    0, 0, 0, EO::loBottom},
        TLayoutCase{"MaximumNotSet", With(Cube60, [](TLayoutProduct &P) { P.MaxItemsPerBox = 99999; }), 300, 200, 130,
                    12, 6, 2, EO::loBottom},

        // 20 items (5 × 4 in one layer); multiplicity 6 gives 18; 15 kg for 1 kg items then
        // leaves 15, down to 12.
        TLayoutCase{"Multiplicity", With(GridBox(100, 100, 100), [](TLayoutProduct &P) { P.Multiplicity = 6; }), 500,
                    400, 100, 18, 18, 1, EO::loBottom},
        TLayoutCase{"MultiplicityThenWeight",
                    With(GridBox(100, 100, 100),
                         [](TLayoutProduct &P) {
                             P.Multiplicity = 6;
                             P.WeightGram = 1000;
                             P.MaxBoxWeightKg = 15;
                         }),
                    500, 400, 100, 12, 12, 1, EO::loBottom},
        TLayoutCase{"MinimumNotReached", With(GridBox(100, 100, 100), [](TLayoutProduct &P) { P.MinItemsPerBox = 21; }),
                    500, 400, 100, 0, 0, 0, EO::loBottom},
        TLayoutCase{"MinimumReached", With(GridBox(100, 100, 100), [](TLayoutProduct &P) { P.MinItemsPerBox = 20; }),
                    500, 400, 100, 20, 20, 1, EO::loBottom},
        // 12 a layer in 3 layers, cut to 25 by the weight: 12 a layer, 3 layers.
        TLayoutCase{"PartialLastLayer",
                    With(GridBox(100, 100, 100),
                         [](TLayoutProduct &P) {
                             P.WeightGram = 1000;
                             P.MaxBoxWeightKg = 25;
                         }),
                    400, 300, 300, 25, 12, 3, EO::loBottom},

        // A cube fits 27 every way: the earlier orientation keeps a tie.
        TLayoutCase{"TieKeepsBottom",
                    With(GridBox(100, 100, 100), [](TLayoutProduct &P) { P.AllowEdge = P.AllowEnd = true; }), 300, 300,
                    300, 27, 9, 3, EO::loBottom},
        TLayoutCase{"TieKeepsEdge",
                    With(GridBox(100, 100, 100),
                         [](TLayoutProduct &P) {
                             P.AllowBottom = false;
                             P.AllowEdge = P.AllowEnd = true;
                         }),
                    300, 300, 300, 27, 9, 3, EO::loEdge},
        // Without any flag an ordinary product only stands on its bottom: 100 × 20 × 40 does not
        // fit under 30 mm, though on its edge it would fill 3 a layer in 7 layers.
        TLayoutCase{"NoFlagsMeansBottom", With(GridBox(100, 20, 40), [](TLayoutProduct &P) { P.AllowBottom = false; }),
                    300, 300, 30, 0, 0, 0, EO::loBottom},
        TLayoutCase{"OnlyEdgeAllowed",
                    With(GridBox(100, 20, 40),
                         [](TLayoutProduct &P) {
                             P.AllowBottom = false;
                             P.AllowEdge = true;
                         }),
                    300, 300, 30, 21, 3, 7, EO::loEdge},

        // A sausage lies down: 50 × 150 in 400 × 100 × 100 fits 4 a layer, 2 layers on its edge;
        // upright it would not fit at all. A can of the same size without flags only stands.
        TLayoutCase{"SausageWithoutFlags", Round(8, 50, 150), 400, 100, 100, 8, 4, 2, EO::loEdge},
        TLayoutCase{"SausageIgnoresBottom", With(Round(8, 50, 150), [](TLayoutProduct &P) { P.AllowBottom = true; }),
                    400, 100, 100, 8, 4, 2, EO::loEdge},
        TLayoutCase{"CanWithoutFlags", Round(1, 50, 150), 400, 100, 100, 0, 0, 0, EO::loBottom},
        TLayoutCase{"CanOnItsEdge", With(Round(1, 50, 150), [](TLayoutProduct &P) { P.AllowEdge = true; }), 400, 100,
                    100, 8, 4, 2, EO::loEdge},

        // Cans of 58 mm with a 2 mm gap are packed as 60 mm circles: 30 in 400 × 300. A negative
        // gap does not shrink the circle.
        TLayoutCase{"CanWithGap", With(Round(1, 58, 100), [](TLayoutProduct &P) { P.GapLengthMm = 2; }), 400, 300, 100,
                    30, 30, 1, EO::loBottom},
        TLayoutCase{"CanNegativeGap", With(Round(1, 60, 100), [](TLayoutProduct &P) { P.GapLengthMm = -5; }), 400, 300,
                    100, 30, 30, 1, EO::loBottom},
        // The gap on the height counts, also negative.
        TLayoutCase{"HeightGap", With(GridBox(100, 100, 95), [](TLayoutProduct &P) { P.GapHeightMm = 5; }), 100, 100,
                    299, 2, 1, 2, EO::loBottom},

        // Bottles in mixed orientation: 50 × 30 in 114 × 111 fill a pinwheel of 8; as a grid 6.
        TLayoutCase{"BottlesPinwheel", With(GridBox(50, 30, 100), [](TLayoutProduct &P) { P.GridPacking = false; }),
                    114, 111, 100, 8, 8, 1, EO::loBottom},
        TLayoutCase{"BottlesGrid", GridBox(50, 30, 100), 114, 111, 100, 6, 6, 1, EO::loBottom},
        // Hexagons of side 30 in 600 × 400: 91 in a nested pattern.
        TLayoutCase{"Hexagons", With(Round(7, 30, 50), [](TLayoutProduct &P) { P.DiameterMm = 0; }), 600, 400, 50, 91,
                    91, 1, EO::loBottom},

        // Impossible items: nothing, and no orientation.
        TLayoutCase{"NoHeight", GridBox(100, 100, 0), 300, 300, 300, 0, 0, 0, EO::loNone},
        TLayoutCase{"NoLength", GridBox(0, 100, 100), 300, 300, 300, 0, 0, 0, EO::loNone},
        TLayoutCase{"GapEatsWidth", With(GridBox(100, 10, 100), [](TLayoutProduct &P) { P.GapWidthMm = -10; }), 300,
                    300, 300, 0, 0, 0, EO::loNone}));

// The best known patterns against the legacy ones under the product's limits: a better pattern
// must never lose the box. The hexagonal cake of the demo database (side 62 less a 2 mm insert,
// 58 mm high, 1 mm gaps, 470 g) lies 6 a layer in the legacy pattern and 7 in the best known one
// in 380 × 271 × 271, in 4 layers.
struct TPatternLimitCase
{
    const char *Name;
    TLayoutProduct Product;
    double BoxL, BoxW, BoxH;
    int LegacyItems, BestItems, BestPlaneCount;
};

void PrintTo(const TPatternLimitCase &Case, std::ostream *Stream)
{
    *Stream << Case.Name;
}

TLayoutProduct Cake()
{
    TLayoutProduct Product;
    Product.ProductType = 7;
    Product.LengthMm = 62;
    Product.HeightMm = 58;
    Product.InsertHeightMm = 2;
    Product.WeightGram = 470;
    Product.GapLengthMm = Product.GapWidthMm = Product.GapHeightMm = 1;
    Product.AllowBottom = true;
    return Product;
}

class PatternLimitTable : public testing::TestWithParam<TPatternLimitCase>
{
};

TEST_P(PatternLimitTable, BestPatternsNeverLoseToTheLegacyOnes)
{
    const TPatternLimitCase &Case = GetParam();
    TLayoutProduct Product = Case.Product;
    Product.Patterns = ELayerPatterns::lpLegacy;
    EXPECT_EQ(LayOutProductInBox(&Product, Case.BoxL, Case.BoxW, Case.BoxH).Count, Case.LegacyItems);
    Product.Patterns = ELayerPatterns::lpBest;
    const TLayoutDetails Best = LayOutProductInBox(&Product, Case.BoxL, Case.BoxW, Case.BoxH);
    EXPECT_EQ(Best.Count, Case.BestItems);
    EXPECT_GE(Best.Count, Case.LegacyItems);
    EXPECT_EQ(Best.PlaneCount, Case.BestPlaneCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternLimitTable,
    testing::Values(
        TPatternLimitCase{"NoLimits", Cake(), 380, 271, 271, 24, 28, 7},
        // 28 breaks the limit of 24: the legacy 6 a layer keep it (the layer rejected before).
        TPatternLimitCase{"ItemLimit", With(Cake(), [](TLayoutProduct &P) { P.MaxItemsPerBox = 24; }), 380, 271, 271,
                          24, 24, 6},
        // The cake as the demo database has it: at most 24 items and 12 kg, at least 6, in pairs.
        TPatternLimitCase{"AllLimitsOfTheDemoCake",
                          With(Cake(),
                               [](TLayoutProduct &P) {
                                   P.MinItemsPerBox = 6;
                                   P.MaxItemsPerBox = 24;
                                   P.MaxBoxWeightKg = 12;
                                   P.Multiplicity = 2;
                               }),
                          380, 271, 271, 24, 24, 6},
        // 12 kg hold 25 cakes: the best pattern is cut to them, the legacy 24 weigh 11.28 kg.
        TPatternLimitCase{"BoxMass", With(Cake(), [](TLayoutProduct &P) { P.MaxBoxWeightKg = 12; }), 380, 271, 271, 24,
                          25, 7},
        // In eights, 28 round down to 24 like the legacy count; in sevens they stay 28 against 21.
        TPatternLimitCase{"MultiplicityOfEight", With(Cake(), [](TLayoutProduct &P) { P.Multiplicity = 8; }), 380, 271,
                          271, 24, 24, 7},
        TPatternLimitCase{"MultiplicityOfSeven", With(Cake(), [](TLayoutProduct &P) { P.Multiplicity = 7; }), 380, 271,
                          271, 21, 28, 7},
        // At most 26 in fours: 6 a layer keep the limit, and 24 are a multiple of 4.
        TPatternLimitCase{"ItemLimitWithMultiplicity",
                          With(Cake(),
                               [](TLayoutProduct &P) {
                                   P.MaxItemsPerBox = 26;
                                   P.Multiplicity = 4;
                               }),
                          380, 271, 271, 24, 24, 6},
        // Even the legacy layer breaks a limit of 20: the box stays rejected either way.
        TPatternLimitCase{"ItemLimitBelowTheLegacyCount",
                          With(Cake(), [](TLayoutProduct &P) { P.MaxItemsPerBox = 20; }), 380, 271, 271, 0, 0, 0},
        // Cans of 43 mm in 430 × 276, 2 layers: 61 a layer in the legacy lattice, 67 in the best
        // known one. A limit of 128 items allows 64 a layer, which the pattern engine has (fewer
        // rows of the best stack and a row of fewer items).
        TPatternLimitCase{"ItemLimitBetweenLegacyAndBest",
                          With(Round(1, 43, 50),
                               [](TLayoutProduct &P) {
                                   P.AllowBottom = true;
                                   P.MaxItemsPerBox = 128;
                               }),
                          430, 276, 100, 122, 128, 64}));

TEST(ProductLayout, MissingProductGivesNothing)
{
    const TLayoutDetails Details = LayOutProductInBox(nullptr, 300, 300, 300);
    EXPECT_EQ(Details.Count, 0);
    EXPECT_EQ(Details.PlaneCount, 0);
    EXPECT_EQ(Details.Layers, 0);
    EXPECT_EQ(Details.Orientation, EO::loNone);
    EXPECT_STREQ(OrientationText(EO::loNone), "");
}

TEST(ProductLayout, OrientationTexts)
{
    EXPECT_EQ(std::string(OrientationText(EO::loBottom)), "\xD0\xBD\xD0\xB0 \xD0\xB4\xD0\xBD\xD0\xBE");
    EXPECT_EQ(std::string(OrientationText(EO::loEdge)), "на ребро");
    EXPECT_EQ(std::string(OrientationText(EO::loEnd)), "на торец");
}

TEST(ProductLayout, EllipsesUseTheRawSizesAndTheirGaps)
{
    // An oval product is packed by the ellipse packer with its own length, width and gaps; the
    // layers come from the height with its gap.
    TLayoutProduct Oval;
    Oval.ProductType = 3;
    Oval.LengthMm = 90;
    Oval.WidthMm = 50;
    Oval.HeightMm = 70;
    Oval.GapLengthMm = -2;
    Oval.GapWidthMm = -3;
    const int PerLayer = PackEllipses(500, 400, 90, 50, -2, -3).Count;
    ASSERT_GT(PerLayer, 0);
    const TLayoutDetails Details = LayOutProductInBox(&Oval, 500, 400, 215);
    EXPECT_EQ(Details.Count, PerLayer * 3);
    EXPECT_EQ(Details.PlaneCount, PerLayer);
    EXPECT_EQ(Details.Layers, 3);
}

TEST(ProductLayout, BucketsUseTheirTopDiameter)
{
    // A bucket whose insert is half its height or more is packed as circles of the top diameter.
    TLayoutProduct Bucket;
    Bucket.ProductType = 10;
    Bucket.LengthMm = 60;
    Bucket.DiameterMm = 60;
    Bucket.WidthMm = 50;
    Bucket.HeightMm = 100;
    Bucket.InsertHeightMm = 50;
    EXPECT_EQ(LayOutProductInBox(&Bucket, 400, 300, 100).Count, CountCircles(400, 300, 60));
}

TEST(LimitsAndShapes, IsLimitSet)
{
    for (double Unset : {0.0, -1.0, 99999.0, 1e6})
        EXPECT_FALSE(IsLimitSet(Unset)) << Unset;
    for (double Set : {1e-9, 1.0, 99998.99})
        EXPECT_TRUE(IsLimitSet(Set)) << Set;
}

TEST(LimitsAndShapes, IsRoundProduct)
{
    struct TCase
    {
        int Type;
        double Diameter, Length;
        bool Round;
    };
    for (const TCase &Case :
         {TCase{1, 60, 0, true}, TCase{8, 0, 60, true}, TCase{10, 60, 60, true}, TCase{1, 0, 0, false},
          TCase{4, 60, 60, false}, TCase{7, 60, 60, false}, TCase{3, 60, 60, false}}) {
        TLayoutProduct Product;
        Product.ProductType = Case.Type;
        Product.DiameterMm = Case.Diameter;
        Product.LengthMm = Case.Length;
        EXPECT_EQ(IsRoundProduct(Product), Case.Round) << "type " << Case.Type;
    }
}

TEST(Volume, OneItemPerType)
{
    constexpr double Pi = std::numbers::pi;
    struct TCase
    {
        const char *Name;
        int Type;
        double L, W, H, D, Insert;
        double Volume;
    };
    for (const TCase &Case : {
             TCase{"can by diameter", 1, 70, 0, 100, 80, 0, Pi * 80 * 80 / 4 * 100},
             TCase{"sausage by length", 8, 80, 0, 100, 0, 0, Pi * 80 * 80 / 4 * 100},
             TCase{"bottle", 2, 100, 50, 20, 0, 0, 100000},
             TCase{"ellipse", 3, 100, 50, 20, 0, 0, Pi * 100 * 50 / 4 * 20},
             TCase{"tube", 4, 40, 0, 100, 0, 0, 0.56 * Pi * 40 * 40 / 4 * 100},
             TCase{"hexagon", 7, 10, 0, 10, 10, 0, 3 * std::sqrt(3.0) * 100 / 2 * 10},
             TCase{"bucket", 10, 100, 80, 100, 100, 0, Pi * (10000 + 8000 + 6400) / 12 * 100},
             TCase{"bucket wider at the bottom", 10, 100, 120, 100, 100, 0, 0},
             TCase{"flat lens", 6, 100, 60, 10, 0, 60, 100 * 60 * 10},
             TCase{"lens too narrow", 6, 100, 60, 10, 0, 70, 0},
             TCase{"reserved", 5, 100, 100, 100, 0, 0, 0},
             TCase{"bulk", 9, 100, 100, 100, 0, 0, 0},
             TCase{"no height", 2, 100, 50, 0, 0, 0, 0},
         }) {
        TLayoutProduct Product;
        Product.ProductType = Case.Type;
        Product.LengthMm = Case.L;
        Product.WidthMm = Case.W;
        Product.HeightMm = Case.H;
        Product.DiameterMm = Case.D;
        Product.InsertHeightMm = Case.Insert;
        EXPECT_NEAR(ProductVolume(&Product), Case.Volume, 1e-6 * std::max(1.0, Case.Volume)) << Case.Name;
    }
    EXPECT_EQ(ProductVolume(nullptr), 0);
}

TEST(Volume, LensAreaMatchesItsOutline)
{
    // Integrate the width of a lens 100 long, 60 wide in the middle and 20 at its flat ends
    // along its length: the two side arcs of radius (L² + Δ²)/(4Δ) through the corners.
    const double L = 100, Wmax = 60, Wmin = 20, Delta = Wmax - Wmin;
    const double R = (L * L + Delta * Delta) / (4 * Delta);
    const int Steps = 20000;
    double Area = 0;
    for (int i = 0; i < Steps; ++i) {
        const double v = -L / 2 + (i + 0.5) * L / Steps;
        Area += 2 * (Wmax / 2 - R + std::sqrt(R * R - v * v)) * L / Steps;
    }
    TLayoutProduct Lens;
    Lens.ProductType = 6;
    Lens.LengthMm = L;
    Lens.WidthMm = Wmax;
    Lens.InsertHeightMm = Wmin;
    Lens.HeightMm = 1;
    EXPECT_NEAR(ProductVolume(&Lens), Area, 1e-3);
}

TEST(Volume, EffectiveFillPercent)
{
    const TLayoutProduct Bottle = GridBox(100, 50, 20); // 100 000 mm³
    EXPECT_NEAR(EffectiveFillPercent(&Bottle, 12, 200, 300, 100), 20, 1e-12);
    EXPECT_EQ(EffectiveFillPercent(&Bottle, 0, 200, 300, 100), 0);
    EXPECT_EQ(EffectiveFillPercent(&Bottle, 12, 200, 0, 100), 0);
    EXPECT_EQ(EffectiveFillPercent(nullptr, 12, 200, 300, 100), 0);
    TLayoutProduct BulkGoods;
    BulkGoods.ProductType = 9;
    EXPECT_EQ(EffectiveFillPercent(&BulkGoods, 1, 200, 300, 100), 100);
}

} // namespace
