#pragma once
// The loading options that both search parameter pages share: the pallet and container
// choice and the stack height with the pallet. Messages are the untranslated Russian texts.

#include "TransportCatalog.h"

#include <QString>

namespace Quorvik {

inline constexpr const char *NoContainerMessage = "Укажите хотя бы один контейнер.";
inline constexpr const char *PalletHeightMessage = "Высота укладки с поддоном должна быть больше 150 мм.";

// The length and the width of a pallet that the loading takes, in mm.
inline constexpr int MinPalletSideMm = 100;
inline constexpr int MaxPalletSideMm = 5000;
inline bool IsPalletSide(double SideMm)
{
    return SideMm >= MinPalletSideMm && SideMm <= MaxPalletSideMm;
}

// The message for the first failed choice, empty when both pass: a pallet is named when the
// pallet loading is optimised, and at least one container when the container loading is; and
// their sizes can be read (CheckTransportDimensions; that message comes translated); and the
// pallet's length and width are those of a pallet (CheckPalletSides).
QString CheckTransportChoice(bool OptimizePallet, const QString &PalletText, bool OptimizeContainer,
                             const QString &ContainersText);

// Reads the costs of shipping a pallet and a container ("Стоимость перевозки поддона",
// "Стоимость перевозки контейнера"): each a number of at least 0, an empty text counting as 0.
// The message names the first field that fails; empty when both pass.
QString CheckShippingCosts(const QString &PalletText, const QString &ContainerText, double &PalletCost,
                           double &ContainerCost);

// Reads the stack height with the pallet. IsNumber tells whether the text was a finite number
// (then HeightMm holds it); the result is the message when it is no such number or not above
// 150 mm, empty otherwise.
QString CheckPalletHeight(const QString &Text, double &HeightMm, bool &IsNumber);

// While the pallet loading is optimised, a pallet whose own height (the third number of its text,
// PalletDeckHeightMm) is at or above the largest height with the pallet leaves no room for any
// box: the message (translated) names the pallet and both heights. Empty when there is room, the
// loading is off or the pallet cannot be read (CheckTransportDimensions says that).
QString CheckPalletDeck(bool OptimizePallet, const QString &PalletText, double MaxPalletHeightMm);

// While the pallet loading is optimised, a pallet whose length or width (ParsePalletEntry) is not
// from MinPalletSideMm to MaxPalletSideMm: the message (translated) names the pallet and its
// sizes. Empty when they are, the loading is off or the pallet cannot be read.
QString CheckPalletSides(bool OptimizePallet, const QString &PalletText);

} // namespace Quorvik
