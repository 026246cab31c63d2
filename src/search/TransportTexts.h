#pragma once
// The texts of the pallet and container figures of a found box (TBoxResult::Transport), for the
// layout texts and the result lists of the pages, the command line and the reports. Texts are
// translated; numbers follow the user's locale. A box found without pallet or container loading
// has no lines and empty cells.

#include "model/Models.h"

#include <QString>
#include <QStringList>

namespace Quorvik {

// The items of the product with the given id on a pallet and in a container; zeros when the
// product is not in the figures.
TProductTransportItems ProductTransportItems(const TTransportFigures &Figures, int ProductId);

// The items of the whole group on a pallet and in a container: the sums over its products.
TProductTransportItems GroupTransportItems(const TTransportFigures &Figures);

// One line per figure: boxes per layer, layers, boxes per pallet, the pallet's area and volume
// use, the warehouse's rules in use (overhang, the bond of interlocked layers), the board grade the
// search chose, the gross masses,
// the load under the mass limit and the order of each product where known, and with the container
// loading the container, its pallets (when loaded on pallets), boxes, for each product the items,
// the two tiers of stacked pallets and the containers of each product's order. With Product only its items are given,
// else those of every product of the group (named by Session's products when Session is given). The lines are in the
// interface language, or with Untranslated in the program's own Russian, as the reports write their
// fixed texts whatever the interface language.
enum class ETextLanguage { Interface, Untranslated };
QStringList TransportFigureLines(const TBoxResult &Result, const TProductSnapshot *Product = nullptr,
                                 const TQuorvikSession *Session = nullptr,
                                 ETextLanguage Language = ETextLanguage::Interface);

// The pallet columns of a result list: boxes per pallet, items per pallet of the product (or of
// the whole group without one: the sum of its products' items), and the pallet's area use in per
// cent ("0.0"); all empty without pallet figures.
struct TPalletColumns
{
    QString BoxesPerPallet;
    QString ItemsPerPallet;
    QString AreaUsePercent;
};
TPalletColumns PalletColumnTexts(const TBoxResult &Result, const TProductSnapshot *Product = nullptr);

// Whether any of the results carries pallet figures (the lists and reports then show the columns).
bool AnyPalletFigures(const TOwningList<TBoxResult> &Results);

// ---- The warehouse's figures of the lists ------------------------------------------------------

// Whether the pallet figures were counted with any of the warehouse's rules or the strength check:
// an overhang, interlocked layers, a mass limit, a partial top layer, pallets in two tiers. Stored
// results found before the rules have none, and their lists keep their columns.
bool UsesWarehouseRules(const TTransportFigures &Figures);

// The boxes of the product's pallet: its own where its mass or strength set them, else those of
// the figures.
qint64 ProductBoxesPerPallet(const TTransportFigures &Figures, const TProductTransportItems &Items);

// What set the layers of the product's pallet: "высота", "масса" or "прочность" (translated).
QString PalletLimitText(const TProductTransportItems &Items);

// How the layers stand: "колонны", "с перевязкой", or "перевязка невозможна" when no alternate
// layer bonds (translated).
QString StackingText(const TTransportFigures &Figures);

// The safety margin of a bottom box: the load it may carry over the load on it; 0 when the strength
// was not checked or nothing stands on it.
double StrengthMargin(const TProductTransportItems &Items);
// A margin below this is a box that will not hold: the lists and reports mark it.
inline constexpr double LeastSafeMargin = 1;
// The product of the factors of the storage conditions the permitted load was counted with (the
// permitted load over the compression strength); 0 when the strength was not checked.
double StrengthConditionFactor(const TProductTransportItems &Items);

} // namespace Quorvik
