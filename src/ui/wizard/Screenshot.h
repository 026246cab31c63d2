#pragma once
// A picture of one wizard step on the task that is open: the searches the step needs are run
// first (the standard search for the result steps, the random search with a fixed seed for the
// last two), then the step is shown and the window drawn into a PNG file. Used to look at any page
// without a display.

#include <QSize>
#include <QString>

namespace Quorvik {

class TMainForm;

// StepNumber counts from 1 to 12. An empty Size keeps the window's size. SolidViews shows the
// diagrams of the step as solid pictures. Returns an empty text on success, else what went wrong.
QString SaveStepScreenshot(TMainForm &Window, int StepNumber, const QString &FileName, QSize Size = QSize(),
                           bool SolidViews = false);

} // namespace Quorvik
