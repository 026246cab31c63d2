#include "geometry/Rectangles.h"
#include "geometry/PackableSizes.h"

#include "geometry/TwoBlockLayout.h"
#include "geometry/WholeCount.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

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

// The layout chosen for one rectangle: the two-block layout, or the pinwheel whose hole is packed
// again, and the count of the whole.
struct TRectangleChoice
{
    int Count = 0;
    TProfileLayout Base;
    bool PinwheelWins = false;
    TPinwheel Wheel;
};

// Packs the rectangles L × W into a container and into the holes of its pinwheels. The holes of
// the two turns of block 1 lead, level after level, to the same few rectangles again and again,
// so each one is solved once and its choice kept for the whole call.
class TRectanglePacker
{
public:
    TRectanglePacker(double L, double W) : FL(L), FW(W) {}

    // The layout with the most rectangles of X × Y.
    const TRectangleChoice &Choose(double X, double Y)
    {
        static const TRectangleChoice Nothing;
        if (X <= 0 || Y <= 0 || FL <= 0 || FW <= 0)
            return Nothing;
        const auto Known = FSolved.find({X, Y});
        if (Known != FSolved.end())
            return Known->second;
        TRectangleChoice Choice;
        Choice.Base = BestTwoBlockLayout(X, Y, FL, FW);
        Choice.Count = Choice.Base.Count;
        // A pinwheel needs both sides at least L + W.
        if (FL + FW <= X && FL + FW <= Y) {
            // Block 1 with the length along X first, then turned.
            for (const auto &[s, g] : {std::pair{FL, FW}, std::pair{FW, FL}}) {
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
                const int Hole = Choose(X - 2 * Wheel.OffX, Y - 2 * Wheel.OffY).Count;
                const int Count = 2 * c1 * r1 + 2 * c2 * r2 + Hole;
                if (Count > Choice.Count) {
                    Choice.Count = Count;
                    Choice.Wheel = Wheel;
                    Choice.PinwheelWins = true;
                }
            }
        }
        return FSolved.emplace(std::pair{X, Y}, Choice).first->second;
    }

    // Appends the rectangles of the chosen layout of X × Y, moved by the offset.
    void Append(TMeroltRectangles &Result, double X, double Y, double OffsetX, double OffsetY)
    {
        const TRectangleChoice &Choice = Choose(X, Y);
        if (Choice.Count == 0)
            return;
        if (!Choice.PinwheelWins) {
            AppendTwoBlockRectangles(Result, Choice.Base, X, Y, FL, FW, OffsetX, OffsetY);
            return;
        }
        const TPinwheel &Wheel = Choice.Wheel;
        const double s = Wheel.s;
        const double g = Wheel.g;
        const auto [c1, r1, c2, r2] = Wheel.Blocks;
        FillRectangleBlock(Result, c1, r1, OffsetX, OffsetY, s, g);
        FillRectangleBlock(Result, c2, r2, OffsetX + X - c2 * g, OffsetY, g, s);
        FillRectangleBlock(Result, c2, r2, OffsetX, OffsetY + Y - r2 * s, g, s);
        FillRectangleBlock(Result, c1, r1, OffsetX + X - c1 * s, OffsetY + Y - r1 * g, s, g);
        Append(Result, X - 2 * Wheel.OffX, Y - 2 * Wheel.OffY, OffsetX + Wheel.OffX, OffsetY + Wheel.OffY);
    }

private:
    double FL;
    double FW;
    std::map<std::pair<double, double>, TRectangleChoice> FSolved;
};

} // namespace

TPinwheelBlocks FindPinwheelBlocks(double X, double Y, double q, double p)
{
    TPinwheelBlocks Blocks;
    if (!IsPackableLayer(X, Y, {q, p}))
        return Blocks;
    double Best = X * Y;
    const int MaxC1 = FloorDiv(X, q);
    const int MaxR1 = FloorDiv(Y, p);
    const int tr = FloorDiv(Y / 2, q);
    const int tc = FloorDiv(X / 2, p);

    // The rows of block 3 beside each count of rows of block 1, and the least values that the
    // two factors of the waste which depend on the rows alone take where blocks 2 and 3 are not
    // empty, before or after the rows of block 3 are reduced to tr.
    std::vector<int> FirstR2(static_cast<std::size_t>(MaxR1) + 1, 0);
    double LeastRowsLeft = X * Y;   // Y − R1·p − R2·q
    double LeastRowsHeight = X * Y; // min(R1·p, R2·q)
    for (int R1 = 1; R1 <= MaxR1; ++R1) {
        const int R2 = FloorDiv(Y - R1 * p, q);
        FirstR2[static_cast<std::size_t>(R1)] = R2;
        if (R2 <= 0)
            continue;
        LeastRowsLeft = std::min(LeastRowsLeft, Y - R1 * p - R2 * q);
        LeastRowsHeight = std::min(LeastRowsHeight, std::min(R1 * p, R2 * q));
        if (R2 * q > Y / 2 && tr > 0) {
            LeastRowsLeft = std::min(LeastRowsLeft, Y - R1 * p - tr * q);
            LeastRowsHeight = std::min(LeastRowsHeight, std::min(tr * q, R1 * p));
        }
    }
    // A lower bound of Factor × Other for Other from Least (at least 0) to Most.
    const auto LeastProduct = [](double Factor, double Least, double Most) {
        return Factor >= 0 ? Factor * std::max(Least, 0.0) : Factor * Most;
    };

    for (int C1 = 1; C1 <= MaxC1; ++C1) {
        const int FirstC2 = FloorDiv(X - C1 * q, p);
        if (FirstC2 <= 0)
            continue;
        // Every waste of this column count is at least the bound of its factors (rounding keeps
        // the order of products and sums), so a column count that cannot beat the best is passed.
        double Width = std::min(FirstC2 * p, C1 * q);
        double ColumnsLeft = X - C1 * q - FirstC2 * p;
        if (FirstC2 * p > X / 2 && tc > 0) {
            Width = std::min(Width, std::min(tc * p, C1 * q));
            ColumnsLeft = std::min(ColumnsLeft, X - C1 * q - tc * p);
        }
        if (LeastProduct(LeastRowsLeft, Width, X + q) + LeastProduct(ColumnsLeft, LeastRowsHeight, Y + p) >= Best)
            continue;
        for (int R1 = 1; R1 <= MaxR1; ++R1) {
            // Blocks 1 and 4 collide: no more rows of this column count can be taken.
            const bool Blocks14Apart = R1 * p <= Y / 2 || C1 * q <= X / 2;
            if (!Blocks14Apart)
                break;
            int C2 = FirstC2;
            int R2 = FirstR2[static_cast<std::size_t>(R1)];
            while (C2 > 0 && R2 > 0) {
                // The unusable strips between the blocks.
                const double Waste =
                    (Y - R1 * p - R2 * q) * std::min(C2 * p, C1 * q) + (X - C1 * q - C2 * p) * std::min(R1 * p, R2 * q);
                const bool Blocks23Apart = R2 * q <= Y / 2 || C2 * p <= X / 2;
                if (Waste < Best && Blocks23Apart) {
                    Blocks = {C1, R1, C2, R2};
                    Best = Waste;
                }
                if (Blocks23Apart)
                    break;
                // Blocks 2 and 3 would collide: shrink the one whose reduction wastes less.
                const double WasteRowsReduced =
                    (Y - R1 * p - tr * q) * std::min(C2 * p, C1 * q) + (X - C1 * q - C2 * p) * std::min(tr * q, R1 * p);
                const double WasteColumnsReduced =
                    (X - C1 * q - tc * p) * std::min(R1 * p, R2 * q) + (Y - R1 * p - R2 * q) * std::min(tc * p, C1 * q);
                const bool ReduceRows = WasteRowsReduced < WasteColumnsReduced;
                // A block already at half the side by count, but not by its rounded length, stays
                // as it is: nothing is left to try.
                if ((ReduceRows && R2 == tr) || (!ReduceRows && C2 == tc))
                    break;
                if (ReduceRows)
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
    if (!IsPackableLayer(X, Y, {L, W}))
        return;
    TRectanglePacker Packer(L, W);
    Result.reserve(static_cast<std::size_t>(Packer.Choose(X, Y).Count));
    Packer.Append(Result, X, Y, 0, 0);
}

int CountRectangles(double X, double Y, double L, double W)
{
    return IsPackableLayer(X, Y, {L, W}) ? TRectanglePacker(L, W).Choose(X, Y).Count : 0;
}

} // namespace Quorvik
