#pragma once
// The random-search parameters step: control texts, checks and storing. Messages are the
// untranslated Russian texts; the window passes them through its translation. The pallet and
// container loading group is that of both parameter pages (TransportInput.h).

#include "TransportInput.h"
#include "model/Models.h"

#include <QString>

namespace Quorvik {

// What the page's controls hold (texts as typed, untrimmed).
struct TRandomParametersInput : TTransportInput
{
    QString StartRadius;      // "Стартовый радиус, мм"
    QString FinishRadius;     // "Финишный радиус, мм"
    QString PointCount;       // "Число точек поиска"
    QString LengthWidthRatio; // "0 — произвольное отношение"
    bool FixHeight = false;
    bool IntermediatePacking = false;
    QString MaxSideFactor; // "Стороны не более, × исходного ящика"; 0: no limit
    bool BlankWithinSheetFormat = false; // "Заготовка в пределах формата листа"
};

// The control texts for the stored parameters.
TRandomParametersInput RandomParametersPageTexts(const TQuorvikSession &Session);

// The search values are StartRadiusMm … IntermediatePacking, MaxSideFactor and BlankWithinSheetFormat.
struct TRandomParametersPageResult : TParametersPageChecks
{
    TRandomSearchParameters Values; // the values of the groups flagged
};

TRandomParametersPageResult CheckRandomParametersPage(const TRandomParametersInput &Input);
// Stores the flagged groups into the session's random parameters; marks the session modified
// when all checks passed. Returns Passed().
bool ApplyRandomParametersPage(const TRandomParametersPageResult &Result, TQuorvikSession &Session);

} // namespace Quorvik
