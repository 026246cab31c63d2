#pragma once
// How the boxes of one size load a pallet: boxes stand upright (their height vertical) in equal
// layers; a layer holds the best known pattern of the box footprint on the pallet deck (widened
// by the overhang the warehouse allows, none by default), each box free to turn by 90°, centred on
// the pallet; layers are stacked up to the largest height with the pallet and, where the masses
// are known, up to the largest gross mass of the loaded pallet. Interlocked layers alternate with
// a layer that bonds (PalletBond.h). Also the rule for the outer sizes of a box, which every
// loading figure uses.

#include "geometry/Rectangles.h"
#include "model/TransportSettings.h"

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

// What a warehouse asks of a loaded pallet; all off by default, which is the plain load.
struct TPalletRules
{
    double OverhangLengthMm = 0; // per side along the pallet length; negative: underhang
    double OverhangWidthMm = 0;  // per side along the pallet width
    EPalletStacking Stacking = EPalletStacking::Columns;
    double MaxGrossKg = 0;        // the largest gross mass of the loaded pallet; 0: no limit
    bool PartialTopLayer = false; // a top layer cut by the mass limit is loaded in part
    // The strength of the boxes. With StrengthFactor above 0 and the mass of a box known, the
    // layers are capped so that a bottom box carries the boxes above it in its column and its
    // column's share of WarehousePallets - 1 loaded pallets like this one standing on it: its
    // compression strength (McKee's, of the outer sizes, the board's ECT and thickness) times
    // StrengthFactor, the product of the factors of the storage conditions. A box that cannot
    // carry one box above it loads nothing.
    double StrengthFactor = 0; // 0: the strength is not checked
    double EctKnPerM = 0;
    double ThicknessMm = 0;
    int WarehousePallets = 1;
};

// A pallet as the loading sees it.
struct TPallet
{
    double LengthMm = 0;
    double WidthMm = 0;
    double DeckHeightMm = 0;    // the height of the pallet itself
    double MaxLoadHeightMm = 0; // the largest height of the load with the pallet
    double TareKg = 0;          // the mass of the empty pallet
    TPalletRules Rules{};
};

// The area a layer is counted in: the deck with the overhang on both sides of each direction.
double PalletLayerLengthMm(const TPallet &Pallet);
double PalletLayerWidthMm(const TPallet &Pallet);

// The pallet of a pallet text (ParsePalletEntry for length and width, PalletDeckHeightMm for the
// deck) with the largest height with the pallet; nothing when ParsePalletEntry reads nothing.
std::optional<TPallet> ReadPallet(const QString &PalletText, double MaxLoadHeightMm);

// Whether a box can stand on the pallet at all: its deck is below the largest height with it.
bool HasLoadSpace(const TPallet &Pallet);

// What set the number of layers: the largest height with the pallet, its largest gross mass, or
// the strength of the boxes.
enum class EPalletLimit { Height, Mass, Strength };

// "height", "mass" or "strength", as the command line and the project file write it.
const char *PalletLimitName(EPalletLimit Limit);

// The load of one pallet with boxes of one size. All zero when the box does not fit at all.
struct TPalletLoad
{
    int BoxesPerLayer = 0;
    int Layers = 0; // full layers
    qint64 BoxesPerPallet = 0;
    qint64 ItemsPerPallet = 0;
    double LoadHeightMm = 0;     // deck and layers; 0 when no box is loaded
    double AreaUsePercent = 0;   // the box footprints of one layer on the pallet area
    double VolumeUsePercent = 0; // the boxes in the space above the deck up to the largest height
    int TopLayerBoxes = 0;       // the boxes of a partial top layer above the full ones
    EPalletLimit LimitedBy = EPalletLimit::Height;
    double GrossMassKg = 0; // the pallet with its boxes; 0 when the mass of a box is not known
    // Of interlocked layers: the share of boxes resting on two or more below (PalletBond.h), and
    // whether any alternate layer bonds at all.
    double BondPercent = 0;
    bool InterlockExists = false;
    // While the strength is checked: the compression strength of a box, the load it may carry and
    // the load on a bottom box of the pallet, in newtons; all 0 otherwise.
    double BctN = 0;
    double PermittedLoadN = 0;
    double BottomLoadN = 0;
};

// The load of the pallet with boxes of the given outer sizes, each holding ItemsPerBox items and
// weighing BoxMassKg with them (0: not known, and then no mass limit applies). All zero too for
// sizes the packers do not accept: a side of the box, the layer's area (the deck with the
// overhang) or the largest height with the pallet that is no packable size, a deck below 0 or not
// finite, a layer with more than MaxItemsAlongSide boxes along a side, items per pallet beyond 64
// bits, a mass limit that leaves no box and boxes too weak to carry one box above them.
TPalletLoad CalculatePalletLoad(const TPallet &Pallet, const TBoxSizes &OuterBox, int ItemsPerBox,
                                double BoxMassKg = 0);

// The boxes of one pallet layer, as counted by CalculatePalletLoad (for drawing), centred on the
// pallet. X runs along the pallet length, Y along its width, from the deck's corner (a box that
// overhangs starts below 0). Result is replaced.
void BuildPalletLayer(TMeroltRectangles &Result, const TPallet &Pallet, const TBoxSizes &OuterBox);

// The layer and the one above it: the same layer in columns, the alternate layer of the interlock
// when the pallet's layers are interlocked and one exists. Layers of an odd number from the deck
// (1st, 3rd, …) are Layer, the others Alternate.
struct TPalletLayers
{
    TMeroltRectangles Layer;
    TMeroltRectangles Alternate;
    double BondPercent = 0;
    bool InterlockExists = false;
};
TPalletLayers BuildPalletLayers(const TPallet &Pallet, const TBoxSizes &OuterBox);

} // namespace Quorvik
