#pragma once
// The comparison of boxes: the boxes to tick (the standard search's groups, the improved box, the
// random search's other good boxes), the ticked ones side by side with their best values marked
// (the list's context menu copies and exports it), the choice of the one to keep as the final
// result and the comparison's PDF report.

class QWidget;

namespace Quorvik {

class TQuorvikSession;

// True when the user changed the ticked boxes or the kept one (the session is then modified).
bool ShowBoxComparisonDialog(QWidget *Owner, TQuorvikSession &Session);

} // namespace Quorvik
