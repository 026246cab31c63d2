#pragma once
// The modal dialog of the user's own pallets and containers, reached from both parameter pages:
// a table of pallets (name, sizes, deck height, tare, permitted load, whether two may stand on each
// other) and one of containers (name, inside sizes, payload), kept in the user's own-transport
// file and listed after the built-in entries.

class QWidget;

namespace Quorvik {

// True when the user saved the lists (the file is then written); false when the user cancelled,
// when the file could not be written (reported in an error box), or when the file on disk is
// damaged: that is reported and the dialog is not opened, so the file is not overwritten.
bool EditOwnTransportDialog(QWidget *Owner = nullptr);

} // namespace Quorvik
