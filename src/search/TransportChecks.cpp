#include "TransportChecks.h"

#include "BoxTransport.h"
#include "model/NumberFormat.h"

namespace Quorvik {

QString CheckTransportChoice(bool OptimizePallet, const QString &PalletText, bool OptimizeContainer,
                             const QString &ContainersText)
{
    if (OptimizePallet && PalletText.trimmed().isEmpty())
        return QStringLiteral("Укажите код или размеры поддона.");
    if (OptimizeContainer && ContainersText.trimmed().isEmpty())
        return QString::fromUtf8(NoContainerMessage);
    return CheckTransportDimensions(OptimizePallet, PalletText, OptimizeContainer, ListTextToJsonArray(ContainersText));
}

QString CheckShippingCosts(const QString &PalletText, const QString &ContainerText, double &PalletCost,
                           double &ContainerCost)
{
    const auto read = [](const QString &Text, double &Cost) {
        Cost = 0;
        return Text.trimmed().isEmpty() || (TryParseLocalNumber(Text.trimmed(), Cost) && Cost >= 0);
    };
    if (!read(PalletText, PalletCost))
        return QStringLiteral("В поле «Стоимость перевозки поддона» должно быть число не меньше 0.");
    if (!read(ContainerText, ContainerCost))
        return QStringLiteral("В поле «Стоимость перевозки контейнера» должно быть число не меньше 0.");
    return QString();
}

QString CheckPalletHeight(const QString &Text, double &HeightMm, bool &IsNumber)
{
    IsNumber = TryParseLocalNumber(Text.trimmed(), HeightMm);
    if (!IsNumber || !(HeightMm > 150))
        return QString::fromUtf8(PalletHeightMessage);
    return QString();
}

} // namespace Quorvik
