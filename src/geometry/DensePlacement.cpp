#include "geometry/DensePlacement.h"

#include "geometry/DensePenalty.h"
#include "geometry/LayerPatterns.h"
#include "geometry/LocalMinimiser.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>

namespace Quorvik {

namespace {

// A penalty this small leaves every overlap below a quarter of the tolerance of the checks.
constexpr double AcceptedPenalty = (DenseToleranceMm / 4) * (DenseToleranceMm / 4);
// Failed perturbations in a row before the added item starts again elsewhere.
constexpr int HopsPerStart = 30;
// Random points tried when looking for the widest gap.
constexpr int GapSamples = 48;

using TClock = std::chrono::steady_clock;

// One run of the basin hopping over a layer: the model of its items and what remains of the budget.
class TBasinHopping
{
public:
    TBasinHopping(const TDenseLayerModel &Model, const TDenseOptions &Options)
        : FModel(Model), FOptions(Options), FRandom(Options.Seed), FStart(TClock::now())
    {
        for (const TDenseOutline &Outline : Model.Outlines())
            FSize = std::max(FSize, Outline.Radius);
    }

    // Adds items to the valid placement (Shape, Z) while it succeeds; the added items take
    // shapes of NewShapes.
    void Densify(std::vector<int> &Shape, std::vector<double> &Z, const std::vector<int> &NewShapes)
    {
        Report(static_cast<int>(Shape.size()), true);
        while (static_cast<int>(Shape.size()) < FOptions.Most && !OutOfBudget()) {
            const int Added = NewShapes[std::uniform_int_distribution<std::size_t>(0, NewShapes.size() - 1)(FRandom)];
            if (!OneMore(Shape, Z, Added))
                break;
            Report(static_cast<int>(Shape.size()), true);
        }
    }

    bool Cancelled() const { return FOptions.Cancel && FOptions.Cancel->load(); }

private:
    bool OutOfBudget() const
    {
        if (Cancelled())
            return true;
        if (FOptions.MaxLocalRuns > 0 && FRuns >= FOptions.MaxLocalRuns)
            return true;
        return FOptions.BudgetSeconds > 0 && Elapsed() >= FOptions.BudgetSeconds;
    }

    double Elapsed() const { return std::chrono::duration<double>(TClock::now() - FStart).count(); }

    double Done() const
    {
        double Share = 0;
        if (FOptions.BudgetSeconds > 0)
            Share = Elapsed() / FOptions.BudgetSeconds;
        if (FOptions.MaxLocalRuns > 0)
            Share = std::max(Share, static_cast<double>(FRuns) / static_cast<double>(FOptions.MaxLocalRuns));
        return std::clamp(Share, 0.0, 1.0);
    }

    void Report(int Count, bool Always)
    {
        if (!FOptions.Progress)
            return;
        const double Share = Done();
        if (!Always && Share < FReported + 0.01)
            return;
        FReported = Share;
        FOptions.Progress(Share, FCount = Always ? Count : FCount);
    }

    double Uniform(double Low, double High)
    {
        return High > Low ? std::uniform_real_distribution<double>(Low, High)(FRandom) : (Low + High) / 2;
    }

    // The centre of a new item of the outline Outline: of a few random points of the layer, the
    // one farthest from every other centre but Skip.
    void WidestGap(const std::vector<double> &Z, int Outline, std::size_t Skip, double &Cx, double &Cy)
    {
        const TDenseOutline &Shape = FModel.Outlines()[std::size_t(Outline)];
        double Widest = -1;
        for (int s = 0; s < GapSamples; ++s) {
            const double x = Uniform(Shape.HalfX, FModel.X() - Shape.HalfX);
            const double y = Uniform(Shape.HalfY, FModel.Y() - Shape.HalfY);
            double Nearest = std::numeric_limits<double>::max();
            for (std::size_t i = 0; i < Z.size() / 2; ++i)
                if (i != Skip)
                    Nearest = std::min(Nearest, std::hypot(Z[2 * i] - x, Z[2 * i + 1] - y));
            if (Nearest > Widest) {
                Widest = Nearest;
                Cx = x;
                Cy = y;
            }
        }
    }

    double Minimise(const std::vector<int> &Shape, std::vector<double> &Z)
    {
        ++FRuns;
        TMinimiseLimits Limits;
        Limits.TargetValue = AcceptedPenalty;
        Limits.MaxIterations = 400 + 4 * static_cast<int>(Shape.size());
        Limits.FirstStep = 0.1 * FSize;
        Limits.Abort = [this] { return Cancelled(); };
        const double Value = MinimiseLbfgs(
            Z,
            [&](const std::vector<double> &At, std::vector<double> &Gradient) {
                return FModel.Penalty(Shape, At, Gradient);
            },
            Limits);
        Report(0, false);
        return Value;
    }

    bool Accepted(const std::vector<int> &Shape, const std::vector<double> &Z, double Value) const
    {
        return Value <= AcceptedPenalty && FModel.WorstViolation(Shape, Z) <= DenseToleranceMm / 2;
    }

    // Moves the items a little at random, or sets the item that overlaps most into a gap.
    void Perturb(const std::vector<int> &Shape, std::vector<double> &Z)
    {
        if (std::uniform_int_distribution<int>(0, 1)(FRandom) == 0) {
            const double Reach = Uniform(0.05, 0.4) * FSize;
            for (double &v : Z)
                v += Uniform(-Reach, Reach);
        } else {
            int Worst = 0;
            double Deepest = -1;
            for (int i = 0; i < static_cast<int>(Shape.size()); ++i) {
                const double Depth = FModel.ItemViolation(Shape, Z, i);
                if (Depth > Deepest) {
                    Deepest = Depth;
                    Worst = i;
                }
            }
            const std::size_t w = std::size_t(Worst);
            WidestGap(Z, Shape[w], w, Z[2 * w], Z[2 * w + 1]);
        }
        for (std::size_t i = 0; i < Shape.size(); ++i) {
            const TDenseOutline &Outline = FModel.Outlines()[std::size_t(Shape[i])];
            Z[2 * i] = std::clamp(Z[2 * i], std::min(Outline.HalfX, FModel.X() / 2),
                                  std::max(FModel.X() - Outline.HalfX, FModel.X() / 2));
            Z[2 * i + 1] = std::clamp(Z[2 * i + 1], std::min(Outline.HalfY, FModel.Y() / 2),
                                      std::max(FModel.Y() - Outline.HalfY, FModel.Y() / 2));
        }
    }

    // One item more in the valid placement (Shape, Z): monotonic basin hopping from the placement
    // with the item set into a gap, started again from other gaps until the budget ends.
    bool OneMore(std::vector<int> &Shape, std::vector<double> &Z, int Added)
    {
        std::vector<int> Trial = Shape;
        Trial.push_back(Added);
        while (!OutOfBudget()) {
            std::vector<double> Current = Z;
            Current.resize(Z.size() + 2);
            WidestGap(Z, Added, Z.size(), Current[Z.size()], Current[Z.size() + 1]);
            double Value = Minimise(Trial, Current);
            for (int Failures = 0; Failures < HopsPerStart && !Accepted(Trial, Current, Value) && !OutOfBudget();) {
                std::vector<double> Hop = Current;
                Perturb(Trial, Hop);
                const double HopValue = Minimise(Trial, Hop);
                if (HopValue < Value) {
                    Current.swap(Hop);
                    Value = HopValue;
                    Failures = 0;
                } else {
                    ++Failures;
                }
            }
            if (Accepted(Trial, Current, Value)) {
                Shape.swap(Trial);
                Z.swap(Current);
                return true;
            }
        }
        return false;
    }

    const TDenseLayerModel &FModel;
    const TDenseOptions &FOptions;
    std::mt19937 FRandom;
    TClock::time_point FStart;
    long long FRuns = 0;
    double FSize = 0;
    double FReported = -1;
    int FCount = 0;
};

// The index of Angle among the distinct angles of a hexagon layer (a turn by π/3 is the same
// hexagon), added when new.
int AngleIndex(std::vector<double> &Angles, double Angle)
{
    const double Sixth = std::numbers::pi / 3;
    double Reduced = std::fmod(Angle, Sixth);
    if (Reduced < 0)
        Reduced += Sixth;
    for (std::size_t k = 0; k < Angles.size(); ++k) {
        const double Apart = std::abs(Angles[k] - Reduced);
        if (std::min(Apart, Sixth - Apart) < 1e-9)
            return static_cast<int>(k);
    }
    Angles.push_back(Reduced);
    return static_cast<int>(Angles.size() - 1);
}

double HexagonInsert(double Insert)
{
    return std::max(Insert, 0.0);
}

struct THexagonLayer
{
    std::vector<double> Angles;
    std::vector<int> Shape;
    std::vector<double> Z;
};

THexagonLayer HexagonLayer(const TMeroltProfilePlacements &Placements)
{
    THexagonLayer Layer;
    for (const TMeroltProfilePlacement &p : Placements) {
        Layer.Shape.push_back(AngleIndex(Layer.Angles, p.Angle));
        Layer.Z.push_back(p.CenterX);
        Layer.Z.push_back(p.CenterY);
    }
    return Layer;
}

std::vector<TDenseOutline> HexagonOutlines(const std::vector<double> &Angles, double Side)
{
    std::vector<TDenseOutline> Outlines;
    for (const double Angle : Angles)
        Outlines.push_back(HexagonOutline(Side, Angle));
    return Outlines;
}

} // namespace

bool IsValidCircleLayer(const TMeroltCirclePlacements &Placements, double X, double Y, double D)
{
    const TDenseLayerModel Model(X, Y, {CircleOutline(D / 2)});
    std::vector<double> Z;
    for (const TMeroltCirclePlacement &p : Placements) {
        Z.push_back(p.CenterX);
        Z.push_back(p.CenterY);
    }
    return Model.WorstViolation(std::vector<int>(Placements.size(), 0), Z) <= DenseToleranceMm;
}

bool IsValidHexagonLayer(const TMeroltProfilePlacements &Placements, double X, double Y, double Side, double Insert)
{
    const double o = HexagonInsert(Insert);
    const THexagonLayer Layer = HexagonLayer(Placements);
    const TDenseLayerModel Model(X - o, Y - o, HexagonOutlines(Layer.Angles, Side - o));
    return Model.WorstViolation(Layer.Shape, Layer.Z) <= DenseToleranceMm;
}

TDenseCircles DenseCircles(double X, double Y, double D, const TMeroltCirclePlacements &Start,
                           const TDenseOptions &Options)
{
    TDenseCircles Result;
    Result.Placements = Start;
    Result.StartCount = static_cast<int>(Start.size());
    if (!(D > 0) || !(X >= D) || !(Y >= D))
        return Result;
    const TDenseLayerModel Model(X, Y, {CircleOutline(D / 2)});
    std::vector<int> Shape(Start.size(), 0);
    std::vector<double> Z;
    for (const TMeroltCirclePlacement &p : Start) {
        Z.push_back(p.CenterX);
        Z.push_back(p.CenterY);
    }
    TBasinHopping Hopping(Model, Options);
    Hopping.Densify(Shape, Z, {0});
    Result.Cancelled = Hopping.Cancelled();
    TMeroltCirclePlacements Dense;
    for (std::size_t i = 0; i < Shape.size(); ++i)
        Dense.push_back({Z[2 * i], Z[2 * i + 1]});
    if (Dense.size() > Start.size() && IsValidCircleLayer(Dense, X, Y, D))
        Result.Placements = std::move(Dense);
    return Result;
}

TDenseHexagons DenseHexagons(double X, double Y, double Side, double Insert, const TMeroltProfilePlacements &Start,
                             const TDenseOptions &Options)
{
    TDenseHexagons Result;
    Result.Placements = Start;
    Result.StartCount = static_cast<int>(Start.size());
    const double o = HexagonInsert(Insert);
    const double a = Side - o;
    if (!(a > 0) || !(X - o >= a) || !(Y - o >= a))
        return Result;
    THexagonLayer Layer = HexagonLayer(Start);
    if (Layer.Angles.empty())
        Layer.Angles.push_back(0);
    std::vector<int> NewShapes(Layer.Angles.size());
    for (std::size_t k = 0; k < NewShapes.size(); ++k)
        NewShapes[k] = static_cast<int>(k);
    const TDenseLayerModel Model(X - o, Y - o, HexagonOutlines(Layer.Angles, a));
    TBasinHopping Hopping(Model, Options);
    Hopping.Densify(Layer.Shape, Layer.Z, NewShapes);
    Result.Cancelled = Hopping.Cancelled();
    TMeroltProfilePlacements Dense;
    for (std::size_t i = 0; i < Layer.Shape.size(); ++i) {
        TMeroltProfilePlacement p;
        p.CenterX = Layer.Z[2 * i];
        p.CenterY = Layer.Z[2 * i + 1];
        p.Angle = i < Start.size() ? Start[i].Angle : Layer.Angles[std::size_t(Layer.Shape[i])];
        Dense.push_back(p);
    }
    if (Dense.size() > Start.size() && IsValidHexagonLayer(Dense, X, Y, Side, Insert))
        Result.Placements = std::move(Dense);
    return Result;
}

TDenseCircles DenseLayerCircles(double X, double Y, double D, const TDenseOptions &Options)
{
    TMeroltCirclePlacements Start;
    const int Count = CountLayerCircles(ELayerPatterns::lpBest, X, Y, D, Options.Most);
    BuildLayerCircles(ELayerPatterns::lpBest, Count, Start, X, Y, D, Options.Most);
    return DenseCircles(X, Y, D, Start, Options);
}

TDenseHexagons DenseLayerHexagons(double X, double Y, double Side, double Insert, const TDenseOptions &Options)
{
    TMeroltProfilePlacements Start;
    const int Count = CountLayerHexagons(ELayerPatterns::lpBest, X, Y, Side, Insert, Options.Most);
    BuildLayerHexagons(ELayerPatterns::lpBest, Count, Start, X, Y, Side, Insert, Options.Most);
    return DenseHexagons(X, Y, Side, Insert, Start, Options);
}

} // namespace Quorvik
