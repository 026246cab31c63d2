#pragma once
// The solid scene of a filled box: the walls of the box around its inner space and every item
// where the layout counted it, layer after layer along the box side that the item height stands
// on (items lie when that side is not the box height).

#include "geometry/LayerPatterns.h"
#include "geometry/Scene.h"
#include "model/Models.h"

namespace Quorvik {

// The walls are WallMm thick (a nominal board where it is not positive) outside the inner box
// (0 … LengthMm, 0 … WidthMm, 0 … HeightMm of ResultBox). A missing product, bulk goods or a
// layout without items give the walls alone; a missing box an empty scene.
TScene BuildBoxScene(const TProductSnapshot *Product, const TBoxResult *ResultBox,
                     ELayerPatterns Patterns = ELayerPatterns::lpLegacy, double WallMm = 0);

} // namespace Quorvik
