#pragma once
// The texts that the search and result pages show for box results and their products: the
// caption of a group, its dimensions, how many products it holds, the differences between the
// standard and the improved box, and the layout grid of the random search page.

#include "geometry/LayerPatterns.h"
#include "model/Models.h"

#include <QString>
#include <vector>

namespace Quorvik {

// The caption of a group: the standard's name without a tail " — …изд.…" that repeats the item
// count (Latin letters of the tail folded to lower case; Cyrillic ones compared as they stand).
QString DisplayStandardName(const QString &StandardName);

// Dimensions "L × W × H" in the user's locale.
QString BoxDimensionsText(const TBoxResult &Result);

// The number of product ids in the result's snapshot, read as JSON; 0 when it is not an object
// with "productIds".
int CountGroupProducts(const TBoxResult *Result);

// The products of the group in the written order of its ids: the first session product carrying
// each id; ids without a product are skipped.
std::vector<TProductSnapshot *> GroupProducts(const TQuorvikSession &Session, const TBoxResult *Result);

// The item count of the product in the box as a cell text; "—" without a box.
QString ItemCountText(const TProductSnapshot *Product, const TBoxResult *Box,
                      ELayerPatterns Patterns = ELayerPatterns::lpLegacy);

// "есть результат" when the trimmed text is not empty, else "не рассчитывалась" (translated).
QString CalculationStatusText(const QString &Text);

// The improvement of the group criterion in per cent; 0 when the source's criterion is not above 0.
double CriterionGainPercent(const TBoxResult &Source, const TBoxResult &Improved);
// A gain up to this counts as no improvement.
inline constexpr double NoImprovementGainPercent = 0.0001;

// The difference and relative difference cells of a numeric comparison row: improved − standard
// with its sign ("0" for none), and the same in per cent of the standard value ("0.00" when the
// standard value is about 0).
struct TDifferenceCells
{
    QString Difference;
    QString Relative;
};
TDifferenceCells ComparisonDifference(double ImprovedValue, double StandardValue);

// The grid of product diagrams of the random search page for a width and a number of diagrams:
// up to three columns of at least 230 pixels.
int RandomLayoutColumns(int Width, int Count);

} // namespace Quorvik
