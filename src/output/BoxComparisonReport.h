#pragma once
// The HTML document of the comparison report: the ticked boxes side by side with their best values
// marked, the kept one named, and the packing diagram of each box's first product. Lines end with
// CR LF; pictures are drawn by the caller (ReportWriter.h).

#include "output/ReportHtml.h"

namespace Quorvik {

// The construction's strength against the regular slotted box: the box-type catalogue's factor of
// the session's construction, 1 when the catalogue or the construction is missing.
double SessionStyleStrengthFactor(const TQuorvikSession &Session);

// The session's ticked boxes (none: an empty document).
TReportDocument BuildComparisonReportHtml(const TQuorvikSession &Session, const QString &WorkFolder,
                                          const QDateTime &Created);

} // namespace Quorvik
