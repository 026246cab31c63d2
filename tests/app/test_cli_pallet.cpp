// quorvik-cli pallet: the pallet load of one box size as JSON.

#include "CliRun.h"

#include "model/Json.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>

using namespace Quorvik;
using QuorvikTest::RunCli;

namespace {

TJsonValue Answer(const QStringList &Args)
{
    const QuorvikTest::TCliRun run = RunCli(QStringList{QStringLiteral("pallet")} + Args);
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    TJsonValue answer;
    EXPECT_TRUE(ParseJson(run.Out.trimmed(), answer)) << run.Out.toStdString();
    return answer;
}

double Member(const TJsonValue &Object, const char *Key)
{
    const TJsonValue *value = Object.Find(QLatin1String(Key));
    EXPECT_NE(value, nullptr) << Key;
    return value ? value->Text().toDouble() : -1;
}

} // namespace

TEST(CliPallet, PrintsThePalletLoad)
{
    const TJsonValue plain = Answer({QStringLiteral("--box"), QStringLiteral("400,300,275"), QStringLiteral("--pallet"),
                                     QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84")});
    EXPECT_EQ(Member(plain, "boxesPerLayer"), 8);
    EXPECT_EQ(Member(plain, "layers"), 6);
    EXPECT_EQ(Member(plain, "boxesPerPallet"), 48);
    EXPECT_EQ(Member(plain, "deckHeightMm"), 150);
    EXPECT_EQ(Member(plain, "palletLengthMm"), 1200);
    EXPECT_EQ(Member(plain, "palletWidthMm"), 800);
    EXPECT_DOUBLE_EQ(Member(plain, "areaUsePercent"), 100);
    EXPECT_DOUBLE_EQ(Member(plain, "volumeUsePercent"), 100);
    EXPECT_EQ(plain.Find(QStringLiteral("placements")), nullptr);

    // The deck from the text or the option, the height limit and the layer in the answer.
    const TJsonValue deck = Answer({QStringLiteral("--box=250,200,300"), QStringLiteral("--pallet=1200x800x144"),
                                    QStringLiteral("--max-height"), QStringLiteral("1644"), QStringLiteral("--items"),
                                    QStringLiteral("6"), QStringLiteral("--placements")});
    EXPECT_EQ(Member(deck, "deckHeightMm"), 144);
    EXPECT_EQ(Member(deck, "boxesPerLayer"), 19);
    EXPECT_EQ(Member(deck, "layers"), 5);
    EXPECT_EQ(Member(deck, "itemsPerPallet"), 19 * 5 * 6);
    const TJsonValue *placements = deck.Find(QStringLiteral("placements"));
    ASSERT_NE(placements, nullptr);
    ASSERT_TRUE(placements->IsArray());
    EXPECT_EQ(placements->Items().size(), 19u);
    EXPECT_EQ(Member(placements->Items().front(), "width") * Member(placements->Items().front(), "height"), 50000);
    const TJsonValue lower = Answer({QStringLiteral("--box=250,200,300"), QStringLiteral("--pallet=1200x800x144"),
                                     QStringLiteral("--max-height=1644"), QStringLiteral("--deck=145")});
    EXPECT_EQ(Member(lower, "layers"), 4);

    const TJsonValue wide = Answer(
        {QStringLiteral("--box=1300,900,200"), QStringLiteral("--pallet=1200 × 800"), QStringLiteral("--placements")});
    EXPECT_EQ(Member(wide, "boxesPerPallet"), 0);
    EXPECT_TRUE(wide.Find(QStringLiteral("placements"))->Items().empty());
}

TEST(CliPallet, RefusesBadCommandLines)
{
    const QStringList box{QStringLiteral("--box"), QStringLiteral("400,300,275")};
    const QStringList pallet{QStringLiteral("--pallet"), QStringLiteral("1200 × 800")};
    struct TCase
    {
        QStringList Args;
        const char *Message;
    };
    const TCase cases[] = {
        {box, "--box and --pallet are required."},
        {pallet, "--box and --pallet are required."},
        {QStringList{QStringLiteral("--box"), QStringLiteral("400,300")} + pallet, "--box needs L,W,H: 400,300"},
        {QStringList{QStringLiteral("--box"), QStringLiteral("400,0,275")} + pallet, "--box needs sides above 0"},
        {QStringList{QStringLiteral("--box"), QStringLiteral("400,3x,275")} + pallet, "box width is not a number"},
        {box + QStringList{QStringLiteral("--pallet"), QStringLiteral("EUR")}, "--pallet needs the length and width"},
        {box + pallet + QStringList{QStringLiteral("--max-height"), QStringLiteral("150")}, "--max-height must be"},
        {box + pallet + QStringList{QStringLiteral("--deck"), QStringLiteral("-1")}, "--deck must not be below 0."},
        {box + pallet + QStringList{QStringLiteral("--items"), QStringLiteral("2.5")}, "--items needs a whole number"},
        {box + pallet + QStringList{QStringLiteral("--placements=yes")}, "Option --placements takes no value."},
        {box + pallet + QStringList{QStringLiteral("--deck")}, "Option --deck needs a value."},
        {box + pallet + QStringList{QStringLiteral("--tilt")}, "Unknown option --tilt."},
        {box + pallet + QStringList{QStringLiteral("--turn")}, "--turn needs a value"},
        {box + pallet + QStringList{QStringLiteral("extra")}, "Unexpected argument: extra"},
        // A deck at or above the height limit leaves no room: the pallet is named.
        {box + QStringList{QStringLiteral("--pallet"), QStringLiteral("1200 x 800 x 2000")},
         "The pallet \"1200 x 800 x 2000\" is 2000 mm high, not below the largest height with the pallet "
         "(--max-height 1800 mm): no box can stand on it."},
        {box + pallet + QStringList{QStringLiteral("--max-height=400"), QStringLiteral("--deck=400")},
         "The pallet \"1200 × 800\" is 400 mm high"},
    };
    for (const TCase &c : cases) {
        const QuorvikTest::TCliRun run = RunCli(QStringList{QStringLiteral("pallet")} + c.Args);
        EXPECT_EQ(run.ExitCode, 2) << c.Args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Message))) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(QStringLiteral("Usage: quorvik-cli pallet")));
        EXPECT_TRUE(run.Out.isEmpty());
    }
    const QuorvikTest::TCliRun help = RunCli({QStringLiteral("--help")});
    EXPECT_TRUE(help.Out.contains(QStringLiteral("pallet --box L,W,H --pallet TEXT")));
}

// The sizes of the box, the pallet and the heights are checked where they enter, with the limits and
// the messages of `pack`; counts that would not fit 64 bits are refused.
TEST(CliPallet, RefusesSizesOutOfRange)
{
    const QStringList pallet{QStringLiteral("--pallet"), QStringLiteral("1200x800")};
    struct TCase
    {
        QStringList Args;
        const char *Message;
    };
    const TCase cases[] = {
        {QStringList{QStringLiteral("--box"), QStringLiteral("1e20,300,250")} + pallet,
         "box length must be a size from 0.1 to 100000 mm, got 1e+20"},
        {QStringList{QStringLiteral("--box"), QStringLiteral("400,1e308,250")} + pallet,
         "box width must be a size from 0.1 to 100000 mm, got 1e+308"},
        {QStringList{QStringLiteral("--box"), QStringLiteral("400,300,1e-9")} + pallet +
             QStringList{QStringLiteral("--items"), QStringLiteral("2147483647")},
         "box height must be a size from 0.1 to 100000 mm, got 1e-09"},
        {QStringList{QStringLiteral("--box=400,300,275"), QStringLiteral("--max-height=1e12")} + pallet,
         "--max-height must be above 150 mm and at most 100000 mm, got 1e+12"},
        {QStringList{QStringLiteral("--box=400,300,275"), QStringLiteral("--max-height=1e999")} + pallet,
         "--max-height is not a number: 1e999"},
        {QStringList{QStringLiteral("--box=400,300,275"), QStringLiteral("--pallet=1200 × 800 × 1e308")},
         "The pallet \"1200 × 800 × 1e308\" is 1e+308 mm high, not below the largest height with the pallet"},
        {QStringList{QStringLiteral("--box=40,30,27"), QStringLiteral("--pallet=50 × 800")},
         "The pallet \"50 × 800\" is 50 × 800 mm: the length and width of a pallet must be from 100 to 5000 mm."},
        {QStringList{QStringLiteral("--box=7.9217,7.1158,8.35"), QStringLiteral("--pallet=8672 × 6316")},
         "The pallet \"8672 × 6316\" is 8672 × 6316 mm"},
        {QStringList{QStringLiteral("--box=1,1,1"), QStringLiteral("--pallet=2060 × 2060")},
         "more than 2000 items along a side of the layer"},
        // 2 000 × 2 000 boxes a layer, a million layers: 4·10¹² boxes, whose items go beyond 64 bits.
        {QStringList{QStringLiteral("--box=2.5,2.5,0.1"), QStringLiteral("--pallet=5000 × 5000"),
                     QStringLiteral("--deck=0"), QStringLiteral("--max-height=100000"),
                     QStringLiteral("--items=2147483647")},
         "--items 2147483647: the items of 4000000000000 boxes are more than a count holds."},
    };
    for (const TCase &c : cases) {
        const QuorvikTest::TCliRun run = RunCli(QStringList{QStringLiteral("pallet")} + c.Args);
        EXPECT_EQ(run.ExitCode, 2) << c.Args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Message))) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
    }
}

TEST(CliPallet, SmallBoxesAndManyItemsAnswerWholeCounts)
{
    // Once no answer after two minutes; the layer is limited by the boxes along a side.
    const TJsonValue small = Answer({QStringLiteral("--box=2.29,2.8,2.29"), QStringLiteral("--pallet=2060 × 2060"),
                                     QStringLiteral("--max-height=5000")});
    EXPECT_EQ(Member(small, "layers"), 2117); // 4 850 mm above the deck
    EXPECT_GT(Member(small, "boxesPerLayer"), 0);
    EXPECT_LE(Member(small, "boxesPerLayer"), std::floor(2060.0 * 2060 / (2.29 * 2.8)));

    // Items per pallet beyond 32 bits, counted in full.
    const TJsonValue thin = Answer({QStringLiteral("--box=400,300,0.1"), QStringLiteral("--pallet=1200x800"),
                                    QStringLiteral("--items=2147483647")});
    EXPECT_EQ(Member(thin, "boxesPerPallet"), 8 * 16500);
    const TJsonValue *items = thin.Find(QStringLiteral("itemsPerPallet"));
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->Text(), QString::number(8 * 16500 * qint64{2147483647}));
}

TEST(CliPallet, DrawsTheLoadedPalletAndCountsTheBoxesDrawn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("pallet.png"));
    const QStringList load = {QStringLiteral("--box"), QStringLiteral("400,300,275"), QStringLiteral("--pallet"),
                              QStringLiteral("1200 × 800")};
    const TJsonValue plain = Answer(load);
    EXPECT_EQ(plain.Find(QStringLiteral("drawnItems")), nullptr);
    const TJsonValue drawn =
        Answer(load + QStringList{QStringLiteral("--png"), picture, QStringLiteral("--turn"), QStringLiteral("-20")});
    EXPECT_EQ(Member(drawn, "drawnItems"), Member(plain, "boxesPerPallet"));
    EXPECT_GT(Member(drawn, "drawnItems"), 0);
    EXPECT_TRUE(QuorvikTest::ReadAll(picture).startsWith("\x89PNG"));

    const QuorvikTest::TCliRun bad = RunCli(QStringList{QStringLiteral("pallet")} + load +
                                            QStringList{QStringLiteral("--turn"), QStringLiteral("x")});
    EXPECT_EQ(bad.ExitCode, 2);
    EXPECT_TRUE(bad.Err.contains(QStringLiteral("--turn"))) << bad.Err.toStdString();
}

// The warehouse's rules: the overhang, interlocked layers, the mass limit with the tare, a partial
// top layer and the order's pallets.
TEST(CliPallet, AppliesTheWarehouseRules)
{
    const QStringList pallet{QStringLiteral("--pallet"), QStringLiteral("1200 × 800")};
    const TJsonValue plain = Answer(QStringList{QStringLiteral("--box=290,280,200")} + pallet);
    EXPECT_EQ(Member(plain, "boxesPerLayer"), 8);
    EXPECT_EQ(plain.Find(QStringLiteral("limitedBy"))->Text(), QStringLiteral("height"));
    const TJsonValue overhang =
        Answer(QStringList{QStringLiteral("--box=290,280,200"), QStringLiteral("--overhang=20,20")} + pallet);
    EXPECT_EQ(Member(overhang, "boxesPerLayer"), 12);
    EXPECT_EQ(Member(overhang, "overhangLengthMm"), 20);

    const TJsonValue interlocked =
        Answer(QStringList{QStringLiteral("--box=300,200,200"), QStringLiteral("--stacking=interlocked"),
                           QStringLiteral("--placements")} +
               pallet);
    EXPECT_EQ(Member(interlocked, "bond"), 100);
    EXPECT_TRUE(interlocked.Find(QStringLiteral("interlock"))->AsBoolean());
    ASSERT_NE(interlocked.Find(QStringLiteral("alternatePlacements")), nullptr);
    EXPECT_EQ(interlocked.Find(QStringLiteral("alternatePlacements"))->Items().size(), 16u);
    const TJsonValue block = Answer(
        QStringList{QStringLiteral("--box=600,400,200"), QStringLiteral("--stacking"), QStringLiteral("interlocked")} +
        pallet);
    EXPECT_EQ(Member(block, "bond"), 0);
    ASSERT_NE(block.Find(QStringLiteral("interlock")), nullptr);
    EXPECT_FALSE(block.Find(QStringLiteral("interlock"))->AsBoolean());

    const QStringList mass{QStringLiteral("--box=400,260,200"), QStringLiteral("--box-mass=12"),
                           QStringLiteral("--max-pallet-mass=500"), QStringLiteral("--tare=0")};
    const TJsonValue full = Answer(mass + pallet);
    EXPECT_EQ(Member(full, "layers"), 4);
    EXPECT_EQ(Member(full, "boxesPerPallet"), 36);
    EXPECT_EQ(full.Find(QStringLiteral("limitedBy"))->Text(), QStringLiteral("mass"));
    EXPECT_EQ(Member(full, "palletGrossKg"), 432);
    const TJsonValue partial = Answer(mass + pallet + QStringList{QStringLiteral("--partial-top")});
    EXPECT_EQ(Member(partial, "boxesPerPallet"), 41);
    EXPECT_EQ(Member(partial, "topLayerBoxes"), 5);
    // The tare of the pallet list when --tare is not given: the Euro pallet weighs 25 kg.
    const TJsonValue listed = Answer({QStringLiteral("--box=400,260,200"), QStringLiteral("--box-mass=12"),
                                      QStringLiteral("--pallet=1200 × 800 — плоский ГОСТ 9078-84")});
    EXPECT_EQ(Member(listed, "tareKg"), 25);
    EXPECT_EQ(Member(listed, "palletGrossKg"), 25 + 72 * 12);

    const TJsonValue order = Answer(QStringList{QStringLiteral("--box=400,300,275"), QStringLiteral("--order=417"),
                                                QStringLiteral("--max-height=1250")} +
                                    pallet); // 8 a layer, 4 layers: 32 a pallet
    EXPECT_EQ(Member(order, "boxesPerPallet"), 32);
    EXPECT_EQ(Member(order, "fullPallets"), 13);
    EXPECT_EQ(Member(order, "lastPalletBoxes"), 1);
}

TEST(CliPallet, RefusesBadWarehouseRules)
{
    const QStringList base{QStringLiteral("--box=400,300,275"), QStringLiteral("--pallet=1200 × 800")};
    struct TCase
    {
        QStringList Args;
        const char *Message;
    };
    const TCase cases[] = {
        {{QStringLiteral("--overhang=20")}, "--overhang needs L,W"},
        {{QStringLiteral("--overhang=20,x")}, "--overhang width is not a number"},
        {{QStringLiteral("--overhang=0,-400")}, "--overhang 0,-400 leaves a layer of 1200 × 0 mm"},
        {{QStringLiteral("--stacking=bricks")}, "--stacking must be columns or interlocked, got bricks"},
        {{QStringLiteral("--box-mass=0")}, "--box-mass needs a mass in kg above 0"},
        {{QStringLiteral("--box-mass=-2")}, "--box-mass needs a mass in kg above 0"},
        {{QStringLiteral("--max-pallet-mass=500")}, "--max-pallet-mass needs --box-mass"},
        {{QStringLiteral("--box-mass=5"), QStringLiteral("--max-pallet-mass=-1")}, "--max-pallet-mass needs a mass"},
        {{QStringLiteral("--box-mass=5"), QStringLiteral("--tare=abc")}, "--tare is not a number"},
        {{QStringLiteral("--partial-top")}, "--partial-top needs --max-pallet-mass"},
        {{QStringLiteral("--partial-top=yes")}, "Option --partial-top takes no value."},
        {{QStringLiteral("--order=2.5")}, "--order needs a whole number of boxes"},
        {{QStringLiteral("--order=-1")}, "--order needs a whole number of boxes"},
        {{QStringLiteral("--ect=6"), QStringLiteral("--thickness=3")}, "--ect needs --box-mass"},
        {{QStringLiteral("--box-mass=12"), QStringLiteral("--ect=6")}, "--ect needs --thickness"},
        {{QStringLiteral("--box-mass=12"), QStringLiteral("--humidity=80")}, "--humidity needs --ect"},
        {{QStringLiteral("--box-mass=12"), QStringLiteral("--ect=0"), QStringLiteral("--thickness=3")},
         "--ect needs an edge crush resistance"},
        {{QStringLiteral("--box-mass=12"), QStringLiteral("--ect=6"), QStringLiteral("--thickness=3"),
          QStringLiteral("--humidity=101")},
         "--humidity needs a relative humidity from 0 to 100"},
        {{QStringLiteral("--box-mass=12"), QStringLiteral("--ect=6"), QStringLiteral("--thickness=3"),
          QStringLiteral("--storage-days=-1")},
         "--storage-days needs a number of days"},
        {{QStringLiteral("--box-mass=12"), QStringLiteral("--ect=6"), QStringLiteral("--thickness=3"),
          QStringLiteral("--warehouse-stack=1.5")},
         "--warehouse-stack needs a whole number of pallets"},
        {{QStringLiteral("--box-mass=12"), QStringLiteral("--ect=6"), QStringLiteral("--thickness=3"),
          QStringLiteral("--warehouse-stack=0")},
         "--warehouse-stack needs a whole number of pallets"},
    };
    for (const TCase &c : cases) {
        const QuorvikTest::TCliRun run = RunCli(QStringList{QStringLiteral("pallet")} + base + c.Args);
        EXPECT_EQ(run.ExitCode, 2) << c.Args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Message))) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
    }
}

TEST(CliPallet, TheStrengthOfTheBoxesCapsTheLayers)
{
    // The example box outside 386 × 259 × 243 of 3 mm board with ECT 6 kN/m, 12 kg filled, 30 days at
    // 80 %: 9 layers up to 2400 mm by the height, 8 carried in columns, 4 interlocked.
    const QStringList base{QStringLiteral("--box=386,259,243"), QStringLiteral("--pallet=1200 × 800"),
                           QStringLiteral("--max-height=2400"), QStringLiteral("--box-mass=12"),
                           QStringLiteral("--tare=0")};
    const QStringList strength{QStringLiteral("--ect=6"), QStringLiteral("--thickness=3"),
                               QStringLiteral("--storage-days=30"), QStringLiteral("--humidity=80")};
    struct TCase
    {
        QStringList Args;
        int Layers;
        const char *LimitedBy;
    };
    const TCase cases[] = {
        {{}, 9, "height"},
        {strength, 8, "strength"},
        {strength + QStringList{QStringLiteral("--stacking=interlocked")}, 4, "strength"},
        {strength + QStringList{QStringLiteral("--max-pallet-mass=300")}, 2, "mass"},
        {QStringList{QStringLiteral("--ect=20"), QStringLiteral("--thickness=3")}, 9, "height"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Args.join(QLatin1Char(' ')).toStdString());
        const TJsonValue answer = Answer(base + c.Args);
        EXPECT_EQ(Member(answer, "boxesPerLayer"), 9);
        EXPECT_EQ(Member(answer, "layers"), c.Layers);
        EXPECT_EQ(answer.Find(QStringLiteral("limitedBy"))->Text(), QString::fromUtf8(c.LimitedBy));
        const bool checked = !c.Args.isEmpty();
        EXPECT_EQ(answer.Find(QStringLiteral("bctN")) != nullptr, checked);
        if (checked) {
            EXPECT_NEAR(Member(answer, "bottomLoadN"), (c.Layers - 1) * 12 * 9.80665, 1e-6);
            EXPECT_LE(Member(answer, "bottomLoadN"), Member(answer, "permittedLoadN"));
            EXPECT_LT(Member(answer, "permittedLoadN"), Member(answer, "bctN"));
        }
    }
    // Two pallets standing on each other: the upper one's share weighs on each bottom box.
    const TJsonValue stacked = Answer(base + strength + QStringList{QStringLiteral("--warehouse-stack=2")});
    EXPECT_EQ(Member(stacked, "layers"), 4); // (n - 1) · 12 + 12 n ≤ 87 kg of the permitted load
    EXPECT_EQ(stacked.Find(QStringLiteral("limitedBy"))->Text(), QStringLiteral("strength"));
    EXPECT_NEAR(Member(stacked, "bottomLoadN"), (3 * 12 + 36 * 12 / 9.0) * 9.80665, 1e-6);
}
