#include "StandardParametersInput.h"

#include "model/NumberFormat.h"

namespace Quorvik {

TStandardParametersInput StandardParametersPageTexts(const TStandardOptimizationParameters &Parameters)
{
    TStandardParametersInput texts;
    texts.MaxVariants = QString::number(Parameters.MaxBoxVariants);
    texts.AllowedDegradation = FormatGeneralLocal(Parameters.AllowedCriterionDegradationPercent);
    texts.GroupingCount = QString::number(Parameters.GroupingVariantCount);
    texts.IntermediatePacking = Parameters.IntermediatePacking;
    texts.BestLayerPatterns = Parameters.BestLayerPatterns;
    FillTransportTexts(Parameters, texts);
    return texts;
}

TStandardParametersPageResult CheckStandardParametersPage(const TStandardParametersInput &Input)
{
    TStandardParametersPageResult result;
    TStandardOptimizationParameters &values = result.Values;
    auto fail = [&result](const QString &Message) {
        result.Message = Message;
        return result;
    };
    if (!TryParseFieldInteger(Input.MaxVariants.trimmed(), values.MaxBoxVariants) || values.MaxBoxVariants < 1 ||
        values.MaxBoxVariants > 10000)
        return fail(QStringLiteral("Максимальное число вариантов должно быть от 1 до 10000."));
    if (!TryParseFieldNumber(Input.AllowedDegradation.trimmed(), values.AllowedCriterionDegradationPercent) ||
        values.AllowedCriterionDegradationPercent < 0)
        return fail(QStringLiteral("Допустимое ухудшение критерия не может быть отрицательным."));
    if (!TryParseFieldInteger(Input.GroupingCount.trimmed(), values.GroupingVariantCount) ||
        values.GroupingVariantCount < 1 || values.GroupingVariantCount > 100)
        return fail(QStringLiteral("Число вариантов группировки должно быть от 1 до 100."));
    const QString transport = CheckTransportInput(Input, values);
    if (!transport.isEmpty())
        return fail(transport);

    values.IntermediatePacking = Input.IntermediatePacking;
    values.BestLayerPatterns = Input.BestLayerPatterns;
    result.StoreSearchValues = true;
    ReadTransportValues(Input, values, result);
    return result;
}

bool ApplyStandardParametersPage(const TStandardParametersPageResult &Result, TQuorvikSession &Session)
{
    TStandardOptimizationParameters &target = Session.StandardParameters();
    const TStandardOptimizationParameters &values = Result.Values;
    if (Result.StoreSearchValues) {
        target.MaxBoxVariants = values.MaxBoxVariants;
        target.AllowedCriterionDegradationPercent = values.AllowedCriterionDegradationPercent;
        target.GroupingVariantCount = values.GroupingVariantCount;
        target.IntermediatePacking = values.IntermediatePacking;
        target.BestLayerPatterns = values.BestLayerPatterns;
    }
    ApplyTransportValues(Result, values, target);
    if (!Result.Passed())
        return false;
    Session.MarkModified();
    return true;
}

} // namespace Quorvik
