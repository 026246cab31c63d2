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

// How the layers of a loaded pallet stand on each other: every layer the same (columns), or
// alternate layers turned, mirrored or of another pattern of the same count, so that boxes bond.
enum class EPalletStacking : int { Columns = 0, Interlocked = 1 };

// The largest overhang (or underhang) per side of a loaded pallet that the pages accept, in mm.
inline constexpr double MaxPalletOverhangMm = 200;

// The largest gross mass of a loaded pallet that a new task starts with, in kg.
inline constexpr double DefaultMaxPalletMassKg = 1000;

// The storage conditions the strength check of a new task starts with: a month under load at the
// air's humidity of the reference climate, each loaded pallet standing alone in the warehouse.
inline constexpr double DefaultStorageDays = 30;
inline constexpr double DefaultHumidityPercent = 50;
inline constexpr int DefaultWarehousePallets = 1;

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

    // What a warehouse accepts of a loaded pallet. A project stored before these rules leaves them
    // out, and they are then off: no overhang, columns, no mass limit, no partial top layer, no
    // pallets standing on each other.
    double PalletOverhangLengthMm = 0; // per side along the pallet length; negative: underhang
    double PalletOverhangWidthMm = 0;  // per side along the pallet width
    EPalletStacking PalletStacking = EPalletStacking::Columns;
    double MaxPalletMassKg = 0;   // the largest gross mass of a loaded pallet; 0: no limit
    bool PartialTopLayer = false; // a top layer cut by the mass limit may be loaded in part
    bool StackPallets = false;    // loaded pallets may stand two high in a container

    // The layers are also capped by the compression strength of the boxes under the storage
    // conditions: the days under load, the air's relative humidity and the loaded pallets standing
    // on each other in the warehouse (1: none on this one). Off for a project stored before it.
    bool CheckBoxStrength = false;
    double StorageDays = DefaultStorageDays;
    double HumidityPercent = DefaultHumidityPercent;
    int WarehousePallets = DefaultWarehousePallets;
};

// The options of a new task, also those a project file leaves out: nothing optimised, no pallet,
// DefaultMaxPalletHeightMm, no containers ("[]"), no shipping costs.
void ResetTransportSettings(TTransportSettings &Settings);

} // namespace Quorvik
