#pragma once
// The recursive partitioning of a container in whole units for equal L × W rectangles (L ≥ W):
// each part is packed homogeneously, or cut by a guillotine cut, or by a first-order
// non-guillotine cut into five blocks, the cuts at raster points and every part solved once
// (memory). A part whose count reaches its upper bound is not cut further. When the whole is
// not proven optimal, the L-approach follows: every rectangle is also cut into two L-shaped
// pieces (or an L and the rectangle in its corner), and every L-shaped piece into two pieces
// that are each an L or a rectangle, in every way a cut of at most two bends can do it (an L may
// come out mirrored, flipped or turned by 180°). Steps are counted against a budget; once it is
// spent, every part keeps the best pattern it has.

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

    // Solves the container; the count of the best pattern found (the number of cells Build gives).
    int Solve();

    // The cells of the solved pattern (Solve first). Cells is replaced.
    void Build(std::vector<TUnitRectangle> &Cells) const { Cells = FCells; }

    // Whether the count of the last Solve is proven optimal (it reached the upper bound).
    bool Proven() const { return FProven; }

private:
    enum class EKind : std::uint8_t { kHomogeneousLong, kHomogeneousShort, kVertical, kHorizontal, kFiveBlock };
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
    // bar X × y and the left column x × Y (0 < x < X, 0 < y < Y). How it is cut (a, b: the
    // raster points A and B of the entry):
    enum class ELKind : std::uint8_t {
        lkTwoRectangles,         // along the column (A = 0) or along the bar (A = 1)
        lkColumnRectangle,       // a rectangle a × Y off the column, the rest an L
        lkBarRectangle,          // a bar X × a off the bottom, the rest an L
        lkRightRectangle,        // the L up to a, and the rectangle beyond a off the bar
        lkTopRectangle,          // the L up to a, and the rectangle above a off the column
        lkNestedLs,              // an L of thinner arms (a, b) and the L nested in its corner
        lkTurnedLAbove,          // an L up to height b with a column a, the rest of the column an L turned by 180°
        lkTurnedLBeside,         // an L up to width a with a bar b, the rest of the bar an L turned by 180°
        lkBarCorner,             // the L of a bar b, and the rectangle above it in the corner of the bar
        lkColumnCorner,          // the L of a column a, and the rectangle beside it in the corner of the column
        lkRectangleOverBar,      // the column above b a rectangle, the rest an L mirrored (its column on the right)
        lkRectangleBesideColumn, // the bar beyond a a rectangle, the rest an L flipped (its bar on top)
        lkFlippedLBeside,        // left of a an L flipped (its bar on top above b), to the right an L
        lkMirroredLBelow,        // below b an L mirrored (its column right of a), above it an L
        lkStepsAcross,           // a cut from the corner left to a, down to b, left to the edge: two Ls
        lkStepsDown              // a cut from the corner down to b, left to a, down to the edge: two Ls
    };
    struct TLEntry
    {
        int Count = 0;
        ELKind Kind = ELKind::lkTwoRectangles;
        int A = 0;
        int B = 0;
    };
    // How a rectangle X × Y is packed in the L-approach: by the cuts (its entry in FMemory), or
    // cut into two Ls: across, an L of the width X with its bar A and its column B up to height
    // C, and the L turned by 180° above and beside it; upward, an L of the height Y with its
    // column A and its bar B up to width C, and the L turned by 180° beside and above it.
    enum class ERKind : std::uint8_t { rkCuts, rkAcross, rkUpward };
    struct TREntry
    {
        int Count = 0;
        ERKind Kind = ERKind::rkCuts;
        int A = 0;
        int B = 0;
        int C = 0;
    };

    long long Normalise(long long Value) const;
    int LBound(long long X, long long Y, long long x, long long y) const;
    int SolveL(long long X, long long Y, long long x, long long y);
    int SolveRectangle(long long X, long long Y);
    void BuildL(long long X, long long Y, long long x, long long y, long long OffsetX, long long OffsetY,
                std::vector<TUnitRectangle> &Cells) const;
    void BuildRectangle(long long X, long long Y, long long OffsetX, long long OffsetY,
                        std::vector<TUnitRectangle> &Cells) const;
    // The cells of an L built in its own frame, mirrored left to right (MirrorX) and or upside down
    // (MirrorY) in the box of Width × Height at (OffsetX, OffsetY); both at once turn it by 180°.
    void BuildMirroredL(long long X, long long Y, long long x, long long y, long long OffsetX, long long OffsetY,
                        long long Width, long long Height, bool MirrorX, bool MirrorY,
                        std::vector<TUnitRectangle> &Cells) const;
    std::uint64_t LKey(long long X, long long Y, long long x, long long y) const;
    int Bound(long long x, long long y) const;
    const std::vector<int> &RasterPoints(long long x);
    // The cuts across an arm x of an L whose other arm reaches Far: the raster points of both.
    const std::vector<int> &LPoints(long long x, long long Far);
    int SolvePart(long long x, long long y, bool FiveBlocks);
    void BuildPart(long long x, long long y, long long OffsetX, long long OffsetY,
                   std::vector<TUnitRectangle> &Cells) const;
    bool Spend(long long Steps);

    long long FX, FY, FL, FW;
    long long FUsableX = 0;
    long long FUsableY = 0;
    long long FStepsLeft = 0;
    bool FProven = false;
    std::vector<int> FSums;       // every sum i·L + j·W up to the longer side, ascending
    std::vector<int> FLargestSum; // the largest sum up to each size (empty for large containers)
    struct TRemainders
    {
        int OfL = 0;
        int OfW = 0;
    };
    std::vector<TRemainders> FRemainders; // each size modulo L and W (as FLargestSum)
    std::unordered_map<std::uint64_t, TEntry> FMemory;
    std::unordered_map<long long, std::vector<int>> FRaster;
    std::unordered_map<std::uint64_t, std::vector<int>> FLPoints;
    std::unordered_map<std::uint64_t, TLEntry> FLMemory;
    std::unordered_map<std::uint64_t, TREntry> FRectangleMemory; // rectangles in the L-approach
    std::vector<TUnitRectangle> FCells;                          // the pattern of the last Solve
};

} // namespace Quorvik
