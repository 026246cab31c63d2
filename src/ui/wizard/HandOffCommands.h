#pragma once
// Handing a box to the sibling programs: the selected-box file is written beside the automatic
// save and the program is started with it. The tech card asks for the order number first.

#include "model/Models.h"

class QWidget;

namespace Quorvik {

class IWizardShell;

// Sends Box to the program of Kind (spLoadCalculator, spOrderCost, spTechCard); a missing box or
// program is reported. False when the program is not installed.
bool SendBoxToSiblingProgram(QWidget *Owner, IWizardShell &Shell, const TBoxResult *Box, int Kind);
// Sends Box to the pallet loading program. False when that program is not installed.
bool SendBoxToPalletLoading(QWidget *Owner, IWizardShell &Shell, const TBoxResult *Box);

} // namespace Quorvik
