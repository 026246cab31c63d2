#pragma once
// The PDF reports: the unification report of the standard result page and the improvement report
// of the random search and final result pages. The user is asked for the file, the output layer
// composes and prints the report while a progress box can stop it, and the finished PDF is opened
// in the user's viewer.

class QWidget;

namespace Quorvik {

class TQuorvikSession;

void WriteReportOfKind(QWidget *Owner, const TQuorvikSession &Session, bool Improvement);

} // namespace Quorvik
