#pragma once
// Unifying the products into groups that share one standard size. Every product accepts a few
// of its cheapest sizes (within an allowed degradation of its own best criterion); then groups
// are formed greedily, preferring the sizes that most of the remaining products accept, and
// several greedy variants are tried: variant v starts with the (v+1)-th best size. The variant
// with the smallest total weighted criterion wins.

#include "BoxEconomics.h"

#include <optional>
#include <vector>

namespace Quorvik {

// The metric of every product (rows, in the session's product order) in every candidate size
// (columns, in catalogue order). Every entry starts invalid.
class TProductBoxMetricMatrix
{
public:
    TProductBoxMetricMatrix() = default;
    TProductBoxMetricMatrix(int ProductCount, int CandidateCount);

    int ProductCount() const { return FProductCount; }
    int CandidateCount() const { return FCandidateCount; }
    TProductBoxMetric &At(int Product, int Candidate) { return FMetrics[Index(Product, Candidate)]; }
    const TProductBoxMetric &At(int Product, int Candidate) const { return FMetrics[Index(Product, Candidate)]; }

private:
    std::size_t Index(int Product, int Candidate) const
    {
        return static_cast<std::size_t>(Product) * static_cast<std::size_t>(FCandidateCount) +
               static_cast<std::size_t>(Candidate);
    }

    int FProductCount = 0;
    int FCandidateCount = 0;
    std::vector<TProductBoxMetric> FMetrics;
};

// Which sizes each product accepts for grouping. A product is matched when at least one size
// gave it a valid metric; unmatched products accept nothing and go into the pseudo result.
class TAcceptedSizes
{
public:
    TAcceptedSizes() = default;
    TAcceptedSizes(int ProductCount, int CandidateCount);

    bool IsAccepted(int Product, int Candidate) const { return FAccepted[Index(Product, Candidate)] != 0; }
    void Accept(int Product, int Candidate) { FAccepted[Index(Product, Candidate)] = 1; }
    const std::vector<bool> &Matched() const { return FMatched; }
    std::vector<bool> &Matched() { return FMatched; }

private:
    std::size_t Index(int Product, int Candidate) const
    {
        return static_cast<std::size_t>(Product) * static_cast<std::size_t>(FCandidateCount) +
               static_cast<std::size_t>(Candidate);
    }

    int FCandidateCount = 0;
    std::vector<unsigned char> FAccepted;
    std::vector<bool> FMatched;
};

// Each matched product accepts, cheapest first (the earlier size on equal criteria), up to
// MaxBoxVariants sizes (below 1 counts as 1) whose criterion is at most its best criterion
// increased by AllowedDegradationPercent. With a percentage of 0, sizes exactly as good as the
// best still count; a negative percentage can leave a matched product accepting nothing.
TAcceptedSizes SelectAcceptedSizes(const TProductBoxMetricMatrix &Metrics, int MaxBoxVariants,
                                   double AllowedDegradationPercent);

// One size considered in one greedy step.
struct TGroupCandidate
{
    int CandidateIndex = 0;
    int CoverageCount = 0;        // still ungrouped products that accept the size
    double WeightedCriterion = 0; // their criterion in this size times their weight, summed
};

// A wider coverage is better; on equal coverage the smaller weighted criterion.
bool IsBetterGroupCandidate(const TGroupCandidate &A, const TGroupCandidate &B);
// Orders the list best first by exchanging entries: position i takes every later entry that is
// better than the one it holds. Entries that are equally good keep the order this leaves them in.
void SortGroupCandidates(std::vector<TGroupCandidate> &List);

// Grouping assignment of a product: the candidate index of its group, or one of these.
inline constexpr int GroupAssignmentUngrouped = -1;
inline constexpr int GroupAssignmentUnmatched = -2;

struct TProductGrouping
{
    std::vector<int> Assignment; // one per product
    double TotalCriterion = 0;   // the weighted criteria of all groups, summed
};

// The best of GroupingVariantCount greedy variants (below 1 counts as 1); on equal totals the
// earlier variant. No value when no variant groups every matched product: the remaining
// products accept no size, or the variant's first pick lies beyond the list. Weights has one
// normalised weight per product (unmatched products 0).
std::optional<TProductGrouping> GroupProducts(const TProductBoxMetricMatrix &Metrics, const TAcceptedSizes &Accepted,
                                              const std::vector<double> &Weights, int GroupingVariantCount);

} // namespace Quorvik
