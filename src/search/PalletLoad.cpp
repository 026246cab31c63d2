#include "PalletLoad.h"

#include "TransportCatalog.h"
#include "geometry/LayerPatterns.h"
#include "geometry/PackableSizes.h"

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
    if (!IsPackableSize(SpaceMm) || !IsPackableSize(LayerHeightMm))
        return 0;
    // The tolerance keeps a rounding error of the division from losing a layer that fits exactly.
    const double layers = std::floor(SpaceMm / LayerHeightMm + 1e-9);
    return layers < 1 ? 0 : static_cast<int>(layers);
}

std::optional<qint64> MultiplyCounts(qint64 Count, qint64 Each)
{
    qint64 product = 0;
    if (Count < 0 || Each < 0 || __builtin_mul_overflow(Count, Each, &product))
        return std::nullopt;
    return product;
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
    if (!IsPackableSize(OuterBox.HeightMm) || !IsPackableSize(Pallet.MaxLoadHeightMm) || !(Pallet.DeckHeightMm >= 0) ||
        !HasLoadSpace(Pallet) ||
        !IsPackableLayer(Pallet.LengthMm, Pallet.WidthMm, {OuterBox.LengthMm, OuterBox.WidthMm}))
        return load;
    const int perLayer = CountLayerRectangles(ELayerPatterns::lpBest, Pallet.LengthMm, Pallet.WidthMm,
                                              OuterBox.LengthMm, OuterBox.WidthMm);
    const int layers = UprightLayerCount(space, OuterBox.HeightMm);
    if (perLayer <= 0 || layers <= 0)
        return load;
    // At most 4 000 000 boxes a layer and a million layers: the boxes fit in 64 bits, their items
    // may not.
    const std::optional<qint64> boxes = MultiplyCounts(perLayer, layers);
    const std::optional<qint64> items = boxes ? MultiplyCounts(*boxes, std::max(ItemsPerBox, 0)) : std::nullopt;
    if (!items)
        return load;
    load.BoxesPerLayer = perLayer;
    load.Layers = layers;
    load.BoxesPerPallet = *boxes;
    load.ItemsPerPallet = *items;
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
