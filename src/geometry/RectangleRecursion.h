#pragma once
// The recursive partitioning of a container in whole units for equal L × W rectangles (L ≥ W):
// each part is packed homogeneously, or cut by a guillotine cut, or by a first-order
// non-guillotine cut into five blocks, the cuts at raster points and every part solved once
// (memory). A part whose count reaches its upper bound is not cut further. When the whole is
// not proven optimal, the L-approach adds patterns of L-shaped pieces. Steps are counted
// against a budget; once it is spent, every part keeps the best pattern it has.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Quorvik {

struct TUnitRectangle
{
    long long X = 0;
    long long Y = 0;
    bool LongAlongX = false;
};

class TRectangleRecursion
{
public:
    TRectangleRecursion(long long X, long long Y, long long L, long long W, long long StepBudget);

    // The container's sides cut down to the nearest sums of item sides (raster sizes).
    long long UsableX() const { return FUsableX; }
    long long UsableY() const { return FUsableY; }

    // Barnes's bound on the raster sizes of the container.
    int UpperBound() const { return Bound(FUsableX, FUsableY); }

    // Solves the container; the count of the best pattern found.
    int Solve();

    // The cells of the solved pattern (Solve first). Cells is replaced.
    void Build(std::vector<TUnitRectangle> &Cells) const;

    // Whether the count of the last Solve is proven optimal (it reached the upper bound).
    bool Proven() const { return FProven; }

private:
    enum class EKind : std::uint8_t { kHomogeneousLong, kHomogeneousShort, kVertical, kHorizontal, kFiveBlock, kL };
    struct TEntry
    {
        int Count = 0;
        bool FiveBlocks = false; // solved with five-block cuts (else with guillotine cuts only)
        EKind Kind = EKind::kHomogeneousLong;
        int A = 0;
        int B = 0;
        int C = 0;
        int D = 0;
    };

    // An L-shaped piece: the X × Y rectangle without its corner beyond (x, y), that is the bottom
    // bar X × y and the left column x × Y (0 < x < X, 0 < y < Y). How it is cut:
    enum class ELKind : std::uint8_t {
        lkTwoRectangles,   // along the column (A = 0) or along the bar (A = 1)
        lkColumnRectangle, // a rectangle A × Y off the column, the rest an L
        lkBarRectangle,    // a bar X × A off the bottom, the rest an L
        lkRightRectangle,  // the L up to A, and the rectangle beyond A off the bar
        lkTopRectangle,    // the L up to A, and the rectangle above A off the column
        lkNestedLs,        // an L of thinner arms (A, B) and the L nested in its corner
        lkTurnedLAbove,    // an L up to height B with a column A, the rest of the column an L turned by 180°
        lkTurnedLBeside    // an L up to width A with a bar B, the rest of the bar an L turned by 180°
    };
    struct TLEntry
    {
        int Count = 0;
        ELKind Kind = ELKind::lkTwoRectangles;
        int A = 0;
        int B = 0;
    };

    long long Normalise(long long Value) const;
    int LBound(long long X, long long Y, long long x, long long y) const;
    int SolveL(long long X, long long Y, long long x, long long y);
    void BuildL(long long X, long long Y, long long x, long long y, long long OffsetX, long long OffsetY,
                std::vector<TUnitRectangle> &Cells) const;
    // The cells of an L built in its own frame, turned by 180° into the box of Width × Height at
    // (OffsetX, OffsetY).
    void BuildTurnedL(long long X, long long Y, long long x, long long y, long long OffsetX, long long OffsetY,
                      long long Width, long long Height, std::vector<TUnitRectangle> &Cells) const;
    std::uint64_t LKey(long long X, long long Y, long long x, long long y) const;
    int SolveTwoLs();
    int Bound(long long x, long long y) const;
    const std::vector<int> &RasterPoints(long long x);
    int SolvePart(long long x, long long y, bool FiveBlocks);
    void BuildPart(long long x, long long y, long long OffsetX, long long OffsetY,
                   std::vector<TUnitRectangle> &Cells) const;
    bool Spend(long long Steps);

    long long FX, FY, FL, FW;
    long long FUsableX = 0;
    long long FUsableY = 0;
    long long FStepsLeft = 0;
    bool FProven = false;
    std::vector<int> FSums; // every sum i·L + j·W up to the longer side, ascending
    std::unordered_map<std::uint64_t, TEntry> FMemory;
    std::unordered_map<long long, std::vector<int>> FRaster;
    std::unordered_map<std::uint64_t, TLEntry> FLMemory;
    TEntry FTwoLs; // the best split of the whole container into two L-shaped pieces (Kind kL)
};

} // namespace Quorvik
