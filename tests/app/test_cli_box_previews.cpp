// quorvik-cli box-previews: the preview pictures of the box-type catalogue.

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

int RunBoxPreviews(const QStringList &Args, QByteArray *Out = nullptr)
{
    QProcess process;
    process.start(QDir(QuorvikTest::BinaryDir()).filePath(QStringLiteral("quorvik-cli")),
                  QStringList{QStringLiteral("box-previews")} + Args);
    if (!process.waitForStarted(30000) || !process.waitForFinished(60000)) {
        ADD_FAILURE() << "quorvik-cli did not run";
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (Out)
        *Out = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

TEST(CliBoxPreviewsTest, DrawsOnePictureForEveryConstruction)
{
    QTemporaryDir folder;
    const QString codes[] = {QStringLiteral("0200"), QStringLiteral("0201"), QStringLiteral("0202"),
                             QStringLiteral("0203"), QStringLiteral("0204"), QStringLiteral("0300"),
                             QStringLiteral("0409"), QStringLiteral("0422"), QStringLiteral("0426"),
                             QStringLiteral("0427")};
    QByteArray out;
    ASSERT_EQ(RunBoxPreviews({folder.path(), QStringLiteral("--catalog"),
                              QuorvikTest::SourceDir() + QStringLiteral("/data/box-types.ini")},
                             &out),
              0);
    EXPECT_EQ(out.count('\n'), 10);
    QSet<QByteArray> pictures;
    for (const QString &code : codes) {
        const QByteArray png = QuorvikTest::ReadAll(folder.filePath(code + QStringLiteral(".png")));
        ASSERT_GT(png.size(), 24) << code.toStdString();
        EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1A\n")) << code.toStdString();
        // IHDR: width and height, big-endian.
        EXPECT_EQ(qFromBigEndian<quint32>(png.constData() + 16), 600u) << code.toStdString();
        EXPECT_EQ(qFromBigEndian<quint32>(png.constData() + 20), 420u) << code.toStdString();
        pictures.insert(png);
    }
    // Every construction gets a drawing of its own blank.
    EXPECT_EQ(pictures.size(), 10);
}

TEST(CliBoxPreviewsTest, RefusesAWrongCommandLine)
{
    EXPECT_EQ(RunBoxPreviews({}), 2);
    QTemporaryDir folder;
    EXPECT_EQ(RunBoxPreviews({folder.path(), QStringLiteral("--colour")}), 2);
    EXPECT_EQ(RunBoxPreviews({folder.path(), QStringLiteral("--catalog"), folder.filePath(QStringLiteral("none.ini"))}),
              1);
}
