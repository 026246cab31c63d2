// The programs under the locales of our users' desktops: every file and every JSON answer is the
// same under a decimal-comma locale as under "C".

#include "CliRun.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace QuorvikTest;

namespace {

// The two runs may fall in different seconds: the time of saving and the improved result's name,
// which is stamped with the time the search ended, are left out of the comparison.
QByteArray WithoutSaveTime(QByteArray Bytes)
{
    static const QRegularExpression savedAt(QStringLiteral("\"savedAtLocal\":\"[^\"]*\""));
    static const QRegularExpression improvedName(QStringLiteral("RANDOM-[0-9]+"));
    return QString::fromLatin1(Bytes).replace(savedAt, QString()).replace(improvedName, QString()).toLatin1();
}

} // namespace

// The texts for people (show, the search's tables) follow the locale's conventions; the JSON
// answers and the files written do not.
TEST(CliLocale, FilesAndJsonAnswersAreTheSameUnderADecimalCommaLocale)
{
    const QString demo = SourceDir() + QStringLiteral("/examples/demo.quorvik.json");
    const QString product =
        QStringLiteral(R"({"productType":9,"lengthMm":62.5,"widthMm":58.25,"heightMm":40.5,"weightGram":350.5})");
    const QString box = QStringLiteral(R"({"lengthMm":380,"widthMm":271.5,"heightMm":271})");
    struct TCommand
    {
        QStringList Args;
        bool Json;
    };
    const QList<TCommand> commands = {
        {{QStringLiteral("show"), demo}, false},
        {{QStringLiteral("layout"), QStringLiteral("--product"), product, QStringLiteral("--box"), box}, true},
        {{QStringLiteral("pallet"), QStringLiteral("--box"), QStringLiteral("400.5,300.25,200"),
          QStringLiteral("--pallet"), QStringLiteral("1200 x 800"), QStringLiteral("--items"), QStringLiteral("12")},
         true},
        {{QStringLiteral("search"), demo, QStringLiteral("--improve"), QStringLiteral("--seed"), QStringLiteral("3"),
          QStringLiteral("--out"), QStringLiteral("OUT")},
         false},
    };
    QTemporaryDir dir;
    for (const auto &[command, json] : commands) {
        std::map<QString, QByteArray> files;
        std::map<QString, QString> answers;
        for (const char *locale : {"C.UTF-8", "ru_RU.UTF-8"}) {
            const QString out = dir.filePath(QString::fromLatin1(locale) + QStringLiteral(".quorvik.json"));
            QStringList args = command;
            args.replaceInStrings(QRegularExpression(QStringLiteral("^OUT$")), out);
            const TCliRun run = RunCli(args, {{QStringLiteral("LC_ALL"), QString::fromLatin1(locale)},
                                              {QStringLiteral("LANG"), QString::fromLatin1(locale)}});
            ASSERT_EQ(run.ExitCode, 0) << locale << ' ' << command.first().toStdString() << ": "
                                       << run.Err.toStdString();
            answers[QString::fromLatin1(locale)] = run.Out;
            if (command.contains(QStringLiteral("OUT")))
                files[QString::fromLatin1(locale)] = WithoutSaveTime(ReadAll(out));
        }
        if (json) {
            EXPECT_EQ(answers[QStringLiteral("C.UTF-8")], answers[QStringLiteral("ru_RU.UTF-8")])
                << command.first().toStdString();
        } else {
            EXPECT_TRUE(answers[QStringLiteral("ru_RU.UTF-8")].contains(QRegularExpression(QStringLiteral("\\d,\\d"))))
                << "people read the decimal comma: " << command.first().toStdString();
        }
        if (!files.empty()) {
            EXPECT_EQ(files[QStringLiteral("C.UTF-8")], files[QStringLiteral("ru_RU.UTF-8")]);
        }
    }
}
