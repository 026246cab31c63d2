#include "geometry/Hexagons.h"
#include "geometry/PackableSizes.h"

#include "geometry/WholeCount.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvik {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Sqrt3 = std::numbers::sqrt3;

// The nested patterns in the order they are tried.
constexpr EProfileMethod NestedMethods[8] = {
    EProfileMethod::pmHexagonFlat,           EProfileMethod::pmHexagonFlatAlternating,
    EProfileMethod::pmHexagonPointed,        EProfileMethod::pmHexagonPointedAlternating,
    EProfileMethod::pmHexagonFlatSwapped,    EProfileMethod::pmHexagonFlatSwappedAlternating,
    EProfileMethod::pmHexagonPointedSwapped, EProfileMethod::pmHexagonPointedSwappedAlternating};

} // namespace

TProfileLayout PackHexagons(double X, double Y, double Side, double Insert)
{
    TProfileLayout Layout;
    if (!IsPackableLayer(X, Y, {Side, Side - std::max(Insert, 0.0)}, {Insert}))
        return Layout;
    const double o = std::max(Insert, 0.0);
    const double a = Side - o;
    if (a <= 0)
        return Layout;

    // Nested patterns: rows stacked along A, items along B; flat or pointed rows, plain or
    // alternating rows of n and n − 1.
    for (int k = 0; k <= 7; ++k) {
        const bool Swapped = k >= 4;
        const bool Flat = k % 4 < 2;
        const bool Alternating = k % 2 == 1;
        const double SA = (Swapped ? Y : X) - o;
        const double SB = (Swapped ? X : Y) - o;
        const double eA = Flat ? Sqrt3 * a : 2 * a;
        const double eB = Flat ? 2 * a : Sqrt3 * a;
        if (SB < eB || SA < eA)
            continue;
        const int n = FloorDiv(SB + CFitTolerance, eB);
        const double rem = SB - n * eB;

        double Shift = 0;
        double Pitch = 0;
        if (Alternating) {
            if (n <= 1)
                continue;
            Shift = (SB - eB) / (n - 1) / 2;
            Pitch = 2 * Shift;
        } else if (eB / 2 > rem) {
            Pitch = eB;
            Shift = rem;
        } else {
            Shift = (SB - eB) / (2 * n - 1);
            Pitch = 2 * Shift;
        }

        double RowPitch = 0;
        if (Flat) {
            const double q = 2 * Shift - 3 * a;
            RowPitch = std::max(std::sqrt(std::max(3 * a * a + q * q - Shift * Shift, 0.0)), Sqrt3 * a / 2);
            if (!Alternating && rem < a)
                continue;
        } else if (!Alternating && rem < Sqrt3 * a / 2) {
            RowPitch = 2 * a - rem / 2;
        } else {
            const double q = 2 * Shift / Sqrt3 - a;
            RowPitch = std::max(std::sqrt(std::max(3 * a * a + q * q - Shift * Shift, 0.0)), a);
        }

        const int Rows = FloorDiv(SA - eA + CFitTolerance, RowPitch) + 1;
        const int Total = Alternating ? static_cast<int>(std::floor((n - 0.5) * Rows + 0.5)) : n * Rows;
        if (Total > Layout.Count) {
            TProfileLayout Nested;
            Nested.Count = Total;
            Nested.Rows = Rows;
            Nested.PerRow = n;
            Nested.Method = NestedMethods[k];
            Nested.Swap = Swapped;
            Nested.Alternating = Alternating;
            Nested.RowOrigin = eA / 2;
            Nested.ItemOrigin = eB / 2;
            Nested.RowPitch = RowPitch;
            Nested.ItemPitch = Pitch;
            Nested.OddRowShift = Shift;
            Nested.Angle = Flat ? 0 : Pi / 2;
            Layout = Nested;
        }
    }

    // Plain grid of bounding boxes with the full side.
    for (int j = 0; j <= 1; ++j) {
        const double eA = j == 0 ? Sqrt3 * Side : 2 * Side;
        const double eB = j == 0 ? 2 * Side : Sqrt3 * Side;
        const int nA = FloorDiv(X, eA);
        const int nB = FloorDiv(Y, eB);
        if (nA * nB > Layout.Count) {
            TProfileLayout Grid;
            Grid.Count = nA * nB;
            Grid.Rows = nA;
            Grid.PerRow = nB;
            Grid.RowOrigin = eA / 2;
            Grid.ItemOrigin = eB / 2;
            Grid.RowPitch = eA;
            Grid.ItemPitch = eB;
            Grid.Angle = j * Pi / 2;
            Grid.Method = j == 0 ? EProfileMethod::pmHexagonGrid : EProfileMethod::pmHexagonGridTurned;
            Layout = Grid;
        }
    }
    return Layout;
}

} // namespace Quorvik
