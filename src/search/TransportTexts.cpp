#include "TransportTexts.h"

#include "model/Localization.h"
#include "model/MessageFormat.h"
#include "model/NumberFormat.h"

#include <algorithm>

namespace Quorvik {

namespace {

QString PercentText(double Value)
{
    return FormatPictureLocal(Value, QStringLiteral("0.0"));
}

QString ProductName(const TQuorvikSession *Session, int ProductId)
{
    if (Session)
        for (const auto &product : Session->Products())
            if (product->Id == ProductId)
                return product->Name;
    return QStringLiteral("№") + QString::number(ProductId);
}

} // namespace

TProductTransportItems ProductTransportItems(const TTransportFigures &Figures, int ProductId)
{
    for (const TProductTransportItems &items : Figures.Products)
        if (items.ProductId == ProductId)
            return items;
    return TProductTransportItems{ProductId, 0, 0};
}

TProductTransportItems GroupTransportItems(const TTransportFigures &Figures)
{
    TProductTransportItems sum{0, 0, 0};
    for (const TProductTransportItems &product : Figures.Products) {
        sum.ItemsPerPallet += product.ItemsPerPallet;
        sum.ItemsPerContainer += product.ItemsPerContainer;
    }
    return sum;
}

QStringList TransportFigureLines(const TBoxResult &Result, const TProductSnapshot *Product,
                                 const TQuorvikSession *Session, ETextLanguage Language)
{
    const TTransportFigures &figures = Result.Transport;
    QStringList lines;
    const auto line = [Language](const QString &Format, const QList<TFormatArg> &Args) {
        return Language == ETextLanguage::Interface ? TranslateFormat(Format, Args) : FormatMessage(Format, Args);
    };
    // The items of the product, or of each product of the group under its name.
    const auto addItems = [&](const char *Single, const char *Named, bool Container) {
        if (Product) {
            const TProductTransportItems items = ProductTransportItems(figures, Product->Id);
            lines << line(QString::fromUtf8(Single), {Container ? items.ItemsPerContainer : items.ItemsPerPallet});
            return;
        }
        for (const TProductTransportItems &items : figures.Products)
            lines << line(QString::fromUtf8(Named), {ProductName(Session, items.ProductId),
                                                     Container ? items.ItemsPerContainer : items.ItemsPerPallet});
    };
    if (figures.HasPallet) {
        lines << line(QStringLiteral("Ящиков в слое на поддоне: %d"), {figures.BoxesPerLayer});
        lines << line(QStringLiteral("Слоёв на поддоне: %d"), {figures.Layers});
        lines << line(QStringLiteral("Ящиков на поддоне: %d"), {figures.BoxesPerPallet});
        addItems("Изделий на поддоне: %d", "Изделий на поддоне (%s): %d", false);
        lines << line(QStringLiteral("Использование поддона: площадь %s %%, объём %s %%"),
                      {PercentText(figures.AreaUsePercent), PercentText(figures.VolumeUsePercent)});
    }
    if (figures.HasContainer) {
        lines << line(QStringLiteral("Контейнер: %s"), {figures.Container});
        if (figures.PalletsPerContainer > 0)
            lines << line(QStringLiteral("Поддонов в контейнере: %d"), {figures.PalletsPerContainer});
        lines << line(QStringLiteral("Ящиков в контейнере: %d"), {figures.BoxesPerContainer});
        addItems("Изделий в контейнере: %d", "Изделий в контейнере (%s): %d", true);
    }
    return lines;
}

bool AnyPalletFigures(const TOwningList<TBoxResult> &Results)
{
    return std::any_of(Results.begin(), Results.end(), [](const auto &Result) { return Result->Transport.HasPallet; });
}

TPalletColumns PalletColumnTexts(const TBoxResult &Result, const TProductSnapshot *Product)
{
    const TTransportFigures &figures = Result.Transport;
    TPalletColumns columns;
    if (!figures.HasPallet)
        return columns;
    const qint64 items = Product ? ProductTransportItems(figures, Product->Id).ItemsPerPallet
                                 : GroupTransportItems(figures).ItemsPerPallet;
    columns.BoxesPerPallet = QString::number(figures.BoxesPerPallet);
    columns.ItemsPerPallet = QString::number(items);
    columns.AreaUsePercent = PercentText(figures.AreaUsePercent);
    return columns;
}

} // namespace Quorvik
