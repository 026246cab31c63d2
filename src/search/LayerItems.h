#pragma once
// The items of one layer of a product's layout, where the packer of its shape places them in the
// layer plane (BoxX across, BoxY down, millimetres from the corner). The packing diagram draws
// them and the solid scene of a filled box stands them up, so both show the items as counted.

#include "geometry/Ellipses.h"
#include "geometry/LayerPatterns.h"
#include "geometry/ProductShapes.h"
#include "model/Models.h"

namespace Quorvik {

// The sizes of an item as the drawings read them: F, the diameter (or the length of a product
// without one); the length and width, each F where the product leaves it at 0.
struct TDrawnItemSizes
{
    double F = 0;
    double Ld = 0;
    double Wd = 0;
};

TDrawnItemSizes DrawnItemSizes(const TProductSnapshot &Product);

// One layer: the packer that placed it and, by packer, the placements it made.
struct TLayerItems
{
    EShapePacker Packer = EShapePacker::Grid;
    // False where the layer cannot be laid out at all (a grid without cells, tubes without
    // room): the diagram then stops without its frame.
    bool Laid = true;
    // Free rectangles (each with the item's gaps) and grid cells (the item without its gaps).
    TMeroltRectangles Rectangles;
    TMeroltCirclePlacements Circles; // centres, spaced by the diameter with its gap
    TMeroltEllipsePlacements Ellipses;
    TMeroltProfilePlacements Profiles; // buckets, tubes, lenses, hexagons
    double TubeAngle = 0;              // the lean of the tubes' flattened ends
};

// At most PlaneCount items of Product in the BoxX × BoxY plane, with the layer patterns and the
// item limit (MostPerLayer of the layout) that the count was made with.
TLayerItems PlaceLayerItems(const TProductSnapshot &Product, double BoxX, double BoxY, int PlaneCount,
                            ELayerPatterns Patterns, int MostPerLayer);

} // namespace Quorvik
