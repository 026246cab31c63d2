#pragma once
// How the layers of a pallet bond: an upper box is bonded when it rests on at least two boxes of
// the layer below, each carrying at least a tenth of its base. Columns (every layer the same)
// never bond; interlocked layers alternate the layer with another one of the same count: the
// layer turned by 180° about the pallet centre, mirrored along the length or the width, or another
// pattern of the same count (the legacy and the pattern builder's layers, layers of straight rows
// of boxes turned either way), chosen so that the most boxes of either layer rest on two or more.

#include "geometry/Rectangles.h"

namespace Quorvik {

// The least share of an upper box's base that a box below must carry to count as a support.
inline constexpr double MinSupportShare = 0.1;

// The share (per cent) of the boxes of Upper that rest on at least two boxes of Lower; 0 for an
// empty upper layer.
double BondPercent(const TMeroltRectangles &Lower, const TMeroltRectangles &Upper);

// Moves the layer so that the box of its boxes has its centre at (CentreX, CentreY).
void CentreLayer(TMeroltRectangles &Layer, double CentreX, double CentreY);

// The alternate layer of an interlocked pallet and how well the two bond.
struct TInterlock
{
    TMeroltRectangles Alternate; // the layer itself when no interlock exists
    double BondPercent = 0;      // the lower share of the two ways (alternate on layer, layer on alternate)
    bool Exists = false;         // some alternate layer bonds at least one box
};

// Layers of more boxes than this are not searched for an interlock (their boxes are tiny next to
// the pallet, and the work grows with every candidate): they are reported as having none.
inline constexpr std::size_t MaxInterlockLayerBoxes = 20000;

// The best alternate layer for Layer, the layer of boxes L × W that the pallet load counted in the
// area X × Y whose corner is at (OriginX, OriginY) and whose centre is that of the pallet.
TInterlock ChooseInterlock(const TMeroltRectangles &Layer, double OriginX, double OriginY, double X, double Y, double L,
                           double W);

} // namespace Quorvik
