#include "ui/wizard/ReportCommands.h"

#include "model/Localization.h"
#include "model/Models.h"
#include "output/PdfPrinter.h"
#include "output/ReportWriter.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/dialogs/PdfPrintJob.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace Quorvik {

void WriteReportOfKind(QWidget *Owner, const TQuorvikSession &Session, bool Improvement)
{
    WriteReport(Owner, Session, Improvement ? EReportKind::Improvement : EReportKind::Standard);
}

void WriteReport(QWidget *Owner, const TQuorvikSession &Session, EReportKind Kind)
{
    const EReportKind kind = Kind;
    const TReportKindTexts &texts = ReportKindTexts(kind);
    if (!HasReportResults(Session, kind)) {
        ShowInformation(Owner, Translate(QString::fromUtf8(texts.MissingResults)));
        return;
    }
    const TPdfBrowser browser = FindPdfBrowser();
    if (browser.Path.isEmpty()) {
        ShowError(Owner, TranslateFormat(QStringLiteral("Для формирования PDF требуется %s."), {browser.Name}));
        return;
    }
    const QString failurePrefix = Translate(QStringLiteral("Не удалось сформировать отчёт: "));
    QString pdf;
    try {
        pdf = AskSaveFileName(Owner, Translate(QString::fromUtf8(texts.DialogTitle)),
                              Translate(QStringLiteral("Документ PDF (*.pdf)|*.pdf")), QStringLiteral("pdf"),
                              ReportFileName(kind, QDate::currentDate()));
        if (pdf.isEmpty())
            return;
        // The working folder goes when the print has finished, whatever its outcome.
        const std::unique_ptr<TReportFiles> files = PrepareReport(kind, Session, pdf, QDateTime::currentDateTime());
        TPdfPrintJob print(browser, files->HtmlPath(), pdf, files->ProfileFolder());
        RunPdfPrint(Owner, print);
        if (print.Outcome() == EPdfPrintOutcome::Failed)
            ShowError(Owner, failurePrefix + print.ErrorMessage());
        if (print.Outcome() != EPdfPrintOutcome::Done)
            return;
    } catch (const std::exception &error) {
        ShowError(Owner, failurePrefix + ErrorText(error));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(pdf)))
        ShowWarning(Owner, TranslateFormat(QStringLiteral("Отчёт сохранён в файле «%s», но открыть его не удалось: нет "
                                                          "программы для просмотра PDF."),
                                           {QDir::toNativeSeparators(pdf)}));
}

} // namespace Quorvik
