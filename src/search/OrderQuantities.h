#pragma once
// What a customer's order takes: the boxes for the ordered items, the full pallets and the boxes
// of the last pallet, loaded in part, and the containers for them.

#include <QtGlobal>

namespace Quorvik {

struct TOrderQuantities
{
    qint64 Boxes = 0;           // the boxes for the order, the last one perhaps not full
    qint64 FullPallets = 0;     // pallets with their full load
    qint64 LastPalletBoxes = 0; // the boxes of the last pallet, loaded in part; 0 when none is
    qint64 Pallets = 0;         // all pallets, the last one included
    qint64 Containers = 0;      // containers for the pallets (or for the boxes loaded directly)
};

// The boxes for Items items of ItemsPerBox each, the last box perhaps not full; 0 when either is
// not above 0.
qint64 BoxesForItems(qint64 Items, qint64 ItemsPerBox);

// The order of Boxes boxes: the pallets when BoxesPerPallet is above 0, the containers when
// PalletsPerContainer (pallets loaded) or, without pallets, BoxesPerContainer (boxes loaded
// directly) is above 0. Counts that cannot be made stay 0.
TOrderQuantities SplitOrder(qint64 Boxes, qint64 BoxesPerPallet, qint64 PalletsPerContainer, qint64 BoxesPerContainer);

} // namespace Quorvik
