#pragma once
// The dense placements kept for layers (DensePlacement.h), read by the layer patterns in
// lpDense: a layer with a kept placement of more items than its best pattern (and within the item
// limit) is counted and drawn with it; every other layer as with lpBest. Safe to use from several
// threads.

#include "geometry/Circles.h"
#include "geometry/ProfileLayout.h"

#include <optional>

namespace Quorvik {

// Keeps the placement of circles of diameter D in X × Y (replacing one kept before).
void KeepDenseCircles(double X, double Y, double D, const TMeroltCirclePlacements &Placements);
// Keeps the placement of hexagons of side Side less Insert in X × Y.
void KeepDenseHexagons(double X, double Y, double Side, double Insert, const TMeroltProfilePlacements &Placements);

std::optional<TMeroltCirclePlacements> FindDenseCircles(double X, double Y, double D);
std::optional<TMeroltProfilePlacements> FindDenseHexagons(double X, double Y, double Side, double Insert);

// Forgets every kept placement.
void ForgetDenseLayers();

} // namespace Quorvik
