#include "BoxTransport.h"

#include "TransportCatalog.h"
#include "TransportChecks.h"
#include "model/Localization.h"
#include "model/QuorvikError.h"

#include <algorithm>

namespace Quorvik {

namespace {

TTransportOptions ReadTransportOptions(const TTransportSettings &Parameters, double ThicknessMm)
{
    const QString message = CheckTransportDimensions(Parameters.OptimizePallet, Parameters.PalletId,
                                                     Parameters.OptimizeContainer, Parameters.ContainerIdsJson);
    if (!message.isEmpty())
        throw EQuorvikError(message);
    const QString sides = CheckPalletSides(Parameters.OptimizePallet, Parameters.PalletId);
    if (!sides.isEmpty())
        throw EQuorvikError(sides);
    TTransportOptions options;
    options.ThicknessMm = ThicknessMm;
    if (Parameters.OptimizePallet) {
        const std::optional<TPallet> pallet = ReadPallet(Parameters.PalletId, Parameters.MaxPalletHeightMm);
        if (!pallet) // the size was read above, so only the height can be wrong
            throw EQuorvikError(Translate(QString::fromUtf8(PalletHeightMessage)));
        if (!HasLoadSpace(*pallet))
            throw EQuorvikError(CheckPalletDeck(true, Parameters.PalletId, Parameters.MaxPalletHeightMm));
        options.OptimizePallet = true;
        options.PalletText = Parameters.PalletId.trimmed();
        options.Pallet = *pallet;
        options.PalletCost = std::max(0.0, Parameters.PalletShippingCost);
    }
    if (Parameters.OptimizeContainer) {
        options.OptimizeContainer = true;
        options.Containers = ReadContainerList(Parameters.ContainerIdsJson).Containers;
        options.ContainerCost = std::max(0.0, Parameters.ContainerShippingCost);
    }
    return options;
}

} // namespace

TTransportOptions StandardTransportOptions(const TQuorvikSession &Session)
{
    return ReadTransportOptions(Session.StandardParameters(), Session.Cardboard().ThicknessMm);
}

TTransportOptions RandomTransportOptions(const TQuorvikSession &Session)
{
    return ReadTransportOptions(Session.RandomParameters(), Session.Cardboard().ThicknessMm);
}

QString CheckTransportDimensions(bool OptimizePallet, const QString &PalletId, bool OptimizeContainer,
                                 const QString &ContainerIdsJson)
{
    // The height is checked on its own; any height above the least one reads the size.
    if (OptimizePallet && !ParsePalletEntry(PalletId, DefaultMaxPalletHeightMm))
        return TranslateFormat(QStringLiteral("Не удаётся прочитать размеры поддона «%s». Укажите поддон из списка "
                                              "или его длину и ширину в мм."),
                               {PalletId.trimmed()});
    if (!OptimizeContainer)
        return QString();
    const TContainerList containers = ReadContainerList(ContainerIdsJson);
    if (containers.Containers.empty() && containers.Unreadable.isEmpty())
        return Translate(QString::fromUtf8(NoContainerMessage));
    return CheckContainerList(ContainerIdsJson, Translate(UnreadableContainersTemplate()));
}

TBoxTransport EvaluateBoxTransport(const TTransportOptions &Options, double L, double W, double H)
{
    TBoxTransport transport;
    if (!Options.IsActive())
        return transport;
    transport.OuterBox = OuterBoxSizes({L, W, H}, Options.ThicknessMm);
    if (Options.OptimizePallet) {
        transport.PalletLoad = CalculatePalletLoad(Options.Pallet, transport.OuterBox, 1);
        if (transport.PalletLoad.BoxesPerPallet <= 0) {
            transport.Usable = false;
            const TPallet &pallet = Options.Pallet;
            transport.Miss =
                UprightLayerCount(pallet.MaxLoadHeightMm - pallet.DeckHeightMm, transport.OuterBox.HeightMm) <= 0
                    ? ETransportMiss::PalletHeight
                    : ETransportMiss::PalletDeck;
            return transport;
        }
        transport.CostPerBox += Options.PalletCost / static_cast<double>(transport.PalletLoad.BoxesPerPallet);
    }
    if (Options.OptimizeContainer) {
        // Every container costs the same: the one with the most boxes has the lowest cost per item.
        for (std::size_t i = 0; i < Options.Containers.size(); ++i) {
            const TContainer &container = Options.Containers[i];
            const TContainerLoad load = Options.OptimizePallet
                                            ? LoadPalletsIntoContainer(container, Options.Pallet, transport.PalletLoad)
                                            : LoadBoxesIntoContainer(container, transport.OuterBox, 1);
            if (load.BoxesPerContainer > transport.ContainerLoad.BoxesPerContainer) {
                transport.ContainerLoad = load;
                transport.ContainerIndex = static_cast<int>(i);
            }
        }
        if (transport.ContainerIndex < 0) {
            transport.Usable = false;
            transport.Miss = ETransportMiss::Container;
            return transport;
        }
        transport.CostPerBox += Options.ContainerCost / static_cast<double>(transport.ContainerLoad.BoxesPerContainer);
    }
    return transport;
}

TTransportFigures MakeTransportFigures(const TTransportOptions &Options, const TBoxTransport &Transport,
                                       const std::vector<int> &ProductIds, const std::vector<int> &ItemsPerBox)
{
    TTransportFigures figures;
    if (!Options.IsActive())
        return figures;
    if (Options.OptimizePallet) {
        const TPalletLoad &pallet = Transport.PalletLoad;
        figures.HasPallet = true;
        figures.BoxesPerLayer = pallet.BoxesPerLayer;
        figures.Layers = pallet.Layers;
        figures.BoxesPerPallet = pallet.BoxesPerPallet;
        figures.AreaUsePercent = pallet.AreaUsePercent;
        figures.VolumeUsePercent = pallet.VolumeUsePercent;
        figures.Pallet = Options.PalletText;
        figures.MaxPalletHeightMm = Options.Pallet.MaxLoadHeightMm;
    }
    if (Options.OptimizeContainer && Transport.ContainerIndex >= 0) {
        figures.HasContainer = true;
        figures.Container = Options.Containers[static_cast<std::size_t>(Transport.ContainerIndex)].Text;
        figures.PalletsPerContainer = Transport.ContainerLoad.PalletsPerContainer;
        figures.BoxesPerContainer = Transport.ContainerLoad.BoxesPerContainer;
    }
    for (std::size_t i = 0; i < ProductIds.size(); ++i) {
        const qint64 items = i < ItemsPerBox.size() ? std::max(ItemsPerBox[i], 0) : 0;
        figures.Products.push_back({ProductIds[i], figures.HasPallet ? figures.BoxesPerPallet * items : 0,
                                    figures.HasContainer ? figures.BoxesPerContainer * items : 0});
    }
    return figures;
}

std::optional<TPalletScene> ResultPalletScene(const TQuorvikSession &Session, const TBoxResult &Result)
{
    if (!Result.Transport.HasPallet)
        return std::nullopt;
    // The pallet of the figures, not that of the parameters now: they may have changed since.
    const std::optional<TPallet> pallet = ReadPallet(Result.Transport.Pallet, Result.Transport.MaxPalletHeightMm);
    if (!pallet)
        return std::nullopt;
    return TPalletScene{
        *pallet, OuterBoxSizes({Result.LengthMm, Result.WidthMm, Result.HeightMm}, Session.Cardboard().ThicknessMm)};
}

} // namespace Quorvik
