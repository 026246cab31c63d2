// The board page's grade list and ECT field, and the list of grades the user keeps.

#include "support/TestSupport.h"

#include "pagelogic/BoardGradesInput.h"
#include "pagelogic/CardboardInput.h"

#include <gtest/gtest.h>

using namespace Quorvik;
using QuorvikTest::TLocaleGuard;

namespace {

std::vector<TBoardGrade> Grades()
{
    TBoardGrade measured;
    measured.Grade = QStringLiteral("Т23");
    measured.EctKnPerM = 5.5;
    TBoardGrade unmeasured;
    unmeasured.Grade = QStringLiteral("Т24");
    unmeasured.Layers = 3;
    return {measured, unmeasured};
}

} // namespace

TEST(BoardStrengthInputs, TheEctIsStoredWhenTypedAndNotKnownWhenEmpty)
{
    const TLocaleGuard locale(QLocale::Russian);
    TQuorvikSession session;
    TCardboardPageInput texts = CardboardPageTexts(session.Cardboard());
    EXPECT_TRUE(texts.Ect.isEmpty()) << "a task without an ECT shows an empty field";
    EXPECT_EQ(CheckCardboardPage(texts).Values.EctKnPerM, 0);

    texts.Ect = QStringLiteral(" 5,45 ");
    const TCardboardPageResult passed = CheckCardboardPage(texts);
    ASSERT_TRUE(passed.Passed()) << passed.Message.toStdString();
    EXPECT_DOUBLE_EQ(passed.Values.EctKnPerM, 5.45);
    ASSERT_TRUE(ApplyCardboardPage(passed, session));
    EXPECT_EQ(CardboardPageTexts(session.Cardboard()).Ect, QStringLiteral("5,45"));

    for (const char *bad : {"0", "-1", "abc", "5.45"}) {
        texts.Ect = QString::fromUtf8(bad);
        EXPECT_EQ(CheckCardboardPage(texts).Message,
                  QStringLiteral("ECT картона должен быть числом больше 0 (кН/м) или не заполнен."))
            << bad;
    }
    // The checks that were there come first.
    texts.Price = QStringLiteral("-1");
    EXPECT_EQ(CheckCardboardPage(texts).Message,
              QStringLiteral("Стоимость картона должна быть неотрицательным числом."));
}

TEST(BoardStrengthInputs, AGradeFromTheListBringsItsEctAndAGradeWithoutOneSaysSo)
{
    const TLocaleGuard locale(QLocale::Russian);
    const std::vector<TBoardGrade> grades = Grades();
    EXPECT_EQ(BoardGradeItems(grades), (QStringList{QStringLiteral("Т23"), QStringLiteral("Т24")}));
    EXPECT_EQ(BoardGradeEctText(grades, QStringLiteral(" т-23 ")), QStringLiteral("5,5"));
    EXPECT_TRUE(BoardGradeEctText(grades, QStringLiteral("Т24")).isEmpty());
    EXPECT_TRUE(BoardGradeEctText(grades, QStringLiteral("Т99")).isEmpty());

    EXPECT_TRUE(BoardStrengthNote(grades, QStringLiteral("Т99"), QStringLiteral("4")).isEmpty());
    EXPECT_EQ(BoardStrengthNote(grades, QString(), QString()),
              QStringLiteral("ECT не задан: прочность ящика не рассчитывается."));
    EXPECT_EQ(BoardStrengthNote(grades, QStringLiteral("Т99"), QStringLiteral(" ")),
              QStringLiteral("Марки «%s» нет в списке и ECT не задан: прочность ящика не рассчитывается."));
    EXPECT_TRUE(
        BoardStrengthNote(grades, QStringLiteral("Т24"), QString()).startsWith(QStringLiteral("Для марки «%s»")));
}

TEST(BoardStrengthInputs, TheUsersFileKeepsOnlyWhatTheUserTypedBeyondTheStandard)
{
    const TLocaleGuard locale(QLocale::Russian);
    TBoardGrade published;
    published.Grade = QStringLiteral("Т23");
    published.EctKnPerM = 5.5;
    TBoardGrade previous;
    previous.Grade = QStringLiteral("Свой-1");
    previous.Flutes = QStringLiteral("BC");
    previous.Layers = 5;

    const std::vector<TBoardGradeRow> rows = BoardGradeRows(MergeBoardGrades({published}, {previous}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Ect, QStringLiteral("5,5"));
    EXPECT_TRUE(rows[0].Price.isEmpty());

    const TBoardGradeRowsResult result =
        CheckBoardGradeRows({published}, {previous},
                            {{QStringLiteral("Т23"), QStringLiteral("5,5"), QString(), QStringLiteral("0,42")},
                             {QStringLiteral("Свой-1"), QStringLiteral("8,1"), QStringLiteral("690"), QString()},
                             {QString(), QString(), QString(), QString()}});
    ASSERT_TRUE(result.Passed()) << result.Message.toStdString();
    ASSERT_EQ(result.User.size(), 2u);
    EXPECT_EQ(result.User[0].EctKnPerM, 0) << "the published ECT is not copied";
    EXPECT_DOUBLE_EQ(result.User[0].PricePerSquareMeter, 0.42);
    EXPECT_DOUBLE_EQ(result.User[1].EctKnPerM, 8.1);
    EXPECT_DOUBLE_EQ(result.User[1].GrammageGm2, 690);
    EXPECT_EQ(result.User[1].Flutes, QStringLiteral("BC"));
    EXPECT_EQ(result.User[1].Layers, 5);

    // A published grade left as published writes nothing.
    EXPECT_TRUE(
        CheckBoardGradeRows({published}, {}, {{QStringLiteral("т-23"), QStringLiteral("5,5"), {}, {}}}).User.empty());

    struct TCase
    {
        TBoardGradeRow Row;
        const char *Message;
    };
    const TCase bad[] = {
        {{QString(), QStringLiteral("4"), {}, {}}, "Укажите марку картона в каждой строке."},
        {{QStringLiteral("Т-23"), {}, {}, {}}, "Марка «%s» указана дважды."},
        {{QStringLiteral("Х"), QStringLiteral("0"), {}, {}},
         "Для марки «%s» ECT, масса и цена должны быть числами больше 0."},
        {{QStringLiteral("Х"), {}, QStringLiteral("много"), {}},
         "Для марки «%s» ECT, масса и цена должны быть числами больше 0."},
        {{QStringLiteral("Х"), {}, {}, QStringLiteral("-1")},
         "Для марки «%s» ECT, масса и цена должны быть числами больше 0."},
    };
    for (const TCase &c : bad) {
        const TBoardGradeRowsResult failed =
            CheckBoardGradeRows({published}, {}, {{QStringLiteral("Т23"), {}, {}, {}}, c.Row});
        EXPECT_EQ(failed.Message, QString::fromUtf8(c.Message));
        EXPECT_TRUE(failed.User.empty());
    }
}
