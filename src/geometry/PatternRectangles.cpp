#include "geometry/PatternRectangles.h"

#include "geometry/RectangleRecursion.h"

#include "geometry/PackableSizes.h"
#include "geometry/PatternCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Quorvik {

namespace {

constexpr double DefaultBudgetMs = 20;
// Steps of the recursion that this machine takes in one millisecond (measured in the benchmark).
constexpr double StepsPerMs = 6000;
// Beyond this many items along a side the instance is left to the simpler packers.
constexpr long long MaxPatternItemsAlongSide = 100;

std::atomic<double> BudgetMs{DefaultBudgetMs};

// One instance in whole units, the container's longer side first, the item's longer side first.
struct TUnitInstance
{
    bool Valid = false;
    bool Transposed = false; // the container's sides were exchanged
    double Scale = 1;        // units per millimetre
    long long X = 0;
    long long Y = 0;
    long long L = 0;
    long long W = 0;
};

bool IsWholeAt(double Value, double Scale)
{
    const double Scaled = Value * Scale;
    return std::abs(Scaled - std::round(Scaled)) <= 1e-6 * std::max(1.0, Scaled);
}

TUnitInstance ToUnits(double X, double Y, double L, double W)
{
    TUnitInstance Units;
    // Sizes the packers accept keep every size in units far inside the integers.
    if (!IsPackableLayer(X, Y, {L, W}))
        return Units;
    double Scale = 1000;
    for (const double Candidate : {1.0, 10.0, 100.0, 1000.0})
        if (IsWholeAt(L, Candidate) && IsWholeAt(W, Candidate)) {
            Scale = Candidate;
            break;
        }
    // Items rounded up, the container down: whatever fits in units fits in millimetres.
    const auto Up = [&](double v) { return static_cast<long long>(std::ceil(v * Scale - 1e-6)); };
    const auto Down = [&](double v) { return static_cast<long long>(std::floor(v * Scale + 1e-6)); };
    Units.Scale = Scale;
    Units.L = std::max(Up(std::max(L, W)), 1LL);
    Units.W = std::max(Up(std::min(L, W)), 1LL);
    Units.X = Down(X);
    Units.Y = Down(Y);
    if (Units.X < Units.Y) {
        std::swap(Units.X, Units.Y);
        Units.Transposed = true;
    }
    if (Units.X / Units.W > MaxPatternItemsAlongSide)
        return Units;
    Units.Valid = true;
    return Units;
}

long long StepBudget(double Milliseconds)
{
    const double Budget = Milliseconds > 0 && std::isfinite(Milliseconds) ? Milliseconds : BudgetMs.load();
    return static_cast<long long>(Budget * StepsPerMs);
}

using TRectangleCache = TPatternCountCache<6>;

TRectangleCache &Cache()
{
    static TRectangleCache Instances;
    return Instances;
}

} // namespace

void SetRectanglePatternBudgetMs(double Milliseconds)
{
    BudgetMs = Milliseconds > 0 && std::isfinite(Milliseconds) ? Milliseconds : DefaultBudgetMs;
    ClearRectanglePatternCache();
}

double RectanglePatternBudgetMs()
{
    return BudgetMs.load();
}

void ClearRectanglePatternCache()
{
    Cache().Clear();
}

int RectangleUpperBound(double X, double Y, double L, double W)
{
    const TUnitInstance Units = ToUnits(X, Y, L, W);
    if (!Units.Valid)
        return 0;
    TRectangleRecursion Recursion(Units.X, Units.Y, Units.L, Units.W, 0);
    return Recursion.UpperBound();
}

int CountPatternRectangles(double X, double Y, double L, double W, double BudgetMs)
{
    const TUnitInstance Units = ToUnits(X, Y, L, W);
    if (!Units.Valid)
        return 0;
    const long long Steps = StepBudget(BudgetMs);
    TRectangleRecursion Recursion(Units.X, Units.Y, Units.L, Units.W, Steps);
    // Every container of the same raster sizes holds the same pattern.
    const TRectangleCache::TKey Key{Units.Scale,
                                    static_cast<double>(Units.L),
                                    static_cast<double>(Units.W),
                                    static_cast<double>(Recursion.UsableX()),
                                    static_cast<double>(Recursion.UsableY()),
                                    static_cast<double>(Steps)};
    if (const auto Known = Cache().Find(Key))
        return *Known;
    const int Count = Recursion.Solve();
    Cache().Store(Key, Count);
    return Count;
}

void BuildPatternRectangles(TMeroltRectangles &Result, double X, double Y, double L, double W, double BudgetMs)
{
    Result.clear();
    const TUnitInstance Units = ToUnits(X, Y, L, W);
    if (!Units.Valid)
        return;
    TRectangleRecursion Recursion(Units.X, Units.Y, Units.L, Units.W, StepBudget(BudgetMs));
    Recursion.Solve();
    std::vector<TUnitRectangle> Cells;
    Recursion.Build(Cells);
    // Back to millimetres with the true item sizes: the cells of the rounded-up items hold them.
    const double Long = std::max(L, W);
    const double Short = std::min(L, W);
    Result.reserve(Cells.size());
    for (const TUnitRectangle &Cell : Cells) {
        const double CellX = Cell.X / Units.Scale;
        const double CellY = Cell.Y / Units.Scale;
        const double Width = Cell.LongAlongX ? Long : Short;
        const double Height = Cell.LongAlongX ? Short : Long;
        if (Units.Transposed)
            Result.push_back({CellY, CellX, Height, Width});
        else
            Result.push_back({CellX, CellY, Width, Height});
    }
}

} // namespace Quorvik
