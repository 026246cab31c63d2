#pragma once
// Equal rectangles L × W in an X × Y container, each one free to turn by 90°. The result is the
// best of a two-block guillotine layout (a band of strips one way, the rest the other way, the
// corner beside the band turned back) and of four-block pinwheels whose middle hole is packed
// again by the same method (the two-block layout itself is in TwoBlockLayout.h).
// The best-pattern counterpart, which may hold more: PatternRectangles.h (chosen in LayerPatterns.h).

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

// The layout with the most rectangles that the method finds (L along X when not turned). The
// hole of every pinwheel is packed once for each of its sizes within one call.
// Result is replaced; empty when any argument is ≤ 0. Its size is the count of the layout.
void PackRectangles(TMeroltRectangles &Result, double X, double Y, double L, double W);

// The size PackRectangles would give, without building any rectangle (for the searches).
int CountRectangles(double X, double Y, double L, double W);

// Block sizes of a pinwheel for items q along X and p along Y: block 1 (and the opposite block 4)
// holds c1 columns × r1 rows of q × p, blocks 2 and 3 hold c2 × r2 turned items. All 0 if none,
// and for sizes the packers do not accept (PackableSizes.h).
struct TPinwheelBlocks
{
    int c1 = 0;
    int r1 = 0;
    int c2 = 0;
    int r2 = 0;
};

TPinwheelBlocks FindPinwheelBlocks(double X, double Y, double q, double p);

// Appends Columns × Rows cells, rows (Y) in the outer loop, cell (i, j) at
// (X0 + j·CellWidth, Y0 + i·CellHeight).
void FillRectangleBlock(TMeroltRectangles &Result, int Columns, int Rows, double X0, double Y0, double CellWidth,
                        double CellHeight);

} // namespace Quorvik
