// quorvik-cli layout and pack: the calculators of one product in one box and of one packer.

#include "support/TestSupport.h"

#include "model/Json.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

using namespace Quorvik;

namespace {

struct TCalculatorRun
{
    int ExitCode = -1;
    QList<QByteArray> Lines;
    QString Err;
};

TCalculatorRun RunCalculator(const QStringList &Args, const QByteArray &Input = {})
{
    QProcess process;
    process.start(QDir(QuorvikTest::BinaryDir()).filePath(QStringLiteral("quorvik-cli")), Args);
    TCalculatorRun run;
    if (!process.waitForStarted(30000)) {
        ADD_FAILURE() << "quorvik-cli did not start";
        return run;
    }
    process.write(Input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << "quorvik-cli did not finish";
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Lines = process.readAllStandardOutput().split('\n');
    if (!run.Lines.isEmpty() && run.Lines.back().isEmpty())
        run.Lines.removeLast();
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TJsonValue ParseLine(const QByteArray &Line)
{
    TJsonValue value;
    EXPECT_TRUE(ParseJson(Line, value)) << Line.constData();
    EXPECT_TRUE(value.IsObject()) << Line.constData();
    return value;
}

double Member(const TJsonValue &Object, const char *Key)
{
    const TJsonValue *value = Object.Find(QLatin1String(Key));
    EXPECT_TRUE(value && value->IsNumber()) << Key;
    return value ? value->AsDouble() : -1;
}

QString TextMember(const TJsonValue &Object, const char *Key)
{
    const TJsonValue *value = Object.Find(QLatin1String(Key));
    EXPECT_TRUE(value && value->IsString()) << Key;
    return value ? value->Text() : QString();
}

// 58 mm cans with a 2 mm gap: 30 a layer in 400 × 300, two layers in 210.
const char *const CanProduct =
    R"({"productType":1,"lengthMm":58,"diameterMm":58,"heightMm":100,"gapLengthMm":2,"allowBottom":true})";

} // namespace

TEST(CliLayout, OneProductInOneBox)
{
    const TCalculatorRun run =
        RunCalculator({QStringLiteral("layout"), QStringLiteral("--product"), QString::fromLatin1(CanProduct),
                       QStringLiteral("--box"), QStringLiteral(R"({"lengthMm":400,"widthMm":300,"heightMm":210})")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    ASSERT_EQ(run.Lines.size(), 1);
    const TJsonValue answer = ParseLine(run.Lines[0]);
    EXPECT_EQ(Member(answer, "items"), 60);
    EXPECT_EQ(Member(answer, "planeCount"), 30);
    EXPECT_EQ(Member(answer, "layers"), 2);
    EXPECT_EQ(TextMember(answer, "orientation"), QStringLiteral("на дно"));

    // The box as three numbers gives the same answer; a product that is not JSON is refused.
    const TCalculatorRun sized =
        RunCalculator({QStringLiteral("layout"), QStringLiteral("--product"), QString::fromLatin1(CanProduct),
                       QStringLiteral("--box-size"), QStringLiteral("400,300,210")});
    ASSERT_EQ(sized.ExitCode, 0);
    EXPECT_EQ(sized.Lines, run.Lines);
    const TCalculatorRun broken =
        RunCalculator({QStringLiteral("layout"), QStringLiteral("--product"), QStringLiteral("{oops"),
                       QStringLiteral("--box-size"), QStringLiteral("400,300,210")});
    EXPECT_NE(broken.ExitCode, 0);
    EXPECT_TRUE(broken.Lines.isEmpty());
}

TEST(CliLayout, BatchAnswersEveryLineAndNamesTheBrokenOne)
{
    const QByteArray input = QByteArray("{\"product\":") + CanProduct +
                             ",\"box\":{\"lengthMm\":400,\"widthMm\":300,\"heightMm\":210}}\n"
                             "{\"product\":{\"productType\":1,\n"
                             "\n"
                             "{\"product\":{\"productType\":9,\"weightGram\":1000,\"maxBoxWeightKg\":20},"
                             "\"box\":{\"lengthMm\":400,\"widthMm\":300,\"heightMm\":200}}\n"
                             "{\"product\":{\"productType\":\"can\"},\"box\":{}}\n";
    const TCalculatorRun run = RunCalculator({QStringLiteral("layout"), QStringLiteral("--batch")}, input);
    EXPECT_EQ(run.ExitCode, 1);     // some lines failed
    ASSERT_EQ(run.Lines.size(), 4); // the blank line gets no answer
    EXPECT_EQ(Member(ParseLine(run.Lines[0]), "items"), 60);

    const TJsonValue broken = ParseLine(run.Lines[1]);
    EXPECT_EQ(Member(broken, "line"), 2);
    EXPECT_TRUE(TextMember(broken, "error").startsWith(QStringLiteral("line 2:")));
    EXPECT_EQ(broken.Find(QStringLiteral("items")), nullptr);

    // Bulk goods of 24 kg over a 20 kg limit: nothing, without orientation.
    const TJsonValue bulk = ParseLine(run.Lines[2]);
    EXPECT_EQ(Member(bulk, "items"), 0);
    EXPECT_EQ(TextMember(bulk, "orientation"), QString());

    const TJsonValue wrongType = ParseLine(run.Lines[3]);
    EXPECT_EQ(Member(wrongType, "line"), 5);
    EXPECT_TRUE(TextMember(wrongType, "error").contains(QStringLiteral("productType")));
}

TEST(CliPack, EllipsesWithPlacements)
{
    // 100 × 60 ellipses standing in 300 × 200: five columns of two.
    const TCalculatorRun run =
        RunCalculator({QStringLiteral("pack"), QStringLiteral("ellipses"), QStringLiteral("300"), QStringLiteral("200"),
                       QStringLiteral("100"), QStringLiteral("60"), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("--placements")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    ASSERT_EQ(run.Lines.size(), 1);
    const TJsonValue answer = ParseLine(run.Lines[0]);
    EXPECT_EQ(Member(answer, "count"), 10);
    EXPECT_EQ(Member(answer, "method"), 2);
    const TJsonValue *placements = answer.Find(QStringLiteral("placements"));
    ASSERT_TRUE(placements && placements->IsArray());
    ASSERT_EQ(placements->Items().size(), 10u);
    for (const TJsonValue &item : placements->Items()) {
        EXPECT_EQ(Member(item, "width"), 60);
        EXPECT_EQ(Member(item, "height"), 100);
        EXPECT_EQ(Member(item, "angle"), 0);
        EXPECT_GE(Member(item, "centerX") - 30, -1e-9);
        EXPECT_LE(Member(item, "centerX") + 30, 300 + 1e-9);
        EXPECT_GE(Member(item, "centerY") - 50, -1e-9);
        EXPECT_LE(Member(item, "centerY") + 50, 200 + 1e-9);
    }

    // The same in batch form, next to a line with the wrong number of arguments.
    const TCalculatorRun batch =
        RunCalculator({QStringLiteral("pack"), QStringLiteral("--batch")},
                      "{\"kind\":\"ellipses\",\"args\":[300,200,100,60,0,0],\"placements\":true}\n"
                      "{\"kind\":\"circles\",\"args\":[400,300]}\n");
    ASSERT_EQ(batch.Lines.size(), 2);
    EXPECT_EQ(batch.Lines[0], run.Lines[0]);
    EXPECT_EQ(Member(ParseLine(batch.Lines[1]), "line"), 2);
}
