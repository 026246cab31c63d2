#include "PdfPrinter.h"

#include "ReportHtml.h"
#include "model/AppPaths.h"
#include "model/Localization.h"
#include "model/QuorvikError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace Quorvik {

namespace {

const qint64 MinimumPdfSize = 1000;

QString FindProgram(const QString &NameOrPath)
{
    if (NameOrPath.contains(QLatin1Char('/'))) {
        const QFileInfo info(NameOrPath);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(NameOrPath);
}

} // namespace

QString FindPdfBrowser()
{
    const QString configured =
        ReadSetting(QStringLiteral("Reports"), QStringLiteral("PdfBrowser"), "QUORVIK_PDF_BROWSER");
    if (!configured.isEmpty())
        return FindProgram(configured.trimmed());
    for (const char *name : {"chromium", "chromium-browser", "google-chrome", "microsoft-edge"}) {
        const QString path = FindProgram(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

QStringList PdfBrowserArguments(const QString &ProfileFolder, const QString &PdfPath, const QString &DocumentAddress,
                                int LoadTimeoutMs, bool RunningAsRoot)
{
    QStringList arguments{QStringLiteral("--headless"),
                          QStringLiteral("--disable-gpu"),
                          QStringLiteral("--no-first-run"),
                          QStringLiteral("--disable-background-mode"),
                          QStringLiteral("--disable-extensions"),
                          QStringLiteral("--disable-background-networking"),
                          QStringLiteral("--disable-component-update"),
                          QStringLiteral("--disable-sync"),
                          QStringLiteral("--no-pdf-header-footer"),
                          QStringLiteral("--print-to-pdf-no-header")};
    if (RunningAsRoot)
        arguments << QStringLiteral("--no-sandbox");
    arguments << QStringLiteral("--timeout=%1").arg(LoadTimeoutMs) << QStringLiteral("--user-data-dir=") + ProfileFolder
              << QStringLiteral("--print-to-pdf=") + PdfPath << DocumentAddress;
    return arguments;
}

bool IsPdfFileComplete(const QString &Path)
{
    QFile file(Path);
    if (file.size() < MinimumPdfSize || !file.open(QIODevice::ReadOnly))
        return false;
    return file.read(4) == "%PDF";
}

void PrintHtmlToPdf(const QString &Browser, const QString &HtmlPath, const QString &PdfPath,
                    const QString &ProfileFolder, const TPdfPrintOptions &Options)
{
    // The page is given the larger part of the time limit to load; the browser then prints what it has.
    const int loadTimeoutMs = Options.TimeoutMs * 2 / 3;
    QProcess process;
    process.setProgram(Browser);
    process.setArguments(
        PdfBrowserArguments(ProfileFolder, PdfPath, LocalFileAddress(HtmlPath), loadTimeoutMs, geteuid() == 0));
    process.setWorkingDirectory(QFileInfo(Browser).absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted())
        throw EQuorvikError(process.errorString());
    if (!process.waitForFinished(Options.TimeoutMs) && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
        throw EQuorvikError(Translate(QStringLiteral("Превышено время формирования PDF.")));
    }
    const int exitCode = process.exitCode();

    for (int check = 0; check < Options.CheckCount; ++check) {
        if (IsPdfFileComplete(PdfPath))
            return;
        if (check + 1 < Options.CheckCount) {
            QThread::msleep(static_cast<unsigned long>(Options.CheckIntervalMs));
            QCoreApplication::processEvents();
        }
    }
    throw EQuorvikError(TranslateFormat(QStringLiteral("Microsoft Edge не создал PDF (код %d)."), {exitCode}));
}

} // namespace Quorvik
