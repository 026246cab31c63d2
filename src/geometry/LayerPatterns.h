#pragma once
// Which layer patterns the packers of rectangles, circles and hexagons use: the legacy packers
// alone, or the best known patterns, that is the larger of the legacy count and the pattern
// engine's count (on equal counts the legacy pattern stays). Counts and placements come from the
// same choice, so a diagram always draws what was counted.

#include "geometry/Circles.h"
#include "geometry/ProfileLayout.h"
#include "geometry/Rectangles.h"

#include <limits>

namespace Quorvik {

// lpUpperBound counts no pattern but a number that lpBest never exceeds (the larger of the legacy
// count and a bound on the engine's count), cheap enough for a search to skip a box that cannot
// win; its placements are those of lpBest.
// lpDense counts and places as lpBest, but a layer of circles or hexagons with a kept dense
// placement of more items (DenseLayers.h) that keeps the item limit takes that placement.
enum class ELayerPatterns { lpLegacy, lpBest, lpUpperBound, lpDense };

// Most: the most items a layer may hold, where a box limits its items. With lpBest, a best known
// count above Most gives way to the largest count up to Most that a known pattern has and that is
// not below the legacy count: a pattern of the engine with at most Most items where it has one
// (circles and hexagons), else the legacy pattern. A legacy count above Most stays as it is (the
// caller rejects the layer as before). lpLegacy and lpUpperBound do not read it.
inline constexpr int NoLayerLimit = std::numeric_limits<int>::max();

// Rectangles L × W in X × Y (as CountRectangles and PackRectangles). BudgetMs > 0 replaces the
// budget of the setting for the recursion (FinalLayerBudgetMs for a layer of the chosen box):
// the count and the layer built must be asked with the same budget.
int CountLayerRectangles(ELayerPatterns Patterns, double X, double Y, double L, double W, int Most = NoLayerLimit,
                         double BudgetMs = 0);
void BuildLayerRectangles(ELayerPatterns Patterns, TMeroltRectangles &Result, double X, double Y, double L, double W,
                          int Most = NoLayerLimit, double BudgetMs = 0);

// Circles of diameter D in X × Y (as CountCircles and BuildCirclePlacements).
int CountLayerCircles(ELayerPatterns Patterns, double X, double Y, double D, int Most = NoLayerLimit);
void BuildLayerCircles(ELayerPatterns Patterns, int MaxCount, TMeroltCirclePlacements &Placements, double X, double Y,
                       double D, int Most = NoLayerLimit);

// Hexagons of side Side less Insert (as PackHexagons and GenerateGridPlacements).
int CountLayerHexagons(ELayerPatterns Patterns, double X, double Y, double Side, double Insert,
                       int Most = NoLayerLimit);
void BuildLayerHexagons(ELayerPatterns Patterns, int MaxCount, TMeroltProfilePlacements &Placements, double X, double Y,
                        double Side, double Insert, int Most = NoLayerLimit);

// Upper bounds on a layer that a planner can be shown (no pattern holds more): circles of
// diameter D in X × Y take at most π/√12 of its area (and no more than Oler's bound allows),
// hexagons of side Side less Insert at most all of it. Rectangles: RectangleUpperBound.
int CircleLayerBound(double X, double Y, double D);
int HexagonLayerBound(double X, double Y, double Side, double Insert);

// Empties the caches of the pattern engine (tests and benchmarks).
void ClearLayerPatternCaches();

} // namespace Quorvik
