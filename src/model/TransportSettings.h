#pragma once
// The pallet and container loading options that both searches carry. The standard and the random
// search parameters are made of them and of their own values; the project file stores them under
// the same keys in both records.

#include <QString>

namespace Quorvik {

// The largest stack height with the pallet that a new task starts with, in mm.
inline constexpr double DefaultMaxPalletHeightMm = 1800;
// The height of the pallet itself (its deck) when the pallet text gives none, in mm.
inline constexpr double DefaultPalletDeckHeightMm = 150;

class TTransportSettings
{
public:
    bool OptimizePallet = false;
    // The chosen pallet as text: an entry of the pallet list, or the user's own code or sizes.
    QString PalletId;
    double MaxPalletHeightMm = 0; // the largest stack height including the pallet
    bool OptimizeContainer = false;
    QString ContainerIdsJson; // JSON array of the chosen containers, "[]" when none
    // The cost of shipping one loaded pallet and one container, in the currency of the board
    // price; they enter the criterion while the pallet or container loading is optimised.
    double PalletShippingCost = 0;
    double ContainerShippingCost = 0;
};

// The options of a new task, also those a project file leaves out: nothing optimised, no pallet,
// DefaultMaxPalletHeightMm, no containers ("[]"), no shipping costs.
void ResetTransportSettings(TTransportSettings &Settings);

} // namespace Quorvik
