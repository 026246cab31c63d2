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

// How many upright layers of boxes LayerHeightMm tall fit in SpaceMm; 0 when none does. A space
// that the layers fill exactly keeps its last layer.
int UprightLayerCount(double SpaceMm, double LayerHeightMm);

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

// The load of the pallet with boxes of the given outer sizes, each holding ItemsPerBox items.
TPalletLoad CalculatePalletLoad(const TPallet &Pallet, const TBoxSizes &OuterBox, int ItemsPerBox);

// The boxes of one pallet layer, as counted by CalculatePalletLoad (for drawing). X runs along
// the pallet length, Y along its width. Result is replaced.
void BuildPalletLayer(TMeroltRectangles &Result, const TPallet &Pallet, const TBoxSizes &OuterBox);

} // namespace Quorvik
