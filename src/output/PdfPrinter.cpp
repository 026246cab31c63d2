#include "PdfPrinter.h"

#include "ReportHtml.h"
#include "model/AppPaths.h"
#include "model/Localization.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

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

TPdfBrowser FindPdfBrowser()
{
    const QString configured =
        ReadSetting(QStringLiteral("Reports"), QStringLiteral("PdfBrowser"), "QUORVIK_PDF_BROWSER").trimmed();
    if (!configured.isEmpty())
        return {FindProgram(configured), PdfBrowserName(configured)};
    for (const char *name : {"chromium", "chromium-browser", "google-chrome", "microsoft-edge"}) {
        const QString path = FindProgram(QString::fromLatin1(name));
        if (!path.isEmpty())
            return {path, PdfBrowserName(path)};
    }
    return {QString(), PdfBrowserName(QStringLiteral("chromium"))};
}

QString PdfBrowserName(const QString &ProgramPath)
{
    const QString fileName = QFileInfo(ProgramPath).fileName();
    const QString program = QFileInfo(ProgramPath).completeBaseName().toLower();
    struct TKnownBrowser
    {
        const char *Name;
        std::initializer_list<const char *> Programs;
    };
    static const TKnownBrowser known[] = {
        {"Chromium", {"chromium", "chromium-browser"}},
        {"Google Chrome", {"google-chrome", "google-chrome-stable", "chrome"}},
        {"Microsoft Edge", {"microsoft-edge", "microsoft-edge-stable", "msedge"}},
    };
    for (const TKnownBrowser &browser : known)
        for (const char *name : browser.Programs)
            if (program == QLatin1String(name))
                return QString::fromLatin1(browser.Name);
    return fileName;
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

TPdfPrintJob::TPdfPrintJob(TPdfBrowser Browser, QString HtmlPath, QString PdfPath, QString ProfileFolder,
                           TPdfPrintOptions Options, QObject *Parent)
    : QObject(Parent), FBrowser(std::move(Browser)), FHtmlPath(std::move(HtmlPath)), FPdfPath(std::move(PdfPath)),
      FProfileFolder(std::move(ProfileFolder)), FOptions(Options)
{
    FTimeLimit.setSingleShot(true);
    FCheckTimer.setSingleShot(true);
    connect(&FTimeLimit, &QTimer::timeout, this, [this] {
        FTimedOut = true;
        FProcess.kill();
    });
    connect(&FCheckTimer, &QTimer::timeout, this, &TPdfPrintJob::CheckForPdf);
    connect(&FProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError Error) {
        if (Error == QProcess::FailedToStart && !IsFinished())
            Finish(EPdfPrintOutcome::Failed, FProcess.errorString());
    });
    connect(&FProcess, &QProcess::finished, this, [this](int ExitCode) { BrowserEnded(ExitCode); });
}

TPdfPrintJob::~TPdfPrintJob()
{
    // Quiet, so that no signal reaches a job half destroyed.
    FProcess.disconnect(this);
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
}

void TPdfPrintJob::Start()
{
    // The page is given the larger part of the time limit to load; the browser then prints what it has.
    const int loadTimeoutMs = FOptions.TimeoutMs * 2 / 3;
    FProcess.setProgram(FBrowser.Path);
    FProcess.setArguments(
        PdfBrowserArguments(FProfileFolder, FPdfPath, LocalFileAddress(FHtmlPath), loadTimeoutMs, geteuid() == 0));
    FProcess.setWorkingDirectory(QFileInfo(FBrowser.Path).absolutePath());
    FProcess.setStandardInputFile(QProcess::nullDevice());
    FProcess.setStandardOutputFile(QProcess::nullDevice());
    FProcess.setStandardErrorFile(QProcess::nullDevice());
    FTimeLimit.start(FOptions.TimeoutMs);
    FProcess.start();
}

void TPdfPrintJob::Cancel()
{
    if (IsFinished())
        return;
    if (FProcess.state() != QProcess::NotRunning) {
        FCancelling = true;
        FProcess.kill();
        return;
    }
    // The browser has ended and the file is being looked for.
    Finish(EPdfPrintOutcome::Cancelled);
}

void TPdfPrintJob::WaitForFinished()
{
    if (IsFinished())
        return;
    QEventLoop loop;
    connect(this, &TPdfPrintJob::Finished, &loop, &QEventLoop::quit);
    loop.exec();
}

void TPdfPrintJob::BrowserEnded(int ExitCode)
{
    FTimeLimit.stop();
    if (IsFinished())
        return;
    if (FCancelling) {
        Finish(EPdfPrintOutcome::Cancelled);
    } else if (FTimedOut) {
        Finish(EPdfPrintOutcome::Failed, Translate(QStringLiteral("Превышено время формирования PDF.")));
    } else {
        FExitCode = ExitCode;
        FChecksDone = 0;
        CheckForPdf();
    }
}

void TPdfPrintJob::CheckForPdf()
{
    if (IsFinished())
        return;
    if (IsPdfFileComplete(FPdfPath)) {
        Finish(EPdfPrintOutcome::Done);
    } else if (++FChecksDone >= FOptions.CheckCount) {
        Finish(EPdfPrintOutcome::Failed,
               TranslateFormat(QStringLiteral("%s не создал PDF (код %d)."), {FBrowser.Name, FExitCode}));
    } else {
        FCheckTimer.start(FOptions.CheckIntervalMs);
    }
}

void TPdfPrintJob::Finish(EPdfPrintOutcome Outcome, const QString &ErrorMessage)
{
    FTimeLimit.stop();
    FCheckTimer.stop();
    // A cancelled print leaves no half-written file behind.
    if (Outcome == EPdfPrintOutcome::Cancelled)
        QFile::remove(FPdfPath);
    FOutcome = Outcome;
    FErrorMessage = ErrorMessage;
    emit Finished();
}

} // namespace Quorvik
