// Printing to PDF: a real print with the installed browser, and stand-in browsers (shell scripts)
// that prove the file checks do not trust the browser's exit code.

#include "OutputFixtures.h"
#include "model/QuorvikError.h"
#include "output/PdfPrinter.h"
#include "output/ReportWriter.h"

#include <QFile>
#include <QTemporaryDir>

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

QString PrintFailure(const QString &Browser, const QTemporaryDir &Folder, const TPdfPrintOptions &Options)
{
    try {
        PrintHtmlToPdf(Browser, Folder.filePath(QStringLiteral("page.html")),
                       Folder.filePath(QStringLiteral("out.pdf")), Folder.filePath(QStringLiteral("profile")), Options);
    } catch (const EQuorvikError &error) {
        return error.Message();
    }
    return QString();
}

const TPdfPrintOptions QuickChecks{20000, 3, 10};

TEST(PdfPrinterTest, PrintsAnHtmlFileWithTheInstalledBrowser)
{
    const QString browser = FindPdfBrowser();
    ASSERT_FALSE(browser.isEmpty()) << "no chromium on the PATH (scripts/install-deps.sh installs it)";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A folder with a blank, as a user's temporary folder may have.
    const QString folder = root.filePath(QStringLiteral("report folder"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/profile")));
    const QString html = folder + QStringLiteral("/report.html");
    QuorvikTest::WriteAll(html, QByteArray("\xEF\xBB\xBF<!doctype html><html><head><meta charset=\"utf-8\"></head>"
                                           "<body><h1>Отчёт</h1><p>Проверка печати.</p></body></html>\r\n"));
    const QString pdf = folder + QStringLiteral("/out.pdf");
    PrintHtmlToPdf(browser, html, pdf, folder + QStringLiteral("/profile"), {30000, 50, 100});
    EXPECT_TRUE(IsPdfFileComplete(pdf));
    EXPECT_EQ(QuorvikTest::ReadAll(pdf).left(5), QByteArray("%PDF-"));
}

TEST(PdfPrinterTest, WritesTheStandardReportAndRemovesItsWorkingFolder)
{
    const QString browser = FindPdfBrowser();
    ASSERT_FALSE(browser.isEmpty());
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
    WriteReportPdf(EReportKind::rkStandard, session, browser, pdf, QDateTime(QDate(2026, 12, 13), QTime(9, 0)),
                   {30000, 50, 100});
    EXPECT_TRUE(IsPdfFileComplete(pdf));
    // The packing diagrams were found by the browser and printed.
    EXPECT_GE(QuorvikTest::ReadAll(pdf).count("/Subtype /Image"), 2);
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
        {"exit 0", "Microsoft Edge не создал PDF (код 0)."},
        {"exit 3", "Microsoft Edge не создал PDF (код 3)."},
        {"printf '%%PDF-1.4 short' > \"$pdf\"", "Microsoft Edge не создал PDF (код 0)."},
        {"head -c 2000 /dev/zero > \"$pdf\"", "Microsoft Edge не создал PDF (код 0)."},
        {"{ printf '%%PDF-1.4\\n'; head -c 2000 /dev/zero; } > \"$pdf\"; exit 1", ""},
    };
    for (const TCase &c : cases) {
        QFile::remove(folder.filePath(QStringLiteral("out.pdf")));
        const QString browser = WriteFakeBrowser(folder, c.Body);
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
    const QString browser = WriteFakeBrowser(root, "exit 0");
    const QString pdf = root.filePath(QStringLiteral("report.pdf"));
    // An earlier report at the chosen path must not pass for the new one.
    QuorvikTest::WriteAll(pdf, QByteArray("%PDF-1.4\n") + QByteArray(2000, ' '));
    EXPECT_THROW(
        WriteReportPdf(EReportKind::rkImprovement, session, browser, pdf, QDateTime::currentDateTime(), QuickChecks),
        EQuorvikError);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(QDir(temporary).isEmpty());
}

TEST(PdfPrinterTest, KillsABrowserThatRunsTooLong)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString browser = WriteFakeBrowser(folder, "exec sleep 30");
    EXPECT_EQ(PrintFailure(browser, folder, {300, 3, 10}), QStringLiteral("Превышено время формирования PDF."));
}

TEST(PdfPrinterTest, ABrowserThatCannotStartGivesTheSystemMessage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_FALSE(PrintFailure(folder.filePath(QStringLiteral("missing-browser")), folder, QuickChecks).isEmpty());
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
    EXPECT_EQ(FindPdfBrowser(), fake);
    environment.Set("QUORVIK_PDF_BROWSER", folder.filePath(QStringLiteral("nothing-here")));
    EXPECT_TRUE(FindPdfBrowser().isEmpty());
    environment.Set("QUORVIK_PDF_BROWSER", QStringLiteral("sh"));
    EXPECT_TRUE(FindPdfBrowser().endsWith(QStringLiteral("/sh")));
}

} // namespace
