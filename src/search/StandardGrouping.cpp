#include "StandardGrouping.h"

#include <algorithm>

namespace Quorvik {

namespace {
// A criterion above every real one: a product without a valid metric keeps it as its best.
constexpr double NoCriterion = 1e100;
constexpr double MatchedBelow = 1e99;
} // namespace

TProductBoxMetricMatrix::TProductBoxMetricMatrix(int ProductCount, int CandidateCount)
    : FProductCount(std::max(0, ProductCount)), FCandidateCount(std::max(0, CandidateCount)),
      FMetrics(static_cast<std::size_t>(FProductCount) * static_cast<std::size_t>(FCandidateCount))
{
}

TAcceptedSizes::TAcceptedSizes(int ProductCount, int CandidateCount)
    : FCandidateCount(std::max(0, CandidateCount)),
      FAccepted(static_cast<std::size_t>(std::max(0, ProductCount)) * static_cast<std::size_t>(FCandidateCount), 0),
      FMatched(static_cast<std::size_t>(std::max(0, ProductCount)), false)
{
}

TAcceptedSizes SelectAcceptedSizes(const TProductBoxMetricMatrix &Metrics, int MaxBoxVariants,
                                   double AllowedDegradationPercent)
{
    const int products = Metrics.ProductCount();
    const int candidates = Metrics.CandidateCount();
    const std::size_t variants = static_cast<std::size_t>(std::max(1, MaxBoxVariants));
    TAcceptedSizes accepted(products, candidates);
    std::vector<int> eligible;
    for (int p = 0; p < products; ++p) {
        double best = NoCriterion;
        for (int c = 0; c < candidates; ++c) {
            const TProductBoxMetric &metric = Metrics.At(p, c);
            if (metric.Valid && metric.Criterion < best)
                best = metric.Criterion;
        }
        if (!(best < MatchedBelow))
            continue;
        accepted.Matched()[static_cast<std::size_t>(p)] = true;

        // Taking the cheapest remaining size again and again (the earlier one on a tie) is the
        // order of a stable sort by criterion.
        const double threshold = (1 + AllowedDegradationPercent / 100) * best;
        eligible.clear();
        for (int c = 0; c < candidates; ++c) {
            const TProductBoxMetric &metric = Metrics.At(p, c);
            if (metric.Valid && metric.Criterion <= threshold)
                eligible.push_back(c);
        }
        std::stable_sort(eligible.begin(), eligible.end(),
                         [&](int a, int b) { return Metrics.At(p, a).Criterion < Metrics.At(p, b).Criterion; });
        const std::size_t take = std::min(variants, eligible.size());
        for (std::size_t i = 0; i < take; ++i)
            accepted.Accept(p, eligible[i]);
    }
    return accepted;
}

bool IsBetterGroupCandidate(const TGroupCandidate &A, const TGroupCandidate &B)
{
    if (A.CoverageCount != B.CoverageCount)
        return A.CoverageCount > B.CoverageCount;
    return A.WeightedCriterion < B.WeightedCriterion;
}

void SortGroupCandidates(std::vector<TGroupCandidate> &List)
{
    // Kept as this exchange sort: the order of equally good sizes decides which size a
    // variant starts with.
    for (std::size_t i = 0; i + 1 < List.size(); ++i)
        for (std::size_t k = i + 1; k < List.size(); ++k)
            if (IsBetterGroupCandidate(List[k], List[i]))
                std::swap(List[i], List[k]);
}

std::optional<TProductGrouping> GroupProducts(const TProductBoxMetricMatrix &Metrics, const TAcceptedSizes &Accepted,
                                              const std::vector<double> &Weights, int GroupingVariantCount)
{
    const int products = Metrics.ProductCount();
    const int candidates = Metrics.CandidateCount();
    const int variants = std::max(1, GroupingVariantCount);
    auto weightOf = [&](int p) {
        return static_cast<std::size_t>(p) < Weights.size() ? Weights[static_cast<std::size_t>(p)] : 0.0;
    };

    std::optional<TProductGrouping> best;
    double bestTotal = NoCriterion;
    std::vector<int> assignment(static_cast<std::size_t>(products));
    std::vector<TGroupCandidate> list;
    for (int v = 0; v < variants; ++v) {
        int remaining = 0;
        for (int p = 0; p < products; ++p) {
            const bool matched = Accepted.Matched()[static_cast<std::size_t>(p)];
            assignment[static_cast<std::size_t>(p)] = matched ? GroupAssignmentUngrouped : GroupAssignmentUnmatched;
            remaining += matched ? 1 : 0;
        }
        double total = 0;
        bool ok = true;
        bool first = true;
        while (remaining > 0) {
            list.clear();
            for (int c = 0; c < candidates; ++c) {
                TGroupCandidate entry;
                entry.CandidateIndex = c;
                for (int p = 0; p < products; ++p) {
                    if (assignment[static_cast<std::size_t>(p)] == GroupAssignmentUngrouped &&
                        Accepted.IsAccepted(p, c)) {
                        ++entry.CoverageCount;
                        entry.WeightedCriterion += Metrics.At(p, c).Criterion * weightOf(p);
                    }
                }
                if (entry.CoverageCount > 0)
                    list.push_back(entry);
            }
            if (list.empty()) {
                ok = false;
                break;
            }
            SortGroupCandidates(list);
            const std::size_t pick = first ? static_cast<std::size_t>(v) : 0;
            if (pick >= list.size()) {
                ok = false;
                break;
            }
            const TGroupCandidate &picked = list[pick];
            total += picked.WeightedCriterion;
            for (int p = 0; p < products; ++p) {
                int &slot = assignment[static_cast<std::size_t>(p)];
                if (slot == GroupAssignmentUngrouped && Accepted.IsAccepted(p, picked.CandidateIndex)) {
                    slot = picked.CandidateIndex;
                    --remaining;
                }
            }
            first = false;
        }
        if (ok && total < bestTotal) {
            bestTotal = total;
            best = TProductGrouping{assignment, total};
        }
    }
    return best;
}

} // namespace Quorvik
