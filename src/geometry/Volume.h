#pragma once
// The volume of one item and how much of a box the items fill.

#include "geometry/ProductLayout.h"

namespace Quorvik {

// Volume of one item in mm³ from the raw dimensions (no gaps); 0 for shapes without a volume
// (reserved type, bulk goods) and for impossible dimensions.
double ProductVolume(const TLayoutProduct *Product);

// Percentage of the box volume taken by ItemCount items; 100 for bulk goods, 0 when the
// product is missing, ItemCount ≤ 0 or the box has no volume.
double EffectiveFillPercent(const TLayoutProduct *Product, int ItemCount, double BoxLengthMm, double BoxWidthMm,
                            double BoxHeightMm);

} // namespace Quorvik
