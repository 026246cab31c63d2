// The PDF reports and the user guide driven through the window: a real report printed by the
// installed browser, a print that the user stops from the progress box while the window goes on
// answering, and the messages when no program opens the finished file.

#include "MainFormFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

using namespace QuorvikUiTest;

namespace {

class ReportWindowTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // The working folders of the reports are made here, to be seen gone afterwards.
        FEnvironment.Set("TMPDIR", TempPath(QStringLiteral("temp")));
        ASSERT_TRUE(QDir().mkpath(TempPath(QStringLiteral("temp"))));
        Start();
        Session().Products().push_back(SmallBottle(1));
        Session().StandardResults().push_back(
            GroupResult(QStringLiteral("9142-3"), 300, 200, 150, QStringLiteral("1")));
    }

    // A stand-in browser that writes the start of its PDF and then takes its time.
    QString SlowBrowser()
    {
        const QString path = TempPath(QStringLiteral("slow-browser"));
        QuorvikTest::WriteAll(path,
                              "#!/bin/sh\n"
                              "for a in \"$@\"; do case \"$a\" in --print-to-pdf=*) pdf=\"${a#--print-to-pdf=}\";; "
                              "esac; done\n"
                              "printf '%%PDF-1.4 partial' > \"$pdf\"\nexec sleep 30\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    bool WorkingFoldersGone() const { return QDir(TempPath(QStringLiteral("temp"))).isEmpty(); }
};

TEST_F(ReportWindowTest, TheProgressBoxStopsThePrintWhileTheWindowAnswers)
{
    FEnvironment.Set("QUORVIK_PDF_BROWSER", SlowBrowser());
    // Typed without its extension: the report goes to report.pdf.
    FFileAnswer = TempPath(QStringLiteral("report"));
    const QString pdf = FFileAnswer + QStringLiteral(".pdf");

    bool stopped = false;
    bool busy = false;
    QString label;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        // Stopped once the browser has begun to write, which an unresponsive window would not see.
        if (!box || !box->isVisible() || !QFile::exists(pdf))
            return;
        busy = box->minimum() == 0 && box->maximum() == 0;
        label = box->labelText();
        QPushButton *cancel = box->findChild<QPushButton *>();
        ASSERT_NE(cancel, nullptr);
        stopped = true;
        cancel->click();
    });
    ticker.start(20);
    Window().WriteStandardReport();
    ticker.stop();

    EXPECT_TRUE(stopped);
    EXPECT_TRUE(busy);
    EXPECT_EQ(label, QStringLiteral("Формирование PDF..."));
    // Stopping is no failure: no message, no half-written file, no working folder.
    EXPECT_TRUE(FMessages.empty()) << FMessages.front().Text.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(WorkingFoldersGone());
}

TEST_F(ReportWindowTest, AReportThatNoProgramOpensIsReported)
{
    FEnvironment.Set("QUORVIK_PDF_BROWSER", QString());
    FFileAnswer = TempPath(QStringLiteral("Отчёт.pdf"));
    Window().WriteStandardReport();
    EXPECT_TRUE(Messages(EMessageKind::Error).isEmpty()) << Messages(EMessageKind::Error).join(u'\n').toStdString();
    EXPECT_TRUE(QuorvikTest::ReadAll(FFileAnswer).startsWith("%PDF"));
    EXPECT_TRUE(WorkingFoldersGone());
    // The offscreen platform opens no document.
    EXPECT_EQ(Messages(EMessageKind::Warning),
              QStringList{QStringLiteral("Отчёт сохранён в файле «%1», но открыть его не удалось: нет программы для "
                                         "просмотра PDF.")
                              .arg(FFileAnswer)});
}

TEST_F(ReportWindowTest, AUserGuideThatNoProgramOpensIsReported)
{
    ASSERT_TRUE(QFile::exists(TMainForm::UserGuidePath()));
    Window().OpenUserGuide();
    EXPECT_EQ(Messages(EMessageKind::Error),
              QStringList{QStringLiteral("Не удалось открыть руководство пользователя «%1»: нет программы для "
                                         "просмотра таких файлов.")
                              .arg(TMainForm::UserGuidePath())});
}

} // namespace
