// quorvik-cli strength: the compression strength of one box and the load it may carry.

#include "CliRun.h"

#include "model/Json.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Quorvik;
using QuorvikTest::RunCli;

namespace {

const QStringList BoardOfSix = {QStringLiteral("--box"), QStringLiteral("380,253,237"), QStringLiteral("--ect"),
                                QStringLiteral("6.0"),   QStringLiteral("--thickness"), QStringLiteral("3")};

TJsonValue Answer(const QStringList &Args, const std::map<QString, QString> &Environment = {})
{
    const QuorvikTest::TCliRun run = RunCli(QStringList{QStringLiteral("strength")} + Args, Environment);
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    TJsonValue answer;
    EXPECT_TRUE(ParseJson(run.Out.trimmed(), answer)) << run.Out.toStdString();
    return answer;
}

double Member(const TJsonValue &Object, const char *Key)
{
    const TJsonValue *value = Object.Find(QLatin1String(Key));
    EXPECT_NE(value, nullptr) << Key;
    return value ? value->AsDouble() : -1;
}

} // namespace

TEST(CliStrength, PrintsTheStrengthOfABoxOnItsOuterSizes)
{
    const TJsonValue answer = Answer(BoardOfSix);
    EXPECT_EQ(Member(answer, "outerLengthMm"), 386);
    EXPECT_EQ(Member(answer, "outerWidthMm"), 259);
    EXPECT_NEAR(Member(answer, "bctN"), 2093, 21);
    EXPECT_EQ(Member(answer, "styleFactor"), 1);
    EXPECT_EQ(Member(answer, "factorProduct"), 1);
    EXPECT_EQ(Member(answer, "permittedLoadN"), Member(answer, "bctN"));
}

TEST(CliStrength, TheConditionsLowerThePermittedLoad)
{
    const TJsonValue answer =
        Answer(BoardOfSix +
               QStringList{QStringLiteral("--storage-days"), QStringLiteral("30"), QStringLiteral("--humidity"),
                           QStringLiteral("80"), QStringLiteral("--stacking"), QStringLiteral("interlocked"),
                           QStringLiteral("--overhang=0"), QStringLiteral("--printing"), QStringLiteral("multi")});
    const TJsonValue *factors = answer.Find(QStringLiteral("factors"));
    ASSERT_NE(factors, nullptr);
    EXPECT_DOUBLE_EQ(Member(*factors, "storage"), 0.6);
    EXPECT_DOUBLE_EQ(Member(*factors, "humidity"), 0.68);
    EXPECT_DOUBLE_EQ(Member(*factors, "stacking"), 0.5);
    EXPECT_DOUBLE_EQ(Member(*factors, "overhang"), 1);
    EXPECT_DOUBLE_EQ(Member(*factors, "printing"), 0.85);
    EXPECT_NEAR(Member(answer, "permittedLoadN"), Member(answer, "bctN") * 0.6 * 0.68 * 0.5 * 0.85, 1e-6);
}

TEST(CliStrength, TheStyleFactorComesFromTheBoxTypeCatalogue)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString catalogue = folder.filePath(QStringLiteral("box-types.ini"));
    QuorvikTest::WriteAll(catalogue,
                          "[Catalog]\nCount=2\n[Type.0]\nCode=0201\n[Type.1]\nCode=0427\nStrengthFactor=0.75\n");
    const std::map<QString, QString> environment = {{QStringLiteral("QUORVIK_BOX_TYPE_CATALOG"), catalogue}};
    const double regular = Member(Answer(BoardOfSix, environment), "bctN");
    const TJsonValue plain =
        Answer(BoardOfSix + QStringList{QStringLiteral("--style"), QStringLiteral("0201")}, environment);
    EXPECT_EQ(Member(plain, "styleFactor"), 1) << "no factor in the catalogue counts 1";
    EXPECT_EQ(Member(plain, "bctN"), regular);
    const TJsonValue weaker =
        Answer(BoardOfSix + QStringList{QStringLiteral("--style"), QStringLiteral("0427")}, environment);
    EXPECT_EQ(Member(weaker, "styleFactor"), 0.75);
    EXPECT_NEAR(Member(weaker, "bctN"), regular * 0.75, 1e-6);

    const QuorvikTest::TCliRun unknown = RunCli(QStringList{QStringLiteral("strength")} + BoardOfSix +
                                                    QStringList{QStringLiteral("--style"), QStringLiteral("0999")},
                                                environment);
    EXPECT_EQ(unknown.ExitCode, 2);
    EXPECT_TRUE(unknown.Err.contains(QStringLiteral("no construction 0999"))) << unknown.Err.toStdString();
}

TEST(CliStrength, BadValuesAreRefusedWithTheirReason)
{
    const QString box = QStringLiteral("--box");
    const QString ect = QStringLiteral("--ect");
    const QString thickness = QStringLiteral("--thickness");
    struct TCase
    {
        QStringList Args;
        const char *Message;
    };
    const TCase cases[] = {
        {{box, QStringLiteral("380,253,237"), ect, QStringLiteral("6")}, "--box, --ect and --thickness are required."},
        {{box, QStringLiteral("380,253"), ect, QStringLiteral("6"), thickness, QStringLiteral("3")},
         "--box needs L,W,H"},
        {{box, QStringLiteral("380,0,237"), ect, QStringLiteral("6"), thickness, QStringLiteral("3")}, "sides above 0"},
        {{box, QStringLiteral("380,253,237"), ect, QStringLiteral("0"), thickness, QStringLiteral("3")},
         "--ect must be above 0"},
        {{box, QStringLiteral("380,253,237"), ect, QStringLiteral("6,5"), thickness, QStringLiteral("3")},
         "--ect is not a number"},
        {{box, QStringLiteral("380,253,237"), ect, QStringLiteral("6"), thickness, QStringLiteral("25")},
         "--thickness must be"},
        {BoardOfSix + QStringList{QStringLiteral("--humidity"), QStringLiteral("101")},
         "--humidity must be from 0 to 100"},
        {BoardOfSix + QStringList{QStringLiteral("--storage-days"), QStringLiteral("-1")},
         "--storage-days must not be"},
        {BoardOfSix + QStringList{QStringLiteral("--stacking"), QStringLiteral("bricks")},
         "--stacking must be columns or"},
        {BoardOfSix + QStringList{QStringLiteral("--overhang"), QStringLiteral("-2")}, "--overhang must not be"},
        {BoardOfSix + QStringList{QStringLiteral("--printing"), QStringLiteral("gold")}, "--printing must be none"},
        {BoardOfSix + QStringList{QStringLiteral("--colour")}, "--colour"},
    };
    for (const TCase &c : cases) {
        const QuorvikTest::TCliRun run = RunCli(QStringList{QStringLiteral("strength")} + c.Args);
        EXPECT_EQ(run.ExitCode, 2) << c.Message;
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.Message))) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(QLatin1String("Usage: quorvik-cli strength"))) << c.Message;
        EXPECT_TRUE(run.Out.isEmpty());
    }
}
