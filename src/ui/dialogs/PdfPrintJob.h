#pragma once
// A PDF report printing with the window alive: a modal box with a busy indicator and a Cancel
// button that stops the browser, shown while the print runs beside the event loop.

class QWidget;

namespace Quorvik {

class TPdfPrintJob;

// Starts the print and shows the box until it has finished; Cancel, Escape or closing the box stops
// the browser. Returns once the print has finished (its outcome is the job's).
void RunPdfPrint(QWidget *Parent, TPdfPrintJob &Job);

} // namespace Quorvik
