// The pallet load of one box size as a search asks for it: a seeded set of realistic outer box
// sizes on the pallets of the catalogue, timed with the pattern cache warm (every layer already
// solved once) and cold, and the same boxes with their loads into every catalogue container.

#include "geometry/LayerPatterns.h"
#include "search/ContainerLoad.h"
#include "search/PalletLoad.h"
#include "search/PatternSettings.h"
#include "search/TransportCatalog.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace Quorvik;

namespace {

constexpr unsigned Seed = 20261213;
constexpr double MaxLoadHeightMm = 1800;

struct TCase
{
    TPallet Pallet;
    TBoxSizes Box;
};

// Outer box sides 150–600 mm and heights 100–500 mm in whole millimetres, on every catalogue pallet.
std::vector<TCase> DrawCases()
{
    QStringList palletTexts;
    FillTransportLists(&palletTexts, nullptr);
    std::vector<TPallet> pallets;
    for (const QString &text : palletTexts)
        pallets.push_back(*ReadPallet(text, MaxLoadHeightMm));
    std::mt19937 random(Seed);
    std::uniform_int_distribution<int> side(150, 600);
    std::uniform_int_distribution<int> height(100, 500);
    std::vector<TCase> cases;
    for (int i = 0; i < 400; ++i) {
        const TPallet &pallet = pallets[static_cast<std::size_t>(i) % pallets.size()];
        cases.push_back({pallet, {double(side(random)), double(side(random)), double(height(random))}});
    }
    return cases;
}

std::vector<TContainer> CatalogueContainers()
{
    QStringList texts;
    FillTransportLists(nullptr, &texts);
    std::vector<TContainer> containers;
    for (const QString &text : texts)
        containers.push_back(*ReadContainer(text));
    return containers;
}

// One pallet load with the shared cache warm: the figure a search sees after the first product.
void BM_PalletLoadWarm(benchmark::State &State)
{
    const std::vector<TCase> cases = DrawCases();
    for (const TCase &c : cases)
        CalculatePalletLoad(c.Pallet, c.Box, 1);
    std::size_t i = 0;
    for (auto _ : State) {
        const TCase &c = cases[i++ % cases.size()];
        benchmark::DoNotOptimize(CalculatePalletLoad(c.Pallet, c.Box, 1));
    }
}
BENCHMARK(BM_PalletLoadWarm)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same with the warehouse's rules on: 20 mm overhang per side, interlocked layers, a mass
// limit of 500 kg with 12 kg boxes and a partial top layer.
void BM_PalletLoadWarmWithRules(benchmark::State &State)
{
    std::vector<TCase> cases = DrawCases();
    for (TCase &c : cases) {
        c.Pallet.Rules.OverhangLengthMm = 20;
        c.Pallet.Rules.OverhangWidthMm = 20;
        c.Pallet.Rules.Stacking = EPalletStacking::Interlocked;
        c.Pallet.Rules.MaxGrossKg = 500;
        c.Pallet.Rules.PartialTopLayer = true;
        c.Pallet.TareKg = 25;
    }
    for (const TCase &c : cases)
        CalculatePalletLoad(c.Pallet, c.Box, 1, 12);
    std::size_t i = 0;
    for (auto _ : State) {
        const TCase &c = cases[i++ % cases.size()];
        benchmark::DoNotOptimize(CalculatePalletLoad(c.Pallet, c.Box, 1, 12));
    }
}
BENCHMARK(BM_PalletLoadWarmWithRules)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One pallet load with empty caches: the first time a layer is asked for.
void BM_PalletLoadCold(benchmark::State &State)
{
    const std::vector<TCase> cases = DrawCases();
    std::size_t i = 0;
    for (auto _ : State) {
        const TCase &c = cases[i++ % cases.size()];
        ClearLayerPatternCaches();
        benchmark::DoNotOptimize(CalculatePalletLoad(c.Pallet, c.Box, 1));
    }
}
BENCHMARK(BM_PalletLoadCold)->Unit(benchmark::kMicrosecond);

// A pallet load and the loads into all 26 catalogue containers, with pallets and directly,
// cache warm: the work per box when both loading options are on.
void BM_PalletAndContainerLoadsWarm(benchmark::State &State)
{
    const std::vector<TCase> cases = DrawCases();
    const std::vector<TContainer> containers = CatalogueContainers();
    const auto loadAll = [&containers](const TCase &c) {
        const TPalletLoad pallet = CalculatePalletLoad(c.Pallet, c.Box, 1);
        qint64 items = pallet.ItemsPerPallet;
        for (const TContainer &container : containers)
            items += LoadPalletsIntoContainer(container, c.Pallet, pallet).ItemsPerContainer +
                     LoadBoxesIntoContainer(container, c.Box, 1).ItemsPerContainer;
        return items;
    };
    for (const TCase &c : cases)
        loadAll(c);
    std::size_t i = 0;
    for (auto _ : State)
        benchmark::DoNotOptimize(loadAll(cases[i++ % cases.size()]));
}
BENCHMARK(BM_PalletAndContainerLoadsWarm)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    ApplyLayerPatternSettings(); // QUORVIK_PATTERN_BUDGET_MS, as in the programs
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
