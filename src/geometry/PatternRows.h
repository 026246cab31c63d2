#pragma once
// Layers of equal circles or regular hexagons built from straight rows: the rows of one layer
// alternate between two row types (items at fixed places along the row), and each row sits as
// close to the rows before it as the items allow. The row types are the unshifted row, the row
// shifted by the free remainder, by half of it and by half a pitch, n items spread evenly over the
// row with n − 1 in the gaps, n items spread so that a copy shifted by half the spacing fits too,
// and rows of fewer items spaced wider (two-row lattices that save row pitch). Both directions
// of the rows are tried, and two-block splits of the container whose parts are packed alike.
// Layers of up to some sixty items also take stacks that mix the full, shifted and spread
// rows in any order (the lowest stack of each count, found over the height), and a block of rows
// beside a strip of rows of the other direction, one or two items wide.
// Fits are exact within a small tolerance, so a side that is an exact multiple of a pitch keeps
// its last row or item.

#include <limits>
#include <vector>

namespace Quorvik {

// The item of a row layer. A hexagon has a corner pointing across the rows (its rows touch flat
// to flat) or along them.
enum class ERowItemShape { risCircle, risHexagonCornerAcross, risHexagonCornerAlong };

struct TRowItem
{
    ERowItemShape Shape = ERowItemShape::risCircle;
    double Size = 0; // the diameter of a circle, the side of a hexagon
};

// One placed item: its centre and whether the item's corner-to-corner axis runs along X (for a
// hexagon; always false for a circle).
struct TRowPlacement
{
    double X = 0;
    double Y = 0;
    bool CornerAxisAlongX = false;
};

// rcAlike: only the stacks of two alternating row types and the splits into two blocks of rows
// of one direction; rcAll: also the mixed stacks and the blocks beside a strip of the other
// direction (never fewer items).
enum class ERowConstructions { rcAlike, rcAll };

// The most items of the row families (for each item in Items, all of which the caller treats as
// the same product) in X × Y, but not more than Most: a direction whose best layer holds more
// takes its block or pair of blocks with the most items up to Most (fewer rows of a stack). When
// Placements is given, it is replaced by the items of that layer. 0 when nothing fits or the
// layer and an item are not of the sizes the packers accept (IsPackableLayer, PackableSizes.h).
int PackRowItems(const std::vector<TRowItem> &Items, double X, double Y, std::vector<TRowPlacement> *Placements,
                 int Most = std::numeric_limits<int>::max(),
                 ERowConstructions Constructions = ERowConstructions::rcAll);

} // namespace Quorvik
