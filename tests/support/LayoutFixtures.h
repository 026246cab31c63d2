#pragma once
// A product and a box of the given sizes, for the tests that lay out, draw or build scenes of items
// in boxes; every other field keeps its default.

#include "model/Models.h"

namespace QuorvikTest {

inline Quorvik::TProductSnapshot MakeProduct(int Type, double Length, double Width, double Height, double Diameter = 0)
{
    Quorvik::TProductSnapshot product;
    product.ProductType = Type;
    product.LengthMm = Length;
    product.WidthMm = Width;
    product.HeightMm = Height;
    product.DiameterMm = Diameter;
    return product;
}

inline Quorvik::TBoxResult MakeBox(double Length, double Width, double Height)
{
    Quorvik::TBoxResult box;
    box.LengthMm = Length;
    box.WidthMm = Width;
    box.HeightMm = Height;
    return box;
}

} // namespace QuorvikTest
