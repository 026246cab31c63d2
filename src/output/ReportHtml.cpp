#include "ReportHtml.h"

#include "geometry/ProductShapes.h"
#include "model/DateTimeFormat.h"
#include "model/Localization.h"
#include "model/MessageFormat.h"
#include "model/NumberFormat.h"
#include "output/ResultTables.h"
#include "search/BoxTransport.h"
#include "search/LayoutDetails.h"
#include "search/LayoutSnapshot.h"
#include "search/TransportTexts.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace Quorvik {

namespace {

// The width the pictures print at: the A4 page less its margins (186 mm), less the padding and
// border of a card; two pictures side by side in such a card, half of that less the gap between
// them; in the two columns of the improvement report, half of the page less the gap between the
// columns.
constexpr double WideCardPictureMm = 179.4;
constexpr double SideBySidePictureMm = 87.7;
constexpr double HalfCardPictureMm = 84.4;

// The document line by line; every line ends with CR LF.
class THtmlLines
{
public:
    void Add(const QString &Line) { FText += Line + QStringLiteral("\r\n"); }
    QString Text() const { return FText; }

private:
    QString FText;
};

QString BoxSizeText(const TBoxResult &Box)
{
    return FormatMessage(QStringLiteral("%g x %g x %g"), {Box.LengthMm, Box.WidthMm, Box.HeightMm});
}

// The figures of the layout with the text on the bound of its layer (empty with the legacy
// packers, so that their reports stay as they were).
struct TReportLayout
{
    TLayoutFigures Figures;
    QString Bound;
};

TReportLayout LayoutFigures(const TQuorvikSession &Session, const TProductSnapshot &Product, const TBoxResult &Box)
{
    const ELayerPatterns patterns = SessionLayerPatterns(Session);
    return {Quorvik::LayoutFigures(&Product, &Box, patterns), LayerBoundText(&Product, &Box, patterns, false)};
}

QString LayoutCaption(const TReportLayout &Layout)
{
    const TLayoutFigures &figures = Layout.Figures;
    QString text = FormatMessage(QStringLiteral("%d в слое x %d сл.; всего %d. Ориентация: %s."),
                                 {figures.PlaneCount, figures.Layers, figures.Count, figures.Orientation});
    if (!Layout.Bound.isEmpty())
        text += QLatin1Char(' ') + Layout.Bound;
    return HtmlEscape(text);
}

// Whether a box of the report was found with the strength of the boxes checked.
bool ChecksStrength(const TQuorvikSession &Session)
{
    const auto checked = [](const TBoxResult *Box) {
        return Box && Box->Transport.HasPallet && Box->Transport.Strength == EStrengthCheck::Checked;
    };
    return checked(Session.SelectedStandardResult()) || checked(Session.ImprovedResult()) ||
           std::any_of(Session.StandardResults().begin(), Session.StandardResults().end(),
                       [&checked](const auto &Result) { return checked(Result.get()); });
}

void AddHead(THtmlLines &Lines, const TQuorvikSession &Session, const QDateTime &Created, bool Improvement)
{
    const QString title = Improvement ? QStringLiteral("Отчёт по улучшению стандартного ящика")
                                      : QStringLiteral("Отчёт по унификации стандартных ящиков");
    Lines.Add(QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\">"));
    // The browser takes the document's title as the title of the PDF.
    Lines.Add(QStringLiteral("<title>") + title + QStringLiteral("</title>"));
    Lines.Add(QStringLiteral("<style>"));
    // The program's name stands in the bottom margin of every page, below the content.
    Lines.Add(QStringLiteral("@page { size: A4 portrait; margin: 12mm; "
                             "@bottom-right { content: \"Velinor Quorvik\"; color: #7c8792; font-size: 8pt; } }"));
    Lines.Add(QStringLiteral("body{font-family:\"Segoe UI\",Arial,sans-serif;color:#172033;font-size:10pt;margin:0}"));
    Lines.Add(QStringLiteral("h1{font-size:22pt;color:#073a6b;margin:0 0 4mm} h2{font-size:15pt;color:#075b9e;"
                             "margin:8mm 0 3mm}"));
    Lines.Add(QStringLiteral(".meta{color:#526273;margin-bottom:5mm}.summary{padding:3mm 4mm;background:#eaf6ff;"
                             "border-left:4px solid #079ee8;margin-bottom:5mm}"));
    if (Improvement)
        Lines.Add(QStringLiteral(".gain{font-size:15pt;font-weight:700;color:#087d4d}.loss{font-size:15pt;"
                                 "font-weight:700;color:#b33a2e}"));
    Lines.Add(QStringLiteral("table{width:100%;border-collapse:collapse;margin:2mm 0 5mm} th{background:#0b4778;"
                             "color:white;text-align:left}"));
    Lines.Add(QStringLiteral("th,td{border:1px solid #9eabb8;padding:1.8mm 2mm;vertical-align:top} "
                             "tr:nth-child(even) td{background:#f5f8fb}"));
    if (Improvement) {
        Lines.Add(QStringLiteral(".product-section{break-before:page}.layouts{display:grid;"
                                 "grid-template-columns:1fr 1fr;gap:4mm}"));
        Lines.Add(QStringLiteral(".layout-card{break-inside:avoid;border:1px solid #9eabb8;border-radius:2mm;"
                                 "padding:3mm}"));
    } else {
        Lines.Add(QStringLiteral(".box-section{break-before:page}.layout-card{break-inside:avoid;border:1px solid "
                                 "#9eabb8;border-radius:2mm;padding:3mm;margin:4mm 0}"));
        Lines.Add(QStringLiteral(".pictures{display:grid;grid-template-columns:1fr 1fr;gap:4mm;align-items:start}"));
    }
    Lines.Add(QStringLiteral(".layout-title{font-weight:600;color:#163b5c;margin-bottom:2mm}.layout-card img{"
                             "display:block;width:100%;height:auto;background:white}"));
    if (Improvement)
        Lines.Add(QStringLiteral(".layout-card img+img{margin-top:2mm}"));
    Lines.Add(QStringLiteral(".caption{color:#44576a;margin-top:2mm}"));
    // A box that will not hold its stack, where the strength of the boxes was checked.
    if (ChecksStrength(Session))
        Lines.Add(QStringLiteral(".weak{color:#b33a2e;font-weight:700}"));
    Lines.Add(QStringLiteral("</style></head><body>"));
    Lines.Add(QStringLiteral("<h1>") + title + QStringLiteral("</h1>"));
    const QString organization = Session.Organization() ? Session.Organization()->Name : QString();
    Lines.Add(QStringLiteral("<div class=\"meta\">Организация: <b>") + HtmlEscape(organization) +
              QStringLiteral("</b><br>Сформирован: ") + HtmlEscape(FormatReportDateTime(Created)) +
              QStringLiteral("</div>"));
}

// A result list as an HTML table: the headings and the escaped cells, one line for the head and
// one for each row; the body stays open for the caller to close.
void AddTableRows(THtmlLines &Lines, const TTable &Table)
{
    QString head = QStringLiteral("<table><thead><tr>");
    for (const QString &heading : Table.Headings)
        head += QStringLiteral("<th>") + heading + QStringLiteral("</th>");
    Lines.Add(head + QStringLiteral("</tr></thead><tbody>"));
    for (const TTableRow &row : Table.Rows) {
        QString line = QStringLiteral("<tr>");
        for (qsizetype i = 0; i < row.Cells.size(); ++i)
            line +=
                (row.WarningCells.contains(int(i)) ? QStringLiteral("<td class=\"weak\">") : QStringLiteral("<td>")) +
                HtmlEscape(row.Cells[i]) + QStringLiteral("</td>");
        Lines.Add(line + QStringLiteral("</tr>"));
    }
}

// The strength of the box of a result, product by product, where it was checked.
// The factors of the storage conditions one by one, where the parameters of the search give the
// product the box's permitted load was counted with (they may have changed since); else empty.
QString StrengthFactorsLine(const TBoxResult &Result, const TTransportSettings &Parameters)
{
    double counted = 0;
    for (const TProductTransportItems &items : Result.Transport.Products)
        counted = std::max(counted, StrengthConditionFactor(items));
    TStrengthFactorTables tables;
    QString error;
    if (!(counted > 0) || !LoadStrengthFactorTables(StrengthFactorsPath(), tables, error))
        return QString();
    const TStrengthFactors factors = StorageStrengthFactors(tables, Parameters);
    if (std::abs(factors.Product() - counted) > 1e-6 * counted)
        return QString();
    const auto factor = [](double Value) { return FormatPictureLocal(Value, QStringLiteral("0.00")); };
    return FormatMessage(QStringLiteral("Коэффициенты условий: срок хранения %s сут. - %s, влажность %s %% - %s, "
                                        "укладка - %s, свес - %s; произведение %s."),
                         {FormatGeneralLocal(Parameters.StorageDays), factor(factors.Storage),
                          FormatGeneralLocal(Parameters.HumidityPercent), factor(factors.Humidity),
                          factor(factors.Stacking), factor(factors.Overhang), factor(factors.Product())});
}

void AddStrengthSection(THtmlLines &Lines, const TQuorvikSession &Session, const TBoxResult &Result,
                        const QString &Title, const TTransportSettings &Parameters)
{
    const TTable table = ReportStrengthTable(Session, Result);
    if (table.Rows.empty())
        return;
    Lines.Add(QStringLiteral("<h3>") + HtmlEscape(Title) + QStringLiteral("</h3>"));
    const QString factors = StrengthFactorsLine(Result, Parameters);
    if (!factors.isEmpty())
        Lines.Add(QStringLiteral("<div class=\"caption\">") + HtmlEscape(factors) + QStringLiteral("</div>"));
    Lines.Add(QStringLiteral("<div class=\"caption\">BCT по формуле Мак-Ки; допустимая нагрузка - BCT, умноженная на "
                             "коэффициент условий хранения; запас - допустимая нагрузка к нагрузке на нижний ящик "
                             "поддона (ниже 1 - ящик не выдержит).</div>"));
    AddTableRows(Lines, table);
    Lines.Add(QStringLiteral("</tbody></table>"));
}

QString ImageTag(const QString &PicturePath)
{
    return QStringLiteral("<img src=\"") + HtmlEscape(LocalFileAddress(PicturePath)) + QStringLiteral("\">");
}

// The pictures of a card: the flat diagram and, where there is something to stand in the box or on
// the pallet, the same in 3D ("….png" becomes "…-3d.png"), below it or, in a card as wide as the
// page, beside it (the two pictures of a box then fit on a page with its table). Returns their
// image tags.
QString CardPictures(const TReportPicture &Flat, bool WithSolid, std::vector<TReportPicture> &Pictures)
{
    if (!WithSolid) {
        Pictures.push_back(Flat);
        return ImageTag(Flat.FilePath);
    }
    const bool beside = Flat.PrintedWidthMm >= WideCardPictureMm;
    TReportPicture flat = Flat;
    if (beside)
        flat.PrintedWidthMm = SideBySidePictureMm;
    TReportPicture solid = flat;
    solid.FilePath.chop(QStringLiteral(".png").size());
    solid.FilePath += QStringLiteral("-3d.png");
    solid.Solid = true;
    Pictures.push_back(flat);
    Pictures.push_back(solid);
    const QString tags = ImageTag(flat.FilePath) + ImageTag(solid.FilePath);
    return beside ? QStringLiteral("<div class=\"pictures\">") + tags + QStringLiteral("</div>") : tags;
}

// Whether the box holds items that a 3D picture can show: not bulk goods, and at least one item.
bool HasSolidLayout(const TProductSnapshot &Product, const TLayoutFigures &Figures)
{
    return !IsBulkShape(ShapeTraits(Product.ProductType)) && Figures.Count > 0;
}

// The pallet card of a box with pallet or container figures: the pallet diagram (with pallet
// figures) and the figures line by line. Nothing for a box found without that loading.
void AddTransportCard(THtmlLines &Lines, const TQuorvikSession &Session, const TBoxResult &Result, const QString &Title,
                      const QString &PicturePath, double PrintedWidthMm, std::vector<TReportPicture> &Pictures)
{
    if (Result.Transport.IsEmpty())
        return;
    Lines.Add(QStringLiteral("<div class=\"layout-card\"><div class=\"layout-title\">") + HtmlEscape(Title) +
              QStringLiteral("</div>"));
    if (Result.Transport.HasPallet)
        Lines.Add(CardPictures({PicturePath, &Result, nullptr, true, false, PrintedWidthMm},
                               ResultPalletScene(Session, Result).has_value(), Pictures));
    QStringList lines;
    for (const QString &line : TransportFigureLines(Result, nullptr, &Session, ETextLanguage::Untranslated))
        lines << HtmlEscape(line);
    Lines.Add(QStringLiteral("<div class=\"caption\">") + lines.join(QStringLiteral("<br>")) +
              QStringLiteral("</div></div>"));
}

void AddBoxSection(THtmlLines &Lines, const TQuorvikSession &Session, const TBoxResult &Result, int Number,
                   const QString &WorkFolder, std::vector<TReportPicture> &Pictures)
{
    const bool noBox = IsNoSuitableBoxResult(&Result);
    const std::vector<int> ids = GroupProductIds(&Result);
    Lines.Add(QStringLiteral("<section class=\"box-section\">"));
    if (noBox)
        Lines.Add(FormatMessage(QStringLiteral("<h2>%d. %s</h2>"), {Number, HtmlEscape(Result.StandardName)}));
    else
        Lines.Add(FormatMessage(QStringLiteral("<h2>%d. %s - %s мм</h2>"),
                                {Number, HtmlEscape(Result.StandardName), HtmlEscape(BoxSizeText(Result))}));
    AddTableRows(Lines, ReportGroupProductsTable(Session, Result));
    Lines.Add(QStringLiteral("</tbody></table>"));
    if (noBox) {
        Lines.Add(QStringLiteral("<div class=\"summary\">Для изделий этой группы в выбранных ГОСТах нет допустимого "
                                 "ящика.</div>"));
    } else {
        // Picture files are numbered by the position in the group, missing products included.
        for (std::size_t j = 0; j < ids.size(); ++j) {
            const TProductSnapshot *product = FindSessionProduct(Session, ids[j]);
            if (!product)
                continue;
            const TReportLayout figures = LayoutFigures(Session, *product, Result);
            const QString picture =
                WorkFolder + QLatin1Char('/') +
                FormatMessage(QStringLiteral("layout-%d-%d.png"), {Number, static_cast<int>(j + 1)});
            Lines.Add(
                QStringLiteral("<div class=\"layout-card\"><div class=\"layout-title\">") +
                HtmlEscape(FormatMessage(QStringLiteral("№%d %s - схема укладки"), {product->Id, product->Name})) +
                QStringLiteral("</div>"));
            Lines.Add(CardPictures({picture, &Result, product, false, false, WideCardPictureMm},
                                   HasSolidLayout(*product, figures.Figures), Pictures));
            Lines.Add(QStringLiteral("<div class=\"caption\">") + LayoutCaption(figures) +
                      QStringLiteral("</div></div>"));
        }
        AddTransportCard(Lines, Session, Result, QStringLiteral("Поддон и контейнер"),
                         WorkFolder + QLatin1Char('/') + FormatMessage(QStringLiteral("pallet-%d.png"), {Number}),
                         WideCardPictureMm, Pictures);
        AddStrengthSection(Lines, Session, Result, QStringLiteral("Прочность ящика"), Session.StandardParameters());
    }
    Lines.Add(QStringLiteral("</section>"));
}

} // namespace

QString HtmlEscape(const QString &Text)
{
    QString result = Text;
    result.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    result.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    result.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    result.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return result;
}

QString LocalFileAddress(const QString &Path)
{
    QString path = Path;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return QStringLiteral("file:///") + path;
}

TReportDocument BuildStandardReportHtml(const TQuorvikSession &Session, const QString &WorkFolder,
                                        const QDateTime &Created)
{
    TReportDocument document;
    THtmlLines lines;
    AddHead(lines, Session, Created, false);

    const auto &results = Session.StandardResults();
    double criterionSum = 0;
    for (const auto &result : results)
        criterionSum += result->GroupCriterion;
    lines.Add(FormatMessage(
        QStringLiteral("<div class=\"summary\">Сформировано групп результатов: <b>%d</b> &nbsp; "
                       "Суммарный критерий найденных ящиков: <b>%s</b></div>"),
        {static_cast<int>(results.size()), HtmlEscape(FormatPictureLocal(criterionSum, QStringLiteral("0.0000")))}));
    lines.Add(QStringLiteral("<h2>Найденные стандартные ящики</h2>"));
    AddTableRows(lines, StandardSearchTable(Session, ETableOutput::Report));
    lines.Add(QStringLiteral("</tbody></table>"));

    int number = 0;
    for (const auto &result : results)
        AddBoxSection(lines, Session, *result, ++number, WorkFolder, document.Pictures);
    lines.Add(QStringLiteral("</body></html>"));
    document.Html = lines.Text();
    return document;
}

TReportDocument BuildImprovementReportHtml(const TQuorvikSession &Session, const QString &WorkFolder,
                                           const QDateTime &Created)
{
    TReportDocument document;
    const TBoxResult *source = Session.SelectedStandardResult();
    const TBoxResult *improved = Session.ImprovedResult();
    if (!source || !improved)
        return document;
    THtmlLines lines;
    AddHead(lines, Session, Created, true);

    const double ratio = source->GroupCriterion > 0 ? improved->GroupCriterion / source->GroupCriterion * 100 : 0;
    const double gain = 100 - ratio;
    if (gain < 0)
        lines.Add(QStringLiteral("<div class=\"summary\">Критерий ухудшился на: <span class=\"loss\">") +
                  HtmlEscape(FormatPictureLocal(-gain, QStringLiteral("0.00"))) + QStringLiteral("%</span></div>"));
    else
        lines.Add(QStringLiteral("<div class=\"summary\">Улучшение критерия: <span class=\"gain\">") +
                  HtmlEscape(FormatPictureLocal(gain, QStringLiteral("0.00"))) + QStringLiteral("%</span> &nbsp; ") +
                  QStringLiteral("Новое значение составляет <b>") +
                  HtmlEscape(FormatPictureLocal(ratio, QStringLiteral("0.00"))) +
                  QStringLiteral("%</b> от исходного.</div>"));

    lines.Add(QStringLiteral("<h2>Сравнение ящиков</h2>"));
    AddTableRows(lines, ComparisonTable(Session, source, improved, ETableOutput::Report));
    lines.Add(QStringLiteral("</tbody></table>"));
    if (!source->Transport.IsEmpty() || !improved->Transport.IsEmpty()) {
        lines.Add(QStringLiteral("<h2>Поддон и контейнер</h2><div class=\"layouts\">"));
        AddTransportCard(lines, Session, *source, QStringLiteral("Исходный стандартный ящик"),
                         WorkFolder + QStringLiteral("/source-pallet.png"), HalfCardPictureMm, document.Pictures);
        AddTransportCard(lines, Session, *improved, QStringLiteral("Улучшенный нестандартный ящик"),
                         WorkFolder + QStringLiteral("/improved-pallet.png"), HalfCardPictureMm, document.Pictures);
        lines.Add(QStringLiteral("</div>"));
        AddStrengthSection(lines, Session, *source, QStringLiteral("Прочность исходного стандартного ящика"),
                           Session.StandardParameters());
        AddStrengthSection(lines, Session, *improved, QStringLiteral("Прочность улучшенного нестандартного ящика"),
                           Session.RandomParameters());
    }

    std::vector<int> ids = GroupProductIds(improved);
    if (ids.empty())
        ids = GroupProductIds(source);

    lines.Add(QStringLiteral("<h2>Изделия выбранной группы</h2>"));
    AddTableRows(lines, ReportImprovementProductsTable(Session, *source, *improved));
    lines.Add(QStringLiteral("</tbody></table>"));

    for (std::size_t j = 0; j < ids.size(); ++j) {
        const TProductSnapshot *product = FindSessionProduct(Session, ids[j]);
        if (!product)
            continue;
        const int position = static_cast<int>(j + 1);
        const QString sourcePicture =
            WorkFolder + QLatin1Char('/') + FormatMessage(QStringLiteral("source-layout-%d.png"), {position});
        const QString improvedPicture =
            WorkFolder + QLatin1Char('/') + FormatMessage(QStringLiteral("improved-layout-%d.png"), {position});
        const TReportLayout sourceFigures = LayoutFigures(Session, *product, *source);
        const TReportLayout improvedFigures = LayoutFigures(Session, *product, *improved);
        lines.Add(QStringLiteral("<section class=\"product-section\"><h2>") +
                  HtmlEscape(FormatMessage(QStringLiteral("№%d %s - схемы укладки"), {product->Id, product->Name})) +
                  QStringLiteral("</h2><div class=\"layouts\">"));
        lines.Add(QStringLiteral("<div class=\"layout-card\"><div class=\"layout-title\">Исходный стандартный ящик"
                                 "</div>") +
                  CardPictures({sourcePicture, source, product, false, false, HalfCardPictureMm},
                               HasSolidLayout(*product, sourceFigures.Figures), document.Pictures) +
                  QStringLiteral("<div class=\"caption\">") + LayoutCaption(sourceFigures) +
                  QStringLiteral("</div></div>"));
        lines.Add(QStringLiteral("<div class=\"layout-card\"><div class=\"layout-title\">Улучшенный нестандартный "
                                 "ящик</div>") +
                  CardPictures({improvedPicture, improved, product, false, false, HalfCardPictureMm},
                               HasSolidLayout(*product, improvedFigures.Figures), document.Pictures) +
                  QStringLiteral("<div class=\"caption\">") + LayoutCaption(improvedFigures) +
                  QStringLiteral("</div></div></div></section>"));
    }
    lines.Add(QStringLiteral("</body></html>"));
    document.Html = lines.Text();
    return document;
}

} // namespace Quorvik
