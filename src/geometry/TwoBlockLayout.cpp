#include "geometry/TwoBlockLayout.h"
#include "geometry/PackableSizes.h"

#include "geometry/WholeCount.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvik {

namespace {

// Strips that exactly fill the rest of a side must not be lost to rounding.
constexpr double CStripTolerance = 1e-6;

// Walks the items of a two-block layout in emission order and hands each one to Emit as a
// placement (centre along X and Y, angle), at most Limit of them.
template <typename TEmit>
void ForEachTwoBlockPlacement(const TProfileLayout &Layout, int Limit, double X, double Y, double L, double W,
                              TEmit Emit)
{
    const double G2 = Layout.Swap ? Y : X; // the side along which the band items line up
    const double G1 = Layout.Swap ? X : Y; // the side cut into bands
    int Emitted = 0;
    // P lies along G2, Q along G1.
    const auto Put = [&](double P, double Q, double Angle) {
        if (Layout.Swap)
            Emit(TMeroltProfilePlacement{Q, P, std::numbers::pi / 2 - Angle, false});
        else
            Emit(TMeroltProfilePlacement{P, Q, Angle, false});
        return ++Emitted < Limit;
    };
    if (Limit <= 0)
        return;

    // Band A: Split strips, W thick, of items with their length along G2.
    const int BandItems = FloorDiv(G2, L);
    for (int a = 0; a < Layout.Split; ++a)
        for (int b = 0; b < BandItems; ++b)
            if (!Put((b + 0.5) * L, (a + 0.5) * W, std::numbers::pi / 2))
                return;

    // Region B: the rest of G1 in strips L thick, items turned.
    const int RestRows = FloorDiv(G1 - Layout.Split * W + CStripTolerance, L);
    const int RestItems = FloorDiv(G2, W);
    for (int a = 0; a < RestRows; ++a)
        for (int b = 0; b < RestItems; ++b)
            if (!Put((b + 0.5) * W, Layout.Split * W + (a + 0.5) * L, 0))
                return;

    // Corner C: beside band A, what the band leaves of G2 holds items turned back.
    const double U = BandItems * L;
    const int CornerColumns = FloorDiv(G2 - U + CStripTolerance, W);
    const int CornerRows = FloorDiv(Layout.Split * W, L);
    for (int a = 0; a < CornerColumns; ++a)
        for (int b = 0; b < CornerRows; ++b)
            if (!Put(U + (a + 0.5) * W, (b + 0.5) * L, 0))
                return;
}

} // namespace

TProfileLayout EvaluateTwoBlockLayout(bool Swapped, double a, double b, double S1, double S2)
{
    TProfileLayout Layout;
    if (a <= 0 || b <= 0)
        return Layout;
    const int n = FloorDiv(S1, a);
    if (n < 0)
        return Layout;
    const int BandPerStrip = FloorDiv(S2, b);
    const int RestPerStrip = FloorDiv(S2, a);
    const int CornerRows = FloorDiv(S2 - BandPerStrip * b + CStripTolerance, a);
    for (int m = 0; m <= n; ++m) {
        const int BandA = m * BandPerStrip;
        const int RegionB = FloorDiv(S1 - m * a + CStripTolerance, b) * RestPerStrip;
        const int CornerC = CornerRows * FloorDiv(m * a, b);
        const int Total = BandA + RegionB + CornerC;
        if (Total > Layout.Count) {
            Layout.Count = Total;
            Layout.Split = m;
            Layout.Method = Swapped ? EProfileMethod::pmTwoBlockAlongY : EProfileMethod::pmTwoBlockAlongX;
            Layout.Swap = Swapped;
        }
    }
    return Layout;
}

TProfileLayout BestTwoBlockLayout(double X, double Y, double L, double W)
{
    if (!IsPackableLayer(X, Y, {L, W}))
        return {};
    const TProfileLayout BandsAlongX = EvaluateTwoBlockLayout(false, W, L, Y, X);
    const TProfileLayout BandsAlongY = EvaluateTwoBlockLayout(true, W, L, X, Y);
    return BandsAlongX.Count < BandsAlongY.Count ? BandsAlongY : BandsAlongX;
}

void GenerateTwoBlockPlacements(const TProfileLayout &Layout, int MaxCount, TMeroltProfilePlacements &Placements,
                                double X, double Y, double L, double W)
{
    Placements.clear();
    const int Limit = std::min(std::max(MaxCount, 0), Layout.Count);
    Placements.reserve(Limit);
    ForEachTwoBlockPlacement(Layout, Limit, X, Y, L, W,
                             [&](const TMeroltProfilePlacement &Placement) { Placements.push_back(Placement); });
}

void AppendTwoBlockRectangles(TMeroltRectangles &Result, const TProfileLayout &Layout, double X, double Y, double L,
                              double W, double OffsetX, double OffsetY)
{
    ForEachTwoBlockPlacement(Layout, Layout.Count, X, Y, L, W, [&](const TMeroltProfilePlacement &Placement) {
        const bool Upright = std::abs(Placement.Angle) <= 0.1; // width W along X
        const double Width = Upright ? W : L;
        const double Height = Upright ? L : W;
        Result.push_back(
            {Placement.CenterX - Width / 2 + OffsetX, Placement.CenterY - Height / 2 + OffsetY, Width, Height});
    });
}

void BuildTwoBlockRectangles(TMeroltRectangles &Result, double X, double Y, double L, double W)
{
    Result.clear();
    AppendTwoBlockRectangles(Result, BestTwoBlockLayout(X, Y, L, W), X, Y, L, W, 0, 0);
}

} // namespace Quorvik
