// quorvik-cli layout, pack and diagram: the calculators of one product in one box and of one packer,
// and the picture of a pattern.

#include "support/TestSupport.h"

#include "model/Json.h"
#include "model/ProjectIO.h"
#include "search/LayoutDetails.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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

// 58 mm cans with a 2 mm gap: 30 a layer in 400 × 300 by the legacy packer (33 in the best known
// pattern, nested rows), two layers in 210.
const char *const CanProduct =
    R"({"productType":1,"lengthMm":58,"diameterMm":58,"heightMm":100,"gapLengthMm":2,"allowBottom":true})";

} // namespace

TEST(CliLayout, OneProductInOneBox)
{
    const TCalculatorRun run =
        RunCalculator({QStringLiteral("layout"), QStringLiteral("--product"), QString::fromLatin1(CanProduct),
                       QStringLiteral("--box"), QStringLiteral(R"({"lengthMm":400,"widthMm":300,"heightMm":210})"),
                       QStringLiteral("--patterns"), QStringLiteral("legacy")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    ASSERT_EQ(run.Lines.size(), 1);
    const TJsonValue answer = ParseLine(run.Lines[0]);
    EXPECT_EQ(Member(answer, "items"), 60);
    EXPECT_EQ(Member(answer, "planeCount"), 30);
    EXPECT_EQ(Member(answer, "layers"), 2);
    EXPECT_EQ(TextMember(answer, "orientation"), QStringLiteral("на дно"));

    // The box as three numbers gives the same answer; a product that is not JSON is refused.
    const TCalculatorRun sized = RunCalculator({QStringLiteral("layout"), QStringLiteral("--product"),
                                                QString::fromLatin1(CanProduct), QStringLiteral("--box-size"),
                                                QStringLiteral("400,300,210"), QStringLiteral("--patterns=legacy")});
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
    const TCalculatorRun run = RunCalculator(
        {QStringLiteral("layout"), QStringLiteral("--batch"), QStringLiteral("--patterns"), QStringLiteral("legacy")},
        input);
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

TEST(CliLayout, BestKnownPatternsByDefault)
{
    const QStringList layout{QStringLiteral("layout"), QStringLiteral("--product"), QString::fromLatin1(CanProduct),
                             QStringLiteral("--box-size"), QStringLiteral("400,300,210")};
    const TCalculatorRun best = RunCalculator(layout);
    ASSERT_EQ(best.ExitCode, 0) << best.Err.toStdString();
    ASSERT_EQ(best.Lines.size(), 1);
    EXPECT_EQ(Member(ParseLine(best.Lines[0]), "items"), 66);
    EXPECT_EQ(Member(ParseLine(best.Lines[0]), "planeCount"), 33);
    EXPECT_EQ(RunCalculator(layout + QStringList{QStringLiteral("--patterns"), QStringLiteral("best")}).Lines,
              best.Lines);
    const TCalculatorRun wrong =
        RunCalculator(layout + QStringList{QStringLiteral("--patterns"), QStringLiteral("newest")});
    EXPECT_EQ(wrong.ExitCode, 2);
    EXPECT_TRUE(wrong.Err.contains(QStringLiteral("--patterns"))) << wrong.Err.toStdString();
    EXPECT_TRUE(wrong.Lines.isEmpty());
}

TEST(CliLayout, TheBestPatternsKeepTheLimitsOfTheProduct)
{
    // The hexagonal cake of the demo database in 380 × 271 × 271: 7 a layer in the best known
    // pattern, 6 in the legacy one, 4 layers. At most 24 a box, both give 24 in the legacy layer;
    // without the limit the best pattern gives 28.
    const QString cake = QStringLiteral(
        R"({"productType":7,"lengthMm":62,"heightMm":58,"insertHeightMm":2,"weightGram":470,"gapLengthMm":1,)"
        R"("gapWidthMm":1,"gapHeightMm":1,"allowBottom":true,"minItemsPerBox":6,%1"maxBoxWeightKg":12,)"
        R"("multiplicity":2})");
    const QString box = QStringLiteral(R"({"lengthMm":380,"widthMm":271,"heightMm":271})");
    const struct
    {
        const char *Patterns;
        const char *Limit;
        int Items, PlaneCount;
    } cases[] = {{"best", R"("maxItemsPerBox":24,)", 24, 6},
                 {"legacy", R"("maxItemsPerBox":24,)", 24, 6},
                 {"best", "", 24, 7}, // 12 kg hold 25 cakes, in pairs 24
                 {"legacy", "", 24, 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Patterns << ' ' << c.Limit);
        const TCalculatorRun run =
            RunCalculator({QStringLiteral("layout"), QStringLiteral("--product"), cake.arg(QLatin1String(c.Limit)),
                           QStringLiteral("--box"), box, QStringLiteral("--patterns"), QLatin1String(c.Patterns)});
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        ASSERT_EQ(run.Lines.size(), 1);
        const TJsonValue answer = ParseLine(run.Lines[0]);
        EXPECT_EQ(Member(answer, "items"), c.Items);
        EXPECT_EQ(Member(answer, "planeCount"), c.PlaneCount);
        EXPECT_EQ(Member(answer, "layers"), 4);
    }
}

TEST(CliPack, PatternsChooseTheCountAndThePlacementsAlike)
{
    // Circles of 43 mm in 430 × 276: 61 by the legacy packer, 67 in hexagonal rows of 10 and 9.
    for (const auto &[Patterns, Expected] : {std::pair{"legacy", 61}, std::pair{"best", 67}}) {
        const TCalculatorRun run =
            RunCalculator({QStringLiteral("pack"), QStringLiteral("circles"), QStringLiteral("430"),
                           QStringLiteral("276"), QStringLiteral("43"), QStringLiteral("--placements"),
                           QStringLiteral("--patterns"), QLatin1String(Patterns)});
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        ASSERT_EQ(run.Lines.size(), 1);
        const TJsonValue answer = ParseLine(run.Lines[0]);
        EXPECT_EQ(Member(answer, "count"), Expected) << Patterns;
        const TJsonValue *placements = answer.Find(QStringLiteral("placements"));
        ASSERT_TRUE(placements && placements->IsArray());
        EXPECT_EQ(static_cast<int>(placements->Items().size()), Expected) << Patterns;
    }
    // Hexagons of side 41 in 238 × 422 (15 → 18), rectangles 196 × 111 in 548 × 316 (6 → 7); the
    // default is best, also for a batch.
    const TCalculatorRun batch = RunCalculator({QStringLiteral("pack"), QStringLiteral("--batch")},
                                               "{\"kind\":\"hexagons\",\"args\":[238,422,41,0]}\n"
                                               "{\"kind\":\"rectangles\",\"args\":[548,316,196,111]}\n");
    ASSERT_EQ(batch.Lines.size(), 2);
    EXPECT_EQ(Member(ParseLine(batch.Lines[0]), "count"), 18);
    EXPECT_EQ(Member(ParseLine(batch.Lines[0]), "method"), 0);
    EXPECT_EQ(Member(ParseLine(batch.Lines[1]), "count"), 7);
    const TCalculatorRun legacy = RunCalculator(
        {QStringLiteral("pack"), QStringLiteral("--batch"), QStringLiteral("--patterns"), QStringLiteral("legacy")},
        "{\"kind\":\"hexagons\",\"args\":[238,422,41,0]}\n");
    ASSERT_EQ(legacy.Lines.size(), 1);
    EXPECT_EQ(Member(ParseLine(legacy.Lines[0]), "count"), 15);
}

TEST(CliPack, DensePatternsPlaceMoreCansWithoutOverlap)
{
    // 53 mm cans in 261 × 202: 16 in the best row pattern, more placed freely.
    const TCalculatorRun run = RunCalculator(
        {QStringLiteral("pack"), QStringLiteral("circles"), QStringLiteral("261"), QStringLiteral("202"),
         QStringLiteral("53"), QStringLiteral("--placements"), QStringLiteral("--patterns"), QStringLiteral("dense")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    ASSERT_EQ(run.Lines.size(), 1);
    const TJsonValue answer = ParseLine(run.Lines[0]);
    EXPECT_GT(Member(answer, "count"), 16);
    const TJsonValue *placements = answer.Find(QStringLiteral("placements"));
    ASSERT_TRUE(placements && placements->IsArray());
    ASSERT_EQ(static_cast<double>(placements->Items().size()), Member(answer, "count"));
    std::vector<std::pair<double, double>> centres;
    for (const TJsonValue &item : placements->Items())
        centres.emplace_back(Member(item, "centerX"), Member(item, "centerY"));
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const auto [x, y] = centres[i];
        EXPECT_TRUE(x >= 26.5 - 1e-6 && x <= 261 - 26.5 + 1e-6 && y >= 26.5 - 1e-6 && y <= 202 - 26.5 + 1e-6)
            << "can " << i << " at " << x << ", " << y;
        for (std::size_t j = i + 1; j < centres.size(); ++j)
            EXPECT_GE(std::hypot(x - centres[j].first, y - centres[j].second), 53 - 1e-6) << "cans " << i << ", " << j;
    }

    // The layout of a box takes the denser layer in every layer; a budget that is no number is refused.
    const QStringList layout = {
        QStringLiteral("layout"), QStringLiteral("--product"),
        QStringLiteral(R"({"productType":1,"diameterMm":53,"heightMm":100,"allowBottom":true})"),
        QStringLiteral("--box-size"), QStringLiteral("261,202,210")};
    const TCalculatorRun dense =
        RunCalculator(layout + QStringList{QStringLiteral("--patterns"), QStringLiteral("dense"),
                                           QStringLiteral("--dense-seconds"), QStringLiteral("2")});
    ASSERT_EQ(dense.ExitCode, 0) << dense.Err.toStdString();
    ASSERT_EQ(dense.Lines.size(), 1);
    const TJsonValue box = ParseLine(dense.Lines[0]);
    EXPECT_GT(Member(box, "planeCount"), 16);
    EXPECT_EQ(Member(box, "layers"), 2);
    EXPECT_EQ(Member(box, "items"), 2 * Member(box, "planeCount"));
    const TCalculatorRun wrong =
        RunCalculator(layout + QStringList{QStringLiteral("--patterns=dense"), QStringLiteral("--dense-seconds=soon")});
    EXPECT_EQ(wrong.ExitCode, 2);
    EXPECT_TRUE(wrong.Err.contains(QStringLiteral("--dense-seconds"))) << wrong.Err.toStdString();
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

TEST(CliPack, ExtremeSizesAnswerAnErrorForTheirLineAndTheBatchGoesOn)
{
    // Sizes far below a tenth of a millimetre or above 100 m once gave undefined conversions and
    // counts such as -1794967296; a line of the largest accepted layer still answers.
    const QByteArray extreme =
        QuorvikTest::ReadAll(QuorvikTest::SourceDir() + "/tests/data/fixtures/geometry/ub-lines.jsonl");
    const TCalculatorRun batch = RunCalculator({QStringLiteral("pack"), QStringLiteral("--batch")},
                                               extreme + "{\"kind\":\"circles\",\"args\":[400,300,100]}\n"
                                                         "{\"kind\":\"ellipses\",\"args\":[300,200,100,60,\"NaN\",0]}\n"
                                                         "{\"kind\":\"circles\",\"args\":[100000,100000,50]}\n"
                                                         "{\"kind\":\"hexagons\",\"args\":[500,400,30,1e300]}\n");
    EXPECT_EQ(batch.ExitCode, 1);
    ASSERT_EQ(batch.Lines.size(), 10);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        const TJsonValue answer = ParseLine(batch.Lines[i]);
        EXPECT_EQ(Member(answer, "line"), i + 1);
        EXPECT_TRUE(TextMember(answer, "error").contains(QStringLiteral("from 0.1 to 100000 mm")) ||
                    TextMember(answer, "error").contains(QStringLiteral("items along a side")))
            << TextMember(answer, "error").toStdString();
    }
    EXPECT_EQ(Member(ParseLine(batch.Lines[6]), "count"), 12);
    EXPECT_EQ(Member(ParseLine(batch.Lines[7]), "line"), 8);
    // The largest accepted layer: 2 000 × 2 000 in square rows, more in the best pattern's staggered rows.
    EXPECT_GE(Member(ParseLine(batch.Lines[8]), "count"), 4000000);
    EXPECT_TRUE(TextMember(ParseLine(batch.Lines[9]), "error").contains(QStringLiteral("argument 4")));

    const TCalculatorRun single = RunCalculator({QStringLiteral("pack"), QStringLiteral("circles"),
                                                 QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("0.01")});
    EXPECT_EQ(single.ExitCode, 2);
    EXPECT_TRUE(single.Err.contains(QStringLiteral("argument 3 must be a size from 0.1 to 100000 mm")))
        << single.Err.toStdString();
}

namespace {

// Width, height and colour type from the header of a PNG file; false when it is none.
bool ReadPngHeader(const QByteArray &Bytes, quint32 &Width, quint32 &Height, int &ColourType)
{
    if (Bytes.size() < 26 || !Bytes.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)) || Bytes.mid(12, 4) != "IHDR")
        return false;
    const auto bigEndian = [&](int Offset) {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | static_cast<quint8>(Bytes[Offset + i]);
        return value;
    };
    Width = bigEndian(16);
    Height = bigEndian(20);
    ColourType = static_cast<quint8>(Bytes[25]);
    return true;
}

} // namespace

TEST(CliDiagram, WritesThePictureOfAPattern)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("cans.png"));
    const TCalculatorRun run =
        RunCalculator({QStringLiteral("diagram"), QStringLiteral("--product"), QString::fromLatin1(CanProduct),
                       QStringLiteral("--box-size"), QStringLiteral("400,300,210"), QStringLiteral("--size"),
                       QStringLiteral("500x300"), QStringLiteral("--out"), picture});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    quint32 width = 0;
    quint32 height = 0;
    int colourType = -1;
    ASSERT_TRUE(ReadPngHeader(QuorvikTest::ReadAll(picture), width, height, colourType));
    EXPECT_EQ(width, 500u);
    EXPECT_EQ(height, 300u);
    EXPECT_EQ(colourType, 2); // RGB without alpha

    // The box as a JSON object and the default size of the report picture.
    const QString report = folder.filePath(QStringLiteral("report.png"));
    ASSERT_EQ(
        RunCalculator({QStringLiteral("diagram"), QStringLiteral("--product"), QString::fromLatin1(CanProduct),
                       QStringLiteral("--box"), QStringLiteral(R"({"lengthMm":400,"widthMm":300,"heightMm":210})"),
                       QStringLiteral("--out"), report})
            .ExitCode,
        0);
    ASSERT_TRUE(ReadPngHeader(QuorvikTest::ReadAll(report), width, height, colourType));
    EXPECT_EQ(width, 760u);
    EXPECT_EQ(height, 420u);
}

TEST(CliDiagram, TheSolidViewPrintsTheItemsItDrew)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("cans-3d.png"));
    const TCalculatorRun run = RunCalculator(
        {QStringLiteral("diagram"), QStringLiteral("--product"), QString::fromLatin1(CanProduct),
         QStringLiteral("--box-size"), QStringLiteral("400,300,210"), QStringLiteral("--view"), QStringLiteral("3d"),
         QStringLiteral("--turn"), QStringLiteral("75"), QStringLiteral("--out"), picture});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    TJsonValue answer;
    ASSERT_EQ(run.Lines.size(), 1);
    ASSERT_TRUE(ParseJson(QString::fromUtf8(run.Lines.front()), answer));
    const TJsonValue *drawn = answer.Find(QStringLiteral("drawnItems"));
    ASSERT_NE(drawn, nullptr);

    // Every item the layout counts in the box.
    TJsonValue productObject;
    ASSERT_TRUE(ParseJson(QString::fromLatin1(CanProduct), productObject));
    const TProductSnapshot can = ReadProductObject(productObject, EReadMode::Strict);
    TBoxResult box;
    box.LengthMm = 400;
    box.WidthMm = 300;
    box.HeightMm = 210;
    int planeCount = 0;
    int layers = 0;
    QString orientation;
    const int count = CalculateLayoutDetails(&can, &box, planeCount, layers, orientation, ELayerPatterns::lpBest);
    EXPECT_GT(count, 0);
    EXPECT_EQ(drawn->Text().toInt(), count);
    quint32 width = 0;
    quint32 height = 0;
    int colourType = -1;
    ASSERT_TRUE(ReadPngHeader(QuorvikTest::ReadAll(picture), width, height, colourType));
    EXPECT_EQ(width, 760u);
    EXPECT_EQ(height, 420u);

    // A view the command does not know is refused before anything is written.
    const QString refused = folder.filePath(QStringLiteral("refused.png"));
    const TCalculatorRun bad =
        RunCalculator({QStringLiteral("diagram"), QStringLiteral("--product"), QString::fromLatin1(CanProduct),
                       QStringLiteral("--box-size"), QStringLiteral("400,300,210"), QStringLiteral("--view"),
                       QStringLiteral("2d"), QStringLiteral("--out"), refused});
    EXPECT_EQ(bad.ExitCode, 2);
    EXPECT_TRUE(bad.Err.contains(QStringLiteral("--view needs flat or 3d"))) << bad.Err.toStdString();
    EXPECT_FALSE(QFile::exists(refused));
}

TEST(CliDiagram, RefusesBadInputWithoutWritingAFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("never.png"));
    const QString product = QString::fromLatin1(CanProduct);
    const struct
    {
        QStringList Args;
        int ExitCode;
        const char *Message;
    } cases[] = {
        {{QStringLiteral("--product"), product, QStringLiteral("--box-size"), QStringLiteral("400,300,210"),
          QStringLiteral("--size"), QStringLiteral("0x300"), QStringLiteral("--out"), picture},
         1,
         "--size"},
        {{QStringLiteral("--product"), product, QStringLiteral("--box-size"), QStringLiteral("400,300,210"),
          QStringLiteral("--size"), QStringLiteral("wide"), QStringLiteral("--out"), picture},
         1,
         "--size"},
        {{QStringLiteral("--product"), QStringLiteral(R"({"productType":"can"})"), QStringLiteral("--box-size"),
          QStringLiteral("400,300,210"), QStringLiteral("--out"), picture},
         1,
         "productType"},
        {{QStringLiteral("--product"), product, QStringLiteral("--box-size"), QStringLiteral("400,300"),
          QStringLiteral("--out"), picture},
         1,
         "--box-size"},
        {{QStringLiteral("--product"), product, QStringLiteral("--box-size"), QStringLiteral("400,300,210")},
         2,
         "Usage"},
        {{QStringLiteral("--product"), product, QStringLiteral("--box-size"), QStringLiteral("400,300,210"),
          QStringLiteral("--out"), folder.filePath(QStringLiteral("missing/never.png"))},
         1,
         "Cannot write"},
    };
    for (const auto &c : cases) {
        const TCalculatorRun run = RunCalculator(QStringList{QStringLiteral("diagram")} + c.Args);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.Message))) << run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(picture));
    }
}
