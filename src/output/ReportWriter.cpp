#include "ReportWriter.h"

#include "BoxComparisonReport.h"
#include "LayoutDiagram.h"
#include "PalletDiagram.h"
#include "ReportHtml.h"
#include "SceneRenderer.h"
#include "model/DateTimeFormat.h"
#include "model/FileIO.h"
#include "model/Localization.h"
#include "model/QuorvikError.h"
#include "search/BoxScene.h"
#include "search/LayoutDetails.h"
#include "search/PalletScene.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QUuid>
#include <cmath>

namespace Quorvik {

namespace {

const int DiagramWidth = 760;
const int DiagramHeight = 420;
// The dots per inch that a diagram pixel stands for on the screen and on paper.
constexpr double ScreenDpi = 96;
constexpr double MmPerInch = 25.4;

QString FolderError(const QString &Path)
{
    return TranslateFormat(QStringLiteral("Не удалось создать папку \"%s\"."), {Path});
}

QString WriteError(const QString &Path, const QString &Reason)
{
    return TranslateFormat(QStringLiteral("Не удалось записать файл \"%s\": %s"), {Path, Reason});
}

TReportDocument ReportDocument(EReportKind Kind, const TQuorvikSession &Session, const QString &Folder,
                               const QDateTime &Created)
{
    switch (Kind) {
    case EReportKind::Standard:
        return BuildStandardReportHtml(Session, Folder, Created);
    case EReportKind::Improvement:
        return BuildImprovementReportHtml(Session, Folder, Created);
    case EReportKind::Comparison:
        break;
    }
    return BuildComparisonReportHtml(Session, Folder, Created);
}

} // namespace

const TReportKindTexts &ReportKindTexts(EReportKind Kind)
{
    // The proposed file names are fixed; the title and the message are translated where shown.
    static const TReportKindTexts standard{"Velinor-Quorvik-Report-", "Сохранить отчёт в PDF",
                                           "Отчёт Quorvik ", // untranslated: a file name
                                           "Сначала выполните стандартный поиск."};
    static const TReportKindTexts improvement{"Velinor-Quorvik-Random-Report-",
                                              "Сохранить отчёт случайного поиска в PDF",
                                              "Отчёт случайного поиска ", // untranslated: a file name
                                              "Сначала выполните случайный поиск."};
    static const TReportKindTexts comparison{"Velinor-Quorvik-Comparison-Report-", "Сохранить сравнение ящиков в PDF",
                                             "Сравнение ящиков ", // untranslated: a file name
                                             "Отметьте ящики для сравнения."};
    switch (Kind) {
    case EReportKind::Standard:
        return standard;
    case EReportKind::Improvement:
        return improvement;
    case EReportKind::Comparison:
        break;
    }
    return comparison;
}

bool HasReportResults(const TQuorvikSession &Session, EReportKind Kind)
{
    if (Kind == EReportKind::Standard)
        return !Session.StandardResults().empty();
    if (Kind == EReportKind::Comparison)
        return !Session.ComparedBoxes().empty();
    return Session.SelectedStandardResult() && Session.ImprovedResult();
}

QString ReportFileName(EReportKind Kind, const QDate &Day)
{
    return QString::fromUtf8(ReportKindTexts(Kind).FileNamePrefix) + FormatIsoDate(Day) + QStringLiteral(".pdf");
}

void SavePng(const QImage &Diagram, const QString &FilePath)
{
    QImage image = Diagram.convertToFormat(QImage::Format_RGB888);
    image.setDotsPerMeterX(static_cast<int>(std::lround(Diagram.dotsPerMeterX() * Diagram.devicePixelRatio())));
    image.setDotsPerMeterY(static_cast<int>(std::lround(Diagram.dotsPerMeterY() * Diagram.devicePixelRatio())));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        throw EQuorvikFileError(WriteError(FilePath, QStringLiteral("PNG")));
    WriteWholeFile(FilePath, png);
}

void RenderLayoutPng(const TBoxResult *Result, const TProductSnapshot *Product, const QString &FilePath,
                     ELayerPatterns Patterns)
{
    SavePng(RenderLayoutDiagram(Product, Result, DiagramWidth, DiagramHeight, Patterns), FilePath);
}

TReportPictureSize ReportPictureSize(double PrintedWidthMm)
{
    const int width = static_cast<int>(std::lround(PrintedWidthMm / MmPerInch * ScreenDpi));
    if (width <= 0)
        return {DiagramWidth, DiagramHeight, 1};
    const int height = static_cast<int>(std::lround(static_cast<double>(width) * DiagramHeight / DiagramWidth));
    // Whole image pixels across the printed width.
    const double pixels = std::round(PrintedWidthMm / MmPerInch * PrintDpi);
    return {width, height, pixels / width};
}

QImage RenderReportPicture(const TQuorvikSession &Session, const TReportPicture &Picture, int *DrawnItems)
{
    const TReportPictureSize size = ReportPictureSize(Picture.PrintedWidthMm);
    const ELayerPatterns patterns = SessionLayerPatterns(Session);
    if (DrawnItems)
        *DrawnItems = 0;
    if (Picture.Solid && Picture.Pallet && Picture.Box) {
        if (const std::optional<TPalletScene> scene = ResultPalletScene(Session, *Picture.Box)) {
            // The pallet is seen whole: an open box has no meaning on it.
            TSceneView view;
            view.CutOpen = false;
            return RenderScene(BuildPalletScene(*scene), view, size.Width, size.Height, DrawnItems, size.Scale);
        }
    } else if (Picture.Solid && Picture.Box && Picture.Product) {
        return RenderScene(BuildBoxScene(Picture.Product, Picture.Box, patterns, Session.Cardboard().ThicknessMm), {},
                           size.Width, size.Height, DrawnItems, size.Scale);
    }
    if (Picture.Pallet)
        return RenderPalletDiagram(Session, Picture.Box, size.Width, size.Height, size.Scale);
    return RenderLayoutDiagram(Picture.Product, Picture.Box, size.Width, size.Height, patterns, size.Scale);
}

TReportFiles::TReportFiles(EReportKind Kind)
    : FFolder(QDir::temp().absoluteFilePath(QString::fromLatin1(ReportKindTexts(Kind).FolderPrefix) +
                                            QUuid::createUuid().toString(QUuid::Id128)))
{
    if (!QDir().mkpath(FFolder))
        throw EQuorvikFileError(FolderError(FFolder));
}

TReportFiles::~TReportFiles()
{
    QDir(FFolder).removeRecursively();
}

QString TReportFiles::HtmlPath() const
{
    return FFolder + QStringLiteral("/report.html");
}

QString TReportFiles::ProfileFolder() const
{
    return FFolder + QStringLiteral("/edge-profile");
}

std::unique_ptr<TReportFiles> PrepareReport(EReportKind Kind, const TQuorvikSession &Session, const QString &PdfPath,
                                            const QDateTime &Created)
{
    auto files = std::make_unique<TReportFiles>(Kind);
    const TReportDocument document = ReportDocument(Kind, Session, files->Folder(), Created);
    WriteWholeFile(files->HtmlPath(), QByteArray("\xEF\xBB\xBF") + document.Html.toUtf8());
    for (const TReportPicture &picture : document.Pictures)
        SavePng(RenderReportPicture(Session, picture), picture.FilePath);

    if (!QDir().mkpath(files->ProfileFolder()))
        throw EQuorvikFileError(FolderError(files->ProfileFolder()));
    QFile previous(PdfPath);
    if (previous.exists() && !previous.remove())
        throw EQuorvikFileError(WriteError(PdfPath, previous.errorString()));
    return files;
}

} // namespace Quorvik
