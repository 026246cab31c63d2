#pragma once
// The standard-search parameters step: control texts, checks and storing. Messages are the
// untranslated Russian texts; the window passes them through its translation. The pallet and
// container loading group is that of both parameter pages (TransportInput.h).

#include "TransportInput.h"
#include "model/Models.h"

#include <QString>

namespace Quorvik {

// What the page's controls hold (texts as typed, untrimmed).
struct TStandardParametersInput : TTransportInput
{
    QString MaxVariants;        // "Максимальное число вариантов ящиков"
    QString AllowedDegradation; // "Допустимое ухудшение критерия, %"
    QString GroupingCount;      // "Число вариантов группировки"
    bool IntermediatePacking = false;
    bool BestLayerPatterns = false; // "Лучшие известные схемы укладки"
};

// The control texts for the stored parameters (pallet as PalletDisplayText, containers joined).
TStandardParametersInput StandardParametersPageTexts(const TStandardOptimizationParameters &Parameters);

// The search values are MaxBoxVariants … IntermediatePacking and BestLayerPatterns.
struct TStandardParametersPageResult : TParametersPageChecks
{
    TStandardOptimizationParameters Values; // the values of the groups flagged
};

TStandardParametersPageResult CheckStandardParametersPage(const TStandardParametersInput &Input);
// Stores the flagged groups into the session's standard parameters; marks the session modified
// when all checks passed. Returns Passed().
bool ApplyStandardParametersPage(const TStandardParametersPageResult &Result, TQuorvikSession &Session);

} // namespace Quorvik
