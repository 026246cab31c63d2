#include "StandardSearch.h"

#include "BoxEconomics.h"
#include "BoxTransport.h"
#include "GradeChoice.h"
#include "LayoutDetails.h"
#include "LayoutSnapshot.h"
#include "NoBoxReason.h"
#include "SearchInputs.h"
#include "StandardGrouping.h"
#include "model/MessageFormat.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Quorvik {

namespace {

// The box of a size with its length not below its width.
struct TOrderedBox
{
    double L = 0;
    double W = 0;
    double H = 0;
};

TOrderedBox OrderedBox(const TStandardBoxCandidate &Candidate)
{
    TOrderedBox box{Candidate.LengthMm, Candidate.WidthMm, Candidate.HeightMm};
    if (box.L < box.W)
        std::swap(box.L, box.W);
    return box;
}

void CheckPreconditions(const TQuorvikSession &Session, const QString &CatalogPath)
{
    if (Session.Products().empty())
        throw EStandardSearchError(QStringLiteral("Нет выбранных изделий."));
    if (Session.Standards().empty())
        throw EStandardSearchError(QStringLiteral("Нет выбранных ГОСТов."));
    if (!Session.BoxType())
        throw EStandardSearchError(QStringLiteral("Не выбран тип ящика."));
    if (CatalogPath.isEmpty() || !QFileInfo(CatalogPath).isFile())
        throw EStandardSearchError(QStringLiteral("Не найден единый каталог типоразмеров ГОСТ."));
}

bool IsCancelled(const TStandardSearchOptions &Options)
{
    return Options.IsCancelled && Options.IsCancelled();
}

// The metric of a product whose items in the box are counted, in the box made of one board.
TProductBoxMetric BoardMetric(const TProductSnapshot &Product, int ItemCount, const TOrderedBox &Box,
                              const TSizeBoard &Board)
{
    TProductBoxMetric metric;
    if (ItemCount <= 0 || !Board.Usable() ||
        !FitsProductLimits(Product, Box.L, Box.W, Box.H, Box.L * Box.W * Box.H / 1000000.0, Board.Blank.BlankLengthMm))
        return metric;
    metric.Valid = true;
    metric.ItemCount = ItemCount;
    metric.Criterion = Board.BoxCost() / ItemCount;
    return metric;
}

// Every product in every size, candidate by candidate, until the end or the stop. The blanks and
// the pallet and container loads of each size are counted once per board, before its products,
// into Boards; what became of each size goes into Evidence. While the grade is chosen, a
// product's metric in a size is that of the cheapest board that holds its stack.
TProductBoxMetricMatrix EvaluateCandidates(const TQuorvikSession &Session,
                                           const std::vector<TStandardBoxCandidate> &Candidates,
                                           const TBoardChoice &Choice, std::vector<std::vector<TSizeBoard>> &Boards,
                                           const TStandardSearchOptions &Options, TStandardSearchOutcome &Outcome,
                                           TNoBoxEvidence &Evidence)
{
    const auto &products = Session.Products();
    const int productCount = static_cast<int>(products.size());
    const int candidateCount = static_cast<int>(Candidates.size());
    TProductBoxMetricMatrix metrics(productCount, candidateCount);
    const ELayerPatterns patterns = SessionLayerPatterns(Session);
    std::vector<TLayoutProduct> layouts;
    layouts.reserve(products.size());
    for (const auto &product : products)
        layouts.push_back(ToLayoutProduct(*product, patterns));
    // With the best known patterns, a size whose criterion cannot come within the allowed
    // degradation of the product's best criterion so far, even with the upper bound of its items,
    // is never accepted: its items are counted by the legacy packers alone, which is quick.
    const double degradation = Session.StandardParameters().AllowedCriterionDegradationPercent;
    const bool prune = patterns == ELayerPatterns::lpBest && degradation >= 0;
    std::vector<TLayoutProduct> bounds;
    std::vector<TLayoutProduct> legacy;
    for (const auto &product : products) {
        bounds.push_back(ToLayoutProduct(*product, ELayerPatterns::lpUpperBound));
        legacy.push_back(ToLayoutProduct(*product, ELayerPatterns::lpLegacy));
    }
    std::vector<double> bestCriterion(products.size(), std::numeric_limits<double>::infinity());
    for (int j = 0; j < candidateCount; ++j) {
        if (IsCancelled(Options))
            break;
        const TStandardBoxCandidate &candidate = Candidates[static_cast<std::size_t>(j)];
        if (Options.Progress)
            Options.Progress(TStandardSearchProgress{j + 1, candidateCount, &candidate});
        if (IsCancelled(Options))
            break;
        const TOrderedBox box = OrderedBox(candidate);
        std::vector<TSizeBoard> &boards = Boards[static_cast<std::size_t>(j)];
        boards = EvaluateSizeBoards(Choice, box.L, box.W, box.H);
        // The first board that makes a usable box stands for the size: the cheapest one.
        std::size_t first = 0;
        double cheapest = std::numeric_limits<double>::infinity();
        for (std::size_t v = boards.size(); v-- > 0;)
            if (boards[v].Usable()) {
                first = v;
                cheapest = std::min(cheapest, boards[v].BoxCost());
            }
        const TSizeBoard &board = boards[first];
        Evidence.AddSize(board.Blank.Cost > 0, board.Transport);
        // A size that loads no pallet or container while that loading is optimised is not used.
        if (board.Usable()) {
            for (int p = 0; p < productCount; ++p) {
                const std::size_t i = static_cast<std::size_t>(p);
                const TLayoutProduct *layout = &layouts[i];
                // The item limit rejects a layout above it, so a bound on the items bounds nothing.
                if (prune && std::isfinite(bestCriterion[i]) && !IsLimitSet(products[i]->MaxItemsPerBox)) {
                    const int most = CountProductItems(bounds[i], box.L, box.W, box.H);
                    if (most <= 0 || cheapest / most > (1 + degradation / 100) * bestCriterion[i])
                        layout = &legacy[i];
                }
                TProductBoxMetric &metric = metrics.At(p, j);
                metric = EvaluateProductBoxMetric(*products[i], *layout, box.L, box.W, box.H, board.Blank,
                                                  board.Transport.CostPerBox);
                // The grade is looked for only in a size that can still be accepted for the product:
                // even its cheapest board must come within the allowed degradation.
                const bool couldWin = !(degradation >= 0 && std::isfinite(bestCriterion[i]) &&
                                        cheapest / metric.ItemCount > (1 + degradation / 100) * bestCriterion[i]);
                std::size_t chosen = first;
                if (Choice.Choosing && metric.Valid && couldWin) {
                    const int v =
                        ChooseSizeBoard(Choice, boards, {{products[i].get(), metric.ItemCount}}, box.L, box.W, box.H);
                    chosen = v < 0 ? first : static_cast<std::size_t>(v);
                    metric = BoardMetric(*products[i], metric.ItemCount, box, boards[chosen]);
                }
                // A box that cannot carry one box of the product above it is not used while the
                // strength of the boxes is checked.
                if (metric.Valid && CarriesNoBoxAbove(Choice, boards, chosen, {{products[i].get(), metric.ItemCount}},
                                                      box.L, box.W, box.H))
                    metric.Valid = false;
                if (metric.Valid && layout == &layouts[i])
                    bestCriterion[i] = std::min(bestCriterion[i], metric.Criterion);
                if (!Evidence.WithinLimits)
                    Evidence.WithinLimits =
                        metric.Valid || FitsProductLimits(*products[i], box.L, box.W, box.H,
                                                          box.L * box.W * box.H / 1000000.0, board.Blank.BlankLengthMm);
            }
        }
        Outcome.EvaluatedCount = j + 1;
    }
    return metrics;
}

std::unique_ptr<TBoxResult> GroupResult(const TQuorvikSession &Session, const TStandardBoxCandidate &Candidate,
                                        const TPreparedBoxBlank &Blank, const std::vector<int> &ProductIds,
                                        int ItemCount, double Criterion)
{
    const TOrderedBox box = OrderedBox(Candidate);
    const TBoxBlank blank = CalculateBoxBlank(Blank, box.L, box.W, box.H);
    auto result = std::make_unique<TBoxResult>();
    result->Id = Candidate.StandardCode + QLatin1Char('-') + Candidate.NumberText;
    result->StandardId = Candidate.StandardCode;
    result->StandardName =
        FormatMessage(QStringLiteral("ГОСТ %s / № %s"), {Candidate.StandardCode, Candidate.NumberText});
    result->BoxTypeCode = Session.BoxType()->Code;
    result->LengthMm = box.L;
    result->WidthMm = box.W;
    result->HeightMm = box.H;
    result->ItemCount = ItemCount;
    result->EffectiveVolumeDm3 = box.L * box.W * box.H / 1000000.0;
    result->BlankAreaM2 = blank.BlankAreaM2;
    result->Cost = blank.Cost;
    result->IndividualCriterion = Criterion;
    result->GroupCriterion = Criterion;
    result->LayoutSnapshotJson =
        LayoutSnapshotText(QString::fromUtf8(LayoutMethodGrouping), JoinProductIds(ProductIds));
    return result;
}

std::unique_ptr<TBoxResult> UnmatchedResult(const TQuorvikSession &Session, const std::vector<int> &ProductIds)
{
    auto result = std::make_unique<TBoxResult>();
    result->Id = QString::fromUtf8(NoSuitableBoxId);
    result->StandardName = QStringLiteral("Нет подходящего ящика");
    result->BoxTypeCode = Session.BoxType()->Code;
    result->LayoutSnapshotJson =
        LayoutSnapshotText(QString::fromUtf8(LayoutMethodUnmatched), JoinProductIds(ProductIds));
    return result;
}

// One result per size that holds a group, in catalogue order, then the pseudo result. While the
// grade is chosen, a group's box is made of the cheapest board that holds the stacks of all its
// products, and its criterion is that board's.
void StoreResults(TQuorvikSession &Session, const std::vector<TStandardBoxCandidate> &Candidates,
                  const TBoardChoice &Choice, const std::vector<std::vector<TSizeBoard>> &Boards,
                  const TProductBoxMetricMatrix &Metrics, const std::vector<double> &Weights,
                  const TProductGrouping &Grouping)
{
    const auto &products = Session.Products();
    auto &results = Session.StandardResults();
    results.clear();
    for (int c = 0; c < Metrics.CandidateCount(); ++c) {
        std::vector<int> ids;
        std::vector<int> members;
        std::vector<TStackProduct> stack;
        int itemCount = 0;
        double criterion = 0;
        for (int p = 0; p < Metrics.ProductCount(); ++p) {
            if (Grouping.Assignment[static_cast<std::size_t>(p)] != c)
                continue;
            const TProductBoxMetric &metric = Metrics.At(p, c);
            ids.push_back(products[static_cast<std::size_t>(p)]->Id);
            members.push_back(p);
            stack.push_back({products[static_cast<std::size_t>(p)].get(), metric.ItemCount});
            itemCount += metric.ItemCount;
            criterion += metric.Criterion * Weights[static_cast<std::size_t>(p)];
        }
        if (ids.empty())
            continue;
        const TStandardBoxCandidate &candidate = Candidates[static_cast<std::size_t>(c)];
        const std::vector<TSizeBoard> &boards = Boards[static_cast<std::size_t>(c)];
        std::size_t v = 0;
        if (Choice.Choosing) {
            const TOrderedBox box = OrderedBox(candidate);
            v = static_cast<std::size_t>(std::max(ChooseSizeBoard(Choice, boards, stack, box.L, box.W, box.H), 0));
            criterion = 0;
            for (std::size_t m = 0; m < members.size(); ++m)
                criterion += boards[v].BoxCost() / stack[m].ItemsPerBox * Weights[static_cast<std::size_t>(members[m])];
        }
        const TBoardVariant &variant = Choice.Variants[v];
        results.push_back(GroupResult(Session, candidate, variant.Blank, ids, itemCount, criterion));
        TBoxResult &result = *results.back();
        result.BoardGrade = variant.Grade;
        std::vector<TProductCargo> cargo;
        for (const int p : members)
            cargo.push_back(MakeProductCargo(variant.Transport, *products[static_cast<std::size_t>(p)],
                                             Metrics.At(p, c).ItemCount, result.LengthMm, result.WidthMm,
                                             result.HeightMm, result.BlankAreaM2));
        result.Transport = MakeTransportFigures(variant.Transport, boards[v].Transport, cargo);
    }
    std::vector<int> unmatched;
    for (int p = 0; p < Metrics.ProductCount(); ++p)
        if (Grouping.Assignment[static_cast<std::size_t>(p)] == GroupAssignmentUnmatched)
            unmatched.push_back(products[static_cast<std::size_t>(p)]->Id);
    if (!unmatched.empty())
        results.push_back(UnmatchedResult(Session, unmatched));
}

} // namespace

QString FormatStandardSearchProgress(const TStandardSearchProgress &Progress, const QString &Template)
{
    const TStandardBoxCandidate empty;
    const TStandardBoxCandidate &candidate = Progress.Candidate ? *Progress.Candidate : empty;
    return FormatMessage(Template, {Progress.CandidateNumber, Progress.CandidateCount, candidate.StandardCode,
                                    candidate.NumberText, candidate.LengthMm, candidate.WidthMm, candidate.HeightMm});
}

TStandardSearchOutcome RunStandardSearch(TQuorvikSession &Session, const TStandardSearchOptions &Options)
{
    const QString catalogPath = Options.CatalogPath.isEmpty() ? StandardCatalogPath() : Options.CatalogPath;
    CheckPreconditions(Session, catalogPath);
    const std::vector<TStandardBoxCandidate> candidates = LoadStandardBoxCandidates(Session, catalogPath);
    if (candidates.empty())
        throw EStandardSearchError(QStringLiteral("В выбранных ГОСТах нет размерных ящиков."));

    TTransportOptions transport;
    try {
        transport = StandardTransportOptions(Session);
    } catch (const EQuorvikError &error) {
        throw EStandardSearchError(error.Message());
    }

    TStandardSearchOutcome outcome;
    outcome.CandidateCount = static_cast<int>(candidates.size());
    Session.StandardResults().clear();

    const TBoardChoice choice = SessionBoardChoice(Session, transport);
    outcome.BoardGradeNotes = choice.Notes;
    std::vector<std::vector<TSizeBoard>> boards(candidates.size());
    TNoBoxEvidence evidence;
    const TProductBoxMetricMatrix metrics =
        EvaluateCandidates(Session, candidates, choice, boards, Options, outcome, evidence);

    const TStandardOptimizationParameters &parameters = Session.StandardParameters();
    const TAcceptedSizes accepted =
        SelectAcceptedSizes(metrics, parameters.MaxBoxVariants, parameters.AllowedCriterionDegradationPercent);
    const std::vector<double> weights = StandardSearchWeights(Session.Products(), accepted.Matched());
    const std::optional<TProductGrouping> grouping =
        GroupProducts(metrics, accepted, weights, parameters.GroupingVariantCount);
    if (!grouping)
        throw EStandardSearchError(QStringLiteral("Не удалось сформировать полный набор совместимых групп."));

    StoreResults(Session, candidates, choice, boards, metrics, weights, *grouping);
    Session.StandardResultsInputs() = StandardSearchInputs(Session);
    outcome.TotalCriterion = grouping->TotalCriterion;
    outcome.Cancelled = IsCancelled(Options);
    const auto &matched = accepted.Matched();
    if (!outcome.Cancelled && std::none_of(matched.begin(), matched.end(), [](bool Matched) { return Matched; }))
        outcome.NoBoxReason = FindNoBoxReason(evidence, transport, Session.Cardboard().CorrugatorWidthMm);
    Session.MarkModified();
    return outcome;
}

} // namespace Quorvik
