// Speed of the packers that the searches call for every candidate box and product: one
// iteration packs a spread of box sizes (150…600 mm sides) with a few item sizes each; and the
// slowest call of the rectangle packer over small items in large layers.

#include "geometry/Buckets.h"
#include "geometry/Circles.h"
#include "geometry/Hexagons.h"
#include "geometry/Lenses.h"
#include "geometry/Rectangles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace Quorvik;

namespace {

struct TBox
{
    double X, Y;
};

const std::vector<TBox> &Boxes()
{
    static const std::vector<TBox> List = [] {
        std::vector<TBox> Result;
        for (double X = 150; X <= 600; X += 37.5)
            for (double Y = 150; Y <= X; Y += 45.5)
                Result.push_back({X, Y});
        return Result;
    }();
    return List;
}

void SetItemsProcessed(benchmark::State &State, std::size_t PerIteration)
{
    State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * PerIteration));
}

void BM_CountCircles(benchmark::State &State)
{
    const double Diameters[] = {32, 53, 66.5, 99, 154};
    for (auto _ : State)
        for (const TBox &Box : Boxes())
            for (const double D : Diameters)
                benchmark::DoNotOptimize(CountCircles(Box.X, Box.Y, D));
    SetItemsProcessed(State, Boxes().size() * std::size(Diameters));
}
BENCHMARK(BM_CountCircles);

struct TRectangleItem
{
    double L, W;
};

const TRectangleItem RectangleItems[] = {{60, 40}, {95, 62}, {120, 80}, {150, 45}, {210, 148}};

void BM_CountRectangles(benchmark::State &State)
{
    for (auto _ : State)
        for (const TBox &Box : Boxes())
            for (const TRectangleItem &Item : RectangleItems)
                benchmark::DoNotOptimize(CountRectangles(Box.X, Box.Y, Item.L, Item.W));
    SetItemsProcessed(State, Boxes().size() * std::size(RectangleItems));
}
BENCHMARK(BM_CountRectangles);

// The full packer with its rectangles, as the diagrams use it; the result array is reused.
void BM_PackRectangles(benchmark::State &State)
{
    TMeroltRectangles Result;
    for (auto _ : State)
        for (const TBox &Box : Boxes())
            for (const TRectangleItem &Item : RectangleItems) {
                PackRectangles(Result, Box.X, Box.Y, Item.L, Item.W);
                benchmark::DoNotOptimize(Result.data());
            }
    SetItemsProcessed(State, Boxes().size() * std::size(RectangleItems));
}
BENCHMARK(BM_PackRectangles);

// Items of 2 to 4 mm in layers of up to 2 100 mm: the pinwheel's hole is packed again and again,
// hundreds of levels deep. One iteration counts the whole scan; "slowest_ms" is its slowest call.
void BM_CountSmallRectanglesScan(benchmark::State &State)
{
    std::vector<double> Items;
    for (double Side = 2; Side <= 4; Side += 0.29)
        Items.push_back(Side);
    double Slowest = 0;
    std::size_t Calls = 0;
    for (auto _ : State)
        for (const double L : Items)
            for (const double W : Items)
                for (double X = 100.5; X <= 2100; X += 250)
                    for (double Y = 100; Y <= X; Y += 250) {
                        const auto Start = std::chrono::steady_clock::now();
                        benchmark::DoNotOptimize(CountRectangles(X, Y, L, W));
                        Slowest = std::max(
                            Slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start)
                                         .count());
                        ++Calls;
                    }
    State.counters["slowest_ms"] = Slowest;
    State.SetItemsProcessed(static_cast<int64_t>(Calls));
}
BENCHMARK(BM_CountSmallRectanglesScan)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PackLenses(benchmark::State &State)
{
    struct TLens
    {
        double L, Wmax, Wmin;
    };
    const TLens Lenses[] = {{60, 30, 10}, {85, 40, 0}, {110, 45, 20}, {48, 30, 12}};
    TProfileLayout Layout;
    for (auto _ : State)
        for (const TBox &Box : Boxes())
            for (const TLens &Lens : Lenses) {
                Layout = PackLenses(Box.X, Box.Y, Lens.L, Lens.Wmax, Lens.Wmin);
                benchmark::DoNotOptimize(Layout.Count);
            }
    SetItemsProcessed(State, Boxes().size() * std::size(Lenses));
}
BENCHMARK(BM_PackLenses);

void BM_PackHexagons(benchmark::State &State)
{
    const double Sides[] = {15, 24, 37.5, 60};
    TProfileLayout Layout;
    for (auto _ : State)
        for (const TBox &Box : Boxes())
            for (const double Side : Sides) {
                Layout = PackHexagons(Box.X, Box.Y, Side, 1.5);
                benchmark::DoNotOptimize(Layout.Count);
            }
    SetItemsProcessed(State, Boxes().size() * std::size(Sides));
}
BENCHMARK(BM_PackHexagons);

void BM_PackBuckets(benchmark::State &State)
{
    struct TBucket
    {
        double D, d, H, Insert;
    };
    const TBucket Buckets[] = {{95, 80, 110, 8}, {120, 100, 150, 12}, {180, 160, 200, 15}, {60, 60, 80, 0}};
    TProfileLayout Layout;
    for (auto _ : State)
        for (const TBox &Box : Boxes())
            for (const TBucket &Bucket : Buckets) {
                Layout = PackBuckets(Box.X, Box.Y, Bucket.D, Bucket.d, Bucket.H, Bucket.Insert);
                benchmark::DoNotOptimize(Layout.Count);
            }
    SetItemsProcessed(State, Boxes().size() * std::size(Buckets));
}
BENCHMARK(BM_PackBuckets);

} // namespace
