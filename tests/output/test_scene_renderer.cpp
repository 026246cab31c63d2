// The solid scenes drawn: every counted item or box is drawn, nearer solids hide farther ones,
// an open box leaves out the walls towards the viewer, and a few whole pictures against
// reference pictures (QUORVIK_UPDATE_GOLDEN=1 rewrites them).

#include "OutputFixtures.h"

#include "model/Models.h"
#include "output/SceneRenderer.h"
#include "search/BoxScene.h"
#include "search/PalletScene.h"

#include "support/LayoutFixtures.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace Quorvik;
using QuorvikTest::MakeBox;
using QuorvikTest::MakeProduct;

namespace {

// The items are drawn in shades of blue, the walls, pallets and boxes in shades of brown.
bool IsBluish(QRgb Colour)
{
    return qBlue(Colour) > qRed(Colour) + 40;
}

} // namespace

TEST(SceneRenderer, DrawsEveryCountedItemAndBox)
{
    const TProductSnapshot can = MakeProduct(1, 0, 0, 100, 58);
    const TBoxResult box = MakeBox(400, 300, 210);
    const TScene boxScene = BuildBoxScene(&can, &box);
    const TScene palletScene = BuildPalletScene({{1200, 800, 144, 1800}, {300, 200, 250}});
    for (const TScene *scene : {&boxScene, &palletScene})
        for (const TSceneView &view : {TSceneView{}, TSceneView{200, 30, 1, false, true}}) {
            int drawn = -1;
            const QImage image = RenderScene(*scene, view, 400, 300, &drawn);
            EXPECT_EQ(image.size(), QSize(400, 300));
            EXPECT_EQ(drawn, CountSolids(*scene, ESolidRole::Item) + CountSolids(*scene, ESolidRole::LoadedBox));
        }
    EXPECT_TRUE(RenderScene(boxScene, {}, 0, 10).isNull());
}

TEST(SceneRenderer, TheNearerSolidHidesTheFartherOne)
{
    // A blue item block in front of a pallet block of the same size, seen straight from the front
    // and level: only the item shows, whichever order the scene lists them in.
    TScene scene;
    scene.Solids.push_back(MakeBlock(ESolidRole::Pallet, {{0, 100, 0}, {100, 200, 100}}));
    scene.Solids.push_back(MakeBlock(ESolidRole::Item, {{0, 0, 0}, {100, 100, 100}}));
    const TSceneView level{0, 0, 1, true, false};
    for (int turn = 0; turn < 2; ++turn) {
        const QImage image = RenderScene(scene, level, 200, 200);
        const QRgb centre = image.pixel(100, 100);
        EXPECT_TRUE(IsBluish(centre)) << std::hex << centre;
        std::swap(scene.Solids[0], scene.Solids[1]);
    }
}

TEST(SceneRenderer, AnOpenBoxShowsItsItemsAClosedOneHidesThem)
{
    const TProductSnapshot can = MakeProduct(1, 0, 0, 100, 58);
    const TBoxResult box = MakeBox(400, 300, 210);
    const TScene scene = BuildBoxScene(&can, &box);
    const auto bluePixels = [&scene](bool CutOpen, double Turn) {
        TSceneView view;
        view.CutOpen = CutOpen;
        view.TurnDeg = Turn;
        const QImage image = RenderScene(scene, view, 400, 300);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += IsBluish(image.pixel(x, y)) ? 1 : 0;
        return count;
    };
    for (double turn : {30.0, -30.0, 135.0, 225.0}) {
        SCOPED_TRACE(turn);
        EXPECT_GT(bluePixels(true, turn), 5000);
        EXPECT_EQ(bluePixels(false, turn), 0);
    }
}

TEST(SceneRenderer, LiftingTheTopLayerKeepsEveryBox)
{
    const TScene scene = BuildPalletScene({{1200, 800, 144, 1000}, {400, 400, 400}});
    ASSERT_EQ(scene.Layers, 2);
    EXPECT_GT(TopLayerLift(scene), 0);
    TSceneView view;
    int restingCount = 0;
    int liftedCount = 0;
    const QImage resting = RenderScene(scene, view, 400, 400, &restingCount);
    view.LiftTopLayer = true;
    const QImage lifted = RenderScene(scene, view, 400, 400, &liftedCount);
    EXPECT_NE(resting, lifted);
    EXPECT_EQ(restingCount, 12);
    EXPECT_EQ(liftedCount, 12);
}

TEST(SceneRenderer, PicturesMatchTheirReferencePictures)
{
    TProductSnapshot can = MakeProduct(1, 0, 0, 100, 58);
    can.GapLengthMm = 2;
    TProductSnapshot lyingCan = MakeProduct(1, 0, 0, 380, 60);
    lyingCan.AllowEdge = true;
    TProductSnapshot hexagon = MakeProduct(7, 35, 0, 40);
    TProductSnapshot bucket = MakeProduct(10, 0, 85, 120, 110);
    bucket.InsertHeightMm = 20;
    bucket.GapLengthMm = 10;
    const TBoxResult box = MakeBox(400, 300, 210);
    const TBoxResult lowBox = MakeBox(400, 300, 200);
    const TBoxResult bucketBox = MakeBox(400, 300, 250);
    const TBoxResult hexagonBox = MakeBox(400, 300, 230);
    const struct
    {
        const char *Name;
        TScene Scene;
        TSceneView View;
    } cases[] = {
        {"scene-can.png", BuildBoxScene(&can, &box), {}},
        {"scene-can-lying-lifted.png", BuildBoxScene(&lyingCan, &lowBox), {120, 35, 1, true, true}},
        {"scene-hexagon-closed.png", BuildBoxScene(&hexagon, &hexagonBox), {-30, 30, 1, false, false}},
        {"scene-bucket.png", BuildBoxScene(&bucket, &bucketBox), {45, 40, 1.2, true, false}},
        {"scene-pallet.png", BuildPalletScene({{1200, 800, 144, 1800}, {410, 270, 330}}), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage image = RenderScene(c.Scene, c.View, 760, 420);
        const QString path = QuorvikOutputTest::GoldenPath(c.Name);
        if (qEnvironmentVariableIntValue("QUORVIK_UPDATE_GOLDEN") == 1) {
            ASSERT_TRUE(image.save(path, "PNG"));
            continue;
        }
        const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(golden.size(), image.size()) << path.toStdString();
        // The caption of the height limit depends on the installed fonts: a few hundred pixels may
        // differ, a solid drawn out of order or in another place changes thousands.
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != golden.pixel(x, y))
                    ++differing;
        EXPECT_LE(differing, 400);
    }
}
