#pragma once
// The dense placement of one layer of round items (cans, bottles, tubes and buckets seen from
// above) or regular hexagons: starting from the best pattern, one item more is set into the layer
// and the items are moved freely until nothing overlaps (an overlap penalty minimised by a local
// optimiser, with perturbations and restarts: monotonic basin hopping); while that succeeds, one
// more again. It stops at its time budget, its run limit or the cancel flag, and returns the
// densest placement reached, checked item by item; it never holds fewer items than the start.
// The same seed and run limit (without a time budget) give the same placements.

#include "geometry/Circles.h"
#include "geometry/ProfileLayout.h"

#include <atomic>
#include <functional>
#include <limits>

namespace Quorvik {

// The time budget of one layer the program offers by default.
inline constexpr double DefaultDenseSecondsPerLayer = 2;

// The most two items may overlap, and an item stick out of the layer, in a placement that counts.
inline constexpr double DenseToleranceMm = 1e-6;

struct TDenseOptions
{
    double BudgetSeconds = DefaultDenseSecondsPerLayer; // ≤ 0: no time limit (MaxLocalRuns bounds it)
    long long MaxLocalRuns = 0;                         // local optimisations at most; 0: no limit
    unsigned Seed = 1;
    int Most = std::numeric_limits<int>::max(); // the most items the layer may hold
    const std::atomic<bool> *Cancel = nullptr;
    // Share of the budget used (0 to 1) and the items of the densest placement so far.
    std::function<void(double Done, int Count)> Progress;
};

struct TDenseCircles
{
    TMeroltCirclePlacements Placements; // the densest placement reached (the start when none beats it)
    int StartCount = 0;                 // items of the start
    bool Cancelled = false;
};

struct TDenseHexagons
{
    TMeroltProfilePlacements Placements;
    int StartCount = 0;
    bool Cancelled = false;
};

// Circles of diameter D in X × Y, from the given placement (valid, as the layer patterns build it).
TDenseCircles DenseCircles(double X, double Y, double D, const TMeroltCirclePlacements &Start,
                           const TDenseOptions &Options);

// Hexagons of side Side less Insert in the (X − Insert) × (Y − Insert) layer of the pattern engine
// (a negative insert counts as 0); the added items take one of the angles of the start.
TDenseHexagons DenseHexagons(double X, double Y, double Side, double Insert, const TMeroltProfilePlacements &Start,
                             const TDenseOptions &Options);

// The same from the best known pattern of the layer (LayerPatterns.h).
TDenseCircles DenseLayerCircles(double X, double Y, double D, const TDenseOptions &Options);
TDenseHexagons DenseLayerHexagons(double X, double Y, double Side, double Insert, const TDenseOptions &Options);

// The checks every returned placement passes: inside the layer and no two items overlapping by
// more than DenseToleranceMm.
bool IsValidCircleLayer(const TMeroltCirclePlacements &Placements, double X, double Y, double D);
bool IsValidHexagonLayer(const TMeroltProfilePlacements &Placements, double X, double Y, double Side, double Insert);

} // namespace Quorvik
