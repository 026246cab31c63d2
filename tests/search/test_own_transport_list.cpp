// The user's own pallets and containers: their file, their list entries read through the rules
// the loading reads every entry with, and the masses and names the loading takes from them.

#include "search/BoxTransport.h"
#include "search/ContainerLoad.h"
#include "search/OwnTransportList.h"
#include "search/TransportCatalog.h"

#include "model/QuorvikError.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Quorvik;

namespace {

TOwnTransport SomeTransport()
{
    TOwnTransport transport;
    transport.Pallets = {{QStringLiteral("Мой поддон"), 1140, 1140, 150, 25, 1500, true},
                         {QStringLiteral("Финский 2"), 1200, 1000, 144.5, 0, 0, false}};
    transport.Containers = {{QStringLiteral("Фура «Север»"), 13600, 2450, 2700.5, 20000},
                            {QStringLiteral("Малый"), 3000, 2000, 2000, 0}};
    return transport;
}

// The message of what reading the text throws; empty when it throws nothing.
QString ReadFault(const QByteArray &Json)
{
    try {
        ReadOwnTransport(Json);
    } catch (const EQuorvikError &error) {
        return error.Message();
    }
    return QString();
}

class OwnTransportFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FFolder.isValid());
        FEnvironment.Set("LOCALAPPDATA", FFolder.path());
    }

    QTemporaryDir FFolder;
    QuorvikTest::TEnvironmentGuard FEnvironment;
};

} // namespace

TEST(OwnTransportListTest, EntriesReadAsThePalletsAndContainersTheyDescribe)
{
    const TOwnTransport transport = SomeTransport();
    const QString first = OwnPalletEntry(transport.Pallets[0]);
    EXPECT_EQ(first, QStringLiteral("1140 × 1140 × 150 — Мой поддон"));
    // A digit in the name comes after the sizes and is never taken for one.
    const QString second = OwnPalletEntry(transport.Pallets[1]);
    EXPECT_EQ(second, QStringLiteral("1200 × 1000 × 144.5 — Финский 2"));
    for (const auto &[entry, pallet] :
         {std::pair{first, transport.Pallets[0]}, std::pair{second, transport.Pallets[1]}}) {
        SCOPED_TRACE(entry.toStdString());
        const std::unique_ptr<TPalletDimensions> read = ParsePalletEntry(entry, 1800);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->LengthMm, pallet.LengthMm);
        EXPECT_EQ(read->WidthMm, pallet.WidthMm);
        EXPECT_EQ(PalletDeckHeightMm(entry), pallet.DeckHeightMm);
    }

    for (const TOwnContainer &container : transport.Containers) {
        const QString entry = OwnContainerEntry(container);
        SCOPED_TRACE(entry.toStdString());
        const std::optional<TContainer> read = ReadContainer(entry);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->LengthMm, container.LengthMm);
        EXPECT_EQ(read->WidthMm, container.WidthMm);
        EXPECT_EQ(read->HeightMm, container.HeightMm);
        EXPECT_FALSE(entry.contains(QLatin1Char(','))) << "a comma would split the container list";
    }
}

TEST(OwnTransportListTest, AChosenEntryLeadsBackToItsMasses)
{
    const TOwnTransport transport = SomeTransport();
    const TOwnPallet *pallet = FindOwnPallet(transport, QStringLiteral(" 1200 × 1000 × 144.5 — Финский 2 "));
    ASSERT_NE(pallet, nullptr);
    EXPECT_EQ(pallet, &transport.Pallets[1]);
    const TOwnContainer *container = FindOwnContainer(transport, OwnContainerEntry(transport.Containers[0]));
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->PayloadKg, 20000);
    // A built-in entry, or an own pallet's sizes under another name, is none of them.
    EXPECT_EQ(FindOwnPallet(transport, QStringLiteral("1200 × 1000 — плоский ГОСТ 9078-84")), nullptr);
    EXPECT_EQ(FindOwnPallet(transport, QStringLiteral("1140 × 1140 × 150 — Чужой")), nullptr);
    EXPECT_EQ(FindOwnContainer(transport, QStringLiteral("№4")), nullptr);
}

TEST(OwnTransportListTest, TheFileTextReadsBackAsWritten)
{
    const TOwnTransport transport = SomeTransport();
    const QByteArray json = WriteOwnTransport(transport);
    EXPECT_TRUE(json.startsWith(R"({"pallets":[{"name":")")) << json.constData();
    EXPECT_TRUE(json.contains(R"("lengthMm":1140,"widthMm":1140,"deckHeightMm":150,"tareKg":25,)"
                              R"("permittedLoadKg":1500,"mayStack":true})"))
        << json.constData();
    EXPECT_EQ(ReadOwnTransport(json), transport);
    EXPECT_EQ(ReadOwnTransport(WriteOwnTransport({})), TOwnTransport());
    // The masses may be left out: they are then not known.
    const TOwnTransport bare =
        ReadOwnTransport(R"({"pallets":[{"name":"П","lengthMm":800,"widthMm":600,"deckHeightMm":0}],"containers":[]})");
    ASSERT_EQ(bare.Pallets.size(), 1u);
    EXPECT_EQ(bare.Pallets[0].TareKg, 0);
    EXPECT_FALSE(bare.Pallets[0].MayStack);
}

TEST(OwnTransportListTest, ADamagedTextIsRefusedWithWhatIsWrong)
{
    struct TCase
    {
        const char *Name;
        QByteArray Json;
        const char *Says; // a part of the message
    };
    const TCase cases[] = {
        {"no JSON", "{\"pallets\":[", "JSON"},
        {"no object", "[]", "\"pallets\""},
        {"pallets no list", R"({"pallets":{}})", "\"pallets\""},
        {"an entry no object", R"({"containers":[1]})", "\"containers\""},
        {"a size as text", R"({"pallets":[{"name":"П","lengthMm":"800","widthMm":600,"deckHeightMm":0}]})", "lengthMm"},
        {"a size missing", R"({"containers":[{"name":"К","lengthMm":800,"heightMm":600}]})", "widthMm"},
        {"a name missing", R"({"containers":[{"lengthMm":800,"widthMm":600,"heightMm":600}]})", "name"},
        {"may stack no boolean",
         R"({"pallets":[{"name":"П","lengthMm":800,"widthMm":600,"deckHeightMm":0,"mayStack":1}]})", "mayStack"},
        {"a side out of range", R"({"pallets":[{"name":"П","lengthMm":80,"widthMm":600,"deckHeightMm":0}]})",
         "«Длина, мм»"},
        {"a side with a fraction", R"({"pallets":[{"name":"П","lengthMm":800.5,"widthMm":600,"deckHeightMm":0}]})",
         "«Длина, мм»"},
        {"a negative payload",
         R"({"containers":[{"name":"К","lengthMm":800,"widthMm":600,"heightMm":600,"payloadKg":-1}]})",
         "«Грузоподъёмность, кг»"},
        {"a name twice",
         R"({"containers":[{"name":"К","lengthMm":800,"widthMm":600,"heightMm":600},)"
         R"({"name":"к","lengthMm":900,"widthMm":600,"heightMm":600}]})",
         "строка 2"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString fault = ReadFault(c.Json);
        EXPECT_TRUE(fault.contains(QString::fromUtf8(c.Says))) << fault.toStdString();
    }
}

TEST_F(OwnTransportFileTest, TheUsersFileIsKeptInTheUserDataFolderAndListedAfterTheBuiltInEntries)
{
    QStringList builtInPallets;
    QStringList builtInContainers;
    FillTransportLists(&builtInPallets, &builtInContainers);
    QStringList pallets = builtInPallets;
    QStringList containers = builtInContainers;
    AddOwnTransportEntries(&pallets, &containers);
    EXPECT_EQ(pallets, builtInPallets) << "no file, no own entries";
    EXPECT_EQ(LoadOwnTransport(), TOwnTransport());

    const TOwnTransport transport = SomeTransport();
    SaveOwnTransport(transport);
    EXPECT_EQ(OwnTransportPath(), QDir(FFolder.path()).filePath(QStringLiteral("Velinor/Quorvik/own-transport.json")));
    EXPECT_EQ(LoadOwnTransport(), transport);

    AddOwnTransportEntries(&pallets, &containers);
    EXPECT_EQ(pallets, builtInPallets +
                           QStringList({OwnPalletEntry(transport.Pallets[0]), OwnPalletEntry(transport.Pallets[1])}));
    EXPECT_EQ(containers, builtInContainers + QStringList({OwnContainerEntry(transport.Containers[0]),
                                                           OwnContainerEntry(transport.Containers[1])}));
}

TEST_F(OwnTransportFileTest, ADamagedFileIsReportedWithItsNameAndLeftAsItIs)
{
    SaveOwnTransport(SomeTransport());
    const QByteArray damaged = QuorvikTest::ReadAll(OwnTransportPath()).chopped(5);
    QuorvikTest::WriteAll(OwnTransportPath(), damaged);

    try {
        LoadOwnTransport();
        ADD_FAILURE() << "a damaged file must not read as a list";
    } catch (const EQuorvikError &error) {
        EXPECT_TRUE(error.Message().contains(QDir::toNativeSeparators(OwnTransportPath())))
            << error.Message().toStdString();
    }
    // The page lists keep the built-in entries alone, and the file stays for the user to mend.
    QStringList pallets;
    AddOwnTransportEntries(&pallets, nullptr);
    EXPECT_TRUE(pallets.isEmpty());
    EXPECT_EQ(QuorvikTest::ReadAll(OwnTransportPath()), damaged);
}

namespace {

// A session that loads the pallet of the text with boxes of 400 × 260 × 200 (9 a layer of
// 1200 × 800, 8 layers up to 1800 mm), the board without thickness.
void SetUpPalletSession(TQuorvikSession &Session, const QString &PalletText, double MaxPalletMassKg)
{
    TStandardOptimizationParameters &parameters = Session.StandardParameters();
    parameters.OptimizePallet = true;
    parameters.PalletId = PalletText;
    parameters.MaxPalletHeightMm = 1800;
    parameters.ContainerIdsJson = QStringLiteral("[]");
    parameters.MaxPalletMassKg = MaxPalletMassKg;
    Session.Cardboard().ThicknessMm = 0;
}

} // namespace

// An own pallet's tare and permitted load weigh in the load: the permitted load caps the gross
// mass with the tare as the largest pallet mass does, the smaller applying; a pallet without its
// own tare, and a built-in one, weigh as the pallet list gives.
TEST_F(OwnTransportFileTest, AnOwnPalletsTareAndPermittedLoadCapTheLoad)
{
    struct TCase
    {
        const char *Name;
        double TareKg;
        double PermittedLoadKg;
        double MaxPalletMassKg;
        bool Own;
        double ExpectedTareKg;
        double ExpectedMaxGrossKg;
        qint64 ExpectedBoxes; // of 12 kg each
    };
    const TCase cases[] = {
        {"the permitted load alone", 40, 300, 0, true, 40, 340, 18},              // 300 kg: 25 boxes, 2 layers
        {"the largest mass is smaller", 40, 300, 200, true, 40, 200, 9},          // 160 kg: 13 boxes, 1 layer
        {"the permitted load is smaller", 40, 300, 1000, true, 40, 340, 18},      //
        {"no tare, no permitted load", 0, 0, 0, true, DefaultPalletTareKg, 0, 0}, // no limit: the size's load
        {"a built-in pallet", 0, 0, 500, false, 25, 500, 36},                     // 475 kg: 39 boxes, 4 layers
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TOwnTransport own;
        own.Pallets = {{QStringLiteral("Склад 7"), 1200, 800, 150, c.TareKg, c.PermittedLoadKg, true}};
        SaveOwnTransport(own);
        TQuorvikSession session;
        SetUpPalletSession(session, c.Own ? OwnPalletEntry(own.Pallets[0]) : QStringLiteral("1200 × 800 — плоский"),
                           c.MaxPalletMassKg);
        const TTransportOptions options = StandardTransportOptions(session);
        EXPECT_DOUBLE_EQ(options.Pallet.TareKg, c.ExpectedTareKg);
        EXPECT_DOUBLE_EQ(options.Pallet.Rules.MaxGrossKg, c.ExpectedMaxGrossKg);
        const TBoxTransport transport = EvaluateBoxTransport(options, 400, 260, 200);
        ASSERT_EQ(transport.PalletLoad.BoxesPerPallet, 72);
        const TTransportFigures figures = MakeTransportFigures(options, transport, {TProductCargo{1, 1, 12, 0}});
        const TProductTransportItems &items = figures.Products.at(0);
        EXPECT_EQ(items.BoxesPerPallet, c.ExpectedBoxes);
        EXPECT_EQ(items.LimitedByMass, c.ExpectedBoxes > 0);
        const qint64 loaded = c.ExpectedBoxes > 0 ? c.ExpectedBoxes : 72;
        EXPECT_DOUBLE_EQ(items.PalletGrossKg, c.ExpectedTareKg + 12.0 * double(loaded));
    }
}

// An own container carries its payload and is named by its name; an own pallet that may not carry
// another keeps the loaded pallets one high.
TEST_F(OwnTransportFileTest, AnOwnContainerIsNamedAndCarriesItsPayload)
{
    TOwnTransport own;
    own.Pallets = {{QStringLiteral("Хрупкий"), 1200, 800, 150, 20, 500, false}};
    own.Containers = {{QStringLiteral("Фура «Север»"), 13600, 2450, 2700, 1000}};
    SaveOwnTransport(own);
    TQuorvikSession session;
    SetUpPalletSession(session, OwnPalletEntry(own.Pallets[0]), 0);
    TStandardOptimizationParameters &parameters = session.StandardParameters();
    parameters.StackPallets = true;
    parameters.OptimizeContainer = true;
    parameters.ContainerIdsJson = QStringLiteral("[\"%1\"]").arg(OwnContainerEntry(own.Containers[0]));
    const TTransportOptions options = StandardTransportOptions(session);
    EXPECT_FALSE(options.StackPallets);
    ASSERT_EQ(options.Containers.size(), 1u);
    EXPECT_EQ(options.Containers[0].Text, OwnContainerEntry(own.Containers[0]) + QStringLiteral(" — Фура «Север»"));
    EXPECT_DOUBLE_EQ(options.Containers[0].PayloadKg, 1000);

    const TBoxTransport transport = EvaluateBoxTransport(options, 400, 260, 200);
    ASSERT_TRUE(transport.Usable);
    const TTransportFigures figures = MakeTransportFigures(options, transport, {TProductCargo{1, 1, 12, 0}});
    EXPECT_TRUE(figures.Container.endsWith(QStringLiteral("Фура «Север»")));
    // A pallet of 36 boxes of 12 kg (4 layers under 520 kg) weighs 452 kg: 2 of them in 1 000 kg.
    EXPECT_EQ(figures.Products.at(0).BoxesPerPallet, 36);
    EXPECT_EQ(figures.Products.at(0).ItemsPerContainer, 72);
}
