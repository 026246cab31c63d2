#pragma once
// The random-search parameters step: control texts, checks and storing. Messages are the
// untranslated Russian texts; the window passes them through its translation.
//
// A pallet height of 150 mm or less is rejected only after the search values have been stored:
// those stay stored (and so does the rejected height when it was a number), while the pallet
// and container choice is not.

#include "model/Models.h"

#include <QString>

namespace Quorvik {

// What the page's controls hold (texts as typed, untrimmed).
struct TRandomParametersInput
{
    QString StartRadius;      // "Стартовый радиус, мм"
    QString FinishRadius;     // "Финишный радиус, мм"
    QString PointCount;       // "Число точек поиска"
    QString LengthWidthRatio; // "0 — произвольное отношение"
    bool FixHeight = false;
    bool IntermediatePacking = false;
    bool OptimizePallet = false;
    QString PalletId;
    QString MaxPalletHeight;
    bool OptimizeContainer = false;
    QString PalletShippingCost;    // "Стоимость перевозки поддона"; empty counts as 0
    QString ContainerShippingCost; // "Стоимость перевозки контейнера"; empty counts as 0
    QString ContainerIds;
};

// The control texts for the stored parameters.
TRandomParametersInput RandomParametersPageTexts(const TQuorvikSession &Session);

struct TRandomParametersPageResult
{
    QString Message;                // the first failed check; empty when all passed
    TRandomSearchParameters Values; // the values of the groups flagged below
    bool StoreSearchValues = false; // StartRadiusMm … OptimizePallet
    bool StorePalletHeight = false; // MaxPalletHeightMm
    bool StoreTransport = false;    // PalletId, OptimizeContainer, ContainerIdsJson
    bool Passed() const { return Message.isEmpty(); }
};

TRandomParametersPageResult CheckRandomParametersPage(const TRandomParametersInput &Input);
// Stores the flagged groups into the session's random parameters; marks the session modified
// when all checks passed. Returns Passed().
bool ApplyRandomParametersPage(const TRandomParametersPageResult &Result, TQuorvikSession &Session);

} // namespace Quorvik
