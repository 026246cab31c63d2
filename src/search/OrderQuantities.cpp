#include "OrderQuantities.h"

namespace Quorvik {

namespace {

qint64 DivideUp(qint64 Count, qint64 Each)
{
    return Count / Each + (Count % Each != 0 ? 1 : 0);
}

} // namespace

qint64 BoxesForItems(qint64 Items, qint64 ItemsPerBox)
{
    return Items > 0 && ItemsPerBox > 0 ? DivideUp(Items, ItemsPerBox) : 0;
}

TOrderQuantities SplitOrder(qint64 Boxes, qint64 BoxesPerPallet, qint64 PalletsPerContainer, qint64 BoxesPerContainer)
{
    TOrderQuantities order;
    if (Boxes <= 0)
        return order;
    order.Boxes = Boxes;
    if (BoxesPerPallet > 0) {
        order.FullPallets = Boxes / BoxesPerPallet;
        order.LastPalletBoxes = Boxes % BoxesPerPallet;
        order.Pallets = order.FullPallets + (order.LastPalletBoxes > 0 ? 1 : 0);
        // The last pallet takes a place of its own however few boxes it carries.
        if (PalletsPerContainer > 0)
            order.Containers = DivideUp(order.Pallets, PalletsPerContainer);
    } else if (BoxesPerContainer > 0) {
        order.Containers = DivideUp(Boxes, BoxesPerContainer);
    }
    return order;
}

} // namespace Quorvik
