#include "TransportChecks.h"

#include "BoxTransport.h"
#include "PalletLoad.h"
#include "model/Localization.h"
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
        return Text.trimmed().isEmpty() || (TryParseFieldNumber(Text.trimmed(), Cost) && Cost >= 0);
    };
    if (!read(PalletText, PalletCost))
        return QStringLiteral("В поле «Стоимость перевозки поддона» должно быть число не меньше 0.");
    if (!read(ContainerText, ContainerCost))
        return QStringLiteral("В поле «Стоимость перевозки контейнера» должно быть число не меньше 0.");
    return QString();
}

QString CheckPalletHeight(const QString &Text, double &HeightMm, bool &IsNumber)
{
    IsNumber = TryParseFieldNumber(Text.trimmed(), HeightMm);
    if (!IsNumber || !(HeightMm > 150))
        return QString::fromUtf8(PalletHeightMessage);
    return QString();
}

QString CheckPalletDeck(bool OptimizePallet, const QString &PalletText, double MaxPalletHeightMm)
{
    if (!OptimizePallet)
        return QString();
    const std::optional<TPallet> pallet = ReadPallet(PalletText, MaxPalletHeightMm);
    if (!pallet || HasLoadSpace(*pallet))
        return QString();
    return TranslateFormat(QStringLiteral("Поддон «%s» высотой %g мм не ниже макс. высоты с поддоном %g мм: на него "
                                          "не встанет ни один ящик. Укажите высоту поддона меньше или увеличьте "
                                          "макс. высоту с поддоном."),
                           {PalletText.trimmed(), pallet->DeckHeightMm, pallet->MaxLoadHeightMm});
}

} // namespace Quorvik
