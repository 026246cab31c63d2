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
    case ETransportMiss::PalletHeight:
        ++PalletHeight;
        break;
    case ETransportMiss::PalletDeck:
        ++PalletDeck;
        break;
    case ETransportMiss::Container:
        ++Container;
        break;
    case ETransportMiss::None:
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
        reason.Kind = ENoBoxReason::BlankTooWide;
        return reason;
    }
    const int pallet = Evidence.PalletHeight + Evidence.PalletDeck;
    const int ruledOut = pallet + Evidence.Container;
    const int left = Evidence.Evaluated - Evidence.WithoutBlank - ruledOut;
    if (left > 0) {
        reason.Kind = Evidence.WithinLimits ? ENoBoxReason::Products : ENoBoxReason::ProductLimits;
        reason.SizesRuledOut = ruledOut;
    } else if (Evidence.Container == 0) {
        reason.Kind = Evidence.PalletDeck == 0     ? ENoBoxReason::PalletHeight
                      : Evidence.PalletHeight == 0 ? ENoBoxReason::PalletDeck
                                                   : ENoBoxReason::Pallet;
    } else {
        reason.Kind = pallet == 0 ? ENoBoxReason::Containers : ENoBoxReason::PalletOrContainer;
    }
    return reason;
}

QString NoBoxReasonText(const TNoBoxReason &Reason)
{
    switch (Reason.Kind) {
    case ENoBoxReason::None:
        break;
    case ENoBoxReason::BlankTooWide:
        return TranslateFormat(
            QStringLiteral("Ни один ящик нельзя изготовить: заготовки шире полотна гофроагрегата (%g мм)."),
            {Reason.CorrugatorWidthMm});
    case ENoBoxReason::PalletHeight:
        return TranslateFormat(QStringLiteral("Ни один ящик не помещается на поддон «%s» по высоте: до макс. высоты с "
                                              "поддоном над ним остаётся %g мм."),
                               {Reason.Pallet, Reason.RoomAboveDeckMm});
    case ENoBoxReason::PalletDeck:
        return TranslateFormat(QStringLiteral("Ни один ящик не помещается на поддон «%s» без свеса."), {Reason.Pallet});
    case ENoBoxReason::Pallet:
        return TranslateFormat(QStringLiteral("Ни один ящик не помещается на поддон «%s»: одни выше %g мм над ним, "
                                              "другие не встают на него без свеса."),
                               {Reason.Pallet, Reason.RoomAboveDeckMm});
    case ENoBoxReason::Containers:
        return Reason.PalletsInContainers
                   ? Translate(QStringLiteral("Ни один поддон с ящиками не помещается ни в один из контейнеров."))
                   : Translate(QStringLiteral("Ни один ящик не помещается ни в один из контейнеров."));
    case ENoBoxReason::PalletOrContainer:
        return TranslateFormat(
            QStringLiteral("Ни один ящик не помещается на поддон «%s» или ни в один из контейнеров."), {Reason.Pallet});
    case ENoBoxReason::ProductLimits:
    case ENoBoxReason::Products: {
        QString text =
            Reason.Kind == ENoBoxReason::ProductLimits
                ? Translate(QStringLiteral("Ни один ящик не проходит по ограничениям изделий на размеры, объём и "
                                           "массу ящика и длину заготовки."))
                : Translate(QStringLiteral("Ни одно изделие не помещается ни в один ящик с учётом своих размеров и "
                                           "ограничений."));
        if (Reason.SizesRuledOut > 0)
            text += QLatin1Char(' ') + TranslateFormat(QStringLiteral("Типоразмеров вне поддона и контейнеров: %d."),
                                                       {Reason.SizesRuledOut});
        return text;
    }
    }
    return QString();
}

} // namespace Quorvik
