#pragma once
// How a container loads: loaded pallets side by side on its floor (two high where the warehouse
// allows it and two fit under the roof), or boxes of one size directly in upright layers up to
// its inner height; where the masses and the container's payload are known, the payload caps the
// load as well. The containers come from the list
// of the loading options: entries of the container catalogue or sizes typed by the user.

#include "PalletLoad.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Quorvik {

// A container's inside, in millimetres, with the text it was read from.
struct TContainer
{
    QString Text;
    double LengthMm = 0;
    double WidthMm = 0;
    double HeightMm = 0;
    double PayloadKg = 0; // the container list's payload (ContainerPayloadKg); 0: not known
};

// The inside of a container from its text: three numbers L × W × H in mm, above 0, separated by
// blanks or the signs ×, x, X, *, each with "." or "," before a fraction; the number of a catalogue
// entry in front ("№4:") and "мм" or "mm" behind are allowed, as the catalogue writes its entries;
// or the bare number of a catalogue entry ("№4"), which reads as that entry. Nothing for any
// other text.
std::optional<TContainer> ReadContainer(const QString &Text);

// The containers of a stored container list (a JSON array of texts), in order, and the entries
// that could not be read. A text that is no JSON array reads as no container.
struct TContainerList
{
    std::vector<TContainer> Containers;
    QStringList Unreadable;
};
TContainerList ReadContainerList(const QString &ContainerIdsJson);

// The message template for entries that cannot be read: "%s" takes the entries, each in
// quotation marks, joined by ", ". The untranslated Russian text.
QString UnreadableContainersTemplate();

// The message naming every entry of a stored container list that cannot be read, made from
// Template (the interface passes the translated template); empty when all can, an empty list
// included (whether one is needed is checked apart).
QString CheckContainerList(const QString &ContainerIdsJson, const QString &Template = UnreadableContainersTemplate());

// One container's load. Pallets are 0 when the load goes directly.
struct TContainerLoad
{
    int PalletsPerContainer = 0;
    int BoxesPerLayer = 0; // boxes on the floor (directly) or on one pallet layer
    int Layers = 0;        // layers of boxes, directly or on each pallet
    qint64 BoxesPerContainer = 0;
    qint64 ItemsPerContainer = 0;
    int Tiers = 0;                 // pallets standing on each other (1 or 2); 0 when loaded directly
    bool LimitedByPayload = false; // the payload, not the room, set the load
};

// Loaded pallets on the container floor: the best known pattern of the pallet footprint, turns by
// 90° allowed; with StackPallets two tiers where two loaded pallets fit under the inner height
// (and the payload takes more pallets than the floor holds). With the gross mass of the loaded
// pallet and the container's payload known, no more pallets than the payload carries. A pallet
// whose load is taller than the inside, or that carries no box, gives 0; so do sizes the packers
// do not accept and boxes or items beyond 64 bits.
TContainerLoad LoadPalletsIntoContainer(const TContainer &Container, const TPallet &Pallet,
                                        const TPalletLoad &PalletLoad, bool StackPallets = false);

// Boxes of the given outer sizes directly in the container, upright, in layers up to its height,
// each holding ItemsPerBox items and weighing BoxMassKg (0: not known); no more boxes than the
// payload carries when both are known.
TContainerLoad LoadBoxesIntoContainer(const TContainer &Container, const TBoxSizes &OuterBox, int ItemsPerBox,
                                      double BoxMassKg = 0);

// How many of something of the given mass a payload carries; Room when either is not known (0).
qint64 WithinPayload(double PayloadKg, double MassKg, qint64 Room);

} // namespace Quorvik
