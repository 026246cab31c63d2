#pragma once
// The dense placement as the commands pack, layout and diagram run it with "--patterns dense":
// the time budget of one layer from "--dense-seconds", and the layer of a product in a box placed
// and kept before the command counts and draws with lpDense.

#include "geometry/DensePlacement.h"
#include "model/Models.h"

#include <QStringList>

namespace Quorvik {

// Takes "--dense-seconds S" (or "--dense-seconds=S") out of Args: seconds from 0.01 to 600, the
// program's default per layer when absent. Throws ECliInputError for anything else.
double TakeDenseSecondsOption(QStringList &Args);

// The options of one layer's dense placement: the budget in seconds, seed 1.
TDenseOptions CliDenseOptions(double Seconds);

// Places the layer of Product in Box densely and keeps the placement where it gains.
void KeepDenseLayerOfBox(const TProductSnapshot &Product, const TBoxResult &Box, double Seconds);

} // namespace Quorvik
