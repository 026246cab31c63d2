#include "geometry/Rectangles.h"
#include "geometry/PackableSizes.h"

#include "geometry/TwoBlockLayout.h"
#include "geometry/WholeCount.h"

#include <algorithm>
#include <utility>

namespace Quorvik {

namespace {

// One pinwheel: block 1 of c1 × r1 items s × g in the corner at the origin, the opposite block 4
// alike, blocks 2 and 3 of c2 × r2 turned items, and the hole in the middle.
struct TPinwheel
{
    double s = 0;
    double g = 0;
    TPinwheelBlocks Blocks;
    double OffX = 0;
    double OffY = 0;
};

// Packs X × Y and returns the count. The rectangles are appended to Result (moved by the offset)
// only when Result is given; the choice between the layouts needs the counts alone, so only the
// winner is ever built.
int PackRectanglesInto(TMeroltRectangles *Result, double X, double Y, double L, double W, double OffsetX,
                       double OffsetY)
{
    if (X <= 0 || Y <= 0 || L <= 0 || W <= 0)
        return 0;

    const TProfileLayout Base = BestTwoBlockLayout(X, Y, L, W);
    int BestCount = Base.Count;
    TPinwheel Best;
    bool PinwheelWins = false;

    // A pinwheel needs both sides at least L + W.
    if (L + W <= X && L + W <= Y) {
        // Block 1 with the length along X first, then turned.
        for (const auto &[s, g] : {std::pair{L, W}, std::pair{W, L}}) {
            const TPinwheelBlocks Blocks = FindPinwheelBlocks(X, Y, s, g);
            const auto [c1, r1, c2, r2] = Blocks;
            if (c1 == 0 || r1 == 0 || c2 == 0 || r2 == 0)
                continue;
            TPinwheel Wheel;
            Wheel.s = s;
            Wheel.g = g;
            Wheel.Blocks = Blocks;
            Wheel.OffX = r1 * g > r2 * s ? c1 * s : c2 * g;
            Wheel.OffY = c2 * g > c1 * s ? r2 * s : r1 * g;
            const int Hole = PackRectanglesInto(nullptr, X - 2 * Wheel.OffX, Y - 2 * Wheel.OffY, L, W, 0, 0);
            const int Count = 2 * c1 * r1 + 2 * c2 * r2 + Hole;
            if (Count > BestCount) {
                BestCount = Count;
                Best = Wheel;
                PinwheelWins = true;
            }
        }
    }

    if (Result == nullptr)
        return BestCount;
    if (!PinwheelWins) {
        AppendTwoBlockRectangles(*Result, Base, X, Y, L, W, OffsetX, OffsetY);
        return BestCount;
    }
    const double s = Best.s;
    const double g = Best.g;
    const auto [c1, r1, c2, r2] = Best.Blocks;
    FillRectangleBlock(*Result, c1, r1, OffsetX, OffsetY, s, g);
    FillRectangleBlock(*Result, c2, r2, OffsetX + X - c2 * g, OffsetY, g, s);
    FillRectangleBlock(*Result, c2, r2, OffsetX, OffsetY + Y - r2 * s, g, s);
    FillRectangleBlock(*Result, c1, r1, OffsetX + X - c1 * s, OffsetY + Y - r1 * g, s, g);
    PackRectanglesInto(Result, X - 2 * Best.OffX, Y - 2 * Best.OffY, L, W, OffsetX + Best.OffX, OffsetY + Best.OffY);
    return BestCount;
}

} // namespace

TPinwheelBlocks FindPinwheelBlocks(double X, double Y, double q, double p)
{
    TPinwheelBlocks Blocks;
    if (q <= 0 || p <= 0)
        return Blocks;
    double Best = X * Y;
    const int MaxC1 = FloorDiv(X, q);
    const int MaxR1 = FloorDiv(Y, p);
    for (int C1 = 1; C1 <= MaxC1; ++C1) {
        for (int R1 = 1; R1 <= MaxR1; ++R1) {
            int C2 = FloorDiv(X - C1 * q, p);
            int R2 = FloorDiv(Y - R1 * p, q);
            while (C2 > 0 && R2 > 0) {
                // The unusable strips between the blocks.
                const double Waste =
                    (Y - R1 * p - R2 * q) * std::min(C2 * p, C1 * q) + (X - C1 * q - C2 * p) * std::min(R1 * p, R2 * q);
                const bool Blocks23Apart = R2 * q <= Y / 2 || C2 * p <= X / 2;
                const bool Blocks14Apart = R1 * p <= Y / 2 || C1 * q <= X / 2;
                if (Waste < Best && Blocks23Apart && Blocks14Apart) {
                    Blocks = {C1, R1, C2, R2};
                    Best = Waste;
                }
                if (Blocks23Apart)
                    break;
                // Blocks 2 and 3 would collide: shrink the one whose reduction wastes less.
                const int tr = FloorDiv(Y / 2, q);
                const int tc = FloorDiv(X / 2, p);
                const double WasteRowsReduced =
                    (Y - R1 * p - tr * q) * std::min(C2 * p, C1 * q) + (X - C1 * q - C2 * p) * std::min(tr * q, R1 * p);
                const double WasteColumnsReduced =
                    (X - C1 * q - tc * p) * std::min(R1 * p, R2 * q) + (Y - R1 * p - R2 * q) * std::min(tc * p, C1 * q);
                if (WasteRowsReduced < WasteColumnsReduced)
                    R2 = tr;
                else
                    C2 = tc;
            }
        }
    }
    return Blocks;
}

void FillRectangleBlock(TMeroltRectangles &Result, int Columns, int Rows, double X0, double Y0, double CellWidth,
                        double CellHeight)
{
    for (int i = 0; i < Rows; ++i)
        for (int j = 0; j < Columns; ++j)
            Result.push_back({X0 + j * CellWidth, Y0 + i * CellHeight, CellWidth, CellHeight});
}

void PackRectangles(TMeroltRectangles &Result, double X, double Y, double L, double W)
{
    Result.clear();
    if (IsPackableLayer(X, Y, {L, W}))
        PackRectanglesInto(&Result, X, Y, L, W, 0, 0);
}

int CountRectangles(double X, double Y, double L, double W)
{
    return IsPackableLayer(X, Y, {L, W}) ? PackRectanglesInto(nullptr, X, Y, L, W, 0, 0) : 0;
}

} // namespace Quorvik
