#include "geometry/ProfileLayout.h"

#include "geometry/TwoBlockLayout.h"

#include <algorithm>
#include <numbers>

namespace Quorvik {

void GenerateGridPlacements(const TProfileLayout &Layout, int MaxCount, TMeroltProfilePlacements &Placements)
{
    Placements.clear();
    const int Limit = std::min(std::max(MaxCount, 0), Layout.Count);
    if (Limit == 0)
        return;
    Placements.reserve(Limit);
    for (int r = 0; r < Layout.Rows; ++r) {
        const bool Odd = r % 2 == 1;
        const int Items = Layout.Alternating && Odd ? Layout.PerRow - 1 : Layout.PerRow;
        for (int c = 0; c < Items; ++c) {
            if (static_cast<int>(Placements.size()) >= Limit)
                return;
            const double a = Layout.RowOrigin + r * Layout.RowPitch;
            const double b = Layout.ItemOrigin + c * Layout.ItemPitch + (Odd ? Layout.OddRowShift : 0);
            if (Layout.Swap)
                Placements.push_back({b, a, std::numbers::pi / 2 - Layout.Angle, false});
            else
                Placements.push_back({a, b, Layout.Angle, false});
        }
    }
}

void GenerateProfilePlacements(const TProfileLayout &Layout, int MaxCount, TMeroltProfilePlacements &Placements,
                               double X, double Y, double L, double W)
{
    if (Layout.Method != EProfileMethod::pmTwoBlockAlongX && Layout.Method != EProfileMethod::pmTwoBlockAlongY) {
        GenerateGridPlacements(Layout, MaxCount, Placements);
        return;
    }
    GenerateTwoBlockPlacements(Layout, MaxCount, Placements, X, Y, L, W);
}

} // namespace Quorvik
