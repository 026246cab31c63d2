#include "geometry/PatternCircles.h"

#include "geometry/PatternCache.h"
#include "geometry/PatternRows.h"

#include <algorithm>

namespace Quorvik {

namespace {

TPatternCountCache<4> &CircleCache()
{
    static TPatternCountCache<4> Cache;
    return Cache;
}

std::vector<TRowItem> CircleItems(double D)
{
    return {TRowItem{ERowItemShape::risCircle, D}};
}

} // namespace

int CountPatternCircles(double X, double Y, double D, int Most)
{
    const TPatternCountCache<4>::TKey Key{X, Y, D, static_cast<double>(Most)};
    if (const auto Known = CircleCache().Find(Key))
        return *Known;
    const int Count = PackRowItems(CircleItems(D), X, Y, nullptr, Most);
    CircleCache().Store(Key, Count);
    return Count;
}

void BuildPatternCircles(int MaxCount, TMeroltCirclePlacements &Placements, double X, double Y, double D, int Most)
{
    Placements.clear();
    if (MaxCount <= 0)
        return;
    std::vector<TRowPlacement> Items;
    PackRowItems(CircleItems(D), X, Y, &Items, Most);
    const std::size_t Limit = std::min(Items.size(), static_cast<std::size_t>(MaxCount));
    Placements.reserve(Limit);
    for (std::size_t i = 0; i < Limit; ++i)
        Placements.push_back({Items[i].X, Items[i].Y});
}

void ClearPatternCircleCache()
{
    CircleCache().Clear();
}

} // namespace Quorvik
