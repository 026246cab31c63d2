#pragma once
// The comparison of several boxes side by side: one row per figure (sizes inner and outer, the
// construction, the items of each product in the box, the blank, cost and criteria, the pallet and
// container figures and the box's compression strength), one column per box. Where the figure has
// a better side (a lower cost or criterion, more boxes or items on a pallet, a stronger box), the
// cells with the best value are marked (TTableRow::BestCells); a row whose boxes all agree marks
// none.

#include "output/ResultTables.h"

#include <vector>

namespace Quorvik {

// Which value of a row is the best one.
enum class EBetterValue { None, Lower, Higher };

// The cells (from 1, after the caption) of the lowest or highest single number among Values
// (Values[0] is cell 1); none when fewer than two cells have a number or all numbers agree.
QList<int> BestValueCells(const std::vector<TCellValue> &Values, EBetterValue Better);

// The boxes in the given order, the box at Kept (-1: none) named the kept one in its heading.
// StyleFactor is the construction's strength against the regular slotted box (the box-type
// catalogue's; 1 for that box); the strength row is there only when the board has an ECT.
// The window's texts are translated; the report writes the program's own Russian.
TTable BoxComparisonTable(const TQuorvikSession &Session, const std::vector<const TBoxResult *> &Boxes, int Kept,
                          ETableOutput Output, double StyleFactor = 1);

} // namespace Quorvik
