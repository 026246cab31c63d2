#include "geometry/PatternHexagons.h"

#include "geometry/PatternCache.h"
#include "geometry/PatternRows.h"

#include <algorithm>
#include <numbers>

namespace Quorvik {

namespace {

TPatternCountCache<5> &HexagonCache()
{
    static TPatternCountCache<5> Cache;
    return Cache;
}

// The hexagon in both turns, and the container left by the insert; false when nothing fits.
bool HexagonInstance(double X, double Y, double Side, double Insert, std::vector<TRowItem> &Items, double &SX,
                     double &SY)
{
    const double o = std::max(Insert, 0.0);
    const double a = Side - o;
    SX = X - o;
    SY = Y - o;
    if (!(Side > 0) || !(a > 0) || !(SX > 0) || !(SY > 0))
        return false;
    Items = {TRowItem{ERowItemShape::risHexagonCornerAcross, a}, TRowItem{ERowItemShape::risHexagonCornerAlong, a}};
    return true;
}

} // namespace

int CountPatternHexagons(double X, double Y, double Side, double Insert, int Most)
{
    const TPatternCountCache<5>::TKey Key{X, Y, Side, Insert, static_cast<double>(Most)};
    if (const auto Known = HexagonCache().Find(Key))
        return *Known;
    std::vector<TRowItem> Items;
    double SX = 0;
    double SY = 0;
    const int Count =
        HexagonInstance(X, Y, Side, Insert, Items, SX, SY) ? PackRowItems(Items, SX, SY, nullptr, Most) : 0;
    HexagonCache().Store(Key, Count);
    return Count;
}

void BuildPatternHexagons(int MaxCount, TMeroltProfilePlacements &Placements, double X, double Y, double Side,
                          double Insert, int Most)
{
    Placements.clear();
    std::vector<TRowItem> Items;
    double SX = 0;
    double SY = 0;
    if (MaxCount <= 0 || !HexagonInstance(X, Y, Side, Insert, Items, SX, SY))
        return;
    std::vector<TRowPlacement> Centres;
    PackRowItems(Items, SX, SY, &Centres, Most);
    const std::size_t Limit = std::min(Centres.size(), static_cast<std::size_t>(MaxCount));
    Placements.reserve(Limit);
    for (std::size_t i = 0; i < Limit; ++i)
        Placements.push_back(
            {Centres[i].X, Centres[i].Y, Centres[i].CornerAxisAlongX ? std::numbers::pi / 2 : 0.0, false});
}

void ClearPatternHexagonCache()
{
    HexagonCache().Clear();
}

} // namespace Quorvik
