#include "BoxComparison.h"

#include "model/Localization.h"
#include "model/MessageFormat.h"
#include "search/BoxEconomics.h"
#include "search/BoxStrength.h"
#include "search/LayoutDetails.h"
#include "search/LayoutSnapshot.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Quorvik {

namespace {

// Two figures closer than this count as the same (the criteria are shown to four places).
constexpr double SameValueTolerance = 1e-9;

QString Shown(const QString &Text, ETableOutput Output)
{
    return Output == ETableOutput::Window ? Translate(Text) : Text;
}

// One figure of the comparison: its caption (with the unit), how each output writes it, which
// value is better and the getter of a box's value.
struct TFigure
{
    QString Caption;
    TCellFormat Format;
    TCellFormat ReportFormat;
    EBetterValue Better = EBetterValue::None;
    std::function<TCellValue(const TBoxResult &)> Value;
    double WarnBelow = 0; // a number below it is marked (a box that will not hold its stack)
};

// The figures of the boxes' rows, their captions as Output writes them.
class TFigureList
{
public:
    TFigureList(const TQuorvikSession &Session, ETableOutput Output) : FSession(Session), FOutput(Output) {}

    void AddColumn(const char *Key, EBetterValue Better, const char *Caption = nullptr);
    void AddOwn(const char *Caption, const char *Format, EBetterValue Better,
                std::function<TCellValue(const TBoxResult &)> Value);
    // A figure with a caption already as the output writes it.
    void AddShown(const QString &Caption, const char *Format, EBetterValue Better,
                  std::function<TCellValue(const TBoxResult &)> Value);
    std::vector<TFigure> Take() { return std::move(FFigures); }

private:
    const TQuorvikSession &FSession;
    ETableOutput FOutput;
    std::vector<TFigure> FFigures;
};

void TFigureList::AddColumn(const char *Key, EBetterValue Better, const char *Caption)
{
    const TTableColumn<TBoxRow> &column = BoxResultColumn(Key);
    const TQuorvikSession &Session = FSession;
    TFigure figure;
    figure.Caption = Shown(column.ExportHeading(Caption ? QString::fromUtf8(Caption) : column.Heading()), FOutput);
    figure.Format = column.Formats[std::size_t(ETableOutput::Window)];
    figure.ReportFormat = column.Formats[std::size_t(ETableOutput::Report)];
    figure.Better = Better;
    figure.WarnBelow = column.WarnBelow;
    const EColumnScope scope = column.Scope;
    const auto getter = column.Value;
    figure.Value = [scope, getter, &Session](const TBoxResult &Box) {
        TColumnScopes scopes;
        scopes.Add(&Box);
        if (!scopes.Shows(scope))
            return TCellValue::Nothing();
        return getter(TBoxRow{&Box, 0, &Session, nullptr});
    };
    FFigures.push_back(std::move(figure));
}

void TFigureList::AddOwn(const char *Caption, const char *Format, EBetterValue Better,
                         std::function<TCellValue(const TBoxResult &)> Value)
{
    AddShown(Shown(QString::fromUtf8(Caption), FOutput), Format, Better, std::move(Value));
}

void TFigureList::AddShown(const QString &Caption, const char *Format, EBetterValue Better,
                           std::function<TCellValue(const TBoxResult &)> Value)
{
    const QString format = QString::fromUtf8(Format);
    // The reports write sizes with a plain "x", as their other lists do.
    const QString reportFormat = QString(format).replace(QStringLiteral(" × "), QStringLiteral(" x "));
    FFigures.push_back({Caption, TCellFormat{format, QStringLiteral("—")},
                        TCellFormat{reportFormat, QStringLiteral("-")}, Better, std::move(Value)});
}

bool IsBox(const TBoxResult &Box)
{
    return !IsNoSuitableBoxResult(&Box);
}

// The products of all the boxes' groups, each once, in the order the boxes name them.
std::vector<const TProductSnapshot *> ComparedProducts(const TQuorvikSession &Session,
                                                       const std::vector<const TBoxResult *> &Boxes)
{
    std::vector<const TProductSnapshot *> products;
    for (const TBoxResult *box : Boxes)
        for (const TProductSnapshot *product : GroupProducts(Session, box))
            if (std::find(products.begin(), products.end(), product) == products.end())
                products.push_back(product);
    return products;
}

std::vector<TFigure> Figures(const TQuorvikSession &Session, const std::vector<const TBoxResult *> &Boxes,
                             double StyleFactor, ETableOutput Output)
{
    TFigureList figures(Session, Output);
    figures.AddColumn("standard", EBetterValue::None);
    // The window shows the identifier under a caption of its own language.
    figures.AddColumn("id", EBetterValue::None, "Обозначение ящика");
    figures.AddOwn("Тип ящика", "", EBetterValue::None, [](const TBoxResult &Box) {
        return Box.BoxTypeCode.isEmpty() ? TCellValue::Nothing() : TCellValue::OfText(Box.BoxTypeCode);
    });
    figures.AddColumn("size", EBetterValue::None, "Внутренние размеры, мм");
    const double thickness = Session.Cardboard().ThicknessMm;
    figures.AddOwn("Наружные размеры, мм", "%g × %g × %g", EBetterValue::None, [thickness](const TBoxResult &Box) {
        if (!IsBox(Box))
            return TCellValue::Nothing();
        const TBoxSizes outer = OuterBoxSizes({Box.LengthMm, Box.WidthMm, Box.HeightMm}, thickness);
        return TCellValue::OfSize(outer.LengthMm, outer.WidthMm, outer.HeightMm);
    });
    const ELayerPatterns patterns = SessionLayerPatterns(Session);
    const QString itemsCaption = QStringLiteral("№%d %s, шт. в ящике");
    for (const TProductSnapshot *product : ComparedProducts(Session, Boxes)) {
        const QList<TFormatArg> args{product->Id, product->Name};
        figures.AddShown(Output == ETableOutput::Window ? TranslateFormat(itemsCaption, args)
                                                        : FormatMessage(itemsCaption, args),
                         "%d", EBetterValue::None, [product, patterns](const TBoxResult &Box) {
                             const std::vector<int> ids = GroupProductIds(&Box);
                             if (!IsBox(Box) || std::find(ids.begin(), ids.end(), product->Id) == ids.end())
                                 return TCellValue::Nothing();
                             return TCellValue::OfNumber(LayoutFigures(product, &Box, patterns).Count);
                         });
    }
    figures.AddOwn("Размер заготовки, мм", "%g × %g", EBetterValue::None, [&Session](const TBoxResult &Box) {
        if (!IsBox(Box))
            return TCellValue::Nothing();
        const TBoxBlank blank = CalculateBoxBlank(Session, Box.LengthMm, Box.WidthMm, Box.HeightMm);
        TCellValue value;
        value.Kind = TCellValue::EKind::Numbers;
        value.Numbers = {std::round(blank.BlankLengthMm * 10) / 10, std::round(blank.BlankWidthMm * 10) / 10};
        return value;
    });
    figures.AddColumn("blankArea", EBetterValue::Lower);
    figures.AddColumn("cost", EBetterValue::Lower);
    figures.AddColumn("individualCriterion", EBetterValue::Lower);
    figures.AddColumn("criterion", EBetterValue::Lower, "Групповой критерий");
    const auto any = [&Boxes](bool TTransportFigures::*Flag) {
        return std::any_of(Boxes.begin(), Boxes.end(), [Flag](const TBoxResult *Box) { return Box->Transport.*Flag; });
    };
    if (any(&TTransportFigures::HasPallet)) {
        figures.AddColumn("boxesPerLayer", EBetterValue::None);
        figures.AddColumn("palletLayers", EBetterValue::None);
        figures.AddColumn("boxesPerPallet", EBetterValue::Higher);
        figures.AddColumn("itemsPerPallet", EBetterValue::Higher);
        figures.AddColumn("palletAreaUse", EBetterValue::Higher);
    }
    // The warehouse's rules and the strength check, where some box was found with them.
    TColumnScopes scopes;
    for (const TBoxResult *box : Boxes)
        scopes.Add(box);
    if (scopes.PalletRules)
        for (const char *key : {"boxGross", "overhang", "pattern", "bond", "palletGross", "limitedBy", "tiers",
                                "orderBoxes", "fullPallets", "lastPalletBoxes"})
            figures.AddColumn(key, EBetterValue::None);
    if (scopes.Strength) {
        figures.AddColumn("strengthFactor", EBetterValue::None);
        figures.AddColumn("permittedLoad", EBetterValue::Higher);
        figures.AddColumn("bottomLoad", EBetterValue::None);
        figures.AddColumn("margin", EBetterValue::Higher);
    }
    if (any(&TTransportFigures::HasContainer)) {
        figures.AddColumn("boxesPerContainer", EBetterValue::Higher);
        figures.AddColumn("itemsPerContainer", EBetterValue::Higher);
    }
    // The strength is counted only for a board whose edge crush resistance is known.
    const double ect = Session.Cardboard().EctKnPerM;
    if (ect > 0)
        figures.AddOwn("Прочность на сжатие (BCT), Н", "0", EBetterValue::Higher,
                       [ect, thickness, StyleFactor](const TBoxResult &Box) {
                           if (!IsBox(Box))
                               return TCellValue::Nothing();
                           const double strength = BoxCompressionStrengthN({Box.LengthMm, Box.WidthMm, Box.HeightMm},
                                                                           thickness, ect, StyleFactor);
                           return strength > 0 ? TCellValue::OfNumber(strength) : TCellValue::Nothing();
                       });
    return figures.Take();
}

} // namespace

QList<int> BestValueCells(const std::vector<TCellValue> &Values, EBetterValue Better)
{
    QList<int> cells;
    if (Better == EBetterValue::None)
        return cells;
    std::vector<std::pair<int, double>> numbers;
    for (std::size_t i = 0; i < Values.size(); ++i)
        if (Values[i].Kind == TCellValue::EKind::Numbers && Values[i].Numbers.size() == 1 &&
            std::isfinite(Values[i].Numbers.front()))
            numbers.emplace_back(int(i) + 1, Values[i].Numbers.front());
    if (numbers.size() < 2)
        return cells;
    const auto [lowest, highest] = std::minmax_element(
        numbers.begin(), numbers.end(), [](const auto &Left, const auto &Right) { return Left.second < Right.second; });
    const double tolerance = SameValueTolerance * std::max(1.0, std::abs(highest->second));
    if (highest->second - lowest->second <= tolerance)
        return cells;
    const double best = Better == EBetterValue::Lower ? lowest->second : highest->second;
    for (const auto &[cell, value] : numbers)
        if (std::abs(value - best) <= tolerance)
            cells << cell;
    return cells;
}

TTable BoxComparisonTable(const TQuorvikSession &Session, const std::vector<const TBoxResult *> &Boxes, int Kept,
                          ETableOutput Output, double StyleFactor)
{
    TTable table;
    table.Title = Shown(QStringLiteral("Сравнение ящиков"), Output);
    table.Headings << Shown(QStringLiteral("Показатель"), Output);
    table.Widths << 280;
    for (std::size_t i = 0; i < Boxes.size(); ++i) {
        QString heading =
            FormatMessage(QStringLiteral("%d. %s"), {int(i) + 1, DisplayStandardName(Boxes[i]->StandardName)});
        if (int(i) == Kept)
            heading += Shown(QStringLiteral(" (итог)"), Output);
        table.Headings << heading;
        table.Widths << 150;
    }
    table.ExportHeadings = table.Headings;
    if (Boxes.empty())
        return table;
    const bool report = Output == ETableOutput::Report;
    for (const TFigure &figure : Figures(Session, Boxes, StyleFactor, Output)) {
        TTableRow row;
        row.Key = int(table.Rows.size());
        const QString &caption = figure.Caption;
        row.Cells << caption;
        row.Values.push_back(TCellValue::OfText(caption));
        row.Pictures << QString();
        const TCellFormat &format = report ? figure.ReportFormat : figure.Format;
        std::vector<TCellValue> values;
        for (const TBoxResult *box : Boxes)
            values.push_back(figure.Value(*box));
        for (const TCellValue &value : values) {
            row.Cells << CellText(value, format);
            row.Values.push_back(value);
            row.Pictures << NumberPicture(format);
        }
        row.BestCells = BestValueCells(values, figure.Better);
        for (std::size_t i = 0; i < values.size(); ++i)
            if (WarnsBelow(values[i], figure.WarnBelow))
                row.WarningCells << int(i) + 1;
        table.Rows.push_back(row);
    }
    return table;
}

} // namespace Quorvik
