#include "geometry/Volume.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvik {

namespace {

// A lens: a rectangle of the minimum width and two circular segments on its long sides.
double LensArea(double Length, double MaxWidth, double MinWidth)
{
    if (Length <= 0 || MinWidth < 0 || MinWidth > MaxWidth)
        return 0;
    const double delta = MaxWidth - MinWidth;
    if (delta < 1e-8)
        return Length * MaxWidth;
    const double R = (Length * Length + delta * delta) / (4 * delta);
    const double alpha = std::atan2(Length / 2, R - delta / 2);
    return Length * MinWidth + 2 * R * R * (alpha - std::sin(alpha) * std::cos(alpha));
}

double CrossSectionArea(const TLayoutProduct &Product)
{
    const double D = Product.DiameterMm > 0 ? Product.DiameterMm : Product.LengthMm;
    constexpr double pi = std::numbers::pi;
    switch (ShapeTraits(Product.ProductType).CrossSection) {
    case ECrossSection::Circle:
        return pi * D * D / 4;
    case ECrossSection::Rectangle:
        return Product.LengthMm * Product.WidthMm;
    case ECrossSection::Ellipse:
        return pi * Product.LengthMm * Product.WidthMm / 4;
    case ECrossSection::FlattenedTube:
        // A tube is flattened at one end: 0.56 of its round cross-section on average.
        return 1.7592918860102842 * D * D / 4;
    case ECrossSection::Lens:
        return LensArea(Product.LengthMm, Product.WidthMm, Product.InsertHeightMm);
    case ECrossSection::Hexagon:
        return 3 * std::sqrt(3.0) * Product.LengthMm * Product.LengthMm / 2;
    case ECrossSection::TruncatedCone:
        // A truncated cone: the mean of its top, bottom and their geometric mean.
        if (Product.WidthMm < 0 || Product.WidthMm > D)
            return 0;
        return pi * (D * D + D * Product.WidthMm + Product.WidthMm * Product.WidthMm) / 12;
    case ECrossSection::None:
        break;
    }
    return 0;
}

} // namespace

double ProductVolume(const TLayoutProduct *Product)
{
    if (!Product || Product->HeightMm <= 0)
        return 0;
    return std::max(0.0, CrossSectionArea(*Product) * Product->HeightMm);
}

double EffectiveFillPercent(const TLayoutProduct *Product, int ItemCount, double BoxLengthMm, double BoxWidthMm,
                            double BoxHeightMm)
{
    const double boxVolume = BoxLengthMm * BoxWidthMm * BoxHeightMm;
    if (!Product || ItemCount <= 0 || !(boxVolume > 0))
        return 0;
    if (IsBulkShape(ShapeTraits(Product->ProductType)))
        return 100;
    return ProductVolume(Product) * ItemCount / boxVolume * 100;
}

} // namespace Quorvik
