// Code page 1251 text and the conversions between the legacy tables' conventions and the records'.

#include "data/LegacyData.h"
#include "data/LegacyText.h"

#include <gtest/gtest.h>

using namespace Quorvik;

TEST(LegacyText, CyrillicNameSurvivesEncodingAndDecoding)
{
    const QString name = QStringLiteral("ООО «Ёлка-Щит» №5 — тест’s");
    const QString stored = EncodeLegacyText(name);
    for (QChar c : stored)
        EXPECT_LE(c.unicode(), 255);
    EXPECT_EQ(LegacyTextToBytes(stored).size(), name.size());
    EXPECT_EQ(DecodeLegacyText(stored), name);
    // The bytes are those of code page 1251: "Ё" 0xA8, "№" 0xB9, "«" 0xAB, "Щ" 0xD9.
    const QByteArray bytes = LegacyTextToBytes(EncodeLegacyText(QStringLiteral("Ё№«Щя")));
    EXPECT_EQ(bytes, QByteArray("\xA8\xB9\xAB\xD9\xFF"));
}

TEST(LegacyText, EveryByteDecodesAndEncodesBack)
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString decoded = DecodeLegacyText(LegacyBytesToText(all));
    EXPECT_EQ(LegacyTextToBytes(EncodeLegacyText(decoded)), all);
}

TEST(LegacyText, TextAlreadyDecodedIsTakenUnchanged)
{
    const QString unicode = QStringLiteral("Банка");
    EXPECT_EQ(DecodeLegacyText(unicode), unicode);
}

TEST(LegacyText, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(EncodeLegacyText(QStringLiteral("a中b")), QStringLiteral("a?b"));
    EXPECT_EQ(EncodeLegacyText(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QStringLiteral("x?y"));
}

TEST(LegacyConversions, UpperLimitsMeetOnlyThroughTheHelpers)
{
    struct TCase
    {
        double Value;
        double ToZero;
        double ToNoLimit;
    };
    const TCase cases[] = {{0, 0, 99999},     {-5, -5, 99999},     {120, 120, 120},
                           {99999, 0, 99999}, {120000, 0, 120000}, {99998.5, 99998.5, 99998.5}};
    for (const TCase &c : cases) {
        EXPECT_EQ(NoLimitToZero(c.Value), c.ToZero) << c.Value;
        EXPECT_EQ(ZeroToNoLimit(c.Value), c.ToNoLimit) << c.Value;
    }
}

TEST(LegacyConversions, PlacementCodeAndItsDigits)
{
    struct TCase
    {
        bool Bottom, Edge, End, Grid;
        int Code;
    };
    const TCase cases[] = {{true, false, false, false, 1}, {false, true, true, false, 110},
                           {true, true, true, false, 111}, {false, false, false, false, 0},
                           {false, true, true, true, 3},   {true, false, true, false, 101}};
    for (const TCase &c : cases) {
        TProductSnapshot product;
        product.AllowBottom = c.Bottom;
        product.AllowEdge = c.Edge;
        product.AllowEnd = c.End;
        product.GridPacking = c.Grid;
        EXPECT_EQ(PlacementCode(product), c.Code);
        if (c.Grid)
            continue;
        TProductSnapshot read;
        ApplyPlacementCode(read, false, c.Code);
        EXPECT_EQ(read.AllowBottom, c.Bottom) << c.Code;
        EXPECT_EQ(read.AllowEdge, c.Edge) << c.Code;
        EXPECT_EQ(read.AllowEnd, c.End) << c.Code;
    }
    // A grid of partitions means bottom only, whatever the code holds.
    TProductSnapshot grid;
    ApplyPlacementCode(grid, true, 110);
    EXPECT_TRUE(grid.AllowBottom);
    EXPECT_FALSE(grid.AllowEdge);
    EXPECT_FALSE(grid.AllowEnd);
    // The code is rounded half to even before its digits are taken: 10.5 → 10 (edge only).
    TProductSnapshot rounded;
    ApplyPlacementCode(rounded, false, 10.5);
    EXPECT_FALSE(rounded.AllowBottom);
    EXPECT_TRUE(rounded.AllowEdge);
}
