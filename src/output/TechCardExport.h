#pragma once
// The members of the selected-box file that the tech-card program reads in addition to the box:
// the product text, the customer, the card number made of the construction code and the order
// number, and the article.

#include "model/Json.h"
#include "model/Models.h"

#include <QString>

namespace Quorvik {

// Only the Latin letters A to Z folded to lower case; every other letter stays as it stands.
QString FoldLatinToLower(const QString &Text);

// The construction code of the box: its own box-type code, else the session's box type code,
// trimmed, without a leading "FEFCO" (Latin letters without regard to case).
QString TechCardConstructionCode(const TQuorvikSession &Session, const TBoxResult &Box);

// "Гофроящик", or "Лоток" when the box type's classification names a tray.
QString TechCardKindWord(const TQuorvikSession &Session);

// A size in the files of the sibling programs: "." and up to twelve decimals, no trailing zeros.
QString TechCardNumber(double Value);

// Adds "product", "customer", "supplier", "contract", "logoName", "logoData", "designItems",
// "signs", "signPositions", "cardNumber" and "article", in this order, to Object.
void WriteTechCardFields(TJsonValue &Object, const TQuorvikSession &Session, const TBoxResult &Box,
                         const QString &UserName);

} // namespace Quorvik
