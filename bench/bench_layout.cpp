// Speed of the ellipse packer and of the whole product layout, which the searches run for every
// product in every candidate box: one iteration covers a spread of boxes (150…600 mm sides,
// 100…400 mm high) with a mix of products of every shape.

#include "geometry/Ellipses.h"
#include "geometry/ProductLayout.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Quorvik;

namespace {

struct TBox
{
    double L, W, H;
};

const std::vector<TBox> &Boxes()
{
    static const std::vector<TBox> List = [] {
        std::vector<TBox> Result;
        for (double L = 150; L <= 600; L += 56.25)
            for (double W = 150; W <= L; W += 61.5)
                for (double H = 100; H <= 400; H += 100)
                    Result.push_back({L, W, H});
        return Result;
    }();
    return List;
}

struct TEllipseItem
{
    double EL, EW, gL, gW;
};

// Oval jars and bottles; some with a required spacing (negative gaps).
const TEllipseItem EllipseItems[] = {
    {80, 55, 0, 0}, {120, 60, 0, 0}, {65, 50, -2, -2}, {150, 70, 0, -3}, {95, 45, -1, 0}};

void BM_PackEllipses(benchmark::State &State)
{
    for (auto _ : State)
        for (const TBox &Box : Boxes())
            for (const TEllipseItem &Item : EllipseItems)
                benchmark::DoNotOptimize(PackEllipses(Box.L, Box.W, Item.EL, Item.EW, Item.gL, Item.gW));
    State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * Boxes().size() * std::size(EllipseItems)));
}
BENCHMARK(BM_PackEllipses);

TLayoutProduct Product(int Type, double L, double W, double H, double D = 0, double Insert = 0)
{
    TLayoutProduct P;
    P.ProductType = Type;
    P.LengthMm = L;
    P.WidthMm = W;
    P.HeightMm = H;
    P.DiameterMm = D;
    P.InsertHeightMm = Insert;
    P.AllowBottom = true;
    P.AllowEdge = Type != 1;
    P.AllowEnd = Type == 2 || Type == 3;
    P.WeightGram = 350;
    P.MaxBoxWeightKg = 25;
    return P;
}

// A realistic assortment: cans, bottles (free and grid), oval jars, tubes, lenses, hexagons,
// sausages, bulk goods and buckets.
const std::vector<TLayoutProduct> &Products()
{
    static const std::vector<TLayoutProduct> List = {
        Product(1, 73, 0, 110, 73),  Product(2, 95, 62, 180),
        Product(2, 60, 40, 120),     Product(3, 90, 55, 140),
        Product(4, 35, 0, 160, 35),  Product(6, 120, 70, 40, 0, 30),
        Product(7, 30, 0, 60, 0, 2), Product(8, 45, 0, 250, 45),
        Product(9, 0, 0, 0),         Product(10, 180, 150, 190, 180, 20),
    };
    return List;
}

void BM_LayOutProductInBox(benchmark::State &State)
{
    for (auto _ : State)
        for (const TBox &Box : Boxes())
            for (const TLayoutProduct &P : Products())
                benchmark::DoNotOptimize(LayOutProductInBox(&P, Box.L, Box.W, Box.H));
    State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * Boxes().size() * Products().size()));
}
BENCHMARK(BM_LayOutProductInBox);

} // namespace
