// The choice of the board grade in the project file: the board's key written only when on, the
// grade chosen for a box only when set, both after the other keys.

#include "model/Models.h"
#include "model/ProjectIO.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Quorvik;
using QuorvikTest::ReadAll;
using QuorvikTest::WithoutTimestamp;

TEST(ProjectGradeChoice, AProjectWithoutTheKeysReadsAsOffAndIsWrittenAsBefore)
{
    const QByteArray stored = ReadAll(QuorvikTest::SourceDir() + QStringLiteral("/examples/demo.quorvik.json"));
    ASSERT_FALSE(stored.contains("chooseBoardGrade"));
    ASSERT_FALSE(stored.contains("chosenBoardGrade"));
    TQuorvikSession session;
    session.Cardboard().ChooseBoardGrade = true;
    LoadProjectFile(session, QuorvikTest::SourceDir() + QStringLiteral("/examples/demo.quorvik.json"));
    EXPECT_FALSE(session.Cardboard().ChooseBoardGrade);
    for (const auto &result : session.StandardResults())
        EXPECT_TRUE(result->BoardGrade.isEmpty());
    EXPECT_EQ(WithoutTimestamp(ProjectFileBytes(session)), WithoutTimestamp(stored));
}

TEST(ProjectGradeChoice, TheChoiceAndTheChosenGradesFollowTheOtherKeysAndReadBack)
{
    QTemporaryDir dir;
    TQuorvikSession session;
    session.Cardboard().ChooseBoardGrade = true;
    auto chosen = std::make_unique<TBoxResult>();
    chosen->Id = QStringLiteral("9142-90-1");
    chosen->BoardGrade = QStringLiteral("Т23");
    session.StandardResults().push_back(std::move(chosen));
    auto own = std::make_unique<TBoxResult>();
    own->Id = QStringLiteral("9142-90-2");
    session.StandardResults().push_back(std::move(own));
    session.SetSelectedStandardResult(session.StandardResults().front()->Clone());

    const QString path = dir.filePath(QStringLiteral("grades.quorvik.json"));
    SaveProjectFile(session, path);
    const QByteArray bytes = ReadAll(path);
    EXPECT_TRUE(bytes.contains(R"("autoSelectSheetFormat":false,"chooseBoardGrade":true},"standardParameters")"));
    EXPECT_TRUE(bytes.contains(R"("groupCriterion":0,"chosenBoardGrade":"\u042223"})"));

    TQuorvikSession loaded;
    LoadProjectFile(loaded, path);
    EXPECT_TRUE(loaded.Cardboard().ChooseBoardGrade);
    ASSERT_EQ(loaded.StandardResults().size(), 2u);
    EXPECT_EQ(loaded.StandardResults()[0]->BoardGrade, QStringLiteral("Т23"));
    EXPECT_TRUE(loaded.StandardResults()[1]->BoardGrade.isEmpty());
    ASSERT_NE(loaded.SelectedStandardResult(), nullptr);
    EXPECT_EQ(loaded.SelectedStandardResult()->BoardGrade, QStringLiteral("Т23"));
    EXPECT_EQ(WithoutTimestamp(ProjectFileBytes(loaded)), WithoutTimestamp(bytes));
}
