#pragma once
// The dense placement of the layer that a product's layout in one box chooses: the layout with the
// best known patterns picks the orientation and the layer; a layer of round items or hexagons is
// then placed freely (DensePlacement.h) within the product's item limit, and a placement with more
// items is kept (DenseLayers.h) for the layouts, diagrams and reports that count with lpDense.

#include "geometry/DensePlacement.h"
#include "geometry/ProductLayout.h"

namespace Quorvik {

struct TDenseLayerGain
{
    bool Applies = false; // the layer is one of round items or hexagons
    int Before = 0;       // items of the layer in the best pattern
    int After = 0;        // items of the dense placement (Before when it gains nothing)
    bool Cancelled = false;
};

// Runs the dense placement for the layer of Product (its Patterns are ignored) in the box of the
// given inner sides and keeps it when it gains; Options.Most is replaced by the layer's limit.
TDenseLayerGain DensifyProductLayer(const TLayoutProduct &Product, double BoxLengthMm, double BoxWidthMm,
                                    double BoxHeightMm, TDenseOptions Options);

} // namespace Quorvik
