// The grades of board: the shipped grades of the standard and the user's own figures.

#include "model/Json.h"
#include "search/BoardGrades.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Quorvik;

TEST(BoardGradesTest, GradeNamesIgnoreCaseSpacesAndHyphens)
{
    EXPECT_TRUE(SameBoardGrade(QStringLiteral("Т23"), QStringLiteral("т-23")));
    EXPECT_TRUE(SameBoardGrade(QStringLiteral("П 32"), QStringLiteral("П32")));
    EXPECT_FALSE(SameBoardGrade(QStringLiteral("Т23"), QStringLiteral("Т24")));
    // The Latin T is another letter than the Cyrillic Т.
    EXPECT_FALSE(SameBoardGrade(QStringLiteral("T23"), QStringLiteral("Т23")));
}

TEST(BoardGradesTest, TheShippedFileNamesTheSourceOfEveryGrade)
{
    const QByteArray text = QuorvikTest::ReadAll(QuorvikTest::SourceDir() + QStringLiteral("/data/board-grades.json"));
    const std::vector<TBoardGrade> grades = ReadBoardGrades(text);
    for (const char *name : {"Т21", "Т27", "П31", "П35"})
        EXPECT_NE(FindBoardGrade(grades, QString::fromUtf8(name)), nullptr) << name;

    TJsonValue root;
    ASSERT_TRUE(ParseJson(text, root));
    QStringList sources;
    for (const TJsonValue &source : root.Find(QStringLiteral("sources"))->Items()) {
        sources << source.Find(QStringLiteral("id"))->Text();
        EXPECT_TRUE(source.Find(QStringLiteral("address"))->Text().startsWith(QLatin1String("http")));
    }
    for (const TJsonValue &grade : root.Find(QStringLiteral("grades"))->Items()) {
        const TJsonValue *source = grade.Find(QStringLiteral("source"));
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(sources.contains(source->Text())) << source->Text().toStdString();
    }
}

TEST(BoardGradesTest, TheUsersFiguresLieOverTheShippedOnesAndNewGradesFollow)
{
    const std::vector<TBoardGrade> shipped = ReadBoardGrades(
        R"({"grades":[{"grade":"Т23","layers":3,"thicknessMm":3.5},{"grade":"Т24","layers":3},{"layers":3},
            {"grade":"  "},"x",{"grade":"П32","ectKnPerM":-2}]})");
    ASSERT_EQ(shipped.size(), 3u);
    EXPECT_EQ(shipped[2].EctKnPerM, 0); // a figure below 0 is no figure

    TBoardGrade measured;
    measured.Grade = QStringLiteral("т-23");
    measured.EctKnPerM = 5.4;
    measured.PricePerSquareMeter = 0.35;
    TBoardGrade own;
    own.Grade = QStringLiteral("Завод-1");
    own.EctKnPerM = 7.1;
    const std::vector<TBoardGrade> merged = MergeBoardGrades(shipped, {measured, own});
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[0].Grade, QStringLiteral("Т23"));
    EXPECT_DOUBLE_EQ(merged[0].EctKnPerM, 5.4);
    EXPECT_DOUBLE_EQ(merged[0].PricePerSquareMeter, 0.35);
    EXPECT_DOUBLE_EQ(merged[0].ThicknessMm, 3.5); // kept where the user gives nothing
    EXPECT_EQ(merged[0].Layers, 3);
    EXPECT_EQ(merged[3].Grade, QStringLiteral("Завод-1"));
    EXPECT_EQ(FindBoardGrade(merged, QStringLiteral("П32"))->EctKnPerM, 0);
    EXPECT_EQ(FindBoardGrade(merged, QStringLiteral("Т99")), nullptr);
}

TEST(BoardGradesTest, TheUsersFileIsWrittenAndReadBackInTheUserDataFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QuorvikTest::TEnvironmentGuard environment;
    environment.Set("LOCALAPPDATA", folder.path());
    TBoardGrade grade;
    grade.Grade = QStringLiteral("Т23");
    grade.EctKnPerM = 5.25;
    grade.GrammageGm2 = 560;
    grade.Flutes = QStringLiteral("B, C");
    grade.PricePerSquareMeter = 0.4;
    SaveUserBoardGrades({grade});
    EXPECT_TRUE(UserBoardGradesPath().startsWith(folder.path()));
    EXPECT_EQ(QuorvikTest::ReadAll(UserBoardGradesPath()),
              QByteArray(R"({"grades":[{"grade":"\u0422)") +
                  R"(23","ectKnPerM":5.25,"grammageGm2":560,"flutes":"B, C","pricePerSquareMeter":0.4}]})");
    const std::vector<TBoardGrade> read = LoadUserBoardGrades();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Grade, grade.Grade);
    EXPECT_DOUBLE_EQ(read[0].EctKnPerM, 5.25);
    EXPECT_EQ(read[0].Flutes, grade.Flutes);
}
