#include "geometry/Buckets.h"
#include "geometry/PackableSizes.h"

#include "geometry/Circles.h"
#include "geometry/WholeCount.h"

#include <algorithm>

namespace Quorvik {

TProfileLayout PackBuckets(double X, double Y, double D, double d, double H, double Insert)
{
    TProfileLayout Layout;
    if (!IsPackableLayer(X, Y, {D, H}, {d, Insert}) || X < D || Y < D)
        return Layout;
    Layout.Count = CountCircles(X, Y, D);
    Layout.Method = EProfileMethod::pmBucketCircles;
    if (d < 0 || d > D || H / 2 <= Insert)
        return Layout;
    // Upright and inverted neighbours: the cones complement each other, the insert keeps the
    // rims apart.
    const double P = (D + d) / 2 + (D - d) * Insert / (2 * (H - Insert));
    if (P <= 0)
        return Layout;
    const int nX = FloorDiv(X - D + CFitTolerance, P) + 1;
    const int nY = FloorDiv(Y - D + CFitTolerance, P) + 1;
    if (nX * nY >= Layout.Count) {
        TProfileLayout Checkerboard;
        Checkerboard.Count = nX * nY;
        Checkerboard.Rows = nX;
        Checkerboard.PerRow = nY;
        Checkerboard.Method = EProfileMethod::pmBucketCheckerboard;
        Checkerboard.RowOrigin = D / 2;
        Checkerboard.ItemOrigin = D / 2;
        Checkerboard.RowPitch = P;
        Checkerboard.ItemPitch = P;
        Layout = Checkerboard;
    }
    return Layout;
}

void BuildBucketPlacements(int MaxCount, TMeroltProfilePlacements &Placements, double X, double Y, double D, double d,
                           double H, double Insert)
{
    Placements.clear();
    const TProfileLayout Layout = PackBuckets(X, Y, D, d, H, Insert);
    if (Layout.Method == EProfileMethod::pmBucketCheckerboard) {
        GenerateGridPlacements(Layout, MaxCount, Placements);
        for (std::size_t i = 0; i < Placements.size(); ++i) {
            const std::size_t Row = i / Layout.PerRow;
            const std::size_t Column = i % Layout.PerRow;
            Placements[i].Inverted = (Row + Column) % 2 == 1;
        }
        return;
    }
    TMeroltCirclePlacements Circles;
    BuildCirclePlacements(std::min(MaxCount, Layout.Count), Circles, X, Y, D);
    Placements.reserve(Circles.size());
    for (const TMeroltCirclePlacement &Circle : Circles)
        Placements.push_back({Circle.CenterX, Circle.CenterY, 0, false});
}

} // namespace Quorvik
