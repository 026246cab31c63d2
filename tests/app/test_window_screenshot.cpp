// The window program's screenshot mode: a picture of one step of a project, without a display and
// without touching the per-user automatic save.

#include "CliRun.h"

#include <QDir>
#include <QTemporaryDir>

using namespace QuorvikTest;

namespace {

// Width and height from the header of a PNG file, or (0, 0) for anything else.
std::pair<int, int> PngSize(const QByteArray &Bytes)
{
    if (!Bytes.startsWith("\x89PNG\r\n\x1a\n") || Bytes.size() < 24)
        return {0, 0};
    auto word = [&Bytes](int At) {
        return int(quint8(Bytes[At])) << 24 | int(quint8(Bytes[At + 1])) << 16 | int(quint8(Bytes[At + 2])) << 8 |
               int(quint8(Bytes[At + 3]));
    };
    return {word(16), word(20)};
}

} // namespace

TEST(WindowScreenshot, DrawsTheStepAfterItsSearchesAndLeavesNoAutomaticSave)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::map<QString, QString> environment{{QStringLiteral("LOCALAPPDATA"), folder.filePath("local")},
                                                 {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                                                 {QStringLiteral("QUORVIK_LEGACY_DB"), QString()}};
    const QString demo = SourceDir() + QStringLiteral("/examples/demo.quorvik.json");
    const QString picture = folder.filePath(QStringLiteral("step12.png"));

    // The last step needs both searches: they run first, and the picture has the size asked for.
    const TCliRun run = RunProgram(QStringLiteral("quorvik"),
                                   {QStringLiteral("--screenshot"), QStringLiteral("12"), picture,
                                    QStringLiteral("--size"), QStringLiteral("920x600"), demo},
                                   environment);
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(PngSize(ReadAll(picture)), std::make_pair(920, 600));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("local/Velinor/Quorvik/last-session.quorvik.json"))));

    struct TCase
    {
        QStringList Args;
        int ExitCode;
    };
    const TCase refused[] = {
        {{QStringLiteral("--screenshot"), QStringLiteral("13"), picture, demo}, 1},
        {{QStringLiteral("--screenshot"), QStringLiteral("x"), picture, demo}, 2},
        {{QStringLiteral("--screenshot"), QStringLiteral("1"), picture, QStringLiteral("--size"),
          QStringLiteral("wide"), demo},
         2},
        // A new task has no products: the search refuses it, and the program says so instead of
        // stopping on the error.
        {{QStringLiteral("--screenshot"), QStringLiteral("8"), picture}, 1},
    };
    for (const TCase &test : refused) {
        const TCliRun bad = RunProgram(QStringLiteral("quorvik"), test.Args, environment);
        EXPECT_EQ(bad.ExitCode, test.ExitCode) << test.Args.join(u' ').toStdString();
        EXPECT_FALSE(bad.Err.isEmpty()) << test.Args.join(u' ').toStdString();
    }
}
