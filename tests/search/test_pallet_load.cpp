// The load of a pallet and of containers with boxes of one size.

#include "geometry/LayerPatterns.h"
#include "model/Json.h"
#include "search/ContainerLoad.h"
#include "search/PalletLoad.h"
#include "search/TransportCatalog.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Quorvik;

namespace {

TPallet EuroPallet(double MaxLoadHeightMm = 1800)
{
    return {1200, 800, 150, MaxLoadHeightMm};
}

bool Overlap(const TMeroltRectangle &A, const TMeroltRectangle &B)
{
    return A.X < B.X + B.Width && B.X < A.X + A.Width && A.Y < B.Y + B.Height && B.Y < A.Y + A.Height;
}

} // namespace

TEST(PalletLoadTest, OuterSizesAddAWallOnEachSide)
{
    const TBoxSizes outer = OuterBoxSizes({394, 294.5, 269}, 3);
    EXPECT_DOUBLE_EQ(outer.LengthMm, 400);
    EXPECT_DOUBLE_EQ(outer.WidthMm, 300.5);
    EXPECT_DOUBLE_EQ(outer.HeightMm, 275);
}

TEST(PalletLoadTest, ReadsThePalletAndItsDeck)
{
    const auto listed = ReadPallet(QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84"), 1800);
    ASSERT_TRUE(listed);
    EXPECT_DOUBLE_EQ(listed->LengthMm, 1200);
    EXPECT_DOUBLE_EQ(listed->WidthMm, 800);
    EXPECT_DOUBLE_EQ(listed->DeckHeightMm, 150);
    EXPECT_DOUBLE_EQ(listed->MaxLoadHeightMm, 1800);
    const auto legacy = ReadPallet(QStringLiteral("1200 × 800 × 130"), 1600);
    ASSERT_TRUE(legacy);
    EXPECT_DOUBLE_EQ(legacy->DeckHeightMm, 130);
    EXPECT_FALSE(ReadPallet(QStringLiteral("поддон"), 1800));
    EXPECT_FALSE(ReadPallet(QStringLiteral("1200 × 800"), 150));
}

TEST(PalletLoadTest, BoxesLayersAndUse)
{
    struct TCase
    {
        TBoxSizes Box;
        double MaxHeight;
        int PerLayer;
        int Layers;
        double AreaUse; // per cent
    };
    const TCase cases[] = {
        {{400, 300, 275}, 1800, 8, 6, 100},                  // the space above the deck filled exactly
        {{400, 300, 275}, 1799, 8, 5, 100},                  // a millimetre short of the sixth layer
        {{300, 400, 200}, 1800, 8, 8, 100},                  // turned footprint
        {{250, 200, 300}, 1800, 19, 5, 19 * 50000 / 9600.0}, // only a non-guillotine pattern holds 19
        {{1200, 800, 1650}, 1800, 1, 1, 100},
        {{1300, 900, 200}, 1800, 0, 0, 0}, // wider than the pallet
        {{1201, 100, 200}, 1800, 0, 0, 0}, // longer than the pallet either way
        {{400, 300, 1651}, 1800, 0, 0, 0}, // taller than the space above the deck
        {{400, 300, 275}, 140, 0, 0, 0},   // the deck alone is taller than the limit
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Box.LengthMm << " x " << c.Box.WidthMm << " x " << c.Box.HeightMm
                                        << " up to " << c.MaxHeight);
        const TPalletLoad load = CalculatePalletLoad(EuroPallet(c.MaxHeight), c.Box, 12);
        EXPECT_EQ(load.BoxesPerLayer, c.PerLayer);
        EXPECT_EQ(load.Layers, c.Layers);
        EXPECT_EQ(load.BoxesPerPallet, static_cast<qint64>(c.PerLayer) * c.Layers);
        EXPECT_EQ(load.ItemsPerPallet, load.BoxesPerPallet * 12);
        EXPECT_NEAR(load.AreaUsePercent, c.AreaUse, 1e-9);
        const double boxVolume = c.Box.LengthMm * c.Box.WidthMm * c.Box.HeightMm;
        const double volumeUse =
            c.Layers ? 100 * load.BoxesPerPallet * boxVolume / (1200.0 * 800 * (c.MaxHeight - 150)) : 0;
        EXPECT_NEAR(load.VolumeUsePercent, volumeUse, 1e-9);
        EXPECT_DOUBLE_EQ(load.LoadHeightMm, c.Layers ? 150 + c.Layers * c.Box.HeightMm : 0);
    }
}

TEST(PalletLoadTest, TheDrawnLayerIsTheCountedOne)
{
    for (const TBoxSizes &box : {TBoxSizes{400, 300, 200}, TBoxSizes{250, 200, 200}, TBoxSizes{345, 215, 200}}) {
        const TPalletLoad load = CalculatePalletLoad(EuroPallet(), box, 1);
        TMeroltRectangles layer;
        BuildPalletLayer(layer, EuroPallet(), box);
        ASSERT_EQ(static_cast<int>(layer.size()), load.BoxesPerLayer) << box.LengthMm << " x " << box.WidthMm;
        for (std::size_t i = 0; i < layer.size(); ++i) {
            const TMeroltRectangle &r = layer[i];
            EXPECT_TRUE((r.Width == box.LengthMm && r.Height == box.WidthMm) ||
                        (r.Width == box.WidthMm && r.Height == box.LengthMm));
            EXPECT_TRUE(r.X >= -1e-9 && r.Y >= -1e-9 && r.X + r.Width <= 1200 + 1e-9 && r.Y + r.Height <= 800 + 1e-9);
            for (std::size_t j = i + 1; j < layer.size(); ++j)
                EXPECT_FALSE(Overlap(r, layer[j])) << i << " and " << j;
        }
    }
}

TEST(ContainerLoadTest, ReadsCatalogueEntriesAndTypedSizes)
{
    struct TCase
    {
        const char *Text;
        double L; // 0: cannot be read
        double W;
        double H;
    };
    const TCase cases[] = {
        {"№4: 5850 × 2300 × 2200 мм", 5850, 2300, 2200},
        {"2000x1200X2200", 2000, 1200, 2200},
        {" 2000 * 1200 * 2200 mm ", 2000, 1200, 2200},
        {"2000 1200 2200", 2000, 1200, 2200},
        {"1200,5 × 800.5 × 900 ММ", 1200.5, 800.5, 900},
        {"2000 × 1200", 0, 0, 0},
        {"2000 × 1200 × 2200 × 10", 0, 0, 0},
        {"0 × 1200 × 2200", 0, 0, 0},
        {"большой", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const TCase &c : cases) {
        const auto container = ReadContainer(QString::fromUtf8(c.Text));
        if (c.L == 0) {
            EXPECT_FALSE(container) << c.Text;
            continue;
        }
        ASSERT_TRUE(container) << c.Text;
        EXPECT_DOUBLE_EQ(container->LengthMm, c.L) << c.Text;
        EXPECT_DOUBLE_EQ(container->WidthMm, c.W) << c.Text;
        EXPECT_DOUBLE_EQ(container->HeightMm, c.H) << c.Text;
    }
}

TEST(ContainerLoadTest, TheCheckNamesEveryUnreadableEntry)
{
    const QString json = QStringLiteral(R"(["№1: 2000 × 1200 × 2200 мм","большой","1200 × 800","2400 2000 2100"])");
    const TContainerList list = ReadContainerList(json);
    ASSERT_EQ(list.Containers.size(), 2u);
    EXPECT_EQ(list.Containers[1].Text, QStringLiteral("2400 2000 2100"));
    EXPECT_EQ(list.Unreadable, (QStringList{QStringLiteral("большой"), QStringLiteral("1200 × 800")}));
    EXPECT_EQ(CheckContainerList(json), QStringLiteral("Не удаётся прочитать размеры контейнеров: «большой», «1200 × "
                                                       "800». Укажите контейнер из списка или внутренние размеры Д × "
                                                       "Ш × В в мм."));
    EXPECT_EQ(CheckContainerList(json, QStringLiteral("Unreadable: %s")),
              QStringLiteral("Unreadable: «большой», «1200 × 800»"));

    QStringList catalogue;
    FillTransportLists(nullptr, &catalogue);
    TJsonValue all = TJsonValue::Array();
    for (const QString &entry : catalogue)
        all.Append(TJsonValue::String(entry));
    EXPECT_EQ(ReadContainerList(QString::fromUtf8(WriteJson(all))).Containers.size(), 26u);
    EXPECT_EQ(CheckContainerList(QString::fromUtf8(WriteJson(all))), QString());
    EXPECT_EQ(CheckContainerList(QStringLiteral("[]")), QString());
    EXPECT_EQ(ReadContainerList(QStringLiteral("not json")).Unreadable, QStringList{QStringLiteral("not json")});
}

TEST(ContainerLoadTest, PalletsOnTheFloorOrBoxesDirectly)
{
    const TBoxSizes box{400, 300, 275};
    const TPalletLoad palletLoad = CalculatePalletLoad(EuroPallet(), box, 10); // 8 × 6 boxes, 1800 mm high
    struct TCase
    {
        const char *Container;
        int Pallets;
        qint64 BoxesOnPallets;
        qint64 BoxesDirectly;
    };
    const TCase cases[] = {
        {"2400 × 1600 × 2000", 4, 4 * 48, 32 * 7}, // 2 × 2 pallets; 32 boxes a layer, 7 layers
        {"2000 × 1200 × 2200", 2, 2 * 48, 20 * 8}, // the second pallet turned
        {"2000 × 1200 × 1799", 0, 0, 20 * 6},      // the loaded pallet is taller than the inside
        {"1100 × 1100 × 2500", 0, 0, 9 * 9},       // the pallet does not fit on the floor
        {"2000 × 250 × 2500", 0, 0, 0},            // nor does a box
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Container);
        const auto container = ReadContainer(QString::fromUtf8(c.Container));
        ASSERT_TRUE(container);
        const TContainerLoad pallets = LoadPalletsIntoContainer(*container, EuroPallet(), palletLoad);
        EXPECT_EQ(pallets.PalletsPerContainer, c.Pallets);
        EXPECT_EQ(pallets.BoxesPerContainer, c.BoxesOnPallets);
        EXPECT_EQ(pallets.ItemsPerContainer, c.BoxesOnPallets * 10);
        const TContainerLoad direct = LoadBoxesIntoContainer(*container, box, 10);
        EXPECT_EQ(direct.PalletsPerContainer, 0);
        EXPECT_EQ(direct.BoxesPerContainer, c.BoxesDirectly);
        EXPECT_EQ(direct.ItemsPerContainer, c.BoxesDirectly * 10);
    }
    const TPalletLoad empty = CalculatePalletLoad(EuroPallet(), {1300, 900, 200}, 10);
    EXPECT_EQ(LoadPalletsIntoContainer(*ReadContainer(QStringLiteral("2400 × 1600 × 2000")), EuroPallet(), empty)
                  .PalletsPerContainer,
              0);
}

TEST(PalletLoadTest, LayersAndCountsOfSizesOutOfRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(UprightLayerCount(nan, 100), 0);
    EXPECT_EQ(UprightLayerCount(infinity, infinity), 0);
    EXPECT_EQ(UprightLayerCount(1800, nan), 0);
    EXPECT_EQ(UprightLayerCount(1e12, 1), 0);
    EXPECT_EQ(UprightLayerCount(1650, 1e-9), 0);
    EXPECT_EQ(UprightLayerCount(100000, 0.1), 1000000);
    EXPECT_EQ(UprightLayerCount(1650, 275), 6);

    EXPECT_EQ(MultiplyCounts(4000000000000, 2147483647), std::nullopt);
    EXPECT_EQ(MultiplyCounts(4000000000, 2147483647), std::optional<qint64>(4000000000LL * 2147483647));
    EXPECT_EQ(MultiplyCounts(-1, 5), std::nullopt);
    EXPECT_EQ(MultiplyCounts(0, std::numeric_limits<qint64>::max()), std::optional<qint64>(0));

    // Direct calls with what the command line refuses: nothing loads, and nothing overflows.
    struct TCase
    {
        const char *Title;
        TPallet Pallet;
        TBoxSizes Box;
        int Items;
    };
    const TCase refused[] = {
        {"a box side of 1e20 mm", EuroPallet(), {1e20, 300, 250}, 1},
        {"a box side of 1e308 mm", EuroPallet(), {300, 1e308, 250}, 1},
        {"a box 1e-9 mm high", EuroPallet(), {400, 300, 1e-9}, 2147483647},
        {"a NaN height with the pallet", {1200, 800, 150, nan}, {400, 300, 275}, 1},
        {"an infinite height with the pallet", {1200, 800, 150, infinity}, {400, 300, 275}, 1},
        {"a height of 1e12 mm with the pallet", {1200, 800, 150, 1e12}, {400, 300, 275}, 1},
        {"a NaN deck", {1200, 800, nan, 1800}, {400, 300, 275}, 1},
        {"a deck below 0", {1200, 800, -100, 1800}, {400, 300, 275}, 1},
        {"a pallet of 1e20 mm", {1e20, 800, 150, 1800}, {400, 300, 275}, 1},
        {"2 500 boxes along the pallet", EuroPallet(), {0.48, 0.5, 275}, 1},
        // 2 000 × 2 000 boxes a layer and a million layers: 4·10¹² boxes, but not their items.
        {"items per pallet beyond 64 bits", {5000, 5000, 0, 100000}, {2.5, 2.5, 0.1}, 2147483647},
    };
    for (const TCase &c : refused) {
        SCOPED_TRACE(c.Title);
        const TPalletLoad load = CalculatePalletLoad(c.Pallet, c.Box, c.Items);
        EXPECT_EQ(load.BoxesPerLayer, 0);
        EXPECT_EQ(load.Layers, 0);
        EXPECT_EQ(load.BoxesPerPallet, 0);
        EXPECT_EQ(load.ItemsPerPallet, 0);
        EXPECT_EQ(load.AreaUsePercent, 0);
    }

    // At the limits the counts are whole and exact in 64 bits.
    const TPalletLoad most = CalculatePalletLoad({5000, 5000, 0, 100000}, {2.5, 2.5, 0.1}, 2000000);
    EXPECT_EQ(most.BoxesPerLayer, 2000 * 2000);
    EXPECT_EQ(most.Layers, 1000000);
    EXPECT_EQ(most.BoxesPerPallet, 4000000000000);
    EXPECT_EQ(most.ItemsPerPallet, 8000000000000000000);
    const TPalletLoad thin = CalculatePalletLoad(EuroPallet(), {400, 300, 0.1}, 2147483647);
    EXPECT_EQ(thin.BoxesPerLayer, 8);
    EXPECT_EQ(thin.Layers, 16500);
    EXPECT_EQ(thin.ItemsPerPallet, 8 * 16500 * qint64{2147483647});
}

// Small boxes on a large pallet and in a large container once took seconds: they count, within the
// bounds of their area and height.
TEST(PalletLoadTest, SmallBoxesInLargeSpacesCount)
{
    const TPallet pallet{8672.3, 6316.5, 150, 1800};
    const TBoxSizes box{7.92, 7.12, 8.35};
    const TPalletLoad load = CalculatePalletLoad(pallet, box, 1);
    EXPECT_EQ(load.Layers, 197); // 1 650 mm above the deck
    EXPECT_GE(load.BoxesPerLayer, CountLayerRectangles(ELayerPatterns::lpLegacy, 8672.3, 6316.5, 7.92, 7.12));
    EXPECT_LE(load.BoxesPerLayer, std::floor(8672.3 * 6316.5 / (7.92 * 7.12)));
    EXPECT_EQ(load.BoxesPerPallet, qint64{load.BoxesPerLayer} * load.Layers);

    const TContainer cube{QStringLiteral("2060.5 × 2060.5 × 2060.5"), 2060.5, 2060.5, 2060.5};
    const TContainerLoad direct = LoadBoxesIntoContainer(cube, {2.29, 1.84, 2.29}, 3);
    EXPECT_EQ(direct.Layers, 899);
    EXPECT_GE(direct.BoxesPerLayer, CountLayerRectangles(ELayerPatterns::lpLegacy, 2060.5, 2060.5, 2.29, 1.84));
    EXPECT_LE(direct.BoxesPerLayer, std::floor(2060.5 * 2060.5 / (2.29 * 1.84)));
    EXPECT_EQ(direct.BoxesPerContainer, qint64{direct.BoxesPerLayer} * 899);
    EXPECT_EQ(direct.ItemsPerContainer, direct.BoxesPerContainer * 3);
}

TEST(ContainerLoadTest, CountsBeyond64BitsOrSizesOutOfRangeLoadNothing)
{
    const TPallet pallet{5000, 5000, 0, 1000};
    TPalletLoad huge;
    huge.BoxesPerLayer = 4000000;
    huge.Layers = 250000;
    huge.BoxesPerPallet = 1000000000000000;    // 10^15
    huge.ItemsPerPallet = 1000000000000000000; // 10^18: 400 pallets hold more items than 64 bits
    huge.LoadHeightMm = 1000;
    const TContainer floor{QStringLiteral("100000 × 100000 × 2000"), 100000, 100000, 2000};
    const TContainerLoad tooMany = LoadPalletsIntoContainer(floor, pallet, huge);
    EXPECT_EQ(tooMany.PalletsPerContainer, 0);
    EXPECT_EQ(tooMany.BoxesPerContainer, 0);
    EXPECT_EQ(tooMany.ItemsPerContainer, 0);
    huge.ItemsPerPallet = 10000000000000000; // 10^16: 400 pallets fit
    const TContainerLoad most = LoadPalletsIntoContainer(floor, pallet, huge);
    EXPECT_EQ(most.PalletsPerContainer, 400);
    EXPECT_EQ(most.BoxesPerContainer, 400 * huge.BoxesPerPallet);
    EXPECT_EQ(most.ItemsPerContainer, 400 * huge.ItemsPerPallet);

    const TContainer vast{QStringLiteral("1e20"), 1e20, 2400, 2400};
    const TPalletLoad palletLoad = CalculatePalletLoad(EuroPallet(), {400, 300, 275}, 1);
    EXPECT_EQ(LoadPalletsIntoContainer(vast, EuroPallet(), palletLoad).BoxesPerContainer, 0);
    EXPECT_EQ(LoadBoxesIntoContainer(vast, {400, 300, 275}, 1).BoxesPerContainer, 0);
}
