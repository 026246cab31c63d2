#pragma once
// One layer of lenses in an X × Y rectangle (millimetres): the packer tries several patterns and
// keeps the one with the most lenses; the layout record holds the count and what is needed to
// generate the placements on demand. At angle 0 a lens has its length axis along Y; at π/2 the
// length lies along X. There is no best-pattern counterpart for lenses.

#include "geometry/ProfileLayout.h"

namespace Quorvik {

// Lenses of length L, width Wmax in the middle and Wmin at the flat ends (0 ≤ Wmin < Wmax):
// grids, tilted lines or a two-block layout of the bounding rectangle (the pmLens… and
// pmTwoBlock… methods). Generate with GenerateProfilePlacements (…, L, Wmax).
TProfileLayout PackLenses(double X, double Y, double L, double Wmax, double Wmin);

// A point of the outline of a lens turned by Rotation, relative to its centre, in millimetres.
// Parameter runs once around the outline from 0 to 2π. (0, 0) when Wmax ≤ Wmin.
struct TLensOutlinePoint
{
    double X = 0;
    double Y = 0;
};

TLensOutlinePoint LensOutlinePoint(double L, double Wmax, double Wmin, double Rotation, double Parameter);

// --- Building blocks of the lens packer, public for the tests -----------------------------------

// A lens and the values derived from it: side arc radius R, corner angle θc = atan2(L, Wmin),
// corner diagonal G.
struct TLensShape
{
    double L = 0;
    double Wmax = 0;
    double Wmin = 0;
    double R = 0;
    double CornerAngle = 0;
    double CornerDiagonal = 0;
};

TLensShape MakeLensShape(double L, double Wmax, double Wmin);

// Distance from the centre to the side arc along polar angle x (from the across axis).
double LensArcRadius(const TLensShape &Lens, double x);
// Polar radius of the outline at angle x in [0, π].
double LensRadius(const TLensShape &Lens, double x);
// Half the extent across of the lens turned by x.
double LensHalfExtent(const TLensShape &Lens, double x);

// Rows of lenses end to end along SB, rows stacked along SA (pmLensGrid…, …Swapped… when Swapped).
TProfileLayout EvaluateLensGrid(bool Swapped, double SA, double SB, const TLensShape &Lens);
// Lines of touching lenses tilted to fill SA exactly, repeated along SB (pmLensTiltedAcrossX,
// pmLensTiltedAcrossY when Swapped).
// Line counts that cannot exceed CountToBeat are not worked out: the result is the full one
// whenever that one holds more than CountToBeat lenses (and no better than CountToBeat otherwise).
TProfileLayout EvaluateTiltedLensLines(bool Swapped, double SA, double SB, const TLensShape &Lens, int CountToBeat = 0);

} // namespace Quorvik
