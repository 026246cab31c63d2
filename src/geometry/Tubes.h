#pragma once
// One layer of tubes (filled tubes with a flattened, sealed end) in an X × Y rectangle
// (millimetres): the tubes stand in a grid and lean like shingles at a fixed angle along the
// better side. There is no best-pattern counterpart for tubes.

#include "geometry/ProfileLayout.h"

namespace Quorvik {

// One layer of tubes: how many, and the angle at which they lean.
struct TTubeLayer
{
    int Count = 0;
    double Angle = 0;
};

// Tubes of diameter D lean like shingles at a fixed angle; both members 0 when the sizes give no
// layer.
TTubeLayer PackTubes(double X, double Y, double D);

// Where the tubes of PackTubes (X, Y, D) stand: a grid of pitch D, shifted so that the flattened
// ends leaning at Angle (the layer's) stay inside; row by row, at most MaxCount. Placements is
// replaced.
void BuildTubePlacements(int MaxCount, TMeroltProfilePlacements &Placements, double X, double Y, double D,
                         double Angle);

} // namespace Quorvik
