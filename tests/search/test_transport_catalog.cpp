#include "model/Json.h"
#include "search/TransportCatalog.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Quorvik;

TEST(TransportCatalogTest, ListsComeInCatalogueOrder)
{
    QStringList pallets{QStringLiteral("left over")};
    QStringList containers{QStringLiteral("left over")};
    FillTransportLists(&pallets, &containers);
    ASSERT_EQ(pallets.size(), 9);
    EXPECT_EQ(pallets.first(), QStringLiteral("1200 × 1000 — плоский ГОСТ 9078-84"));
    EXPECT_EQ(pallets[3], QStringLiteral("1240 × 835 — ящичный/стоечный ГОСТ 9570-84"));
    EXPECT_EQ(pallets.last(), QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84"));
    ASSERT_EQ(containers.size(), 26);
    EXPECT_EQ(containers.first(), QStringLiteral("№1: 2000 × 1200 × 2200 мм"));
    EXPECT_EQ(containers[5], QStringLiteral("№8: 11988 × 2330 × 2350 мм"));
    EXPECT_EQ(containers[17].mid(4), containers[18].mid(4)); // №21 and №22 are the same size
    EXPECT_EQ(containers.last(), QStringLiteral("№64: 13400 × 2400 × 2500 мм"));

    QStringList onlyPallets;
    FillTransportLists(&onlyPallets, nullptr);
    EXPECT_EQ(onlyPallets, pallets);
}

TEST(TransportCatalogTest, PalletTextsGiveTheirFirstTwoNumbers)
{
    struct TCase
    {
        const char *Text;
        double Height;
        int Length; // 0: nothing
        int Width;
    };
    const TCase cases[] = {
        {"1200 × 800 — плоский ГОСТ 9078-84", 1800, 1200, 800},
        {"1200×800", 1800, 1200, 800},
        {"1240x835x150", 1600, 1240, 835},             // a legacy text of three numbers
        {"1200 × 800 × 12345678901", 1800, 1200, 800}, // numbers after the second are not read
        {"0800/0600", 1800, 800, 600},
        {"1200 × 800", 150.5, 1200, 800},
        {"1200 × 800", 150, 0, 0},
        {"1200 × 800", 0, 0, 0},
        {"", 1800, 0, 0},
        {"поддон", 1800, 0, 0},
        {"1200", 1800, 0, 0},
        {"0 × 800", 1800, 0, 0},
        {"1200 × 0", 1800, 0, 0},
        {"12345678901 × 800", 1800, 0, 0}, // too large for an integer
        {"1200.5 × 800", 1800, 1200, 5},   // the point separates numbers too
    };
    for (const TCase &c : cases) {
        const auto pallet = ParsePalletEntry(QString::fromUtf8(c.Text), c.Height);
        if (c.Length == 0) {
            EXPECT_EQ(pallet, nullptr) << c.Text << " at " << c.Height;
            continue;
        }
        ASSERT_NE(pallet, nullptr) << c.Text;
        EXPECT_EQ(pallet->LengthMm, c.Length) << c.Text;
        EXPECT_EQ(pallet->WidthMm, c.Width) << c.Text;
        EXPECT_DOUBLE_EQ(pallet->HeightMm, c.Height);
        EXPECT_TRUE(pallet->IncludePallet);
    }
}

TEST(TransportCatalogTest, PalletDimensionsAsJson)
{
    const auto pallet = ParsePalletEntry(QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84"), 1750.5);
    ASSERT_NE(pallet, nullptr);
    EXPECT_EQ(WriteJson(PalletDimensionsJson(*pallet)),
              QByteArray(R"({"length":1200,"width":800,"height":1750.5,"include_pallet":true})"));
}

TEST(TransportCatalogTest, StoredPalletsAreShownAsTheirListEntry)
{
    struct TCase
    {
        const char *Stored;
        const char *Shown;
    };
    const TCase cases[] = {
        {"1200 × 800 × 130", "1200 × 800 — плоский ГОСТ 9078-84"},
        {"1240x835", "1240 × 835 — ящичный/стоечный ГОСТ 9570-84"},
        {"1800 × 1200 — плоский ГОСТ 9078-84", "1800 × 1200 — плоский ГОСТ 9078-84"},
        {"800 × 1200", "800 × 1200"}, // the order of the sides counts
        {"1000 × 1000", "1000 × 1000"},
        {"EUR", "EUR"},
        {"", ""},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(PalletDisplayText(QString::fromUtf8(c.Stored)), QString::fromUtf8(c.Shown)) << c.Stored;
}

TEST(TransportCatalogTest, ContainerListsBetweenTextAndJson)
{
    struct TCase
    {
        const char *Json;
        const char *Shown;
    };
    const TCase shown[] = {
        {R"(["№1: 2000 × 1200 × 2200 мм","№4: 5850 × 2300 × 2200 мм"])",
         "№1: 2000 × 1200 × 2200 мм, №4: 5850 × 2300 × 2200 мм"},
        {"[1700,1400]", "1700, 1400"},
        {"[]", ""},
        {R"({"a":"b"})", ""},
        {"not json", ""},
        {"", ""},
    };
    for (const TCase &c : shown)
        EXPECT_EQ(JsonArrayDisplayText(QString::fromUtf8(c.Json)), QString::fromUtf8(c.Shown)) << c.Json;

    const QString typed = QStringLiteral(" №1: 2000 × 1200 × 2200 мм; №4: 5850 × 2300 × 2200 мм,, ;");
    const QString json = ListTextToJsonArray(typed);
    TJsonValue parsed;
    ASSERT_TRUE(ParseJson(json, parsed));
    ASSERT_TRUE(parsed.IsArray());
    ASSERT_EQ(parsed.Items().size(), 2u);
    EXPECT_EQ(parsed.Items()[0].Text(), QStringLiteral("№1: 2000 × 1200 × 2200 мм"));
    EXPECT_EQ(JsonArrayDisplayText(json), QStringLiteral("№1: 2000 × 1200 × 2200 мм, №4: 5850 × 2300 × 2200 мм"));
    EXPECT_EQ(ListTextToJsonArray(QStringLiteral("  ")), QStringLiteral("[]"));
}

TEST(TransportCatalogTest, DeckHeightIsTheThirdNumberOfASizeText)
{
    struct TCase
    {
        const char *Text;
        double Deck;
    };
    const TCase cases[] = {
        {"1200 × 800 × 144", 144},
        {"1240x835x150,5", 150.5},
        {"1200 * 800 * 130.25", 130.25},
        {"1200 × 800 × 0", 0},
        {"1200 × 800", 150},
        {"1200 × 800 — плоский ГОСТ 9078-84", 150}, // the standard's designation is no height
        {"1200 × 800 ГОСТ 9078", 150},
        {"", 150},
        // An exponent belongs to the number: these are no decks of 1 mm.
        {"1200 × 800 × 1e308", 1e308},
        {"1200 x 800 x 1.5E2", 150},
        {"1200 × 800 × 144,5e-1 мм", 14.45},
        {"1200 × 800 × 1e999", std::numeric_limits<double>::infinity()},
        {"1200 × 800 × 1e-999", 0},
        {"1200 × 800 × 1e", 1}, // no digits after the sign: the number ends before it
    };
    for (const TCase &c : cases)
        EXPECT_DOUBLE_EQ(PalletDeckHeightMm(QString::fromUtf8(c.Text)), c.Deck) << c.Text;
    EXPECT_EQ(PalletDeckHeightMm(QStringLiteral("1200 × 800 × ") + QString(400, QLatin1Char('9'))),
              std::numeric_limits<double>::infinity());
}
