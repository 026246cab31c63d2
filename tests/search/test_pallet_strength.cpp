// The strength of the boxes caps the layers of a pallet: the layers set by the height, the mass
// and the strength in turn, the check off, an unknown ECT, the storage conditions that are none,
// the loaded pallets stacked in the warehouse and the figure lines.

#include "support/TestSupport.h"

#include "model/Models.h"
#include "model/QuorvikError.h"
#include "search/BoxStrength.h"
#include "search/BoxTransport.h"
#include "search/TransportTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Quorvik;

namespace {

// The example box of 380 × 253 × 237 inside (386 × 259 × 243 outside of 3 mm board): 9 boxes a
// layer of the 1200 × 800 pallet and 9 layers up to 2400 mm.
constexpr double BoxL = 380, BoxW = 253, BoxH = 237;
constexpr double BoxKg = 12;

struct TConditions
{
    bool Check = true;
    double EctKnPerM = 6;
    EPalletStacking Stacking = EPalletStacking::Columns;
    double MaxMassKg = 0;
    double StorageDays = 30;
    double HumidityPercent = 80;
    int WarehousePallets = 1;
};

void SetUpSession(TQuorvikSession &Session, const TConditions &Conditions)
{
    TStandardOptimizationParameters &parameters = Session.StandardParameters();
    parameters.OptimizePallet = true;
    parameters.PalletId = QStringLiteral("1200 × 800");
    parameters.MaxPalletHeightMm = 2400;
    parameters.ContainerIdsJson = QStringLiteral("[]");
    parameters.PalletStacking = Conditions.Stacking;
    parameters.MaxPalletMassKg = Conditions.MaxMassKg;
    parameters.CheckBoxStrength = Conditions.Check;
    parameters.StorageDays = Conditions.StorageDays;
    parameters.HumidityPercent = Conditions.HumidityPercent;
    parameters.WarehousePallets = Conditions.WarehousePallets;
    Session.Cardboard().ThicknessMm = 3;
    Session.Cardboard().EctKnPerM = Conditions.EctKnPerM;
}

struct TLoad
{
    TTransportOptions Options;
    TTransportFigures Figures;
    TProductTransportItems Product;
};

TLoad LoadExampleBox(const TConditions &Conditions)
{
    TQuorvikSession session;
    SetUpSession(session, Conditions);
    TLoad load;
    load.Options = StandardTransportOptions(session);
    const TBoxTransport transport = EvaluateBoxTransport(load.Options, BoxL, BoxW, BoxH);
    TProductCargo cargo;
    cargo.ProductId = 1;
    cargo.ItemsPerBox = 2;
    cargo.BoxGrossKg = BoxKg;
    load.Figures = MakeTransportFigures(load.Options, transport, {cargo});
    load.Product = load.Figures.Products.at(0);
    return load;
}

// The load on a bottom box under Layers boxes of its column and the column's share of the pallets
// stacked on this one, as a planner works it out by hand.
double BottomLoadByHand(const TLoad &Load, int Layers)
{
    const int perLayer = Load.Figures.BoxesPerLayer;
    const double palletKg = Load.Options.Pallet.TareKg + static_cast<double>(Layers) * perLayer * BoxKg;
    return ((Layers - 1) * BoxKg + (Load.Options.Pallet.Rules.WarehousePallets - 1) * palletKg / perLayer) *
           StandardGravity;
}

} // namespace

TEST(PalletStrengthTest, TheLayersAreSetByTheHeightTheMassOrTheStrength)
{
    struct TCase
    {
        const char *What;
        TConditions Conditions;
        int Layers;
        bool ByMass;
        bool ByStrength;
    };
    TConditions columns;
    TConditions interlocked;
    interlocked.Stacking = EPalletStacking::Interlocked;
    TConditions strongBoard;
    strongBoard.EctKnPerM = 20;
    TConditions heavyLimit;
    heavyLimit.MaxMassKg = 300; // 25 boxes of 12 kg: 2 full layers of 9
    TConditions dryAndShort;
    dryAndShort.HumidityPercent = 50;
    dryAndShort.StorageDays = 10; // 2092 N × 0.63: 10 boxes above
    const TCase cases[] = {
        {"columns at 80 %", columns, 8, false, true},
        {"interlocked at 80 %", interlocked, 4, false, true},
        {"a board strong enough", strongBoard, 9, false, false},
        {"the mass limit below the strength", heavyLimit, 2, true, false},
        {"dry air, ten days", dryAndShort, 9, false, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        const TLoad load = LoadExampleBox(c.Conditions);
        ASSERT_EQ(load.Figures.Strength, EStrengthCheck::Checked);
        EXPECT_EQ(load.Figures.BoxesPerLayer, 9);
        EXPECT_EQ(load.Figures.Layers, 9); // the size's own load: the height alone
        EXPECT_EQ(load.Product.BoxesPerPallet, 9 * c.Layers);
        EXPECT_EQ(load.Product.ItemsPerPallet, 2 * 9 * c.Layers);
        EXPECT_EQ(load.Product.LimitedByMass, c.ByMass);
        EXPECT_EQ(load.Product.LimitedByStrength, c.ByStrength);
        EXPECT_GT(load.Product.BctN, 0);
        EXPECT_NEAR(load.Product.BottomLoadN, (c.Layers - 1) * BoxKg * StandardGravity, 1e-9);
        EXPECT_LE(load.Product.BottomLoadN, load.Product.PermittedLoadN);
        if (c.ByStrength) { // one layer more would be too much
            EXPECT_GT(c.Layers * BoxKg * StandardGravity, load.Product.PermittedLoadN);
        }
        EXPECT_DOUBLE_EQ(load.Product.PalletGrossKg, load.Options.Pallet.TareKg + 9 * c.Layers * BoxKg);
    }
    // The box's strength is McKee's for the outer sizes; the conditions only lower what it may carry.
    const TLoad load = LoadExampleBox(columns);
    EXPECT_DOUBLE_EQ(load.Product.BctN, BoxCompressionStrengthN({BoxL, BoxW, BoxH}, 3, 6));
    EXPECT_NEAR(load.Product.PermittedLoadN, load.Product.BctN * 0.60 * 0.68, 1e-9);
    EXPECT_NEAR(LoadExampleBox(interlocked).Product.PermittedLoadN, load.Product.BctN * 0.60 * 0.68 * 0.5, 1e-9);
}

TEST(PalletStrengthTest, TheOverhangLowersThePermittedLoadByTheLargerSide)
{
    TQuorvikSession session;
    SetUpSession(session, TConditions());
    TStandardOptimizationParameters &parameters = session.StandardParameters();
    const double plain = StandardTransportOptions(session).Pallet.Rules.StrengthFactor;
    parameters.PalletOverhangLengthMm = 10;
    parameters.PalletOverhangWidthMm = 25.4; // one inch: a loss of 32.25 %
    EXPECT_NEAR(StandardTransportOptions(session).Pallet.Rules.StrengthFactor, plain * (1 - 0.3225), 1e-9);
    parameters.PalletOverhangWidthMm = -20; // an underhang costs nothing; the length's 10 mm count
    const double lengthOnly = StandardTransportOptions(session).Pallet.Rules.StrengthFactor;
    EXPECT_LT(lengthOnly, plain);
    EXPECT_GT(lengthOnly, plain * (1 - 0.3225));
}

TEST(PalletStrengthTest, TheCheckOffOrAnUnknownEctKeepsTheNumbersOfBefore)
{
    TConditions off;
    off.Check = false;
    TConditions noEct;
    noEct.EctKnPerM = 0;
    const TLoad before = LoadExampleBox(off);
    EXPECT_EQ(before.Figures.Strength, EStrengthCheck::Off);
    EXPECT_EQ(before.Options.Pallet.Rules.StrengthFactor, 0);
    // Without a mass limit the product keeps the figures' load, as before the check existed.
    EXPECT_EQ(before.Product.BoxesPerPallet, 0);
    EXPECT_EQ(before.Product.ItemsPerPallet, 2 * 81);
    EXPECT_FALSE(before.Product.LimitedByStrength);
    EXPECT_EQ(before.Product.BctN, 0);

    const TLoad unknown = LoadExampleBox(noEct);
    EXPECT_EQ(unknown.Figures.Strength, EStrengthCheck::NoEct);
    TTransportFigures same = unknown.Figures;
    same.Strength = EStrengthCheck::Off;
    EXPECT_EQ(same, before.Figures);

    const QuorvikTest::TLocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
    TBoxResult result;
    result.Transport = unknown.Figures;
    TProductSnapshot product;
    product.Id = 1;
    EXPECT_TRUE(TransportFigureLines(result, &product, nullptr, ETextLanguage::Untranslated)
                    .contains(QStringLiteral("Прочность ящика не учтена: не задан ECT картона")));
    result.Transport = before.Figures;
    EXPECT_TRUE(TransportFigureLines(result, &product, nullptr, ETextLanguage::Untranslated)
                    .filter(QStringLiteral("Прочность"))
                    .isEmpty());
}

TEST(PalletStrengthTest, ABoxThatCannotCarryOneBoxAboveItIsNotLoaded)
{
    TConditions weak;
    weak.EctKnPerM = 0.5; // about 174 N of strength, 71 N under the conditions: less than one box
    const TLoad load = LoadExampleBox(weak);
    EXPECT_TRUE(load.Product.LimitedByStrength);
    EXPECT_EQ(load.Product.BoxesPerPallet, 0);
    EXPECT_EQ(load.Product.ItemsPerPallet, 0);
    EXPECT_GT(load.Product.BctN, 0);
    EXPECT_LT(load.Product.PermittedLoadN, BoxKg * StandardGravity);

    const QuorvikTest::TLocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
    TBoxResult result;
    result.Transport = load.Figures;
    TProductSnapshot product;
    product.Id = 1;
    EXPECT_TRUE(TransportFigureLines(result, &product, nullptr, ETextLanguage::Untranslated)
                    .contains(QStringLiteral("Ящик не выдержит и одного ящика над ним: не грузится на поддон")));
}

TEST(PalletStrengthTest, PalletsStackedInTheWarehouseWeighOnTheBottomBox)
{
    for (const int stacked : {2, 3}) {
        SCOPED_TRACE(stacked);
        TConditions conditions;
        conditions.StorageDays = 10;
        conditions.HumidityPercent = 50; // 11 layers' worth of strength for one pallet
        conditions.WarehousePallets = stacked;
        const TLoad load = LoadExampleBox(conditions);
        const int layers = static_cast<int>(load.Product.BoxesPerPallet / 9);
        ASSERT_GT(layers, 0);
        EXPECT_LT(layers, 9);
        EXPECT_TRUE(load.Product.LimitedByStrength);
        EXPECT_NEAR(load.Product.BottomLoadN, BottomLoadByHand(load, layers), 1e-6);
        EXPECT_LE(load.Product.BottomLoadN, load.Product.PermittedLoadN);
        EXPECT_GT(BottomLoadByHand(load, layers + 1), load.Product.PermittedLoadN);
    }
}

TEST(PalletStrengthTest, StorageConditionsThatAreNoneAreRefusedNamingTheField)
{
    struct TCase
    {
        double Days;
        double Humidity;
        int Pallets;
        const char *Field;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TCase cases[] = {
        {-1, 50, 1, "Срок хранения"},           {nan, 50, 1, "Срок хранения"},
        {30, 101, 1, "Влажность воздуха"},      {30, -0.5, 1, "Влажность воздуха"},
        {30, nan, 1, "Влажность воздуха"},      {30, 50, 0, "Поддонов друг на друге"},
        {30, 50, -3, "Поддонов друг на друге"},
    };
    const QuorvikTest::TLocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Field);
        TQuorvikSession session;
        TConditions conditions;
        conditions.StorageDays = c.Days;
        conditions.HumidityPercent = c.Humidity;
        conditions.WarehousePallets = c.Pallets;
        SetUpSession(session, conditions);
        const QString message = CheckStrengthConditions(session.StandardParameters());
        EXPECT_FALSE(message.isEmpty());
        EXPECT_THROW(StandardTransportOptions(session), EQuorvikError);
        // Unchecked, the conditions do not matter.
        session.StandardParameters().CheckBoxStrength = false;
        EXPECT_TRUE(CheckStrengthConditions(session.StandardParameters()).isEmpty());
        EXPECT_NO_THROW(StandardTransportOptions(session));
    }
    // The edges are conditions.
    TQuorvikSession session;
    TConditions edges;
    edges.StorageDays = 0;
    edges.HumidityPercent = 100;
    SetUpSession(session, edges);
    EXPECT_TRUE(CheckStrengthConditions(session.StandardParameters()).isEmpty());
}

TEST(PalletStrengthTest, TheFigureLinesShowTheStrengthAndTheLimit)
{
    const QuorvikTest::TLocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
    TBoxResult result;
    TTransportFigures &figures = result.Transport;
    figures.HasPallet = true;
    figures.BoxesPerLayer = 9;
    figures.Layers = 9;
    figures.BoxesPerPallet = 81;
    figures.Strength = EStrengthCheck::Checked;
    TProductTransportItems items{1, 144, 0};
    items.BoxGrossKg = 12;
    items.PalletGrossKg = 864;
    items.BoxesPerPallet = 72;
    items.LimitedByStrength = true;
    items.BctN = 2092.4;
    items.PermittedLoadN = 853.7;
    items.BottomLoadN = 823.8;
    figures.Products = {items};
    TProductSnapshot product;
    product.Id = 1;
    const QStringList lines = TransportFigureLines(result, &product, nullptr, ETextLanguage::Untranslated);
    for (const char *expected :
         {"Прочность ящика: BCT 2092 Н, допустимая нагрузка 854 Н, нагрузка на нижний ящик 824 Н, запас 1,04",
          "BCT ящика: 213 кгс, коэффициент условий хранения 0,41",
          "Слои ограничены прочностью ящика: ящиков на поддоне 72"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                 << lines.join(QLatin1Char('\n')).toStdString();
    figures.Products[0].LimitedByStrength = false;
    figures.Products[0].BottomLoadN = 0; // one layer, nothing stacked: no load on the bottom box
    const QStringList oneLayer = TransportFigureLines(result, &product, nullptr, ETextLanguage::Untranslated);
    EXPECT_TRUE(oneLayer.contains(QStringLiteral("Слои ограничены высотой с поддоном")));
    EXPECT_EQ(oneLayer.filter(QStringLiteral("запас —")).size(), 1);
}
