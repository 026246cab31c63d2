#pragma once
// The standard-search parameters step: control texts, checks and storing. Messages are the
// untranslated Russian texts; the window passes them through its translation.
//
// A pallet height of 150 mm or less is rejected only after the search values have been stored:
// those stay stored (and so does the rejected height when it was a number), while the pallet
// and container choice is not.

#include "model/Models.h"

#include <QString>

namespace Quorvik {

// What the page's controls hold (texts as typed, untrimmed).
struct TStandardParametersInput
{
    QString MaxVariants;        // "Максимальное число вариантов ящиков"
    QString AllowedDegradation; // "Допустимое ухудшение критерия, %"
    QString GroupingCount;      // "Число вариантов группировки"
    bool IntermediatePacking = false;
    bool BestLayerPatterns = false; // "Лучшие известные схемы укладки"
    bool OptimizePallet = false;
    QString PalletId;
    QString MaxPalletHeight; // "Макс. высота с поддоном, мм"
    bool OptimizeContainer = false;
    QString PalletShippingCost;    // "Стоимость перевозки поддона"; empty counts as 0
    QString ContainerShippingCost; // "Стоимость перевозки контейнера"; empty counts as 0
    QString ContainerIds;          // "№1: …, №4: …"
};

// The control texts for the stored parameters (pallet as PalletDisplayText, containers joined).
TStandardParametersInput StandardParametersPageTexts(const TStandardOptimizationParameters &Parameters);

struct TStandardParametersPageResult
{
    QString Message;                        // the first failed check; empty when all passed
    TStandardOptimizationParameters Values; // the values of the groups flagged below
    bool StoreSearchValues = false;         // MaxBoxVariants … OptimizePallet, BestLayerPatterns
    bool StorePalletHeight = false;         // MaxPalletHeightMm
    bool StoreTransport = false;            // PalletId, OptimizeContainer, ContainerIdsJson
    bool Passed() const { return Message.isEmpty(); }
};

TStandardParametersPageResult CheckStandardParametersPage(const TStandardParametersInput &Input);
// Stores the flagged groups into the session's standard parameters; marks the session modified
// when all checks passed. Returns Passed().
bool ApplyStandardParametersPage(const TStandardParametersPageResult &Result, TQuorvikSession &Session);

} // namespace Quorvik
