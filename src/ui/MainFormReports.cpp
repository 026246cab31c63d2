// The PDF reports: the unification report of the standard result page and the improvement report
// of the random search and final result pages. The window asks for the file, the output layer
// composes and prints the report, and the finished PDF is opened in the user's viewer.

#include "FileDialogs.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "model/Localization.h"
#include "output/PdfPrinter.h"
#include "output/ReportWriter.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace Quorvik {

namespace {

// The wait cursor while the browser prints; the window does not respond meanwhile.
class TWaitCursor
{
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

} // namespace

void TMainForm::WriteStandardReport()
{
    WriteReportOfKind(false);
}

void TMainForm::WriteImprovementReport()
{
    WriteReportOfKind(true);
}

void TMainForm::WriteReportOfKind(bool Improvement)
{
    const EReportKind kind = Improvement ? EReportKind::rkImprovement : EReportKind::rkStandard;
    const TReportKindTexts &texts = ReportKindTexts(kind);
    if (!HasReportResults(*FSession, kind)) {
        ShowInformation(this, Translate(QString::fromUtf8(texts.MissingResults)));
        return;
    }
    const QString browser = FindPdfBrowser();
    if (browser.isEmpty()) {
        ShowError(this, Translate(QStringLiteral("Для формирования PDF требуется Microsoft Edge.")));
        return;
    }
    try {
        const QString pdf = AskSaveFileName(this, Translate(QStringLiteral("Документ PDF (*.pdf)|*.pdf")),
                                            QStringLiteral("pdf"), ReportFileName(kind, QDate::currentDate()));
        if (pdf.isEmpty())
            return;
        {
            const TWaitCursor waiting;
            WriteReportPdf(kind, *FSession, browser, pdf, QDateTime::currentDateTime());
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
    } catch (const std::exception &error) {
        ShowError(this, Translate(QStringLiteral("Не удалось сформировать отчёт: ")) + ErrorText(error));
    }
}

} // namespace Quorvik
