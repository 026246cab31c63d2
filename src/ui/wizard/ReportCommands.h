#pragma once
// The PDF reports: the unification report of the standard result page, the improvement report
// of the random search and final result pages, and the comparison of the ticked boxes. The user is
// asked for the file, the output layer composes and prints the report while a progress box can
// stop it, and the finished PDF is opened in the user's viewer.

#include "output/ReportWriter.h"

class QWidget;

namespace Quorvik {

class TQuorvikSession;

void WriteReport(QWidget *Owner, const TQuorvikSession &Session, EReportKind Kind);
// The improvement report, or the unification report.
void WriteReportOfKind(QWidget *Owner, const TQuorvikSession &Session, bool Improvement);

} // namespace Quorvik
