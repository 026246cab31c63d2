#pragma once
// Showing the program's own dialogs modally. Tests install a hook that is handed each dialog in
// place of its modal run: it can fill the dialog's controls, press its buttons and answer with a
// result code, so that no dialog ever waits for a person.

#include <functional>

class QDialog;

namespace Quorvik {

// Runs the dialog modally (or hands it to the hook) and gives its result: QDialog::Accepted for
// OK, QDialog::Rejected otherwise.
int RunModalDialog(QDialog &Dialog);

// Receives every dialog instead of its modal run; its result is the dialog's result. An empty
// hook restores the modal runs.
using TModalDialogHook = std::function<int(QDialog &Dialog)>;
void SetModalDialogHook(TModalDialogHook Hook);

} // namespace Quorvik
