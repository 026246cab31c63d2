#include "BoxComparisonReport.h"

#include "BoxComparison.h"
#include "data/BoxTypeCatalog.h"
#include "model/BoxComparisonChoice.h"
#include "model/DateTimeFormat.h"
#include "model/MessageFormat.h"
#include "search/LayoutDetails.h"

#include <QFileInfo>

namespace Quorvik {

namespace {

// A comparison is wide: the page lies on its side, and the best values stand out in green.
const char *const ComparisonStyle =
    "@page { size: A4 landscape; margin: 10mm; "
    "@bottom-right { content: \"Velinor Quorvik\"; color: #7c8792; font-size: 8pt; } }\r\n"
    "body{font-family:\"Segoe UI\",Arial,sans-serif;color:#172033;font-size:9pt;margin:0}\r\n"
    "h1{font-size:20pt;color:#073a6b;margin:0 0 4mm} h2{font-size:14pt;color:#075b9e;margin:6mm 0 3mm}\r\n"
    ".meta{color:#526273;margin-bottom:4mm}.summary{padding:3mm 4mm;background:#eaf6ff;"
    "border-left:4px solid #079ee8;margin-bottom:4mm}\r\n"
    "table{width:100%;border-collapse:collapse;margin:2mm 0 5mm} th{background:#0b4778;color:white;"
    "text-align:left}\r\n"
    "th,td{border:1px solid #9eabb8;padding:1.5mm 2mm;vertical-align:top} tr:nth-child(even) td{background:#f5f8fb}\r\n"
    "td.best{font-weight:700;color:#087d4d}td.weak{font-weight:700;color:#b33a2e}\r\n"
    ".layouts{display:grid;grid-template-columns:1fr 1fr;gap:4mm}.layout-card{break-inside:avoid;"
    "border:1px solid #9eabb8;border-radius:2mm;padding:3mm}\r\n"
    ".layout-title{font-weight:600;color:#163b5c;margin-bottom:2mm}.layout-card img{display:block;width:100%;"
    "height:auto;background:white}";

QString TableHtml(const TTable &Table)
{
    QString html = QStringLiteral("<table><thead><tr>");
    for (const QString &heading : Table.Headings)
        html += QStringLiteral("<th>") + HtmlEscape(heading) + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead><tbody>\r\n");
    for (const TTableRow &row : Table.Rows) {
        html += QStringLiteral("<tr>");
        for (int cell = 0; cell < row.Cells.size(); ++cell)
            html += (row.WarningCells.contains(cell) ? QStringLiteral("<td class=\"weak\">")
                     : row.BestCells.contains(cell)  ? QStringLiteral("<td class=\"best\">")
                                                     : QStringLiteral("<td>")) +
                    HtmlEscape(row.Cells[cell]) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>\r\n");
    }
    return html + QStringLiteral("</tbody></table>");
}

} // namespace

double SessionStyleStrengthFactor(const TQuorvikSession &Session)
{
    const QString path = BoxTypeCatalogPath();
    if (!Session.BoxType() || !QFileInfo::exists(path))
        return 1;
    const std::vector<TBoxTypeCatalogEntry> catalogue = LoadBoxTypeCatalog(path);
    return BoxStyleStrengthFactor(FindBoxTypeCatalogEntry(catalogue, Session.BoxType()->Code));
}

TReportDocument BuildComparisonReportHtml(const TQuorvikSession &Session, const QString &WorkFolder,
                                          const QDateTime &Created)
{
    TReportDocument document;
    const std::vector<const TBoxResult *> boxes = ComparedBoxList(Session);
    if (boxes.empty())
        return document;
    const QString title = QStringLiteral("Сравнение ящиков");
    QString html = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\">\r\n<title>") + title +
                   QStringLiteral("</title>\r\n<style>\r\n") + QString::fromUtf8(ComparisonStyle) +
                   QStringLiteral("\r\n</style></head><body>\r\n<h1>") + title + QStringLiteral("</h1>\r\n");
    const QString organization = Session.Organization() ? Session.Organization()->Name : QString();
    html += QStringLiteral("<div class=\"meta\">Организация: <b>") + HtmlEscape(organization) +
            QStringLiteral("</b><br>Сформирован: ") + HtmlEscape(FormatReportDateTime(Created)) +
            QStringLiteral("</div>\r\n");
    QString summary =
        FormatMessage(QStringLiteral("Сравнивается ящиков: <b>%d</b>. Лучшие значения выделены."), {int(boxes.size())});
    if (const TBoxResult *kept = KeptComparedBox(Session))
        summary += QStringLiteral(" Итоговый ящик: <b>") +
                   HtmlEscape(FormatMessage(QStringLiteral("%d. %s, %g x %g x %g мм"),
                                            {Session.KeptComparedBox() + 1, DisplayStandardName(kept->StandardName),
                                             kept->LengthMm, kept->WidthMm, kept->HeightMm})) +
                   QStringLiteral("</b>.");
    html += QStringLiteral("<div class=\"summary\">") + summary + QStringLiteral("</div>\r\n");
    html += TableHtml(BoxComparisonTable(Session, boxes, Session.KeptComparedBox(), ETableOutput::Report,
                                         SessionStyleStrengthFactor(Session))) +
            QStringLiteral("\r\n");

    // The layout of each box's first product, two boxes to a row.
    html += QStringLiteral("<h2>Схемы укладки</h2><div class=\"layouts\">\r\n");
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::vector<TProductSnapshot *> products = GroupProducts(Session, boxes[i]);
        if (products.empty())
            continue;
        const TProductSnapshot *product = products.front();
        const int number = int(i) + 1;
        const QString picture = WorkFolder + FormatMessage(QStringLiteral("/compared-layout-%d.png"), {number});
        document.Pictures.push_back({picture, boxes[i], product});
        const TLayoutFigures figures = LayoutFigures(product, boxes[i], SessionLayerPatterns(Session));
        html += QStringLiteral("<div class=\"layout-card\"><div class=\"layout-title\">") +
                HtmlEscape(FormatMessage(QStringLiteral("%d. %s, %g x %g x %g мм: №%d %s"),
                                         {number, DisplayStandardName(boxes[i]->StandardName), boxes[i]->LengthMm,
                                          boxes[i]->WidthMm, boxes[i]->HeightMm, product->Id, product->Name})) +
                QStringLiteral("</div><img src=\"") + HtmlEscape(LocalFileAddress(picture)) +
                QStringLiteral("\"><div>") +
                HtmlEscape(FormatMessage(QStringLiteral("%d в слое x %d сл.; всего %d."),
                                         {figures.PlaneCount, figures.Layers, figures.Count})) +
                QStringLiteral("</div></div>\r\n");
    }
    html += QStringLiteral("</div>\r\n</body></html>\r\n");
    document.Html = html;
    return document;
}

} // namespace Quorvik
