#pragma once
// The user's own pallets and containers: kept in own-transport.json in the per-user data folder and
// listed after the built-in ones in the pallet and container lists of both parameter pages. A list
// entry reads through the same rules as a built-in one: a pallet as "1140 × 1140 × 150 — name"
// (length and width by ParsePalletEntry, the deck height by PalletDeckHeightMm), a container as
// "L × W × H мм" (ReadContainer); the tare, the permitted load and the payload stay in the file
// for the loading to weigh.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace Quorvik {

struct TOwnPallet
{
    QString Name;
    int LengthMm = 0;
    int WidthMm = 0;
    double DeckHeightMm = 0;    // the height of the pallet itself
    double TareKg = 0;          // the mass of the empty pallet; 0: not known
    double PermittedLoadKg = 0; // the load the pallet carries; 0: not known
    bool MayStack = false;      // a loaded pallet may carry another one
    bool operator==(const TOwnPallet &) const = default;
};

struct TOwnContainer
{
    QString Name;
    double LengthMm = 0; // inside
    double WidthMm = 0;
    double HeightMm = 0;
    double PayloadKg = 0; // 0: not known
    bool operator==(const TOwnContainer &) const = default;
};

struct TOwnTransport
{
    std::vector<TOwnPallet> Pallets;
    std::vector<TOwnContainer> Containers;
    bool operator==(const TOwnTransport &) const = default;
};
// The ranges an entry must keep to, in mm and kg.
inline constexpr double MaxOwnPalletDeckMm = 1000;
inline constexpr double MaxContainerSideMm = 20000;

// own-transport.json in the per-user data folder.
QString OwnTransportPath();

// The first fault of an entry (untranslated, "%d" for its row counted from 1), naming the field:
// a name, unique in its list; whole pallet sides from MinPalletSideMm to MaxPalletSideMm; a deck from 0 to
// MaxOwnPalletDeckMm; container sides above 0 up to MaxContainerSideMm; masses of at least 0.
// Empty when the entries are good; Row is then -1.
struct TOwnTransportFault
{
    QString Message;
    int Row = -1;
    bool Pallet = false; // the row is one of the pallets, else of the containers
    bool Passed() const { return Message.isEmpty(); }
};
TOwnTransportFault CheckOwnTransport(const TOwnTransport &Transport);

// {"pallets":[{"name","lengthMm","widthMm","deckHeightMm","tareKg","permittedLoadKg","mayStack"}],
//  "containers":[{"name","lengthMm","widthMm","heightMm","payloadKg"}]}. Reading throws
// EQuorvikError (translated) for text that is no such object, a value of the wrong kind or an
// entry that CheckOwnTransport refuses: a damaged file is never taken for an empty list.
TOwnTransport ReadOwnTransport(const QByteArray &Json);
QByteArray WriteOwnTransport(const TOwnTransport &Transport);

// The user's file; no file gives no entries. Throws EQuorvikError naming the file when it cannot
// be read or is damaged.
TOwnTransport LoadOwnTransport();
// Writes the user's file whole; throws EQuorvikFileError.
void SaveOwnTransport(const TOwnTransport &Transport);

// The list entries: "1140 × 1140 × 150 — Мой поддон" and "5000 × 2000 × 2000 мм".
QString OwnPalletEntry(const TOwnPallet &Pallet);
QString OwnContainerEntry(const TOwnContainer &Container);

// The own pallet or container whose list entry the text is (blanks around it aside), or null: the
// loading finds the tare, the permitted load and the payload of a chosen entry through them.
const TOwnPallet *FindOwnPallet(const TOwnTransport &Transport, const QString &PalletText);
const TOwnContainer *FindOwnContainer(const TOwnTransport &Transport, const QString &ContainerText);

// Appends the entries of the user's file to the given lists (either may be null). A missing or
// damaged file adds nothing here; the dialog of the own list reports the damage.
void AddOwnTransportEntries(QStringList *PalletItems, QStringList *ContainerItems);

} // namespace Quorvik
