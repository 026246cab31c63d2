#include "NoBoxReason.h"

#include "model/Localization.h"

namespace Quorvik {

void TNoBoxEvidence::AddSize(bool HasBlank, const TBoxTransport &Transport)
{
    ++Evaluated;
    if (!HasBlank) {
        ++WithoutBlank;
        return;
    }
    switch (Transport.Miss) {
    case ETransportMiss::tmPalletHeight:
        ++PalletHeight;
        break;
    case ETransportMiss::tmPalletDeck:
        ++PalletDeck;
        break;
    case ETransportMiss::tmContainer:
        ++Container;
        break;
    case ETransportMiss::tmNone:
        break;
    }
}

TNoBoxReason FindNoBoxReason(const TNoBoxEvidence &Evidence, const TTransportOptions &Transport,
                             double CorrugatorWidthMm)
{
    TNoBoxReason reason;
    reason.Pallet = Transport.PalletText;
    reason.RoomAboveDeckMm = Transport.Pallet.MaxLoadHeightMm - Transport.Pallet.DeckHeightMm;
    reason.CorrugatorWidthMm = CorrugatorWidthMm;
    reason.PalletsInContainers = Transport.OptimizePallet && Transport.OptimizeContainer;
    if (Evidence.Evaluated <= 0)
        return reason;
    if (Evidence.WithoutBlank == Evidence.Evaluated) {
        reason.Kind = ENoBoxReason::nrBlankTooWide;
        return reason;
    }
    const int pallet = Evidence.PalletHeight + Evidence.PalletDeck;
    const int ruledOut = pallet + Evidence.Container;
    const int left = Evidence.Evaluated - Evidence.WithoutBlank - ruledOut;
    if (left > 0) {
        reason.Kind = Evidence.WithinLimits ? ENoBoxReason::nrProducts : ENoBoxReason::nrProductLimits;
        reason.SizesRuledOut = ruledOut;
    } else if (Evidence.Container == 0) {
        reason.Kind = Evidence.PalletDeck == 0     ? ENoBoxReason::nrPalletHeight
                      : Evidence.PalletHeight == 0 ? ENoBoxReason::nrPalletDeck
                                                   : ENoBoxReason::nrPallet;
    } else {
        reason.Kind = pallet == 0 ? ENoBoxReason::nrContainers : ENoBoxReason::nrPalletOrContainer;
    }
    return reason;
}

QString NoBoxReasonText(const TNoBoxReason &Reason)
{
    switch (Reason.Kind) {
    case ENoBoxReason::nrNone:
        break;
    case ENoBoxReason::nrBlankTooWide:
        return TranslateFormat(
            QStringLiteral("Ни один ящик нельзя изготовить: заготовки шире полотна гофроагрегата (%g мм)."),
            {Reason.CorrugatorWidthMm});
    case ENoBoxReason::nrPalletHeight:
        return TranslateFormat(QStringLiteral("Ни один ящик не помещается на поддон «%s» по высоте: до макс. высоты с "
                                              "поддоном над ним остаётся %g мм."),
                               {Reason.Pallet, Reason.RoomAboveDeckMm});
    case ENoBoxReason::nrPalletDeck:
        return TranslateFormat(QStringLiteral("Ни один ящик не помещается на поддон «%s» без свеса."), {Reason.Pallet});
    case ENoBoxReason::nrPallet:
        return TranslateFormat(QStringLiteral("Ни один ящик не помещается на поддон «%s»: одни выше %g мм над ним, "
                                              "другие не встают на него без свеса."),
                               {Reason.Pallet, Reason.RoomAboveDeckMm});
    case ENoBoxReason::nrContainers:
        return Reason.PalletsInContainers
                   ? Translate(QStringLiteral("Ни один поддон с ящиками не помещается ни в один из контейнеров."))
                   : Translate(QStringLiteral("Ни один ящик не помещается ни в один из контейнеров."));
    case ENoBoxReason::nrPalletOrContainer:
        return TranslateFormat(
            QStringLiteral("Ни один ящик не помещается на поддон «%s» или ни в один из контейнеров."), {Reason.Pallet});
    case ENoBoxReason::nrProductLimits:
    case ENoBoxReason::nrProducts: {
        QString text =
            Reason.Kind == ENoBoxReason::nrProductLimits
                ? Translate(QStringLiteral("Ни один ящик не проходит по ограничениям изделий на размеры, объём и "
                                           "массу ящика и длину заготовки."))
                : Translate(QStringLiteral("Ни одно изделие не помещается ни в один ящик с учётом своих размеров и "
                                           "ограничений."));
        if (Reason.SizesRuledOut > 0)
            text += QLatin1Char(' ') +
                    TranslateFormat(QStringLiteral("Типоразмеров вне поддона и контейнеров: %d."),
                                    {Reason.SizesRuledOut});
        return text;
    }
    }
    return QString();
}

} // namespace Quorvik
