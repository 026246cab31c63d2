#pragma once
// How many items of one product go into one box: the packer of the product's shape is run
// for every allowed orientation, layers are stacked, and the product's limits are applied.
// Plain C++: the product comes in as TLayoutProduct, the few fields of the product record
// that the layout and the item volume read (same names as in the product record).

#include "geometry/LayerPatterns.h"
#include "geometry/ProductShapes.h"

namespace Quorvik {

struct TLayoutProduct
{
    int ProductType = 0; // the stored number of the shape (ProductShapes.h)
    double LengthMm = 0;
    double WidthMm = 0;
    double HeightMm = 0;
    double DiameterMm = 0;
    double WeightGram = 0; // mass of one item; bulk density in kg/m³ for bulk goods
    double GapLengthMm = 0;
    double GapWidthMm = 0;
    double GapHeightMm = 0;
    double InsertHeightMm = 0; // minimum width for lenses
    bool AllowBottom = false;
    bool AllowEdge = false;
    bool AllowEnd = false;
    bool GridPacking = false;
    int MinItemsPerBox = 0;
    int MaxItemsPerBox = 0;
    double MaxHeightGapMm = 0;
    double MaxBoxWeightKg = 0;
    int Multiplicity = 0;
    ELayerPatterns Patterns = ELayerPatterns::lpLegacy; // the packers of rectangles, circles and hexagons
};

// Which box side stands along the item's height. loNone only when nothing could be evaluated
// (no product, degenerate item, bulk goods over the weight limit).
enum class ELayoutOrientation { loNone, loBottom, loEdge, loEnd };

// "на дно", "на ребро", "на торец" (UTF-8); "" for loNone.
const char *OrientationText(ELayoutOrientation Orientation);

// An optional limit is in force only when 0 < Value < 99999.
bool IsLimitSet(double Value);

// Cans, sausages and buckets with a diameter (or length) are packed as circles.
bool IsRoundProduct(const TLayoutProduct &Product);

// The packer that counts and places one layer of the product: its shape's, or the plain grid for
// a product of the rectangle packer that asks for grid packing and for one of the circle packer
// without a diameter.
EShapePacker LayerPacker(const TLayoutProduct &Product);

// The items of one product in one box.
struct TLayoutDetails
{
    int Count = 0;      // items in the box
    int PlaneCount = 0; // items in a full layer (or the total when smaller)
    int Layers = 0;     // layers needed for the total
    ELayoutOrientation Orientation = ELayoutOrientation::loNone;
    // The most items the layer pattern was chosen for (the item limit over the layers), to build
    // the same pattern again (BuildLayer… in LayerPatterns.h); NoLayerLimit without a limit.
    int MostPerLayer = NoLayerLimit;
};

// Items of Product in the box of the given inner sides. A missing product gives all members 0
// with loNone. Allocation-free apart from the rectangle and ellipse packers' own work.
TLayoutDetails LayOutProductInBox(const TLayoutProduct *Product, double BoxLengthMm, double BoxWidthMm,
                                  double BoxHeightMm);

// An upper bound on the items of one layer of Product in the box laid in Orientation (the box
// sides as for LayOutProductInBox): Barnes's bound for rectangles, the density bound for circles
// and hexagons; 0 for the shapes without a bound to tell and for loNone.
int LayerUpperBound(const TLayoutProduct *Product, double BoxLengthMm, double BoxWidthMm, double BoxHeightMm,
                    ELayoutOrientation Orientation);

// The layer plane of a layout in the box of the given inner sides: its sides for the orientation
// (loBottom: length × width, loEdge: width × height, loEnd: length × height) and the spacing of a
// round item in it (its diameter with a positive gap).
struct TLayoutPlane
{
    double X = 0;
    double Y = 0;
    double RoundSpacing = 0;
};

TLayoutPlane LayoutPlane(const TLayoutProduct &Product, double BoxLengthMm, double BoxWidthMm, double BoxHeightMm,
                         ELayoutOrientation Orientation);

} // namespace Quorvik
