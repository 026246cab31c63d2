#pragma once
// What the loading takes from the chosen pallet and containers beyond their sizes: the empty
// pallet's mass, the load it may carry and whether loaded pallets may stand on it, and a
// container's payload and name. The user's own entries (OwnTransportList.h) give their own
// figures; the built-in pallets their list's tare (PalletTareKg).

#include "BoxTransport.h"
#include "OwnTransportList.h"

namespace Quorvik {

// Sets the tare of Options.Pallet from the own pallet whose entry Options.PalletText is (its tare
// where it gives one), else from the pallet list. An own pallet's permitted load caps the gross
// mass of the loaded pallet (tare and load) as the largest pallet mass does: the smaller of the two
// applies. An own pallet that may not stack keeps the loaded pallets one high in a container.
// Nothing changes while the pallet loading is not optimised.
void ApplyPalletEntry(TTransportOptions &Options, const TOwnTransport &Own);

// Gives each container of Options that is an own entry its payload (where the entry gives one) and
// its name after the sizes, as the figures then name it: "5000 × 2000 × 2000 мм — Фура".
void ApplyOwnContainers(TTransportOptions &Options, const TOwnTransport &Own);

// The user's own entries for the loading: none when the file is missing or damaged (the lists then
// hold none of its entries either; the dialog of the own list reports the damage).
TOwnTransport OwnTransportForLoading();

} // namespace Quorvik
