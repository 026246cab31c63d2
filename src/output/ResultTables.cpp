#include "output/ResultTables.h"

#include "geometry/ProductShapes.h"
#include "model/Json.h"
#include "model/Localization.h"
#include "model/MessageFormat.h"
#include "model/NumberFormat.h"
#include "search/LayoutDetails.h"
#include "search/LayoutSnapshot.h"
#include "search/TransportTexts.h"

#include <algorithm>
#include <cmath>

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
    if (!Format.Format.contains(QLatin1Char('%')))
        return FormatPictureLocal(Value.Numbers.empty() ? 0.0 : Value.Numbers.front(), Format.Format);
    QList<TFormatArg> args;
    for (double number : Value.Numbers)
        args.append(number);
    return FormatMessage(Format.Format, args);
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
    switch (Scope) {
    case EColumnScope::Always:
        return true;
    case EColumnScope::Pallet:
        return Box && Box->Transport.HasPallet;
    case EColumnScope::Container:
        return Box && Box->Transport.HasContainer;
    case EColumnScope::BoardGrade:
        return Box && !Box->BoardGrade.isEmpty();
    }
    return false;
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

// The columns of box results. The pallet and container figures are the box's own; the items are
// those of the whole group.
const std::vector<TTableColumn<TBoxRow>> &BoxColumns()
{
    using TRow = TBoxRow;
    using TValue = TCellValue;
    static const std::vector<TTableColumn<TBoxRow>> columns = {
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
        {QStringLiteral("boxesPerPallet"), QStringLiteral("Ящиков на поддоне"), QString(), TransportFormats("%d"),
         [](const TRow &Row) { return TValue::OfNumber(double(Row.Result->Transport.BoxesPerPallet)); },
         EColumnScope::Pallet},
        {QStringLiteral("itemsPerPallet"), QStringLiteral("Изделий на поддоне"), QString(), TransportFormats("%d"),
         [](const TRow &Row) {
             return TValue::OfNumber(double(GroupTransportItems(Row.Result->Transport).ItemsPerPallet));
         },
         EColumnScope::Pallet},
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
    };
    return columns;
}

// The columns of a group's products; the pallet figures are those of the box, the items the
// product's own.
const std::vector<TTableColumn<TProductRow>> &ProductColumns()
{
    using TRow = TProductRow;
    using TValue = TCellValue;
    static const std::vector<TTableColumn<TProductRow>> columns = {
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
        {QStringLiteral("boxesPerPallet"), QStringLiteral("Ящиков на поддоне"), QString(), TransportFormats("%d"),
         [](const TRow &Row) { return TValue::OfNumber(double(Row.Box->Transport.BoxesPerPallet)); },
         EColumnScope::Pallet},
        {QStringLiteral("itemsPerPallet"), QStringLiteral("Изделий на поддоне"), QString(), TransportFormats("%d"),
         [](const TRow &Row) {
             return TValue::OfNumber(double(ProductTransportItems(Row.Box->Transport, Row.Product->Id).ItemsPerPallet));
         },
         EColumnScope::Pallet},
        {QStringLiteral("palletAreaUse"), QStringLiteral("Использование поддона"), QStringLiteral("%"),
         TransportFormats("0.0"), [](const TRow &Row) { return TValue::OfNumber(Row.Box->Transport.AreaUsePercent); },
         EColumnScope::Pallet},
    };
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

// A list of box results or products as one output writes it: the columns whose scope some box of
// the list has, the captions (translated for the window) and the cells of the rows.
template <typename TRow> class TListBuilder
{
public:
    TListBuilder(const std::vector<TTableColumn<TRow>> &Catalog, const TListColumns &Columns, ETableOutput Output,
                 bool Pallets, bool Containers, const char *Title, bool Grades = false)
        : FOutput(Output)
    {
        FTable.Title = ShownText(QString::fromUtf8(Title), Output);
        for (const TListColumn &entry : Columns) {
            const TTableColumn<TRow> &column = FindColumn(Catalog, entry.Key);
            if ((column.Scope == EColumnScope::Pallet && !Pallets) ||
                (column.Scope == EColumnScope::Container && !Containers) ||
                (column.Scope == EColumnScope::BoardGrade && !Grades))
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

TTable BoxResultsTable(const TQuorvikSession &Session, const TListColumns &Columns, ETableOutput Output,
                       const char *Title)
{
    const auto &results = Session.StandardResults();
    const bool grades =
        std::any_of(results.begin(), results.end(), [](const auto &Result) { return !Result->BoardGrade.isEmpty(); });
    TListBuilder<TBoxRow> list(BoxColumns(), Columns, Output, AnyPalletFigures(results), false, Title, grades);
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
                               {{"caption", 175},
                                {"size", 140},
                                {"sizes", 105},
                                {"itemCount", 75, "Изделий"},
                                {"area", 95},
                                {"cost", 85},
                                {"criterion", 90},
                                {"boardGrade", 95},
                                {"boxesPerPallet", PalletColumnWidth},
                                {"itemsPerPallet", PalletColumnWidth},
                                {"palletAreaUse", PalletColumnWidth}},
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
                           {{"number"},
                            {"standard", 0, "Стандартный ящик"},
                            {"size"},
                            {"products"},
                            {"criterion"},
                            {"cost"},
                            {"boxesPerPallet"},
                            {"palletAreaUse"}},
                           Output, SearchResultsTitle);
}

TTable ResultGroupsTable(const TQuorvikSession &Session)
{
    return BoxResultsTable(Session,
                           {{"caption", 260, "Группа / ГОСТ"},
                            {"size", 180},
                            {"criterion", 110},
                            {"cost", 110},
                            {"boardGrade", 110},
                            {"boxesPerPallet", PalletColumnWidth},
                            {"itemsPerPallet", PalletColumnWidth},
                            {"palletAreaUse", PalletColumnWidth}},
                           ETableOutput::Window, "Группы изделий");
}

TTable ImprovementGroupsTable(const TQuorvikSession &Session)
{
    return BoxResultsTable(Session,
                           {{"caption", 230, "Группа / ГОСТ"},
                            {"size", 150},
                            {"criterion", 90},
                            {"boxesPerPallet", PalletColumnWidth},
                            {"itemsPerPallet", PalletColumnWidth},
                            {"palletAreaUse", PalletColumnWidth}},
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
    columns.insert(columns.end(), {{"boxesPerPallet", PalletColumnWidth},
                                   {"itemsPerPallet", PalletColumnWidth},
                                   {"palletAreaUse", PalletColumnWidth}});
    TListBuilder<TProductRow> list(ProductColumns(), columns, ETableOutput::Window, Box && Box->Transport.HasPallet,
                                   false, GroupProductsTitle);
    const ELayerPatterns patterns = SessionLayerPatterns(Session);
    for (const TProductSnapshot *product : GroupProducts(Session, Group)) {
        TTableRow &row = list.Add({product, Box, patterns}, Box, product->Id);
        row.Image = ShapePosition(product->ProductType);
        row.IconCaption = ProductIconCaption(*product);
    }
    return list.Take();
}

TTable ReportGroupProductsTable(const TQuorvikSession &Session, const TBoxResult &Result)
{
    const TBoxResult *box = IsNoSuitableBoxResult(&Result) ? nullptr : &Result;
    TListBuilder<TProductRow> list(ProductColumns(),
                                   {{"id"},
                                    {"name", 0, "Изделие"},
                                    {"type"},
                                    {"dimensions"},
                                    {"perLayer"},
                                    {"layers"},
                                    {"count"},
                                    {"orientation"}},
                                   ETableOutput::Report, false, false, GroupProductsTitle);
    const ELayerPatterns patterns = SessionLayerPatterns(Session);
    for (const TProductSnapshot *product : GroupProducts(Session, &Result))
        list.Add({product, box, patterns}, box, product->Id);
    return list.Take();
}

TTable ReportImprovementProductsTable(const TQuorvikSession &Session, const TBoxResult &Standard,
                                      const TBoxResult &Improved)
{
    TListBuilder<TProductRow> list(
        ProductColumns(),
        {{"id"}, {"name", 0, "Изделие"}, {"type"}, {"dimensions"}, {"sourceCount"}, {"improvedCount"}},
        ETableOutput::Report, false, false, GroupProductsTitle);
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
        parameters = {{"standard"}, {"size"}, {"criterion"}, {"blankArea"}, {"cost"}};
        break;
    }
    table.ExportHeadings = table.Headings;
    if (!Standard || !Improved)
        return table;
    const bool pallets = Standard->Transport.HasPallet || Improved->Transport.HasPallet;
    const bool containers = Standard->Transport.HasContainer || Improved->Transport.HasContainer;
    const TBoxRow standardRow{Standard, 1, &Session, Product};
    const TBoxRow improvedRow{Improved, 2, &Session, Product};
    const std::size_t output = std::size_t(Output);
    for (const TListColumn &entry : parameters) {
        const TTableColumn<TBoxRow> &column = FindColumn(BoxColumns(), entry.Key);
        if ((column.Scope == EColumnScope::Pallet && !pallets) ||
            (column.Scope == EColumnScope::Container && !containers))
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
