#pragma once
// The product layout in a box for the layers that hold product records and box results:
// converts the record to the geometry's plain product and gives the orientation as text.

#include "geometry/ProductLayout.h"
#include "model/Models.h"

#include <QString>

namespace Quorvik {

// The layer patterns the task's standard parameters choose.
ELayerPatterns SessionLayerPatterns(const TQuorvikSession &Session);

// The fields of the product record that the layout and the item volume read, with the layer
// patterns to count with.
TLayoutProduct ToLayoutProduct(const TProductSnapshot &Product, ELayerPatterns Patterns = ELayerPatterns::lpLegacy);

// The orientation text ("на дно", "на ребро", "на торец"; empty for none).
QString OrientationString(ELayoutOrientation Orientation);

// Items of Product in the inner box of ResultBox (LengthMm × WidthMm × HeightMm), with the
// items of a full layer, the layers and the orientation text. A missing product or box gives 0,
// zero outputs and an empty text.
int CalculateLayoutDetails(const TProductSnapshot *Product, const TBoxResult *ResultBox, int &PlaneCount, int &Layers,
                           QString &Orientation, ELayerPatterns Patterns = ELayerPatterns::lpLegacy);

// How far the full layer of Product in ResultBox is from an upper bound, where the best known
// layer patterns are on (Patterns lpBest) and the shape has a bound (LayerUpperBound): "Слой: 53
// шт., верхняя граница 55." or, where they meet, "Слой: 53 шт., доказано наилучшее."; empty
// otherwise, so that texts of the legacy packers stay as they were. Translated for the pages,
// in the program's Russian for the reports.
QString LayerBoundText(const TProductSnapshot *Product, const TBoxResult *ResultBox, ELayerPatterns Patterns,
                       bool Translated);

// Volume of one item in mm³.
double ProductVolume(const TProductSnapshot *Product);

// Percentage of the box volume taken by ItemCount items (100 for bulk goods).
double EffectiveFillPercent(const TProductSnapshot *Product, int ItemCount, const TBoxResult *ResultBox);

} // namespace Quorvik
