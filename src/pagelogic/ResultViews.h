#pragma once
// What the search and result pages show of box results beside their lists: the summary of the
// standard results, the gain of the improved box and the layout grid of the random search page. The cells of the lists,
// with the captions, dimensions and differences the pages share with them, are the result tables'
// (output/ResultTables.h).

#include "output/ResultTables.h"

namespace Quorvik {

// What the search and result pages say of the standard results: the groups with a box, the
// pseudo results, and the criterion added up over all of them.
struct TStandardResultsSummary
{
    int Groups = 0;
    int WithoutBox = 0;
    double TotalCriterion = 0;
};
TStandardResultsSummary SummarizeStandardResults(const TOwningList<TBoxResult> &Results);

// The improvement of the group criterion in per cent; 0 when the source's criterion is not above 0.
double CriterionGainPercent(const TBoxResult &Source, const TBoxResult &Improved);
// A gain up to this counts as no improvement.
inline constexpr double NoImprovementGainPercent = 0.0001;

// The grid of product diagrams of the random search page for a width and a number of diagrams:
// up to three columns of at least 230 pixels.
int RandomLayoutColumns(int Width, int Count);

} // namespace Quorvik
