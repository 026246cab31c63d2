#include "model/MessageFormat.h"

#include "support/TestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace Quorvik;

TEST(FormatMessage, FillsPlaceholdersInOrder)
{
    const QuorvikTest::TLocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(FormatMessage(QStringLiteral("Обработано %d из %d. Текущий: %s"), {3, 45, QStringLiteral("ГОСТ 1")}),
              QStringLiteral("Обработано 3 из 45. Текущий: ГОСТ 1"));
    EXPECT_EQ(FormatMessage(QStringLiteral("Ø%g × %g"), {82.5, 120.0}), QStringLiteral("Ø82,5 × 120"));
    EXPECT_EQ(FormatMessage(QStringLiteral("100%% при %g%%"), {15.4}), QStringLiteral("100% при 15,4%"));
    // A placeholder without an argument stays; an unknown one is copied.
    EXPECT_EQ(FormatMessage(QStringLiteral("%s и %s, %x"), {QStringLiteral("a")}), QStringLiteral("a и %s, %x"));
    EXPECT_EQ(FormatMessage(QStringLiteral("%d"), {2.5}), QStringLiteral("2"));
    EXPECT_EQ(FormatMessage(QStringLiteral("конец %"), {}), QStringLiteral("конец %"));
    // "%d" of a real beyond the integers is written in full rather than converted.
    EXPECT_EQ(FormatMessage(QStringLiteral("%d"), {1e300}), FormatMessage(QStringLiteral("%g"), {1e300}));
    EXPECT_EQ(FormatMessage(QStringLiteral("%d"), {-2.5e19}), FormatMessage(QStringLiteral("%g"), {-2.5e19}));
}

TEST(FormatMessage, PlaceholdersOfATemplate)
{
    EXPECT_EQ(TemplatePlaceholders(QStringLiteral("Ящик %g × %g, %d шт., %s")), QStringLiteral("ggds"));
    EXPECT_EQ(TemplatePlaceholders(QStringLiteral("100%% при %g%%, %x")), QStringLiteral("g"));
    EXPECT_EQ(TemplatePlaceholders(QStringLiteral("%%d конец %")), QString());
}

TEST(FormatMessage, PluralFormsFollowTheNumberBeforeThem)
{
    struct TCase
    {
        const char *Template;
        QList<TFormatArg> Args;
        const char *Expected;
    };
    const TCase cases[] = {
        // Two forms: the singular for 1 (and -1), the plural for every other number.
        {"%d per layer × %d {layer|layers}", {12, 1}, "12 per layer × 1 layer"},
        {"%d per layer × %d {layer|layers}", {1, 2}, "1 per layer × 2 layers"},
        {"%d {layer|layers}", {0}, "0 layers"},
        {"%d {layer|layers}", {-1}, "-1 layer"},
        {"%d {layer|layers}", {11}, "11 layers"},
        {"%d {layer|layers}", {1.4}, "1 layer"}, // a real counts as the integer it is written as
        // Three forms: the Russian rule.
        {"%d {слой|слоя|слоёв}", {1}, "1 слой"},
        {"%d {слой|слоя|слоёв}", {21}, "21 слой"},
        {"%d {слой|слоя|слоёв}", {3}, "3 слоя"},
        {"%d {слой|слоя|слоёв}", {24}, "24 слоя"},
        {"%d {слой|слоя|слоёв}", {11}, "11 слоёв"},
        {"%d {слой|слоя|слоёв}", {14}, "14 слоёв"},
        {"%d {слой|слоя|слоёв}", {112}, "112 слоёв"},
        {"%d {слой|слоя|слоёв}", {5}, "5 слоёв"},
        // The group follows the last whole number before it, whatever comes between.
        {"%d boxes of %s, %d {box|boxes} full", {7, QStringLiteral("a|b"), 1}, "7 boxes of a|b, 1 box full"},
        {"%d {item|items} in %g {layer|layers}", {2, 1.0}, "2 items in 1 {layer|layers}"},
        // What is no group stays as it is.
        {"{a|b} %d", {1}, "{a|b} 1"},
        {"%d {one}", {1}, "1 {one}"},
        {"%d {a|b|c|d}", {1}, "1 {a|b|c|d}"},
        {"%d {a|%s}", {1, QStringLiteral("x")}, "1 {a|x}"},
        {"%d {a|b", {1}, "1 {a|b"},
        {"%d%% {a|b}", {2}, "2% b"},
    };
    for (const TCase &c : cases) {
        const QString pattern = QString::fromUtf8(c.Template);
        EXPECT_EQ(FormatMessage(ChoosePluralForms(pattern, c.Args), c.Args), QString::fromUtf8(c.Expected))
            << c.Template;
    }
    // An argument's own text is never read as a group: the forms are chosen before it is filled in.
    const QList<TFormatArg> args{1, QStringLiteral("{a|b}")};
    EXPECT_EQ(FormatMessage(ChoosePluralForms(QStringLiteral("%d: %s"), args), args), QStringLiteral("1: {a|b}"));
}
