#pragma once
// One layer of buckets (truncated cones) in an X × Y rectangle (millimetres): upright and inverted
// buckets in turn, or circles of the top diameter when those hold more. There is no best-pattern
// counterpart for buckets (their circles are the legacy circle packer's).

#include "geometry/ProfileLayout.h"

namespace Quorvik {

// Buckets: top diameter D, bottom diameter d, height H: a checkerboard of upright and inverted
// buckets (pmBucketCheckerboard) or circles of the top diameter (pmBucketCircles). Generate
// with BuildBucketPlacements.
TProfileLayout PackBuckets(double X, double Y, double D, double d, double H, double Insert);

// The placements of the bucket layout, at most MaxCount; Placements is replaced.
void BuildBucketPlacements(int MaxCount, TMeroltProfilePlacements &Placements, double X, double Y, double D, double d,
                           double H, double Insert);

} // namespace Quorvik
