// The solid scene of a filled box holds the items the layout counts, each where its layer put it:
// inside the box, none overlapping another, along the box side the orientation stands them on.

#include "geometry/ProductLayout.h"
#include "model/Models.h"
#include "search/BoxScene.h"
#include "search/LayoutDetails.h"
#include "search/PalletScene.h"

#include "support/LayoutFixtures.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>

using namespace Quorvik;
using QuorvikTest::MakeBox;
using QuorvikTest::MakeProduct;

namespace {

struct TSceneCase
{
    const char *Name;
    TProductSnapshot Product;
    TBoxResult Box;
    ELayerPatterns Patterns;
    const char *Orientation;
    int Axis; // the scene axis the item height runs along
};

std::vector<TSceneCase> SceneCases()
{
    TProductSnapshot spacedCan = MakeProduct(1, 0, 0, 100, 58);
    spacedCan.GapLengthMm = 2;
    TProductSnapshot heavyCan = MakeProduct(1, 0, 0, 60, 50);
    heavyCan.WeightGram = 400;
    heavyCan.MaxBoxWeightKg = 10; // 25 cans: the top layer is not full
    TProductSnapshot lyingCan = MakeProduct(1, 0, 0, 380, 60);
    lyingCan.AllowEdge = true;
    TProductSnapshot sausage = MakeProduct(8, 45, 0, 290, 45);
    TProductSnapshot bottle = MakeProduct(2, 63, 41, 150);
    bottle.GapLengthMm = 2;
    bottle.GapWidthMm = 1;
    TProductSnapshot gridBottle = MakeProduct(2, 63, 41, 150);
    gridBottle.GridPacking = true;
    gridBottle.GapHeightMm = 5;
    TProductSnapshot standingBottle = MakeProduct(2, 100, 60, 30);
    standingBottle.AllowEnd = true;
    TProductSnapshot ellipse = MakeProduct(3, 90, 60, 50);
    ellipse.GapLengthMm = -3;
    ellipse.GapWidthMm = -3;
    ellipse.AllowEnd = true;
    TProductSnapshot lens = MakeProduct(6, 90, 50, 40);
    lens.InsertHeightMm = 30;
    TProductSnapshot bucket = MakeProduct(10, 0, 85, 120, 110);
    bucket.InsertHeightMm = 20;
    bucket.GapLengthMm = 10;
    return {
        {"can", spacedCan, MakeBox(400, 300, 210), ELayerPatterns::lpLegacy, "на дно", 2},
        {"can, best pattern", MakeProduct(1, 0, 0, 100, 58), MakeBox(415, 290, 210), ELayerPatterns::lpBest, "на дно",
         2},
        {"can, part of a layer", heavyCan, MakeBox(300, 200, 130), ELayerPatterns::lpLegacy, "на дно", 2},
        {"can on its side", lyingCan, MakeBox(400, 300, 200), ELayerPatterns::lpLegacy, "на ребро", 0},
        {"sausage", sausage, MakeBox(300, 400, 200), ELayerPatterns::lpLegacy, nullptr, -1},
        {"bottle", bottle, MakeBox(400, 300, 160), ELayerPatterns::lpLegacy, "на дно", 2},
        {"bottle, best pattern", bottle, MakeBox(400, 300, 160), ELayerPatterns::lpBest, "на дно", 2},
        {"bottle in a grid", gridBottle, MakeBox(400, 300, 330), ELayerPatterns::lpLegacy, "на дно", 2},
        {"bottle on end", standingBottle, MakeBox(400, 300, 110), ELayerPatterns::lpLegacy, "на торец", 1},
        {"ellipse", ellipse, MakeBox(400, 300, 210), ELayerPatterns::lpLegacy, nullptr, -1},
        {"tube", MakeProduct(4, 0, 0, 150, 50), MakeBox(300, 400, 230), ELayerPatterns::lpLegacy, "на дно", 2},
        {"lens", lens, MakeBox(400, 300, 230), ELayerPatterns::lpLegacy, "на дно", 2},
        {"hexagon", MakeProduct(7, 35, 0, 40), MakeBox(400, 300, 230), ELayerPatterns::lpLegacy, "на дно", 2},
        {"hexagon, best pattern", MakeProduct(7, 35, 0, 40), MakeBox(400, 300, 230), ELayerPatterns::lpBest, "на дно",
         2},
        {"bucket", bucket, MakeBox(400, 300, 250), ELayerPatterns::lpLegacy, "на дно", 2},
        {"reserved shape", MakeProduct(5, 50, 30, 20), MakeBox(200, 130, 70), ELayerPatterns::lpLegacy, "на дно", 2},
    };
}

int AxisOf(const QString &Orientation)
{
    if (Orientation == QStringLiteral("на ребро"))
        return 0;
    if (Orientation == QStringLiteral("на торец"))
        return 1;
    return 2;
}

std::vector<const TSceneSolid *> SolidsOf(const TScene &Scene, ESolidRole Role)
{
    std::vector<const TSceneSolid *> solids;
    for (const TSceneSolid &solid : Scene.Solids)
        if (solid.Role == Role)
            solids.push_back(&solid);
    return solids;
}

} // namespace

TEST(BoxScene, HoldsTheCountedItemsInsideTheBoxWithoutOverlap)
{
    for (const TSceneCase &c : SceneCases()) {
        SCOPED_TRACE(c.Name);
        int planeCount = 0;
        int layers = 0;
        QString orientation;
        const int count = CalculateLayoutDetails(&c.Product, &c.Box, planeCount, layers, orientation, c.Patterns);
        ASSERT_GT(count, 0);
        if (c.Orientation) {
            EXPECT_EQ(orientation, QString::fromUtf8(c.Orientation));
        }
        const int axis = c.Axis >= 0 ? c.Axis : AxisOf(orientation);

        const TScene scene = BuildBoxScene(&c.Product, &c.Box, c.Patterns, 4);
        const std::vector<const TSceneSolid *> items = SolidsOf(scene, ESolidRole::Item);
        EXPECT_EQ(static_cast<int>(items.size()), count);
        EXPECT_EQ(scene.Layers, layers);
        std::vector<int> perLayer(static_cast<size_t>(std::max(layers, 0)), 0);
        for (const TSceneSolid *item : items) {
            EXPECT_EQ(item->Axis, axis);
            ASSERT_GE(item->Layer, 0);
            ASSERT_LT(item->Layer, layers);
            ++perLayer[static_cast<size_t>(item->Layer)];
            const TSceneBounds b = SolidBounds(*item);
            EXPECT_GE(b.Min.X, -1e-6);
            EXPECT_GE(b.Min.Y, -1e-6);
            EXPECT_GE(b.Min.Z, -1e-6);
            EXPECT_LE(b.Max.X, c.Box.LengthMm + 1e-6);
            EXPECT_LE(b.Max.Y, c.Box.WidthMm + 1e-6);
            EXPECT_LE(b.Max.Z, c.Box.HeightMm + 1e-6);
        }
        // Full layers below, the rest on top.
        for (int i = 0; i + 1 < layers; ++i)
            EXPECT_EQ(perLayer[static_cast<size_t>(i)], planeCount) << "layer " << i;
        if (layers > 0) {
            EXPECT_EQ(perLayer.back(), count - (layers - 1) * planeCount);
        }
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j)
                ASSERT_FALSE(SolidsOverlap(*items[i], *items[j], 1e-6)) << "items " << i << " and " << j;
        // Six walls around the inner box, none cutting into an item or another wall.
        const std::vector<const TSceneSolid *> walls = SolidsOf(scene, ESolidRole::BoxWall);
        ASSERT_EQ(walls.size(), 6U);
        for (size_t i = 0; i < walls.size(); ++i) {
            for (size_t j = i + 1; j < walls.size(); ++j)
                EXPECT_FALSE(SolidsOverlap(*walls[i], *walls[j]));
            for (const TSceneSolid *item : items)
                EXPECT_FALSE(SolidsOverlap(*walls[i], *item));
        }
    }
}

TEST(BoxScene, ItemsStandWhereTheFlatLayerPutsThem)
{
    // Four cans of 100 mm in a 200 × 200 box: one in each quarter, standing 50 mm high.
    const TProductSnapshot can = MakeProduct(1, 0, 0, 50, 100);
    const TBoxResult box = MakeBox(200, 200, 50);
    const TScene scene = BuildBoxScene(&can, &box);
    const std::vector<const TSceneSolid *> items = SolidsOf(scene, ESolidRole::Item);
    ASSERT_EQ(items.size(), 4U);
    std::vector<std::pair<double, double>> centres;
    for (const TSceneSolid *item : items) {
        const TSceneBounds b = SolidBounds(*item);
        EXPECT_NEAR(b.Max.X - b.Min.X, 100, 0.01);
        EXPECT_DOUBLE_EQ(b.Min.Z, 0);
        EXPECT_DOUBLE_EQ(b.Max.Z, 50);
        centres.emplace_back(std::round((b.Min.X + b.Max.X) / 2), std::round((b.Min.Y + b.Max.Y) / 2));
    }
    std::sort(centres.begin(), centres.end());
    const std::vector<std::pair<double, double>> quarters = {{50, 50}, {50, 150}, {150, 50}, {150, 150}};
    EXPECT_EQ(centres, quarters);
}

TEST(BoxScene, BucketsNarrowTowardsTheirBottom)
{
    TProductSnapshot bucket = MakeProduct(10, 0, 85, 120, 110);
    bucket.InsertHeightMm = 20;
    bucket.GapLengthMm = 10;
    const TBoxResult box = MakeBox(400, 300, 250);
    const TScene scene = BuildBoxScene(&bucket, &box);
    int upright = 0;
    int inverted = 0;
    for (const TSceneSolid *item : SolidsOf(scene, ESolidRole::Item)) {
        const auto width = [](const std::vector<TSectionPoint> &Ring) {
            double low = Ring.front().U;
            double high = low;
            for (const TSectionPoint &p : Ring) {
                low = std::min(low, p.U);
                high = std::max(high, p.U);
            }
            return high - low;
        };
        const double base = width(item->Base);
        const double cap = width(item->Cap);
        EXPECT_NEAR(std::max(base, cap), 110, 0.5);
        EXPECT_NEAR(std::min(base, cap), 85, 0.5);
        ++(cap > base ? upright : inverted);
    }
    EXPECT_GT(upright, 0);
}

TEST(BoxScene, WithoutItemsOnlyTheWalls)
{
    const TBoxResult box = MakeBox(300, 200, 100);
    TProductSnapshot bulk = MakeProduct(9, 0, 0, 0);
    bulk.WeightGram = 800;
    TProductSnapshot tooBig = MakeProduct(1, 0, 0, 50, 400);
    for (const TProductSnapshot *product : {static_cast<TProductSnapshot *>(nullptr), &bulk, &tooBig}) {
        const TScene scene = BuildBoxScene(product, &box);
        EXPECT_EQ(CountSolids(scene, ESolidRole::Item), 0);
        EXPECT_EQ(CountSolids(scene, ESolidRole::BoxWall), 6);
    }
    EXPECT_TRUE(BuildBoxScene(&tooBig, nullptr).Solids.empty());
}

TEST(PalletSceneTest, LayersOfBoxesOnTheDeckUnderTheLimit)
{
    const struct
    {
        const char *Name;
        TPalletScene Scene;
    } cases[] = {
        {"euro pallet", {{1200, 800, 144, 1800}, {300, 200, 250}}},
        {"turned boxes", {{1200, 1000, 150, 1600}, {410, 270, 330}}},
        {"one layer exactly", {{1200, 800, 150, 450}, {600, 400, 300}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TPalletLoad load = CalculatePalletLoad(c.Scene.Pallet, c.Scene.OuterBox, 1);
        ASSERT_GT(load.BoxesPerPallet, 0);
        const TScene scene = BuildPalletScene(c.Scene);
        ASSERT_EQ(CountSolids(scene, ESolidRole::Pallet), 1);
        EXPECT_EQ(scene.Layers, load.Layers);
        EXPECT_DOUBLE_EQ(scene.HeightLimitMm, c.Scene.Pallet.MaxLoadHeightMm);
        const std::vector<const TSceneSolid *> boxes = SolidsOf(scene, ESolidRole::LoadedBox);
        EXPECT_EQ(static_cast<qint64>(boxes.size()), load.BoxesPerPallet);
        std::vector<int> perLayer(static_cast<size_t>(load.Layers), 0);
        for (const TSceneSolid *box : boxes) {
            ASSERT_GE(box->Layer, 0);
            ASSERT_LT(box->Layer, load.Layers);
            ++perLayer[static_cast<size_t>(box->Layer)];
            const TSceneBounds b = SolidBounds(*box);
            EXPECT_GE(b.Min.X, -1e-6);
            EXPECT_GE(b.Min.Y, -1e-6);
            EXPECT_LE(b.Max.X, c.Scene.Pallet.LengthMm + 1e-6);
            EXPECT_LE(b.Max.Y, c.Scene.Pallet.WidthMm + 1e-6);
            EXPECT_GE(b.Min.Z, c.Scene.Pallet.DeckHeightMm - 1e-6);
            EXPECT_LE(b.Max.Z, c.Scene.Pallet.MaxLoadHeightMm + 1e-6);
        }
        for (int count : perLayer)
            EXPECT_EQ(count, load.BoxesPerLayer);
        for (size_t i = 0; i < scene.Solids.size(); ++i)
            for (size_t j = i + 1; j < scene.Solids.size(); ++j)
                ASSERT_FALSE(SolidsOverlap(scene.Solids[i], scene.Solids[j])) << i << " and " << j;
    }
}

TEST(PalletSceneTest, ABoxThatLoadsNothingLeavesTheDeckAlone)
{
    const TScene scene = BuildPalletScene({{1200, 800, 150, 400}, {300, 200, 300}});
    EXPECT_EQ(CountSolids(scene, ESolidRole::Pallet), 1);
    EXPECT_EQ(CountSolids(scene, ESolidRole::LoadedBox), 0);
    EXPECT_EQ(scene.Layers, 0);
}
