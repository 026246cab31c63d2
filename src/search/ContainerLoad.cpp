#include "ContainerLoad.h"

#include "TransportCatalog.h"
#include "geometry/LayerPatterns.h"
#include "geometry/PatternRectangles.h"
#include "model/Json.h"
#include "model/MessageFormat.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace Quorvik {

namespace {

// The catalogue entry of a bare entry number ("№9"); nothing for a number the catalogue lacks.
std::optional<QString> CatalogueContainerEntry(const QString &Text)
{
    static const QRegularExpression numberPattern(QStringLiteral("^\\s*№\\s*(\\d+)\\s*$"));
    const QRegularExpressionMatch match = numberPattern.match(Text);
    if (!match.hasMatch())
        return std::nullopt;
    QStringList catalogue;
    FillTransportLists(nullptr, &catalogue);
    const QString prefix = QStringLiteral("№") + match.captured(1) + QLatin1Char(':');
    for (const QString &entry : catalogue)
        if (entry.startsWith(prefix))
            return entry;
    return std::nullopt;
}

} // namespace

std::optional<TContainer> ReadContainer(const QString &Text)
{
    // The container then carries the whole entry as its text.
    if (const std::optional<QString> entry = CatalogueContainerEntry(Text))
        return ReadContainer(*entry);
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(?:№\\s*\\d+\\s*:)?\\s*"
                       "(\\d+(?:[.,]\\d+)?)[\\s×xX*]+(\\d+(?:[.,]\\d+)?)[\\s×xX*]+(\\d+(?:[.,]\\d+)?)"
                       "\\s*(?:мм|mm)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(Text);
    if (!match.hasMatch())
        return std::nullopt;
    double sides[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        sides[i] = match.captured(i + 1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || !std::isfinite(sides[i]) || !(sides[i] > 0))
            return std::nullopt;
    }
    TContainer container;
    container.Text = Text.trimmed();
    container.PayloadKg = ContainerPayloadKg(container.Text);
    container.LengthMm = sides[0];
    container.WidthMm = sides[1];
    container.HeightMm = sides[2];
    return container;
}

TContainerList ReadContainerList(const QString &ContainerIdsJson)
{
    TContainerList list;
    TJsonValue array;
    if (!ParseJson(ContainerIdsJson, array) || !array.IsArray()) {
        if (!ContainerIdsJson.trimmed().isEmpty())
            list.Unreadable.append(ContainerIdsJson.trimmed());
        return list;
    }
    for (const TJsonValue &entry : array.Items()) {
        if (auto container = entry.IsString() ? ReadContainer(entry.Text()) : std::nullopt)
            list.Containers.push_back(*container);
        else
            list.Unreadable.append(entry.IsString() ? entry.Text() : QString::fromUtf8(WriteJson(entry)));
    }
    return list;
}

QString UnreadableContainersTemplate()
{
    return QStringLiteral("Не удаётся прочитать размеры контейнеров: %s. Укажите контейнер из списка или "
                          "внутренние размеры Д × Ш × В в мм.");
}

QString CheckContainerList(const QString &ContainerIdsJson, const QString &Template)
{
    const QStringList unreadable = ReadContainerList(ContainerIdsJson).Unreadable;
    if (unreadable.isEmpty())
        return QString();
    QStringList quoted;
    for (const QString &entry : unreadable)
        quoted.append(QStringLiteral("«%1»").arg(entry));
    return FormatMessage(Template, {quoted.join(QStringLiteral(", "))});
}

qint64 WithinPayload(double PayloadKg, double MassKg, qint64 Room)
{
    if (!(PayloadKg > 0) || !(MassKg > 0) || !std::isfinite(PayloadKg) || !std::isfinite(MassKg))
        return Room;
    // The tolerance keeps a payload that the load reaches exactly from losing the last one.
    const double carried = std::floor(PayloadKg / MassKg + 1e-9);
    return carried < static_cast<double>(Room) ? static_cast<qint64>(carried) : Room;
}

TContainerLoad LoadPalletsIntoContainer(const TContainer &Container, const TPallet &Pallet,
                                        const TPalletLoad &PalletLoad, bool StackPallets)
{
    TContainerLoad load;
    if (PalletLoad.BoxesPerPallet <= 0 || PalletLoad.LoadHeightMm > Container.HeightMm)
        return load;
    // One floor for every box of a search (the pallet and the container stay): the budget of a
    // final layer costs once.
    const int floor = CountLayerRectangles(ELayerPatterns::lpBest, Container.LengthMm, Container.WidthMm,
                                           Pallet.LengthMm, Pallet.WidthMm, NoLayerLimit, FinalLayerBudgetMs);
    if (floor <= 0)
        return load;
    const qint64 carried = WithinPayload(Container.PayloadKg, PalletLoad.GrossMassKg, 2 * static_cast<qint64>(floor));
    const int tiers = StackPallets && 2 * PalletLoad.LoadHeightMm <= Container.HeightMm && carried > floor ? 2 : 1;
    const qint64 pallets = std::min(carried, static_cast<qint64>(floor) * tiers);
    const std::optional<qint64> boxes = MultiplyCounts(pallets, PalletLoad.BoxesPerPallet);
    const std::optional<qint64> items = MultiplyCounts(pallets, PalletLoad.ItemsPerPallet);
    if (pallets <= 0 || !boxes || !items)
        return load;
    load.PalletsPerContainer = static_cast<int>(pallets);
    load.BoxesPerLayer = PalletLoad.BoxesPerLayer;
    load.Layers = PalletLoad.Layers;
    load.BoxesPerContainer = *boxes;
    load.ItemsPerContainer = *items;
    load.Tiers = tiers;
    load.LimitedByPayload = pallets < static_cast<qint64>(floor) * tiers;
    return load;
}

TContainerLoad LoadBoxesIntoContainer(const TContainer &Container, const TBoxSizes &OuterBox, int ItemsPerBox,
                                      double BoxMassKg)
{
    // The container's floor is a pallet without a deck whose load may reach the inner height.
    const TPalletLoad floor = CalculatePalletLoad(TPallet{Container.LengthMm, Container.WidthMm, 0, Container.HeightMm},
                                                  OuterBox, ItemsPerBox);
    TContainerLoad load;
    load.BoxesPerLayer = floor.BoxesPerLayer;
    load.Layers = floor.Layers;
    load.BoxesPerContainer = WithinPayload(Container.PayloadKg, BoxMassKg, floor.BoxesPerPallet);
    load.LimitedByPayload = load.BoxesPerContainer < floor.BoxesPerPallet;
    // Fewer boxes than the room holds carry proportionally fewer items (no overflow: fewer boxes).
    load.ItemsPerContainer =
        load.LimitedByPayload ? load.BoxesPerContainer * std::max(ItemsPerBox, 0) : floor.ItemsPerPallet;
    return load;
}

} // namespace Quorvik
