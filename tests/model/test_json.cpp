#include "model/Json.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace Quorvik;

TEST(Json, WritesCompactAsciiWithTheFileEscapes)
{
    TJsonValue object = TJsonValue::Object();
    object.Add(QStringLiteral("t"), TJsonValue::String(QStringLiteral("a\"b\\c/d\b\t\n\f\r\x01\x7F")));
    object.Add(QStringLiteral("ru"), TJsonValue::String(QStringLiteral("Ящик Ø")));
    object.Add(QStringLiteral("pair"), TJsonValue::String(QString::fromUtf8("\xF0\x9F\x93\xA6"))); // two UTF-16 units
    TJsonValue &list = object.Add(QStringLiteral("n"), TJsonValue::Array());
    list.Append(TJsonValue::Number(15.4));
    list.Append(TJsonValue::Number(1800));
    list.Append(TJsonValue::Number(1e-7));
    list.Append(TJsonValue::Integer(-3));
    list.Append(TJsonValue::Boolean(true));
    list.Append(TJsonValue::Null());
    list.Append(TJsonValue::Number(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(
        WriteJson(object),
        QByteArray(R"({"t":"a\"b\\c\/d\b\t\n\f\r\u0001)") + "\x7F" +
            R"(","ru":"\u042F\u0449\u0438\u043A \u00D8","pair":"\uD83D\uDCE6","n":[15.4,1800,1E-7,-3,true,null,null]})");
}

TEST(Json, ParsesKeepingOrderLiteralsAndTheFirstDuplicate)
{
    TJsonValue value;
    ASSERT_TRUE(ParseJson(
        QByteArray(R"( {"b": 1.50, "a": [1e3, -0.0, 12345678901234567890], "b": 2, "s": "\u042F\/"} )"), value));
    ASSERT_TRUE(value.IsObject());
    ASSERT_EQ(value.Members().size(), 4u);
    EXPECT_EQ(value.Members()[0].first, QStringLiteral("b"));
    EXPECT_EQ(value.Find(QStringLiteral("b"))->Text(), QStringLiteral("1.50"));
    const auto &items = value.Find(QStringLiteral("a"))->Items();
    EXPECT_EQ(items[0].Text(), QStringLiteral("1e3"));
    EXPECT_DOUBLE_EQ(items[0].AsDouble(), 1000);
    EXPECT_EQ(items[2].Text(), QStringLiteral("12345678901234567890"));
    EXPECT_EQ(value.Find(QStringLiteral("s"))->Text(), QStringLiteral("Я/"));
    EXPECT_EQ(value.Find(QStringLiteral("missing")), nullptr);
    // Round trip keeps literals and the duplicate pair.
    EXPECT_EQ(WriteJson(value), QByteArray(R"({"b":1.50,"a":[1e3,-0.0,12345678901234567890],"b":2,"s":"\u042F\/"})"));
}

TEST(Json, RejectsWhatIsNotJson)
{
    const char *bad[] = {"", "{", "{\"a\":}", "[1,]", "nul", "{} x", "'a'", "{\"a\":1,}"};
    for (const char *text : bad) {
        TJsonValue value = TJsonValue::String(QStringLiteral("kept"));
        EXPECT_FALSE(ParseJson(QByteArray(text), value)) << text;
        EXPECT_EQ(value.Text(), QStringLiteral("kept")) << text;
    }
    TJsonValue deep;
    EXPECT_FALSE(ParseJson(QByteArray(100000, '['), deep)) << "hostile nesting is refused, not a crash";
}

// Qt sets the C library's locale from the environment, and the parser's lexer then hands over a
// number's text with the locale's decimal mark. Files must read and write the same under every
// locale our users have.
TEST(Json, NumbersAreTheSameUnderEveryNumericLocale)
{
    const QByteArray text(R"({"a":0.5,"b":[-1.25e-3,1E+2,7,1800.0]})");
    for (const char *locale : {"C", "ru_RU.UTF-8", "en_US.UTF-8"}) {
        QuorvikTest::TCNumericLocaleGuard guard(locale);
        TJsonValue value;
        ASSERT_TRUE(ParseJson(text, value)) << locale;
        EXPECT_EQ(value.Find(QStringLiteral("a"))->Text(), QStringLiteral("0.5")) << locale;
        EXPECT_DOUBLE_EQ(value.Find(QStringLiteral("a"))->AsDouble(), 0.5) << locale;
        const auto &items = value.Find(QStringLiteral("b"))->Items();
        EXPECT_EQ(items[0].Text(), QStringLiteral("-1.25e-3")) << locale;
        EXPECT_DOUBLE_EQ(items[0].AsDouble(), -1.25e-3) << locale;
        EXPECT_DOUBLE_EQ(items[1].AsDouble(), 100) << locale;
        EXPECT_EQ(WriteJson(value), text) << locale;
        EXPECT_EQ(WriteJson(TJsonValue::Number(15.4)), QByteArray("15.4")) << locale;
    }
}
