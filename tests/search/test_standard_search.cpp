#include "search/SearchFixtures.h"
#include "support/TestSupport.h"

#include "model/Models.h"
#include "search/BoxEconomics.h"
#include "search/LayoutDetails.h"
#include "search/LayoutSnapshot.h"
#include "search/StandardCatalog.h"
#include "search/StandardGrouping.h"
#include "search/StandardSearch.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <limits>
#include <set>

using namespace Quorvik;
using QuorvikTest::TCatalogSize;

namespace {

// ---- Grouping on a metric matrix given directly ---------------------------------------------

// Criteria per product and size; 0 marks a size that does not fit.
TProductBoxMetricMatrix MatrixOf(const std::vector<std::vector<double>> &Criteria)
{
    const int products = static_cast<int>(Criteria.size());
    const int candidates = products > 0 ? static_cast<int>(Criteria[0].size()) : 0;
    TProductBoxMetricMatrix matrix(products, candidates);
    for (int p = 0; p < products; ++p)
        for (int c = 0; c < candidates; ++c) {
            const double criterion = Criteria[static_cast<std::size_t>(p)][static_cast<std::size_t>(c)];
            if (criterion > 0)
                matrix.At(p, c) = TProductBoxMetric{true, 1, criterion};
        }
    return matrix;
}

std::set<int> AcceptedOf(const TAcceptedSizes &Accepted, int Product, int Candidates)
{
    std::set<int> result;
    for (int c = 0; c < Candidates; ++c)
        if (Accepted.IsAccepted(Product, c))
            result.insert(c);
    return result;
}

// Three products A, B, C in sizes S1, S2, S3 (A does not fit S3); equal weights.
const std::vector<std::vector<double>> WorkedExample = {{1.0, 1.1, 0}, {0, 2.0, 2.1}, {0, 3.3, 3.0}};
const std::vector<double> ThirdEach = {1.0 / 3, 1.0 / 3, 1.0 / 3};

TEST(StandardGrouping, WorkedExampleAcceptsTwoSizesPerProductAndTheSecondVariantWins)
{
    const TProductBoxMetricMatrix metrics = MatrixOf(WorkedExample);
    const TAcceptedSizes accepted = SelectAcceptedSizes(metrics, 2, 15);
    EXPECT_EQ(AcceptedOf(accepted, 0, 3), (std::set<int>{0, 1}));
    EXPECT_EQ(AcceptedOf(accepted, 1, 3), (std::set<int>{1, 2}));
    EXPECT_EQ(AcceptedOf(accepted, 2, 3), (std::set<int>{1, 2}));

    // The plain greedy grouping puts everything into S2.
    const auto greedy = GroupProducts(metrics, accepted, ThirdEach, 1);
    ASSERT_TRUE(greedy);
    EXPECT_EQ(greedy->Assignment, (std::vector<int>{1, 1, 1}));
    EXPECT_NEAR(greedy->TotalCriterion, 6.4 / 3, 1e-12);

    // Starting with S3 (B and C) leaves A for S1: cheaper in total.
    const auto best = GroupProducts(metrics, accepted, ThirdEach, 2);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->Assignment, (std::vector<int>{0, 2, 2}));
    EXPECT_NEAR(best->TotalCriterion, 1.0 / 3 + 5.1 / 3, 1e-12);

    // Variants whose first pick lies beyond the accepted sizes fail and are passed over.
    const auto many = GroupProducts(metrics, accepted, ThirdEach, 7);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->Assignment, (std::vector<int>{0, 2, 2}));
}

TEST(StandardGrouping, AcceptedSizesFollowTheVariantCapAndTheDegradation)
{
    // Sizes: 1.0, none, 1.0, 1.1, 1.2.
    const TProductBoxMetricMatrix metrics = MatrixOf({{1.0, 0, 1.0, 1.1, 1.2}});
    struct TCase
    {
        int MaxVariants;
        double Percent;
        std::set<int> Expected;
    };
    const TCase cases[] = {
        {1, 0, {0}},                         // only the best; on equal criteria the earlier size
        {0, 0, {0}},                         // fewer than one variant counts as one
        {5, 0, {0, 2}},                      // exactly as good as the best is still within 0 %
        {2, 15, {0, 2}},                     // the cap stops before 1.1
        {5, 15, {0, 2, 3}},                  // 1.2 is beyond 15 %
        {5, 25, {0, 2, 3, 4}}, {5, -10, {}}, // a negative degradation leaves even the best out
    };
    for (const TCase &c : cases) {
        const TAcceptedSizes accepted = SelectAcceptedSizes(metrics, c.MaxVariants, c.Percent);
        EXPECT_TRUE(accepted.Matched()[0]);
        EXPECT_EQ(AcceptedOf(accepted, 0, 5), c.Expected) << c.MaxVariants << " variants, " << c.Percent << " %";
    }
    EXPECT_FALSE(SelectAcceptedSizes(MatrixOf({{0, 0}}), 5, 15).Matched()[0]);
}

TEST(StandardGrouping, ExchangeSortLeavesEquallyGoodSizesInItsOwnOrder)
{
    // Sizes 1 and 2 are equally good; the exchanges put size 2 first.
    std::vector<TGroupCandidate> list = {{0, 1, 5.0}, {1, 2, 1.0}, {2, 2, 1.0}, {3, 3, 0.0}};
    SortGroupCandidates(list);
    std::vector<int> order;
    for (const TGroupCandidate &entry : list)
        order.push_back(entry.CandidateIndex);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 0}));

    // Coverage first, then the smaller weighted criterion.
    EXPECT_TRUE(IsBetterGroupCandidate({0, 3, 9.0}, {1, 2, 0.1}));
    EXPECT_TRUE(IsBetterGroupCandidate({0, 2, 0.1}, {1, 2, 0.2}));
    EXPECT_FALSE(IsBetterGroupCandidate({0, 2, 0.2}, {1, 2, 0.2}));
}

TEST(StandardGrouping, UnmatchedProductsAndFailedVariants)
{
    // Nothing matched: the first variant succeeds at once with nothing grouped.
    const TProductBoxMetricMatrix none = MatrixOf({{0, 0}, {0, 0}});
    const TAcceptedSizes noneAccepted = SelectAcceptedSizes(none, 5, 15);
    const auto empty = GroupProducts(none, noneAccepted, {0, 0}, 2);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Assignment, (std::vector<int>{GroupAssignmentUnmatched, GroupAssignmentUnmatched}));
    EXPECT_EQ(empty->TotalCriterion, 0);

    // A matched product that accepts nothing (negative degradation) makes every variant fail.
    const TProductBoxMetricMatrix one = MatrixOf({{1.0, 2.0}});
    EXPECT_FALSE(GroupProducts(one, SelectAcceptedSizes(one, 5, -1), {1.0}, 3));
}

// ---- Layout snapshot text ---------------------------------------------------------------------

TEST(LayoutSnapshot, GroupProductIdsReadsTheWrittenIds)
{
    TBoxResult result;
    result.LayoutSnapshotJson = LayoutSnapshotText(QString::fromUtf8(LayoutMethodGrouping), JoinProductIds({12, 7}));
    EXPECT_EQ(result.LayoutSnapshotJson, QStringLiteral("{\"method\":\"MEROLT grouping\",\"productIds\":\"12, 7\"}"));
    EXPECT_EQ(GroupProductIds(&result), (std::vector<int>{12, 7}));

    struct TCase
    {
        const char *Snapshot;
        std::vector<int> Ids;
    };
    const TCase cases[] = {
        {R"({"method":"x","productIds":" 3 ,x, 4,,5.5,-2"})", {3, 4, -2}},
        {R"({"method":"x","productIds":"8, 9)", {8, 9}}, // no closing quote: to the end
        {R"({"method":"x","productIds": "8"})", {}},     // a space before the value is no marker
        {R"({"method":"x"})", {}},
        {"", {}},
    };
    for (const TCase &c : cases) {
        result.LayoutSnapshotJson = QString::fromUtf8(c.Snapshot);
        EXPECT_EQ(GroupProductIds(&result), c.Ids) << c.Snapshot;
    }
    EXPECT_TRUE(GroupProductIds(nullptr).empty());
    EXPECT_EQ(SnapshotProductIdsText(QStringLiteral(R"({"productIds":" 1 ,a"})")), QStringLiteral(" 1 ,a"));

    result.Id = QStringLiteral("no-suitable-box");
    EXPECT_TRUE(IsNoSuitableBoxResult(&result));
    result.Id = QStringLiteral("9142-90-1");
    EXPECT_FALSE(IsNoSuitableBoxResult(&result));
}

// ---- The search over a session and a catalogue -----------------------------------------------

// Three sizes of standard 9142-90; the first is listed with its width above its length.
const std::vector<TCatalogSize> ThreeSizes = {{"1", 200, 300, 150}, {"2", 400, 300, 200}, {"3", 600, 500, 400}};

// Costs of the regular slotted blank with the default board (price 12, 1 % reject, 1345 mm web).
const double CostSize1 = 5.63888;  // 1040 × 350 mm, three across the web
const double CostSize3 = 36.39552; // 2240 × 900 mm, one across the web

class StandardSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FCatalogPath = FDir.filePath(QStringLiteral("standards-seed.json"));
        QuorvikTest::WriteCatalog(FCatalogPath, QStringLiteral("9142-90"), ThreeSizes);
        // Session order 12, 7, 30; product 30 is longer than every box.
        FSession.Products().push_back(QuorvikTest::MakeBottle(12, 100, 100, 75));
        FSession.Products().push_back(QuorvikTest::MakeBottle(7, 50, 50, 150));
        FSession.Products().push_back(QuorvikTest::MakeBottle(30, 700, 100, 100));
        QuorvikTest::SelectStandard(FSession, QStringLiteral("9142-90"));
        QuorvikTest::SelectSlottedBox(FSession);
        FSession.SetModified(false);
        FOptions.CatalogPath = FCatalogPath;
    }

    static QString Ids(const TBoxResult &Result) { return SnapshotProductIdsText(Result.LayoutSnapshotJson); }

    QTemporaryDir FDir;
    QString FCatalogPath;
    TQuorvikSession FSession;
    TStandardSearchOptions FOptions;
};

TEST_F(StandardSearchTest, GroupsInOneSizeAndCollectsTheProductWithoutABox)
{
    // Both products are cheapest per item in size 3 and accept no other size within 15.4 %.
    const TStandardSearchOutcome outcome = RunStandardSearch(FSession, FOptions);
    const auto &results = FSession.StandardResults();
    ASSERT_EQ(results.size(), 2u);

    const TBoxResult &group = *results[0];
    const double criterion12 = CostSize3 / 150; // 6 × 5 per layer, 5 layers
    const double criterion7 = CostSize3 / 240;  // 12 × 10 per layer, 2 layers
    EXPECT_EQ(group.Id, QStringLiteral("9142-90-3"));
    EXPECT_EQ(group.StandardId, QStringLiteral("9142-90"));
    EXPECT_EQ(group.StandardName, QStringLiteral("ГОСТ 9142-90 / № 3"));
    EXPECT_EQ(group.BoxTypeCode, QStringLiteral("0201"));
    EXPECT_EQ(group.LengthMm, 600);
    EXPECT_EQ(group.WidthMm, 500);
    EXPECT_EQ(group.HeightMm, 400);
    EXPECT_EQ(group.ItemCount, 390);
    EXPECT_DOUBLE_EQ(group.EffectiveVolumeDm3, 120);
    EXPECT_NEAR(group.BlankAreaM2, 2.016, 1e-12);
    EXPECT_NEAR(group.Cost, CostSize3, 1e-9);
    EXPECT_NEAR(group.GroupCriterion, (criterion12 + criterion7) / 2, 1e-12);
    EXPECT_EQ(group.IndividualCriterion, group.GroupCriterion);
    EXPECT_TRUE(group.PalletResultJson.isEmpty());
    EXPECT_TRUE(group.ContainerResultJson.isEmpty());
    EXPECT_EQ(group.LayoutSnapshotJson, QStringLiteral("{\"method\":\"MEROLT grouping\",\"productIds\":\"12, 7\"}"));

    const TBoxResult &pseudo = *results[1];
    EXPECT_EQ(pseudo.Id, QStringLiteral("NO-SUITABLE-BOX"));
    EXPECT_TRUE(pseudo.StandardId.isEmpty());
    EXPECT_EQ(pseudo.StandardName, QStringLiteral("Нет подходящего ящика"));
    EXPECT_EQ(pseudo.BoxTypeCode, QStringLiteral("0201"));
    EXPECT_EQ(pseudo.LengthMm + pseudo.WidthMm + pseudo.HeightMm + pseudo.ItemCount + pseudo.Cost, 0);
    EXPECT_EQ(pseudo.GroupCriterion, 0);
    EXPECT_EQ(pseudo.LayoutSnapshotJson, QStringLiteral("{\"method\":\"unmatched\",\"productIds\":\"30\"}"));

    EXPECT_FALSE(outcome.Cancelled);
    EXPECT_EQ(outcome.CandidateCount, 3);
    EXPECT_EQ(outcome.EvaluatedCount, 3);
    EXPECT_DOUBLE_EQ(outcome.TotalCriterion, group.GroupCriterion);
    EXPECT_TRUE(FSession.Modified());
}

TEST_F(StandardSearchTest, ResultsComeInCatalogueOrderWithLengthAndWidthOrdered)
{
    // One size per product, and product 12 may not exceed 400 mm in length: 12 takes size 1,
    // 7 size 3. Size 1 has the larger criterion but comes first.
    FSession.StandardParameters().MaxBoxVariants = 1;
    FSession.Products()[0]->MaxBoxLengthMm = 400;
    FSession.Products().pop_back();
    RunStandardSearch(FSession, FOptions);
    const auto &results = FSession.StandardResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]->Id, QStringLiteral("9142-90-1"));
    EXPECT_EQ(results[0]->LengthMm, 300);
    EXPECT_EQ(results[0]->WidthMm, 200);
    EXPECT_EQ(Ids(*results[0]), QStringLiteral("12"));
    EXPECT_EQ(results[0]->ItemCount, 12);
    EXPECT_NEAR(results[0]->GroupCriterion, CostSize1 / 12 / 2, 1e-12);
    EXPECT_EQ(results[1]->Id, QStringLiteral("9142-90-3"));
    EXPECT_EQ(Ids(*results[1]), QStringLiteral("7"));
    EXPECT_NEAR(results[1]->GroupCriterion, CostSize3 / 240 / 2, 1e-12);
}

TEST_F(StandardSearchTest, ProgressComesOncePerCandidateBeforeItIsEvaluated)
{
    const QuorvikTest::TLocaleGuard locale(QLocale::English);
    std::vector<int> numbers;
    QStringList texts;
    FOptions.Progress = [&](const TStandardSearchProgress &progress) {
        numbers.push_back(progress.CandidateNumber);
        EXPECT_EQ(progress.CandidateCount, 3);
        texts << FormatStandardSearchProgress(progress, QString::fromUtf8(StandardSearchProgressFormat));
    };
    RunStandardSearch(FSession, FOptions);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(texts.size(), 3);
    // Sizes as the catalogue gives them, not reordered.
    EXPECT_EQ(texts[0], QStringLiteral("Обработано 1 из 3. Текущий: ГОСТ 9142-90, № 1, 200 × 300 × 150 мм"));
}

TEST_F(StandardSearchTest, StopGroupsAmongTheSizesEvaluatedSoFar)
{
    // Stop pressed while the second size is announced: only size 1 was evaluated, and there
    // both fitting products share a box.
    bool cancelled = false;
    int reports = 0;
    FOptions.IsCancelled = [&] { return cancelled; };
    FOptions.Progress = [&](const TStandardSearchProgress &progress) {
        ++reports;
        if (progress.CandidateNumber == 2)
            cancelled = true;
    };
    const TStandardSearchOutcome outcome = RunStandardSearch(FSession, FOptions);
    EXPECT_TRUE(outcome.Cancelled);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(outcome.EvaluatedCount, 1);
    const auto &results = FSession.StandardResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]->Id, QStringLiteral("9142-90-1"));
    EXPECT_EQ(Ids(*results[0]), QStringLiteral("12, 7"));
    EXPECT_EQ(results[0]->ItemCount, 12 + 24);
    EXPECT_TRUE(IsNoSuitableBoxResult(results[1].get()));
    EXPECT_TRUE(FSession.Modified());

    // Stopped before the first size: every product lands in the pseudo result.
    cancelled = true;
    reports = 0;
    const TStandardSearchOutcome none = RunStandardSearch(FSession, FOptions);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(none.EvaluatedCount, 0);
    EXPECT_EQ(none.TotalCriterion, 0);
    ASSERT_EQ(FSession.StandardResults().size(), 1u);
    EXPECT_EQ(Ids(*FSession.StandardResults()[0]), QStringLiteral("12, 7, 30"));
}

TEST_F(StandardSearchTest, PreconditionsAreCheckedInOrderAndChangeNothing)
{
    TQuorvikSession session;
    session.StandardResults().push_back(std::make_unique<TBoxResult>());
    session.StandardResults()[0]->Id = QStringLiteral("kept");
    const QString missing = FDir.filePath(QStringLiteral("missing.json"));
    const QString otherStandard = FDir.filePath(QStringLiteral("other.json"));
    QuorvikTest::WriteCatalog(otherStandard, QStringLiteral("12303-80"), ThreeSizes);

    auto expectError = [&](const QString &CatalogPath, const QString &Message) {
        session.SetModified(false);
        TStandardSearchOptions options;
        options.CatalogPath = CatalogPath;
        try {
            RunStandardSearch(session, options);
            ADD_FAILURE() << "no error for " << Message.toStdString();
        } catch (const EStandardSearchError &error) {
            EXPECT_EQ(error.Message(), Message);
        }
        ASSERT_EQ(session.StandardResults().size(), 1u);
        EXPECT_EQ(session.StandardResults()[0]->Id, QStringLiteral("kept"));
        EXPECT_FALSE(session.Modified());
    };
    expectError(missing, QStringLiteral("Нет выбранных изделий."));
    session.Products().push_back(QuorvikTest::MakeBottle(1, 50, 50, 50));
    expectError(missing, QStringLiteral("Нет выбранных ГОСТов."));
    QuorvikTest::SelectStandard(session, QStringLiteral("9142-90"));
    expectError(missing, QStringLiteral("Не выбран тип ящика."));
    QuorvikTest::SelectSlottedBox(session);
    expectError(missing, QStringLiteral("Не найден единый каталог типоразмеров ГОСТ."));
    expectError(FDir.path(), QStringLiteral("Не найден единый каталог типоразмеров ГОСТ."));
    expectError(otherStandard, QStringLiteral("В выбранных ГОСТах нет размерных ящиков."));
}

TEST_F(StandardSearchTest, NoCompleteGroupingEmptiesTheResults)
{
    // A negative degradation (only a project file can carry one) lets no product accept a size.
    FSession.StandardResults().push_back(std::make_unique<TBoxResult>());
    FSession.StandardParameters().AllowedCriterionDegradationPercent = -5;
    try {
        RunStandardSearch(FSession, FOptions);
        ADD_FAILURE() << "no error";
    } catch (const EStandardSearchError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Не удалось сформировать полный набор совместимых групп."));
    }
    EXPECT_TRUE(FSession.StandardResults().empty());
    EXPECT_FALSE(FSession.Modified());
}

TEST_F(StandardSearchTest, WeightsFollowTheImportanceOfTheMatchedProducts)
{
    // Product 7 counts three times as much as product 12; product 30, unmatched, weighs nothing.
    FSession.Products()[1]->ImportanceWeight = 3;
    FSession.Products()[2]->ImportanceWeight = 100;
    RunStandardSearch(FSession, FOptions);
    ASSERT_FALSE(FSession.StandardResults().empty());
    EXPECT_NEAR(FSession.StandardResults()[0]->GroupCriterion, CostSize3 / 150 * 0.25 + CostSize3 / 240 * 0.75, 1e-12);
}

} // namespace

TEST_F(StandardSearchTest, BestLayerPatternsCountAsTheSessionChooses)
{
    // 58 mm cans with a 2 mm gap in 400 × 300 × 200: 30 a layer by the legacy packer, 33 in
    // nested rows of 5 and 4; two layers either way.
    QuorvikTest::WriteCatalog(FCatalogPath, QStringLiteral("9142-90"), {{"2", 400, 300, 200}});
    FSession.Products().clear();
    auto can = std::make_unique<TProductSnapshot>();
    can->Id = 5;
    can->ProductType = 1;
    can->Quantity = 1;
    can->LengthMm = 58;
    can->DiameterMm = 58;
    can->GapLengthMm = 2;
    can->HeightMm = 100;
    can->AllowBottom = true;
    can->ImportanceWeight = 1;
    FSession.Products().push_back(std::move(can));
    for (const auto &[Best, Expected] : {std::pair{false, 60}, std::pair{true, 66}}) {
        FSession.StandardParameters().BestLayerPatterns = Best;
        RunStandardSearch(FSession, FOptions);
        ASSERT_FALSE(FSession.StandardResults().empty());
        const TBoxResult &group = *FSession.StandardResults().front();
        EXPECT_EQ(group.ItemCount, Expected) << Best;
        // The random search judges the group's boxes alike.
        EXPECT_EQ(EvaluateGroupBox(FSession, &group, 400, 300, 200).ItemCount, Expected) << Best;
    }
}

TEST_F(StandardSearchTest, SizesSkippedByTheBoundGiveTheGroupsOfTheFullCount)
{
    // Cans, free bottles, hexagons and sausages in 96 sizes: the search counts the best known
    // patterns only where a size can still be accepted; the groups must be those of counting
    // every product in every size in full.
    std::vector<TCatalogSize> sizes;
    std::vector<QByteArray> numbers;
    for (int l = 150; l <= 600; l += 90)
        for (int w = 100; w <= 400; w += 60)
            for (int h = 100; h <= 450; h += 120)
                numbers.push_back(QByteArray::number(static_cast<int>(numbers.size()) + 1));
    std::size_t n = 0;
    for (int l = 150; l <= 600; l += 90)
        for (int w = 100; w <= 400; w += 60)
            for (int h = 100; h <= 450; h += 120)
                sizes.push_back(
                    {numbers[n++].constData(), static_cast<double>(l), static_cast<double>(w), static_cast<double>(h)});
    QuorvikTest::WriteCatalog(FCatalogPath, QStringLiteral("9142-90"), sizes);
    FSession.Products().clear();
    const auto add = [&](int Id, int Type, double L, double W, double D, double H) {
        auto product = QuorvikTest::MakeBottle(Id, L, W, H);
        product->ProductType = Type;
        product->DiameterMm = D;
        product->GridPacking = false;
        product->AllowEdge = Type != 1;
        FSession.Products().push_back(std::move(product));
    };
    add(1, 1, 72, 0, 72, 110); // can
    add(2, 2, 80, 55, 0, 190); // bottle
    add(3, 7, 30, 0, 0, 90);   // hexagon
    add(4, 8, 45, 0, 45, 250); // sausage
    add(5, 2, 47, 31, 0, 120); // small bottle
    FSession.StandardParameters().BestLayerPatterns = true;
    const TStandardSearchOutcome outcome = RunStandardSearch(FSession, FOptions);

    const std::vector<TStandardBoxCandidate> candidates = LoadStandardBoxCandidates(FSession, FCatalogPath);
    const TPreparedBoxBlank blank = PrepareBoxBlank(FSession.BoxType(), FSession.Cardboard());
    const auto &products = FSession.Products();
    TProductBoxMetricMatrix full(static_cast<int>(products.size()), static_cast<int>(candidates.size()));
    int beyondReach = 0;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        const double L = std::max(candidates[c].LengthMm, candidates[c].WidthMm);
        const double W = std::min(candidates[c].LengthMm, candidates[c].WidthMm);
        const double H = candidates[c].HeightMm;
        const TBoxBlank boxBlank = CalculateBoxBlank(blank, L, W, H);
        for (std::size_t p = 0; p < products.size(); ++p) {
            const TLayoutProduct layout = ToLayoutProduct(*products[p], ELayerPatterns::lpBest);
            full.At(static_cast<int>(p), static_cast<int>(c)) =
                boxBlank.Cost > 0 ? EvaluateProductBoxMetric(*products[p], layout, L, W, H, boxBlank)
                                  : TProductBoxMetric{};
        }
    }
    const TStandardOptimizationParameters &parameters = FSession.StandardParameters();
    const TAcceptedSizes accepted =
        SelectAcceptedSizes(full, parameters.MaxBoxVariants, parameters.AllowedCriterionDegradationPercent);
    const std::vector<double> weights = StandardSearchWeights(products, accepted.Matched());
    const std::optional<TProductGrouping> grouping =
        GroupProducts(full, accepted, weights, parameters.GroupingVariantCount);
    ASSERT_TRUE(grouping.has_value());
    EXPECT_DOUBLE_EQ(outcome.TotalCriterion, grouping->TotalCriterion);
    std::size_t r = 0;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        int items = 0;
        bool used = false;
        for (std::size_t p = 0; p < products.size(); ++p)
            if (grouping->Assignment[p] == static_cast<int>(c)) {
                used = true;
                items += full.At(static_cast<int>(p), static_cast<int>(c)).ItemCount;
            }
        if (!used)
            continue;
        ASSERT_LT(r, FSession.StandardResults().size());
        EXPECT_EQ(FSession.StandardResults()[r]->ItemCount, items);
        ++r;
    }
    // The bound did leave sizes out: some lie beyond the reach of the accepted ones.
    for (std::size_t p = 0; p < products.size(); ++p) {
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t c = 0; c < candidates.size(); ++c)
            if (full.At(static_cast<int>(p), static_cast<int>(c)).Valid)
                best = std::min(best, full.At(static_cast<int>(p), static_cast<int>(c)).Criterion);
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            const TProductBoxMetric &metric = full.At(static_cast<int>(p), static_cast<int>(c));
            beyondReach += metric.Valid && metric.Criterion > 2 * best;
        }
    }
    EXPECT_GT(beyondReach, 0);
}
