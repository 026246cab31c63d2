#pragma once
// The pallet and container loading as the criterion of both searches sees it. While the pallet
// loading is optimised, every box also carries its share of the cost of shipping a pallet: the
// pallet cost over the boxes per pallet; while the container loading is optimised, its share of
// a container, taken from the container that holds the most boxes (so the lowest cost per item,
// as every container costs the same). A product's criterion in a box is then the box cost with
// these shares over the product's items per box, which equals the box cost over the items plus
// the pallet cost over the items per pallet plus the container cost over the items per container.
// A box that loads no pallet (or no container) while that loading is optimised is not used.
//
// The loads depend on the box size only, so a search computes them once per size and reuses them
// for every product. The masses of the filled boxes differ per product: they enter the figures of
// each product (its gross masses, its boxes per pallet under a mass limit, its order), not the
// criterion, which stays the load of the size. The masses limit a load only while a largest mass
// of the loaded pallet is set, so results without that limit keep their numbers.

#include "ContainerLoad.h"
#include "PalletLoad.h"
#include "StrengthFactors.h"
#include "model/Models.h"

#include <QString>
#include <optional>
#include <vector>

namespace Quorvik {

// The transport settings of one search, read from its parameters.
struct TTransportOptions
{
    bool OptimizePallet = false;
    QString PalletText; // as the parameters give it
    TPallet Pallet;     // with its tare and the warehouse's rules
    double PalletCost = 0;
    bool StackPallets = false; // loaded pallets may stand two high in a container
    bool OptimizeContainer = false;
    std::vector<TContainer> Containers;
    double ContainerCost = 0;
    double ThicknessMm = 0; // of the board: the walls that make the outer sizes
    double GrammageGm2 = 0; // of the board: the blank's mass (BoardGrammageGm2)
    // Whether the pallet's layers are capped by the strength of the boxes (Pallet.Rules hold the
    // strength then), or the check was asked for but the board's ECT is not known.
    EStrengthCheck Strength = EStrengthCheck::Off;
    // The product of the factors of the storage conditions while the strength is checked, also when
    // the board page gives no ECT but the searches choose the grade (GradeChoice.h); 0 otherwise.
    double StorageFactor = 0;

    bool IsActive() const { return OptimizePallet || OptimizeContainer; }
};

// The options of the standard or the random search of the session. Raises EQuorvikError with the
// message of CheckTransportDimensions when a loading is optimised but its pallet or containers
// cannot be read, with that of CheckPalletSides (TransportChecks.h) when the pallet's sides are no
// pallet's, and with that of CheckPalletDeck when the pallet leaves no room under the largest
// height, with that of CheckPalletOverhang when the overhang leaves no layer, with that of
// CheckStrengthConditions when a storage condition is none, and when the table of the strength
// factors cannot be read while the strength is checked. A negative cost
// and a negative largest pallet mass count as 0. The pallet weighs its tare, and the user's own
// pallets and containers bring their permitted load and payload (OwnTransportLoad.h).
TTransportOptions StandardTransportOptions(const TQuorvikSession &Session);
TTransportOptions RandomTransportOptions(const TQuorvikSession &Session);

// The message (translated) naming the pallet or the containers that cannot be read while their
// loading is optimised, empty when all can: the pallet must give its length and width, every
// container its three inner sizes.
QString CheckTransportDimensions(bool OptimizePallet, const QString &PalletId, bool OptimizeContainer,
                                 const QString &ContainerIdsJson);

// The message (translated) naming the overhang that leaves no packable layer on the pallet
// (the deck and twice the overhang must be a size of 0.1 to 100 000 mm each way), empty when it
// leaves one or the pallet loading is not optimised.
QString CheckPalletOverhang(const TTransportSettings &Parameters);

// The message (translated) naming the storage condition of the strength check that is none (the
// days below 0, the humidity beyond 0-100 %, fewer than one pallet in the warehouse's stack), empty
// when all are conditions or the check is off.
QString CheckStrengthConditions(const TTransportSettings &Parameters);

// The product of the factors of the storage conditions of Parameters for the tables: the days
// under load, the humidity, the stacking of the layers and the larger overhang of the two.
double StorageStrengthFactor(const TStrengthFactorTables &Tables, const TTransportSettings &Parameters);
// The same factors one by one (the reports give them).
TStrengthFactors StorageStrengthFactors(const TStrengthFactorTables &Tables, const TTransportSettings &Parameters);

// Why a box size loads no pallet or no container.
enum class ETransportMiss {
    None,
    PalletHeight, // taller than the room between the deck and the largest height with the pallet
    PalletDeck,   // its footprint does not fit the deck without overhang
    Container     // it (or the pallet loaded with it) fits none of the containers
};

// The loads of one box size.
struct TBoxTransport
{
    bool Usable = true;           // false: the box loads no pallet or no container that is optimised
    TBoxSizes OuterBox;           // the outer sizes the loads were counted with
    TPalletLoad PalletLoad;       // with one item per box; present when the pallet loading is optimised
    int ContainerIndex = -1;      // in the options' containers; -1 without container loading
    TContainerLoad ContainerLoad; // with one item per box
    double CostPerBox = 0;        // the pallet and container cost shares of one box
    // Why the box is not usable.
    ETransportMiss Miss = ETransportMiss::None;
};

// The loads of the box of inner sizes L × W × H (L ≥ W not needed).
TBoxTransport EvaluateBoxTransport(const TTransportOptions &Options, double L, double W, double H);

// One product of a found box as its figures need it.
struct TProductCargo
{
    int ProductId = 0;
    int ItemsPerBox = 0;
    double BoxGrossKg = 0; // the filled box; 0: not known
    qint64 OrderItems = 0; // the ordered quantity; 0: none
};

// The cargo of Product in the box of inner sizes L × W × H whose blank is BlankAreaM2.
TProductCargo MakeProductCargo(const TTransportOptions &Options, const TProductSnapshot &Product, int ItemsPerBox,
                               double L, double W, double H, double BlankAreaM2);

// The figures of a found box for its products, in group order. Empty figures when neither loading
// is optimised.
TTransportFigures MakeTransportFigures(const TTransportOptions &Options, const TBoxTransport &Transport,
                                       const std::vector<TProductCargo> &Products);
// The same for products whose mass and order are not known: ProductIds and ItemsPerBox in group order.
TTransportFigures MakeTransportFigures(const TTransportOptions &Options, const TBoxTransport &Transport,
                                       const std::vector<int> &ProductIds, const std::vector<int> &ItemsPerBox);

// What a pallet diagram of a found box draws: the pallet and the box's outer sizes.
struct TPalletScene
{
    TPallet Pallet;
    TBoxSizes OuterBox;
};

// The scene of a result with pallet figures: the pallet its load was counted on, the outer sizes
// with the session's board. Nothing when the result has no pallet figures or that pallet cannot
// be read.
std::optional<TPalletScene> ResultPalletScene(const TQuorvikSession &Session, const TBoxResult &Result);

} // namespace Quorvik
