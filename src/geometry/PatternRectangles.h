#pragma once
// The best known layer of equal rectangles L × W in an X × Y container, each one free to turn by
// 90° (the manufacturer's pallet loading problem), by recursive partitioning: the container is cut
// by guillotine cuts and by first-order non-guillotine (five-block) cuts at raster points, every
// part solved the same way with memory, until a count reaches the upper bound of its part. Where
// the recursion does not prove its count optimal, L-shaped pieces are tried as well.
//
// Sizes are turned into whole units (of 1, 0.1, 0.01 or 0.001 mm) first: the items are rounded up
// and the container down when a size is finer than that, so a pattern found is always feasible.
// The work of one call is limited by a budget; after it the best pattern found so far is kept.
// The budget is counted in steps of the search, not in clock time, so that the same call always
// gives the same pattern (the counts and the placements drawn later must agree).

#include "geometry/Rectangles.h"

namespace Quorvik {

// The work budget of one call in milliseconds of this machine's pace (steps per millisecond are
// a fixed calibration). 20 ms by default; values ≤ 0 restore the default.
void SetRectanglePatternBudgetMs(double Milliseconds);
double RectanglePatternBudgetMs();

// The budget for a layer solved once for a chosen box rather than for every box a search tries
// (the pallet layer, the container floor, the diagram and the report of the final box): the
// L-shaped pieces of the recursion need it on the harder layers of small items.
inline constexpr double FinalLayerBudgetMs = 1000;

// The count of the best pattern. 0 for sizes the packers do not accept (PackableSizes.h). Solved
// instances are kept (normalised to their raster points) in a cache shared by all callers, so
// that a search that asks again for a box of the same usable size gets the answer at once.
// BudgetMs > 0 replaces the budget of the setting for this call.
int CountPatternRectangles(double X, double Y, double L, double W, double BudgetMs = 0);

// The rectangles of the pattern that CountPatternRectangles counts (with the same BudgetMs).
// Result is replaced.
void BuildPatternRectangles(TMeroltRectangles &Result, double X, double Y, double L, double W, double BudgetMs = 0);

// An upper bound on the number of L × W rectangles in X × Y (Barnes's bound on the raster sizes
// of the container): no pattern holds more.
int RectangleUpperBound(double X, double Y, double L, double W);

// Empties the cache of solved instances (for the benchmarks and the tests).
void ClearRectanglePatternCache();

} // namespace Quorvik
