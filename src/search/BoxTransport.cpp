#include "BoxTransport.h"

#include "BoxMass.h"
#include "OrderQuantities.h"
#include "OwnTransportLoad.h"
#include "TransportCatalog.h"
#include "TransportChecks.h"
#include "geometry/PackableSizes.h"
#include "model/Localization.h"
#include "model/QuorvikError.h"

#include <algorithm>
#include <cmath>

namespace Quorvik {

namespace {

TPalletRules ReadPalletRules(const TTransportSettings &Parameters)
{
    TPalletRules rules;
    rules.OverhangLengthMm = Parameters.PalletOverhangLengthMm;
    rules.OverhangWidthMm = Parameters.PalletOverhangWidthMm;
    rules.Stacking = Parameters.PalletStacking;
    rules.MaxGrossKg = Parameters.MaxPalletMassKg > 0 ? Parameters.MaxPalletMassKg : 0;
    rules.PartialTopLayer = Parameters.PartialTopLayer;
    return rules;
}

// The strength check of the pallet's layers, while it is asked for and the board's ECT is known.
void ReadStrengthRules(const TTransportSettings &Parameters, const TCardboardParameters &Cardboard,
                       TTransportOptions &Options)
{
    if (!Parameters.CheckBoxStrength)
        return;
    const QString conditions = CheckStrengthConditions(Parameters);
    if (!conditions.isEmpty())
        throw EQuorvikError(conditions);
    const bool ectKnown = Cardboard.EctKnPerM > 0 && std::isfinite(Cardboard.EctKnPerM);
    if (!ectKnown)
        Options.Strength = EStrengthCheck::NoEct;
    // The grades the searches choose from bring their own ECT.
    if (!ectKnown && !Cardboard.ChooseBoardGrade)
        return;
    TStrengthFactorTables tables;
    QString error;
    if (!LoadStrengthFactorTables(StrengthFactorsPath(), tables, error))
        throw EQuorvikError(error);
    Options.StorageFactor = StorageStrengthFactor(tables, Parameters);
    if (!ectKnown)
        return;
    TPalletRules &rules = Options.Pallet.Rules;
    rules.StrengthFactor = Options.StorageFactor;
    rules.EctKnPerM = Cardboard.EctKnPerM;
    rules.ThicknessMm = Cardboard.ThicknessMm;
    rules.WarehousePallets = Parameters.WarehousePallets;
    Options.Strength = EStrengthCheck::Checked;
}

TTransportOptions ReadTransportOptions(const TTransportSettings &Parameters, const TCardboardParameters &Cardboard)
{
    const double ThicknessMm = Cardboard.ThicknessMm;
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
        const QString overhang = CheckPalletOverhang(Parameters);
        if (!overhang.isEmpty())
            throw EQuorvikError(overhang);
        options.OptimizePallet = true;
        options.PalletText = Parameters.PalletId.trimmed();
        options.Pallet = *pallet;
        options.Pallet.Rules = ReadPalletRules(Parameters);
        options.PalletCost = std::max(0.0, Parameters.PalletShippingCost);
        options.StackPallets = Parameters.StackPallets;
        ReadStrengthRules(Parameters, Cardboard, options);
    }
    options.GrammageGm2 = BoardGrammageGm2(Cardboard);
    if (Parameters.OptimizeContainer) {
        options.OptimizeContainer = true;
        options.Containers = ReadContainerList(Parameters.ContainerIdsJson).Containers;
        options.ContainerCost = std::max(0.0, Parameters.ContainerShippingCost);
    }
    if (options.IsActive()) {
        const TOwnTransport own = OwnTransportForLoading();
        ApplyPalletEntry(options, own);
        ApplyOwnContainers(options, own);
    }
    return options;
}

} // namespace

TTransportOptions StandardTransportOptions(const TQuorvikSession &Session)
{
    return ReadTransportOptions(Session.StandardParameters(), Session.Cardboard());
}

TTransportOptions RandomTransportOptions(const TQuorvikSession &Session)
{
    return ReadTransportOptions(Session.RandomParameters(), Session.Cardboard());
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

QString CheckPalletOverhang(const TTransportSettings &Parameters)
{
    if (!Parameters.OptimizePallet)
        return QString();
    const auto pallet = ParsePalletEntry(Parameters.PalletId, DefaultMaxPalletHeightMm);
    if (!pallet)
        return QString(); // the pallet's own message comes first
    const double length = pallet->LengthMm + 2 * Parameters.PalletOverhangLengthMm;
    const double width = pallet->WidthMm + 2 * Parameters.PalletOverhangWidthMm;
    if (IsPackableSize(length) && IsPackableSize(width))
        return QString();
    return TranslateFormat(
        QStringLiteral("Свес груза за край поддона (%g мм по длине, %g мм по ширине) не оставляет "
                       "места для слоя на поддоне «%s»."),
        {Parameters.PalletOverhangLengthMm, Parameters.PalletOverhangWidthMm, Parameters.PalletId.trimmed()});
}

QString CheckStrengthConditions(const TTransportSettings &Parameters)
{
    if (!Parameters.CheckBoxStrength)
        return QString();
    if (!std::isfinite(Parameters.StorageDays) || Parameters.StorageDays < 0)
        return TranslateFormat(QStringLiteral("Срок хранения %g сут: укажите число дней не меньше 0."),
                               {Parameters.StorageDays});
    if (!std::isfinite(Parameters.HumidityPercent) || Parameters.HumidityPercent < 0 ||
        Parameters.HumidityPercent > 100)
        return TranslateFormat(QStringLiteral("Влажность воздуха %g %%: укажите число от 0 до 100."),
                               {Parameters.HumidityPercent});
    if (Parameters.WarehousePallets < 1)
        return TranslateFormat(QStringLiteral("Поддонов друг на друге на складе: %d. Укажите целое число не меньше 1."),
                               {Parameters.WarehousePallets});
    return QString();
}

double StorageStrengthFactor(const TStrengthFactorTables &Tables, const TTransportSettings &Parameters)
{
    return StorageStrengthFactors(Tables, Parameters).Product();
}

TStrengthFactors StorageStrengthFactors(const TStrengthFactorTables &Tables, const TTransportSettings &Parameters)
{
    TStrengthConditions conditions;
    conditions.StorageDays = Parameters.StorageDays;
    conditions.HumidityPercent = Parameters.HumidityPercent;
    conditions.Stacking =
        Parameters.PalletStacking == EPalletStacking::Interlocked ? EStacking::Interlocked : EStacking::Columns;
    const double overhang = std::max(Parameters.PalletOverhangLengthMm, Parameters.PalletOverhangWidthMm);
    if (overhang > 0)
        conditions.OverhangMm = overhang;
    return ConditionFactors(Tables, conditions);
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
            const TContainerLoad load =
                Options.OptimizePallet
                    ? LoadPalletsIntoContainer(container, Options.Pallet, transport.PalletLoad, Options.StackPallets)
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

TProductCargo MakeProductCargo(const TTransportOptions &Options, const TProductSnapshot &Product, int ItemsPerBox,
                               double L, double W, double H, double BlankAreaM2)
{
    TProductCargo cargo;
    cargo.ProductId = Product.Id;
    cargo.ItemsPerBox = ItemsPerBox;
    cargo.BoxGrossKg = BoxGrossMassKg(Product, ItemsPerBox, L, W, H, BlankAreaM2, Options.GrammageGm2);
    cargo.OrderItems = std::max(Product.Quantity, 0);
    return cargo;
}

namespace {

// The product's own pallet and container load and its order, where its mass limits the load.
void FillProductFigures(const TTransportOptions &Options, const TBoxTransport &Transport, const TProductCargo &Cargo,
                        const TTransportFigures &Figures, TProductTransportItems &Entry)
{
    const qint64 items = std::max(Cargo.ItemsPerBox, 0);
    const bool strength = Options.Strength == EStrengthCheck::Checked && Options.Pallet.Rules.StrengthFactor > 0;
    const bool ownLoad = (Options.Pallet.Rules.MaxGrossKg > 0 || strength) && Cargo.BoxGrossKg > 0;
    Entry.BoxGrossKg = Cargo.BoxGrossKg;
    TPalletLoad pallet = Transport.PalletLoad;
    if (Figures.HasPallet) {
        if (ownLoad) {
            pallet = CalculatePalletLoad(Options.Pallet, Transport.OuterBox, 1, Cargo.BoxGrossKg);
            Entry.BoxesPerPallet = pallet.BoxesPerPallet;
            Entry.LimitedByMass = pallet.LimitedBy == EPalletLimit::Mass;
            Entry.LimitedByStrength = pallet.LimitedBy == EPalletLimit::Strength;
            Entry.TopLayerBoxes = pallet.TopLayerBoxes;
            Entry.BctN = pallet.BctN;
            Entry.PermittedLoadN = pallet.PermittedLoadN;
            Entry.BottomLoadN = pallet.BottomLoadN;
        }
        if (Cargo.BoxGrossKg > 0)
            Entry.PalletGrossKg = Options.Pallet.TareKg + static_cast<double>(pallet.BoxesPerPallet) * Cargo.BoxGrossKg;
        Entry.ItemsPerPallet = pallet.BoxesPerPallet * items;
    }
    TContainerLoad container = Transport.ContainerLoad;
    if (Figures.HasContainer) {
        if (ownLoad) {
            const TContainer &chosen = Options.Containers[static_cast<std::size_t>(Transport.ContainerIndex)];
            container = Options.OptimizePallet
                            ? LoadPalletsIntoContainer(chosen, Options.Pallet, pallet, Options.StackPallets)
                            : LoadBoxesIntoContainer(chosen, Transport.OuterBox, 1, Cargo.BoxGrossKg);
        }
        Entry.ItemsPerContainer = container.BoxesPerContainer * items;
    }
    if (Cargo.OrderItems > 0 && items > 0) {
        const TOrderQuantities order =
            SplitOrder(BoxesForItems(Cargo.OrderItems, items), Figures.HasPallet ? pallet.BoxesPerPallet : 0,
                       Figures.HasContainer ? container.PalletsPerContainer : 0,
                       Figures.HasContainer ? container.BoxesPerContainer : 0);
        Entry.OrderBoxes = order.Boxes;
        Entry.FullPallets = order.FullPallets;
        Entry.LastPalletBoxes = order.LastPalletBoxes;
        Entry.Containers = order.Containers;
    }
}

} // namespace

TTransportFigures MakeTransportFigures(const TTransportOptions &Options, const TBoxTransport &Transport,
                                       const std::vector<TProductCargo> &Products)
{
    TTransportFigures figures;
    if (!Options.IsActive())
        return figures;
    if (Options.OptimizePallet) {
        const TPalletLoad &pallet = Transport.PalletLoad;
        const TPalletRules &rules = Options.Pallet.Rules;
        figures.HasPallet = true;
        figures.BoxesPerLayer = pallet.BoxesPerLayer;
        figures.Layers = pallet.Layers;
        figures.BoxesPerPallet = pallet.BoxesPerPallet;
        figures.AreaUsePercent = pallet.AreaUsePercent;
        figures.VolumeUsePercent = pallet.VolumeUsePercent;
        figures.Pallet = Options.PalletText;
        figures.MaxPalletHeightMm = Options.Pallet.MaxLoadHeightMm;
        figures.OverhangLengthMm = rules.OverhangLengthMm;
        figures.OverhangWidthMm = rules.OverhangWidthMm;
        figures.Stacking = rules.Stacking;
        figures.BondPercent = pallet.BondPercent;
        figures.InterlockExists = pallet.InterlockExists;
        figures.MaxPalletMassKg = rules.MaxGrossKg;
        figures.PartialTopLayer = rules.PartialTopLayer;
        figures.Strength = Options.Strength;
    }
    if (Options.OptimizeContainer && Transport.ContainerIndex >= 0) {
        figures.HasContainer = true;
        figures.Container = Options.Containers[static_cast<std::size_t>(Transport.ContainerIndex)].Text;
        figures.PalletsPerContainer = Transport.ContainerLoad.PalletsPerContainer;
        figures.BoxesPerContainer = Transport.ContainerLoad.BoxesPerContainer;
        if (Options.OptimizePallet && Options.StackPallets)
            figures.Tiers = Transport.ContainerLoad.Tiers;
    }
    bool anyMass = false;
    for (const TProductCargo &cargo : Products) {
        TProductTransportItems entry;
        entry.ProductId = cargo.ProductId;
        FillProductFigures(Options, Transport, cargo, figures, entry);
        anyMass = anyMass || entry.PalletGrossKg > 0;
        figures.Products.push_back(entry);
    }
    if (anyMass)
        figures.PalletTareKg = Options.Pallet.TareKg;
    return figures;
}

TTransportFigures MakeTransportFigures(const TTransportOptions &Options, const TBoxTransport &Transport,
                                       const std::vector<int> &ProductIds, const std::vector<int> &ItemsPerBox)
{
    std::vector<TProductCargo> products;
    for (std::size_t i = 0; i < ProductIds.size(); ++i) {
        TProductCargo cargo;
        cargo.ProductId = ProductIds[i];
        cargo.ItemsPerBox = i < ItemsPerBox.size() ? ItemsPerBox[i] : 0;
        products.push_back(cargo);
    }
    return MakeTransportFigures(Options, Transport, products);
}

std::optional<TPalletScene> ResultPalletScene(const TQuorvikSession &Session, const TBoxResult &Result)
{
    if (!Result.Transport.HasPallet)
        return std::nullopt;
    // The pallet of the figures, not that of the parameters now: they may have changed since.
    std::optional<TPallet> pallet = ReadPallet(Result.Transport.Pallet, Result.Transport.MaxPalletHeightMm);
    if (!pallet)
        return std::nullopt;
    // The layer is drawn as it was counted: with the overhang and the stacking of the figures.
    pallet->Rules.OverhangLengthMm = Result.Transport.OverhangLengthMm;
    pallet->Rules.OverhangWidthMm = Result.Transport.OverhangWidthMm;
    pallet->Rules.Stacking = Result.Transport.Stacking;
    return TPalletScene{
        *pallet, OuterBoxSizes({Result.LengthMm, Result.WidthMm, Result.HeightMm}, Session.Cardboard().ThicknessMm)};
}

} // namespace Quorvik
