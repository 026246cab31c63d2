#include "PlantSizes.h"

#include "model/Json.h"
#include "model/NumberFormat.h"

#include <algorithm>

namespace Quorvik {

double LargestSheetFormatMm(const QString &SheetFormatsJson)
{
    TJsonValue formats;
    if (!ParseJson(SheetFormatsJson, formats) || !formats.IsArray())
        return 0;
    double largest = 0;
    for (const TJsonValue &item : formats.Items()) {
        double width = 0;
        if ((item.IsNumber() || item.IsString()) && TryParseInvariantNumber(item.Text().trimmed(), width))
            largest = std::max(largest, width);
    }
    return largest;
}

TPlantSizes::TPlantSizes(const TQuorvikSession &Session, const TBoxResult &Source)
{
    const TRandomSearchParameters &parameters = Session.RandomParameters();
    if (parameters.MaxSideFactor > 0) {
        FMaxLengthMm = parameters.MaxSideFactor * Source.LengthMm;
        FMaxWidthMm = parameters.MaxSideFactor * Source.WidthMm;
        FMaxHeightMm = parameters.MaxSideFactor * Source.HeightMm;
    }
    if (parameters.BlankWithinSheetFormat) {
        FSheetFormatMm = LargestSheetFormatMm(Session.Cardboard().SheetFormatsJson);
        FBlank = PrepareBoxBlank(Session.BoxType(), Session.Cardboard());
    }
}

bool TPlantSizes::Allows(double L, double W, double H) const
{
    if (FMaxLengthMm > 0 && (L > FMaxLengthMm || W > FMaxWidthMm || H > FMaxHeightMm))
        return false;
    if (FSheetFormatMm > 0) {
        const TBoxBlank blank = CalculateBoxBlank(FBlank, L, W, H);
        if (std::min(blank.BlankLengthMm, blank.BlankWidthMm) > FSheetFormatMm)
            return false;
    }
    return true;
}

} // namespace Quorvik
