#include "model/NumberFormat.h"

#include "support/TestSupport.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

using namespace Quorvik;

using QuorvikTest::TLocaleGuard;

TEST(FormatGeneral, ShortestFormWithFifteenDigits)
{
    const struct
    {
        double Value;
        const char *Text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1800, "1800"},
        {15.4, "15.4"},
        {12.5, "12.5"},
        {-3.25, "-3.25"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {0.00001, "0.00001"},
        {0.000012, "0.000012"},
        {0.000001, "1E-6"},
        {-0.0000015, "-1.5E-6"},
        {9.9999999999999999e-6, "0.00001"},
        {999999999999999.9, "1E15"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatGeneral(c.Value).toStdString(), c.Text) << c.Value;
}

TEST(FormatGeneral, LocaleSeparatorOnlyInTheInterfaceForm)
{
    TLocaleGuard russian{QLocale(QLocale::Russian, QLocale::Russia)};
    EXPECT_EQ(FormatGeneralLocal(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(FormatGeneralLocal(1.5e-7), QStringLiteral("1,5E-7"));
    EXPECT_EQ(FormatGeneral(12.5), QStringLiteral("12.5"));
}

TEST(FormatPicture, FixedAndOptionalDecimals)
{
    const struct
    {
        double Value;
        const char *Picture;
        const char *Text;
    } cases[] = {
        {1.5, "0.0000", "1.5000"}, {2.675, "0.00", "2.68"}, // the 15-digit form is 2.675: the half goes away from zero
        {-2.675, "0.00", "-2.68"}, {0.004, "0.00", "0.00"},
        {-0.004, "0.00", "0.00"},  {1234.5678, "0.000", "1234.568"},
        {12, "0.##", "12"},        {12.5, "0.##", "12.5"},
        {12.345, "0.##", "12.35"}, {0.999, "0.##", "1"},
        {9.99999, "0.####", "10"}, {0.1 + 0.2, "0.############", "0.3"},
        {0.25, "0.###", "0.25"},   {0.45, "0", "0"},
        {0.5, "0", "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatPicture(c.Value, QString::fromLatin1(c.Picture)).toStdString(), c.Text)
            << c.Value << " " << c.Picture;
}

TEST(FormatPicture, SectionsForPositiveNegativeAndZero)
{
    const struct
    {
        double Value;
        const char *Picture;
        const char *Text;
    } cases[] = {
        {1.25, "+0.####;-0.####;0", "+1.25"},  {-1.25, "+0.####;-0.####;0", "-1.25"},
        {0, "+0.####;-0.####;0", "0"},         {0.00001, "+0.####;-0.####;0", "0"}, // rounds to zero: the zero section
        {-0.00001, "+0.####;-0.####;0", "0"},  {3.456, "+0.00;-0.00;0.00", "+3.46"},
        {-3.454, "+0.00;-0.00;0.00", "-3.45"}, {0, "+0.00;-0.00;0.00", "0.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatPicture(c.Value, QString::fromLatin1(c.Picture)).toStdString(), c.Text)
            << c.Value << " " << c.Picture;
    TLocaleGuard russian{QLocale(QLocale::Russian, QLocale::Russia)};
    EXPECT_EQ(FormatPictureLocal(-0.5, QStringLiteral("+0.00;-0.00;0.00")), QStringLiteral("-0,50"));
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const struct
    {
        double Value;
        int Rounded;
    } cases[] = {
        {2.5, 2},       {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0},           {1.5, 2},
        {2.4999999, 2}, {2.6, 3}, {-2.6, -3}, {7, 7},     {1e12, 2147483647}, {-1e12, -2147483647 - 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundHalfEvenToInt(c.Value), c.Rounded) << c.Value;
    EXPECT_EQ(RoundHalfEvenToInt(std::nan("")), 0);
}

TEST(ParseNumber, UserLocaleAndInvariantForms)
{
    double value = -1;
    {
        TLocaleGuard russian{QLocale(QLocale::Russian, QLocale::Russia)};
        EXPECT_TRUE(TryParseLocalNumber(QStringLiteral(" 12,5 "), value));
        EXPECT_DOUBLE_EQ(value, 12.5);
        EXPECT_FALSE(TryParseLocalNumber(QStringLiteral("12.5"), value));
        EXPECT_TRUE(TryParseLocalNumber(QStringLiteral("-1,5E3"), value));
        EXPECT_DOUBLE_EQ(value, -1500);
    }
    {
        TLocaleGuard english{QLocale(QLocale::English, QLocale::UnitedStates)};
        EXPECT_TRUE(TryParseLocalNumber(QStringLiteral("12.5"), value));
        EXPECT_DOUBLE_EQ(value, 12.5);
        EXPECT_FALSE(TryParseLocalNumber(QStringLiteral("1,250"), value)); // no group separators
    }
    const char *rejected[] = {"", " ", "abc", "1..2", "1e", "inf", "nan", "0x10", "1 2", "--1", "1e999"};
    for (const char *text : rejected) {
        value = 7;
        EXPECT_FALSE(TryParseInvariantNumber(QString::fromLatin1(text), value)) << text;
        EXPECT_EQ(value, 7) << "a failed read leaves the value alone: " << text;
    }
    int integer = 0;
    EXPECT_TRUE(TryParseInteger(QStringLiteral(" -42 "), integer));
    EXPECT_EQ(integer, -42);
    EXPECT_FALSE(TryParseInteger(QStringLiteral("2.5"), integer));
    EXPECT_FALSE(TryParseInteger(QStringLiteral("99999999999"), integer));
}

TEST(ParseNumber, TypedNumbersTakeEitherMarkAndGroupBlanksInBothLanguages)
{
    struct TCase
    {
        const char16_t *Text;
        bool Accepted;
        double Value;
    };
    const TCase cases[] = {
        {u"12,5", true, 12.5},
        {u"12.5", true, 12.5},
        {u" -0,75 ", true, -0.75},
        {u"1 200,5", true, 1200.5},
        {u"1 200.5", true, 1200.5},
        {u"1\u00A0200\u00A0000", true, 1200000},
        {u"12\u202F345,25", true, 12345.25},
        {u"1,200", true, 1.2}, // both marks are decimal marks; blanks alone group the digits
        {u"1.200", true, 1.2},
        {u",5", true, 0.5},
        {u"1,5E3", true, 1500},
        {u"1,200.5", false, 0},  // two marks
        {u"1.200,5", false, 0},  // two marks
        {u"1 20,5", false, 0},   // a group of two
        {u"12 5", false, 0},     // a group of one
        {u"1  200", false, 0},   // two blanks
        {u"1 200 E3", false, 0}, // a blank before the exponent
        {u"abc", false, 0},
        {u"", false, 0},
    };
    for (const QLocale &locale :
         {QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        TLocaleGuard guard{locale};
        for (const TCase &test : cases) {
            const QString text = QString::fromUtf16(test.Text);
            double value = 7;
            EXPECT_EQ(TryParseTypedNumber(text, value), test.Accepted)
                << locale.name().toStdString() << " " << text.toStdString();
            EXPECT_DOUBLE_EQ(value, test.Accepted ? test.Value : 7) << text.toStdString();
        }
        int integer = 0;
        EXPECT_TRUE(TryParseTypedInteger(QString::fromUtf16(u"1\u00A0200"), integer));
        EXPECT_EQ(integer, 1200);
        EXPECT_TRUE(TryParseTypedInteger(QStringLiteral(" 35 "), integer));
        EXPECT_EQ(integer, 35);
        EXPECT_FALSE(TryParseTypedInteger(QStringLiteral("2,5"), integer));
        EXPECT_FALSE(TryParseTypedInteger(QStringLiteral("2.5"), integer));
        EXPECT_FALSE(TryParseTypedInteger(QStringLiteral("1 20"), integer));
    }
}

TEST(ParseNumber, FieldsReadEitherMarkOnlyWithTheOption)
{
    struct TCase
    {
        const char16_t *Text;
        bool Russian; // accepted under Russian settings with the option off
        bool English; // and under English settings
        bool On;      // accepted with the option on, in both
    };
    const TCase cases[] = {
        {u"12,5", true, false, true},          {u"12.5", false, true, true},      {u"1 200,5", false, false, true},
        {u"1\u00A0200.5", false, false, true}, {u"1.200,5", false, false, false},
    };
    ASSERT_FALSE(AnyDecimalMark()) << "off until the settings turn it on";
    for (const bool on : {false, true}) {
        SetAnyDecimalMark(on);
        for (const QLocale::Language language : {QLocale::Russian, QLocale::English}) {
            TLocaleGuard guard{language};
            for (const TCase &test : cases) {
                double value = 0;
                const bool expected = on ? test.On : (language == QLocale::Russian ? test.Russian : test.English);
                EXPECT_EQ(TryParseFieldNumber(QString::fromUtf16(test.Text), value), expected)
                    << on << ' ' << language << ' ' << QString::fromUtf16(test.Text).toStdString();
            }
            int integer = 0;
            EXPECT_EQ(TryParseFieldInteger(QStringLiteral("1 000"), integer), on);
            EXPECT_TRUE(TryParseFieldInteger(QStringLiteral("1000"), integer));
            EXPECT_FALSE(TryParseFieldInteger(QStringLiteral("2,5"), integer));
        }
    }
    SetAnyDecimalMark(false);
    // The files keep their form: the readers of stored numbers never take the other mark.
    double value = 0;
    SetAnyDecimalMark(true);
    EXPECT_FALSE(TryParseInvariantNumber(QStringLiteral("12,5"), value));
    {
        TLocaleGuard russian{QLocale::Russian};
        EXPECT_FALSE(TryParseLocalNumber(QStringLiteral("12.5"), value));
    }
    SetAnyDecimalMark(false);
}
