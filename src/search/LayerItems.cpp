#include "search/LayerItems.h"

#include "geometry/Buckets.h"
#include "geometry/Circles.h"
#include "geometry/Lenses.h"
#include "geometry/ProfileLayout.h"
#include "geometry/Rectangles.h"
#include "geometry/Tubes.h"
#include "geometry/WholeCount.h"
#include "search/LayoutDetails.h"

#include <algorithm>
#include <utility>

namespace Quorvik {

namespace {

// The items as their bounding rectangles in a centred grid; negative gaps count here. The item
// is turned only when that gives strictly more cells.
bool PlaceGrid(TLayerItems &Items, const TProductSnapshot &Product, const TDrawnItemSizes &Sizes, double BoxX,
               double BoxY, int PlaneCount)
{
    double cellL = Sizes.Ld + Product.GapLengthMm;
    double cellW = Sizes.Wd + Product.GapWidthMm;
    double itemL = Sizes.Ld;
    double itemW = Sizes.Wd;
    if (cellL <= 0 || cellW <= 0 || itemL <= 0 || itemW <= 0)
        return false;
    long long columns = FloorToInt(BoxX / cellL);
    long long rows = FloorToInt(BoxY / cellW);
    const long long turnedColumns = FloorToInt(BoxX / cellW);
    const long long turnedRows = FloorToInt(BoxY / cellL);
    if (turnedColumns * turnedRows > columns * rows) {
        std::swap(cellL, cellW);
        std::swap(itemL, itemW);
        columns = turnedColumns;
        rows = turnedRows;
    }
    if (columns <= 0 || rows <= 0)
        return false;
    const double ox = (BoxX - columns * cellL) / 2;
    const double oy = (BoxY - rows * cellW) / 2;
    int placed = 0;
    for (long long r = 0; r < rows && placed < PlaneCount; ++r)
        for (long long c = 0; c < columns && placed < PlaneCount; ++c, ++placed)
            Items.Rectangles.push_back({c * cellL + ox, r * cellW + oy, itemL, itemW});
    return true;
}

} // namespace

TDrawnItemSizes DrawnItemSizes(const TProductSnapshot &Product)
{
    TDrawnItemSizes sizes;
    sizes.F = Product.DiameterMm > 0 ? Product.DiameterMm : Product.LengthMm;
    sizes.Ld = Product.LengthMm > 0 ? Product.LengthMm : sizes.F;
    sizes.Wd = Product.WidthMm > 0 ? Product.WidthMm : sizes.F;
    return sizes;
}

TLayerItems PlaceLayerItems(const TProductSnapshot &Product, double BoxX, double BoxY, int PlaneCount,
                            ELayerPatterns Patterns, int MostPerLayer)
{
    TLayerItems items;
    const TDrawnItemSizes sizes = DrawnItemSizes(Product);
    const TProductSnapshot &p = Product;
    // The spacing of round items includes a positive gap; the item itself keeps its diameter.
    const double spacing = sizes.F + std::max(p.GapLengthMm, 0.0);
    items.Packer = LayerPacker(ToLayoutProduct(Product));
    switch (items.Packer) {
    case EShapePacker::Rectangles:
        BuildLayerRectangles(Patterns, items.Rectangles, BoxX, BoxY, sizes.Ld + p.GapLengthMm, sizes.Wd + p.GapWidthMm,
                             MostPerLayer);
        if (items.Rectangles.size() > static_cast<size_t>(std::max(PlaneCount, 0)))
            items.Rectangles.resize(static_cast<size_t>(std::max(PlaneCount, 0)));
        break;
    case EShapePacker::Buckets:
        BuildBucketPlacements(PlaneCount, items.Profiles, BoxX, BoxY, spacing, p.WidthMm, p.HeightMm, p.InsertHeightMm);
        break;
    case EShapePacker::Circles:
        BuildLayerCircles(Patterns, PlaneCount, items.Circles, BoxX, BoxY, spacing, MostPerLayer);
        break;
    case EShapePacker::Ellipses: {
        const TEllipseLayer layer = PackEllipses(BoxX, BoxY, p.LengthMm, p.WidthMm, p.GapLengthMm, p.GapWidthMm);
        BuildEllipsePlacements(layer.Method, PlaneCount, items.Ellipses, BoxX, BoxY, p.LengthMm, p.WidthMm,
                               p.GapLengthMm, p.GapWidthMm, layer.Angle);
        break;
    }
    case EShapePacker::Tubes:
        items.TubeAngle = PackTubes(BoxX, BoxY, spacing).Angle;
        BuildTubePlacements(PlaneCount, items.Profiles, BoxX, BoxY, spacing, items.TubeAngle);
        items.Laid = !items.Profiles.empty();
        break;
    case EShapePacker::Lenses: {
        const TProfileLayout layout = PackLenses(BoxX, BoxY, p.LengthMm, p.WidthMm, p.InsertHeightMm);
        GenerateProfilePlacements(layout, PlaneCount, items.Profiles, BoxX, BoxY, p.LengthMm, p.WidthMm);
        break;
    }
    case EShapePacker::Hexagons:
        BuildLayerHexagons(Patterns, PlaneCount, items.Profiles, BoxX, BoxY, p.LengthMm, p.InsertHeightMm,
                           MostPerLayer);
        break;
    case EShapePacker::Grid:
    case EShapePacker::FillsBox:
        items.Packer = EShapePacker::Grid;
        items.Laid = PlaceGrid(items, Product, sizes, BoxX, BoxY, PlaneCount);
        break;
    }
    return items;
}

} // namespace Quorvik
