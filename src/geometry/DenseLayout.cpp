#include "geometry/DenseLayout.h"

#include "geometry/DenseLayers.h"

namespace Quorvik {

TDenseLayerGain DensifyProductLayer(const TLayoutProduct &Product, double BoxLengthMm, double BoxWidthMm,
                                    double BoxHeightMm, TDenseOptions Options)
{
    TLayoutProduct best = Product;
    best.Patterns = ELayerPatterns::lpBest;
    const TLayoutDetails details = LayOutProductInBox(&best, BoxLengthMm, BoxWidthMm, BoxHeightMm);
    TDenseLayerGain gain;
    const EShapePacker packer = LayerPacker(best);
    // Only full layers gain: a box of a single part layer holds what the product allows.
    if (details.Count <= 0 || details.Layers <= 0 || details.Count < details.PlaneCount * details.Layers ||
        (packer != EShapePacker::Circles && packer != EShapePacker::Hexagons))
        return gain;
    gain.Applies = true;
    gain.Before = details.PlaneCount;
    gain.After = details.PlaneCount;
    const TLayoutPlane plane = LayoutPlane(best, BoxLengthMm, BoxWidthMm, BoxHeightMm, details.Orientation);
    Options.Most = details.MostPerLayer;
    if (packer == EShapePacker::Circles) {
        const TDenseCircles dense = DenseLayerCircles(plane.X, plane.Y, plane.RoundSpacing, Options);
        gain.Cancelled = dense.Cancelled;
        gain.After = static_cast<int>(dense.Placements.size());
        if (gain.After > gain.Before)
            KeepDenseCircles(plane.X, plane.Y, plane.RoundSpacing, dense.Placements);
    } else {
        const TDenseHexagons dense = DenseLayerHexagons(plane.X, plane.Y, best.LengthMm, best.InsertHeightMm, Options);
        gain.Cancelled = dense.Cancelled;
        gain.After = static_cast<int>(dense.Placements.size());
        if (gain.After > gain.Before)
            KeepDenseHexagons(plane.X, plane.Y, best.LengthMm, best.InsertHeightMm, dense.Placements);
    }
    return gain;
}

} // namespace Quorvik
