#pragma once
// One layer of regular hexagonal prisms standing on a hexagonal face in an X × Y rectangle
// (millimetres): the packer tries nested patterns and plain grids and keeps the one with the most
// hexagons. At angle 0 the corner-to-corner axis lies along Y; at π/2 along X.
// The best-pattern counterpart, which may hold more: PatternHexagons.h (chosen in LayerPatterns.h).

#include "geometry/ProfileLayout.h"

namespace Quorvik {

// Regular hexagons of side Side, less Insert (a negative insert counts as 0): nested patterns or a
// plain grid of bounding boxes (the pmHexagon… methods). Generate with GenerateGridPlacements.
TProfileLayout PackHexagons(double X, double Y, double Side, double Insert);

} // namespace Quorvik
