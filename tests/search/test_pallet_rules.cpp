// The warehouse's rules of a pallet load: the overhang and the centred layer, interlocked layers
// and their bond, the mass limit, pallets two high in a container, and the order of a quantity.

#include "search/BoxMass.h"
#include "search/BoxTransport.h"
#include "search/ContainerLoad.h"
#include "search/OrderQuantities.h"
#include "search/PalletBond.h"
#include "search/PalletLoad.h"
#include "search/PalletScene.h"
#include "search/TransportCatalog.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Quorvik;

namespace {

TPallet EuroPallet(TPalletRules Rules = TPalletRules(), double MaxLoadHeightMm = 1800)
{
    TPallet pallet{1200, 800, 150, MaxLoadHeightMm};
    pallet.Rules = Rules;
    return pallet;
}

TPalletRules Overhang(double Length, double Width)
{
    TPalletRules rules;
    rules.OverhangLengthMm = Length;
    rules.OverhangWidthMm = Width;
    return rules;
}

TPalletRules Interlocked()
{
    TPalletRules rules;
    rules.Stacking = EPalletStacking::Interlocked;
    return rules;
}

// The box round the boxes of a layer.
struct TExtent
{
    double MinX = 1e300;
    double MinY = 1e300;
    double MaxX = -1e300;
    double MaxY = -1e300;
};

TExtent ExtentOf(const TMeroltRectangles &Layer)
{
    TExtent extent;
    for (const TMeroltRectangle &r : Layer) {
        extent.MinX = std::min(extent.MinX, r.X);
        extent.MinY = std::min(extent.MinY, r.Y);
        extent.MaxX = std::max(extent.MaxX, r.X + r.Width);
        extent.MaxY = std::max(extent.MaxY, r.Y + r.Height);
    }
    return extent;
}

bool Overlap(const TMeroltRectangle &A, const TMeroltRectangle &B)
{
    const double e = 1e-9;
    return A.X + e < B.X + B.Width && B.X + e < A.X + A.Width && A.Y + e < B.Y + B.Height && B.Y + e < A.Y + A.Height;
}

// Every box of the layer is one of the box's two footprints, inside the area and apart from the others.
void ExpectSoundLayer(const TMeroltRectangles &Layer, const TBoxSizes &Box, double MinX, double MinY, double MaxX,
                      double MaxY)
{
    for (std::size_t i = 0; i < Layer.size(); ++i) {
        const TMeroltRectangle &r = Layer[i];
        EXPECT_TRUE((r.Width == Box.LengthMm && r.Height == Box.WidthMm) ||
                    (r.Width == Box.WidthMm && r.Height == Box.LengthMm))
            << i;
        EXPECT_TRUE(r.X >= MinX - 1e-6 && r.Y >= MinY - 1e-6 && r.X + r.Width <= MaxX + 1e-6 &&
                    r.Y + r.Height <= MaxY + 1e-6)
            << i << ": " << r.X << ", " << r.Y;
        for (std::size_t j = i + 1; j < Layer.size(); ++j)
            EXPECT_FALSE(Overlap(r, Layer[j])) << i << " and " << j;
    }
}

} // namespace

TEST(PalletRulesTest, OverhangWidensTheCountedLayer)
{
    struct TCase
    {
        TBoxSizes Box;
        double OverhangLength;
        double OverhangWidth;
        int PerLayer;
    };
    const TCase cases[] = {
        {{290, 280, 200}, 0, 0, 8},     {{290, 280, 200}, 20, 20, 12}, // 1240 × 840: 4 × 3
        {{400, 300, 200}, 0, 0, 8},     {{400, 300, 200}, 0, -700, 0}, // no deck left across the width
        {{400, 300, 200}, 1e300, 0, 0},                                // no packable size
    };
    for (const TCase &c : cases) {
        const TPallet pallet = EuroPallet(Overhang(c.OverhangLength, c.OverhangWidth));
        const TPalletLoad load = CalculatePalletLoad(pallet, c.Box, 1);
        EXPECT_EQ(load.BoxesPerLayer, c.PerLayer)
            << c.Box.LengthMm << " x " << c.Box.WidthMm << " overhang " << c.OverhangLength << ", " << c.OverhangWidth;
        TMeroltRectangles layer;
        BuildPalletLayer(layer, pallet, c.Box);
        if (c.PerLayer > 0) {
            EXPECT_EQ(static_cast<int>(layer.size()), c.PerLayer);
            ExpectSoundLayer(layer, c.Box, -c.OverhangLength, -c.OverhangWidth, 1200 + c.OverhangLength,
                             800 + c.OverhangWidth);
        }
    }
    // An underhang keeps the boxes inside the deck's edge.
    const TPallet under = EuroPallet(Overhang(-10, -10));
    const TPalletLoad load = CalculatePalletLoad(under, {400, 300, 200}, 1);
    EXPECT_GT(load.BoxesPerLayer, 0);
    EXPECT_LT(load.BoxesPerLayer, 8);
    TMeroltRectangles layer;
    BuildPalletLayer(layer, under, {400, 300, 200});
    ExpectSoundLayer(layer, {400, 300, 200}, 10, 10, 1190, 790);
}

TEST(PalletRulesTest, TheLayerIsCentredOnThePallet)
{
    // 8 boxes of 290 × 280 leave margins on the deck; 12 with the overhang reach beyond it alike.
    for (const double overhang : {0.0, 20.0}) {
        TMeroltRectangles layer;
        BuildPalletLayer(layer, EuroPallet(Overhang(overhang, overhang)), {290, 280, 200});
        ASSERT_FALSE(layer.empty());
        const TExtent extent = ExtentOf(layer);
        EXPECT_NEAR(extent.MinX, 1200 - extent.MaxX, 1e-9) << overhang;
        EXPECT_NEAR(extent.MinY, 800 - extent.MaxY, 1e-9) << overhang;
        if (overhang == 0) {
            EXPECT_GT(extent.MinX, 0); // four boxes along 1200 mm leave a margin on each side
            EXPECT_GT(extent.MinY, 0);
        } else {
            // Three rows of 280 mm across 840 mm: the overhang of 20 mm is taken on both long sides.
            EXPECT_NEAR(extent.MinY, -20, 1e-9);
        }
    }
}

TEST(PalletRulesTest, BondCountsBoxesOnTwoSupports)
{
    const TMeroltRectangles lower = {{0, 0, 100, 100}, {100, 0, 100, 100}};
    struct TCase
    {
        TMeroltRectangles Upper;
        double Bond;
    };
    const TCase cases[] = {
        {{{0, 0, 100, 100}}, 0},                       // straight on one box
        {{{50, 0, 100, 100}}, 100},                    // on both halves
        {{{5, 0, 100, 100}}, 0},                       // 5 % on the second box is no support
        {{{10, 0, 100, 100}}, 100},                    // 10 % is
        {{{50, 0, 100, 100}, {150, 0, 100, 100}}, 50}, // the second one half off the layer
        {{}, 0},
    };
    for (const TCase &c : cases)
        EXPECT_DOUBLE_EQ(BondPercent(lower, c.Upper), c.Bond) << c.Upper.size();
    EXPECT_DOUBLE_EQ(BondPercent({}, {{0, 0, 10, 10}}), 0);
}

TEST(PalletRulesTest, InterlockedLayersBondOrSayThatNoneExists)
{
    struct TCase
    {
        TBoxSizes Box;
        bool Exists;
        double Bond;
    };
    const TCase cases[] = {
        {{300, 200, 200}, true, 100}, // rows turned either way bridge the joints below
        {{600, 400, 200}, false, 0},  // 2 × 2 filling the deck: every turn or mirror is the same block
    };
    for (const TCase &c : cases) {
        const TPallet pallet = EuroPallet(Interlocked());
        const TPalletLoad load = CalculatePalletLoad(pallet, c.Box, 1);
        EXPECT_EQ(load.InterlockExists, c.Exists) << c.Box.LengthMm;
        EXPECT_DOUBLE_EQ(load.BondPercent, c.Bond) << c.Box.LengthMm;
        const TPalletLayers layers = BuildPalletLayers(pallet, c.Box);
        ASSERT_EQ(layers.Alternate.size(), layers.Layer.size());
        EXPECT_EQ(static_cast<int>(layers.Layer.size()), load.BoxesPerLayer);
        ExpectSoundLayer(layers.Alternate, c.Box, 0, 0, 1200, 800);
        // The figure is the lower share of the two ways the layers stand on each other.
        EXPECT_DOUBLE_EQ(
            std::min(BondPercent(layers.Layer, layers.Alternate), BondPercent(layers.Alternate, layers.Layer)), c.Bond);
        // Columns: the same layer every time, and nothing claimed.
        const TPalletLoad columns = CalculatePalletLoad(EuroPallet(), c.Box, 1);
        EXPECT_FALSE(columns.InterlockExists);
        EXPECT_EQ(columns.BondPercent, 0);
        EXPECT_EQ(columns.BoxesPerPallet, load.BoxesPerPallet);
    }
}

TEST(PalletRulesTest, TheMassLimitCutsTheLayers)
{
    // 400 × 260 boxes: 9 a layer, 8 layers of 200 mm up to 1800 mm.
    const TBoxSizes box{400, 260, 200};
    struct TCase
    {
        double BoxMass;
        double Tare;
        double Limit;
        bool PartialTop;
        int Layers;
        int TopLayer;
        qint64 Boxes;
        EPalletLimit LimitedBy;
    };
    const TCase cases[] = {
        {12, 0, 500, false, 4, 0, 36, EPalletLimit::Mass},
        {12, 0, 500, true, 4, 5, 41, EPalletLimit::Mass},
        {12, 20, 500, true, 4, 4, 40, EPalletLimit::Mass},  // the tare counts: 480 kg for boxes
        {12, 0, 0, false, 8, 0, 72, EPalletLimit::Height},  // no limit
        {0, 0, 500, false, 8, 0, 72, EPalletLimit::Height}, // the box's mass not known
        {12, 0, 2000, false, 8, 0, 72, EPalletLimit::Height},
        {12, 0, 864, false, 8, 0, 72, EPalletLimit::Height}, // reached exactly
        {12, 0, 100, false, 0, 0, 0, EPalletLimit::Mass},    // not one full layer
        {12, 0, 100, true, 0, 8, 8, EPalletLimit::Mass},
        {12, 600, 500, true, 0, 0, 0, EPalletLimit::Mass}, // the tare alone is too heavy
    };
    for (const TCase &c : cases) {
        TPalletRules rules;
        rules.MaxGrossKg = c.Limit;
        rules.PartialTopLayer = c.PartialTop;
        TPallet pallet = EuroPallet(rules);
        pallet.TareKg = c.Tare;
        const TPalletLoad load = CalculatePalletLoad(pallet, box, 2, c.BoxMass);
        SCOPED_TRACE(testing::Message() << c.BoxMass << " kg, tare " << c.Tare << ", limit " << c.Limit);
        EXPECT_EQ(load.Layers, c.Layers);
        EXPECT_EQ(load.TopLayerBoxes, c.TopLayer);
        EXPECT_EQ(load.BoxesPerPallet, c.Boxes);
        EXPECT_EQ(load.ItemsPerPallet, 2 * c.Boxes);
        EXPECT_EQ(load.LimitedBy, c.LimitedBy);
        if (c.Boxes > 0) {
            EXPECT_EQ(load.BoxesPerLayer, 9);
            EXPECT_DOUBLE_EQ(load.GrossMassKg, c.BoxMass > 0 ? c.Tare + c.Boxes * c.BoxMass : 0);
            EXPECT_DOUBLE_EQ(load.LoadHeightMm, 150 + (c.Layers + (c.TopLayer > 0 ? 1 : 0)) * 200);
        }
    }
    EXPECT_STREQ(PalletLimitName(EPalletLimit::Height), "height");
    EXPECT_STREQ(PalletLimitName(EPalletLimit::Mass), "mass");
}

TEST(PalletRulesTest, PalletsStandTwoHighWhenTheyFit)
{
    const TContainer container{QString(), 5867, 2330, 2350};
    const TBoxSizes box{400, 300, 200};
    const TPallet low = EuroPallet(TPalletRules(), 1100); // 4 layers: 950 mm with the deck
    const TPallet high = EuroPallet();                    // 8 layers: 1750 mm
    for (const bool isLow : {true, false}) {
        const TPallet &pallet = isLow ? low : high;
        const TPalletLoad load = CalculatePalletLoad(pallet, box, 1);
        const TContainerLoad side = LoadPalletsIntoContainer(container, pallet, load);
        const TContainerLoad stacked = LoadPalletsIntoContainer(container, pallet, load, true);
        ASSERT_GT(side.PalletsPerContainer, 0);
        EXPECT_EQ(side.Tiers, 1);
        const bool fits = 2 * load.LoadHeightMm <= container.HeightMm;
        EXPECT_EQ(fits, isLow);
        EXPECT_EQ(stacked.Tiers, fits ? 2 : 1) << load.LoadHeightMm;
        EXPECT_EQ(stacked.PalletsPerContainer, side.PalletsPerContainer * stacked.Tiers);
        EXPECT_EQ(stacked.BoxesPerContainer, stacked.PalletsPerContainer * load.BoxesPerPallet);
    }
}

TEST(PalletRulesTest, ThePayloadCapsTheContainer)
{
    const TBoxSizes box{400, 300, 200};
    const TPallet pallet = EuroPallet(TPalletRules(), 1100);
    const TPalletLoad plain = CalculatePalletLoad(pallet, box, 1);
    const TPalletLoad heavy = CalculatePalletLoad(pallet, box, 1, 100); // 32 boxes: 3 200 kg with the tare 0
    ASSERT_DOUBLE_EQ(heavy.GrossMassKg, 3200);
    TContainer container{QString(), 5867, 2330, 2350};
    container.PayloadKg = 3.5 * 3200;
    const TContainerLoad capped = LoadPalletsIntoContainer(container, pallet, heavy, true);
    EXPECT_EQ(capped.PalletsPerContainer, 3);
    EXPECT_TRUE(capped.LimitedByPayload);
    EXPECT_EQ(capped.Tiers, 1); // the floor already holds more than the payload carries
    // Unknown masses or payload leave the room alone.
    EXPECT_FALSE(LoadPalletsIntoContainer(container, pallet, plain, true).LimitedByPayload);
    container.PayloadKg = 0;
    EXPECT_FALSE(LoadPalletsIntoContainer(container, pallet, heavy, true).LimitedByPayload);
    // Boxes loaded directly.
    container.PayloadKg = 1000;
    const TContainerLoad direct = LoadBoxesIntoContainer(container, box, 3, 30);
    EXPECT_EQ(direct.BoxesPerContainer, 33);
    EXPECT_EQ(direct.ItemsPerContainer, 99);
    EXPECT_TRUE(direct.LimitedByPayload);
    EXPECT_EQ(WithinPayload(0, 10, 7), 7);
    EXPECT_EQ(WithinPayload(100, 0, 7), 7);
    EXPECT_EQ(WithinPayload(100, 10, 7), 7);
    EXPECT_EQ(WithinPayload(100, 30, 7), 3);
}

TEST(PalletRulesTest, TheListsGiveTareAndPayload)
{
    EXPECT_DOUBLE_EQ(PalletTareKg(QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84")), 25);
    EXPECT_DOUBLE_EQ(PalletTareKg(QStringLiteral("1200 x 1000")), 33);
    EXPECT_DOUBLE_EQ(PalletTareKg(QStringLiteral("1000 × 1200")), DefaultPalletTareKg);
    EXPECT_DOUBLE_EQ(PalletTareKg(QStringLiteral("поддон")), DefaultPalletTareKg);
    EXPECT_DOUBLE_EQ(ContainerPayloadKg(QStringLiteral("№12: 5867 × 2330 × 2350 мм")), 28200);
    EXPECT_DOUBLE_EQ(ContainerPayloadKg(QStringLiteral("№8")), 26700);
    EXPECT_DOUBLE_EQ(ContainerPayloadKg(QStringLiteral("№1: 2000 × 1200 × 2200 мм")), 0);
    EXPECT_DOUBLE_EQ(ContainerPayloadKg(QStringLiteral("5867 × 2330 × 2350")), 0);
    const auto read = ReadContainer(QStringLiteral("№9"));
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(read->PayloadKg, 26700);
}

TEST(PalletRulesTest, TheOrderSplitsIntoPallets)
{
    EXPECT_EQ(BoxesForItems(10000, 24), 417);
    EXPECT_EQ(BoxesForItems(240, 24), 10);
    EXPECT_EQ(BoxesForItems(0, 24), 0);
    EXPECT_EQ(BoxesForItems(10, 0), 0);
    struct TCase
    {
        qint64 Boxes;
        qint64 PerPallet;
        qint64 PalletsPerContainer;
        qint64 BoxesPerContainer;
        TOrderQuantities Expected;
    };
    const TCase cases[] = {
        {417, 54, 0, 0, {417, 7, 39, 8, 0}},
        {417, 54, 5, 0, {417, 7, 39, 8, 2}},
        {432, 54, 8, 0, {432, 8, 0, 8, 1}},
        {417, 0, 0, 100, {417, 0, 0, 0, 5}}, // boxes directly in the container
        {0, 54, 5, 0, {}},
    };
    for (const TCase &c : cases) {
        const TOrderQuantities order = SplitOrder(c.Boxes, c.PerPallet, c.PalletsPerContainer, c.BoxesPerContainer);
        EXPECT_EQ(order.Boxes, c.Expected.Boxes) << c.Boxes;
        EXPECT_EQ(order.FullPallets, c.Expected.FullPallets) << c.Boxes;
        EXPECT_EQ(order.LastPalletBoxes, c.Expected.LastPalletBoxes) << c.Boxes;
        EXPECT_EQ(order.Pallets, c.Expected.Pallets) << c.Boxes;
        EXPECT_EQ(order.Containers, c.Expected.Containers) << c.Boxes;
    }
}

TEST(PalletRulesTest, TheMassOfAFilledBox)
{
    TProductSnapshot product;
    product.WeightGram = 500;
    TCardboardParameters board;
    board.LayerCount = 3;
    EXPECT_GT(BoardGrammageGm2(board), 0);
    board.GrammageGm2 = 600;
    EXPECT_DOUBLE_EQ(BoardGrammageGm2(board), 600);
    EXPECT_DOUBLE_EQ(ItemsMassKg(product, 24, 400, 300, 200), 12);
    EXPECT_DOUBLE_EQ(BlankMassKg(1.5, 600), 0.9);
    EXPECT_DOUBLE_EQ(BoxGrossMassKg(product, 24, 400, 300, 200, 1.5, 600), 12.9);
    // Bulk goods: the bulk density (kg/m³) by the box volume.
    product.ProductType = static_cast<int>(EProductShape::Bulk);
    product.WeightGram = 800;
    EXPECT_DOUBLE_EQ(ItemsMassKg(product, 1, 500, 400, 250), 40);
    product.WeightGram = -5;
    EXPECT_DOUBLE_EQ(ItemsMassKg(product, 1, 500, 400, 250), 0);
}

TEST(PalletRulesTest, TheSceneAlternatesInterlockedLayers)
{
    // The footprints of the boxes of each layer, in the order drawn.
    const auto footprints = [](const TScene &Scene, int Layer) {
        std::vector<std::pair<double, double>> corners;
        for (const TSceneSolid &solid : Scene.Solids)
            if (solid.Role == ESolidRole::LoadedBox && solid.Layer == Layer) {
                const TSceneBounds bounds = SolidBounds(solid);
                corners.emplace_back(bounds.Min.X, bounds.Min.Y);
            }
        std::sort(corners.begin(), corners.end());
        return corners;
    };
    const TBoxSizes box{300, 200, 200};
    const TScene interlocked = BuildPalletScene({EuroPallet(Interlocked()), box});
    ASSERT_GE(interlocked.Layers, 3);
    EXPECT_NE(footprints(interlocked, 0), footprints(interlocked, 1));
    EXPECT_EQ(footprints(interlocked, 0), footprints(interlocked, 2));
    EXPECT_EQ(footprints(interlocked, 1).size(), footprints(interlocked, 0).size());
    const TScene columns = BuildPalletScene({EuroPallet(), box});
    EXPECT_EQ(footprints(columns, 0), footprints(columns, 1));
    EXPECT_EQ(footprints(columns, 0), footprints(interlocked, 0));
}
