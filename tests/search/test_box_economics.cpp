#include "support/TestSupport.h"

#include "model/IniFile.h"
#include "model/Models.h"
#include "search/BoxEconomics.h"
#include "search/LayoutDetails.h"
#include "search/LayoutSnapshot.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

using namespace Quorvik;
using QuorvikTest::TLocaleGuard;

namespace {

// A rectangular product (bottle type) standing on its bottom only, without gaps or limits.
std::unique_ptr<TProductSnapshot> MakeBlockProduct(int Id, double L, double W, double H, double Weight = 1)
{
    auto product = std::make_unique<TProductSnapshot>();
    product->Id = Id;
    product->ProductType = 2;
    product->Quantity = 1;
    product->LengthMm = L;
    product->WidthMm = W;
    product->HeightMm = H;
    product->WeightGram = 100;
    product->AllowBottom = true;
    product->Multiplicity = 1;
    product->ImportanceWeight = Weight;
    return product;
}

std::unique_ptr<TBoxTypeSnapshot> MakeBoxType(const QString &CoefficientsJson)
{
    auto boxType = std::make_unique<TBoxTypeSnapshot>();
    boxType->Id = QStringLiteral("0201");
    boxType->Code = QStringLiteral("0201");
    boxType->CoefficientsJson = CoefficientsJson;
    return boxType;
}

QString Coefficients(const char *Length, const char *Width)
{
    return QStringLiteral(
               R"({"length":"%1","width":"%2","alternativeWidth":"","variableWidth":"False","isBox":"True"})")
        .arg(QString::fromUtf8(Length), QString::fromUtf8(Width));
}

std::unique_ptr<TBoxResult> MakeGroupSource(const char *Ids)
{
    auto source = std::make_unique<TBoxResult>();
    source->Id = QStringLiteral("16535-95-2");
    source->LayoutSnapshotJson = LayoutSnapshotText(QString::fromUtf8(LayoutMethodGrouping), QString::fromUtf8(Ids));
    return source;
}

// The session defaults are the board of the worked example: price 12, no return value, flute 3 mm,
// web 1345 mm, 1 % reject.
class BoxEconomicsTest : public ::testing::Test
{
protected:
    TLocaleGuard FLocale{QLocale::English};
    TQuorvikSession FSession;
};

} // namespace

TEST_F(BoxEconomicsTest, BlankFormulaReadsFiveNumbersSeparatedStrictlyByBars)
{
    struct TCase
    {
        const char *Formula;
        double Expected;
    };
    // L 300, W 200, H 150, T 3.
    const TCase cases[] = {
        {"2|2|0|0|40", 1040},
        {"0|1|1|0|0", 350},
        {"0|0|0|2|1.5", 7.5},
        {"1.5|-1|0|0|0", 250},
        {"2|2|0|0|40|7|not a number", 1040}, // numbers after the fifth are ignored
        {"2|2|0|0", 0},                      // four numbers
        {"2|x|0|0|40", 0},
        {"2||0|0|40", 0},    // an empty part counts as a part and is no number
        {"2 2|0|0|0|40", 0}, // blanks do not separate
        {"", 0},
    };
    for (const TCase &c : cases) {
        EXPECT_DOUBLE_EQ(EvaluateBlankFormula(QString::fromUtf8(c.Formula), 300, 200, 150, 3), c.Expected) << c.Formula;
        EXPECT_EQ(ParseBlankFormula(QString::fromUtf8(c.Formula)).Valid, c.Expected != 0) << c.Formula;
    }
}

TEST_F(BoxEconomicsTest, BlankFormulaReadsThePointUnderACommaLocale)
{
    TLocaleGuard russian(QLocale::Russian);
    EXPECT_DOUBLE_EQ(EvaluateBlankFormula(QStringLiteral("0|0.5|1|1.5|0"), 300, 200, 150, 3), 254.5);
}

TEST_F(BoxEconomicsTest, WorkedExampleWithoutBoxType)
{
    const TBoxBlank blank = CalculateBoxBlank(FSession, 300, 200, 150);
    EXPECT_DOUBLE_EQ(blank.BlankLengthMm, 1040);
    EXPECT_DOUBLE_EQ(blank.BlankWidthMm, 350);
    EXPECT_NEAR(blank.BlankAreaM2, 0.364, 1e-12);
    // 4.41168 for the board with reject, 1.22720 for the share of the trim (n = 3 blanks across).
    EXPECT_NEAR(blank.Cost, 5.63888, 1e-5);
    EXPECT_NEAR(blank.Cost / 24, 0.2349533, 1e-7);
}

TEST_F(BoxEconomicsTest, UnusableCoefficientsFallBackToTheDefaultBlank)
{
    struct TCase
    {
        QString Json;
        double Length;
        double Width;
    };
    const TCase cases[] = {
        {Coefficients("2|2|0|0|40", "0|1|1|0|0"), 1040, 350}, // the default blank written as formulas
        {Coefficients("2|2|0|3|35", "0|1|1|2|0"), 1044, 356}, // regular slotted box with flute allowances
        {Coefficients("2|2|0|3|35", "0|1|1|2"), 1040, 350},   // one bad formula spoils both
        {Coefficients("2|2|0|3|35", "0|1|z|2|0"), 1040, 350},
        {Coefficients("2|2|0|3|35", "0|0|0|0|-5"), 1040, 350}, // a width not above 0
        {QStringLiteral(R"({"length":"2|2|0|3|35"})"), 1040, 350},
        {QStringLiteral("[\"2|2|0|3|35\",\"0|1|1|2|0\"]"), 1040, 350},
        {QStringLiteral("not json"), 1040, 350},
        {QString(), 1040, 350},
    };
    for (const TCase &c : cases) {
        FSession.SetBoxType(MakeBoxType(c.Json));
        const TBoxBlank blank = CalculateBoxBlank(FSession, 300, 200, 150);
        EXPECT_DOUBLE_EQ(blank.BlankLengthMm, c.Length) << c.Json.toStdString();
        EXPECT_DOUBLE_EQ(blank.BlankWidthMm, c.Width) << c.Json.toStdString();
        EXPECT_NEAR(blank.BlankAreaM2, c.Length * c.Width / 1e6, 1e-12);
    }
}

TEST_F(BoxEconomicsTest, PreparedBlankGivesTheSameAsTheSession)
{
    FSession.SetBoxType(MakeBoxType(Coefficients("2|2|0|3|35", "0|1|1|2|0")));
    FSession.Cardboard().ThicknessMm = 5;
    const TPreparedBoxBlank prepared = PrepareBoxBlank(FSession.BoxType(), FSession.Cardboard());
    const TBoxBlank fromPrepared = CalculateBoxBlank(prepared, 410, 410, 380);
    const TBoxBlank fromSession = CalculateBoxBlank(FSession, 410, 410, 380);
    EXPECT_DOUBLE_EQ(fromPrepared.BlankLengthMm, 2 * 820 + 15 + 35);
    EXPECT_DOUBLE_EQ(fromPrepared.BlankWidthMm, 410 + 380 + 10);
    EXPECT_DOUBLE_EQ(fromPrepared.Cost, fromSession.Cost);
}

TEST_F(BoxEconomicsTest, BlankCostSharesTheTrimStripAcrossTheWeb)
{
    struct TCase
    {
        double Area, Width, Price, Return, Waste, Web, Expected;
    };
    const TCase cases[] = {
        {0.364, 350, 12, 0, 1, 1345, 4.41168 + 0.364 * (0.842857142857143 / 3) * 12},
        {0.364, 1400, 12, 0, 1, 1345, 0},       // wider than the web
        {0.364, 1345, 12, 0, 1, 1345, 4.41168}, // exactly one across, no trim
        {0.364, 350, 12, 12, 1, 1345, 4.41168}, // the trim returns its full price
        {0.364, 350, 12, 0, 0, 1345, 4.368 + 0.364 * (0.842857142857143 / 3) * 12},
        {0, 350, 12, 0, 1, 1345, 0},
        {0.364, 0, 12, 0, 1, 1345, 0},
        {0.364, 350, 12, 0, 1, 0, 0},
    };
    for (const TCase &c : cases) {
        EXPECT_NEAR(CalculateBlankCost(c.Area, c.Width, c.Price, c.Return, c.Waste, c.Web), c.Expected, 1e-9)
            << c.Area << " " << c.Width << " " << c.Return << " " << c.Web;
    }
}

TEST_F(BoxEconomicsTest, ProductLimitsAdmitTheirBoundaries)
{
    struct TCase
    {
        const char *Name;
        void (*Set)(TProductSnapshot &);
        double L, W, H, BlankLength;
        bool Fits;
    };
    const TCase cases[] = {
        {"no limits", [](TProductSnapshot &) {}, 300, 200, 150, 1040, true},
        {"99999 is no limit", [](TProductSnapshot &p) { p.MaxBoxLengthMm = 99999; }, 300, 200, 150, 1040, true},
        {"max L equal", [](TProductSnapshot &p) { p.MaxBoxLengthMm = 300; }, 300, 200, 150, 1040, true},
        {"max L above", [](TProductSnapshot &p) { p.MaxBoxLengthMm = 300; }, 300.5, 200, 150, 1040, false},
        {"min L below", [](TProductSnapshot &p) { p.MinBoxLengthMm = 300; }, 299.5, 200, 150, 1040, false},
        {"min W below", [](TProductSnapshot &p) { p.MinBoxWidthMm = 201; }, 300, 200, 150, 1040, false},
        {"max W above", [](TProductSnapshot &p) { p.MaxBoxWidthMm = 199; }, 300, 200, 150, 1040, false},
        {"min H equal", [](TProductSnapshot &p) { p.MinBoxHeightMm = 150; }, 300, 200, 150, 1040, true},
        {"max H above", [](TProductSnapshot &p) { p.MaxBoxHeightMm = 149; }, 300, 200, 150, 1040, false},
        {"min volume (9 dm³)", [](TProductSnapshot &p) { p.MinBoxVolumeDm3 = 9.5; }, 300, 200, 150, 1040, false},
        {"max volume (9 dm³)", [](TProductSnapshot &p) { p.MaxBoxVolumeDm3 = 9; }, 300, 200, 150, 1040, true},
        {"max volume below", [](TProductSnapshot &p) { p.MaxBoxVolumeDm3 = 8.9; }, 300, 200, 150, 1040, false},
        {"min blank length", [](TProductSnapshot &p) { p.MinBlankLengthMm = 1041; }, 300, 200, 150, 1040, false},
        {"max blank length", [](TProductSnapshot &p) { p.MaxBlankLengthMm = 1000; }, 300, 200, 150, 1040, false},
        {"negative minimum", [](TProductSnapshot &p) { p.MinBoxLengthMm = -5; }, 300, 200, 150, 1040, true},
    };
    for (const TCase &c : cases) {
        auto product = MakeBlockProduct(1, 50, 50, 150);
        c.Set(*product);
        const double volume = c.L * c.W * c.H / 1e6;
        EXPECT_EQ(FitsProductLimits(*product, c.L, c.W, c.H, volume, c.BlankLength), c.Fits) << c.Name;
    }
}

TEST_F(BoxEconomicsTest, BulkGoodsAreCheckedOnlyForTheMassOfTheFilledBox)
{
    TProductSnapshot bulk;
    bulk.ProductType = 9;
    bulk.WeightGram = 800; // density, kg/m³
    bulk.MaxBoxWeightKg = 20;
    bulk.MaxBoxLengthMm = 10; // dimension limits do not apply to bulk goods
    bulk.MinBoxVolumeDm3 = 1000;
    EXPECT_TRUE(FitsProductLimits(bulk, 300, 200, 150, 25, 1040)); // 20 kg
    EXPECT_FALSE(FitsProductLimits(bulk, 300, 200, 150, 26, 1040));
    bulk.MaxBoxWeightKg = 0;
    EXPECT_TRUE(FitsProductLimits(bulk, 300, 200, 150, 26, 1040));
    bulk.MaxBoxWeightKg = 99999;
    EXPECT_TRUE(FitsProductLimits(bulk, 300, 200, 150, 1e6, 1040));
}

TEST_F(BoxEconomicsTest, MetricIsCostPerItemWhenTheProductFits)
{
    const TBoxBlank blank = CalculateBoxBlank(FSession, 300, 200, 150);
    auto product = MakeBlockProduct(1, 50, 50, 150); // 6 × 4 on the bottom, one layer
    ASSERT_EQ(CountProductItems(product.get(), 300, 200, 150), 24);

    const TProductBoxMetric metric =
        EvaluateProductBoxMetric(*product, ToLayoutProduct(*product), 300, 200, 150, blank);
    EXPECT_TRUE(metric.Valid);
    EXPECT_EQ(metric.ItemCount, 24);
    EXPECT_NEAR(metric.Criterion, 0.2349533, 1e-7);

    TBoxBlank unusable = blank;
    unusable.Cost = 0;
    EXPECT_FALSE(EvaluateProductBoxMetric(*product, ToLayoutProduct(*product), 300, 200, 150, unusable).Valid);

    product->MaxBlankLengthMm = 1000;
    EXPECT_FALSE(EvaluateProductBoxMetric(*product, ToLayoutProduct(*product), 300, 200, 150, blank).Valid);

    auto tooTall = MakeBlockProduct(2, 50, 50, 151);
    EXPECT_EQ(CountProductItems(tooTall.get(), 300, 200, 150), 0);
    const TProductBoxMetric none = EvaluateProductBoxMetric(*tooTall, ToLayoutProduct(*tooTall), 300, 200, 150, blank);
    EXPECT_FALSE(none.Valid);
    EXPECT_EQ(none.ItemCount, 0);
    EXPECT_EQ(CountProductItems(nullptr, 300, 200, 150), 0);
}

TEST_F(BoxEconomicsTest, StandardSearchWeightsAreNormalisedOverMatchedProducts)
{
    struct TCase
    {
        std::vector<double> Importance;
        std::vector<bool> Matched;
        std::vector<double> Expected;
    };
    const TCase cases[] = {
        {{1, 1, 1}, {true, true, true}, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
        {{2, 1, -1}, {true, true, true}, {2.0 / 3, 1.0 / 3, 0}},
        {{1, 5, 1}, {true, false, true}, {0.5, 0, 0.5}},
        {{0, -2, 0}, {true, true, false}, {0.5, 0.5, 0}}, // no positive weight: matched ones alike
        {{1, 1}, {false, false}, {0, 0}},
    };
    for (const TCase &c : cases) {
        TOwningList<TProductSnapshot> products;
        for (std::size_t i = 0; i < c.Importance.size(); ++i)
            products.push_back(MakeBlockProduct(static_cast<int>(i) + 1, 50, 50, 50, c.Importance[i]));
        const std::vector<double> weights = StandardSearchWeights(products, c.Matched);
        ASSERT_EQ(weights.size(), c.Expected.size());
        for (std::size_t i = 0; i < weights.size(); ++i)
            EXPECT_NEAR(weights[i], c.Expected[i], 1e-12) << "product " << i;
    }
}

class GroupBoxTest : public BoxEconomicsTest
{
protected:
    void SetUp() override
    {
        FSession.SetBoxType(MakeBoxType(Coefficients("2|2|0|0|40", "0|1|1|0|0")));
        FSession.Products().push_back(MakeBlockProduct(12, 50, 50, 150, 0.5)); // 24 in 300 × 200 × 150
        FSession.Products().push_back(MakeBlockProduct(7, 100, 50, 150, 1.5)); // 12 in 300 × 200 × 150
    }
    double FCost = 5.63888;
};

TEST_F(GroupBoxTest, WeightsAddingUpToTheProductCountCountAlike)
{
    auto source = MakeGroupSource("12, 7");
    const TGroupBoxEvaluation evaluation = EvaluateGroupBox(FSession, source.get(), 300, 200, 150);
    ASSERT_TRUE(evaluation.Valid);
    EXPECT_EQ(evaluation.ItemCount, 36);
    EXPECT_NEAR(evaluation.Cost, FCost, 1e-5);
    EXPECT_NEAR(evaluation.BlankAreaM2, 0.364, 1e-12);
    EXPECT_NEAR(evaluation.Criterion, (evaluation.Cost / 24 + evaluation.Cost / 12) / 2, 1e-12);
}

TEST_F(GroupBoxTest, CriterionDividesByTheWeightsOfTheWholeSession)
{
    FSession.Products()[0]->ImportanceWeight = 1;
    FSession.Products()[1]->ImportanceWeight = 3;
    FSession.Products().push_back(MakeBlockProduct(99, 400, 400, 400, 4)); // outside the group
    auto source = MakeGroupSource("7, 12");
    const TGroupBoxEvaluation evaluation = EvaluateGroupBox(FSession, source.get(), 300, 200, 150);
    ASSERT_TRUE(evaluation.Valid);
    const double cost = evaluation.Cost;
    EXPECT_NEAR(evaluation.Criterion, (cost / 24 * 1 + cost / 12 * 3) / 8, 1e-12);

    // The prepared evaluator, used point after point, gives the same as the one-call form.
    const TGroupBoxEvaluator evaluator(FSession, source.get());
    for (double length : {300.0, 320.0, 300.0}) {
        const TGroupBoxEvaluation again = evaluator.Evaluate(length, 200, 150);
        const TGroupBoxEvaluation once = EvaluateGroupBox(FSession, source.get(), length, 200, 150);
        EXPECT_EQ(again.Valid, once.Valid);
        EXPECT_DOUBLE_EQ(again.Criterion, once.Criterion);
        EXPECT_EQ(again.ItemCount, once.ItemCount);
    }
}

TEST_F(GroupBoxTest, InvalidBoxesKeepTheirCostButGiveNoCriterion)
{
    auto source = MakeGroupSource("12, 7");
    struct TCase
    {
        const char *Name;
        double L, W, H;
        bool CostKept;
    };
    const TCase cases[] = {
        {"width above length", 200, 300, 150, false},
        {"zero height", 300, 200, 0, false},
        {"a member does not fit", 300, 200, 140, true}, // products of height 150
    };
    for (const TCase &c : cases) {
        const TGroupBoxEvaluation evaluation = EvaluateGroupBox(FSession, source.get(), c.L, c.W, c.H);
        EXPECT_FALSE(evaluation.Valid) << c.Name;
        EXPECT_EQ(evaluation.Cost > 0, c.CostKept) << c.Name;
        EXPECT_EQ(evaluation.ItemCount, 0) << c.Name;
    }

    FSession.Products()[1]->MaxBoxLengthMm = 299; // one member breaks a limit: the whole box fails
    const TGroupBoxEvaluation limited = EvaluateGroupBox(FSession, source.get(), 300, 200, 150);
    EXPECT_FALSE(limited.Valid);
    EXPECT_NEAR(limited.Cost, FCost, 1e-5);
}

TEST_F(GroupBoxTest, GroupWithoutSessionProductsOrSourceIsInvalid)
{
    auto stale = MakeGroupSource("41, 42");
    const TGroupBoxEvaluation evaluation = EvaluateGroupBox(FSession, stale.get(), 300, 200, 150);
    EXPECT_FALSE(evaluation.Valid);
    EXPECT_NEAR(evaluation.Cost, FCost, 1e-5);

    EXPECT_FALSE(EvaluateGroupBox(FSession, nullptr, 300, 200, 150).Valid);

    auto source = MakeGroupSource("12");
    FSession.SetBoxType(nullptr);
    EXPECT_FALSE(EvaluateGroupBox(FSession, source.get(), 300, 200, 150).Valid);
}

TEST_F(BoxEconomicsTest, ShippedBoxTypesCarryUsableFormulas)
{
    const TIniFile catalogue = TIniFile::Load(QuorvikTest::SourceDir() + QStringLiteral("/data/box-types.ini"));
    const int count = catalogue.Value(QStringLiteral("Catalog"), QStringLiteral("Count")).toInt();
    ASSERT_GE(count, 5);
    QStringList codes;
    for (int i = 0; i < count; ++i) {
        const QString section = QStringLiteral("Type.%1").arg(i);
        const QString code = catalogue.Value(section, QStringLiteral("Code"));
        codes.append(code);
        EXPECT_TRUE(ParseBlankFormula(catalogue.Value(section, QStringLiteral("Length"))).Valid) << code.toStdString();
        EXPECT_TRUE(ParseBlankFormula(catalogue.Value(section, QStringLiteral("Width"))).Valid) << code.toStdString();
    }
    EXPECT_TRUE(codes.contains(QStringLiteral("0201")));
    // The regular slotted box: 2·(L + W) + 3T + 35 by W + H + 2T.
    EXPECT_DOUBLE_EQ(
        EvaluateBlankFormula(catalogue.Value(QStringLiteral("Type.1"), QStringLiteral("Length")), 300, 200, 150, 3),
        1044);
    EXPECT_DOUBLE_EQ(
        EvaluateBlankFormula(catalogue.Value(QStringLiteral("Type.1"), QStringLiteral("Width")), 300, 200, 150, 3),
        356);
}
