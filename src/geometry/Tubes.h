#pragma once
// One layer of tubes (filled tubes with a flattened, sealed end) in an X × Y rectangle
// (millimetres): the tubes stand in a grid and lean like shingles at a fixed angle along the
// better side. There is no best-pattern counterpart for tubes.

#include "geometry/ProfileLayout.h"

namespace Quorvik {

// Tubes lean like shingles at a fixed angle; the count of one layer, the lean angle in Angle.
int PackTubes(double X, double Y, double D, double &Angle);
int PackTubes(double X, double Y, double D);

// Where the tubes of PackTubes (X, Y, D) stand: a grid of pitch D, shifted so that the flattened
// ends leaning at Angle stay inside; row by row, at most MaxCount. Placements is replaced.
void BuildTubePlacements(int MaxCount, TMeroltProfilePlacements &Placements, double X, double Y, double D,
                         double Angle);

} // namespace Quorvik
