#include "search/PalletScene.h"

namespace Quorvik {

TScene BuildPalletScene(const TPalletScene &Scene)
{
    TScene scene;
    const TPallet &pallet = Scene.Pallet;
    scene.FootprintLengthMm = pallet.LengthMm;
    scene.FootprintWidthMm = pallet.WidthMm;
    scene.HeightLimitMm = pallet.MaxLoadHeightMm;
    if (!(pallet.LengthMm > 0) || !(pallet.WidthMm > 0))
        return scene;
    scene.Solids.push_back(
        MakeBlock(ESolidRole::Pallet, {{0, 0, 0}, {pallet.LengthMm, pallet.WidthMm, pallet.DeckHeightMm}}));
    const TPalletLoad load = CalculatePalletLoad(pallet, Scene.OuterBox, 1);
    const TPalletLayers layers = BuildPalletLayers(pallet, Scene.OuterBox);
    if (load.Layers <= 0 || layers.Layer.empty())
        return scene;
    const double h = Scene.OuterBox.HeightMm;
    for (int i = 0; i < load.Layers; ++i) {
        const double base = pallet.DeckHeightMm + i * h;
        // Interlocked layers alternate: the second, fourth, … layer from the deck is the other one.
        for (const TMeroltRectangle &box : i % 2 == 0 ? layers.Layer : layers.Alternate) {
            TSceneSolid solid = MakeBlock(ESolidRole::LoadedBox,
                                          {{box.X, box.Y, base}, {box.X + box.Width, box.Y + box.Height, base + h}});
            solid.Layer = i;
            scene.Solids.push_back(std::move(solid));
        }
    }
    scene.Layers = load.Layers;
    return scene;
}

} // namespace Quorvik
