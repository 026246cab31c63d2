// quorvik-cli box-previews FOLDER [--catalog FILE]: draws the preview picture "<code>.png" of every
// construction of the box-type catalogue (by default the one the wizard reads) into FOLDER: the flat
// blank of a sample box, with cut lines solid and creases dashed, laid out from the construction's
// blank formulas. The pictures shipped in data/box-type-previews are made with this command.

#include "CliArguments.h"
#include "CliCommand.h"

#include "data/BoxTypeCatalog.h"
#include "search/BoxEconomics.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace Quorvik {
namespace {

// The sample box the previews show (inner L × W × H and flute height, millimetres).
constexpr double SampleL = 300;
constexpr double SampleW = 200;
constexpr double SampleH = 100;
constexpr double SampleT = 3;

constexpr int PictureWidth = 600;
constexpr int PictureHeight = 420;
constexpr double PictureMargin = 24;

const QColor BackgroundColor(244, 246, 249);
const QColor BoardColor(222, 190, 146);
const QColor CutColor(52, 38, 24);
const QColor CreaseColor(120, 86, 52);

struct TBlankDrawing
{
    QPolygonF Outline;           // the cut contour of the blank, in millimetres
    std::vector<QLineF> Cuts;    // slots inside the contour
    std::vector<QLineF> Creases; // fold lines
    double Length = 0;           // along the corrugator (drawn across)
    double Width = 0;
};

double Part(const TBlankFormula &Formula, int Index)
{
    return Formula.Valid ? Formula.K[Index] : 0;
}

// A slotted box (body of two lengths and two widths around a glue flap): panels across, flaps
// above and below the body, or above only when the flaps add up to less than one width.
TBlankDrawing SlottedBlank(const TBlankFormula &WidthFormula, double BlankLength, double BlankWidth)
{
    TBlankDrawing drawing;
    drawing.Length = BlankLength;
    drawing.Width = BlankWidth;
    const double glue = std::max(0.0, BlankLength - 2 * SampleL - 2 * SampleW);
    const bool bottomFlaps = Part(WidthFormula, 0) + Part(WidthFormula, 1) >= 1;
    const double flaps = std::max(0.0, BlankWidth - SampleH);
    const double bodyTop = bottomFlaps ? flaps / 2 : flaps;
    const double bodyBottom = bodyTop + SampleH;
    const double taper = std::min(glue, SampleH / 4);

    drawing.Outline << QPointF(glue, 0) << QPointF(BlankLength, 0) << QPointF(BlankLength, BlankWidth)
                    << QPointF(glue, BlankWidth) << QPointF(glue, bodyBottom) << QPointF(0, bodyBottom - taper)
                    << QPointF(0, bodyTop + taper) << QPointF(glue, bodyTop);
    const double panels[] = {glue, glue + SampleL, glue + SampleL + SampleW, glue + 2 * SampleL + SampleW};
    for (const double x : panels) {
        drawing.Creases.emplace_back(x, bodyTop, x, bodyBottom);
        if (x == glue)
            continue;
        if (bodyTop > 0)
            drawing.Cuts.emplace_back(x, 0, x, bodyTop);
        if (bottomFlaps)
            drawing.Cuts.emplace_back(x, bodyBottom, x, BlankWidth);
    }
    if (bodyTop > 0)
        drawing.Creases.emplace_back(glue, bodyTop, BlankLength, bodyTop);
    if (bottomFlaps)
        drawing.Creases.emplace_back(glue, bodyBottom, BlankLength, bodyBottom);
    return drawing;
}

// A tray, lid or folder: a base in the middle, walls on all four sides, the corners cut away.
TBlankDrawing TrayBlank(const TBlankFormula &LengthFormula, const TBlankFormula &WidthFormula, double BlankLength,
                        double BlankWidth)
{
    TBlankDrawing drawing;
    drawing.Length = BlankLength;
    drawing.Width = BlankWidth;
    const double baseLength = Part(LengthFormula, 0) * SampleL + Part(LengthFormula, 1) * SampleW;
    const double baseWidth = Part(WidthFormula, 0) * SampleL + Part(WidthFormula, 1) * SampleW;
    const double dx = std::clamp((BlankLength - baseLength) / 2, 0.0, BlankLength / 2);
    const double dy = std::clamp((BlankWidth - baseWidth) / 2, 0.0, BlankWidth / 2);
    const double right = BlankLength - dx;
    const double bottom = BlankWidth - dy;

    drawing.Outline << QPointF(dx, 0) << QPointF(right, 0) << QPointF(right, dy) << QPointF(BlankLength, dy)
                    << QPointF(BlankLength, bottom) << QPointF(right, bottom) << QPointF(right, BlankWidth)
                    << QPointF(dx, BlankWidth) << QPointF(dx, bottom) << QPointF(0, bottom) << QPointF(0, dy)
                    << QPointF(dx, dy);
    drawing.Creases.emplace_back(dx, dy, right, dy);
    drawing.Creases.emplace_back(dx, bottom, right, bottom);
    drawing.Creases.emplace_back(dx, dy, dx, bottom);
    drawing.Creases.emplace_back(right, dy, right, bottom);
    return drawing;
}

QImage DrawBlankPreview(const TBoxTypeCatalogEntry &Entry)
{
    const TBlankFormula lengthFormula = ParseBlankFormula(Entry.LengthFormula);
    const TBlankFormula widthFormula = ParseBlankFormula(Entry.WidthFormula);
    double blankLength = EvaluateBlankFormula(lengthFormula, SampleL, SampleW, SampleH, SampleT);
    double blankWidth = EvaluateBlankFormula(widthFormula, SampleL, SampleW, SampleH, SampleT);
    // Without usable formulas the blank of a regular slotted box stands in, as in the cost.
    if (blankLength <= 0 || blankWidth <= 0) {
        blankLength = 2 * (SampleL + SampleW) + 40;
        blankWidth = SampleH + SampleW;
    }
    const bool slotted = Part(lengthFormula, 0) == 2 && Part(lengthFormula, 1) == 2;
    const TBlankDrawing drawing = slotted ? SlottedBlank(widthFormula, blankLength, blankWidth)
                                          : TrayBlank(lengthFormula, widthFormula, blankLength, blankWidth);

    QImage picture(PictureWidth, PictureHeight, QImage::Format_ARGB32);
    picture.fill(BackgroundColor);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double scale = std::min((PictureWidth - 2 * PictureMargin) / drawing.Length,
                                  (PictureHeight - 2 * PictureMargin) / drawing.Width);
    painter.translate((PictureWidth - drawing.Length * scale) / 2, (PictureHeight - drawing.Width * scale) / 2);
    painter.scale(scale, scale);

    QPen cut(CutColor, 2.5 / scale);
    cut.setJoinStyle(Qt::MiterJoin);
    painter.setPen(cut);
    painter.setBrush(BoardColor);
    painter.drawPolygon(drawing.Outline);
    for (const QLineF &line : drawing.Cuts)
        painter.drawLine(line);
    QPen crease(CreaseColor, 1.5 / scale, Qt::DashLine);
    painter.setPen(crease);
    for (const QLineF &line : drawing.Creases)
        painter.drawLine(line);
    painter.end();
    return picture;
}

int RunBoxPreviews(const QStringList &Args)
{
    QString folder;
    QString catalog = BoxTypeCatalogPath();
    if (!ParseFolderWithOption(Args, QStringLiteral("--catalog"), folder, catalog,
                               "box-previews FOLDER [--catalog FILE]"))
        return 2;
    if (!QDir().mkpath(folder)) {
        CliErr() << "Cannot create " << folder << '\n';
        return 1;
    }
    const std::vector<TBoxTypeCatalogEntry> entries = LoadBoxTypeCatalog(catalog);
    if (entries.empty()) {
        CliErr() << "No box types in " << catalog << '\n';
        return 1;
    }
    int failures = 0;
    for (const TBoxTypeCatalogEntry &entry : entries) {
        const QString code = entry.BoxType->Code;
        // A code names a file of the folder, never a path elsewhere.
        if (code.contains(QLatin1Char('/')) || code.contains(QLatin1Char('\\'))) {
            CliErr() << "Skipped the code " << code << ": not a file name\n";
            ++failures;
            continue;
        }
        const QString path = QDir(folder).filePath(code + QStringLiteral(".png"));
        if (DrawBlankPreview(entry).save(path, "PNG"))
            CliOut() << path << '\n';
        else {
            CliErr() << "Cannot write " << path << '\n';
            ++failures;
        }
    }
    CliOut().flush();
    return failures == 0 ? 0 : 1;
}

const TCliCommandRegistration registration("box-previews", "box-previews FOLDER [--catalog FILE]", RunBoxPreviews);

} // namespace
} // namespace Quorvik
