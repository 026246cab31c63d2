#include "PalletLoad.h"

#include "TransportCatalog.h"
#include "geometry/LayerPatterns.h"

#include <algorithm>
#include <cmath>

namespace Quorvik {

TBoxSizes OuterBoxSizes(const TBoxSizes &Inner, double ThicknessMm)
{
    const double walls = 2 * ThicknessMm;
    return {Inner.LengthMm + walls, Inner.WidthMm + walls, Inner.HeightMm + walls};
}

int UprightLayerCount(double SpaceMm, double LayerHeightMm)
{
    if (!(SpaceMm > 0) || !(LayerHeightMm > 0))
        return 0;
    // The tolerance keeps a rounding error of the division from losing a layer that fits exactly.
    const double layers = std::floor(SpaceMm / LayerHeightMm + 1e-9);
    return layers < 1 ? 0 : static_cast<int>(std::min(layers, 1e9));
}

std::optional<TPallet> ReadPallet(const QString &PalletText, double MaxLoadHeightMm)
{
    const auto dimensions = ParsePalletEntry(PalletText, MaxLoadHeightMm);
    if (!dimensions)
        return std::nullopt;
    TPallet pallet;
    pallet.LengthMm = dimensions->LengthMm;
    pallet.WidthMm = dimensions->WidthMm;
    pallet.DeckHeightMm = PalletDeckHeightMm(PalletText);
    pallet.MaxLoadHeightMm = dimensions->HeightMm;
    return pallet;
}

bool HasLoadSpace(const TPallet &Pallet)
{
    return Pallet.MaxLoadHeightMm > Pallet.DeckHeightMm;
}

TPalletLoad CalculatePalletLoad(const TPallet &Pallet, const TBoxSizes &OuterBox, int ItemsPerBox)
{
    TPalletLoad load;
    const double space = Pallet.MaxLoadHeightMm - Pallet.DeckHeightMm;
    if (!(OuterBox.LengthMm > 0) || !(OuterBox.WidthMm > 0) || !(OuterBox.HeightMm > 0) || !HasLoadSpace(Pallet))
        return load;
    const int perLayer = CountLayerRectangles(ELayerPatterns::lpBest, Pallet.LengthMm, Pallet.WidthMm,
                                              OuterBox.LengthMm, OuterBox.WidthMm);
    const int layers = UprightLayerCount(space, OuterBox.HeightMm);
    if (perLayer <= 0 || layers <= 0)
        return load;
    load.BoxesPerLayer = perLayer;
    load.Layers = layers;
    load.BoxesPerPallet = static_cast<qint64>(perLayer) * load.Layers;
    load.ItemsPerPallet = load.BoxesPerPallet * std::max(ItemsPerBox, 0);
    load.LoadHeightMm = Pallet.DeckHeightMm + load.Layers * OuterBox.HeightMm;
    const double footprint = OuterBox.LengthMm * OuterBox.WidthMm;
    const double palletArea = Pallet.LengthMm * Pallet.WidthMm;
    load.AreaUsePercent = 100 * perLayer * footprint / palletArea;
    load.VolumeUsePercent =
        100 * static_cast<double>(load.BoxesPerPallet) * footprint * OuterBox.HeightMm / (palletArea * space);
    return load;
}

void BuildPalletLayer(TMeroltRectangles &Result, const TPallet &Pallet, const TBoxSizes &OuterBox)
{
    BuildLayerRectangles(ELayerPatterns::lpBest, Result, Pallet.LengthMm, Pallet.WidthMm, OuterBox.LengthMm,
                         OuterBox.WidthMm);
}

} // namespace Quorvik
