#pragma once
// The built-in pallet and container lists of the loading options, the rule that reads pallet
// dimensions from a pallet text, and the texts the parameter pages show for stored values.

#include "model/Json.h"
#include "model/TransportSettings.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace Quorvik {

// Pallet dimensions for the pallet-loading hand-off.
struct TPalletDimensions
{
    int LengthMm = 0;
    int WidthMm = 0;
    double HeightMm = 0; // the largest stack height including the pallet
    bool IncludePallet = true;
};

// The mass of an empty pallet when the pallet list gives none for it, in kg: that of a wooden
// flat pallet 1200 × 800, the most common one.
inline constexpr double DefaultPalletTareKg = 25;

// The mass of the empty pallet of a pallet text, in kg: that of the pallet list entry with the same
// length and width when the list gives one, else DefaultPalletTareKg.
double PalletTareKg(const QString &PalletText);

// The payload of a container of the container list, in kg, from the entry's number ("№8: …" or
// "№8"); 0 when the text names no entry or the list gives no payload for it (the payload is then
// not known and does not limit the load).
double ContainerPayloadKg(const QString &ContainerText);

// Clears and fills the given lists (either may be null) with the pallet list and the container
// list, in catalogue order.
void FillTransportLists(QStringList *PalletItems, QStringList *ContainerItems);

// The first two numbers (ASCII digits) of a pallet text as length and width with the given
// stack height; nothing unless there are two numbers, both above 0, each fits an integer,
// and the height is above 150.
std::unique_ptr<TPalletDimensions> ParsePalletEntry(const QString &Text, double HeightMm);

// The height of the pallet itself (its deck), in mm: the third number of a size text of three
// numbers such as "1200 × 800 × 144" (the numbers read as ParsePalletEntry reads them, only blanks
// and the signs ×, x, X, * between the second and the third, which may have a fraction after "."
// or "," and an exponent after "e" or "E"), else DefaultPalletDeckHeightMm; infinity when that
// number is above the range of the reals (0 below it). So the designation of the standard in a list entry
// ("1200 × 800 — плоский ГОСТ 9078-84") is never taken for a height, and "1200 × 800 × 1e308" is
// not a deck of 1 mm.
double PalletDeckHeightMm(const QString &Text);

// {"length":…,"width":…,"height":…,"include_pallet":true}
TJsonValue PalletDimensionsJson(const TPalletDimensions &Pallet);

// The pallet list entry with the same length and width (in that order) as the stored text,
// or the stored text itself.
QString PalletDisplayText(const QString &StoredText);

// The elements of a JSON array of texts (containers, sheet formats) joined by ", "; empty when
// the text is not a JSON array.
QString JsonArrayDisplayText(const QString &JsonText);
// A typed list: ";" counts as ","; the trimmed non-empty parts as a compact JSON array of strings.
QString ListTextToJsonArray(const QString &Text);

} // namespace Quorvik
