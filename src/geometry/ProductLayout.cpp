#include "geometry/ProductLayout.h"
#include "geometry/PackableSizes.h"

#include "geometry/Buckets.h"
#include "geometry/Ellipses.h"
#include "geometry/Lenses.h"
#include "geometry/Tubes.h"
#include "geometry/WholeCount.h"

#include <algorithm>
#include <cmath>

namespace Quorvik {

namespace {

constexpr int TypeCan = 1;
constexpr int TypeBottle = 2;
constexpr int TypeEllipse = 3;
constexpr int TypeTube = 4;
constexpr int TypeLens = 6;
constexpr int TypeHexagon = 7;
constexpr int TypeSausage = 8;
constexpr int TypeBulk = 9;
constexpr int TypeBucket = 10;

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
    const int type = Product.ProductType;
    if (width <= 0 && (type == TypeCan || type == TypeTube || type == TypeHexagon || type == TypeSausage))
        width = length;
    sizes.W = width + Product.GapWidthMm;
    sizes.H = Product.HeightMm + Product.GapHeightMm;
    if (IsRoundProduct(Product)) {
        sizes.L = sizes.D;
        sizes.W = sizes.D;
    }
    if (type == TypeBucket)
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

int ItemsPerLayer(const TLayoutProduct &Product, bool Ellipse, double BoxX, double BoxY, const TItemSizes &Sizes,
                  int Most)
{
    const int type = Product.ProductType;
    if (type == TypeBottle && !Product.GridPacking)
        return CountLayerRectangles(Product.Patterns, BoxX, BoxY, Sizes.L, Sizes.W, Most);
    if (type == TypeTube)
        return PackTubes(BoxX, BoxY, Sizes.D).Count;
    if (type == TypeLens)
        return PackLenses(BoxX, BoxY, Product.LengthMm, Product.WidthMm, Product.InsertHeightMm).Count;
    if (type == TypeHexagon)
        return CountLayerHexagons(Product.Patterns, BoxX, BoxY, Product.LengthMm, Product.InsertHeightMm, Most);
    if (type == TypeBucket)
        return PackBuckets(BoxX, BoxY, Sizes.D, Product.WidthMm, Product.HeightMm, Product.InsertHeightMm).Count;
    if (IsRoundProduct(Product))
        return CountLayerCircles(Product.Patterns, BoxX, BoxY, Sizes.D, Most);
    if (Ellipse)
        return PackEllipses(BoxX, BoxY, Product.LengthMm, Product.WidthMm, Product.GapLengthMm, Product.GapWidthMm)
            .Count;
    // A plain grid of the item's bounding rectangle, in the better of its two turns.
    const int straight = FloorToInt(BoxX / Sizes.L) * FloorToInt(BoxY / Sizes.W);
    const int turned = FloorToInt(BoxX / Sizes.W) * FloorToInt(BoxY / Sizes.L);
    return std::max(straight, turned);
}

void EvaluateOrientation(const TLayoutProduct &Product, ELayoutOrientation Orientation, bool Ellipse, double BoxX,
                         double BoxY, double Vertical, const TItemSizes &Sizes, TLayoutBest &Best)
{
    int layers = 0;
    if (Product.ProductType == TypeTube)
        layers = Vertical + 1e-6 >= Sizes.H ? 1 : 0; // tubes are never stacked
    else
        layers = FloorToInt((Vertical + 1e-6) / Sizes.H);
    if (IsLimitSet(Product.MaxHeightGapMm) && Vertical - layers * Sizes.H > Product.MaxHeightGapMm)
        layers = 0;
    // A better pattern must not lose the box: above the item limit, the layer takes the largest
    // known pattern that keeps it (at worst the legacy one).
    const int most = IsLimitSet(Product.MaxItemsPerBox) && layers > 0 ? Product.MaxItemsPerBox / layers : NoLayerLimit;
    const int perLayer = ItemsPerLayer(Product, Ellipse, BoxX, BoxY, Sizes, most);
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
    const int type = Product.ProductType;
    return (type == TypeCan || type == TypeSausage || type == TypeBucket) &&
           (Product.DiameterMm > 0 || Product.LengthMm > 0);
}

TLayoutDetails LayOutProductInBox(const TLayoutProduct *Product, double BoxLengthMm, double BoxWidthMm,
                                  double BoxHeightMm)
{
    if (!Product)
        return {};
    const TLayoutProduct &product = *Product;
    const int type = product.ProductType;

    // Bulk goods fill the box as one "item"; only the mass of the filled box can forbid it.
    if (type == TypeBulk) {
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
    const bool any = type == TypeSausage ? (product.AllowEdge || product.AllowEnd)
                                         : (product.AllowBottom || product.AllowEdge || product.AllowEnd);
    const bool ellipse = type == TypeEllipse;
    if (type == TypeTube) {
        EvaluateOrientation(product, ELayoutOrientation::loBottom, ellipse, BoxLengthMm, BoxWidthMm, BoxHeightMm, sizes,
                            best);
    } else {
        // A sausage never stands on its end cap; without flags it tries both lying orientations.
        if (type != TypeSausage && (product.AllowBottom || !any))
            EvaluateOrientation(product, ELayoutOrientation::loBottom, ellipse, BoxLengthMm, BoxWidthMm, BoxHeightMm,
                                sizes, best);
        if (product.AllowEdge || (!any && type == TypeSausage))
            EvaluateOrientation(product, ELayoutOrientation::loEdge, ellipse, BoxWidthMm, BoxHeightMm, BoxLengthMm,
                                sizes, best);
        if (product.AllowEnd || (!any && type == TypeSausage))
            EvaluateOrientation(product, ELayoutOrientation::loEnd, ellipse, BoxLengthMm, BoxHeightMm, BoxWidthMm,
                                sizes, best);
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

} // namespace Quorvik
