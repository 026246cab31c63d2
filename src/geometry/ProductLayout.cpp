#include "geometry/ProductLayout.h"
#include "geometry/PackableSizes.h"
#include "geometry/PatternRectangles.h"

#include "geometry/Buckets.h"
#include "geometry/Ellipses.h"
#include "geometry/Lenses.h"
#include "geometry/Tubes.h"
#include "geometry/WholeCount.h"

#include <algorithm>
#include <cmath>

namespace Quorvik {

namespace {

// The effective sizes of one item: the product's dimensions with its gaps.
struct TItemSizes
{
    double D = 0;
    double L = 0;
    double W = 0;
    double H = 0;
};

TItemSizes EffectiveSizes(const TLayoutProduct &Product)
{
    TItemSizes sizes;
    sizes.D = (Product.DiameterMm > 0 ? Product.DiameterMm : Product.LengthMm) + std::max(Product.GapLengthMm, 0.0);
    const double length = Product.LengthMm > 0 ? Product.LengthMm : Product.DiameterMm;
    sizes.L = length + Product.GapLengthMm;
    double width = Product.WidthMm > 0 ? Product.WidthMm : Product.DiameterMm;
    const TProductShapeTraits &shape = ShapeTraits(Product.ProductType);
    // A shape without a width of its own is as wide as long.
    if (width <= 0 && !shape.WidthLabel)
        width = length;
    sizes.W = width + Product.GapWidthMm;
    sizes.H = Product.HeightMm + Product.GapHeightMm;
    if (IsRoundProduct(Product)) {
        sizes.L = sizes.D;
        sizes.W = sizes.D;
    }
    if (shape.Packer == EShapePacker::Buckets)
        sizes.W = sizes.L;
    return sizes;
}

// The best orientation found so far in one evaluation of a product in a box.
struct TLayoutBest
{
    int Total = 0;
    int PerLayer = 0;
    int MostPerLayer = NoLayerLimit;
    ELayoutOrientation Orientation = ELayoutOrientation::loBottom;
};

int ItemsPerLayer(const TLayoutProduct &Product, double BoxX, double BoxY, const TItemSizes &Sizes, int Most)
{
    switch (LayerPacker(Product)) {
    case EShapePacker::Rectangles:
        return CountLayerRectangles(Product.Patterns, BoxX, BoxY, Sizes.L, Sizes.W, Most);
    case EShapePacker::Tubes:
        return PackTubes(BoxX, BoxY, Sizes.D).Count;
    case EShapePacker::Lenses:
        return PackLenses(BoxX, BoxY, Product.LengthMm, Product.WidthMm, Product.InsertHeightMm).Count;
    case EShapePacker::Hexagons:
        return CountLayerHexagons(Product.Patterns, BoxX, BoxY, Product.LengthMm, Product.InsertHeightMm, Most);
    case EShapePacker::Buckets:
        return PackBuckets(BoxX, BoxY, Sizes.D, Product.WidthMm, Product.HeightMm, Product.InsertHeightMm).Count;
    case EShapePacker::Circles:
        return CountLayerCircles(Product.Patterns, BoxX, BoxY, Sizes.D, Most);
    case EShapePacker::Ellipses:
        return PackEllipses(BoxX, BoxY, Product.LengthMm, Product.WidthMm, Product.GapLengthMm, Product.GapWidthMm)
            .Count;
    case EShapePacker::Grid:
    case EShapePacker::FillsBox:
        break;
    }
    // A plain grid of the item's bounding rectangle, in the better of its two turns.
    const int straight = FloorToInt(BoxX / Sizes.L) * FloorToInt(BoxY / Sizes.W);
    const int turned = FloorToInt(BoxX / Sizes.W) * FloorToInt(BoxY / Sizes.L);
    return std::max(straight, turned);
}

void EvaluateOrientation(const TLayoutProduct &Product, ELayoutOrientation Orientation, double BoxX, double BoxY,
                         double Vertical, const TItemSizes &Sizes, TLayoutBest &Best)
{
    int layers = 0;
    if (ShapeTraits(Product.ProductType).Packer == EShapePacker::Tubes)
        layers = Vertical + 1e-6 >= Sizes.H ? 1 : 0; // tubes are never stacked
    else
        layers = FloorToInt((Vertical + 1e-6) / Sizes.H);
    if (IsLimitSet(Product.MaxHeightGapMm) && Vertical - layers * Sizes.H > Product.MaxHeightGapMm)
        layers = 0;
    // A better pattern must not lose the box: above the item limit, the layer takes the largest
    // known pattern that keeps it (at worst the legacy one).
    const int most = IsLimitSet(Product.MaxItemsPerBox) && layers > 0 ? Product.MaxItemsPerBox / layers : NoLayerLimit;
    const int perLayer = ItemsPerLayer(Product, BoxX, BoxY, Sizes, most);
    const long long total = static_cast<long long>(perLayer) * layers;
    // A layout above the maximum is rejected, not filled up to it: the box would rattle.
    if (IsLimitSet(Product.MaxItemsPerBox) && total > Product.MaxItemsPerBox)
        return;
    if (total > Best.Total) {
        Best.Total = static_cast<int>(std::min<long long>(total, 2000000000));
        Best.PerLayer = perLayer;
        Best.MostPerLayer = most;
        Best.Orientation = Orientation;
    }
}

} // namespace

const char *OrientationText(ELayoutOrientation Orientation)
{
    switch (Orientation) {
    case ELayoutOrientation::loBottom:
        return "на дно";
    case ELayoutOrientation::loEdge:
        return "на ребро";
    case ELayoutOrientation::loEnd:
        return "на торец";
    case ELayoutOrientation::loNone:
        break;
    }
    return "";
}

bool IsLimitSet(double Value)
{
    return Value > 0 && Value < 99999;
}

bool IsRoundProduct(const TLayoutProduct &Product)
{
    return ShapeTraits(Product.ProductType).RoundPlan && (Product.DiameterMm > 0 || Product.LengthMm > 0);
}

EShapePacker LayerPacker(const TLayoutProduct &Product)
{
    const EShapePacker packer = ShapeTraits(Product.ProductType).Packer;
    if (packer == EShapePacker::Rectangles && Product.GridPacking)
        return EShapePacker::Grid;
    if (packer == EShapePacker::Circles && !IsRoundProduct(Product))
        return EShapePacker::Grid;
    return packer;
}

TLayoutPlane LayoutPlane(const TLayoutProduct &Product, double BoxLengthMm, double BoxWidthMm, double BoxHeightMm,
                         ELayoutOrientation Orientation)
{
    TLayoutPlane plane;
    plane.RoundSpacing = EffectiveSizes(Product).D;
    plane.X = Orientation == ELayoutOrientation::loEdge ? BoxWidthMm : BoxLengthMm;
    plane.Y = Orientation == ELayoutOrientation::loBottom ? BoxWidthMm : BoxHeightMm;
    return plane;
}

TLayoutDetails LayOutProductInBox(const TLayoutProduct *Product, double BoxLengthMm, double BoxWidthMm,
                                  double BoxHeightMm)
{
    if (!Product)
        return {};
    const TLayoutProduct &product = *Product;
    const TProductShapeTraits &shape = ShapeTraits(product.ProductType);

    // Bulk goods fill the box as one "item"; only the mass of the filled box can forbid it.
    if (IsBulkShape(shape)) {
        if (IsLimitSet(product.MaxBoxWeightKg) && product.WeightGram > 0) {
            const double mass = BoxLengthMm * BoxWidthMm * BoxHeightMm / 1e9 * product.WeightGram;
            if (mass > product.MaxBoxWeightKg)
                return {};
        }
        return {1, 1, 1, ELayoutOrientation::loBottom};
    }

    const TItemSizes sizes = EffectiveSizes(product);
    const double longestSide = std::fmax(BoxLengthMm, std::fmax(BoxWidthMm, BoxHeightMm));
    if (!IsPackableSize(BoxLengthMm) || !IsPackableSize(BoxWidthMm) || !IsPackableSize(BoxHeightMm) ||
        !IsPackableLayer(longestSide, longestSide, {sizes.L, sizes.W, sizes.H}))
        return {};

    TLayoutBest best;
    if (shape.Placements == EPlacements::UprightOnly) {
        EvaluateOrientation(product, ELayoutOrientation::loBottom, BoxLengthMm, BoxWidthMm, BoxHeightMm, sizes, best);
    } else {
        // A lying item never stands on its end cap; without flags it tries both lying orientations.
        const bool lying = shape.Placements == EPlacements::LyingOnly;
        const bool any = lying ? (product.AllowEdge || product.AllowEnd)
                               : (product.AllowBottom || product.AllowEdge || product.AllowEnd);
        if (!lying && (product.AllowBottom || !any))
            EvaluateOrientation(product, ELayoutOrientation::loBottom, BoxLengthMm, BoxWidthMm, BoxHeightMm, sizes,
                                best);
        if (product.AllowEdge || (!any && lying))
            EvaluateOrientation(product, ELayoutOrientation::loEdge, BoxWidthMm, BoxHeightMm, BoxLengthMm, sizes, best);
        if (product.AllowEnd || (!any && lying))
            EvaluateOrientation(product, ELayoutOrientation::loEnd, BoxLengthMm, BoxHeightMm, BoxWidthMm, sizes, best);
    }

    const int multiplicity = std::max(product.Multiplicity, 1);
    int total = best.Total / multiplicity * multiplicity;
    if (IsLimitSet(product.MaxBoxWeightKg) && product.WeightGram > 0 &&
        total * product.WeightGram / 1000 > product.MaxBoxWeightKg) {
        total = FloorToInt(product.MaxBoxWeightKg * 1000 / product.WeightGram);
        total = total / multiplicity * multiplicity;
    }
    if (product.MinItemsPerBox > 0 && product.MinItemsPerBox > total)
        total = 0;
    TLayoutDetails details;
    details.Count = total;
    if (total > 0 && best.PerLayer > 0) {
        details.PlaneCount = std::min(best.PerLayer, total);
        details.Layers = (total + best.PerLayer - 1) / best.PerLayer;
    }
    details.Orientation = best.Orientation;
    details.MostPerLayer = best.MostPerLayer;
    return details;
}

int LayerUpperBound(const TLayoutProduct *Product, double BoxLengthMm, double BoxWidthMm, double BoxHeightMm,
                    ELayoutOrientation Orientation)
{
    if (!Product || Orientation == ELayoutOrientation::loNone)
        return 0;
    const TLayoutPlane plane = LayoutPlane(*Product, BoxLengthMm, BoxWidthMm, BoxHeightMm, Orientation);
    const double BoxX = plane.X;
    const double BoxY = plane.Y;
    const TItemSizes sizes = EffectiveSizes(*Product);
    switch (LayerPacker(*Product)) {
    case EShapePacker::Rectangles:
        return IsPackableLayer(BoxX, BoxY, {sizes.L, sizes.W}) ? RectangleUpperBound(BoxX, BoxY, sizes.L, sizes.W) : 0;
    case EShapePacker::Circles:
        return CircleLayerBound(BoxX, BoxY, sizes.D);
    case EShapePacker::Hexagons:
        return HexagonLayerBound(BoxX, BoxY, Product->LengthMm, Product->InsertHeightMm);
    default:
        return 0;
    }
}

} // namespace Quorvik
