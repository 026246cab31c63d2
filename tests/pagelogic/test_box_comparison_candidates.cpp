// The boxes the comparison offers: the standard groups with a box, the improved box, the random
// search's other boxes, then the boxes ticked earlier that none of them is any longer; each with
// the place of its ticked copy.

#include "model/BoxComparisonChoice.h"
#include "pagelogic/BoxComparisonCandidates.h"
#include "search/LayoutSnapshot.h"

#include <gtest/gtest.h>

using namespace Quorvik;

namespace {

std::unique_ptr<TBoxResult> Box(const QString &Id, double Length)
{
    auto box = std::make_unique<TBoxResult>();
    box->Id = Id;
    box->StandardName = Id;
    box->LengthMm = Length;
    box->WidthMm = 200;
    box->HeightMm = 150;
    return box;
}

} // namespace

TEST(BoxComparisonCandidates, EverySourceInItsOrderWithTheTickedPlaces)
{
    TQuorvikSession session;
    session.StandardResults().push_back(Box(QStringLiteral("9142-1"), 300));
    session.StandardResults().push_back(Box(QString::fromLatin1(NoSuitableBoxId), 0));
    session.StandardResults().push_back(Box(QStringLiteral("9142-3"), 400));
    session.SetImprovedResult(Box(QStringLiteral("RANDOM-1"), 310));
    session.RandomSearchBoxes().push_back(Box(QStringLiteral("RANDOM-1-2"), 311));
    // Ticked: the improved box, then a box of an earlier search that the lists no longer hold.
    ASSERT_TRUE(TickComparedBox(session, *session.ImprovedResult()));
    ASSERT_TRUE(TickComparedBox(session, *Box(QStringLiteral("9142-9"), 500)));

    const std::vector<TComparisonCandidate> candidates = ComparisonCandidates(session);
    struct TExpected
    {
        const char *Id;
        ECandidateSource Source;
        int Number;
        int Ticked;
    };
    const TExpected expected[] = {
        {"9142-1", ECandidateSource::StandardSearch, 1, -1},
        // The group without a box is left out, and the next keeps its number in the list.
        {"9142-3", ECandidateSource::StandardSearch, 3, -1},
        {"RANDOM-1", ECandidateSource::Improved, 1, 0},
        {"RANDOM-1-2", ECandidateSource::RandomSearch, 1, -1},
        {"9142-9", ECandidateSource::TickedEarlier, 1, 1},
    };
    ASSERT_EQ(candidates.size(), std::size(expected));
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        EXPECT_EQ(candidates[i].Box->Id, QString::fromLatin1(expected[i].Id)) << i;
        EXPECT_EQ(candidates[i].Source, expected[i].Source) << i;
        EXPECT_EQ(candidates[i].Number, expected[i].Number) << i;
        EXPECT_EQ(candidates[i].Ticked, expected[i].Ticked) << i;
    }
    EXPECT_EQ(candidates[4].Box, session.ComparedBoxes()[1].get()) << "the ticked copy itself";
    EXPECT_EQ(CandidateSourceText(ECandidateSource::TickedEarlier), QStringLiteral("Отмечен ранее"));
    EXPECT_EQ(ComparedBoxCaption(session, 1), QStringLiteral("2. 9142-9 — 500 × 200 × 150 мм"));
    EXPECT_TRUE(ComparedBoxCaption(session, 2).isEmpty());
}
