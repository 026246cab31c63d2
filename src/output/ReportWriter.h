#pragma once
// Writing one PDF report: a working folder of its own under the temporary folder holds the HTML
// document, the diagram pictures and the browser's private profile; the browser prints the
// document to the chosen file (PdfPrinter.h); the working folder is deleted afterwards, also after
// errors.

#include "PdfPrinter.h"
#include "ReportHtml.h"
#include "geometry/LayerPatterns.h"
#include "model/Models.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <memory>

namespace Quorvik {

enum class EReportKind { Standard, Improvement, Comparison };

// The fixed texts of a report kind (the dialog title and the message are shown translated).
struct TReportKindTexts
{
    const char *FolderPrefix; // of the working folder, followed by a new GUID
    const char *DialogTitle;
    const char *FileNamePrefix; // of the proposed PDF name, followed by "yyyy-mm-dd.pdf"
    const char *MissingResults; // when the session has nothing to report
};
const TReportKindTexts &ReportKindTexts(EReportKind Kind);

// The session holds what the report needs: a standard result, both the selected standard result
// and the improved result, or boxes ticked for the comparison.
bool HasReportResults(const TQuorvikSession &Session, EReportKind Kind);
// The proposed PDF file name for the given day.
QString ReportFileName(EReportKind Kind, const QDate &Day);

// Saves a diagram as a 24-bit PNG that states the resolution the picture prints at (that of its
// scale); throws EQuorvikFileError.
void SavePng(const QImage &Diagram, const QString &FilePath);
// Draws one packing diagram (760 × 420, 24 bits) and saves it as PNG; throws EQuorvikFileError.
void RenderLayoutPng(const TBoxResult *Result, const TProductSnapshot *Product, const QString &FilePath,
                     ELayerPatterns Patterns = ELayerPatterns::lpLegacy);

// The pixels of a report picture. It is drawn in Width × Height diagram pixels that print at 96 to
// the inch, so that its letters and lines come out on paper as large as on the screen, and with
// Scale image pixels to a diagram pixel, so that the image has PrintDpi pixels to the inch of print.
// A picture without a printed width is the screen's 760 × 420 at scale 1.
constexpr int PrintDpi = 300;
struct TReportPictureSize
{
    int Width = 0;
    int Height = 0;
    double Scale = 1;
};
TReportPictureSize ReportPictureSize(double PrintedWidthMm);

// Draws one picture of a report as its document prints it: the packing or pallet diagram, or the
// filled box or loaded pallet in 3D (SceneRenderer.h; the open box from the usual corner, the
// pallet whole). DrawnItems, when given, receives the items or boxes drawn in a 3D picture (0 for a
// flat diagram).
QImage RenderReportPicture(const TQuorvikSession &Session, const TReportPicture &Picture, int *DrawnItems = nullptr);

// The files of one report on their way to the printer: a working folder of its own under the
// temporary folder with the HTML document, the diagram pictures and the browser's private profile.
// The folder is deleted with everything in it when the object goes (errors while deleting are
// ignored), also after a failed or cancelled print.
class TReportFiles
{
public:
    explicit TReportFiles(EReportKind Kind);
    ~TReportFiles();
    TReportFiles(const TReportFiles &) = delete;
    TReportFiles &operator=(const TReportFiles &) = delete;

    const QString &Folder() const { return FFolder; }
    QString HtmlPath() const;
    QString ProfileFolder() const;

private:
    QString FFolder;
};

// Composes the report of the session in a new working folder and removes an earlier file at
// PdfPath, which would otherwise pass for the new report if the browser failed. The print itself is
// a TPdfPrintJob of HtmlPath to PdfPath with ProfileFolder. Throws EQuorvikError with the message
// to show after "Не удалось сформировать отчёт: ".
std::unique_ptr<TReportFiles> PrepareReport(EReportKind Kind, const TQuorvikSession &Session, const QString &PdfPath,
                                            const QDateTime &Created);

} // namespace Quorvik
