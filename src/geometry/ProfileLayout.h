#pragma once
// What the packers of profile items (lenses, hexagons, buckets, tubes) and the two-block layouts
// share: the placement of one item and the layout record from which the placements are made on
// demand, and the placements of a grid-form layout.

#include <vector>

namespace Quorvik {

// One placed profile item: centre, rotation (radians; π/2 puts the item's length along X) and
// whether it stands upside down (buckets only).
struct TMeroltProfilePlacement
{
    double CenterX = 0;
    double CenterY = 0;
    double Angle = 0;
    bool Inverted = false;
};

using TMeroltProfilePlacements = std::vector<TMeroltProfilePlacement>;

// The pattern of a profile or two-block layout. The values are the method codes shown outside
// (the "method" of quorvik-cli pack); each packer numbers its own patterns, so one value names
// different patterns for different shapes.
enum class EProfileMethod : int {
    pmNone = 0, // a cleared record

    // Lenses (and the two-block codes 5 and 6 for their bounding rectangle).
    pmLensGrid = 1,                   // rows of lenses end to end along Y, stacked along X
    pmLensGridAlternating = 2,        // rows of n and n − 1 lenses, the shorter set into the gaps
    pmLensGridSwapped = 3,            // 1 with X and Y exchanged
    pmLensGridSwappedAlternating = 4, // 2 with X and Y exchanged
    pmLensTiltedAcrossX = 7,          // lines of touching tilted lenses across X
    pmLensTiltedAcrossY = 8,          // the same across Y

    // Two-block layouts of equal rectangles (rectangles, lenses).
    pmTwoBlockAlongX = 5, // bands along X
    pmTwoBlockAlongY = 6, // bands along Y

    // Hexagons: nested patterns of rows stacked along X (1–4) or along Y (5–8), flat rows (angle 0
    // in the rows' frame) or pointed rows (turned by π/2), every row full or rows of n and n − 1;
    // plain grids of the bounding box, at angle 0 (11) or turned by π/2 (12).
    pmHexagonFlat = 1,
    pmHexagonFlatAlternating = 2,
    pmHexagonPointed = 3,
    pmHexagonPointedAlternating = 4,
    pmHexagonFlatSwapped = 5,
    pmHexagonFlatSwappedAlternating = 6,
    pmHexagonPointedSwapped = 7,
    pmHexagonPointedSwappedAlternating = 8,
    pmHexagonGrid = 11,
    pmHexagonGridTurned = 12,

    // Buckets.
    pmBucketCheckerboard = 0, // upright and inverted buckets in turn
    pmBucketCircles = 1       // circles of the top diameter
};

// The method code of a pattern, as it is shown outside the packer.
constexpr int MethodCode(EProfileMethod Method)
{
    return static_cast<int>(Method);
}

// The result of a profile or two-block layout evaluation, from which the placements are made on
// demand. A cleared record has everything zero or false.
// Grid form: Rows rows at RowOrigin + r·RowPitch along X; row r holds PerRow items (PerRow − 1 in
// odd rows when Alternating) at ItemOrigin + c·ItemPitch along Y, plus OddRowShift in odd rows;
// every item turned by Angle; Swap exchanges X and Y (and the angle becomes π/2 − Angle).
// Two-block form (pmTwoBlockAlongX, pmTwoBlockAlongY): only Count, Method, Split (strips in the
// first band) and Swap.
struct TProfileLayout
{
    int Count = 0;
    EProfileMethod Method = EProfileMethod::pmNone;
    int Rows = 0;
    int PerRow = 0;
    int Split = 0;
    double Angle = 0;
    double RowOrigin = 0;
    double ItemOrigin = 0;
    double RowPitch = 0;
    double ItemPitch = 0;
    double OddRowShift = 0;
    bool Swap = false;
    bool Alternating = false;
};

// Rows or items that exactly fill a side must not be lost to rounding.
constexpr double CFitTolerance = 1e-6;

// The placements of a grid-form layout, at most MaxCount; Placements is replaced.
void GenerateGridPlacements(const TProfileLayout &Layout, int MaxCount, TMeroltProfilePlacements &Placements);

// Placements of a lens or two-block layout, at most MaxCount: the two-block generator for the
// two-block methods (items L × W in X × Y), the grid generator for every other Method. Not for
// hexagons or buckets, whose codes 5 and 6 name grids: they have generators of their own.
// Placements is replaced (its capacity is reused).
void GenerateProfilePlacements(const TProfileLayout &Layout, int MaxCount, TMeroltProfilePlacements &Placements,
                               double X, double Y, double L, double W);

} // namespace Quorvik
