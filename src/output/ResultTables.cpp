#include "output/ResultTables.h"

#include "geometry/ProductShapes.h"
#include "model/Json.h"
#include "model/Localization.h"
#include "model/MessageFormat.h"
#include "model/NumberFormat.h"
#include "search/BoxStrength.h"
#include "search/LayoutDetails.h"
#include "search/LayoutSnapshot.h"
#include "search/PalletLoad.h"
#include "search/TransportTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorvik {

// ---- Cell texts shared by the lists and the pages ---------------------------------------------

namespace {

QString FoldLatinToLower(const QString &Text)
{
    QString folded = Text;
    for (QChar &c : folded)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return folded;
}

} // namespace

QString DisplayStandardName(const QString &StandardName)
{
    static const QString separator = QStringLiteral(" — ");
    const qsizetype at = StandardName.indexOf(separator);
    if (at < 0)
        return StandardName;
    const QString tail = FoldLatinToLower(StandardName.mid(at + separator.size()));
    return tail.contains(QStringLiteral("изд.")) ? StandardName.left(at) : StandardName;
}

int CountGroupProducts(const TBoxResult *Result)
{
    if (!Result)
        return 0;
    TJsonValue snapshot;
    if (!ParseJson(Result->LayoutSnapshotJson, snapshot) || !snapshot.IsObject())
        return 0;
    const TJsonValue *ids = snapshot.Find(QStringLiteral("productIds"));
    if (!ids)
        return 0;
    int count = 0;
    const QStringList parts = ids->Text().split(QLatin1Char(','));
    for (const QString &part : parts) {
        int id = 0;
        if (TryParseInteger(part.trimmed(), id))
            ++count;
    }
    return count;
}

TProductSnapshot *FindSessionProduct(const TQuorvikSession &Session, int Id)
{
    const auto found = std::find_if(Session.Products().begin(), Session.Products().end(),
                                    [Id](const auto &Product) { return Product->Id == Id; });
    return found != Session.Products().end() ? found->get() : nullptr;
}

TBoxResult *FindStandardResult(const TQuorvikSession &Session, int Index)
{
    const auto &results = Session.StandardResults();
    return Index >= 0 && std::size_t(Index) < results.size() ? results[std::size_t(Index)].get() : nullptr;
}

std::vector<TProductSnapshot *> GroupProducts(const TQuorvikSession &Session, const TBoxResult *Result)
{
    std::vector<TProductSnapshot *> products;
    for (int id : GroupProductIds(Result))
        if (TProductSnapshot *product = FindSessionProduct(Session, id))
            products.push_back(product);
    return products;
}

QString ProductIconCaption(const TProductSnapshot &Product)
{
    QString caption = FormatMessage(QStringLiteral("№%d %s"), {Product.Id, Product.Name});
    const QString size = ProductDimensionText(&Product);
    if (!size.isEmpty())
        caption += QLatin1Char('\n') + size;
    return caption;
}

namespace {

// The pictures of a difference with its sign and of a difference in per cent.
const char *const DifferencePicture = "+0.####;-0.####;0";
const char *const RelativeDifferencePicture = "+0.00;-0.00;0.00";

} // namespace

TDifferenceCells ComparisonDifference(double ImprovedValue, double StandardValue)
{
    const double difference = ImprovedValue - StandardValue;
    const double relative = std::abs(StandardValue) <= 1e-7 ? 0.0 : difference / StandardValue * 100;
    return {FormatPictureLocal(difference, QString::fromLatin1(DifferencePicture)),
            FormatPictureLocal(relative, QString::fromLatin1(RelativeDifferencePicture))};
}

TLayoutFigures LayoutFigures(const TProductSnapshot *Product, const TBoxResult *Box, ELayerPatterns Patterns)
{
    TLayoutFigures figures;
    figures.Count =
        CalculateLayoutDetails(Product, Box, figures.PlaneCount, figures.Layers, figures.Orientation, Patterns);
    return figures;
}

// ---- Columns ----------------------------------------------------------------------------------

QString CellText(const TCellValue &Value, const TCellFormat &Format)
{
    switch (Value.Kind) {
    case TCellValue::EKind::None:
        return Format.Missing;
    case TCellValue::EKind::Text:
        return Value.Text;
    case TCellValue::EKind::Numbers:
        break;
    }
    if (!Format.Format.contains(QLatin1Char('%'))) {
        if (Value.Numbers.size() <= 1)
            return FormatPictureLocal(Value.Numbers.empty() ? 0.0 : Value.Numbers.front(), Format.Format);
        QStringList parts;
        for (double number : Value.Numbers)
            parts << (std::isfinite(number) ? FormatPictureLocal(number, Format.Format) : QStringLiteral("—"));
        return parts.join(QStringLiteral(" / "));
    }
    if (Value.Numbers.size() > 1 && TemplatePlaceholders(Format.Format).size() == 1) {
        QStringList parts;
        for (double number : Value.Numbers)
            parts << (std::isfinite(number) ? FormatMessage(Format.Format, {number}) : QStringLiteral("—"));
        return parts.join(QStringLiteral(" / "));
    }
    QList<TFormatArg> args;
    for (double number : Value.Numbers)
        args.append(number);
    return FormatMessage(Format.Format, args);
}

bool WarnsBelow(const TCellValue &Value, double Threshold)
{
    if (!(Threshold > 0) || Value.Kind != TCellValue::EKind::Numbers)
        return false;
    return std::any_of(Value.Numbers.begin(), Value.Numbers.end(),
                       [Threshold](double Number) { return std::isfinite(Number) && Number < Threshold; });
}

bool TColumnScopes::Shows(EColumnScope Scope) const
{
    switch (Scope) {
    case EColumnScope::Always:
        return true;
    case EColumnScope::Pallet:
        return Pallet;
    case EColumnScope::Container:
        return Container;
    case EColumnScope::PalletRules:
        return PalletRules;
    case EColumnScope::Strength:
        return Strength;
    case EColumnScope::BoardGrade:
        return BoardGrade;
    }
    return false;
}

void TColumnScopes::Add(const TBoxResult *Box)
{
    if (!Box)
        return;
    const TTransportFigures &figures = Box->Transport;
    Pallet = Pallet || figures.HasPallet;
    Container = Container || figures.HasContainer;
    PalletRules = PalletRules || UsesWarehouseRules(figures);
    Strength = Strength || (figures.HasPallet && figures.Strength == EStrengthCheck::Checked);
    BoardGrade = BoardGrade || !Box->BoardGrade.isEmpty();
}

QString NumberPicture(const TCellFormat &Format)
{
    if (!Format.Format.contains(QLatin1Char('%')))
        return Format.Format;
    // A whole number with a word after it ("%d шт.") is still one whole number.
    return Format.Format.count(QLatin1Char('%')) == 1 && Format.Format.contains(QLatin1String("%d"))
               ? QStringLiteral("0")
               : QString();
}

namespace {

// The same format and empty cell in every output.
std::array<TCellFormat, TableOutputCount> Everywhere(const char *Format, const char *Missing = "—")
{
    const TCellFormat format{QString::fromUtf8(Format), QString::fromUtf8(Missing)};
    return {format, format, format};
}

// The reports write a missing figure as "-".
std::array<TCellFormat, TableOutputCount> ReportDashes(const char *Format)
{
    const TCellFormat format{QString::fromUtf8(Format), QStringLiteral("—")};
    return {format, format, TCellFormat{format.Format, QStringLiteral("-")}};
}

// The pallet and container figures: empty where the box was found without that loading on the
// pages, "-" in the reports.
std::array<TCellFormat, TableOutputCount> TransportFormats(const char *Format)
{
    const QString format = QString::fromUtf8(Format);
    return {TCellFormat{format, QString()}, TCellFormat{format, QString()}, TCellFormat{format, QStringLiteral("-")}};
}

// "есть результат" when the trimmed text is not empty, else "не рассчитывалась" (translated).
QString CalculationStatusText(const QString &Text)
{
    return Translate(Text.trimmed().isEmpty() ? QStringLiteral("не рассчитывалась") : QStringLiteral("есть результат"));
}

bool IsBox(const TBoxRow &Row)
{
    return Row.Result && !IsNoSuitableBoxResult(Row.Result);
}

// A figure of the box; nothing for the pseudo result.
template <typename TValue> TCellValue BoxNumber(const TBoxRow &Row, TValue TBoxResult::*Field)
{
    return IsBox(Row) ? TCellValue::OfNumber(double(Row.Result->*Field)) : TCellValue::Nothing();
}

// Whether the box was found with the loading that the column belongs to.
bool InScope(EColumnScope Scope, const TBoxResult *Box)
{
    TColumnScopes scopes;
    scopes.Add(Box);
    return scopes.Shows(Scope);
}

int LayoutCount(const TProductSnapshot *Product, const TBoxResult *Box, ELayerPatterns Patterns)
{
    return LayoutFigures(Product, Box, Patterns).Count;
}

// A figure of the product's layout in the row's box; nothing without a box.
TCellValue LayoutNumber(const TProductRow &Row, int TLayoutFigures::*Field)
{
    return Row.Box ? TCellValue::OfNumber(LayoutFigures(Row.Product, Row.Box, Row.Patterns).*Field)
                   : TCellValue::Nothing();
}

// ---- The warehouse's figures: the box's, or one per product of the group --------------------

// The pallet figures of a row, null without a box or pallet figures.
const TTransportFigures *RowFigures(const TBoxRow &Row)
{
    return IsBox(Row) && Row.Result->Transport.HasPallet ? &Row.Result->Transport : nullptr;
}
const TTransportFigures *RowFigures(const TProductRow &Row)
{
    return Row.Box && Row.Box->Transport.HasPallet ? &Row.Box->Transport : nullptr;
}

// The box of a row and the session it was found in (for the board of its outer sizes).
const TBoxResult *RowBox(const TBoxRow &Row)
{
    return Row.Result;
}
const TBoxResult *RowBox(const TProductRow &Row)
{
    return Row.Box;
}
const TQuorvikSession *RowSession(const TBoxRow &Row)
{
    return Row.Session;
}
const TQuorvikSession *RowSession(const TProductRow &Row)
{
    return Row.Session;
}

// The products a row stands for: every product of a group, or the product of its row.
std::vector<TProductTransportItems> RowItems(const TBoxRow &Row)
{
    const TTransportFigures *figures = RowFigures(Row);
    return figures ? figures->Products : std::vector<TProductTransportItems>();
}
std::vector<TProductTransportItems> RowItems(const TProductRow &Row)
{
    const TTransportFigures *figures = RowFigures(Row);
    if (!figures)
        return {};
    return {ProductTransportItems(*figures, Row.Product->Id)};
}

// A figure of each product: NaN where the product has none.
using TProductFigure = double (*)(const TTransportFigures &, const TProductTransportItems &);

// One number per product of the row, or one for all when they are the same; nothing when no
// product has the figure.
template <typename TRow> TCellValue ProductNumbers(const TRow &Row, TProductFigure Figure)
{
    const TTransportFigures *figures = RowFigures(Row);
    if (!figures)
        return TCellValue::Nothing();
    TCellValue value;
    value.Kind = TCellValue::EKind::Numbers;
    bool any = false;
    for (const TProductTransportItems &items : RowItems(Row)) {
        const double number = Figure(*figures, items);
        any = any || std::isfinite(number);
        value.Numbers.push_back(number);
    }
    if (!any)
        return TCellValue::Nothing();
    const bool same = std::all_of(value.Numbers.begin(), value.Numbers.end(),
                                  [&value](double Number) { return Number == value.Numbers.front(); });
    if (same)
        value.Numbers.resize(1);
    return value;
}

// The first product's figure that the box shares with every product of it (its strength).
template <typename TRow> TCellValue BoxFigure(const TRow &Row, TProductFigure Figure)
{
    const TTransportFigures *figures = RowFigures(Row);
    if (figures)
        for (const TProductTransportItems &items : RowItems(Row)) {
            const double number = Figure(*figures, items);
            if (std::isfinite(number))
                return TCellValue::OfNumber(number);
        }
    return TCellValue::Nothing();
}

constexpr double NoFigure = std::numeric_limits<double>::quiet_NaN();

double PositiveOrNone(double Value)
{
    return Value > 0 ? Value : NoFigure;
}

// The figures the warehouse's rules and the strength check add to a list of box results or of
// products, after its own columns.
template <typename TRow> std::vector<TTableColumn<TRow>> WithWarehouseColumns(std::vector<TTableColumn<TRow>> Columns)
{
    using TValue = TCellValue;
    using TFigures = TTransportFigures;
    using TItems = TProductTransportItems;
    const auto pallet = EColumnScope::PalletRules;
    const auto strength = EColumnScope::Strength;
    std::vector<TTableColumn<TRow>> added = {
        {QStringLiteral("outerSize"),
         QStringLiteral("Наружные размеры"),
         QStringLiteral("мм"),
         {TCellFormat{QStringLiteral("%g × %g × %g"), QString()},
          TCellFormat{QStringLiteral("%g × %g × %g"), QString()},
          TCellFormat{QStringLiteral("%g x %g x %g"), QStringLiteral("-")}},
         [](const TRow &Row) {
             const TQuorvikSession *session = RowSession(Row);
             if (!RowFigures(Row) || !session)
                 return TValue::Nothing();
             const TBoxResult &box = *RowBox(Row);
             const TBoxSizes outer =
                 OuterBoxSizes({box.LengthMm, box.WidthMm, box.HeightMm}, session->Cardboard().ThicknessMm);
             return TValue::OfSize(outer.LengthMm, outer.WidthMm, outer.HeightMm);
         },
         pallet},
        {QStringLiteral("boxGross"), QStringLiteral("Масса ящика брутто"), QStringLiteral("кг"),
         TransportFormats("0.0"),
         [](const TRow &Row) {
             return ProductNumbers(
                 Row, [](const TFigures &, const TItems &Items) { return PositiveOrNone(Items.BoxGrossKg); });
         },
         pallet},
        {QStringLiteral("overhang"), QStringLiteral("Свес по длине × ширине"), QStringLiteral("мм"),
         TransportFormats("%g × %g"),
         [](const TRow &Row) {
             const TTransportFigures *figures = RowFigures(Row);
             if (!figures)
                 return TValue::Nothing();
             TValue value;
             value.Kind = TValue::EKind::Numbers;
             value.Numbers = {figures->OverhangLengthMm, figures->OverhangWidthMm};
             return value;
         },
         pallet},
        {QStringLiteral("pattern"), QStringLiteral("Укладка слоёв"), QString(), TransportFormats(""),
         [](const TRow &Row) {
             const TTransportFigures *figures = RowFigures(Row);
             return figures ? TValue::OfText(StackingText(*figures)) : TValue::Nothing();
         },
         pallet},
        {QStringLiteral("bond"), QStringLiteral("Перевязка"), QStringLiteral("%"), TransportFormats("0.0"),
         [](const TRow &Row) {
             const TTransportFigures *figures = RowFigures(Row);
             return figures && figures->Stacking == EPalletStacking::Interlocked
                        ? TValue::OfNumber(figures->BondPercent)
                        : TValue::Nothing();
         },
         pallet},
        {QStringLiteral("palletGross"), QStringLiteral("Масса поддона брутто"), QStringLiteral("кг"),
         TransportFormats("0.0"),
         [](const TRow &Row) {
             return ProductNumbers(
                 Row, [](const TFigures &, const TItems &Items) { return PositiveOrNone(Items.PalletGrossKg); });
         },
         pallet},
        {QStringLiteral("limitedBy"), QStringLiteral("Слои ограничены"), QString(), TransportFormats(""),
         [](const TRow &Row) {
             if (!RowFigures(Row))
                 return TValue::Nothing();
             QStringList texts;
             for (const TProductTransportItems &items : RowItems(Row))
                 texts << PalletLimitText(items);
             texts.removeDuplicates();
             return TValue::OfText(texts.join(QStringLiteral(" / ")));
         },
         pallet},
        {QStringLiteral("tiers"), QStringLiteral("Ярусов в контейнере"), QString(), TransportFormats("0"),
         [](const TRow &Row) {
             const TTransportFigures *figures = RowFigures(Row);
             return figures && figures->Tiers > 0 ? TValue::OfNumber(figures->Tiers) : TValue::Nothing();
         },
         pallet},
        {QStringLiteral("orderBoxes"), QStringLiteral("Ящиков на заказ"), QString(), TransportFormats("0"),
         [](const TRow &Row) {
             return ProductNumbers(Row, [](const TFigures &, const TItems &Items) {
                 return Items.OrderBoxes > 0 ? double(Items.OrderBoxes) : NoFigure;
             });
         },
         pallet},
        {QStringLiteral("fullPallets"), QStringLiteral("Полных поддонов"), QString(), TransportFormats("0"),
         [](const TRow &Row) {
             return ProductNumbers(Row, [](const TFigures &, const TItems &Items) {
                 return Items.OrderBoxes > 0 ? double(Items.FullPallets) : NoFigure;
             });
         },
         pallet},
        {QStringLiteral("lastPalletBoxes"), QStringLiteral("Ящиков на последнем поддоне"), QString(),
         TransportFormats("0"),
         [](const TRow &Row) {
             return ProductNumbers(Row, [](const TFigures &, const TItems &Items) {
                 return Items.OrderBoxes > 0 ? double(Items.LastPalletBoxes) : NoFigure;
             });
         },
         pallet},
        {QStringLiteral("bct"), QStringLiteral("BCT"), QStringLiteral("Н"), TransportFormats("0"),
         [](const TRow &Row) {
             return BoxFigure(Row, [](const TFigures &, const TItems &Items) { return PositiveOrNone(Items.BctN); });
         },
         strength},
        {QStringLiteral("bctKgf"), QStringLiteral("BCT"), QStringLiteral("кгс"), TransportFormats("0"),
         [](const TRow &Row) {
             return BoxFigure(Row, [](const TFigures &, const TItems &Items) {
                 return PositiveOrNone(Items.BctN / StandardGravity);
             });
         },
         strength},
        {QStringLiteral("strengthFactor"), QStringLiteral("Коэффициент условий"), QString(), TransportFormats("0.00"),
         [](const TRow &Row) {
             return BoxFigure(Row, [](const TFigures &, const TItems &Items) {
                 return PositiveOrNone(StrengthConditionFactor(Items));
             });
         },
         strength},
        {QStringLiteral("permittedLoad"), QStringLiteral("Допустимая нагрузка"), QStringLiteral("Н"),
         TransportFormats("0"),
         [](const TRow &Row) {
             return BoxFigure(
                 Row, [](const TFigures &, const TItems &Items) { return PositiveOrNone(Items.PermittedLoadN); });
         },
         strength},
        {QStringLiteral("bottomLoad"), QStringLiteral("Нагрузка на нижний ящик"), QStringLiteral("Н"),
         TransportFormats("0"),
         [](const TRow &Row) {
             return ProductNumbers(Row, [](const TFigures &, const TItems &Items) {
                 return Items.BctN > 0 ? Items.BottomLoadN : NoFigure;
             });
         },
         strength},
        {QStringLiteral("margin"), QStringLiteral("Запас прочности"), QString(), TransportFormats("0.00"),
         [](const TRow &Row) {
             return ProductNumbers(
                 Row, [](const TFigures &, const TItems &Items) { return PositiveOrNone(StrengthMargin(Items)); });
         },
         strength, QString(), LeastSafeMargin},
    };
    Columns.insert(Columns.end(), added.begin(), added.end());
    return Columns;
}

// The items on a pallet of a group: those of its one product, or "60 × 12 / 60 × 13", the boxes
// and the items a box of each product.
TCellValue GroupPalletItems(const TTransportFigures &Figures)
{
    if (Figures.Products.size() <= 1)
        return TCellValue::OfNumber(Figures.Products.empty() ? 0.0 : double(Figures.Products.front().ItemsPerPallet));
    QStringList parts;
    for (const TProductTransportItems &items : Figures.Products) {
        const qint64 boxes = ProductBoxesPerPallet(Figures, items);
        parts << (boxes > 0 ? FormatMessage(QStringLiteral("%d × %d"), {boxes, items.ItemsPerPallet / boxes})
                            : QStringLiteral("0"));
    }
    return TCellValue::OfText(parts.join(QStringLiteral(" / ")));
}

// The columns of box results. The pallet and container figures are the box's own; the items are
// those of the whole group.
const std::vector<TTableColumn<TBoxRow>> &BoxColumns()
{
    using TRow = TBoxRow;
    using TValue = TCellValue;
    static const std::vector<TTableColumn<TBoxRow>> columns = WithWarehouseColumns<TBoxRow>({
        {QStringLiteral("number"), QStringLiteral("№"), QString(), Everywhere("%d"),
         [](const TRow &Row) { return TValue::OfNumber(Row.Number); }},
        // The command line's own caption (its tables are Russian).
        {QStringLiteral("id"), QStringLiteral("Обозначение"), QString(), Everywhere(""), // untranslated
         [](const TRow &Row) { return IsBox(Row) ? TValue::OfText(Row.Result->Id) : TValue::Nothing(); }},
        {QStringLiteral("caption"), QStringLiteral("ГОСТ / номер"), QString(), Everywhere(""),
         [](const TRow &Row) { return TValue::OfText(DisplayStandardName(Row.Result->StandardName)); }},
        {QStringLiteral("standard"), QStringLiteral("Ящик"), QString(), Everywhere(""),
         [](const TRow &Row) { return TValue::OfText(Row.Result->StandardName); }},
        {QStringLiteral("size"),
         QStringLiteral("Размеры"),
         QStringLiteral("мм"),
         {TCellFormat{QStringLiteral("%g × %g × %g"), QStringLiteral("—")},
          TCellFormat{QStringLiteral("%g × %g × %g"), QStringLiteral("—")},
          TCellFormat{QStringLiteral("%g x %g x %g"), QStringLiteral("-")}},
         [](const TRow &Row) {
             return IsBox(Row) ? TValue::OfSize(Row.Result->LengthMm, Row.Result->WidthMm, Row.Result->HeightMm)
                               : TValue::Nothing();
         }},
        // How many products the group holds: as the window counts them (the snapshot read as
        // JSON), their ids, and as the reports count them (the ids text split).
        {QStringLiteral("sizes"), QStringLiteral("Типоразмеров"), QString(), Everywhere("%d"),
         [](const TRow &Row) { return TValue::OfNumber(CountGroupProducts(Row.Result)); }},
        {QStringLiteral("productIds"), QStringLiteral("Изделия (№)"), QString(), Everywhere(""), // untranslated
         [](const TRow &Row) { return TValue::OfText(SnapshotProductIdsText(Row.Result->LayoutSnapshotJson)); }},
        {QStringLiteral("products"), QStringLiteral("Изделий"), QString(), Everywhere("%d"),
         [](const TRow &Row) { return TValue::OfNumber(double(GroupProductIds(Row.Result).size())); }},
        {QStringLiteral("itemCount"), QStringLiteral("Количество изделий"), QString(), Everywhere("%d"),
         [](const TRow &Row) { return BoxNumber(Row, &TBoxResult::ItemCount); }},
        {QStringLiteral("length"), QStringLiteral("Длина"), QStringLiteral("мм"), Everywhere("0.##"),
         [](const TRow &Row) { return BoxNumber(Row, &TBoxResult::LengthMm); }},
        {QStringLiteral("width"), QStringLiteral("Ширина"), QStringLiteral("мм"), Everywhere("0.##"),
         [](const TRow &Row) { return BoxNumber(Row, &TBoxResult::WidthMm); }},
        {QStringLiteral("height"), QStringLiteral("Высота"), QStringLiteral("мм"), Everywhere("0.##"),
         [](const TRow &Row) { return BoxNumber(Row, &TBoxResult::HeightMm); }},
        {QStringLiteral("area"), QStringLiteral("Площадь"), QStringLiteral("м²"), ReportDashes("0.000"),
         [](const TRow &Row) { return BoxNumber(Row, &TBoxResult::BlankAreaM2); }},
        {QStringLiteral("blankArea"),
         QStringLiteral("Площадь заготовки"),
         QStringLiteral("м²"),
         {TCellFormat{QStringLiteral("0.####"), QStringLiteral("—")},
          TCellFormat{QStringLiteral("0.####"), QStringLiteral("—")},
          TCellFormat{QStringLiteral("0.0000"), QStringLiteral("-")}},
         [](const TRow &Row) { return BoxNumber(Row, &TBoxResult::BlankAreaM2); }},
        // The board price is per square metre in dollars, and so is the cost of the blank.
        {QStringLiteral("cost"), QStringLiteral("Стоимость"), QString(), ReportDashes("0.00"),
         [](const TRow &Row) { return BoxNumber(Row, &TBoxResult::Cost); }, EColumnScope::Always, QStringLiteral("$")},
        {QStringLiteral("individualCriterion"), QStringLiteral("Индивидуальный критерий"), QString(),
         ReportDashes("0.0000"), [](const TRow &Row) { return BoxNumber(Row, &TBoxResult::IndividualCriterion); }},
        {QStringLiteral("criterion"), QStringLiteral("Критерий"), QString(), ReportDashes("0.0000"),
         [](const TRow &Row) { return BoxNumber(Row, &TBoxResult::GroupCriterion); }},
        // How much of the box the product chosen on the page fills.
        {QStringLiteral("fill"), QStringLiteral("Эффективный объём"), QStringLiteral("%"), Everywhere("0.00"),
         [](const TRow &Row) {
             if (!Row.Product || !Row.Session)
                 return TValue::Nothing();
             const int count =
                 IsBox(Row) ? LayoutCount(Row.Product, Row.Result, SessionLayerPatterns(*Row.Session)) : 0;
             return TValue::OfNumber(IsBox(Row) ? EffectiveFillPercent(Row.Product, count, Row.Result) : 0.0);
         }},
        {QStringLiteral("boardGrade"), QStringLiteral("Марка картона"), QString(), Everywhere(""),
         [](const TRow &Row) { return TValue::OfText(Row.Result->BoardGrade); }, EColumnScope::BoardGrade},
        {QStringLiteral("palletStatus"), QStringLiteral("Паллетизация"), QString(), Everywhere(""),
         [](const TRow &Row) { return TValue::OfText(CalculationStatusText(Row.Result->PalletResultJson)); }},
        {QStringLiteral("containerStatus"), QStringLiteral("Контейнеризация"), QString(), Everywhere(""),
         [](const TRow &Row) { return TValue::OfText(CalculationStatusText(Row.Result->ContainerResultJson)); }},
        {QStringLiteral("boxesPerLayer"), QStringLiteral("Ящиков в слое на поддоне"), QString(), TransportFormats("0"),
         [](const TRow &Row) { return TValue::OfNumber(Row.Result->Transport.BoxesPerLayer); }, EColumnScope::Pallet},
        {QStringLiteral("palletLayers"), QStringLiteral("Слоёв на поддоне"), QString(), TransportFormats("0"),
         [](const TRow &Row) { return TValue::OfNumber(Row.Result->Transport.Layers); }, EColumnScope::Pallet},
        // The boxes of each product's pallet where its mass or the strength cut them, else the size's.
        {QStringLiteral("boxesPerPallet"), QStringLiteral("Ящиков на поддоне"), QString(), TransportFormats("%d"),
         [](const TRow &Row) {
             if (Row.Result->Transport.Products.empty())
                 return TValue::OfNumber(double(Row.Result->Transport.BoxesPerPallet));
             return ProductNumbers(Row, [](const TTransportFigures &Figures, const TProductTransportItems &Items) {
                 return double(ProductBoxesPerPallet(Figures, Items));
             });
         },
         EColumnScope::Pallet},
        // One product's items, or each product's boxes × items a box: the items of different
        // products are never added up.
        {QStringLiteral("itemsPerPallet"), QStringLiteral("Изделий на поддоне"), QString(), TransportFormats("%d"),
         [](const TRow &Row) { return GroupPalletItems(Row.Result->Transport); }, EColumnScope::Pallet},
        {QStringLiteral("palletAreaUse"), QStringLiteral("Использование поддона"), QStringLiteral("%"),
         TransportFormats("0.0"),
         [](const TRow &Row) { return TValue::OfNumber(Row.Result->Transport.AreaUsePercent); }, EColumnScope::Pallet},
        {QStringLiteral("boxesPerContainer"), QStringLiteral("Ящиков в контейнере"), QString(), TransportFormats("%d"),
         [](const TRow &Row) { return TValue::OfNumber(double(Row.Result->Transport.BoxesPerContainer)); },
         EColumnScope::Container},
        {QStringLiteral("itemsPerContainer"), QStringLiteral("Изделий в контейнере"), QString(), TransportFormats("%d"),
         [](const TRow &Row) {
             return TValue::OfNumber(double(GroupTransportItems(Row.Result->Transport).ItemsPerContainer));
         },
         EColumnScope::Container},
    });
    return columns;
}

// The columns of a group's products; the pallet figures are those of the box, the items the
// product's own.
const std::vector<TTableColumn<TProductRow>> &ProductColumns()
{
    using TRow = TProductRow;
    using TValue = TCellValue;
    static const std::vector<TTableColumn<TProductRow>> columns = WithWarehouseColumns<TProductRow>({
        {QStringLiteral("id"), QStringLiteral("№"), QString(), Everywhere("%d"),
         [](const TRow &Row) { return TValue::OfNumber(Row.Product->Id); }},
        {QStringLiteral("name"), QStringLiteral("Название"), QString(), Everywhere(""),
         [](const TRow &Row) { return TValue::OfText(Row.Product->Name); }},
        {QStringLiteral("type"), QStringLiteral("Тип"), QString(), Everywhere(""),
         [](const TRow &Row) { return TValue::OfText(Translate(ProductTypeName(Row.Product->ProductType))); }},
        {QStringLiteral("dimensions"), QStringLiteral("Размеры"), QStringLiteral("мм"), Everywhere(""),
         [](const TRow &Row) { return TValue::OfText(ProductDimensionText(Row.Product)); }},
        {QStringLiteral("mass"), QStringLiteral("Масса"), QStringLiteral("г"), Everywhere("0.##"),
         [](const TRow &Row) { return TValue::OfNumber(Row.Product->WeightGram); }},
        {QStringLiteral("perLayer"), QStringLiteral("В слое"), QString(), ReportDashes("%d"),
         [](const TRow &Row) { return LayoutNumber(Row, &TLayoutFigures::PlaneCount); }},
        {QStringLiteral("layers"), QStringLiteral("Слоёв"), QString(), ReportDashes("%d"),
         [](const TRow &Row) { return LayoutNumber(Row, &TLayoutFigures::Layers); }},
        {QStringLiteral("count"), QStringLiteral("В ящике"), QString(), ReportDashes("%d"),
         [](const TRow &Row) { return LayoutNumber(Row, &TLayoutFigures::Count); }},
        {QStringLiteral("orientation"),
         QStringLiteral("Ориентация"),
         QString(),
         {TCellFormat{QString(), QStringLiteral("—")}, TCellFormat{QString(), QStringLiteral("—")},
          TCellFormat{QString(), QStringLiteral("Нет подходящего ящика")}},
         [](const TRow &Row) {
             return Row.Box ? TValue::OfText(LayoutFigures(Row.Product, Row.Box, Row.Patterns).Orientation)
                            : TValue::Nothing();
         }},
        // The counts in the standard and in the improved box side by side.
        {QStringLiteral("sourceCount"), QStringLiteral("Исходный ящик"), QString(), Everywhere("%d шт."),
         [](const TRow &Row) { return LayoutNumber(Row, &TLayoutFigures::Count); }},
        {QStringLiteral("improvedCount"), QStringLiteral("Улучшенный ящик"), QString(), Everywhere("%d шт."),
         [](const TRow &Row) {
             return Row.Improved ? TValue::OfNumber(LayoutCount(Row.Product, Row.Improved, Row.Patterns))
                                 : TValue::Nothing();
         }},
        // The product's own boxes where its mass or the strength set them.
        {QStringLiteral("boxesPerPallet"), QStringLiteral("Ящиков на поддоне"), QString(), TransportFormats("%d"),
         [](const TRow &Row) {
             const TTransportFigures &figures = Row.Box->Transport;
             return TValue::OfNumber(
                 double(ProductBoxesPerPallet(figures, ProductTransportItems(figures, Row.Product->Id))));
         },
         EColumnScope::Pallet},
        {QStringLiteral("itemsPerPallet"), QStringLiteral("Изделий на поддоне"), QString(), TransportFormats("%d"),
         [](const TRow &Row) {
             return TValue::OfNumber(double(ProductTransportItems(Row.Box->Transport, Row.Product->Id).ItemsPerPallet));
         },
         EColumnScope::Pallet},
        {QStringLiteral("palletAreaUse"), QStringLiteral("Использование поддона"), QStringLiteral("%"),
         TransportFormats("0.0"), [](const TRow &Row) { return TValue::OfNumber(Row.Box->Transport.AreaUsePercent); },
         EColumnScope::Pallet},
    });
    return columns;
}

template <typename TRow>
const TTableColumn<TRow> &FindColumn(const std::vector<TTableColumn<TRow>> &Columns, const char *Key)
{
    const QString key = QString::fromLatin1(Key);
    for (const TTableColumn<TRow> &column : Columns)
        if (column.Key == key)
            return column;
    Q_ASSERT_X(false, "FindColumn", Key);
    return Columns.front();
}

// A caption or title as an output writes it: translated in the window, the program's own Russian
// elsewhere.
QString ShownText(const QString &Text, ETableOutput Output)
{
    return Output == ETableOutput::Window ? Translate(Text) : Text;
}

// A column of a list: its key, the window's width, and a caption of its own in this list.
struct TListColumn
{
    const char *Key;
    int Width = 0;
    const char *Caption = nullptr;
};
using TListColumns = std::vector<TListColumn>;

// The pallet columns of the window's lists, after the others.
constexpr int PalletColumnWidth = 110;

// The figures of the warehouse's rules and of the strength check, after the pallet columns of a
// list; each shows where some box of the list was found with them.
TListColumns WarehouseListColumns(int Width)
{
    return {{"outerSize", Width + 30}, {"boxGross", Width},       {"overhang", Width},        {"pattern", Width},
            {"bond", Width},           {"palletGross", Width},    {"limitedBy", Width},       {"tiers", Width},
            {"orderBoxes", Width},     {"fullPallets", Width},    {"lastPalletBoxes", Width}, {"bct", Width},
            {"bctKgf", Width},         {"strengthFactor", Width}, {"permittedLoad", Width},   {"bottomLoad", Width},
            {"margin", Width}};
}

TListColumns operator+(TListColumns Left, const TListColumns &Right)
{
    Left.insert(Left.end(), Right.begin(), Right.end());
    return Left;
}

// A list of box results or products as one output writes it: the columns whose scope some box of
// the list has, the captions (translated for the window) and the cells of the rows.
template <typename TRow> class TListBuilder
{
public:
    TListBuilder(const std::vector<TTableColumn<TRow>> &Catalog, const TListColumns &Columns, ETableOutput Output,
                 const TColumnScopes &Scopes, const char *Title)
        : FOutput(Output)
    {
        FTable.Title = ShownText(QString::fromUtf8(Title), Output);
        for (const TListColumn &entry : Columns) {
            const TTableColumn<TRow> &column = FindColumn(Catalog, entry.Key);
            if (!Scopes.Shows(column.Scope))
                continue;
            FColumns.push_back(&column);
            const QString heading = entry.Caption ? QString::fromUtf8(entry.Caption) : column.Heading();
            FTable.Headings << ShownText(heading, Output);
            FTable.ExportHeadings << ShownText(column.ExportHeading(heading), Output);
            FTable.Widths << entry.Width;
        }
    }

    // The row's cells; a figure of a loading the row's box was not found with stays empty.
    TTableRow &Add(const TRow &Row, const TBoxResult *Box, int Key)
    {
        TTableRow row;
        row.Key = Key;
        for (const TTableColumn<TRow> *column : FColumns) {
            const TCellFormat &format = column->Formats[std::size_t(FOutput)];
            const TCellValue value = InScope(column->Scope, Box) ? column->Value(Row) : TCellValue::Nothing();
            if (WarnsBelow(value, column->WarnBelow))
                row.WarningCells << int(row.Cells.size());
            row.Cells << CellText(value, format);
            row.Values.push_back(value);
            row.Pictures << NumberPicture(format);
        }
        FTable.Rows.push_back(row);
        return FTable.Rows.back();
    }

    TTable Take() { return std::move(FTable); }

private:
    ETableOutput FOutput;
    std::vector<const TTableColumn<TRow> *> FColumns;
    TTable FTable;
};

// The scopes of the warehouse's figures of the box alone: the lists of the reports that show no
// other pallet figures.
TColumnScopes WarehouseScopes(const TBoxResult *Box)
{
    TColumnScopes scopes;
    scopes.Add(Box);
    scopes.Pallet = false;
    scopes.Container = false;
    scopes.Strength = false; // the report's strength section gives them
    scopes.BoardGrade = false;
    return scopes;
}

TTable BoxResultsTable(const TQuorvikSession &Session, const TListColumns &Columns, ETableOutput Output,
                       const char *Title)
{
    TColumnScopes scopes;
    for (const auto &result : Session.StandardResults())
        scopes.Add(result.get());
    scopes.Container = false;
    TListBuilder<TBoxRow> list(BoxColumns(), Columns, Output, scopes, Title);
    int number = 0;
    for (const auto &result : Session.StandardResults()) {
        const TBoxRow row{result.get(), number + 1, &Session, nullptr};
        // The pseudo result has no box: no figures of a box either.
        list.Add(row, IsBox(row) ? result.get() : nullptr, number);
        ++number;
    }
    return list.Take();
}

// The names of the lists in exported files.
const char *const SearchResultsTitle = "Результаты поиска";
const char *const GroupProductsTitle = "Изделия группы";

} // namespace

// ---- Built lists ------------------------------------------------------------------------------

TTable StandardSearchTable(const TQuorvikSession &Session, ETableOutput Output)
{
    switch (Output) {
    case ETableOutput::Window:
        return BoxResultsTable(Session,
                               TListColumns{{"caption", 175},
                                            {"size", 140},
                                            {"sizes", 105},
                                            {"itemCount", 75, "Изделий"},
                                            {"area", 95},
                                            {"cost", 85},
                                            {"criterion", 90},
                                            {"boardGrade", 95},
                                            {"boxesPerPallet", PalletColumnWidth},
                                            {"itemsPerPallet", PalletColumnWidth},
                                            {"palletAreaUse", PalletColumnWidth}} +
                                   WarehouseListColumns(PalletColumnWidth),
                               Output, SearchResultsTitle);
    case ETableOutput::CommandLine:
        return BoxResultsTable(Session,
                               {{"id", 0, "№"},
                                {"standard", 0, "ГОСТ / номер"},
                                {"size"},
                                {"productIds"},
                                {"itemCount", 0, "В ящиках"}, // untranslated
                                {"area"},
                                {"cost"},
                                {"criterion"}},
                               Output, SearchResultsTitle);
    case ETableOutput::Report:
        break;
    }
    return BoxResultsTable(Session,
                           TListColumns{{"number"},
                                        {"standard", 0, "Стандартный ящик"},
                                        {"size"},
                                        {"products"},
                                        {"criterion"},
                                        {"cost"},
                                        {"boxesPerPallet"},
                                        {"palletAreaUse"}} +
                               WarehouseListColumns(0),
                           Output, SearchResultsTitle);
}

TTable ResultGroupsTable(const TQuorvikSession &Session)
{
    return BoxResultsTable(Session,
                           TListColumns{{"caption", 260, "Группа / ГОСТ"},
                                        {"size", 180},
                                        {"criterion", 110},
                                        {"cost", 110},
                                        {"boardGrade", 110},
                                        {"boxesPerPallet", PalletColumnWidth},
                                        {"itemsPerPallet", PalletColumnWidth},
                                        {"palletAreaUse", PalletColumnWidth}} +
                               WarehouseListColumns(PalletColumnWidth),
                           ETableOutput::Window, "Группы изделий");
}

TTable ImprovementGroupsTable(const TQuorvikSession &Session)
{
    return BoxResultsTable(Session,
                           TListColumns{{"caption", 230, "Группа / ГОСТ"},
                                        {"size", 150},
                                        {"criterion", 90},
                                        {"boxesPerPallet", PalletColumnWidth},
                                        {"itemsPerPallet", PalletColumnWidth},
                                        {"palletAreaUse", PalletColumnWidth}} +
                               WarehouseListColumns(PalletColumnWidth),
                           ETableOutput::Window, "Группы изделий");
}

TTable GroupProductsTable(const TQuorvikSession &Session, EGroupProductsList List, const TBoxResult *Group,
                          const TBoxResult *Box)
{
    TListColumns columns;
    switch (List) {
    case EGroupProductsList::StandardResult:
        columns = {{"id", 70}, {"name", 260}, {"type", 120}, {"dimensions", 190}, {"mass", 100}, {"count", 85}};
        break;
    case EGroupProductsList::Improvement:
        columns = {{"id", 60}, {"name", 190}, {"type", 90}, {"count", 80}};
        break;
    case EGroupProductsList::FinalResult:
        columns = {{"id", 70}, {"name", 220}, {"type", 110}, {"dimensions", 170}, {"mass", 90}, {"count", 80}};
        break;
    }
    columns = columns +
              TListColumns{{"boxesPerPallet", PalletColumnWidth},
                           {"itemsPerPallet", PalletColumnWidth},
                           {"palletAreaUse", PalletColumnWidth}} +
              WarehouseListColumns(PalletColumnWidth);
    TColumnScopes scopes;
    scopes.Add(Box);
    scopes.Container = false;
    TListBuilder<TProductRow> list(ProductColumns(), columns, ETableOutput::Window, scopes, GroupProductsTitle);
    const ELayerPatterns patterns = SessionLayerPatterns(Session);
    for (const TProductSnapshot *product : GroupProducts(Session, Group)) {
        TTableRow &row = list.Add({product, Box, patterns, nullptr, &Session}, Box, product->Id);
        row.Image = ShapePosition(product->ProductType);
        row.IconCaption = ProductIconCaption(*product);
    }
    return list.Take();
}

TTable ReportGroupProductsTable(const TQuorvikSession &Session, const TBoxResult &Result)
{
    const TBoxResult *box = IsNoSuitableBoxResult(&Result) ? nullptr : &Result;
    TListBuilder<TProductRow> list(ProductColumns(),
                                   TListColumns{{"id"},
                                                {"name", 0, "Изделие"},
                                                {"type"},
                                                {"dimensions"},
                                                {"perLayer"},
                                                {"layers"},
                                                {"count"},
                                                {"orientation"}} +
                                       WarehouseListColumns(0),
                                   ETableOutput::Report, WarehouseScopes(box), GroupProductsTitle);
    const ELayerPatterns patterns = SessionLayerPatterns(Session);
    for (const TProductSnapshot *product : GroupProducts(Session, &Result))
        list.Add({product, box, patterns, nullptr, &Session}, box, product->Id);
    return list.Take();
}

TTable ReportImprovementProductsTable(const TQuorvikSession &Session, const TBoxResult &Standard,
                                      const TBoxResult &Improved)
{
    TListBuilder<TProductRow> list(
        ProductColumns(),
        {{"id"}, {"name", 0, "Изделие"}, {"type"}, {"dimensions"}, {"sourceCount"}, {"improvedCount"}},
        ETableOutput::Report, TColumnScopes(), GroupProductsTitle);
    const ELayerPatterns patterns = SessionLayerPatterns(Session);
    const TBoxResult *group = GroupProductIds(&Improved).empty() ? &Standard : &Improved;
    for (const TProductSnapshot *product : GroupProducts(Session, group))
        list.Add({product, &Standard, patterns, &Improved}, &Standard, product->Id);
    return list.Take();
}

TTable ComparisonTable(const TQuorvikSession &Session, const TBoxResult *Standard, const TBoxResult *Improved,
                       ETableOutput Output, const TProductSnapshot *Product)
{
    TListColumns parameters;
    TTable table;
    table.Title = ShownText(QStringLiteral("Сравнение ящиков"), Output);
    switch (Output) {
    case ETableOutput::Window:
        table.Headings = QStringList{Translate(QStringLiteral("Параметр")), Translate(QStringLiteral("Стандартный")),
                                     Translate(QStringLiteral("Улучшенный")), Translate(QStringLiteral("Разница")),
                                     Translate(QStringLiteral("Разница, %"))};
        table.Widths = {190, 150, 150, 120, 120};
        parameters = {{"length"},
                      {"width"},
                      {"height"},
                      {"itemCount"},
                      {"fill"},
                      {"blankArea"},
                      {"cost"},
                      {"individualCriterion"},
                      {"criterion", 0, "Групповой критерий"},
                      {"palletStatus"},
                      {"containerStatus"},
                      {"boxesPerLayer"},
                      {"palletLayers"},
                      {"boxesPerPallet"},
                      {"itemsPerPallet"},
                      {"palletAreaUse"},
                      {"boxesPerContainer"},
                      {"itemsPerContainer"}};
        parameters = parameters + WarehouseListColumns(0);
        break;
    case ETableOutput::CommandLine:
        table.Headings =
            QStringList{QStringLiteral("Параметр"), QStringLiteral("Стандартный"), QStringLiteral("Улучшенный")};
        parameters = {{"standard"},  {"id"},     {"length"},
                      {"width"},     {"height"}, {"itemCount"},
                      {"blankArea"}, {"cost"},   {"criterion", 0, "Групповой критерий"}};
        break;
    case ETableOutput::Report:
        // The report's own captions: it is a Russian document whatever the interface language.
        table.Headings = QStringList{QStringLiteral("Показатель"),
                                     QStringLiteral("Исходный стандартный"),      // untranslated
                                     QStringLiteral("Улучшенный нестандартный")}; // untranslated
        parameters =
            TListColumns{{"standard"}, {"size"}, {"criterion"}, {"blankArea"}, {"cost"}} + WarehouseListColumns(0);
        break;
    }
    table.ExportHeadings = table.Headings;
    if (!Standard || !Improved)
        return table;
    TColumnScopes scopes;
    scopes.Add(Standard);
    scopes.Add(Improved);
    const TBoxRow standardRow{Standard, 1, &Session, Product};
    const TBoxRow improvedRow{Improved, 2, &Session, Product};
    const std::size_t output = std::size_t(Output);
    // The status of a pallet loading never counted says nothing where the figures of one follow.
    const bool palletStatusSaysNothing = scopes.Pallet && Standard->PalletResultJson.trimmed().isEmpty() &&
                                         Improved->PalletResultJson.trimmed().isEmpty();
    for (const TListColumn &entry : parameters) {
        const TTableColumn<TBoxRow> &column = FindColumn(BoxColumns(), entry.Key);
        if (!scopes.Shows(column.Scope) || (column.Key == QLatin1String("palletStatus") && palletStatusSaysNothing))
            continue;
        const QString caption = entry.Caption ? QString::fromUtf8(entry.Caption) : column.Heading();
        const TCellValue standard = column.Value(standardRow);
        const TCellValue improved = column.Value(improvedRow);
        TTableRow row;
        row.Key = int(table.Rows.size());
        row.Cells << ShownText(caption, Output) << CellText(standard, column.Formats[output])
                  << CellText(improved, column.Formats[output]);
        // The parameter's value is its caption with the unit of its figures, as the exports write it.
        row.Values = {TCellValue::OfText(ShownText(column.ExportHeading(caption), Output)), standard, improved};
        const QString picture = NumberPicture(column.Formats[output]);
        row.Pictures << QString() << picture << picture;
        if (WarnsBelow(standard, column.WarnBelow))
            row.WarningCells << 1;
        if (WarnsBelow(improved, column.WarnBelow))
            row.WarningCells << 2;
        if (Output == ETableOutput::Window) {
            const bool numeric = standard.Kind == TCellValue::EKind::Numbers &&
                                 improved.Kind == TCellValue::EKind::Numbers && standard.Numbers.size() == 1;
            if (!numeric) {
                row.Cells << QString() << QString();
            } else if (column.Key == QLatin1String("fill")) {
                // The fill is a share of the box already: its difference is in percentage points.
                const double base = standard.Numbers.front();
                const double difference = improved.Numbers.front() - base;
                const QString sectioned = QString::fromLatin1(RelativeDifferencePicture);
                row.Cells << FormatPictureLocal(difference, sectioned) + Translate(QStringLiteral(" п.п."))
                          << (base > 0 ? FormatPictureLocal(difference / base * 100, sectioned) : QStringLiteral("—"));
                row.Values.push_back(TCellValue::OfNumber(difference));
                row.Values.push_back(base > 0 ? TCellValue::OfNumber(difference / base * 100) : TCellValue::Nothing());
                row.Pictures << sectioned << sectioned;
            } else {
                const TDifferenceCells cells = ComparisonDifference(improved.Numbers.front(), standard.Numbers.front());
                row.Cells << cells.Difference << cells.Relative;
                const double base = standard.Numbers.front();
                const double difference = improved.Numbers.front() - base;
                row.Values.push_back(TCellValue::OfNumber(difference));
                row.Values.push_back(TCellValue::OfNumber(std::abs(base) <= 1e-7 ? 0.0 : difference / base * 100));
                row.Pictures << QString::fromLatin1(DifferencePicture)
                             << QString::fromLatin1(RelativeDifferencePicture);
            }
        }
        table.Rows.push_back(row);
    }
    return table;
}

TTable ReportStrengthTable(const TQuorvikSession &Session, const TBoxResult &Result)
{
    TColumnScopes scopes;
    scopes.Add(IsNoSuitableBoxResult(&Result) ? nullptr : &Result);
    scopes.PalletRules = scopes.Strength; // the limit that set the layers, beside the strength
    TListBuilder<TProductRow> list(ProductColumns(),
                                   {{"id"},
                                    {"name", 0, "Изделие"},
                                    {"bct"},
                                    {"bctKgf"},
                                    {"strengthFactor"},
                                    {"permittedLoad"},
                                    {"bottomLoad"},
                                    {"margin"},
                                    {"limitedBy"}},
                                   ETableOutput::Report, scopes, "Прочность ящика");
    if (!scopes.Strength)
        return list.Take();
    const ELayerPatterns patterns = SessionLayerPatterns(Session);
    for (const TProductSnapshot *product : GroupProducts(Session, &Result))
        list.Add({product, &Result, patterns, nullptr, &Session}, &Result, product->Id);
    return list.Take();
}

const TTableColumn<TBoxRow> &BoxResultColumn(const char *Key)
{
    return FindColumn(BoxColumns(), Key);
}

std::vector<QStringList> TableLines(const TTable &Table)
{
    std::vector<QStringList> lines{Table.Headings};
    for (const TTableRow &row : Table.Rows)
        lines.push_back(row.Cells);
    return lines;
}

} // namespace Quorvik
