#include "geometry/DenseLayers.h"

#include <array>
#include <map>
#include <mutex>

namespace Quorvik {

namespace {

using TKey = std::array<double, 4>;

struct TKeptLayers
{
    std::mutex Mutex;
    std::map<TKey, TMeroltCirclePlacements> Circles;
    std::map<TKey, TMeroltProfilePlacements> Hexagons;
};

TKeptLayers &Kept()
{
    static TKeptLayers Layers;
    return Layers;
}

template <typename T> std::optional<T> Find(const std::map<TKey, T> &Map, const TKey &Key)
{
    const auto Found = Map.find(Key);
    if (Found == Map.end())
        return std::nullopt;
    return Found->second;
}

} // namespace

void KeepDenseCircles(double X, double Y, double D, const TMeroltCirclePlacements &Placements)
{
    const std::lock_guard<std::mutex> Lock(Kept().Mutex);
    Kept().Circles[{X, Y, D, 0}] = Placements;
}

void KeepDenseHexagons(double X, double Y, double Side, double Insert, const TMeroltProfilePlacements &Placements)
{
    const std::lock_guard<std::mutex> Lock(Kept().Mutex);
    Kept().Hexagons[{X, Y, Side, Insert}] = Placements;
}

std::optional<TMeroltCirclePlacements> FindDenseCircles(double X, double Y, double D)
{
    const std::lock_guard<std::mutex> Lock(Kept().Mutex);
    return Find(Kept().Circles, {X, Y, D, 0});
}

std::optional<TMeroltProfilePlacements> FindDenseHexagons(double X, double Y, double Side, double Insert)
{
    const std::lock_guard<std::mutex> Lock(Kept().Mutex);
    return Find(Kept().Hexagons, {X, Y, Side, Insert});
}

void ForgetDenseLayers()
{
    const std::lock_guard<std::mutex> Lock(Kept().Mutex);
    Kept().Circles.clear();
    Kept().Hexagons.clear();
}

} // namespace Quorvik
