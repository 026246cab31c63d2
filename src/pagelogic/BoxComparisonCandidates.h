#pragma once
// The boxes the comparison offers for ticking: the standard search's groups that found a box, the
// improved box and the random search's other good boxes, then the boxes ticked earlier that none
// of these is any longer (a later search replaced them). Each candidate says where it comes from,
// and whether it is ticked.

#include "model/Models.h"

#include <QString>
#include <vector>

namespace Quorvik {

enum class ECandidateSource { StandardSearch, Improved, RandomSearch, TickedEarlier };

struct TComparisonCandidate
{
    const TBoxResult *Box = nullptr;
    ECandidateSource Source = ECandidateSource::StandardSearch;
    int Number = 0;  // from 1 within its source
    int Ticked = -1; // the index among the ticked boxes, -1 when not ticked
};

std::vector<TComparisonCandidate> ComparisonCandidates(const TQuorvikSession &Session);

// The name of a source (untranslated; the window translates it).
QString CandidateSourceText(ECandidateSource Source);
// "L × W × H" of a box in the user's locale.
QString CandidateSizeText(const TBoxResult &Box);
// The caption of a ticked box where one is chosen from them: "2. ГОСТ … — 300 × 200 × 150 мм"
// (untranslated numbers and unit as the window shows them).
QString ComparedBoxCaption(const TQuorvikSession &Session, int Index);

} // namespace Quorvik
