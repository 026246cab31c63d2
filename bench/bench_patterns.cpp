// The layer pattern engine against the legacy packers. First a quality report on a seeded set of
// realistic box layers (sides 150–600 mm): per shape, how often the best known pattern holds more
// than the legacy packer, the mean gain, how often the rectangle count reaches its upper bound,
// and the time per call with empty caches. Then the speed cases: one call with a warm cache and
// cold calls of each engine. The rectangle budget is the programs' setting.

#include "geometry/LayerPatterns.h"
#include "geometry/PatternCircles.h"
#include "geometry/PatternHexagons.h"
#include "geometry/PatternRectangles.h"
#include "search/PatternSettings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace Quorvik;

namespace {

constexpr int LayersPerShape = 400;
constexpr unsigned Seed = 20261213;

struct TLayer
{
    double X = 0;
    double Y = 0;
    double A = 0; // diameter, hexagon side or rectangle length
    double B = 0; // rectangle width
};

// Box sides 150–600 mm in whole millimetres, items from a tenth to a half of the shorter side.
std::vector<TLayer> DrawLayers(std::mt19937 &Random, bool Rectangles, bool SmallItems)
{
    std::uniform_int_distribution<int> Side(150, 600);
    std::uniform_real_distribution<double> Unit(0, 1);
    std::vector<TLayer> Layers;
    for (int i = 0; i < LayersPerShape; ++i) {
        TLayer Layer;
        Layer.X = Side(Random);
        Layer.Y = Side(Random);
        const double Shorter = std::min(Layer.X, Layer.Y);
        const double Low = SmallItems ? 0.06 : 0.12;
        const double High = SmallItems ? 0.2 : 0.5;
        Layer.A = std::round(Shorter * (Low + (High - Low) * Unit(Random)));
        if (Rectangles)
            Layer.B = std::max(5.0, std::round(Layer.A * (0.3 + 0.7 * Unit(Random))));
        Layers.push_back(Layer);
    }
    return Layers;
}

struct TShapeReport
{
    const char *Name;
    std::function<int(const TLayer &)> Legacy;
    std::function<int(const TLayer &)> Best;
    std::function<int(const TLayer &)> Upper; // null: no bound reported
    bool Rectangles = false;
    bool SmallItems = false;
};

void PrintQualityReport()
{
    std::mt19937 Random(Seed);
    const auto Hexagons = [](const TLayer &L, ELayerPatterns P) { return CountLayerHexagons(P, L.X, L.Y, L.A / 2, 0); };
    const TShapeReport Shapes[] = {
        {"circles", [](const TLayer &L) { return CountLayerCircles(ELayerPatterns::lpLegacy, L.X, L.Y, L.A); },
         [](const TLayer &L) { return CountLayerCircles(ELayerPatterns::lpBest, L.X, L.Y, L.A); }, nullptr},
        {"hexagons", [&](const TLayer &L) { return Hexagons(L, ELayerPatterns::lpLegacy); },
         [&](const TLayer &L) { return Hexagons(L, ELayerPatterns::lpBest); }, nullptr},
        {"rectangles", [](const TLayer &L) { return CountRectangles(L.X, L.Y, L.A, L.B); },
         [](const TLayer &L) { return CountLayerRectangles(ELayerPatterns::lpBest, L.X, L.Y, L.A, L.B); },
         [](const TLayer &L) { return RectangleUpperBound(L.X, L.Y, L.A, L.B); }, true, false},
        {"small rectangles", [](const TLayer &L) { return CountRectangles(L.X, L.Y, L.A, L.B); },
         [](const TLayer &L) { return CountLayerRectangles(ELayerPatterns::lpBest, L.X, L.Y, L.A, L.B); },
         [](const TLayer &L) { return RectangleUpperBound(L.X, L.Y, L.A, L.B); }, true, true},
    };
    std::printf("Layer patterns: %d seeded layers per shape (seed %u), box sides 150-600 mm, rectangle budget "
                "%.1f ms\n",
                LayersPerShape, Seed, RectanglePatternBudgetMs());
    std::printf("%-17s %8s %9s %9s %8s %10s %10s %10s\n", "shape", "better", "mean gain", "max gain", "at bound",
                "mean ms", "median ms", "max ms");
    for (const TShapeReport &Shape : Shapes) {
        const std::vector<TLayer> Layers = DrawLayers(Random, Shape.Rectangles, Shape.SmallItems);
        int Better = 0;
        int AtBound = 0;
        int MaxGain = 0;
        double GainSum = 0;
        std::vector<double> Times;
        for (const TLayer &Layer : Layers) {
            ClearLayerPatternCaches();
            const auto Start = std::chrono::steady_clock::now();
            const int Best = Shape.Best(Layer);
            Times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count());
            const int Legacy = Shape.Legacy(Layer);
            if (Best > Legacy) {
                ++Better;
                GainSum += Best - Legacy;
                MaxGain = std::max(MaxGain, Best - Legacy);
            }
            if (Shape.Upper && Best >= Shape.Upper(Layer))
                ++AtBound;
        }
        std::sort(Times.begin(), Times.end());
        double TimeSum = 0;
        for (const double t : Times)
            TimeSum += t;
        const double Count = static_cast<double>(Layers.size());
        char Bound[16] = "-";
        if (Shape.Upper)
            std::snprintf(Bound, sizeof Bound, "%.1f%%", 100.0 * AtBound / Count);
        std::printf("%-17s %7.1f%% %9.2f %9d %8s %10.3f %10.3f %10.3f\n", Shape.Name, 100.0 * Better / Count,
                    Better ? GainSum / Better : 0.0, MaxGain, Bound, TimeSum / Count, Times[Times.size() / 2],
                    Times.back());
    }
    std::printf("(better: share of layers where the best known pattern holds more than the legacy packer; mean "
                "gain: items more per such layer; at bound: the rectangle count equals its upper bound)\n\n");
    std::fflush(stdout);
}

// A search asks for the same layer again and again: the rectangle call with a warm cache.
void BM_RectangleCallWarm(benchmark::State &State)
{
    std::mt19937 Random(Seed);
    const std::vector<TLayer> Layers = DrawLayers(Random, true, false);
    for (const TLayer &Layer : Layers)
        CountLayerRectangles(ELayerPatterns::lpBest, Layer.X, Layer.Y, Layer.A, Layer.B);
    std::size_t i = 0;
    for (auto _ : State) {
        const TLayer &Layer = Layers[i++ % Layers.size()];
        benchmark::DoNotOptimize(CountLayerRectangles(ELayerPatterns::lpBest, Layer.X, Layer.Y, Layer.A, Layer.B));
    }
}
BENCHMARK(BM_RectangleCallWarm);

// Cold calls of each engine on the seeded layers (argument 0 circles, 1 hexagons, 2 rectangles).
void BM_PatternCallCold(benchmark::State &State)
{
    std::mt19937 Random(Seed);
    const int Shape = static_cast<int>(State.range(0));
    const std::vector<TLayer> Layers = DrawLayers(Random, Shape == 2, false);
    std::size_t i = 0;
    for (auto _ : State) {
        const TLayer &Layer = Layers[i++ % Layers.size()];
        ClearLayerPatternCaches();
        if (Shape == 0)
            benchmark::DoNotOptimize(CountPatternCircles(Layer.X, Layer.Y, Layer.A));
        else if (Shape == 1)
            benchmark::DoNotOptimize(CountPatternHexagons(Layer.X, Layer.Y, Layer.A / 2, 0));
        else
            benchmark::DoNotOptimize(CountLayerRectangles(ELayerPatterns::lpBest, Layer.X, Layer.Y, Layer.A, Layer.B));
    }
}
BENCHMARK(BM_PatternCallCold)->ArgName("shape")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    ApplyLayerPatternSettings(); // QUORVIK_PATTERN_BUDGET_MS, as in the programs
    PrintQualityReport();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
