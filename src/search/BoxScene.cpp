#include "search/BoxScene.h"

#include "geometry/Lenses.h"
#include "geometry/ProductLayout.h"
#include "search/LayerItems.h"
#include "search/LayoutDetails.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvik {

namespace {

// The board drawn where the caller knows none.
constexpr double NominalWallMm = 3;
// Corners of a round outline: fine enough to look round, few enough for a full pallet.
constexpr int RoundCorners = 24;
constexpr int LensCorners = 36;

void AddWalls(TScene &Scene, double L, double W, double H, double T)
{
    const auto wall = [&Scene](EWallSide Side, TSceneBounds Bounds) {
        TSceneSolid solid = MakeBlock(ESolidRole::BoxWall, Bounds);
        solid.Wall = Side;
        Scene.Solids.push_back(std::move(solid));
    };
    // The bottom and the top span the whole box; the side walls stand between them and the end
    // walls between the side walls, so that no two walls share a corner piece.
    wall(EWallSide::Bottom, {{-T, -T, -T}, {L + T, W + T, 0}});
    wall(EWallSide::Top, {{-T, -T, H}, {L + T, W + T, H + T}});
    wall(EWallSide::Left, {{-T, -T, 0}, {0, W + T, H}});
    wall(EWallSide::Right, {{L, -T, 0}, {L + T, W + T, H}});
    wall(EWallSide::Front, {{0, -T, 0}, {L, 0, H}});
    wall(EWallSide::Back, {{0, W, 0}, {L, W + T, H}});
}

// The cross-sections of the items of one layer, in the layer plane.
std::vector<std::vector<TSectionPoint>> LayerOutlines(const TProductSnapshot &Product, const TLayerItems &Items)
{
    const TDrawnItemSizes sizes = DrawnItemSizes(Product);
    const ECrossSection section = ShapeTraits(Product.ProductType).CrossSection;
    std::vector<std::vector<TSectionPoint>> outlines;
    // An item in its rectangle: rounded where its cross-section is a rectangle (the picture of
    // such items has rounded corners), plain for shapes that the grid stands in for.
    const auto block = [&](double X0, double Y0, double X1, double Y1) {
        if (section == ECrossSection::Rectangle)
            return RoundedRectangleOutline(X0, Y0, X1, Y1, std::min(X1 - X0, Y1 - Y0) / 6);
        return RectangleOutline(X0, Y0, X1, Y1);
    };
    const auto circle = [](double X, double Y, double D) {
        return EllipseOutline(X, Y, D / 2, D / 2, 0, RoundCorners);
    };
    switch (Items.Packer) {
    case EShapePacker::Rectangles:
        // Each rectangle holds the item with its gaps; the item, turned as the rectangle is,
        // stands in its middle.
        for (const TMeroltRectangle &r : Items.Rectangles) {
            const bool turned = std::abs(r.Width - (sizes.Ld + Product.GapLengthMm)) >
                                std::abs(r.Width - (sizes.Wd + Product.GapWidthMm));
            const double u = std::min(turned ? sizes.Wd : sizes.Ld, r.Width);
            const double v = std::min(turned ? sizes.Ld : sizes.Wd, r.Height);
            const double x = r.X + (r.Width - u) / 2;
            const double y = r.Y + (r.Height - v) / 2;
            outlines.push_back(block(x, y, x + u, y + v));
        }
        break;
    case EShapePacker::Grid:
    case EShapePacker::FillsBox:
        for (const TMeroltRectangle &r : Items.Rectangles)
            outlines.push_back(block(r.X, r.Y, r.X + r.Width, r.Y + r.Height));
        break;
    case EShapePacker::Circles:
        for (const TMeroltCirclePlacement &p : Items.Circles)
            outlines.push_back(circle(p.CenterX, p.CenterY, sizes.F));
        break;
    case EShapePacker::Tubes:
        for (const TMeroltProfilePlacement &p : Items.Profiles)
            outlines.push_back(circle(p.CenterX, p.CenterY, sizes.F));
        break;
    case EShapePacker::Buckets:
        break; // two outlines each: see BucketSolids
    case EShapePacker::Ellipses:
        for (const TMeroltEllipsePlacement &p : Items.Ellipses)
            outlines.push_back(EllipseOutline(p.CenterX, p.CenterY, p.Width / 2, p.Height / 2, p.Angle, RoundCorners));
        break;
    case EShapePacker::Lenses:
        for (const TMeroltProfilePlacement &p : Items.Profiles) {
            std::vector<TSectionPoint> outline;
            for (int j = 0; j < LensCorners; ++j) {
                const TLensOutlinePoint o = LensOutlinePoint(Product.LengthMm, Product.WidthMm, Product.InsertHeightMm,
                                                             p.Angle, j * 2 * std::numbers::pi / LensCorners);
                outline.push_back({p.CenterX + o.X, p.CenterY + o.Y});
            }
            outlines.push_back(std::move(outline));
        }
        break;
    case EShapePacker::Hexagons: {
        // The side the packer placed; at angle 0 the first corner points along +Y.
        const double rho = Product.LengthMm - std::max(Product.InsertHeightMm, 0.0);
        for (const TMeroltProfilePlacement &p : Items.Profiles) {
            std::vector<TSectionPoint> outline;
            for (int j = 0; j < 6; ++j) {
                const double theta = j * std::numbers::pi / 3 + p.Angle;
                outline.push_back({p.CenterX + rho * std::sin(theta), p.CenterY + rho * std::cos(theta)});
            }
            outlines.push_back(std::move(outline));
        }
        break;
    }
    }
    return outlines;
}

} // namespace

TScene BuildBoxScene(const TProductSnapshot *Product, const TBoxResult *ResultBox, ELayerPatterns Patterns,
                     double WallMm)
{
    TScene scene;
    if (!ResultBox)
        return scene;
    const double l = ResultBox->LengthMm;
    const double w = ResultBox->WidthMm;
    const double h = ResultBox->HeightMm;
    scene.FootprintLengthMm = l;
    scene.FootprintWidthMm = w;
    if (!(l > 0) || !(w > 0) || !(h > 0))
        return scene;
    AddWalls(scene, l, w, h, WallMm > 0 ? WallMm : NominalWallMm);
    if (!Product || IsBulkShape(ShapeTraits(Product->ProductType)))
        return scene;

    const TLayoutProduct layoutProduct = ToLayoutProduct(*Product, Patterns);
    const TLayoutDetails details = LayOutProductInBox(&layoutProduct, l, w, h);
    if (details.Count <= 0 || details.PlaneCount <= 0)
        return scene;
    // The layer plane and the axis the layers follow: the box height for items on the bottom,
    // the length for items on edge, the width for items on end.
    int axis = 2;
    double planeX = l;
    double planeY = w;
    if (details.Orientation == ELayoutOrientation::loEdge) {
        axis = 0;
        planeX = w;
        planeY = h;
    } else if (details.Orientation == ELayoutOrientation::loEnd) {
        axis = 1;
        planeX = l;
        planeY = h;
    }
    const TLayerItems items =
        PlaceLayerItems(*Product, planeX, planeY, details.PlaneCount, Patterns, details.MostPerLayer);
    if (!items.Laid)
        return scene;
    const double pitch = Product->HeightMm + Product->GapHeightMm;
    // A negative height gap lets the layers press into each other; the drawn item keeps to its pitch.
    const double itemHeight = std::min(Product->HeightMm, pitch);
    const TDrawnItemSizes sizes = DrawnItemSizes(*Product);
    const std::vector<std::vector<TSectionPoint>> outlines = LayerOutlines(*Product, items);
    const size_t perLayer = items.Packer == EShapePacker::Buckets ? items.Profiles.size() : outlines.size();
    int left = details.Count;
    for (int layer = 0; layer < details.Layers && left > 0; ++layer) {
        const double from = layer * pitch;
        const size_t n = std::min(perLayer, static_cast<size_t>(std::min(left, details.PlaneCount)));
        for (size_t i = 0; i < n; ++i) {
            TSceneSolid solid;
            if (items.Packer == EShapePacker::Buckets) {
                // A bucket narrows from its rim (F) to its bottom (the width); an inverted one
                // stands on its rim.
                const TMeroltProfilePlacement &p = items.Profiles[i];
                const auto ring = [&](double D) {
                    return EllipseOutline(p.CenterX, p.CenterY, D / 2, D / 2, 0, RoundCorners);
                };
                solid = MakePrism(ESolidRole::Item, axis, from, from + itemHeight, ring(sizes.F));
                solid.Base = ring(p.Inverted ? sizes.F : Product->WidthMm);
                solid.Cap = ring(p.Inverted ? Product->WidthMm : sizes.F);
            } else {
                solid = MakePrism(ESolidRole::Item, axis, from, from + itemHeight, outlines[i]);
            }
            solid.Smooth = items.Packer != EShapePacker::Rectangles && items.Packer != EShapePacker::Grid &&
                           items.Packer != EShapePacker::Hexagons;
            solid.Layer = layer;
            scene.Solids.push_back(std::move(solid));
        }
        left -= static_cast<int>(n);
        scene.Layers = layer + 1;
    }
    return scene;
}

} // namespace Quorvik
