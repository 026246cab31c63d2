// Pallet and container loading in the criterion of both searches: the cost shares of one box,
// the container with the lowest cost per item, boxes that load no pallet, the ranking of the
// standard search and the figures of the random search's box.

#include "search/SearchFixtures.h"
#include "support/TestSupport.h"

#include "model/Models.h"
#include "model/QuorvikError.h"
#include "search/BoxEconomics.h"
#include "search/BoxTransport.h"
#include "search/LayoutSnapshot.h"
#include "search/RandomSearch.h"
#include "search/StandardSearch.h"
#include "search/TransportTexts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

using namespace Quorvik;

namespace {

QString ContainerJson(const QStringList &Containers)
{
    return QStringLiteral("[\"") + Containers.join(QStringLiteral("\",\"")) + QStringLiteral("\"]");
}

// The 1200 × 800 pallet (deck 150 mm) up to 1800 mm, board 3 mm thick.
TTransportOptions Options(bool Pallet, const QStringList &Containers, double PalletCost, double ContainerCost)
{
    TQuorvikSession session;
    TStandardOptimizationParameters &parameters = session.StandardParameters();
    parameters.OptimizePallet = Pallet;
    parameters.PalletId = QStringLiteral("1200 × 800");
    parameters.PalletShippingCost = PalletCost;
    parameters.OptimizeContainer = !Containers.isEmpty();
    parameters.ContainerIdsJson = ContainerJson(Containers);
    parameters.ContainerShippingCost = ContainerCost;
    return StandardTransportOptions(session);
}

TEST(BoxTransportTest, TheContainerWithTheMostBoxesIsChosenAndTheCostsAreSharedPerBox)
{
    // Outer 400 × 300 × 275: 8 boxes a pallet layer, 6 layers.
    const double L = 394, W = 294, H = 269;
    const QStringList containers{QStringLiteral("2000 × 1200 × 2200"), QStringLiteral("2400 × 1600 × 2000"),
                                 QStringLiteral("2000 × 1200 × 1799")};
    struct TCase
    {
        const char *Name;
        bool Pallet;
        int Container; // chosen, in the list
        qint64 BoxesPerContainer;
        double CostPerBox; // pallet cost 480, container cost 9600
    };
    const TCase cases[] = {
        {"on pallets: 4 pallets of 48 boxes", true, 1, 192, 480.0 / 48 + 9600.0 / 192},
        {"directly: 32 boxes a layer, 7 layers", false, 1, 224, 9600.0 / 224},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TBoxTransport transport = EvaluateBoxTransport(Options(c.Pallet, containers, 480, 9600), L, W, H);
        ASSERT_TRUE(transport.Usable);
        EXPECT_EQ(transport.PalletLoad.BoxesPerPallet, c.Pallet ? 48 : 0);
        EXPECT_EQ(transport.ContainerIndex, c.Container);
        EXPECT_EQ(transport.ContainerLoad.BoxesPerContainer, c.BoxesPerContainer);
        EXPECT_DOUBLE_EQ(transport.CostPerBox, c.CostPerBox);
    }

    // The loaded pallet (1800 mm) is taller than the only container: no container takes the box.
    const QStringList low{QStringLiteral("2000 × 1200 × 1799")};
    EXPECT_FALSE(EvaluateBoxTransport(Options(true, low, 0, 0), L, W, H).Usable);
    EXPECT_TRUE(EvaluateBoxTransport(Options(false, low, 0, 0), L, W, H).Usable) << "boxes directly fit";
    // A box wider than the pallet loads none and is not used while the pallet loading is on.
    EXPECT_FALSE(EvaluateBoxTransport(Options(true, {}, 0, 0), 1294, 894, 294).Usable);
    EXPECT_TRUE(EvaluateBoxTransport(Options(false, {}, 0, 0), 1294, 894, 294).Usable);

    // The figures of two products with 36 and 12 items a box.
    const TTransportOptions options = Options(true, containers, 480, 9600);
    const TTransportFigures figures =
        MakeTransportFigures(options, EvaluateBoxTransport(options, L, W, H), {12, 7}, {36, 12});
    EXPECT_TRUE(figures.HasPallet && figures.HasContainer);
    EXPECT_EQ(figures.BoxesPerLayer, 8);
    EXPECT_EQ(figures.Layers, 6);
    EXPECT_NEAR(figures.AreaUsePercent, 100, 1e-9);
    EXPECT_EQ(figures.Container, QStringLiteral("2400 × 1600 × 2000"));
    EXPECT_EQ(figures.PalletsPerContainer, 4);
    ASSERT_EQ(figures.Products.size(), 2u);
    EXPECT_EQ(figures.Products[0].ItemsPerPallet, 48 * 36);
    EXPECT_EQ(figures.Products[1].ItemsPerContainer, 192 * 12);
}

TEST(BoxTransportTest, PalletsAndContainersThatCannotBeReadAreNamed)
{
    EXPECT_EQ(CheckTransportDimensions(true, QStringLiteral("EUR"), false, QString()),
              QStringLiteral("Не удаётся прочитать размеры поддона «EUR». Укажите поддон из списка или его длину и "
                             "ширину в мм."));
    EXPECT_EQ(CheckTransportDimensions(false, QStringLiteral("EUR"), true, QStringLiteral(R"(["№9","большой"])")),
              QStringLiteral("Не удаётся прочитать размеры контейнеров: «большой». Укажите контейнер из списка или "
                             "внутренние размеры Д × Ш × В в мм."));
    EXPECT_EQ(CheckTransportDimensions(true, QStringLiteral("1200 × 800 × 144"), true, QStringLiteral(R"(["№9"])")),
              QString());
    EXPECT_EQ(CheckTransportDimensions(false, QString(), true, QStringLiteral("[]")),
              QStringLiteral("Укажите хотя бы один контейнер."));

    // A catalogue number alone reads as that entry of the catalogue.
    const auto entry = ReadContainer(QStringLiteral(" №9 "));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Text, QStringLiteral("№9: 11988 × 2330 × 2197 мм"));
    EXPECT_FALSE(ReadContainer(QStringLiteral("№7"))) << "the catalogue has no №7";
}

// ---- The standard search --------------------------------------------------------------------

// One product, 98 mm cubes, in three sizes of one standard on a 2400 mm web:
//   A 394 × 294 × 294: 36 items; outer 400 × 300 × 300, 8 a layer, 5 layers: 40 boxes a pallet;
//   B 594 × 494 × 294: 90 items, cheaper per item than A; outer 600 × 500: 2 a layer, 10 a pallet;
//   C 1294 × 894 × 294: 351 items, the cheapest per item, but wider than the pallet.
class StandardSearchTransportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FOptions.CatalogPath = FDir.filePath(QStringLiteral("standards-seed.json"));
        QuorvikTest::WriteCatalog(FOptions.CatalogPath, QStringLiteral("9142-90"),
                                  {{"A", 394, 294, 294}, {"B", 594, 494, 294}, {"C", 1294, 894, 294}});
        SetUpTask(FSession);
    }

    static void SetUpTask(TQuorvikSession &Session)
    {
        Session.Products().push_back(QuorvikTest::MakeBottle(12, 98, 98, 98));
        QuorvikTest::SelectStandard(Session, QStringLiteral("9142-90"));
        QuorvikTest::SelectSlottedBox(Session);
        Session.Cardboard().CorrugatorWidthMm = 2400;
        TStandardOptimizationParameters &parameters = Session.StandardParameters();
        parameters.MaxBoxVariants = 1;
        parameters.PalletId = QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84");
    }

    double BoxCost(double L, double W, double H) const { return CalculateBoxBlank(FSession, L, W, H).Cost; }

    QTemporaryDir FDir;
    TQuorvikSession FSession;
    TStandardSearchOptions FOptions;
};

TEST_F(StandardSearchTransportTest, ThePalletCostChangesTheRankingWherePalletUseDiffers)
{
    ASSERT_LT(BoxCost(594, 494, 294) / 90, BoxCost(394, 294, 294) / 36);
    ASSERT_LT(BoxCost(1294, 894, 294) / 351, BoxCost(594, 494, 294) / 90);
    struct TCase
    {
        const char *Name;
        bool Pallet;
        double PalletCost;
        const char *Winner;
        double Criterion;
        qint64 ItemsPerPallet; // 0: no pallet figures
    };
    const TCase cases[] = {
        {"without the pallet the cheapest box wins", false, 0, "9142-90-C", BoxCost(1294, 894, 294) / 351, 0},
        {"a box wider than the pallet is dropped; cost 0 changes no criterion", true, 0, "9142-90-B",
         BoxCost(594, 494, 294) / 90, 10 * 90},
        {"the pallet cost favours the box that loads the pallet better", true, 1000, "9142-90-A",
         (BoxCost(394, 294, 294) + 1000.0 / 40) / 36, 40 * 36},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        FSession.StandardParameters().OptimizePallet = c.Pallet;
        FSession.StandardParameters().PalletShippingCost = c.PalletCost;
        RunStandardSearch(FSession, FOptions);
        ASSERT_EQ(FSession.StandardResults().size(), 1u);
        const TBoxResult &group = *FSession.StandardResults()[0];
        EXPECT_EQ(group.Id, QString::fromUtf8(c.Winner));
        EXPECT_NEAR(group.GroupCriterion, c.Criterion, 1e-12);
        EXPECT_EQ(group.Transport.HasPallet, c.Pallet);
        EXPECT_FALSE(group.Transport.HasContainer);
        if (c.Pallet) {
            // The figures name the pallet they were counted on, for its drawing.
            EXPECT_EQ(group.Transport.Pallet, FSession.StandardParameters().PalletId.trimmed());
            EXPECT_EQ(group.Transport.MaxPalletHeightMm, FSession.StandardParameters().MaxPalletHeightMm);
            ASSERT_EQ(group.Transport.Products.size(), 1u);
            EXPECT_EQ(group.Transport.Products[0].ProductId, 12);
            EXPECT_EQ(group.Transport.Products[0].ItemsPerPallet, c.ItemsPerPallet);
        }
    }
}

TEST_F(StandardSearchTransportTest, PalletsThatCannotBeReadStopTheSearchBeforeItChangesAnything)
{
    FSession.StandardResults().push_back(std::make_unique<TBoxResult>());
    FSession.StandardParameters().OptimizePallet = true;
    FSession.StandardParameters().PalletId = QStringLiteral("EUR");
    EXPECT_THROW(RunStandardSearch(FSession, FOptions), EStandardSearchError);
    EXPECT_EQ(FSession.StandardResults().size(), 1u);
}

TEST_F(StandardSearchTransportTest, ASearchWithoutABoxForAnyProductSaysWhyWhenOneReasonHoldsForAll)
{
    const QString listed = QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84");
    struct TCase
    {
        const char *Name;
        std::function<void(TQuorvikSession &)> Change;
        QString Reason; // empty: some product has a box
    };
    const TCase cases[] = {
        {"a box for the product", [](TQuorvikSession &) {}, QString()},
        {"blanks wider than the web", [](TQuorvikSession &S) { S.Cardboard().CorrugatorWidthMm = 500; },
         QStringLiteral("Ни один ящик нельзя изготовить: заготовки шире полотна гофроагрегата (500 мм).")},
        // 400 mm with the pallet leave 250 mm above the deck; every box is 300 mm high outside.
        {"every box too tall for the pallet",
         [](TQuorvikSession &S) {
             S.StandardParameters().OptimizePallet = true;
             S.StandardParameters().MaxPalletHeightMm = 400;
         },
         QStringLiteral("Ни один ящик не помещается на поддон «%1» по высоте: до макс. высоты с поддоном над ним "
                        "остаётся 250 мм.")
             .arg(listed)},
        {"every box overhangs the pallet",
         [](TQuorvikSession &S) {
             S.StandardParameters().OptimizePallet = true;
             S.StandardParameters().PalletId = QStringLiteral("350 × 250");
         },
         QStringLiteral("Ни один ящик не помещается на поддон «350 × 250» без свеса.")},
        {"no container",
         [](TQuorvikSession &S) {
             S.StandardParameters().OptimizeContainer = true;
             S.StandardParameters().ContainerIdsJson = QStringLiteral(R"(["380 × 280 × 1000"])");
         },
         QStringLiteral("Ни один ящик не помещается ни в один из контейнеров.")},
        // Box C overhangs the pallet; the pallet with A or B does not go into the container.
        {"pallet or container",
         [](TQuorvikSession &S) {
             S.StandardParameters().OptimizePallet = true;
             S.StandardParameters().OptimizeContainer = true;
             S.StandardParameters().ContainerIdsJson = QStringLiteral(R"(["1000 × 1000 × 2000"])");
         },
         QStringLiteral("Ни один ящик не помещается на поддон «%1» или ни в один из контейнеров.").arg(listed)},
        {"every box longer than the product allows", [](TQuorvikSession &S) { S.Products()[0]->MaxBoxLengthMm = 300; },
         QStringLiteral("Ни один ящик не проходит по ограничениям изделий на размеры, объём и массу ящика и длину "
                        "заготовки.")},
        // At most 30 items: every box holds more (36, 90 and 351), so every layout is rejected;
        // box C, which overhangs the pallet, is named apart.
        {"every box holds too many items",
         [](TQuorvikSession &S) {
             S.Products()[0]->MaxItemsPerBox = 30;
             S.StandardParameters().OptimizePallet = true;
         },
         QStringLiteral("Ни одно изделие не помещается ни в один ящик с учётом своих размеров и ограничений. "
                        "Типоразмеров вне поддона и контейнеров: 1.")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TQuorvikSession session;
        SetUpTask(session);
        c.Change(session);
        const TStandardSearchOutcome outcome = RunStandardSearch(session, FOptions);
        EXPECT_EQ(NoBoxReasonText(outcome.NoBoxReason), c.Reason);
        const bool found = !IsNoSuitableBoxResult(session.StandardResults().front().get());
        EXPECT_EQ(found, c.Reason.isEmpty());
    }

    // A stopped search gives no reason: the sizes left unevaluated might have held the product.
    FSession.Products()[0]->MaxBoxLengthMm = 300;
    FOptions.IsCancelled = [calls = 0]() mutable { return ++calls > 2; };
    const TStandardSearchOutcome stopped = RunStandardSearch(FSession, FOptions);
    ASSERT_TRUE(stopped.Cancelled);
    EXPECT_EQ(stopped.NoBoxReason.Kind, ENoBoxReason::None);
}

TEST_F(StandardSearchTransportTest, APalletWithoutRoomUnderTheHeightStopsTheSearchBeforeItChangesAnything)
{
    FSession.StandardResults().push_back(std::make_unique<TBoxResult>());
    FSession.StandardParameters().OptimizePallet = true;
    FSession.StandardParameters().PalletId = QStringLiteral("1200 x 800 x 2000");
    try {
        RunStandardSearch(FSession, FOptions);
        ADD_FAILURE() << "the deck is above the height limit";
    } catch (const EStandardSearchError &error) {
        EXPECT_TRUE(error.Message().startsWith(
            QStringLiteral("Поддон «1200 x 800 x 2000» высотой 2000 мм не ниже макс. высоты с поддоном 1800 мм")))
            << error.Message().toStdString();
    }
    EXPECT_EQ(FSession.StandardResults().size(), 1u);
    // The random search refuses it too.
    FSession.RandomParameters().OptimizePallet = true;
    FSession.RandomParameters().PalletId = QStringLiteral("1200 x 800 x 1800");
    EXPECT_THROW(RandomTransportOptions(FSession), EQuorvikError);
}

TEST_F(StandardSearchTransportTest, TheRandomSearchJudgesWithItsOwnPalletAndGivesItsFigures)
{
    // The group of box C found without pallet loading; the random search loads pallets.
    RunStandardSearch(FSession, FOptions);
    FSession.SetSelectedStandardResult(FSession.StandardResults()[0]->Clone());
    ASSERT_TRUE(FSession.SelectedStandardResult()->Transport.IsEmpty());
    TRandomSearchParameters &random = FSession.RandomParameters();
    random.StartRadiusMm = 60;
    random.FinishRadiusMm = 10;
    random.SearchPointCount = 20;
    const double plain = EvaluateGroupBox(FSession, FSession.SelectedStandardResult(), 1294, 894, 294).Criterion;
    random.OptimizePallet = true;
    random.PalletId = QStringLiteral("1200 × 800");
    random.PalletShippingCost = 1000;
    EXPECT_FALSE(EvaluateGroupBox(FSession, FSession.SelectedStandardResult(), 1294, 894, 294).Valid);
    EXPECT_NEAR(EvaluateGroupBox(FSession, FSession.SelectedStandardResult(), 394, 294, 294).Criterion,
                (BoxCost(394, 294, 294) + 1000.0 / 40) / 36, 1e-12);
    EXPECT_GT(plain, 0);

    TRandomSearchOptions options;
    options.Random = SeededUniformIntegers(7);
    try {
        RunRandomSearch(FSession, options);
        ADD_FAILURE() << "box C loads no pallet";
    } catch (const ERandomSearchError &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Исходный стандартный ящик не помещается на поддон или ни в один из контейнеров."));
    }
    EXPECT_EQ(FSession.ImprovedResult(), nullptr);
    auto boxA = FSession.SelectedStandardResult()->Clone();
    boxA->LengthMm = 394;
    boxA->WidthMm = 294;
    FSession.SetSelectedStandardResult(std::move(boxA));
    RunRandomSearch(FSession, options);
    const TBoxResult &improved = *FSession.ImprovedResult();
    const TTransportFigures &figures = improved.Transport;
    ASSERT_TRUE(figures.HasPallet);
    EXPECT_GT(figures.BoxesPerPallet, 0);
    ASSERT_EQ(figures.Products.size(), 1u);
    EXPECT_EQ(figures.Products[0].ItemsPerPallet, figures.BoxesPerPallet * improved.ItemCount);
    EXPECT_NEAR(improved.GroupCriterion,
                (improved.Cost + 1000.0 / static_cast<double>(figures.BoxesPerPallet)) / improved.ItemCount, 1e-12);
}

TEST(TransportTextsTest, LinesAndColumnsOfAResultWithFigures)
{
    const QuorvikTest::TLocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
    TBoxResult result;
    EXPECT_TRUE(TransportFigureLines(result).isEmpty());
    EXPECT_TRUE(PalletColumnTexts(result).BoxesPerPallet.isEmpty());

    TTransportFigures &figures = result.Transport;
    figures.HasPallet = true;
    figures.BoxesPerLayer = 8;
    figures.Layers = 6;
    figures.BoxesPerPallet = 48;
    figures.AreaUsePercent = 97.26;
    figures.VolumeUsePercent = 88;
    figures.HasContainer = true;
    figures.Container = QStringLiteral("№4: 5850 × 2300 × 2200 мм");
    figures.PalletsPerContainer = 11;
    figures.BoxesPerContainer = 528;
    figures.Products = {{12, 480, 5280}, {7, 96, 1056}};
    TProductSnapshot product;
    product.Id = 7;
    EXPECT_EQ(TransportFigureLines(result, &product),
              (QStringList{QStringLiteral("Ящиков в слое на поддоне: 8"), QStringLiteral("Слоёв на поддоне: 6"),
                           QStringLiteral("Ящиков на поддоне: 48"), QStringLiteral("Изделий на поддоне: 96"),
                           QStringLiteral("Использование поддона: площадь 97,3 %, объём 88,0 %"),
                           QStringLiteral("Контейнер: №4: 5850 × 2300 × 2200 мм"),
                           QStringLiteral("Поддонов в контейнере: 11"), QStringLiteral("Ящиков в контейнере: 528"),
                           QStringLiteral("Изделий в контейнере: 1056")}));
    const QStringList group = TransportFigureLines(result);
    EXPECT_TRUE(group.contains(QStringLiteral("Изделий на поддоне (№12): 480")));
    EXPECT_TRUE(group.contains(QStringLiteral("Изделий в контейнере (№7): 1056")));

    const TPalletColumns one = PalletColumnTexts(result, &product);
    EXPECT_EQ(one.BoxesPerPallet, QStringLiteral("48"));
    EXPECT_EQ(one.ItemsPerPallet, QStringLiteral("96"));
    EXPECT_EQ(one.AreaUsePercent, QStringLiteral("97,3"));
    EXPECT_EQ(PalletColumnTexts(result).ItemsPerPallet, QStringLiteral("576")) << "the whole group";
}

} // namespace

// The products of a group weigh differently: each gets its own mass-limited load, gross masses and
// order; the criterion's load of the size stays that of the height.
TEST(BoxTransportTest, EachProductCarriesItsMassAndOrder)
{
    TTransportOptions options;
    options.OptimizePallet = true;
    options.PalletText = QStringLiteral("1200 × 800");
    options.Pallet = TPallet{1200, 800, 150, 1800};
    options.Pallet.Rules.MaxGrossKg = 500;
    options.Pallet.Rules.Stacking = EPalletStacking::Interlocked;
    const TBoxTransport transport = EvaluateBoxTransport(options, 400, 260, 200); // 9 a layer, 8 layers
    ASSERT_TRUE(transport.Usable);
    ASSERT_EQ(transport.PalletLoad.BoxesPerPallet, 72);
    std::vector<TProductCargo> cargo(2);
    cargo[0] = {1, 24, 12, 10000};
    cargo[1] = {2, 10, 0.5, 0};
    const TTransportFigures figures = MakeTransportFigures(options, transport, cargo);
    EXPECT_EQ(figures.BoxesPerPallet, 72);
    EXPECT_EQ(figures.MaxPalletMassKg, 500);
    EXPECT_EQ(figures.Stacking, EPalletStacking::Interlocked);
    EXPECT_EQ(figures.BondPercent, transport.PalletLoad.BondPercent);
    ASSERT_EQ(figures.Products.size(), 2u);
    const TProductTransportItems &heavy = figures.Products[0];
    EXPECT_EQ(heavy.BoxesPerPallet, 41 / 9 * 9);
    EXPECT_TRUE(heavy.LimitedByMass);
    EXPECT_EQ(heavy.ItemsPerPallet, 36 * 24);
    EXPECT_DOUBLE_EQ(heavy.PalletGrossKg, 36 * 12);
    EXPECT_EQ(heavy.OrderBoxes, 417);
    EXPECT_EQ(heavy.FullPallets, 11);
    EXPECT_EQ(heavy.LastPalletBoxes, 417 - 11 * 36);
    const TProductTransportItems &light = figures.Products[1];
    EXPECT_EQ(light.BoxesPerPallet, 72);
    EXPECT_FALSE(light.LimitedByMass);
    EXPECT_EQ(light.ItemsPerPallet, 720);
    EXPECT_EQ(light.OrderBoxes, 0);

    // Without the limit the masses are reported but load nothing apart.
    options.Pallet.Rules.MaxGrossKg = 0;
    const TTransportFigures plain = MakeTransportFigures(options, transport, cargo);
    EXPECT_EQ(plain.Products[0].BoxesPerPallet, 0);
    EXPECT_EQ(plain.Products[0].ItemsPerPallet, 72 * 24);
    EXPECT_DOUBLE_EQ(plain.Products[0].PalletGrossKg, 72 * 12);
    EXPECT_EQ(plain.Products[0].FullPallets, 5);
    EXPECT_EQ(plain.Products[0].LastPalletBoxes, 417 - 5 * 72);
}

TEST(BoxTransportTest, AnOverhangThatLeavesNoLayerIsRefused)
{
    TQuorvikSession session;
    TStandardOptimizationParameters &parameters = session.StandardParameters();
    parameters.OptimizePallet = true;
    parameters.PalletId = QStringLiteral("1200 × 800");
    parameters.MaxPalletHeightMm = 1800;
    parameters.ContainerIdsJson = QStringLiteral("[]");
    parameters.PalletOverhangWidthMm = -400;
    EXPECT_FALSE(CheckPalletOverhang(parameters).isEmpty());
    EXPECT_THROW(StandardTransportOptions(session), EQuorvikError);
    parameters.PalletOverhangWidthMm = 20;
    parameters.PalletOverhangLengthMm = 20;
    EXPECT_TRUE(CheckPalletOverhang(parameters).isEmpty());
    const TTransportOptions options = StandardTransportOptions(session);
    EXPECT_EQ(options.Pallet.Rules.OverhangLengthMm, 20);
    const double walls = 2 * options.ThicknessMm; // 290 × 280 outside
    EXPECT_EQ(EvaluateBoxTransport(options, 290 - walls, 280 - walls, 200).PalletLoad.BoxesPerLayer, 12);
}

TEST(TransportTextsTest, LinesOfTheWarehouseFigures)
{
    const QuorvikTest::TLocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
    TBoxResult result;
    TTransportFigures &figures = result.Transport;
    figures.HasPallet = true;
    figures.BoxesPerLayer = 9;
    figures.Layers = 4;
    figures.BoxesPerPallet = 72;
    figures.OverhangLengthMm = 20;
    figures.OverhangWidthMm = 12.5;
    figures.Stacking = EPalletStacking::Interlocked;
    figures.BondPercent = 100;
    figures.InterlockExists = true;
    figures.MaxPalletMassKg = 500;
    figures.HasContainer = true;
    figures.Container = QStringLiteral("№12: 5867 × 2330 × 2350 мм");
    figures.PalletsPerContainer = 22;
    figures.BoxesPerContainer = 792;
    figures.Tiers = 2;
    TProductTransportItems items{7, 864, 19008};
    items.BoxGrossKg = 12.4;
    items.PalletGrossKg = 466;
    items.BoxesPerPallet = 36;
    items.LimitedByMass = true;
    items.OrderBoxes = 417;
    items.FullPallets = 11;
    items.LastPalletBoxes = 21;
    items.Containers = 1;
    figures.Products = {items};
    TProductSnapshot product;
    product.Id = 7;
    const QStringList lines = TransportFigureLines(result, &product, nullptr, ETextLanguage::Untranslated);
    for (const char *expected : {"Свес за край поддона: 20 мм по длине, 12,5 мм по ширине",
                                 "Слои с перевязкой: на два ящика и более опираются 100,0 % ящиков",
                                 "Масса брутто: ящика 12,4 кг, поддона 466,0 кг",
                                 "Слои ограничены массой поддона 500,0 кг: ящиков на поддоне 36",
                                 "Заказ: ящиков 417, полных поддонов 11, ящиков на последнем поддоне 21",
                                 "Поддоны стоят в контейнере в два яруса", "Контейнеров для заказа: 1"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                 << lines.join(QLatin1Char('\n')).toStdString();
    figures.InterlockExists = false;
    figures.BondPercent = 0;
    EXPECT_TRUE(TransportFigureLines(result, &product, nullptr, ETextLanguage::Untranslated)
                    .filter(QStringLiteral("Перевязка слоёв невозможна"))
                    .size() == 1);
    // A result without the warehouse's figures keeps its lines as before.
    TBoxResult plain;
    plain.Transport.HasPallet = true;
    plain.Transport.Products = {{7, 96, 0}};
    EXPECT_EQ(TransportFigureLines(plain, &product).size(), 5);
}
