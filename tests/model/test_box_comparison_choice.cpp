// The boxes ticked for the comparison and the one kept: ticking at most eight copies, unticking
// that moves or drops the kept one, the final result box, and the project file's keys for them,
// written only when in use.

#include "model/BoxComparisonChoice.h"
#include "model/Json.h"
#include "model/ProjectIO.h"

#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Quorvik;
using QuorvikTest::WithoutTimestamp;

namespace {

std::unique_ptr<TBoxResult> Box(const char *Id, double L, double W, double H, double Criterion)
{
    auto box = std::make_unique<TBoxResult>();
    box->Id = QString::fromLatin1(Id);
    box->StandardName = QStringLiteral("ГОСТ 9142 / ") + box->Id;
    box->LengthMm = L;
    box->WidthMm = W;
    box->HeightMm = H;
    box->ItemCount = 12;
    box->GroupCriterion = Criterion;
    box->IndividualCriterion = Criterion;
    box->LayoutSnapshotJson = QStringLiteral(R"({"method":"standard-grouping","productIds":[1]})");
    return box;
}

// Three standard groups, the second chosen for improvement, an improved box and two other boxes of
// the random search.
void FillResults(TQuorvikSession &Session)
{
    Session.StandardResults().push_back(Box("9142-1", 300, 200, 150, 0.4));
    Session.StandardResults().push_back(Box("9142-2", 320, 210, 150, 0.35));
    Session.StandardResults().push_back(Box("9142-3", 400, 300, 200, 0.5));
    Session.SetSelectedStandardResult(Session.StandardResults()[1]->Clone());
    Session.SetImprovedResult(Box("RANDOM-1", 318, 207, 151, 0.3));
    Session.RandomSearchBoxes().push_back(Box("RANDOM-1-2", 318, 208, 151, 0.31));
    Session.RandomSearchBoxes().push_back(Box("RANDOM-1-3", 317, 207, 152, 0.32));
    Session.SetFinalResultKind(QStringLiteral("improved"));
}

} // namespace

TEST(BoxComparisonChoice, TickingKeepsCopiesOnceAndAtMostEight)
{
    TQuorvikSession session;
    FillResults(session);
    EXPECT_TRUE(TickComparedBox(session, *session.StandardResults()[0]));
    EXPECT_TRUE(TickComparedBox(session, *session.StandardResults()[0])) << "a ticked box is ticked already";
    ASSERT_EQ(session.ComparedBoxes().size(), 1u);
    EXPECT_NE(session.ComparedBoxes()[0].get(), session.StandardResults()[0].get()) << "a copy, not the result";

    // The copy stays what was ticked when a later search replaces the results.
    session.StandardResults()[0]->LengthMm = 999;
    EXPECT_EQ(session.ComparedBoxes()[0]->LengthMm, 300);
    EXPECT_EQ(FindComparedBox(session, *session.StandardResults()[0]), -1);

    for (int i = 1; i < MaxComparedBoxes; ++i)
        ASSERT_TRUE(TickComparedBox(session, *Box("X", 100 + i, 100, 100, 1)));
    EXPECT_FALSE(TickComparedBox(session, *session.ImprovedResult())) << "a ninth box is refused";
    EXPECT_EQ(int(session.ComparedBoxes().size()), MaxComparedBoxes);
    EXPECT_EQ(FindComparedBox(session, *session.ImprovedResult()), -1);
}

TEST(BoxComparisonChoice, UntickingMovesOrDropsTheKeptBox)
{
    struct TCase
    {
        int Kept;
        int Unticked;
        int KeptAfter;
    };
    const TCase cases[] = {{2, 0, 1}, {2, 2, -1}, {0, 2, 0}, {-1, 1, -1}, {1, 5, 1}, {1, -1, 1}};
    for (const TCase &c : cases) {
        TQuorvikSession session;
        FillResults(session);
        for (const auto &result : session.StandardResults())
            ASSERT_TRUE(TickComparedBox(session, *result));
        session.SetKeptComparedBox(c.Kept);
        const std::size_t before = session.ComparedBoxes().size();
        UntickComparedBox(session, c.Unticked);
        const bool removed = c.Unticked >= 0 && c.Unticked < int(before);
        EXPECT_EQ(session.ComparedBoxes().size(), before - (removed ? 1 : 0)) << c.Unticked;
        EXPECT_EQ(session.KeptComparedBox(), c.KeptAfter) << "kept " << c.Kept << ", unticked " << c.Unticked;
    }
}

TEST(BoxComparisonChoice, TheFinalResultBoxIsTheKeptOneElseTheChosenKind)
{
    TQuorvikSession session;
    EXPECT_EQ(FinalResultBox(session), nullptr);
    FillResults(session);
    EXPECT_EQ(FinalResultBox(session), session.ImprovedResult());
    session.SetFinalResultKind(QStringLiteral("Standard"));
    EXPECT_EQ(FinalResultBox(session), session.SelectedStandardResult());

    ASSERT_TRUE(TickComparedBox(session, *session.StandardResults()[2]));
    ASSERT_TRUE(TickComparedBox(session, *session.RandomSearchBoxes()[1]));
    EXPECT_EQ(FinalResultBox(session), session.SelectedStandardResult()) << "ticked, not kept";
    session.SetKeptComparedBox(1);
    ASSERT_NE(FinalResultBox(session), nullptr);
    EXPECT_EQ(FinalResultBox(session)->Id, QStringLiteral("RANDOM-1-3"));
    session.SetKeptComparedBox(5);
    EXPECT_EQ(FinalResultBox(session), session.SelectedStandardResult()) << "an index past the list keeps nothing";

    session.SetFinalResultKind(QStringLiteral("improved"));
    session.SetImprovedResult(nullptr);
    EXPECT_EQ(FinalResultBox(session), session.SelectedStandardResult()) << "no improved box: the standard one";
}

TEST(BoxComparisonChoice, ANewImprovedBoxDropsTheRandomSearchsOtherBoxes)
{
    TQuorvikSession session;
    FillResults(session);
    ASSERT_EQ(session.RandomSearchBoxes().size(), 2u);
    session.SetImprovedResult(Box("RANDOM-2", 300, 200, 150, 0.2));
    EXPECT_TRUE(session.RandomSearchBoxes().empty());
    session.RandomSearchBoxes().push_back(Box("RANDOM-2-2", 300, 200, 151, 0.21));
    session.Reset();
    EXPECT_TRUE(session.RandomSearchBoxes().empty());
    EXPECT_TRUE(session.ComparedBoxes().empty());
    EXPECT_EQ(session.KeptComparedBox(), -1);
}

TEST(BoxComparisonChoice, TheProjectFileKeepsTheBoxesAfterTheOtherKeysAndOnlyWhenInUse)
{
    QTemporaryDir dir;
    TQuorvikSession session;
    FillResults(session);
    session.RandomSearchBoxes().clear();
    const QByteArray plain = WithoutTimestamp(ProjectFileBytes(session));
    EXPECT_FALSE(plain.contains("randomSearchBoxes"));
    EXPECT_FALSE(plain.contains("comparedBoxes"));
    EXPECT_FALSE(plain.contains("keptComparedBox"));

    session.RandomSearchBoxes().push_back(Box("RANDOM-1-2", 318, 208, 151, 0.31));
    ASSERT_TRUE(TickComparedBox(session, *session.StandardResults()[0]));
    ASSERT_TRUE(TickComparedBox(session, *session.RandomSearchBoxes()[0]));
    ASSERT_TRUE(TickComparedBox(session, *session.ImprovedResult()));
    session.SetKeptComparedBox(1);
    const QString path = dir.filePath(QStringLiteral("compared.quorvik.json"));
    SaveProjectFile(session, path);
    const QByteArray withBoxes = WithoutTimestamp(QuorvikTest::ReadAll(path));
    // Everything before stays as it was; the new keys follow the last of the other keys.
    ASSERT_TRUE(plain.endsWith("}}"));
    EXPECT_TRUE(withBoxes.startsWith(plain.left(plain.size() - 2) + ",\"randomSearchBoxes\":[{"));
    EXPECT_TRUE(withBoxes.endsWith("],\"keptComparedBox\":1}}"));
    EXPECT_LT(withBoxes.indexOf("\"comparedBoxes\""), withBoxes.indexOf("\"keptComparedBox\""));

    TQuorvikSession loaded;
    LoadProjectFile(loaded, path);
    ASSERT_EQ(loaded.RandomSearchBoxes().size(), 1u);
    EXPECT_EQ(loaded.RandomSearchBoxes()[0]->Id, QStringLiteral("RANDOM-1-2"));
    ASSERT_EQ(loaded.ComparedBoxes().size(), 3u);
    EXPECT_EQ(FindComparedBox(loaded, *loaded.StandardResults()[0]), 0);
    EXPECT_EQ(FindComparedBox(loaded, *loaded.RandomSearchBoxes()[0]), 1);
    EXPECT_EQ(FindComparedBox(loaded, *loaded.ImprovedResult()), 2);
    EXPECT_EQ(loaded.KeptComparedBox(), 1);
    EXPECT_EQ(FinalResultBox(loaded)->WidthMm, 208);
    EXPECT_EQ(WithoutTimestamp(ProjectFileBytes(loaded)), withBoxes);

    // Nothing ticked and nothing left of the random search: the file is the one without the keys.
    while (!loaded.ComparedBoxes().empty())
        UntickComparedBox(loaded, 0);
    loaded.RandomSearchBoxes().clear();
    EXPECT_EQ(WithoutTimestamp(ProjectFileBytes(loaded)), plain);
}

TEST(BoxComparisonChoice, AKeptIndexOutsideTheTickedBoxesReadsAsNone)
{
    QTemporaryDir dir;
    TQuorvikSession session;
    FillResults(session);
    ASSERT_TRUE(TickComparedBox(session, *session.StandardResults()[0]));
    session.SetKeptComparedBox(0);
    QByteArray bytes = ProjectFileBytes(session);
    ASSERT_TRUE(bytes.contains("\"keptComparedBox\":0"));
    for (const char *kept : {"\"keptComparedBox\":3", "\"keptComparedBox\":-2"}) {
        const QString path = dir.filePath(QStringLiteral("kept.quorvik.json"));
        QuorvikTest::WriteAll(path, QByteArray(bytes).replace("\"keptComparedBox\":0", kept));
        TQuorvikSession loaded;
        LoadProjectFile(loaded, path);
        EXPECT_EQ(loaded.ComparedBoxes().size(), 1u);
        EXPECT_EQ(loaded.KeptComparedBox(), -1) << kept;
    }
}
