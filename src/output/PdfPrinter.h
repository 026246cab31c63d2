#pragma once
// Printing an HTML file to PDF with a headless browser of the Chromium family. The browser's exit
// code is not trusted (a page it cannot open still ends with code 0 and no file): the PDF counts
// as made only when the file exists, is at least 1000 bytes long and begins with "%PDF".

#include <QString>
#include <QStringList>

namespace Quorvik {

// How long the browser may run and how often the finished file is looked for afterwards.
struct TPdfPrintOptions
{
    int TimeoutMs = 90000;
    int CheckCount = 150;
    int CheckIntervalMs = 100;
};

// The browser: the setting "PdfBrowser" of the section "Reports" (environment variable
// QUORVIK_PDF_BROWSER), a path or a program name looked up on the PATH; without the setting the
// first of chromium, chromium-browser, google-chrome and microsoft-edge on the PATH. Empty when
// none is found.
QString FindPdfBrowser();

// The browser's arguments: headless, off the network, a private profile folder, no header or
// footer on the pages. The sandbox is switched off only for a browser run by root, which it
// refuses to start otherwise.
QStringList PdfBrowserArguments(const QString &ProfileFolder, const QString &PdfPath, const QString &DocumentAddress,
                                int LoadTimeoutMs, bool RunningAsRoot);

// The file exists, has at least 1000 bytes and begins with "%PDF".
bool IsPdfFileComplete(const QString &Path);

// Starts the browser on HtmlPath and waits for it (the window does not respond meanwhile), then
// looks for the PDF between short pauses in which the window processes its messages. Throws
// EQuorvikError: the system's message when the browser cannot be started, "Превышено время
// формирования PDF." after the time limit (the browser is killed), and "Microsoft Edge не создал PDF
// (код %d)." with the exit code when no complete file appears.
void PrintHtmlToPdf(const QString &Browser, const QString &HtmlPath, const QString &PdfPath,
                    const QString &ProfileFolder, const TPdfPrintOptions &Options = {});

} // namespace Quorvik
