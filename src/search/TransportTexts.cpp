#include "TransportTexts.h"

#include "BoxStrength.h"

#include "model/Localization.h"
#include "model/MessageFormat.h"
#include "model/NumberFormat.h"

#include <algorithm>
#include <functional>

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

QString MassText(double Kg)
{
    return FormatPictureLocal(Kg, QStringLiteral("0.0"));
}

// The line maker of TransportFigureLines: translated or not.
using TLineMaker = std::function<QString(const QString &, const QList<TFormatArg> &)>;

// The warehouse's rules the load was counted with, each when in use.
void AddWarehouseLines(QStringList &Lines, const TTransportFigures &Figures, const TLineMaker &Line)
{
    if (Figures.OverhangLengthMm != 0 || Figures.OverhangWidthMm != 0)
        Lines << Line(QStringLiteral("Свес за край поддона: %s мм по длине, %s мм по ширине"),
                      {FormatGeneralLocal(Figures.OverhangLengthMm), FormatGeneralLocal(Figures.OverhangWidthMm)});
    if (Figures.Stacking == EPalletStacking::Interlocked)
        Lines << (Figures.InterlockExists
                      ? Line(QStringLiteral("Слои с перевязкой: на два ящика и более опираются %s %% ящиков"),
                             {PercentText(Figures.BondPercent)})
                      : Line(QStringLiteral("Перевязка слоёв невозможна: ни поворот, ни зеркальный, ни другой слой не "
                                            "опирают ящик на два ящика ниже"),
                             {}));
    if (Figures.Strength == EStrengthCheck::NoEct)
        Lines << Line(QStringLiteral("Прочность ящика не учтена: не задан ECT картона"), {});
}

QString NewtonText(double N)
{
    return FormatPictureLocal(N, QStringLiteral("0"));
}

// A product's strength figures while the strength of the boxes is checked: the box's compression
// strength, the load on a bottom box and the margin, and which limit set the layers.
void AddStrengthLines(QStringList &Lines, const TProductTransportItems &Items, const QString *Name,
                      const TLineMaker &Line)
{
    if (!(Items.BctN > 0))
        return;
    const QString margin = Items.BottomLoadN > 0
                               ? FormatPictureLocal(Items.PermittedLoadN / Items.BottomLoadN, QStringLiteral("0.00"))
                               : QStringLiteral("—");
    const QString name = Name ? *Name : QString();
    Lines << (Name ? Line(QStringLiteral("Прочность ящика (%s): BCT %s Н, допустимая нагрузка %s Н, нагрузка на "
                                         "нижний ящик %s Н, запас %s"),
                          {name, NewtonText(Items.BctN), NewtonText(Items.PermittedLoadN),
                           NewtonText(Items.BottomLoadN), margin})
                   : Line(QStringLiteral("Прочность ящика: BCT %s Н, допустимая нагрузка %s Н, нагрузка на нижний "
                                         "ящик %s Н, запас %s"),
                          {NewtonText(Items.BctN), NewtonText(Items.PermittedLoadN), NewtonText(Items.BottomLoadN),
                           margin}));
    // The strength in kilograms-force too, as the planners' tables give it, and the factor of the
    // storage conditions the permitted load was counted with.
    const QString kgf = NewtonText(Items.BctN / StandardGravity);
    const QString factor = FormatPictureLocal(StrengthConditionFactor(Items), QStringLiteral("0.00"));
    Lines << (Name
                  ? Line(QStringLiteral("BCT ящика (%s): %s кгс, коэффициент условий хранения %s"), {name, kgf, factor})
                  : Line(QStringLiteral("BCT ящика: %s кгс, коэффициент условий хранения %s"), {kgf, factor}));
    if (Items.LimitedByStrength && Items.BoxesPerPallet > 0)
        Lines << (Name ? Line(QStringLiteral("Слои ограничены прочностью ящика (%s): ящиков на поддоне %d"),
                              {name, Items.BoxesPerPallet})
                       : Line(QStringLiteral("Слои ограничены прочностью ящика: ящиков на поддоне %d"),
                              {Items.BoxesPerPallet}));
    else if (Items.LimitedByStrength)
        Lines << (Name ? Line(QStringLiteral("Ящик не выдержит и одного ящика над ним (%s): не грузится на поддон"),
                              {name})
                       : Line(QStringLiteral("Ящик не выдержит и одного ящика над ним: не грузится на поддон"), {}));
    else if (!Items.LimitedByMass)
        Lines << (Name ? Line(QStringLiteral("Слои ограничены высотой с поддоном (%s)"), {name})
                       : Line(QStringLiteral("Слои ограничены высотой с поддоном"), {}));
}

// A product's masses, its load under the mass limit and its order.
void AddProductPalletLines(QStringList &Lines, const TProductTransportItems &Items, const QString *Name,
                           double MaxPalletMassKg, const TLineMaker &Line)
{
    if (Items.BoxGrossKg > 0)
        Lines << (Name ? Line(QStringLiteral("Масса брутто (%s): ящика %s кг, поддона %s кг"),
                              {*Name, MassText(Items.BoxGrossKg), MassText(Items.PalletGrossKg)})
                       : Line(QStringLiteral("Масса брутто: ящика %s кг, поддона %s кг"),
                              {MassText(Items.BoxGrossKg), MassText(Items.PalletGrossKg)}));
    if (Items.LimitedByMass)
        Lines << (Name ? Line(QStringLiteral("Слои ограничены массой поддона %s кг (%s): ящиков на поддоне %d"),
                              {MassText(MaxPalletMassKg), *Name, Items.BoxesPerPallet})
                       : Line(QStringLiteral("Слои ограничены массой поддона %s кг: ящиков на поддоне %d"),
                              {MassText(MaxPalletMassKg), Items.BoxesPerPallet}));
    AddStrengthLines(Lines, Items, Name, Line);
    if (Items.OrderBoxes > 0)
        Lines << (Name ? Line(QStringLiteral(
                                  "Заказ (%s): ящиков %d, полных поддонов %d, ящиков на последнем поддоне %d"),
                              {*Name, Items.OrderBoxes, Items.FullPallets, Items.LastPalletBoxes})
                       : Line(QStringLiteral("Заказ: ящиков %d, полных поддонов %d, ящиков на последнем поддоне %d"),
                              {Items.OrderBoxes, Items.FullPallets, Items.LastPalletBoxes}));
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
    // The product, or each product of the group with its name.
    const auto forEachProduct = [&](const auto &Add) {
        if (Product) {
            Add(ProductTransportItems(figures, Product->Id), nullptr);
            return;
        }
        for (const TProductTransportItems &items : figures.Products) {
            const QString name = ProductName(Session, items.ProductId);
            Add(items, &name);
        }
    };
    if (figures.HasPallet) {
        lines << line(QStringLiteral("Ящиков в слое на поддоне: %d"), {figures.BoxesPerLayer});
        lines << line(QStringLiteral("Слоёв на поддоне: %d"), {figures.Layers});
        lines << line(QStringLiteral("Ящиков на поддоне: %d"), {figures.BoxesPerPallet});
        addItems("Изделий на поддоне: %d", "Изделий на поддоне (%s): %d", false);
        lines << line(QStringLiteral("Использование поддона: площадь %s %%, объём %s %%"),
                      {PercentText(figures.AreaUsePercent), PercentText(figures.VolumeUsePercent)});
        // The box as the warehouse receives it, where its rules were counted: its outer sizes.
        if (Session && UsesWarehouseRules(figures)) {
            const TBoxSizes outer =
                OuterBoxSizes({Result.LengthMm, Result.WidthMm, Result.HeightMm}, Session->Cardboard().ThicknessMm);
            lines << line(QStringLiteral("Наружные размеры ящика: %s × %s × %s мм"),
                          {FormatGeneralLocal(outer.LengthMm), FormatGeneralLocal(outer.WidthMm),
                           FormatGeneralLocal(outer.HeightMm)});
        }
        AddWarehouseLines(lines, figures, line);
        if (!Result.BoardGrade.isEmpty())
            lines << line(QStringLiteral("Марка картона подобрана: %s"), {Result.BoardGrade});
        forEachProduct([&](const TProductTransportItems &items, const QString *Name) {
            AddProductPalletLines(lines, items, Name, figures.MaxPalletMassKg, line);
        });
    }
    if (figures.HasContainer) {
        lines << line(QStringLiteral("Контейнер: %s"), {figures.Container});
        if (figures.PalletsPerContainer > 0)
            lines << line(QStringLiteral("Поддонов в контейнере: %d"), {figures.PalletsPerContainer});
        lines << line(QStringLiteral("Ящиков в контейнере: %d"), {figures.BoxesPerContainer});
        addItems("Изделий в контейнере: %d", "Изделий в контейнере (%s): %d", true);
        if (figures.Tiers == 2)
            lines << line(QStringLiteral("Поддоны стоят в контейнере в два яруса"), {});
        forEachProduct([&](const TProductTransportItems &items, const QString *Name) {
            if (items.Containers <= 0)
                return;
            lines << (Name ? line(QStringLiteral("Контейнеров для заказа (%s): %d"), {*Name, items.Containers})
                           : line(QStringLiteral("Контейнеров для заказа: %d"), {items.Containers}));
        });
    }
    return lines;
}

bool AnyPalletFigures(const TOwningList<TBoxResult> &Results)
{
    return std::any_of(Results.begin(), Results.end(), [](const auto &Result) { return Result->Transport.HasPallet; });
}

bool UsesWarehouseRules(const TTransportFigures &Figures)
{
    return Figures.HasPallet &&
           (Figures.OverhangLengthMm != 0 || Figures.OverhangWidthMm != 0 ||
            Figures.Stacking != EPalletStacking::Columns || Figures.MaxPalletMassKg > 0 || Figures.PartialTopLayer ||
            Figures.Tiers > 0 || Figures.Strength != EStrengthCheck::Off);
}

qint64 ProductBoxesPerPallet(const TTransportFigures &Figures, const TProductTransportItems &Items)
{
    return Items.BoxesPerPallet > 0 || Items.LimitedByMass || Items.LimitedByStrength ? Items.BoxesPerPallet
                                                                                      : Figures.BoxesPerPallet;
}

QString PalletLimitText(const TProductTransportItems &Items)
{
    if (Items.LimitedByStrength)
        return Translate(QStringLiteral("прочность"));
    return Translate(Items.LimitedByMass ? QStringLiteral("масса") : QStringLiteral("высота"));
}

QString StackingText(const TTransportFigures &Figures)
{
    if (Figures.Stacking == EPalletStacking::Columns)
        return Translate(QStringLiteral("колонны"));
    return Translate(Figures.InterlockExists ? QStringLiteral("с перевязкой") : QStringLiteral("перевязка невозможна"));
}

double StrengthMargin(const TProductTransportItems &Items)
{
    return Items.BctN > 0 && Items.BottomLoadN > 0 ? Items.PermittedLoadN / Items.BottomLoadN : 0;
}

double StrengthConditionFactor(const TProductTransportItems &Items)
{
    return Items.BctN > 0 ? Items.PermittedLoadN / Items.BctN : 0;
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
