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

// The result of a profile or two-block layout evaluation, from which the placements are made on
// demand. A cleared record has everything zero or false.
// Grid form: Rows rows at RowOrigin + r·RowPitch along X; row r holds PerRow items (PerRow − 1 in
// odd rows when Alternating) at ItemOrigin + c·ItemPitch along Y, plus OddRowShift in odd rows;
// every item turned by Angle; Swap exchanges X and Y (and the angle becomes π/2 − Angle).
// Two-block form (Method 5 and 6): only Count, Method, Split (strips in the first band) and Swap.
struct TProfileLayout
{
    int Count = 0;
    int Method = 0;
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

// Placements of Layout, at most MaxCount: the two-block generator for Method 5 and 6 (items
// L × W in X × Y), the grid generator for every other Method.
// Placements is replaced (its capacity is reused).
void GenerateProfilePlacements(const TProfileLayout &Layout, int MaxCount, TMeroltProfilePlacements &Placements,
                               double X, double Y, double L, double W);

} // namespace Quorvik
