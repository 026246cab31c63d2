#pragma once
// Equal rectangles L × W in an X × Y container, each one free to turn by 90°. The result is the
// best of a two-block guillotine layout (a band of strips one way, the rest the other way, the
// corner beside the band turned back) and of four-block pinwheels whose middle hole is packed
// again by the same method. Also the shared record of the profile packers' layouts.

#include <vector>

namespace Quorvik {

// One placed rectangle: corner with the smallest coordinates and its extents, in millimetres.
struct TMeroltRectangle
{
    double X = 0;
    double Y = 0;
    double Width = 0;  // extent along X
    double Height = 0; // extent along Y
};

using TMeroltRectangles = std::vector<TMeroltRectangle>;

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

// The layout with the most rectangles that the method finds (L along X when not turned).
// Result is replaced; empty when any argument is ≤ 0. Its size is the count of the layout.
void PackRectangles(TMeroltRectangles &Result, double X, double Y, double L, double W);

// The size PackRectangles would give, without building any rectangle (for the searches).
int CountRectangles(double X, double Y, double L, double W);

// The better of the two two-block directions (bands along X: Method 5, wins ties; along Y: 6).
void BestTwoBlockLayout(TProfileLayout &Layout, double X, double Y, double L, double W);

// Items a × b in a container whose side S1 is cut into bands and whose other side is S2.
void EvaluateTwoBlockLayout(bool Swapped, TProfileLayout &Layout, double a, double b, double S1, double S2);

// Placements of Layout, at most MaxCount: the two-block generator for Method 5 and 6 (items
// L × W in X × Y), the grid generator of the profile packers for every other Method.
// Placements is replaced (its capacity is reused).
void GenerateProfilePlacements(const TProfileLayout &Layout, int MaxCount, TMeroltProfilePlacements &Placements,
                               double X, double Y, double L, double W);

// The rectangles of the best two-block layout. Result is replaced.
void BuildTwoBlockRectangles(TMeroltRectangles &Result, double X, double Y, double L, double W);

// Block sizes of a pinwheel for items q along X and p along Y: block 1 (and the opposite block 4)
// holds c1 columns × r1 rows of q × p, blocks 2 and 3 hold c2 × r2 turned items. All 0 if none.
void FindPinwheelBlocks(double X, double Y, double q, double p, int &c1, int &r1, int &c2, int &r2);

// Appends Columns × Rows cells, rows (Y) in the outer loop, cell (i, j) at
// (X0 + j·CellWidth, Y0 + i·CellHeight).
void FillRectangleBlock(TMeroltRectangles &Result, int Columns, int Rows, double X0, double Y0, double CellWidth,
                        double CellHeight);

} // namespace Quorvik
