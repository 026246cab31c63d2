// The strength check of the boxes on both parameter pages: a new task shows it on with its
// conditions, bad values are refused naming the field, set values are stored and shown again.

#include "TransportPagesFixture.h"

#include "pagelogic/RandomParametersInput.h"
#include "pagelogic/StandardParametersInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace Quorvik;

namespace {

class StrengthInputTest : public QuorvikTest::TTransportPagesTest
{
};

auto Strength(const TTransportSettings &Settings)
{
    return std::make_tuple(Settings.CheckBoxStrength, Settings.StorageDays, Settings.HumidityPercent,
                           Settings.WarehousePallets);
}

auto ShownStrength(const TTransportInput &Texts)
{
    return std::make_tuple(Texts.CheckBoxStrength, Texts.StorageDays, Texts.HumidityPercent, Texts.WarehousePallets);
}

const char *const DaysMessage = "В поле «Срок хранения, сут» должно быть число не меньше 0.";
const char *const HumidityMessage = "В поле «Влажность воздуха, %» должно быть число от 0 до 100.";
const char *const PalletsMessage = "В поле «Поддонов друг на друге на складе» должно быть целое число не меньше 1.";

} // namespace

TEST_F(StrengthInputTest, ANewTaskShowsTheCheckOnWithItsConditions)
{
    const auto shown = std::make_tuple(true, QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("1"));
    EXPECT_EQ(ShownStrength(StandardParametersPageTexts(FSession.StandardParameters())), shown);
    EXPECT_EQ(ShownStrength(RandomParametersPageTexts(FSession)), shown);
    FSession.Reset();
    EXPECT_FALSE(StandardParametersPageTexts(FSession.StandardParameters()).CheckBoxStrength)
        << "a project without the check has it off";
}

TEST_F(StrengthInputTest, BothPagesRefuseABadConditionAndNameTheField)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TTransportInput &)> Change;
        const char *Message; // "" when the texts pass
        std::tuple<bool, double, double, int> Stored;
    };
    const TCase cases[] = {
        {"days below 0", [](TTransportInput &T) { T.StorageDays = "-1"; }, DaysMessage, {}},
        {"days no number", [](TTransportInput &T) { T.StorageDays = "месяц"; }, DaysMessage, {}},
        {"days not finite", [](TTransportInput &T) { T.StorageDays = "inf"; }, DaysMessage, {}},
        {"humidity above 100", [](TTransportInput &T) { T.HumidityPercent = "100.5"; }, HumidityMessage, {}},
        {"humidity below 0", [](TTransportInput &T) { T.HumidityPercent = "-5"; }, HumidityMessage, {}},
        {"humidity with its sign", [](TTransportInput &T) { T.HumidityPercent = "80 %"; }, HumidityMessage, {}},
        {"no pallet", [](TTransportInput &T) { T.WarehousePallets = "0"; }, PalletsMessage, {}},
        {"a fraction of a pallet", [](TTransportInput &T) { T.WarehousePallets = "1.5"; }, PalletsMessage, {}},
        {"pallets no number", [](TTransportInput &T) { T.WarehousePallets = "два"; }, PalletsMessage, {}},
        {"refused with the check off too",
         [](TTransportInput &T) {
             T.CheckBoxStrength = false;
             T.WarehousePallets = "-2";
         },
         PalletsMessage,
         {}},
        {"the edges",
         [](TTransportInput &T) {
             T.StorageDays = "0";
             T.HumidityPercent = "100";
             T.WarehousePallets = " 4 ";
         },
         "",
         {true, 0, 100, 4}},
        {"empty fields are a new task's",
         [](TTransportInput &T) {
             T.CheckBoxStrength = false;
             T.StorageDays = "";
             T.HumidityPercent = " ";
             T.WarehousePallets = "";
         },
         "",
         {false, 30, 50, 1}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TStandardParametersInput standard = StandardParametersPageTexts(FSession.StandardParameters());
        TRandomParametersInput random = RandomParametersPageTexts(FSession);
        c.Change(standard);
        c.Change(random);
        const TStandardParametersPageResult standardResult = CheckStandardParametersPage(standard);
        const TRandomParametersPageResult randomResult = CheckRandomParametersPage(random);
        EXPECT_EQ(standardResult.Message, QString::fromUtf8(c.Message));
        EXPECT_EQ(randomResult.Message, QString::fromUtf8(c.Message));
        const auto before = Strength(FSession.StandardParameters());
        EXPECT_EQ(ApplyStandardParametersPage(standardResult, FSession), *c.Message == 0);
        EXPECT_EQ(ApplyRandomParametersPage(randomResult, FSession), *c.Message == 0);
        if (*c.Message != 0) {
            EXPECT_EQ(Strength(FSession.StandardParameters()), before);
        } else {
            EXPECT_EQ(Strength(FSession.StandardParameters()), c.Stored);
            EXPECT_EQ(Strength(FSession.RandomParameters()), c.Stored);
        }
        StartAgain();
    }
}

TEST_F(StrengthInputTest, BothPagesStoreTheConditionsAndShowThemAgain)
{
    TStandardParametersInput standard = StandardParametersPageTexts(FSession.StandardParameters());
    standard.StorageDays = "90.5";
    standard.HumidityPercent = "80";
    standard.WarehousePallets = "3";
    ASSERT_TRUE(ApplyStandardParametersPage(CheckStandardParametersPage(standard), FSession));
    EXPECT_EQ(Strength(FSession.StandardParameters()), std::make_tuple(true, 90.5, 80.0, 3));
    EXPECT_EQ(ShownStrength(StandardParametersPageTexts(FSession.StandardParameters())),
              std::make_tuple(true, QStringLiteral("90.5"), QStringLiteral("80"), QStringLiteral("3")));
    EXPECT_EQ(Strength(FSession.RandomParameters()), std::make_tuple(true, 30.0, 50.0, 1)) << "each search has its own";

    standard = StandardParametersPageTexts(FSession.StandardParameters());
    standard.CheckBoxStrength = false;
    ASSERT_TRUE(ApplyStandardParametersPage(CheckStandardParametersPage(standard), FSession));
    EXPECT_EQ(Strength(FSession.StandardParameters()), std::make_tuple(false, 90.5, 80.0, 3))
        << "the conditions stay for when the check is on again";
}
