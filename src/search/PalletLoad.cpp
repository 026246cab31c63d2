#include "PalletLoad.h"

#include "BoxStrength.h"
#include "PalletBond.h"
#include "TransportCatalog.h"
#include "geometry/LayerPatterns.h"
#include "geometry/PackableSizes.h"
#include "geometry/PatternCache.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

double PalletLayerLengthMm(const TPallet &Pallet)
{
    return Pallet.LengthMm + 2 * Pallet.Rules.OverhangLengthMm;
}

double PalletLayerWidthMm(const TPallet &Pallet)
{
    return Pallet.WidthMm + 2 * Pallet.Rules.OverhangWidthMm;
}

const char *PalletLimitName(EPalletLimit Limit)
{
    switch (Limit) {
    case EPalletLimit::Mass:
        return "mass";
    case EPalletLimit::Strength:
        return "strength";
    case EPalletLimit::Height:
        break;
    }
    return "height";
}

namespace {

// The boxes a mass limit lets onto the pallet: no limit (the largest count) without a limit or
// without the mass of a box.
qint64 BoxesWithinMass(const TPallet &Pallet, double BoxMassKg)
{
    constexpr qint64 unlimited = std::numeric_limits<qint64>::max();
    if (!(Pallet.Rules.MaxGrossKg > 0) || !(BoxMassKg > 0) || !std::isfinite(BoxMassKg))
        return unlimited;
    const double room = Pallet.Rules.MaxGrossKg - std::max(Pallet.TareKg, 0.0);
    if (!(room > 0))
        return 0;
    // The tolerance keeps a limit that the boxes reach exactly from losing the last box.
    const double boxes = std::floor(room / BoxMassKg + 1e-9);
    return boxes >= 9e18 ? unlimited : static_cast<qint64>(boxes);
}

bool ChecksStrength(const TPallet &Pallet, double BoxMassKg)
{
    return Pallet.Rules.StrengthFactor > 0 && BoxMassKg > 0 && std::isfinite(BoxMassKg);
}

// The column's share of the loaded pallets standing on this one: the tare and the boxes of each
// spread over the columns of a layer.
double PalletsAboveShareKg(const TPallet &Pallet, int PerLayer, qint64 Boxes, double BoxMassKg)
{
    const int above = std::max(Pallet.Rules.WarehousePallets, 1) - 1;
    return above * (std::max(Pallet.TareKg, 0.0) + static_cast<double>(Boxes) * BoxMassKg) / PerLayer;
}

// The boxes of a layer bonded by the best interlock (of the way the fewer are), kept per layer
// area and box footprint: a search asks for the same layer again for every product.
int InterlockBondedBoxes(const TPallet &Pallet, const TBoxSizes &OuterBox, int PerLayer)
{
    static TPatternCountCache<4> cache;
    const TPatternCountCache<4>::TKey key{PalletLayerLengthMm(Pallet), PalletLayerWidthMm(Pallet), OuterBox.LengthMm,
                                          OuterBox.WidthMm};
    if (const std::optional<int> bonded = cache.Find(key))
        return *bonded;
    const TPalletLayers layers = BuildPalletLayers(Pallet, OuterBox);
    const int bonded = static_cast<int>(std::lround(layers.BondPercent * PerLayer / 100));
    cache.Store(key, bonded);
    return bonded;
}

} // namespace

TPalletLoad CalculatePalletLoad(const TPallet &Pallet, const TBoxSizes &OuterBox, int ItemsPerBox, double BoxMassKg)
{
    TPalletLoad load;
    const double space = Pallet.MaxLoadHeightMm - Pallet.DeckHeightMm;
    const double layerLength = PalletLayerLengthMm(Pallet);
    const double layerWidth = PalletLayerWidthMm(Pallet);
    if (!IsPackableSize(OuterBox.HeightMm) || !IsPackableSize(Pallet.MaxLoadHeightMm) || !(Pallet.DeckHeightMm >= 0) ||
        !HasLoadSpace(Pallet) || !(Pallet.LengthMm > 0) || !(Pallet.WidthMm > 0) ||
        !IsPackableLayer(layerLength, layerWidth, {OuterBox.LengthMm, OuterBox.WidthMm}))
        return load;
    const int perLayer =
        CountLayerRectangles(ELayerPatterns::lpBest, layerLength, layerWidth, OuterBox.LengthMm, OuterBox.WidthMm);
    int layers = UprightLayerCount(space, OuterBox.HeightMm);
    if (perLayer <= 0 || layers <= 0)
        return load;
    // The mass may cut the layers the height allows; a cut layer is dropped or loaded in part.
    int topLayer = 0;
    const qint64 withinMass = BoxesWithinMass(Pallet, BoxMassKg);
    if (withinMass < static_cast<qint64>(perLayer) * layers) {
        load.LimitedBy = EPalletLimit::Mass;
        layers = static_cast<int>(withinMass / perLayer);
        topLayer = Pallet.Rules.PartialTopLayer ? static_cast<int>(withinMass % perLayer) : 0;
        if (layers == 0 && topLayer == 0)
            return load;
    }
    // The strength may cut them further: a bottom box under n boxes of its column and the share of
    // the pallets above (the tare over the columns and n boxes each) carries
    // (n - 1)·S·m + (S - 1)·(m + tare / columns) for S pallets standing on each other.
    if (ChecksStrength(Pallet, BoxMassKg)) {
        const TPalletRules &rules = Pallet.Rules;
        load.BctN = McKeeCompressionN(rules.EctKnPerM, 2 * (OuterBox.LengthMm + OuterBox.WidthMm), rules.ThicknessMm);
        load.PermittedLoadN = load.BctN * rules.StrengthFactor;
        const int stacked = std::max(rules.WarehousePallets, 1);
        const int columnBoxes = layers + (topLayer > 0 ? 1 : 0);
        const int carried = StrengthLayerLimit(load.PermittedLoadN, stacked * BoxMassKg,
                                               (stacked - 1) * (BoxMassKg + std::max(Pallet.TareKg, 0.0) / perLayer),
                                               std::max(columnBoxes, 2));
        if (carried == 0) {
            TPalletLoad none;
            none.LimitedBy = EPalletLimit::Strength;
            none.BctN = load.BctN;
            none.PermittedLoadN = load.PermittedLoadN;
            return none;
        }
        if (carried < columnBoxes) {
            load.LimitedBy = EPalletLimit::Strength;
            layers = std::min(layers, carried);
            topLayer = 0;
        }
    }
    // At most 4 000 000 boxes a layer and a million layers: the boxes fit in 64 bits, their items
    // may not.
    const std::optional<qint64> fullLayers = MultiplyCounts(perLayer, layers);
    const std::optional<qint64> boxes = fullLayers ? std::optional<qint64>(*fullLayers + topLayer) : std::nullopt;
    const std::optional<qint64> items = boxes ? MultiplyCounts(*boxes, std::max(ItemsPerBox, 0)) : std::nullopt;
    if (!items)
        return TPalletLoad();
    load.BoxesPerLayer = perLayer;
    load.Layers = layers;
    load.TopLayerBoxes = topLayer;
    load.BoxesPerPallet = *boxes;
    load.ItemsPerPallet = *items;
    load.LoadHeightMm = Pallet.DeckHeightMm + (load.Layers + (topLayer > 0 ? 1 : 0)) * OuterBox.HeightMm;
    const double footprint = OuterBox.LengthMm * OuterBox.WidthMm;
    const double palletArea = Pallet.LengthMm * Pallet.WidthMm;
    load.AreaUsePercent = 100 * perLayer * footprint / palletArea;
    load.VolumeUsePercent =
        100 * static_cast<double>(load.BoxesPerPallet) * footprint * OuterBox.HeightMm / (palletArea * space);
    if (BoxMassKg > 0 && std::isfinite(BoxMassKg))
        load.GrossMassKg = std::max(Pallet.TareKg, 0.0) + static_cast<double>(load.BoxesPerPallet) * BoxMassKg;
    if (ChecksStrength(Pallet, BoxMassKg)) {
        const int columnBoxes = load.Layers + (topLayer > 0 ? 1 : 0);
        load.BottomLoadN =
            ((columnBoxes - 1) * BoxMassKg + PalletsAboveShareKg(Pallet, perLayer, load.BoxesPerPallet, BoxMassKg)) *
            StandardGravity;
    }
    if (Pallet.Rules.Stacking == EPalletStacking::Interlocked) {
        const int bonded = InterlockBondedBoxes(Pallet, OuterBox, perLayer);
        load.BondPercent = 100.0 * bonded / perLayer;
        load.InterlockExists = bonded > 0;
    }
    return load;
}

void BuildPalletLayer(TMeroltRectangles &Result, const TPallet &Pallet, const TBoxSizes &OuterBox)
{
    const double layerLength = PalletLayerLengthMm(Pallet);
    const double layerWidth = PalletLayerWidthMm(Pallet);
    BuildLayerRectangles(ELayerPatterns::lpBest, Result, layerLength, layerWidth, OuterBox.LengthMm, OuterBox.WidthMm);
    // A planner centres the layer: the margins (or the overhang) are alike on opposite sides.
    CentreLayer(Result, Pallet.LengthMm / 2, Pallet.WidthMm / 2);
}

TPalletLayers BuildPalletLayers(const TPallet &Pallet, const TBoxSizes &OuterBox)
{
    TPalletLayers layers;
    BuildPalletLayer(layers.Layer, Pallet, OuterBox);
    if (Pallet.Rules.Stacking != EPalletStacking::Interlocked) {
        layers.Alternate = layers.Layer;
        return layers;
    }
    TInterlock interlock =
        ChooseInterlock(layers.Layer, -Pallet.Rules.OverhangLengthMm, -Pallet.Rules.OverhangWidthMm,
                        PalletLayerLengthMm(Pallet), PalletLayerWidthMm(Pallet), OuterBox.LengthMm, OuterBox.WidthMm);
    layers.Alternate = std::move(interlock.Alternate);
    layers.BondPercent = interlock.BondPercent;
    layers.InterlockExists = interlock.Exists;
    return layers;
}

} // namespace Quorvik
