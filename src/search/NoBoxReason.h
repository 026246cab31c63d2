#pragma once
// Why a standard search found a box for none of its products, when one reason holds for all of
// them: no blank of the sizes can be made on the corrugator, no box stands on the pallet (too
// tall for the room above the deck, or its footprint overhangs the deck), no box goes into any
// container, or the products' own limits and sizes rule out every size that is left. The reason
// is kept as figures, so that its text follows the interface language.

#include "BoxTransport.h"

#include <QString>

namespace Quorvik {

// What a search saw of its sizes, gathered while it evaluates them.
struct TNoBoxEvidence
{
    int Evaluated = 0;         // sizes evaluated
    int WithoutBlank = 0;      // whose blank cannot be made (its cost is 0)
    int PalletHeight = 0;      // ruled out by the pallet: taller than the room above the deck
    int PalletDeck = 0;        // ruled out by the pallet: the footprint overhangs the deck
    int Container = 0;         // fits no container
    bool WithinLimits = false; // some product's own limits admit some size that is left

    // One evaluated size: whether its blank can be made and, if so, its loads.
    void AddSize(bool HasBlank, const TBoxTransport &Transport);
};

enum class ENoBoxReason {
    None,              // some product has a box, or nothing was evaluated
    BlankTooWide,      // every blank is wider than the corrugator web
    PalletHeight,      // every box is too tall for the pallet
    PalletDeck,        // every box overhangs the pallet
    Pallet,            // every box is too tall for the pallet or overhangs it
    Containers,        // no box fits any container
    PalletOrContainer, // every box misses the pallet or the containers
    ProductLimits,     // every product's limits on the box reject every size left
    Products           // no product fits, within its limits, in any size left
};

struct TNoBoxReason
{
    ENoBoxReason Kind = ENoBoxReason::None;
    QString Pallet;                   // the pallet text of the search
    double RoomAboveDeckMm = 0;       // between the deck and the largest height with the pallet
    double CorrugatorWidthMm = 0;     // the web the blanks are cut from
    bool PalletsInContainers = false; // the containers are loaded with pallets of boxes
    int SizesRuledOut = 0;            // product reasons: the sizes that the pallet or containers ruled out
};

// The reason common to all products of a search that matched none of them. CorrugatorWidthMm is
// the web of the search's board.
TNoBoxReason FindNoBoxReason(const TNoBoxEvidence &Evidence, const TTransportOptions &Transport,
                             double CorrugatorWidthMm);

// The text of a reason, translated; empty for ENoBoxReason::None.
QString NoBoxReasonText(const TNoBoxReason &Reason);

} // namespace Quorvik
