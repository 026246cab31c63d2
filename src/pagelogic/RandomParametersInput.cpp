#include "RandomParametersInput.h"

#include "model/NumberFormat.h"

namespace Quorvik {

TRandomParametersInput RandomParametersPageTexts(const TQuorvikSession &Session)
{
    const TRandomSearchParameters &parameters = Session.RandomParameters();
    TRandomParametersInput texts;
    texts.StartRadius = FormatGeneralLocal(parameters.StartRadiusMm);
    texts.FinishRadius = FormatGeneralLocal(parameters.FinishRadiusMm);
    texts.PointCount = QString::number(parameters.SearchPointCount);
    texts.LengthWidthRatio = FormatGeneralLocal(parameters.LengthWidthRatio);
    texts.FixHeight = parameters.FixHeight;
    texts.IntermediatePacking = parameters.IntermediatePacking;
    texts.MaxSideFactor = FormatGeneralLocal(parameters.MaxSideFactor);
    texts.BlankWithinSheetFormat = parameters.BlankWithinSheetFormat;
    FillTransportTexts(parameters, texts);
    return texts;
}

TRandomParametersPageResult CheckRandomParametersPage(const TRandomParametersInput &Input)
{
    TRandomParametersPageResult result;
    TRandomSearchParameters &values = result.Values;
    auto fail = [&result](const QString &Message) {
        result.Message = Message;
        return result;
    };
    if (!TryParseFieldNumber(Input.StartRadius.trimmed(), values.StartRadiusMm) || !(values.StartRadiusMm > 0))
        return fail(QStringLiteral("Стартовый радиус должен быть больше нуля."));
    if (!TryParseFieldNumber(Input.FinishRadius.trimmed(), values.FinishRadiusMm) || !(values.FinishRadiusMm > 0))
        return fail(QStringLiteral("Финишный радиус должен быть больше нуля."));
    if (values.FinishRadiusMm > values.StartRadiusMm)
        return fail(QStringLiteral("Финишный радиус не может быть больше стартового."));
    if (!TryParseFieldInteger(Input.PointCount.trimmed(), values.SearchPointCount) || values.SearchPointCount < 1 ||
        values.SearchPointCount > 10000000)
        return fail(QStringLiteral("Число точек поиска должно быть от 1 до 10000000."));
    if (!TryParseFieldNumber(Input.LengthWidthRatio.trimmed(), values.LengthWidthRatio) || values.LengthWidthRatio < 0)
        return fail(QStringLiteral("Отношение длины к ширине должно быть неотрицательным; 0 означает произвольное."));
    // Below 1 even the source box would be too large.
    if (!TryParseFieldNumber(Input.MaxSideFactor.trimmed(), values.MaxSideFactor) ||
        !(values.MaxSideFactor == 0 || values.MaxSideFactor >= 1))
        return fail(QStringLiteral("Предел сторон должен быть 0 (без предела) или не меньше 1."));
    const QString transport = CheckTransportInput(Input, values);
    if (!transport.isEmpty())
        return fail(transport);

    values.FixHeight = Input.FixHeight;
    values.IntermediatePacking = Input.IntermediatePacking;
    values.BlankWithinSheetFormat = Input.BlankWithinSheetFormat;
    result.StoreSearchValues = true;
    ReadTransportValues(Input, values, result);
    return result;
}

bool ApplyRandomParametersPage(const TRandomParametersPageResult &Result, TQuorvikSession &Session)
{
    TRandomSearchParameters &target = Session.RandomParameters();
    const TRandomSearchParameters &values = Result.Values;
    if (Result.StoreSearchValues) {
        target.StartRadiusMm = values.StartRadiusMm;
        target.FinishRadiusMm = values.FinishRadiusMm;
        target.SearchPointCount = values.SearchPointCount;
        target.LengthWidthRatio = values.LengthWidthRatio;
        target.FixHeight = values.FixHeight;
        target.IntermediatePacking = values.IntermediatePacking;
        target.MaxSideFactor = values.MaxSideFactor;
        target.BlankWithinSheetFormat = values.BlankWithinSheetFormat;
    }
    ApplyTransportValues(Result, values, target);
    if (!Result.Passed())
        return false;
    Session.MarkModified();
    return true;
}

} // namespace Quorvik
