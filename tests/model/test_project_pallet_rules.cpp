// The warehouse's pallet rules of both parameter records and the board grammage in the project file:
// keys written only when in use, after the other keys; a project without them reads with the rules
// off and is written back as it was.

#include "model/FileIO.h"
#include "model/Json.h"
#include "model/Models.h"
#include "model/ProjectIO.h"

#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

using namespace Quorvik;
using QuorvikTest::ReadAll;
using QuorvikTest::WithoutTimestamp;

namespace {

auto Rules(const TTransportSettings &Settings)
{
    return std::make_tuple(Settings.PalletOverhangLengthMm, Settings.PalletOverhangWidthMm, Settings.PalletStacking,
                           Settings.MaxPalletMassKg, Settings.PartialTopLayer, Settings.StackPallets);
}

const auto RulesOff = std::make_tuple(0.0, 0.0, EPalletStacking::Columns, 0.0, false, false);

QString WriteProject(const QTemporaryDir &Dir, const QByteArray &Json)
{
    const QString path = Dir.filePath(QStringLiteral("rules.quorvik.json"));
    QuorvikTest::WriteAll(path, QByteArray("\xEF\xBB\xBF") + Json);
    return path;
}

} // namespace

TEST(ProjectPalletRules, AProjectWithoutTheKeysReadsWithTheRulesOffAndIsWrittenBackAsItWas)
{
    for (const char *golden : {"empty-session.quorvik.json", "full-session.quorvik.json"}) {
        SCOPED_TRACE(golden);
        const QByteArray stored =
            ReadAll(QuorvikTest::SourceDir() + QStringLiteral("/tests/model/golden/") + QLatin1String(golden));
        ASSERT_FALSE(stored.contains("palletOverhang") || stored.contains("maxPalletMassKg") ||
                     stored.contains("grammageGm2"));
        QTemporaryDir dir;
        TQuorvikSession session;
        session.StartNewTask();
        session.Cardboard().GrammageGm2 = 700;
        LoadProjectFile(session, WriteProject(dir, stored.mid(3)));
        EXPECT_EQ(Rules(session.StandardParameters()), RulesOff);
        EXPECT_EQ(Rules(session.RandomParameters()), RulesOff);
        EXPECT_EQ(session.Cardboard().GrammageGm2, 0) << "the usual grammage of the layer count";
        if (QByteArray(golden).startsWith("full"))
            session.RandomParameters().ContainerIdsJson.clear(); // read back as "[]", written as it was
        EXPECT_EQ(WithoutTimestamp(ProjectFileBytes(session)), WithoutTimestamp(stored));
    }
}

TEST(ProjectPalletRules, ANewTaskLimitsThePalletMassAndKeepsItInTheFile)
{
    TQuorvikSession session;
    EXPECT_EQ(session.StandardParameters().MaxPalletMassKg, 0) << "an empty session is a project without the key";
    session.StartNewTask();
    EXPECT_EQ(session.StandardParameters().MaxPalletMassKg, DefaultMaxPalletMassKg);
    EXPECT_EQ(session.RandomParameters().MaxPalletMassKg, DefaultMaxPalletMassKg);
    EXPECT_EQ(DefaultMaxPalletMassKg, 1000);

    const QByteArray bytes = ProjectFileBytes(session);
    // After the other keys of each record, those a new task switches on included.
    // The strength check of a new task and its conditions follow.
    const QByteArray strength =
        R"("checkBoxStrength":true,"storageDays":30,"humidityPercent":50,"warehousePallets":1})";
    EXPECT_TRUE(
        bytes.contains(R"("bestLayerPatterns":true,"maxPalletMassKg":1000,)" + strength + R"(,"standardResults")"))
        << bytes.constData();
    EXPECT_TRUE(
        bytes.contains(R"("blankWithinSheetFormat":true,"maxPalletMassKg":1000,)" + strength + R"(,"improvedResult")"))
        << bytes.constData();
    QTemporaryDir dir;
    TQuorvikSession loaded;
    LoadProjectFile(loaded, WriteProject(dir, bytes.mid(3)));
    EXPECT_EQ(loaded.StandardParameters().MaxPalletMassKg, DefaultMaxPalletMassKg);
    EXPECT_EQ(loaded.RandomParameters().MaxPalletMassKg, DefaultMaxPalletMassKg);
    session.Reset();
    EXPECT_EQ(session.StandardParameters().MaxPalletMassKg, 0);
}

TEST(ProjectPalletRules, SetRulesFollowTheOtherKeysOfBothRecordsAndReadBack)
{
    TTransportSettings rules;
    ResetTransportSettings(rules);
    rules.OptimizePallet = true;
    rules.PalletId = QStringLiteral("1200 × 800");
    rules.PalletShippingCost = 1250.5;
    rules.PalletOverhangLengthMm = 25;
    rules.PalletOverhangWidthMm = -12.5;
    rules.PalletStacking = EPalletStacking::Interlocked;
    rules.MaxPalletMassKg = 850.5;
    rules.PartialTopLayer = true;
    rules.StackPallets = true;
    TQuorvikSession session;
    static_cast<TTransportSettings &>(session.StandardParameters()) = rules;
    static_cast<TTransportSettings &>(session.RandomParameters()) = rules;
    session.RandomParameters().MaxSideFactor = 2;
    session.Cardboard().EctKnPerM = 5.45;
    session.Cardboard().GrammageGm2 = 612.5;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rules.quorvik.json"));
    SaveProjectFile(session, path);
    const QByteArray bytes = ReadAll(path);
    const QByteArray tail = R"("palletShippingCost":1250.5,"palletOverhangLengthMm":25,"palletOverhangWidthMm":-12.5,)"
                            R"("palletStacking":"interlocked","maxPalletMassKg":850.5,"partialTopLayer":true,)"
                            R"("stackPallets":true})";
    EXPECT_TRUE(bytes.contains(R"("containerIds":"[]",)" + tail + R"(,"standardResults")")) << bytes.constData();
    EXPECT_TRUE(bytes.contains(R"("maxSideFactor":2,)" + tail + R"(,"improvedResult")")) << bytes.constData();
    EXPECT_TRUE(bytes.contains(R"("ectKnPerM":5.45,"grammageGm2":612.5},"standardParameters")")) << bytes.constData();

    TQuorvikSession loaded;
    LoadProjectFile(loaded, path);
    EXPECT_EQ(Rules(loaded.StandardParameters()), Rules(rules));
    EXPECT_EQ(Rules(loaded.RandomParameters()), Rules(rules));
    EXPECT_EQ(loaded.Cardboard().GrammageGm2, 612.5);
    EXPECT_EQ(WithoutTimestamp(ProjectFileBytes(loaded)), WithoutTimestamp(bytes));

    // Each rule alone is written alone.
    static_cast<TTransportSettings &>(session.StandardParameters()) = TTransportSettings();
    session.StandardParameters().PalletStacking = EPalletStacking::Interlocked;
    EXPECT_TRUE(ProjectFileBytes(session).contains(R"("optimizeContainer":false,"palletStacking":"interlocked"},)"))
        << ProjectFileBytes(session).constData();
}

TEST(ProjectPalletRules, StoredValuesThatAreNoSuchRuleReadAsOff)
{
    struct TCase
    {
        const char *Name;
        const char *Members; // of the standard parameters
        std::tuple<double, double, EPalletStacking, double, bool, bool> Read;
    };
    const TCase cases[] = {
        {"negative mass", R"("maxPalletMassKg":-5)", RulesOff},
        {"mass as text that is no number", R"("maxPalletMassKg":"NaN")", RulesOff},
        {"mass as text", R"("maxPalletMassKg":"750")",
         std::make_tuple(0.0, 0.0, EPalletStacking::Columns, 750.0, false, false)},
        {"overhang beyond the range", R"("palletOverhangLengthMm":5000,"palletOverhangWidthMm":-201)", RulesOff},
        {"overhang as text that is no number", R"("palletOverhangWidthMm":"inf")", RulesOff},
        {"overhang at the ends of the range", R"("palletOverhangLengthMm":200,"palletOverhangWidthMm":-200)",
         std::make_tuple(200.0, -200.0, EPalletStacking::Columns, 0.0, false, false)},
        {"unknown stacking", R"("palletStacking":"diagonal")", RulesOff},
        {"stacking of another kind", R"("palletStacking":1)", RulesOff},
        {"flags that are no booleans", R"("partialTopLayer":"yes","stackPallets":1)", RulesOff},
        {"flags as words", R"("partialTopLayer":"true","stackPallets":"TRUE")",
         std::make_tuple(0.0, 0.0, EPalletStacking::Columns, 0.0, true, true)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QByteArray json = QByteArray(R"({"format":"Velinor.Quorvik.Project","version":1,"session":{)"
                                           R"("cardboard":{"grammageGm2":-3},"standardParameters":{)") +
                                c.Members + "}}}";
        TQuorvikSession session;
        LoadProjectFile(session, WriteProject(dir, json));
        EXPECT_EQ(Rules(session.StandardParameters()), c.Read);
        EXPECT_EQ(Rules(session.RandomParameters()), RulesOff);
        EXPECT_EQ(session.Cardboard().GrammageGm2, 0);
    }
}
