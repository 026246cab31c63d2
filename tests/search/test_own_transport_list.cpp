// The user's own pallets and containers: their file, and their list entries read through the rules
// the loading reads every entry with.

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
