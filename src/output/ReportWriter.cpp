#include "ReportWriter.h"

#include "BoxComparisonReport.h"
#include "LayoutDiagram.h"
#include "PalletDiagram.h"
#include "ReportHtml.h"
#include "model/DateTimeFormat.h"
#include "model/FileIO.h"
#include "model/Localization.h"
#include "model/QuorvikError.h"
#include "search/LayoutDetails.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QUuid>

namespace Quorvik {

namespace {

const int DiagramWidth = 760;
const int DiagramHeight = 420;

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
    const QImage image = Diagram.convertToFormat(QImage::Format_RGB888);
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
    for (const TReportPicture &picture : document.Pictures) {
        if (picture.Pallet)
            SavePng(RenderPalletDiagram(Session, picture.Box, DiagramWidth, DiagramHeight), picture.FilePath);
        else
            RenderLayoutPng(picture.Box, picture.Product, picture.FilePath, SessionLayerPatterns(Session));
    }

    if (!QDir().mkpath(files->ProfileFolder()))
        throw EQuorvikFileError(FolderError(files->ProfileFolder()));
    QFile previous(PdfPath);
    if (previous.exists() && !previous.remove())
        throw EQuorvikFileError(WriteError(PdfPath, previous.errorString()));
    return files;
}

} // namespace Quorvik
