#include "pagelogic/ResultViews.h"

#include "search/LayoutSnapshot.h"

#include <algorithm>

namespace Quorvik {

TStandardResultsSummary SummarizeStandardResults(const TOwningList<TBoxResult> &Results)
{
    TStandardResultsSummary summary;
    for (const auto &result : Results) {
        if (IsNoSuitableBoxResult(result.get()))
            ++summary.WithoutBox;
        else
            ++summary.Groups;
        summary.TotalCriterion += result->GroupCriterion;
    }
    return summary;
}

double CriterionGainPercent(const TBoxResult &Source, const TBoxResult &Improved)
{
    if (!(Source.GroupCriterion > 0))
        return 0;
    return (Source.GroupCriterion - Improved.GroupCriterion) / Source.GroupCriterion * 100;
}

int RandomLayoutColumns(int Width, int Count)
{
    return std::max(1, std::min({Width / 230, Count, 3}));
}

} // namespace Quorvik
