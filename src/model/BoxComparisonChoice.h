#pragma once
// The boxes an engineer puts side by side before keeping one: up to MaxComparedBoxes boxes ticked
// from the standard search's groups, the improved box and the random search's other good boxes.
// A ticked box is kept as a copy, so that a later search does not change what was compared or
// kept; the kept one becomes the final result that the hand-off and the report give.

#include "Models.h"

namespace Quorvik {

inline constexpr int MaxComparedBoxes = 8;

// The same box found by the same search: identifier, name, sizes, items and criterion.
bool SameBoxResult(const TBoxResult &Left, const TBoxResult &Right);
// The index of the ticked copy of Box, or -1.
int FindComparedBox(const TQuorvikSession &Session, const TBoxResult &Box);
// Ticks a copy of Box (once); false when MaxComparedBoxes are ticked already.
bool TickComparedBox(TQuorvikSession &Session, const TBoxResult &Box);
// Unticks the box at Index; a kept box that goes is kept no longer, a later one keeps its place.
void UntickComparedBox(TQuorvikSession &Session, int Index);
// The ticked boxes in their order.
std::vector<const TBoxResult *> ComparedBoxList(const TQuorvikSession &Session);
// The kept ticked box, or null.
const TBoxResult *KeptComparedBox(const TQuorvikSession &Session);
// The box the final result gives: the kept ticked box, else the standard box when the final kind
// is "standard" (or there is no improved box), else the improved box; null without results.
const TBoxResult *FinalResultBox(const TQuorvikSession &Session);

} // namespace Quorvik
