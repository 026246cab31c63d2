#pragma once
// Two-block guillotine layouts of equal rectangles L × W, each free to turn by 90°: a band of
// strips one way, the rest of the container the other way, and the corner beside the band turned
// back. The rectangle packer starts from the better direction; the lens packer lays the lens's
// bounding rectangle this way.

#include "geometry/ProfileLayout.h"
#include "geometry/Rectangles.h"

namespace Quorvik {

// Items a × b in a container whose side S1 is cut into bands and whose other side is S2
// (pmTwoBlockAlongY when Swapped, else pmTwoBlockAlongX).
TProfileLayout EvaluateTwoBlockLayout(bool Swapped, double a, double b, double S1, double S2);

// The better of the two two-block directions (bands along X wins ties).
TProfileLayout BestTwoBlockLayout(double X, double Y, double L, double W);

// The placements of a two-block layout of items L × W in X × Y, at most MaxCount. Placements is
// replaced (its capacity is reused).
void GenerateTwoBlockPlacements(const TProfileLayout &Layout, int MaxCount, TMeroltProfilePlacements &Placements,
                                double X, double Y, double L, double W);

// Appends the rectangles of a two-block layout of X × Y, moved by (OffsetX, OffsetY).
void AppendTwoBlockRectangles(TMeroltRectangles &Result, const TProfileLayout &Layout, double X, double Y, double L,
                              double W, double OffsetX, double OffsetY);

// The rectangles of the best two-block layout. Result is replaced.
void BuildTwoBlockRectangles(TMeroltRectangles &Result, double X, double Y, double L, double W);

} // namespace Quorvik
