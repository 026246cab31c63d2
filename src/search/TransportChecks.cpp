#include "TransportChecks.h"

#include "BoxTransport.h"
#include "PalletLoad.h"
#include "model/Localization.h"
#include "model/NumberFormat.h"

#include <cmath>

namespace Quorvik {

QString CheckTransportChoice(bool OptimizePallet, const QString &PalletText, bool OptimizeContainer,
                             const QString &ContainersText)
{
    if (OptimizePallet && PalletText.trimmed().isEmpty())
        return QStringLiteral("Укажите код или размеры поддона.");
    if (OptimizeContainer && ContainersText.trimmed().isEmpty())
        return QString::fromUtf8(NoContainerMessage);
    const QString dimensions =
        CheckTransportDimensions(OptimizePallet, PalletText, OptimizeContainer, ListTextToJsonArray(ContainersText));
    return dimensions.isEmpty() ? CheckPalletSides(OptimizePallet, PalletText) : dimensions;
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
    double height = 0;
    IsNumber = TryParseFieldNumber(Text.trimmed(), height) && std::isfinite(height);
    if (IsNumber)
        HeightMm = height;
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

QString CheckPalletSides(bool OptimizePallet, const QString &PalletText)
{
    if (!OptimizePallet)
        return QString();
    const auto pallet = ParsePalletEntry(PalletText, DefaultMaxPalletHeightMm);
    if (!pallet || (IsPalletSide(pallet->LengthMm) && IsPalletSide(pallet->WidthMm)))
        return QString();
    return TranslateFormat(QStringLiteral("Поддон «%s» размером %d × %d мм: длина и ширина поддона должны быть от %d "
                                          "до %d мм."),
                           {PalletText.trimmed(), pallet->LengthMm, pallet->WidthMm, MinPalletSideMm, MaxPalletSideMm});
}

} // namespace Quorvik
