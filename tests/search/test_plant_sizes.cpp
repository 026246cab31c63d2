#include "search/SearchFixtures.h"

#include "model/Models.h"
#include "search/PlantSizes.h"

#include <gtest/gtest.h>

using namespace Quorvik;

namespace {

TEST(PlantSizes, TheLargestSheetFormatOfTheBoard)
{
    const struct
    {
        const char *Json;
        double Largest;
    } cases[] = {
        {"[1700,1400]", 1700},               // as a new task and the legacy database store them
        {R"(["1400","2100","1700"])", 2100}, // as the board page stores them
        {R"([" 900 ",1250.5])", 1250.5},
        {R"(["wide",800,null,true])", 800}, // what is no width is passed over
        {"[]", 0},
        {"[0,-5]", 0},
        {"", 0},
        {"1700", 0}, // not an array
        {"[1700", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LargestSheetFormatMm(QString::fromUtf8(c.Json)), c.Largest) << c.Json;
}

// The source box 300 × 200 × 150 of the regular slotted box: its blank is 2·(L + W) + 40 long and
// H + W wide, 1040 × 350 mm.
class PlantSizesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QuorvikTest::SelectSlottedBox(FSession);
        FSource.LengthMm = 300;
        FSource.WidthMm = 200;
        FSource.HeightMm = 150;
    }

    bool Allows(double L, double W, double H) const { return TPlantSizes(FSession, FSource).Allows(L, W, H); }

    TQuorvikSession FSession;
    TBoxResult FSource;
};

TEST_F(PlantSizesTest, OffAllowsEveryBox)
{
    FSession.Cardboard().SheetFormatsJson = QStringLiteral("[300]");
    ASSERT_EQ(FSession.RandomParameters().MaxSideFactor, 0);
    ASSERT_FALSE(FSession.RandomParameters().BlankWithinSheetFormat);
    EXPECT_TRUE(Allows(5000, 3000, 2000));
}

TEST_F(PlantSizesTest, EachSideWithinTheFactorOfTheSourceSide)
{
    FSession.RandomParameters().MaxSideFactor = 1.5;
    const struct
    {
        double L, W, H;
        bool Allowed;
    } cases[] = {
        {300, 200, 150, true},   {450, 300, 225, true}, // the bounds fit
        {451, 200, 150, false},  {300, 301, 150, false}, {300, 200, 226, false},
        {5000, 200, 150, false}, {100, 100, 50, true}, // smaller boxes are no concern of the plant's
    };
    for (const auto &c : cases)
        EXPECT_EQ(Allows(c.L, c.W, c.H), c.Allowed) << c.L << " × " << c.W << " × " << c.H;
    FSession.RandomParameters().MaxSideFactor = 2;
    EXPECT_TRUE(Allows(600, 400, 300));
    EXPECT_FALSE(Allows(601, 400, 300));
}

TEST_F(PlantSizesTest, TheBlanksSmallerSideWithinTheLargestFormat)
{
    FSession.RandomParameters().BlankWithinSheetFormat = true;
    FSession.Cardboard().SheetFormatsJson = QStringLiteral(R"(["300","400"])");
    // Blank 1040 × 350, 1040 × 400, 1040 × 401; its length runs along the web and sets no limit.
    EXPECT_TRUE(Allows(300, 200, 150));
    EXPECT_TRUE(Allows(300, 200, 200));
    EXPECT_FALSE(Allows(300, 200, 201));
    EXPECT_TRUE(Allows(3000, 200, 200));
    // A blank wider than long counts its length: 2·(60 + 50) + 40 = 260 by 50 + 500 = 550.
    EXPECT_TRUE(Allows(60, 50, 500));
    // Without a format above 0 the board gives no limit.
    FSession.Cardboard().SheetFormatsJson = QStringLiteral("[]");
    EXPECT_TRUE(Allows(300, 1000, 1000));
}

} // namespace
