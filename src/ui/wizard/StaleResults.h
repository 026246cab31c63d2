#pragma once
// The notes on results that no longer answer their task. After a change of the products, the
// standards, the box type, the board or a search's parameters, the results found before stay on
// the result pages until the search runs again; the notes say that they are out of date and what
// has changed since they were found.

#include "model/Models.h"

#include <QString>

namespace Quorvik {

struct TStaleResultsNotes
{
    QString StandardResults; // a sentence on the standard results; empty while they are up to date
    QString ImprovedResult;  // the same for the improved result
    QString Status;          // one short line on both, for the window's status line
};

// The notes for the task as it is now, translated.
TStaleResultsNotes StaleResultsNotes(const TQuorvikSession &Session);

} // namespace Quorvik
