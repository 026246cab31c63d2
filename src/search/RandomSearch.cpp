#include "RandomSearch.h"

#include "BoxEconomics.h"
#include "LayoutSnapshot.h"
#include "PlantSizes.h"
#include "SearchInputs.h"
#include "model/DateTimeFormat.h"
#include "model/MessageFormat.h"
#include "model/NumberFormat.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>

namespace Quorvik {

namespace {

// Every so many points the page is updated and the user interface gets its turn.
constexpr int PointsPerProgressReport = 20;
// A pass without improvement shrinks the radius to three quarters.
constexpr double RadiusShrinkFactor = 0.75;
// A bound for counting the passes of a finish radius far below the start radius.
constexpr int MaxCountedPasses = 10000;
// The distinct boxes the search keeps for the comparison of boxes, the best among them.
constexpr std::size_t KeptDistinctBoxes = 5;

// An unbiased draw from Low to High by rejection, independent of the library's distributions.
int DrawUniform(std::mt19937 &Engine, int Low, int High)
{
    if (High <= Low)
        return Low;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(High) - Low) + 1;
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t limit = range - range % span;
    std::uint64_t value = 0;
    do {
        value = Engine();
    } while (value >= limit);
    return static_cast<int>(static_cast<std::int64_t>(Low) + static_cast<std::int64_t>(value % span));
}

// A coordinate of a sampled point: not above 0 becomes 0, then whole millimetres.
double ClampAndRound(double Value)
{
    return RoundHalfEven(Value > 0 ? Value : 0);
}

struct TBox
{
    double L = 0;
    double W = 0;
    double H = 0;

    bool operator==(const TBox &) const = default;
};

// The best distinct boxes judged valid, by rising criterion; of equal criteria the one found
// first stays first, as the search's own best does. The source box is no new box and is left out.
class TDistinctBoxes
{
public:
    struct TEntry
    {
        TBox Box;
        double Criterion = 0;
    };

    void Consider(const TBox &Box, double Criterion)
    {
        for (const TEntry &entry : FEntries)
            if (entry.Box == Box)
                return;
        const auto place = std::upper_bound(FEntries.begin(), FEntries.end(), Criterion,
                                            [](double Value, const TEntry &Entry) { return Value < Entry.Criterion; });
        if (place - FEntries.begin() >= std::ptrdiff_t(KeptDistinctBoxes))
            return;
        FEntries.insert(place, TEntry{Box, Criterion});
        if (FEntries.size() > KeptDistinctBoxes)
            FEntries.pop_back();
    }
    const std::vector<TEntry> &Entries() const { return FEntries; }

private:
    std::vector<TEntry> FEntries;
};

class TRandomSearchRun
{
public:
    TRandomSearchRun(const TQuorvikSession &Session, const TBoxResult &Source, const TRandomSearchOptions &Options,
                     TTransportOptions Transport)
        : FParameters(Session.RandomParameters()), FOptions(Options),
          FEvaluator(Session, &Source, std::move(Transport)), FPlantSizes(Session, Source),
          FRandom(Options.Random ? Options.Random : SeededUniformIntegers(ClockSeed()))
    {
    }

    // False when the source box itself is not a valid box for its products.
    bool Start(const TBoxResult &Source)
    {
        const TGroupBoxEvaluation evaluation = FEvaluator.Evaluate(Source.LengthMm, Source.WidthMm, Source.HeightMm);
        if (!evaluation.Valid)
            return false;
        FOutcome.SourceCriterion = evaluation.Criterion;
        FOutcome.BestCriterion = evaluation.Criterion;
        FBest = TBox{Source.LengthMm, Source.WidthMm, Source.HeightMm};
        FSource = FBest;
        FCentre = FBest;
        FRadius = FParameters.StartRadiusMm;
        // The radius shrinks once after every pass without improvement, until it falls below the
        // finish radius: that many passes at least, which the progress bar counts.
        FShrinkPasses = 0;
        for (double radius = FRadius; radius >= FParameters.FinishRadiusMm && FShrinkPasses < MaxCountedPasses;
             radius *= RadiusShrinkFactor)
            ++FShrinkPasses;
        return true;
    }

    void Run()
    {
        while (FRadius >= FParameters.FinishRadiusMm && !IsCancelled()) {
            ++FOutcome.Passes;
            bool improved = false;
            for (int i = 1; i <= FParameters.SearchPointCount; ++i) {
                if (IsCancelled())
                    break;
                improved = ExaminePoint() || improved;
                if (i % PointsPerProgressReport == 0 || i == FParameters.SearchPointCount)
                    ReportProgress(double(i) / FParameters.SearchPointCount);
            }
            if (improved) {
                FCentre = FBest;
            } else {
                FRadius *= RadiusShrinkFactor;
                ++FShrunk;
            }
        }
        FOutcome.Cancelled = IsCancelled();
    }

    const TBox &Best() const { return FBest; }
    // The other distinct boxes worth comparing with the best one, next best first.
    std::vector<TBox> RunnersUp() const
    {
        std::vector<TBox> boxes;
        for (const TDistinctBoxes::TEntry &entry : FDistinct.Entries())
            if (!(entry.Box == FBest) && boxes.size() + 1 < KeptDistinctBoxes)
                boxes.push_back(entry.Box);
        return boxes;
    }
    const TGroupBoxEvaluator &Evaluator() const { return FEvaluator; }
    const TRandomSearchOutcome &Outcome() const { return FOutcome; }

private:
    bool IsCancelled() const { return FOptions.IsCancelled && FOptions.IsCancelled(); }

    // One point on the sphere of the current radius around the centre; true when it improves.
    bool ExaminePoint()
    {
        const double phi = FRandom(0, 627) / 100.0;
        const double theta = FParameters.FixHeight ? 0.0 : FRandom(0, 313) / 100.0 - std::numbers::pi / 2;
        double width = FRadius * std::sin(phi) * std::cos(theta) + FCentre.W;
        width = width > 0 ? width : 0;
        double length = FParameters.LengthWidthRatio <= 0 ? FRadius * std::cos(phi) * std::cos(theta) + FCentre.L
                                                          : FParameters.LengthWidthRatio * width;
        const TBox point{ClampAndRound(length), ClampAndRound(width),
                         ClampAndRound(FRadius * std::sin(theta) + FCentre.H)};
        ++FOutcome.Points;
        // A box the plant cannot make is no improvement, however cheap per item.
        if (!FPlantSizes.Allows(point.L, point.W, point.H))
            return false;
        const TGroupBoxEvaluation evaluation = FEvaluator.Evaluate(point.L, point.W, point.H);
        if (evaluation.Valid && !(point == FSource))
            FDistinct.Consider(point, evaluation.Criterion);
        if (!evaluation.Valid || !(evaluation.Criterion < FOutcome.BestCriterion))
            return false;
        FOutcome.BestCriterion = evaluation.Criterion;
        FBest = point;
        return true;
    }

    // PassShare is the share of the current pass's points done.
    void ReportProgress(double PassShare)
    {
        if (!FOptions.Progress)
            return;
        TRandomSearchProgress progress;
        progress.BestLengthMm = FBest.L;
        progress.BestWidthMm = FBest.W;
        progress.BestHeightMm = FBest.H;
        progress.SourceCriterion = FOutcome.SourceCriterion;
        progress.BestCriterion = FOutcome.BestCriterion;
        progress.Points = FOutcome.Points;
        progress.RadiusMm = FRadius;
        progress.Passes = FOutcome.Passes;
        // The share of the counted passes done; a pass that improves is not counted, and the bar
        // never moves back.
        const double share = FShrinkPasses > 0 ? (FShrunk + PassShare) / FShrinkPasses : 1.0;
        FProgressPosition = std::max(FProgressPosition, std::clamp(RoundHalfEvenToInt(share * 100), 0, 99));
        progress.ProgressPosition = FProgressPosition;
        FOptions.Progress(progress);
    }

    const TRandomSearchParameters &FParameters;
    const TRandomSearchOptions &FOptions;
    const TGroupBoxEvaluator FEvaluator;
    const TPlantSizes FPlantSizes;
    TUniformIntegerSource FRandom;
    TRandomSearchOutcome FOutcome;
    TBox FBest;
    TBox FSource;
    TBox FCentre;
    TDistinctBoxes FDistinct;
    double FRadius = 0;
    int FShrinkPasses = 0;
    int FShrunk = 0;
    int FProgressPosition = 0;
};

std::unique_ptr<TBoxResult> ImprovedResult(const TBoxResult &Source, const TBox &Best,
                                           const TGroupBoxEvaluator &Evaluator, const QDateTime &End)
{
    const TGroupBoxEvaluation evaluation = Evaluator.Evaluate(Best.L, Best.W, Best.H);
    std::unique_ptr<TBoxResult> result = Source.Clone();
    result->Id = QStringLiteral("RANDOM-") + FormatCompactTimestamp(End);
    result->StandardId.clear();
    result->StandardName = QStringLiteral("Нестандартный ящик");
    result->LengthMm = Best.L;
    result->WidthMm = Best.W;
    result->HeightMm = Best.H;
    result->ItemCount = evaluation.ItemCount;
    result->EffectiveVolumeDm3 = Best.L * Best.W * Best.H / 1000000.0;
    result->BlankAreaM2 = evaluation.BlankAreaM2;
    result->Cost = evaluation.Cost;
    result->IndividualCriterion = evaluation.Criterion;
    result->GroupCriterion = evaluation.Criterion;
    result->LayoutSnapshotJson = LayoutSnapshotText(QString::fromUtf8(LayoutMethodRandomSearch),
                                                    SnapshotProductIdsText(Source.LayoutSnapshotJson));
    // The source's figures were found with the standard search's loading options.
    result->Transport = Evaluator.TransportFigures(Best.L, Best.W, Best.H);
    result->BoardGrade = evaluation.BoardGrade;
    return result;
}

} // namespace

TUniformIntegerSource SeededUniformIntegers(std::uint32_t Seed)
{
    auto engine = std::make_shared<std::mt19937>(Seed);
    return [engine](int Low, int High) { return DrawUniform(*engine, Low, High); };
}

std::uint32_t ClockSeed()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto wide = static_cast<std::uint64_t>(ticks);
    return static_cast<std::uint32_t>(wide ^ (wide >> 32));
}

QString FormatRandomSearchBest(const TRandomSearchProgress &Progress, const QString &Template)
{
    return FormatMessage(Template, {Progress.BestLengthMm, Progress.BestWidthMm, Progress.BestHeightMm});
}

QString FormatRandomSearchMetrics(double SourceCriterion, double BestCriterion, const QString &Template)
{
    const double percent = SourceCriterion > 0 ? BestCriterion / SourceCriterion * 100 : 0;
    const double improvement = SourceCriterion > 0 ? 100 - percent : 0;
    return FormatMessage(Template, {FormatPictureLocal(SourceCriterion, QStringLiteral("0.0000")),
                                    FormatPictureLocal(BestCriterion, QStringLiteral("0.0000")),
                                    FormatPictureLocal(percent, QStringLiteral("0.00")),
                                    FormatPictureLocal(improvement, QStringLiteral("0.00"))});
}

QString FormatRandomSearchProgress(const TRandomSearchProgress &Progress, const QString &Template)
{
    return FormatMessage(
        Template, {Progress.Points, FormatPictureLocal(Progress.RadiusMm, QStringLiteral("0.##")), Progress.Passes});
}

TRandomSearchOutcome RunRandomSearch(TQuorvikSession &Session, const TRandomSearchOptions &Options)
{
    const TBoxResult *source = Session.SelectedStandardResult();
    if (!source)
        throw ERandomSearchError(QStringLiteral("Не выбран исходный стандартный ящик."));
    TTransportOptions transport;
    try {
        transport = RandomTransportOptions(Session);
    } catch (const EQuorvikError &error) {
        throw ERandomSearchError(error.Message());
    }
    TRandomSearchRun run(Session, *source, Options, std::move(transport));
    if (!run.Evaluator().IsTransportable(source->LengthMm, source->WidthMm, source->HeightMm))
        throw ERandomSearchError(
            QStringLiteral("Исходный стандартный ящик не помещается на поддон или ни в один из контейнеров."));
    if (!run.Start(*source))
        throw ERandomSearchError(QStringLiteral("Исходный стандартный ящик не проходит ограничения изделий."));
    // With a finish radius of 0 or less the shrinking radius would never fall below it.
    if (!(Session.RandomParameters().FinishRadiusMm > 0))
        throw ERandomSearchError(QStringLiteral("Финишный радиус должен быть больше нуля."));

    run.Run();

    const QDateTime end = Options.Now ? Options.Now() : QDateTime::currentDateTime();
    TRandomSearchOutcome outcome = run.Outcome();
    Session.SetImprovedResult(ImprovedResult(*source, run.Best(), run.Evaluator(), end));
    // The next best boxes, named after the improved one: "RANDOM-<time>-2" and on.
    int number = 1;
    for (const TBox &box : run.RunnersUp()) {
        std::unique_ptr<TBoxResult> result = ImprovedResult(*source, box, run.Evaluator(), end);
        result->Id += QStringLiteral("-") + QString::number(++number);
        Session.RandomSearchBoxes().push_back(std::move(result));
    }
    Session.ImprovedResultInputs() = RandomSearchInputs(Session);
    Session.MarkModified();
    return outcome;
}

} // namespace Quorvik
