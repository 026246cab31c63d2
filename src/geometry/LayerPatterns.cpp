#include "geometry/LayerPatterns.h"

#include "geometry/DenseLayers.h"
#include "geometry/Hexagons.h"
#include "geometry/PackableSizes.h"
#include "geometry/PatternCircles.h"
#include "geometry/PatternHexagons.h"
#include "geometry/PatternRectangles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvik {

namespace {

// Centres at least D apart in the (X − D) × (Y − D) rectangle of the centres (Oler's bound).
int CircleUpperBound(double X, double Y, double D)
{
    if (!(D > 0) || !(X >= D) || !(Y >= D))
        return 0;
    const double a = X - D;
    const double b = Y - D;
    const double Bound = 2 / std::numbers::sqrt3 * a * b / (D * D) + (a + b) / D + 1;
    return static_cast<int>(std::min(std::floor(Bound + 1e-6), 2e9));
}

// Hexagons of side Side − Insert cover their area without gaps at best.
int HexagonUpperBound(double X, double Y, double Side, double Insert)
{
    const double o = std::max(Insert, 0.0);
    const double a = Side - o;
    if (!(a > 0) || !(X - o > 0) || !(Y - o > 0))
        return 0;
    const double Bound = (X - o) * (Y - o) / (1.5 * std::numbers::sqrt3 * a * a);
    return static_cast<int>(std::min(std::floor(Bound + 1e-6), 2e9));
}

// Every count of a layer starts with the check of its sizes (PackableSizes.h) that the legacy
// packers make: a layer they refuse has no pattern either, and no call runs long or overflows.
bool IsHexagonLayer(double X, double Y, double Side, double Insert)
{
    return IsPackableLayer(X, Y, {Side, Side - std::max(Insert, 0.0)}, {Insert});
}

// The count of lpBest under a limit of Most items: the best of the legacy count and the engine's
// count when it keeps the limit, else the engine's count of at most Most items (EngineAtMost, asked
// only then) where it beats the legacy count.
template <typename TEngineAtMost> int BestCountAtMost(int Legacy, int Engine, int Most, TEngineAtMost EngineAtMost)
{
    const int Best = std::max(Legacy, Engine);
    if (Best <= Most)
        return Best;
    if (Legacy >= Most)
        return Legacy;
    return std::max(Legacy, EngineAtMost());
}

// Whether lpDense takes the kept dense placement of a layer: more items than Best and at most Most.
template <typename TPlacements>
bool DenseTaken(ELayerPatterns Patterns, const std::optional<TPlacements> &Kept, int Best, int Most)
{
    if (Patterns != ELayerPatterns::lpDense || !Kept)
        return false;
    const int Count = static_cast<int>(Kept->size());
    return Count > Best && Count <= Most;
}

} // namespace

int CircleLayerBound(double X, double Y, double D)
{
    if (!IsPackableLayer(X, Y, {D}))
        return 0;
    // No packing of equal circles in a rectangle is denser than the hexagonal one (π/√12).
    const double Density = 2 / std::numbers::sqrt3 * X * Y / (D * D);
    return std::min(CircleUpperBound(X, Y, D), static_cast<int>(std::min(std::floor(Density + 1e-6), 2e9)));
}

int HexagonLayerBound(double X, double Y, double Side, double Insert)
{
    return IsHexagonLayer(X, Y, Side, Insert) ? HexagonUpperBound(X, Y, Side, Insert) : 0;
}

int CountLayerRectangles(ELayerPatterns Patterns, double X, double Y, double L, double W, int Most, double BudgetMs)
{
    if (!IsPackableLayer(X, Y, {L, W}))
        return 0;
    const int Legacy = CountRectangles(X, Y, L, W);
    if (Patterns == ELayerPatterns::lpLegacy)
        return Legacy;
    // A legacy count at the upper bound cannot be beaten: the recursion is not needed.
    const int Upper = RectangleUpperBound(X, Y, L, W);
    if (Patterns == ELayerPatterns::lpUpperBound || Legacy >= Upper)
        return std::max(Legacy, Upper);
    // The recursion knows no pattern of fewer items than its best: the legacy one stands in.
    return BestCountAtMost(Legacy, CountPatternRectangles(X, Y, L, W, BudgetMs), Most, [] { return 0; });
}

void BuildLayerRectangles(ELayerPatterns Patterns, TMeroltRectangles &Result, double X, double Y, double L, double W,
                          int Most, double BudgetMs)
{
    if (Patterns != ELayerPatterns::lpLegacy &&
        CountLayerRectangles(ELayerPatterns::lpBest, X, Y, L, W, Most, BudgetMs) > CountRectangles(X, Y, L, W)) {
        BuildPatternRectangles(Result, X, Y, L, W, BudgetMs);
        return;
    }
    PackRectangles(Result, X, Y, L, W);
}

int CountLayerCircles(ELayerPatterns Patterns, double X, double Y, double D, int Most)
{
    if (!IsPackableLayer(X, Y, {D}))
        return 0;
    const int Legacy = CountCircles(X, Y, D);
    if (Patterns == ELayerPatterns::lpLegacy)
        return Legacy;
    if (Patterns == ELayerPatterns::lpUpperBound)
        return std::max(Legacy, CircleUpperBound(X, Y, D));
    const int Best =
        BestCountAtMost(Legacy, CountPatternCircles(X, Y, D), Most, [&] { return CountPatternCircles(X, Y, D, Most); });
    const std::optional<TMeroltCirclePlacements> Kept =
        Patterns == ELayerPatterns::lpDense ? FindDenseCircles(X, Y, D) : std::nullopt;
    return DenseTaken(Patterns, Kept, Best, Most) ? static_cast<int>(Kept->size()) : Best;
}

void BuildLayerCircles(ELayerPatterns Patterns, int MaxCount, TMeroltCirclePlacements &Placements, double X, double Y,
                       double D, int Most)
{
    if (Patterns == ELayerPatterns::lpDense) {
        const std::optional<TMeroltCirclePlacements> Kept = FindDenseCircles(X, Y, D);
        if (DenseTaken(Patterns, Kept, CountLayerCircles(ELayerPatterns::lpBest, X, Y, D, Most), Most)) {
            Placements.assign(Kept->begin(),
                              Kept->begin() + std::clamp<std::ptrdiff_t>(MaxCount, 0, std::ssize(*Kept)));
            return;
        }
    }
    if (Patterns != ELayerPatterns::lpLegacy &&
        CountLayerCircles(ELayerPatterns::lpBest, X, Y, D, Most) > CountCircles(X, Y, D)) {
        BuildPatternCircles(MaxCount, Placements, X, Y, D, Most);
        return;
    }
    BuildCirclePlacements(MaxCount, Placements, X, Y, D);
}

int CountLayerHexagons(ELayerPatterns Patterns, double X, double Y, double Side, double Insert, int Most)
{
    if (!IsHexagonLayer(X, Y, Side, Insert))
        return 0;
    const int Legacy = PackHexagons(X, Y, Side, Insert).Count;
    if (Patterns == ELayerPatterns::lpLegacy)
        return Legacy;
    if (Patterns == ELayerPatterns::lpUpperBound)
        return std::max(Legacy, HexagonUpperBound(X, Y, Side, Insert));
    const int Best = BestCountAtMost(Legacy, CountPatternHexagons(X, Y, Side, Insert), Most,
                                     [&] { return CountPatternHexagons(X, Y, Side, Insert, Most); });
    const std::optional<TMeroltProfilePlacements> Kept =
        Patterns == ELayerPatterns::lpDense ? FindDenseHexagons(X, Y, Side, Insert) : std::nullopt;
    return DenseTaken(Patterns, Kept, Best, Most) ? static_cast<int>(Kept->size()) : Best;
}

void BuildLayerHexagons(ELayerPatterns Patterns, int MaxCount, TMeroltProfilePlacements &Placements, double X, double Y,
                        double Side, double Insert, int Most)
{
    if (Patterns == ELayerPatterns::lpDense) {
        const std::optional<TMeroltProfilePlacements> Kept = FindDenseHexagons(X, Y, Side, Insert);
        if (DenseTaken(Patterns, Kept, CountLayerHexagons(ELayerPatterns::lpBest, X, Y, Side, Insert, Most), Most)) {
            Placements.assign(Kept->begin(),
                              Kept->begin() + std::clamp<std::ptrdiff_t>(MaxCount, 0, std::ssize(*Kept)));
            return;
        }
    }
    const TProfileLayout Layout = PackHexagons(X, Y, Side, Insert);
    if (Patterns != ELayerPatterns::lpLegacy &&
        CountLayerHexagons(ELayerPatterns::lpBest, X, Y, Side, Insert, Most) > Layout.Count) {
        BuildPatternHexagons(MaxCount, Placements, X, Y, Side, Insert, Most);
        return;
    }
    GenerateGridPlacements(Layout, MaxCount, Placements);
}

void ClearLayerPatternCaches()
{
    ClearRectanglePatternCache();
    ClearPatternCircleCache();
    ClearPatternHexagonCache();
}

} // namespace Quorvik
