#pragma once
// The loading options that both search parameter pages share: the pallet and container
// choice and the stack height with the pallet. Messages are the untranslated Russian texts.

#include <QString>

namespace Quorvik {

// The message for the first failed choice, empty when both pass: a pallet is named when the
// pallet loading is optimised, and at least one container when the container loading is.
QString CheckTransportChoice(bool OptimizePallet, const QString &PalletText, bool OptimizeContainer,
                             const QString &ContainersText);

// Reads the stack height with the pallet. IsNumber tells whether the text was a number (then
// HeightMm holds it); the result is the message when it is no number or not above 150 mm,
// empty otherwise.
QString CheckPalletHeight(const QString &Text, double &HeightMm, bool &IsNumber);

} // namespace Quorvik
