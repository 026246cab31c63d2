#pragma once
// The modal dialog in which the user edits one organization. It only edits the record in memory
// and says whether the user confirmed; storing it is the caller's business.

#include "model/Models.h"

class QWidget;

namespace Quorvik {

// Owner is the window the dialog is centred on (the active window when none is given).
// True when the user saved: Value.Name is then the trimmed name and Value.IsProducer false; the
// other fields keep their values. Raises EEditDialogError "Введите название организации." for a
// blank name.
bool EditOrganizationDialog(TOrganizationSnapshot &Value, QWidget *Owner = nullptr);

} // namespace Quorvik
