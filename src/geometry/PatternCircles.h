#pragma once
// The best known layer of equal circles in a rectangle: the row families of the row layer
// engine (rows of several types, two-row lattices, two-block splits, both directions, stacks
// mixing row types and blocks beside a strip of rows of the other direction).
// Callers pass the effective diameter (item diameter plus its gap), as for the legacy packer.

#include "geometry/Circles.h"

#include <limits>

namespace Quorvik {

// Circles of diameter D in X × Y, in a layer of at most Most (PackRowItems); 0 when none fits or
// the sizes are not those the packers accept. Answers are kept in a cache shared by all callers.
int CountPatternCircles(double X, double Y, double D, int Most = std::numeric_limits<int>::max());

// The centres of the layer CountPatternCircles counts, at most MaxCount. Placements is replaced.
void BuildPatternCircles(int MaxCount, TMeroltCirclePlacements &Placements, double X, double Y, double D,
                         int Most = std::numeric_limits<int>::max());

// Empties the shared cache (tests and benchmarks).
void ClearPatternCircleCache();

} // namespace Quorvik
