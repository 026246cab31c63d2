// quorvik-cli pallet: the pallet load of one box size as JSON.

#include "CliRun.h"

#include "model/Json.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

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
