// The board grade chosen together with the box: the cheapest grade with a price whose box holds
// the stack, a dearer one only where the cheaper fails, the strongest where none holds, grades
// without an ECT left out, and the board page's board wherever the choice is off.

#include "SearchFixtures.h"
#include "support/TestSupport.h"

#include "search/BoardGrades.h"
#include "search/BoxEconomics.h"
#include "search/BoxTransport.h"
#include "search/LayoutSnapshot.h"
#include "search/StandardSearch.h"
#include "search/TransportTexts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Quorvik;

namespace {

TBoardGrade Grade(const char *Name, double EctKnPerM, double Price)
{
    TBoardGrade grade;
    grade.Grade = QString::fromUtf8(Name);
    grade.Layers = 3;
    grade.EctKnPerM = EctKnPerM;
    grade.PricePerSquareMeter = Price;
    return grade;
}

// The example box of 380 × 253 × 237 inside, 3 mm board: 9 boxes a layer of the 1200 × 800 pallet
// and 9 layers up to 2400 mm. A month at 80 % humidity leaves 0.408 of a box's strength: ECT 2
// carries about 285 N, ECT 6 about 854 N and ECT 12 about 1708 N, against 8 boxes above the
// bottom one.
class GradeChoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FEnvironment.Set("LOCALAPPDATA", FDir.path());
        FOptions.CatalogPath = FDir.filePath(QStringLiteral("sizes.json"));
        QuorvikTest::WriteCatalog(FOptions.CatalogPath, QStringLiteral("TEST-1"), {{"1", 380, 253, 237}});
        QuorvikTest::SelectStandard(FSession, QStringLiteral("TEST-1"));
        QuorvikTest::SelectSlottedBox(FSession);
        TStandardOptimizationParameters &parameters = FSession.StandardParameters();
        parameters.OptimizePallet = true;
        parameters.PalletId = QStringLiteral("1200 × 800");
        parameters.MaxPalletHeightMm = 2400;
        parameters.ContainerIdsJson = QStringLiteral("[]");
        parameters.CheckBoxStrength = true;
        parameters.StorageDays = 30;
        parameters.HumidityPercent = 80;
        FSession.Cardboard().ThicknessMm = 3;
        FSession.Cardboard().ChooseBoardGrade = true;
        // The list's order is not the order of the prices.
        SaveUserBoardGrades({Grade("П32", 12, 15), Grade("Т11", 2, 10), Grade("Т23", 6, 12)});
    }

    // Bulk goods of the density (kg/m³) fill the box: about 0.023 m³ of them.
    void SetProduct(double DensityKgM3)
    {
        FSession.Products().clear();
        auto product = QuorvikTest::MakeBulk(1);
        product->WeightGram = DensityKgM3;
        FSession.Products().push_back(std::move(product));
    }

    const TBoxResult &SearchOne()
    {
        FOutcome = RunStandardSearch(FSession, FOptions);
        EXPECT_EQ(FSession.StandardResults().size(), 1u);
        return *FSession.StandardResults().at(0);
    }

    QTemporaryDir FDir;
    QuorvikTest::TEnvironmentGuard FEnvironment;
    TQuorvikSession FSession;
    TStandardSearchOptions FOptions;
    TStandardSearchOutcome FOutcome;
};

void ExpectSameBox(const TBoxResult &Actual, const TBoxResult &Expected)
{
    EXPECT_DOUBLE_EQ(Actual.Cost, Expected.Cost);
    EXPECT_DOUBLE_EQ(Actual.BlankAreaM2, Expected.BlankAreaM2);
    EXPECT_DOUBLE_EQ(Actual.GroupCriterion, Expected.GroupCriterion);
    EXPECT_DOUBLE_EQ(Actual.IndividualCriterion, Expected.IndividualCriterion);
    EXPECT_EQ(Actual.ItemCount, Expected.ItemCount);
    EXPECT_EQ(Actual.Transport, Expected.Transport);
}

} // namespace

TEST_F(GradeChoiceTest, TheCheapestGradeThatHoldsTheStackIsChosenAndPriced)
{
    struct TCase
    {
        double Density;
        const char *Grade;
        double Ect;
        double Price;
        bool Holds; // false: no grade holds, the strongest is taken and the strength cuts the layers
    };
    const TCase cases[] = {
        {100, "Т11", 2, 10, true},    // about 2.6 kg a box: the cheapest grade holds
        {400, "Т23", 6, 12, true},    // about 9.4 kg: the cheapest fails, the next one holds
        {1200, "П32", 12, 15, false}, // about 27.6 kg: none holds 8 boxes above
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Density);
        SetProduct(c.Density);
        FSession.Cardboard().ChooseBoardGrade = true;
        const std::unique_ptr<TBoxResult> chosen = SearchOne().Clone();
        EXPECT_EQ(chosen->BoardGrade, QString::fromUtf8(c.Grade));
        ASSERT_EQ(chosen->Transport.Products.size(), 1u);
        const TProductTransportItems &items = chosen->Transport.Products[0];
        EXPECT_EQ(items.LimitedByStrength, !c.Holds);
        EXPECT_EQ(items.BoxesPerPallet, c.Holds ? 81 : 63); // 7 layers carried by the strongest
        EXPECT_TRUE(FOutcome.BoardGradeNotes.isEmpty());

        // The same box as the board page gives it with that grade's ECT and price alone.
        FSession.Cardboard().ChooseBoardGrade = false;
        FSession.Cardboard().EctKnPerM = c.Ect;
        FSession.Cardboard().PricePerSquareMeter = c.Price;
        const TBoxResult &plain = SearchOne();
        EXPECT_TRUE(plain.BoardGrade.isEmpty());
        ExpectSameBox(*chosen, plain);

        // The random search judges a box of the group alike.
        FSession.Cardboard().ChooseBoardGrade = true;
        const TGroupBoxEvaluator evaluator(FSession, chosen.get(), StandardTransportOptions(FSession));
        const TGroupBoxEvaluation evaluation = evaluator.Evaluate(380, 253, 237);
        ASSERT_TRUE(evaluation.Valid);
        EXPECT_EQ(evaluation.BoardGrade, chosen->BoardGrade);
        EXPECT_DOUBLE_EQ(evaluation.Criterion, chosen->GroupCriterion);
        EXPECT_DOUBLE_EQ(evaluation.Cost, chosen->Cost);
        EXPECT_EQ(evaluator.TransportFigures(380, 253, 237), chosen->Transport);
        FSession.Cardboard().EctKnPerM = 0;
        FSession.Cardboard().PricePerSquareMeter = 12;
    }
}

TEST_F(GradeChoiceTest, AGroupTakesTheGradeThatHoldsForAllItsProducts)
{
    SetProduct(100);
    auto heavy = QuorvikTest::MakeBulk(2);
    heavy->WeightGram = 400;
    FSession.Products().push_back(std::move(heavy));
    const TBoxResult &group = SearchOne();
    EXPECT_EQ(GroupProductIds(&group), (std::vector<int>{1, 2}));
    EXPECT_EQ(group.BoardGrade, QStringLiteral("Т23"));
    const TBoxBlank blank = CalculateBoxBlank(FSession, 380, 253, 237);
    // The box of the dearer grade (price 12 as the board page's own) for both products, one item each
    // and equal weights: the light product's own choice, the cheapest grade, is not kept.
    EXPECT_DOUBLE_EQ(group.Cost, blank.Cost);
    EXPECT_NEAR(group.GroupCriterion, blank.Cost, 1e-9);
    for (const TProductTransportItems &items : group.Transport.Products)
        EXPECT_FALSE(items.LimitedByStrength) << items.ProductId;

    const QuorvikTest::TLocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_TRUE(TransportFigureLines(group, nullptr, nullptr, ETextLanguage::Untranslated)
                    .contains(QStringLiteral("Марка картона подобрана: Т23")));
}

TEST_F(GradeChoiceTest, WithTheChoiceOffOrNothingToCheckTheBoardPageIsUsed)
{
    SetProduct(400);
    FSession.Cardboard().ChooseBoardGrade = false;
    const std::unique_ptr<TBoxResult> plain = SearchOne().Clone();
    EXPECT_TRUE(plain->BoardGrade.isEmpty());
    EXPECT_DOUBLE_EQ(plain->Cost, CalculateBoxBlank(FSession, 380, 253, 237).Cost);

    struct TCase
    {
        const char *What;
        bool Pallet;
        bool Strength;
    };
    const TCase cases[] = {{"no strength check", true, false}, {"no pallet loading", false, true}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        FSession.Cardboard().ChooseBoardGrade = false;
        FSession.StandardParameters().OptimizePallet = c.Pallet;
        FSession.StandardParameters().CheckBoxStrength = c.Strength;
        const std::unique_ptr<TBoxResult> off = SearchOne().Clone();
        FSession.Cardboard().ChooseBoardGrade = true;
        const TBoxResult &on = SearchOne();
        EXPECT_TRUE(on.BoardGrade.isEmpty());
        ExpectSameBox(on, *off);
    }
}

TEST_F(GradeChoiceTest, GradesWithoutAnEctAreLeftOutWithANote)
{
    SetProduct(100);
    // The cheapest grade has no ECT: it is never taken, whatever its price.
    SaveUserBoardGrades({Grade("Т15", 0, 5), Grade("Т23", 6, 12), Grade("Т27", 0, 0)});
    const TBoxResult &result = SearchOne();
    EXPECT_EQ(result.BoardGrade, QStringLiteral("Т23"));
    ASSERT_EQ(FOutcome.BoardGradeNotes.size(), 1);
    EXPECT_TRUE(FOutcome.BoardGradeNotes[0].contains(QStringLiteral("Т15")));

    // Without a grade to try, the board page's grade and price are used, and the note says so.
    SaveUserBoardGrades({Grade("Т15", 0, 5), Grade("Т23", 6, 0)});
    FSession.Cardboard().EctKnPerM = 6;
    const TBoxResult &own = SearchOne();
    EXPECT_TRUE(own.BoardGrade.isEmpty());
    EXPECT_DOUBLE_EQ(own.Cost, CalculateBoxBlank(FSession, 380, 253, 237).Cost);
    EXPECT_EQ(FOutcome.BoardGradeNotes.size(), 2);
}

// A box that cannot carry even one box of its product above it is not used while the strength is
// checked, whether the grade is chosen or the board page's board is used; with the check off it is.
TEST_F(GradeChoiceTest, ABoxThatCarriesNoBoxAboveIsNotUsed)
{
    SetProduct(1500); // about 34 kg a box: ECT 2 carries about 29 kg, ECT 12 about 174 kg
    FSession.Cardboard().EctKnPerM = 2;
    FSession.Cardboard().ChooseBoardGrade = false;
    FSession.StandardParameters().CheckBoxStrength = false;
    const std::unique_ptr<TBoxResult> source = SearchOne().Clone(); // the group the random search improves
    ASSERT_FALSE(IsNoSuitableBoxResult(source.get()));
    struct TCase
    {
        const char *What;
        bool Choose;
        bool Check;
        const char *Grades; // the grades of the user's list, by their ECT
        bool Used;
    };
    const TCase cases[] = {
        {"the board page's weak board", false, true, "", false},
        {"no grade of the list carries one box", true, true, "2", false},
        {"a strong grade carries it", true, true, "2,12", true},
        {"the check off", false, false, "", true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<TBoardGrade> grades;
        for (const QString &ect : QString::fromLatin1(c.Grades).split(QLatin1Char(','), Qt::SkipEmptyParts))
            grades.push_back(Grade("Т1", ect.toDouble(), 10 + ect.toDouble()));
        SaveUserBoardGrades(grades);
        FSession.Cardboard().ChooseBoardGrade = c.Choose;
        FSession.StandardParameters().CheckBoxStrength = c.Check;
        const std::unique_ptr<TBoxResult> result = SearchOne().Clone();
        EXPECT_EQ(!IsNoSuitableBoxResult(result.get()), c.Used);

        const TGroupBoxEvaluator evaluator(FSession, source.get(), StandardTransportOptions(FSession));
        EXPECT_EQ(evaluator.Evaluate(380, 253, 237).Valid, c.Used) << "the random search's evaluator";
    }
}
