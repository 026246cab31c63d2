// The board's ECT in the project file: a key of the board written only when set.

#include "model/Models.h"
#include "model/ProjectIO.h"

#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Quorvik;
using QuorvikTest::ReadAll;
using QuorvikTest::WithoutTimestamp;

namespace {

// The demo project with its board object's last key followed by Extra.
QString DemoWithBoard(const QTemporaryDir &Dir, const QByteArray &Extra)
{
    QByteArray bytes = ReadAll(QuorvikTest::SourceDir() + QStringLiteral("/examples/demo.quorvik.json"));
    const qsizetype at = bytes.indexOf("\"autoSelectSheetFormat\":");
    const qsizetype end = bytes.indexOf('}', at);
    bytes.insert(end, Extra);
    const QString path = Dir.filePath(QStringLiteral("demo.quorvik.json"));
    QuorvikTest::WriteAll(path, bytes);
    return path;
}

} // namespace

TEST(ProjectBoardEct, AProjectWithoutTheEctIsWrittenAsBefore)
{
    QTemporaryDir dir;
    const QByteArray stored = ReadAll(QuorvikTest::SourceDir() + QStringLiteral("/examples/demo.quorvik.json"));
    ASSERT_FALSE(stored.contains("ectKnPerM"));
    TQuorvikSession session;
    LoadProjectFile(session, DemoWithBoard(dir, QByteArray()));
    EXPECT_EQ(session.Cardboard().EctKnPerM, 0);
    EXPECT_EQ(WithoutTimestamp(ProjectFileBytes(session)), WithoutTimestamp(stored));
    session.Reset();
    EXPECT_FALSE(ProjectFileBytes(session).contains("ectKnPerM"));
}

TEST(ProjectBoardEct, ASetEctFollowsTheBoardsKeysAndReadsBack)
{
    QTemporaryDir dir;
    TQuorvikSession session;
    session.Cardboard().EctKnPerM = 5.45;
    const QString path = dir.filePath(QStringLiteral("ect.quorvik.json"));
    SaveProjectFile(session, path);
    EXPECT_TRUE(ReadAll(path).contains(R"("autoSelectSheetFormat":false,"ectKnPerM":5.45},"standardParameters")"));
    TQuorvikSession loaded;
    LoadProjectFile(loaded, path);
    EXPECT_DOUBLE_EQ(loaded.Cardboard().EctKnPerM, 5.45);
}

TEST(ProjectBoardEct, AValueThatIsNoEctReadsAsNotSet)
{
    for (const char *extra :
         {",\"ectKnPerM\":-3", ",\"ectKnPerM\":\"abc\"", ",\"ectKnPerM\":0", ",\"ectKnPerM\":null"}) {
        QTemporaryDir dir;
        TQuorvikSession session;
        session.Cardboard().EctKnPerM = 9;
        LoadProjectFile(session, DemoWithBoard(dir, extra));
        EXPECT_EQ(session.Cardboard().EctKnPerM, 0) << extra;
        EXPECT_FALSE(ProjectFileBytes(session).contains("ectKnPerM")) << extra;
    }
}
