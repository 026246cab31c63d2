#pragma once
// Printing an HTML file to PDF with a headless browser of the Chromium family. The browser's exit
// code is not trusted (a page it cannot open still ends with code 0 and no file): the PDF counts
// as made only when the file exists, is at least 1000 bytes long and begins with "%PDF".
//
// The print runs beside the event loop: the window keeps painting and answering while the browser
// works, and a print can be cancelled.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace Quorvik {

// How long the browser may run and how often the finished file is looked for afterwards.
struct TPdfPrintOptions
{
    int TimeoutMs = 90000;
    int CheckCount = 150;
    int CheckIntervalMs = 100;
};

// The browser that prints, and its name as the messages show it.
struct TPdfBrowser
{
    QString Path; // empty when the browser is not installed
    QString Name;
};

// The browser: the setting "PdfBrowser" of the section "Reports" (environment variable
// QUORVIK_PDF_BROWSER), a path or a program name looked up on the PATH; without the setting the
// first of chromium, chromium-browser, google-chrome and microsoft-edge on the PATH. When none is
// found the path is empty and the name is that of the program looked for (the configured one, else
// Chromium, which the setup installs).
TPdfBrowser FindPdfBrowser();
// "Chromium", "Google Chrome" or "Microsoft Edge" for the programs of these browsers, else the
// program's file name.
QString PdfBrowserName(const QString &ProgramPath);

// The browser's arguments: headless, off the network, a private profile folder, no header or
// footer of the browser's own on the pages. The sandbox is switched off only for a browser run by
// root, which it refuses to start otherwise.
QStringList PdfBrowserArguments(const QString &ProfileFolder, const QString &PdfPath, const QString &DocumentAddress,
                                int LoadTimeoutMs, bool RunningAsRoot);

// The file exists, has at least 1000 bytes and begins with "%PDF".
bool IsPdfFileComplete(const QString &Path);

enum class EPdfPrintOutcome { Running, Done, Failed, Cancelled };

// One print of HtmlPath to PdfPath. Start returns at once; Finished is emitted once, when the PDF
// is complete, the print failed or it was cancelled. The browser may run for TimeoutMs; it is then
// killed and the print fails with "Превышено время формирования PDF.". After the browser has ended
// the PDF is looked for CheckCount times, CheckIntervalMs apart; when no complete file appears the
// print fails with "%s не создал PDF (код %d)." (the browser's name and exit code). A browser that
// cannot be started fails the print with the system's message.
class TPdfPrintJob : public QObject
{
    Q_OBJECT

public:
    TPdfPrintJob(TPdfBrowser Browser, QString HtmlPath, QString PdfPath, QString ProfileFolder,
                 TPdfPrintOptions Options = {}, QObject *Parent = nullptr);
    // A browser still running is killed.
    ~TPdfPrintJob() override;

    void Start();
    // Kills the browser and removes what it may have written; Finished follows once it has ended.
    // Nothing happens once the print has finished.
    void Cancel();
    // Runs a local event loop until Finished (at once when it is).
    void WaitForFinished();

    EPdfPrintOutcome Outcome() const { return FOutcome; }
    bool IsFinished() const { return FOutcome != EPdfPrintOutcome::Running; }
    // The message of a failed print, translated; empty otherwise.
    const QString &ErrorMessage() const { return FErrorMessage; }

signals:
    void Finished();

private:
    void BrowserEnded(int ExitCode);
    void CheckForPdf();
    void Finish(EPdfPrintOutcome Outcome, const QString &ErrorMessage = QString());

    TPdfBrowser FBrowser;
    QString FHtmlPath;
    QString FPdfPath;
    QString FProfileFolder;
    TPdfPrintOptions FOptions;
    QProcess FProcess;
    QTimer FTimeLimit;
    QTimer FCheckTimer;
    int FChecksDone = 0;
    int FExitCode = 0;
    bool FTimedOut = false;
    bool FCancelling = false;
    EPdfPrintOutcome FOutcome = EPdfPrintOutcome::Running;
    QString FErrorMessage;
};

} // namespace Quorvik
