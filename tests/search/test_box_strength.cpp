// The compression strength of a box by McKee's formula and the factors of its storage.

#include "search/BoxStrength.h"
#include "search/StrengthFactors.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Quorvik;

namespace {

constexpr double NewtonsPerPoundForce = 4.4482216152605;
constexpr double MillimetresPerInch = 25.4;

TStrengthFactorTables ShippedTables()
{
    TStrengthFactorTables tables;
    QString error;
    EXPECT_TRUE(LoadStrengthFactorTables(QuorvikTest::SourceDir() + QStringLiteral("/data/strength-factors.json"),
                                         tables, error))
        << error.toStdString();
    return tables;
}

} // namespace

TEST(BoxStrengthTest, ABoxOfSixKilonewtonBoardHoldsAboutTwoThousandNewtons)
{
    // Inner 380 × 253 × 237 of 3 mm board with ECT 6 kN/m: outer perimeter 2 (386 + 259) mm.
    const double bct = BoxCompressionStrengthN({380, 253, 237}, 3.0, 6.0);
    EXPECT_NEAR(bct, 2093, 2093 * 0.01);
    // The perimeter is that of the outer sizes, not of the inner ones.
    const TBoxSizes outer = OuterBoxSizes({380, 253, 237}, 3.0);
    EXPECT_DOUBLE_EQ(bct, McKeeCompressionN(6.0, 2 * (outer.LengthMm + outer.WidthMm), 3.0));
    EXPECT_GT(bct, McKeeCompressionN(6.0, 2 * (380 + 253), 3.0) * 1.005);
}

TEST(BoxStrengthTest, MatchesAPublishedWorkedExample)
{
    // The worked example of hypecalculator.com's box compression calculator ("Box Compression Test
    // Strength Calculator"): ECT 32 lb/in, caliper 0.16 in, 16 × 12 in, perimeter 56 in, "about
    // 562 lb" by the square-root form 5.87 · ECT · sqrt(t · P). The full exponents differ from
    // that form by exactly the factor (t / P)^0.0076.
    const double ectKnPerM = 32 * NewtonsPerPoundForce / MillimetresPerInch;
    const double bct = McKeeCompressionN(ectKnPerM, 56 * MillimetresPerInch, 0.16 * MillimetresPerInch);
    const double expectedLbf = 562 * std::pow(0.16 / 56, 0.0076);
    EXPECT_NEAR(bct / NewtonsPerPoundForce, expectedLbf, expectedLbf * 0.002);
}

TEST(BoxStrengthTest, TheStyleFactorScalesAndBadInputsGiveNothing)
{
    const double regular = BoxCompressionStrengthN({400, 300, 250}, 4.0, 7.0);
    EXPECT_GT(regular, 0);
    EXPECT_DOUBLE_EQ(BoxCompressionStrengthN({400, 300, 250}, 4.0, 7.0, 0.8), regular * 0.8);
    // Strength grows with the board's ECT and thickness, as the formula's exponents say.
    EXPECT_NEAR(BoxCompressionStrengthN({400, 300, 250}, 4.0, 14.0), 2 * regular, 1e-9 * regular);
    EXPECT_GT(BoxCompressionStrengthN({400, 300, 250}, 5.0, 7.0), regular);

    struct TCase
    {
        TBoxSizes Inner;
        double Thickness, Ect, Style;
    };
    const TCase zero[] = {
        {{0, 300, 250}, 4, 7, 1},
        {{400, 300, -1}, 4, 7, 1},
        {{400, 300, 250}, 0, 7, 1},
        {{400, 300, 250}, 4, 0, 1},
        {{400, 300, 250}, 4, -7, 1},
        {{400, 300, 250}, 4, 7, 0},
        {{400, 300, 250}, 4, std::nan(""), 1},
    };
    for (const TCase &c : zero)
        EXPECT_EQ(BoxCompressionStrengthN(c.Inner, c.Thickness, c.Ect, c.Style), 0)
            << c.Inner.LengthMm << " " << c.Inner.HeightMm << " " << c.Thickness << " " << c.Ect << " " << c.Style;
}

TEST(StrengthFactorsTest, TablesAreReadAtTheirRowsBetweenAndBeyondTheirEdges)
{
    const TStrengthFactorTables tables = ShippedTables();
    struct TCase
    {
        const TFactorRows *Rows;
        double Condition;
        double Factor;
    };
    const TCase cases[] = {
        {&tables.StorageDays, 1, 0.63},      {&tables.StorageDays, 10, 0.63},      {&tables.StorageDays, 20, 0.615},
        {&tables.StorageDays, 30, 0.60},     {&tables.StorageDays, 180, 0.50},     {&tables.StorageDays, 720, 0.50},
        {&tables.HumidityPercent, 20, 1.0},  {&tables.HumidityPercent, 50, 1.0},   {&tables.HumidityPercent, 85, 0.58},
        {&tables.HumidityPercent, 90, 0.48}, {&tables.HumidityPercent, 100, 0.15}, {&tables.HumidityPercent, 120, 0.15},
    };
    for (const TCase &c : cases)
        EXPECT_NEAR(TableFactor(*c.Rows, c.Condition), c.Factor, 1e-12) << c.Condition;
}

TEST(StrengthFactorsTest, ThePermittedLoadIsTheStrengthTimesTheFactorsGiven)
{
    const TStrengthFactorTables tables = ShippedTables();
    EXPECT_DOUBLE_EQ(ConditionFactors(tables, {}).Product(), 1);
    EXPECT_DOUBLE_EQ(PermittedLoadN(2000, ConditionFactors(tables, {})), 2000);

    TStrengthConditions conditions;
    conditions.StorageDays = 90;
    conditions.HumidityPercent = 70;
    conditions.Stacking = EStacking::Interlocked;
    conditions.OverhangMm = MillimetresPerInch; // one inch: the loss per root inch
    conditions.Printing = EPrinting::OneColour;
    const TStrengthFactors factors = ConditionFactors(tables, conditions);
    EXPECT_DOUBLE_EQ(factors.Storage, 0.55);
    EXPECT_DOUBLE_EQ(factors.Humidity, 0.80);
    EXPECT_DOUBLE_EQ(factors.Stacking, 0.50);
    EXPECT_NEAR(factors.Overhang, 1 - 0.3225, 1e-12);
    EXPECT_DOUBLE_EQ(factors.Printing, 0.92);
    EXPECT_NEAR(PermittedLoadN(2000, factors), 2000 * 0.55 * 0.80 * 0.50 * 0.6775 * 0.92, 1e-9);
    EXPECT_EQ(PermittedLoadN(0, factors), 0);

    conditions = {};
    conditions.Stacking = EStacking::Columns;
    EXPECT_DOUBLE_EQ(ConditionFactors(tables, conditions).Stacking, 1.0);
}

TEST(StrengthFactorsTest, OverhangLosesWithTheRootOfItsWidthAndNeverBelowNothing)
{
    const TStrengthFactorTables tables = ShippedTables();
    EXPECT_DOUBLE_EQ(OverhangFactor(tables, 0), 1);
    EXPECT_DOUBLE_EQ(OverhangFactor(tables, -5), 1);
    // Half an inch: sqrt(0.5) · 32.25 % ≈ 22.8 % lost.
    EXPECT_NEAR(OverhangFactor(tables, 12.7), 1 - std::sqrt(0.5) * 0.3225, 1e-12);
    // Beyond (100 / 32.25)² ≈ 9.6 in the whole strength is lost, and no more.
    EXPECT_DOUBLE_EQ(OverhangFactor(tables, 10 * MillimetresPerInch), 0);
}

TEST(StrengthFactorsTest, AMissingOrIncompleteFileIsRefusedWithItsName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TStrengthFactorTables tables;
    QString error;
    const QString missing = folder.filePath(QStringLiteral("none.json"));
    EXPECT_FALSE(LoadStrengthFactorTables(missing, tables, error));
    EXPECT_TRUE(error.contains(missing));

    const QByteArray shipped =
        QuorvikTest::ReadAll(QuorvikTest::SourceDir() + QStringLiteral("/data/strength-factors.json"));
    const QString broken = folder.filePath(QStringLiteral("broken.json"));
    for (const QByteArray &text :
         {QByteArray("[1,2]"), QByteArray("{\"storageDays\":{\"rows\":[[10,0.63]]}}"),
          QByteArray(shipped).replace("[[10, 0.63], [30, 0.60]", "[[30, 0.63], [10, 0.60]"), QByteArray("not json")}) {
        QuorvikTest::WriteAll(broken, text);
        error.clear();
        EXPECT_FALSE(LoadStrengthFactorTables(broken, tables, error)) << text.left(60).constData();
        EXPECT_TRUE(error.contains(broken)) << error.toStdString();
    }
}

TEST(StrengthLayerLimitTest, TheBottomBoxCarriesTheLayersAboveItUnderTheConditions)
{
    // The example box of 6 kN/m board, 30 days under load at 80 % humidity, 12 kg a filled box.
    const TStrengthFactorTables tables = ShippedTables();
    const double bct = BoxCompressionStrengthN({380, 253, 237}, 3.0, 6.0);
    TStrengthConditions conditions;
    conditions.StorageDays = 30;
    conditions.HumidityPercent = 80;
    conditions.Stacking = EStacking::Columns;
    EXPECT_EQ(StrengthLayerLimit(PermittedLoadN(bct, ConditionFactors(tables, conditions)), 12), 8);
    conditions.Stacking = EStacking::Interlocked;
    EXPECT_EQ(StrengthLayerLimit(PermittedLoadN(bct, ConditionFactors(tables, conditions)), 12), 4);
}

TEST(StrengthLayerLimitTest, EdgesOfTheLoad)
{
    const double box = 10 * StandardGravity; // the weight of a 10 kg box
    struct Case
    {
        double PermittedN;
        double BoxKg;
        double AboveKg;
        int MaxLayers;
        int Layers;
    };
    const Case cases[] = {
        {box * 3, 10, 0, 1000000, 4},        // exactly three boxes above the bottom one
        {box * 3 - 1e-3, 10, 0, 1000000, 3}, // a little less: two
        {box * 0.99, 10, 0, 1000000, 0},     // not even one box above: the box is not used
        {box * 5, 10, 20, 1000000, 4},       // a loaded pallet of 20 kg stands on this one
        {box * 5, 10, 60, 1000000, 0},       // the pallets above alone are too much
        {box * 1e9, 10, 0, 40, 40},          // as many as the height allows
        {0, 10, 0, 1000000, 0},              // no strength known
        {box, 0, 0, 1000000, 0},             // no mass known
        {std::nan(""), 10, 0, 1000000, 0},   // NaN never reaches a count
        {box, std::numeric_limits<double>::infinity(), 0, 1000000, 0},
        {box * 5, 10, -1, 1000000, 0},
        {box * 5, 10, 0, 1, 0}, // one layer allowed: no box above to carry
    };
    for (const Case &c : cases)
        EXPECT_EQ(StrengthLayerLimit(c.PermittedN, c.BoxKg, c.AboveKg, c.MaxLayers), c.Layers)
            << c.PermittedN << " N, " << c.BoxKg << " kg, " << c.AboveKg << " kg above, at most " << c.MaxLayers;
}
