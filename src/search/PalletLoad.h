#pragma once
// How the boxes of one size load a pallet: boxes stand upright (their height vertical) in equal
// layers; a layer holds the best known pattern of the box footprint on the pallet deck, without
// overhang, each box free to turn by 90°; layers are stacked up to the largest height with the
// pallet. Also the rule for the outer sizes of a box, which every loading figure uses.

#include "geometry/Rectangles.h"

#include <QString>
#include <optional>

namespace Quorvik {

// Length, width and height of a box in millimetres.
struct TBoxSizes
{
    double LengthMm = 0;
    double WidthMm = 0;
    double HeightMm = 0;
};

// The outer sizes of a box of the given inner sizes: one board wall of ThicknessMm on each side,
// so every side grows by twice the board thickness.
TBoxSizes OuterBoxSizes(const TBoxSizes &Inner, double ThicknessMm);

// How many upright layers of boxes LayerHeightMm tall fit in SpaceMm; 0 when none does, and when
// the space or the height is no size the packers accept (PackableSizes.h: NaN, infinite, below
// 0.1 mm or above 100 000 mm), so at most a million layers. A space that the layers fill exactly
// keeps its last layer.
int UprightLayerCount(double SpaceMm, double LayerHeightMm);

// Count × Each in 64 bits (boxes of a pallet, items of the boxes, pallets of a container);
// nothing when either is below 0 or the product goes beyond 64 bits.
std::optional<qint64> MultiplyCounts(qint64 Count, qint64 Each);

// A pallet as the loading sees it.
struct TPallet
{
    double LengthMm = 0;
    double WidthMm = 0;
    double DeckHeightMm = 0;    // the height of the pallet itself
    double MaxLoadHeightMm = 0; // the largest height of the load with the pallet
};

// The pallet of a pallet text (ParsePalletEntry for length and width, PalletDeckHeightMm for the
// deck) with the largest height with the pallet; nothing when ParsePalletEntry reads nothing.
std::optional<TPallet> ReadPallet(const QString &PalletText, double MaxLoadHeightMm);

// Whether a box can stand on the pallet at all: its deck is below the largest height with it.
bool HasLoadSpace(const TPallet &Pallet);

// The load of one pallet with boxes of one size. All zero when the box does not fit at all.
struct TPalletLoad
{
    int BoxesPerLayer = 0;
    int Layers = 0;
    qint64 BoxesPerPallet = 0;
    qint64 ItemsPerPallet = 0;
    double LoadHeightMm = 0;     // deck and layers; 0 when no box is loaded
    double AreaUsePercent = 0;   // the box footprints of one layer on the pallet area
    double VolumeUsePercent = 0; // the boxes in the space above the deck up to the largest height
};

// The load of the pallet with boxes of the given outer sizes, each holding ItemsPerBox items. All
// zero too for sizes the packers do not accept: a side of the box, the pallet's length, width or
// the largest height with it that is no packable size, a deck below 0 or not finite, a layer
// with more than MaxItemsAlongSide boxes along a side, and items per pallet beyond 64 bits.
TPalletLoad CalculatePalletLoad(const TPallet &Pallet, const TBoxSizes &OuterBox, int ItemsPerBox);

// The boxes of one pallet layer, as counted by CalculatePalletLoad (for drawing). X runs along
// the pallet length, Y along its width. Result is replaced.
void BuildPalletLayer(TMeroltRectangles &Result, const TPallet &Pallet, const TBoxSizes &OuterBox);

} // namespace Quorvik
