#include "geometry/Tubes.h"
#include "geometry/PackableSizes.h"

#include "geometry/WholeCount.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvik {

namespace {

// Tubes lean at this angle; their flattened end is π/2·D wide.
constexpr double TubeLeanAngle = 0.881;
constexpr double TubeCrossAngle = 0.6897963267948966; // π/2 − 0.881

} // namespace

TTubeLayer PackTubes(double X, double Y, double D)
{
    if (!IsPackableLayer(X, Y, {D}))
        return {};
    const double p = std::numbers::pi / 2 * D;
    int alongY = 0;
    if (!(X < D) && !(Y + 1e-6 < p * std::sin(TubeLeanAngle)))
        alongY = (FloorToInt((Y - p * std::sin(TubeLeanAngle)) / D) + 1) * FloorToInt(X / D);
    int alongX = 0;
    if (!(Y < D) && !(X + 1e-6 < p * std::cos(TubeCrossAngle)))
        alongX = (FloorToInt((X - p * std::cos(TubeCrossAngle)) / D) + 1) * FloorToInt(Y / D);
    alongY = std::max(alongY, 0);
    alongX = std::max(alongX, 0);
    if (alongX < alongY)
        return {alongY, TubeLeanAngle};
    return {alongX, TubeCrossAngle};
}

void BuildTubePlacements(int MaxCount, TMeroltProfilePlacements &Placements, double X, double Y, double D, double Angle)
{
    Placements.clear();
    if (MaxCount <= 0 || !IsPackableLayer(X, Y, {D}) || !std::isfinite(Angle))
        return;
    const double p = std::numbers::pi / 2 * D;
    int columns = 0;
    int rows = 0;
    double shiftX = 0;
    double shiftY = 0;
    if (Angle < TubeLeanAngle) {
        columns = FloorToInt((X - std::cos(Angle) * p) / D) + 1;
        rows = FloorToInt(Y / D);
        shiftX = (std::cos(Angle) * p - D) / 2;
    } else {
        columns = FloorToInt(X / D);
        rows = FloorToInt((Y - std::sin(Angle) * p) / D) + 1;
        shiftY = (std::sin(Angle) * p - D) / 2;
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (static_cast<int>(Placements.size()) >= MaxCount)
                return;
            Placements.push_back({(c + 0.5) * D + shiftX, (r + 0.5) * D + shiftY, Angle, false});
        }
}

} // namespace Quorvik
