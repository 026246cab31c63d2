#include "BoxMass.h"

#include "geometry/ProductShapes.h"
#include "model/BoardGrammage.h"

#include <algorithm>
#include <cmath>

namespace Quorvik {

double BoardGrammageGm2(const TCardboardParameters &Board)
{
    return Board.GrammageGm2 > 0 ? Board.GrammageGm2 : DefaultGrammageGm2(Board.LayerCount);
}

double ItemsMassKg(const TProductSnapshot &Product, int Items, double L, double W, double H)
{
    const double mass = std::isfinite(Product.WeightGram) ? std::max(Product.WeightGram, 0.0) : 0.0;
    if (IsBulkShape(ShapeTraits(Product.ProductType)))
        return Items > 0 ? mass * L * W * H / 1e9 : 0; // density in kg/m³ by the volume in m³
    return mass * std::max(Items, 0) / 1000;
}

double BlankMassKg(double BlankAreaM2, double GrammageGm2)
{
    return std::max(BlankAreaM2, 0.0) * std::max(GrammageGm2, 0.0) / 1000;
}

double BoxGrossMassKg(const TProductSnapshot &Product, int Items, double L, double W, double H, double BlankAreaM2,
                      double GrammageGm2)
{
    return ItemsMassKg(Product, Items, L, W, H) + BlankMassKg(BlankAreaM2, GrammageGm2);
}

} // namespace Quorvik
