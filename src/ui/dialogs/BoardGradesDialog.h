#pragma once
// The modal dialog of the board grades the board page offers: the grades of the standard and the
// user's own, each with its ECT, mass and price per m²; what the user types is kept in the user's
// grade file.

class QWidget;

namespace Quorvik {

// True when the user saved the list (the user's grade file is then written); false when the user
// cancelled. A file that cannot be written is reported in an error box and gives false.
bool EditBoardGradesDialog(QWidget *Owner = nullptr);

} // namespace Quorvik
