// Printing to PDF: a real print with the installed browser, and stand-in browsers (shell scripts)
// that prove the file checks do not trust the browser's exit code, that the time limit and a
// cancel stop the browser, and that the event loop runs while the browser works.

#include "OutputFixtures.h"
#include "output/PdfPrinter.h"
#include "output/ReportWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace QuorvikOutputTest;

// A browser that runs the shell commands Body; "$pdf" is the file it was asked to print to.
QString WriteFakeBrowser(const QTemporaryDir &Folder, const QByteArray &Body)
{
    const QString path = Folder.filePath(QStringLiteral("fake-browser.sh"));
    QuorvikTest::WriteAll(
        path,
        QByteArray("#!/bin/sh\n"
                   "pdf=\n"
                   "for a in \"$@\"; do case \"$a\" in --print-to-pdf=*) pdf=\"${a#--print-to-pdf=}\";; esac; done\n") +
            Body + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A stand-in browser under its own file name.
TPdfBrowser FakeBrowser(const QString &Path)
{
    return {Path, PdfBrowserName(Path)};
}

// Prints and waits; the message of a failed print, empty when the PDF was made.
QString PrintFailure(const TPdfBrowser &Browser, const QTemporaryDir &Folder, const TPdfPrintOptions &Options)
{
    TPdfPrintJob job(Browser, Folder.filePath(QStringLiteral("page.html")), Folder.filePath(QStringLiteral("out.pdf")),
                     Folder.filePath(QStringLiteral("profile")), Options);
    job.Start();
    job.WaitForFinished();
    EXPECT_EQ(job.Outcome(), job.ErrorMessage().isEmpty() ? EPdfPrintOutcome::Done : EPdfPrintOutcome::Failed);
    return job.ErrorMessage();
}

// Prints the report of the session with the browser and waits; the job's outcome.
EPdfPrintOutcome PrintReport(EReportKind Kind, const TQuorvikSession &Session, const TPdfBrowser &Browser,
                             const QString &PdfPath, const TPdfPrintOptions &Options)
{
    const auto files = PrepareReport(Kind, Session, PdfPath, QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    TPdfPrintJob job(Browser, files->HtmlPath(), PdfPath, files->ProfileFolder(), Options);
    job.Start();
    job.WaitForFinished();
    return job.Outcome();
}

// The title of a PDF as the browser writes it into the document information: UTF-16 in hexadecimal.
QByteArray PdfTitleEntry(const QString &Title)
{
    QByteArray utf16;
    for (const QChar c : Title)
        utf16 += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xFF));
    return "/Title <FEFF" + utf16.toHex().toUpper() + ">";
}

const TPdfPrintOptions QuickChecks{20000, 3, 10};

TEST(PdfPrinterTest, PrintsAnHtmlFileWithTheInstalledBrowser)
{
    const TPdfBrowser browser = FindPdfBrowser();
    ASSERT_FALSE(browser.Path.isEmpty()) << "no chromium on the PATH (scripts/install-deps.sh installs it)";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A folder with a blank, as a user's temporary folder may have.
    const QString folder = root.filePath(QStringLiteral("report folder"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/profile")));
    const QString html = folder + QStringLiteral("/report.html");
    QuorvikTest::WriteAll(html, QByteArray("\xEF\xBB\xBF<!doctype html><html><head><meta charset=\"utf-8\"></head>"
                                           "<body><h1>Отчёт</h1><p>Проверка печати.</p></body></html>\r\n"));
    const QString pdf = folder + QStringLiteral("/out.pdf");
    TPdfPrintJob job(browser, html, pdf, folder + QStringLiteral("/profile"), {30000, 50, 100});
    job.Start();
    job.WaitForFinished();
    EXPECT_EQ(job.Outcome(), EPdfPrintOutcome::Done) << job.ErrorMessage().toStdString();
    EXPECT_TRUE(IsPdfFileComplete(pdf));
    EXPECT_EQ(QuorvikTest::ReadAll(pdf).left(5), QByteArray("%PDF-"));
}

TEST(PdfPrinterTest, WritesTheStandardReportAndRemovesItsWorkingFolder)
{
    const TPdfBrowser browser = FindPdfBrowser();
    ASSERT_FALSE(browser.Path.isEmpty());
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    TEnvironmentGuard environment;
    const QString temporary = root.filePath(QStringLiteral("temp"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    environment.Set("TMPDIR", temporary);
    TQuorvikSession session;
    FillReportSession(session);
    const QString pdf = root.filePath(QStringLiteral("report.pdf"));
    QuorvikTest::WriteAll(pdf, QByteArray(2000, 'x')); // an earlier file is replaced
    EXPECT_EQ(PrintReport(EReportKind::Standard, session, browser, pdf, {30000, 50, 100}), EPdfPrintOutcome::Done);
    EXPECT_TRUE(IsPdfFileComplete(pdf));
    const QByteArray bytes = QuorvikTest::ReadAll(pdf);
    // The packing diagrams were found by the browser and printed.
    EXPECT_GE(bytes.count("/Subtype /Image"), 2);
    // The PDF carries the report's title, not the name of the HTML file.
    EXPECT_TRUE(bytes.contains(PdfTitleEntry(QStringLiteral("Отчёт по унификации стандартных ящиков"))));
    // The working folder is gone (the browser may keep files of its own there).
    EXPECT_TRUE(QDir(temporary)
                    .entryList({QStringLiteral("Velinor-Quorvik-Report-*")}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
}

TEST(PdfPrinterTest, ReportsFailureWhenNoCompletePdfAppears)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct TCase
    {
        const char *Body;
        const char *Expected; // empty: the print counts as done
    };
    const TCase cases[] = {
        {"exit 0", "fake-browser.sh не создал PDF (код 0)."},
        {"exit 3", "fake-browser.sh не создал PDF (код 3)."},
        {"printf '%%PDF-1.4 short' > \"$pdf\"", "fake-browser.sh не создал PDF (код 0)."},
        {"head -c 2000 /dev/zero > \"$pdf\"", "fake-browser.sh не создал PDF (код 0)."},
        {"{ printf '%%PDF-1.4\\n'; head -c 2000 /dev/zero; } > \"$pdf\"; exit 1", ""},
    };
    for (const TCase &c : cases) {
        QFile::remove(folder.filePath(QStringLiteral("out.pdf")));
        const TPdfBrowser browser = FakeBrowser(WriteFakeBrowser(folder, c.Body));
        EXPECT_EQ(PrintFailure(browser, folder, QuickChecks), QString::fromUtf8(c.Expected)) << c.Body;
    }
}

TEST(PdfPrinterTest, AFailedReportLeavesNoWorkingFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    TEnvironmentGuard environment;
    const QString temporary = root.filePath(QStringLiteral("temp"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    environment.Set("TMPDIR", temporary);
    TQuorvikSession session;
    FillReportSession(session);
    const TPdfBrowser browser = FakeBrowser(WriteFakeBrowser(root, "exit 0"));
    const QString pdf = root.filePath(QStringLiteral("report.pdf"));
    // An earlier report at the chosen path must not pass for the new one.
    QuorvikTest::WriteAll(pdf, QByteArray("%PDF-1.4\n") + QByteArray(2000, ' '));
    EXPECT_EQ(PrintReport(EReportKind::Improvement, session, browser, pdf, QuickChecks), EPdfPrintOutcome::Failed);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(QDir(temporary).isEmpty());
}

TEST(PdfPrinterTest, KillsABrowserThatRunsTooLong)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const TPdfBrowser browser = FakeBrowser(WriteFakeBrowser(folder, "exec sleep 30"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(PrintFailure(browser, folder, {300, 3, 10}), QStringLiteral("Превышено время формирования PDF."));
    EXPECT_LT(clock.elapsed(), 20000);
}

TEST(PdfPrinterTest, TheEventLoopRunsWhileTheBrowserWorksAndACancelStopsIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A browser that starts writing its file and then takes its time.
    const TPdfBrowser browser =
        FakeBrowser(WriteFakeBrowser(folder, "printf '%%PDF-1.4 partial' > \"$pdf\"; exec sleep 30"));
    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
    TPdfPrintJob job(browser, folder.filePath(QStringLiteral("page.html")), pdf,
                     folder.filePath(QStringLiteral("profile")));
    int finishedSignals = 0;
    QObject::connect(&job, &TPdfPrintJob::Finished, [&] { ++finishedSignals; });
    job.Start();
    EXPECT_FALSE(job.IsFinished());
    // Timers fire while the browser runs; the last one cancels once the browser has written.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        if (QFile::exists(pdf))
            job.Cancel();
    });
    ticker.start(20);
    QElapsedTimer clock;
    clock.start();
    job.WaitForFinished();
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_GE(ticks, 1);
    EXPECT_EQ(job.Outcome(), EPdfPrintOutcome::Cancelled);
    EXPECT_TRUE(job.ErrorMessage().isEmpty());
    EXPECT_EQ(finishedSignals, 1);
    // What the stopped browser wrote is gone.
    EXPECT_FALSE(QFile::exists(pdf));
    job.Cancel();
    EXPECT_EQ(finishedSignals, 1);
}

TEST(PdfPrinterTest, ABrowserThatCannotStartGivesTheSystemMessage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_FALSE(
        PrintFailure(FakeBrowser(folder.filePath(QStringLiteral("missing-browser"))), folder, QuickChecks).isEmpty());
}

TEST(PdfPrinterTest, ArgumentsKeepTheSandboxForOrdinaryUsers)
{
    const QStringList user =
        PdfBrowserArguments(QStringLiteral("/tmp/a b/edge-profile"), QStringLiteral("/tmp/a b/o.pdf"),
                            QStringLiteral("file:///tmp/a b/report.html"), 60000, false);
    const QStringList root = PdfBrowserArguments(QStringLiteral("/p"), QStringLiteral("/o.pdf"),
                                                 QStringLiteral("file:///r.html"), 60000, true);
    EXPECT_FALSE(user.contains(QStringLiteral("--no-sandbox")));
    EXPECT_TRUE(root.contains(QStringLiteral("--no-sandbox")));
    for (const char *flag : {"--headless", "--no-pdf-header-footer", "--disable-background-networking",
                             "--disable-component-update", "--disable-sync", "--no-first-run", "--timeout=60000"})
        EXPECT_TRUE(user.contains(QString::fromLatin1(flag))) << flag;
    EXPECT_TRUE(user.contains(QStringLiteral("--user-data-dir=/tmp/a b/edge-profile")));
    EXPECT_TRUE(user.contains(QStringLiteral("--print-to-pdf=/tmp/a b/o.pdf")));
    EXPECT_EQ(user.constLast(), QStringLiteral("file:///tmp/a b/report.html"));
}

TEST(PdfPrinterTest, TheBrowserSettingNamesAProgram)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TEnvironmentGuard environment;
    environment.Set("LOCALAPPDATA", folder.filePath(QStringLiteral("local")));
    const QString fake = WriteFakeBrowser(folder, "exit 0");
    environment.Set("QUORVIK_PDF_BROWSER", fake);
    EXPECT_EQ(FindPdfBrowser().Path, fake);
    EXPECT_EQ(FindPdfBrowser().Name, QStringLiteral("fake-browser.sh"));
    // A configured browser that is not there: no path, and the messages name what was looked for.
    environment.Set("QUORVIK_PDF_BROWSER", QStringLiteral("/opt/edge/msedge"));
    EXPECT_TRUE(FindPdfBrowser().Path.isEmpty());
    EXPECT_EQ(FindPdfBrowser().Name, QStringLiteral("Microsoft Edge"));
    environment.Set("QUORVIK_PDF_BROWSER", QStringLiteral("sh"));
    EXPECT_TRUE(FindPdfBrowser().Path.endsWith(QStringLiteral("/sh")));
}

TEST(PdfPrinterTest, MessagesNameTheBrowserByItsProgram)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/usr/bin/chromium", "Chromium"},
        {"/usr/bin/chromium-browser", "Chromium"},
        {"/usr/bin/google-chrome-stable", "Google Chrome"},
        {"/usr/bin/microsoft-edge", "Microsoft Edge"},
        {"C:/Program Files (x86)/Microsoft/Edge/Application/msedge.exe", "Microsoft Edge"},
        {"/opt/tools/print-html", "print-html"},
    };
    for (const auto &[path, name] : cases)
        EXPECT_EQ(PdfBrowserName(QString::fromUtf8(path)), QString::fromUtf8(name)) << path;
}

} // namespace
