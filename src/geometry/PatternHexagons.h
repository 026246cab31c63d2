#pragma once
// The best known layer of regular hexagonal prisms standing on a hexagonal face: the row
// families of the row layer engine for both turns of the hexagon (rows touching flat to flat,
// or corner to corner), both directions of the rows and two-block splits, also of both turns.
// Side and Insert mean what they mean to the legacy hexagon packer: hexagons of side
// Side − Insert in a container shortened by Insert on each side.

#include "geometry/ProfileLayout.h"

#include <limits>

namespace Quorvik {

// In a layer of at most Most (PackRowItems); 0 when nothing fits or the sizes are not
// those the packers accept.
// Answers are kept in a shared cache.
int CountPatternHexagons(double X, double Y, double Side, double Insert, int Most = std::numeric_limits<int>::max());

// The placements of that layer (Angle π/2 puts the corner-to-corner axis along X), at most
// MaxCount. Placements is replaced.
void BuildPatternHexagons(int MaxCount, TMeroltProfilePlacements &Placements, double X, double Y, double Side,
                          double Insert, int Most = std::numeric_limits<int>::max());

// Empties the shared cache (tests and benchmarks).
void ClearPatternHexagonCache();

} // namespace Quorvik
