// The two searches on a task of realistic size: products of nine shapes, and a standard size
// catalogue of a few hundred sizes. The standard search evaluates every product in every size
// and groups them; the random search runs a few passes around the first group's box.

#include "geometry/LayerPatterns.h"
#include "model/Models.h"
#include "search/BoardGrades.h"
#include "search/RandomSearch.h"
#include "search/StandardSearch.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

using namespace Quorvik;

namespace {

std::unique_ptr<TProductSnapshot> Product(int Id, int Type, double L, double W, double H, double Insert = 0)
{
    auto product = std::make_unique<TProductSnapshot>();
    product->Id = Id;
    product->ProductType = Type;
    product->Quantity = 1;
    product->LengthMm = L;
    product->WidthMm = W;
    product->HeightMm = H;
    product->DiameterMm = (Type == 1 || Type == 4 || Type == 8 || Type == 10) ? L : 0;
    product->InsertHeightMm = Insert;
    product->WeightGram = Type == 9 ? 600 : 250;
    product->AllowBottom = true;
    product->AllowEdge = Type != 1;
    product->Multiplicity = 1;
    product->ImportanceWeight = 1;
    return product;
}

// Sizes from 150 to 600 mm in length, 100 to 400 in width, 100 to 450 in height: 384 sizes.
QString CatalogText(int &SizeCount)
{
    QStringList lines{QStringLiteral("{"), QStringLiteral("\"standards\": ["), QStringLiteral("{"),
                      QStringLiteral("\"code\": \"BENCH-1\","), QStringLiteral("\"boxes\": [")};
    SizeCount = 0;
    for (int l = 150; l <= 600; l += 60)
        for (int w = 100; w <= 400; w += 40)
            for (int h = 100; h <= 450; h += 60) {
                ++SizeCount;
                lines << QStringLiteral("{") << QStringLiteral("\"number\": \"%1\",").arg(SizeCount)
                      << QStringLiteral("\"length\": %1,").arg(l) << QStringLiteral("\"width\": %1,").arg(w)
                      << QStringLiteral("\"height\": %1").arg(h) << QStringLiteral("},");
            }
    lines << QStringLiteral("]") << QStringLiteral("}") << QStringLiteral("]") << QStringLiteral("}");
    return lines.join(QLatin1Char('\n'));
}

struct TBenchTask
{
    QTemporaryDir Dir;
    QString CatalogPath;
    int SizeCount = 0;
    TQuorvikSession Session;

    TBenchTask()
    {
        CatalogPath = Dir.filePath(QStringLiteral("sizes.json"));
        QFile file(CatalogPath);
        if (file.open(QIODevice::WriteOnly))
            file.write(CatalogText(SizeCount).toUtf8());
        auto &products = Session.Products();
        products.push_back(Product(1, 1, 72, 0, 110));        // can
        products.push_back(Product(2, 2, 80, 55, 190));       // bottle
        products.push_back(Product(3, 3, 90, 60, 150));       // ellipse
        products.push_back(Product(4, 4, 35, 0, 180));        // tube
        products.push_back(Product(5, 6, 120, 70, 40, 30));   // lens
        products.push_back(Product(6, 7, 30, 0, 90));         // hexagon
        products.push_back(Product(7, 8, 45, 0, 250));        // sausage
        products.push_back(Product(8, 9, 0, 0, 0));           // bulk goods
        products.push_back(Product(9, 10, 110, 95, 120, 12)); // bucket
        auto standard = std::make_unique<TStandardSnapshot>();
        standard->Gost = QStringLiteral("ГОСТ BENCH-1");
        Session.Standards().push_back(std::move(standard));
        auto boxType = std::make_unique<TBoxTypeSnapshot>();
        boxType->Code = QStringLiteral("0201");
        Session.SetBoxType(std::move(boxType));
    }
};

// Argument 0: the legacy packers; 1: the best known layer patterns, each search from empty caches.
void BM_StandardSearch(benchmark::State &State)
{
    TBenchTask task;
    task.Session.StandardParameters().BestLayerPatterns = State.range(0) == 1;
    TStandardSearchOptions options;
    options.CatalogPath = task.CatalogPath;
    for (auto _ : State) {
        ClearLayerPatternCaches();
        const TStandardSearchOutcome outcome = RunStandardSearch(task.Session, options);
        benchmark::DoNotOptimize(outcome.TotalCriterion);
    }
    State.counters["sizes"] = task.SizeCount;
    State.counters["results"] = static_cast<double>(task.Session.StandardResults().size());
    State.counters["evaluations/s"] =
        benchmark::Counter(static_cast<double>(task.SizeCount) * static_cast<double>(task.Session.Products().size()),
                           benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StandardSearch)->ArgName("best")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The pallet and container loading optimised (Level 1), with the warehouse's rules on as well
// (2: 20 mm overhang per side, interlocked layers, a 1 000 kg limit of the loaded pallet, two
// tiers in a container), or without any loading (0).
void SetTransport(TTransportSettings &Parameters, long long Level)
{
    const bool transport = Level >= 1;
    Parameters.OptimizePallet = transport;
    Parameters.PalletId = QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84");
    Parameters.PalletShippingCost = 40;
    Parameters.OptimizeContainer = transport;
    Parameters.ContainerIdsJson = QStringLiteral(R"(["№4","№9","№39","2400 × 1600 × 2000"])");
    Parameters.ContainerShippingCost = 2500;
    if (Level == 2) {
        Parameters.PalletOverhangLengthMm = 20;
        Parameters.PalletOverhangWidthMm = 20;
        Parameters.PalletStacking = EPalletStacking::Interlocked;
        Parameters.MaxPalletMassKg = DefaultMaxPalletMassKg;
        Parameters.StackPallets = true;
    }
}

// The standard search with the loading of SetTransport (argument "transport"); "best" as above.
// Each search starts from empty caches.
void BM_StandardSearchTransport(benchmark::State &State)
{
    TBenchTask task;
    TStandardOptimizationParameters &parameters = task.Session.StandardParameters();
    parameters.BestLayerPatterns = State.range(0) == 1;
    SetTransport(parameters, State.range(1));
    TStandardSearchOptions options;
    options.CatalogPath = task.CatalogPath;
    for (auto _ : State) {
        ClearLayerPatternCaches();
        const TStandardSearchOutcome outcome = RunStandardSearch(task.Session, options);
        benchmark::DoNotOptimize(outcome.TotalCriterion);
    }
    State.counters["results"] = static_cast<double>(task.Session.StandardResults().size());
}
BENCHMARK(BM_StandardSearchTransport)
    ->ArgNames({"best", "transport"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// The standard search with the pallet loading alone, as before the strength of the boxes
// (argument "grades" 0), against the same search with the strength checked (a month at 80 %
// humidity) and the board grade chosen among five grades with a price (1); "best" as above. Each
// search starts from empty caches.
void BM_StandardSearchGrades(benchmark::State &State)
{
    TBenchTask task;
    TStandardOptimizationParameters &parameters = task.Session.StandardParameters();
    parameters.BestLayerPatterns = State.range(0) == 1;
    parameters.OptimizePallet = true;
    parameters.PalletId = QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84");
    parameters.PalletShippingCost = 40;
    const bool grades = State.range(1) == 1;
    parameters.CheckBoxStrength = grades;
    parameters.StorageDays = 30;
    parameters.HumidityPercent = 80;
    task.Session.Cardboard().ChooseBoardGrade = grades;
    qputenv("LOCALAPPDATA", task.Dir.path().toUtf8());
    std::vector<TBoardGrade> list;
    const double ects[] = {2.5, 3.5, 4.5, 6.0, 8.0};
    for (int i = 0; i < 5; ++i) {
        TBoardGrade grade;
        grade.Grade = QStringLiteral("Т2%1").arg(i + 1);
        grade.Layers = 3;
        grade.EctKnPerM = ects[i];
        grade.PricePerSquareMeter = 10 + i;
        list.push_back(grade);
    }
    SaveUserBoardGrades(list);
    TStandardSearchOptions options;
    options.CatalogPath = task.CatalogPath;
    for (auto _ : State) {
        ClearLayerPatternCaches();
        const TStandardSearchOutcome outcome = RunStandardSearch(task.Session, options);
        benchmark::DoNotOptimize(outcome.TotalCriterion);
    }
    State.counters["results"] = static_cast<double>(task.Session.StandardResults().size());
    double graded = 0;
    for (const auto &result : task.Session.StandardResults())
        graded += result->BoardGrade.isEmpty() ? 0 : 1;
    State.counters["graded"] = graded;
}
BENCHMARK(BM_StandardSearchGrades)
    ->ArgNames({"best", "grades"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_RandomSearch(benchmark::State &State)
{
    TBenchTask task;
    TStandardSearchOptions standard;
    standard.CatalogPath = task.CatalogPath;
    RunStandardSearch(task.Session, standard);
    task.Session.SetSelectedStandardResult(task.Session.StandardResults().front()->Clone());
    TRandomSearchParameters &parameters = task.Session.RandomParameters();
    parameters.StartRadiusMm = 100;
    parameters.FinishRadiusMm = 10;
    parameters.SearchPointCount = 200;
    int points = 0;
    for (auto _ : State) {
        TRandomSearchOptions options;
        options.Random = SeededUniformIntegers(1);
        points = RunRandomSearch(task.Session, options).Points;
    }
    State.counters["points"] = points;
    State.counters["points/s"] = benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RandomSearch)->Unit(benchmark::kMillisecond);

// The random search with the parameters of a new task (best known layer patterns, 500 points
// from a radius of 311 mm down to 1 mm), from empty caches.
void BM_DefaultRandomSearch(benchmark::State &State)
{
    TBenchTask task;
    task.Session.StandardParameters().BestLayerPatterns = true;
    TStandardSearchOptions standard;
    standard.CatalogPath = task.CatalogPath;
    RunStandardSearch(task.Session, standard);
    task.Session.SetSelectedStandardResult(task.Session.StandardResults().front()->Clone());
    int points = 0;
    for (auto _ : State) {
        ClearLayerPatternCaches();
        TRandomSearchOptions options;
        options.Random = SeededUniformIntegers(1);
        points = RunRandomSearch(task.Session, options).Points;
    }
    State.counters["points"] = points;
}
BENCHMARK(BM_DefaultRandomSearch)->Unit(benchmark::kMillisecond);

// The random search of BM_RandomSearch with the loading of SetTransport (argument "transport"),
// "best" as above; the standard search it starts from runs without loading. Each search starts
// from empty caches.
void BM_RandomSearchTransport(benchmark::State &State)
{
    TBenchTask task;
    task.Session.StandardParameters().BestLayerPatterns = State.range(0) == 1;
    TStandardSearchOptions standard;
    standard.CatalogPath = task.CatalogPath;
    RunStandardSearch(task.Session, standard);
    task.Session.SetSelectedStandardResult(task.Session.StandardResults().front()->Clone());
    TRandomSearchParameters &parameters = task.Session.RandomParameters();
    parameters.StartRadiusMm = 100;
    parameters.FinishRadiusMm = 10;
    parameters.SearchPointCount = 200;
    SetTransport(parameters, State.range(1));
    int points = 0;
    for (auto _ : State) {
        ClearLayerPatternCaches();
        TRandomSearchOptions options;
        options.Random = SeededUniformIntegers(1);
        points = RunRandomSearch(task.Session, options).Points;
    }
    State.counters["points"] = points;
}
BENCHMARK(BM_RandomSearchTransport)
    ->ArgNames({"best", "transport"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
