#include "geometry/PatternRows.h"

#include "geometry/PackableSizes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <queue>
#include <tuple>

namespace Quorvik {

namespace {

constexpr double Sqrt3 = std::numbers::sqrt3;
// Rows and items that exactly fill a side must not be lost to rounding.
constexpr double FitTolerance = 1e-6;
// The two-row lattices try rows of up to this many items fewer than a full row.
constexpr int LatticeDepth = 3;
// The stacks of mixed row types visit at most this many states of the height programme (layers
// of thousands of small items keep their two-type stacks and stay quick).
constexpr std::size_t MostStackStates = 64;
// The widths, in items, of the strips of rows of the other direction tried beside a block: rows
// of one and two items shifted by half an item, and of two straight (a strip of single items
// seldom beats the block's own rows, and each strip tried costs a stack of its own).
constexpr double StripWidths[] = {1.5, 2, 2.5};
// Layers of more items than this keep the stacks of two row types alike across the layer: one
// item more is little there, the search visits many such layers, and the mixed stacks and strips
// of larger layers would cost the search more than a third of its time.
constexpr int MostItemsForMixedRows = 24;

// The extent of an item across the rows and along them (also its least pitch in a row).
double ExtentAcross(const TRowItem &Item)
{
    switch (Item.Shape) {
    case ERowItemShape::risCircle:
        return Item.Size;
    case ERowItemShape::risHexagonCornerAcross:
        return 2 * Item.Size;
    case ERowItemShape::risHexagonCornerAlong:
        return Sqrt3 * Item.Size;
    }
    return 0;
}

double ExtentAlong(const TRowItem &Item)
{
    switch (Item.Shape) {
    case ERowItemShape::risCircle:
        return Item.Size;
    case ERowItemShape::risHexagonCornerAcross:
        return Sqrt3 * Item.Size;
    case ERowItemShape::risHexagonCornerAlong:
        return 2 * Item.Size;
    }
    return 0;
}

// The least distance across the rows between the centres of two items whose centres lie Offset
// apart along the rows: the edge of the doubled item (the difference body of two items).
double Clearance(const TRowItem &Item, double Offset)
{
    const double d = std::abs(Offset);
    const double a = Item.Size;
    switch (Item.Shape) {
    case ERowItemShape::risCircle:
        return d >= a ? 0 : std::sqrt(a * a - d * d);
    case ERowItemShape::risHexagonCornerAcross:
        // Corners across: flat sides touch along the rows, slanted sides slide on each other.
        return d >= Sqrt3 * a ? 0 : 2 * a - d / Sqrt3;
    case ERowItemShape::risHexagonCornerAlong:
        if (d <= a)
            return Sqrt3 * a;
        return d >= 2 * a ? 0 : Sqrt3 * (2 * a - d);
    }
    return 0;
}

using TRowType = std::vector<double>; // centres along the row, ascending

// Count items from First at Pitch that fit up to Last (within the tolerance).
TRowType MakeRow(double First, double Pitch, int Count, double Last)
{
    TRowType Row;
    for (int i = 0; i < Count; ++i) {
        const double Centre = First + i * Pitch;
        if (Centre > Last + FitTolerance)
            break;
        Row.push_back(std::min(Centre, Last));
    }
    return Row;
}

// One row stack: the rows of a pair of row types alternating, and how high j rows reach.
struct TStackProfile
{
    int TypeA = 0;
    int TypeB = 0;
    std::vector<double> Heights; // Heights[j]: the extent across of the first j + 1 rows
    std::vector<int> Counts;     // Counts[j]: the items in them
};

// The row families of one item shape with the rows along a side of length B, stacked across a
// side of length A.
// A state of the stacks of mixed row types: the last row (its type and where its centres lie
// across), the items so far and the state before it.
struct TStackState
{
    double Position = 0;
    int Count = 0;
    int Type = 0;
    int Previous = -1;
};

class TRowFamilies
{
public:
    TRowFamilies(const TRowItem &Item, double A, double B) : FItem(Item)
    {
        MakeTypes(B);
        const int n = static_cast<int>(FTypes.size());
        FSeparation.assign(static_cast<std::size_t>(n) * n, -1);
        for (const auto &[a, b] : FPairs)
            FProfiles.push_back(Stack(a, b, A));
    }

    // The most items of a single profile (the first profile of them).
    int BestProfile(int &Profile) const
    {
        int Most = 0;
        for (std::size_t p = 0; p < FProfiles.size(); ++p)
            if (!FProfiles[p].Counts.empty() && FProfiles[p].Counts.back() > Most) {
                Most = FProfiles[p].Counts.back();
                Profile = static_cast<int>(p);
            }
        return Most;
    }

    const std::vector<TStackProfile> &Profiles() const { return FProfiles; }
    const std::vector<TStackState> &States() const { return FStates; }
    // The states that ended a stack of mixed rows (no stack of the same last type is lower and
    // holds as many items).
    const std::vector<int> &MixedEnds() const { return FMixedEnds; }

    // The height of the stack that ends in a state.
    double StateHeight(int State) const { return FStates[State].Position + ExtentAcross(FItem) / 2; }

    // The centres of the stack that ends in a state.
    void PlaceState(int State, double Offset, std::vector<std::pair<double, double>> &Centres) const
    {
        std::vector<int> Rows;
        for (int s = State; s >= 0; s = FStates[s].Previous)
            Rows.push_back(s);
        for (auto Row = Rows.rbegin(); Row != Rows.rend(); ++Row)
            for (const double Along : FTypes[FStates[*Row].Type])
                Centres.emplace_back(Offset + FStates[*Row].Position, Along);
    }

    // The centres (across, along) of the first Rows rows of a profile, the first row at Offset.
    void Place(const TStackProfile &Profile, int Rows, double Offset, std::vector<std::pair<double, double>> &Centres)
    {
        double Previous = 0;
        double BeforePrevious = 0;
        for (int k = 0; k < Rows; ++k) {
            const double Across = RowPosition(Profile.TypeA, Profile.TypeB, k, Previous, BeforePrevious);
            for (const double Along : FTypes[k % 2 == 0 ? Profile.TypeA : Profile.TypeB])
                Centres.emplace_back(Offset + Across, Along);
            BeforePrevious = Previous;
            Previous = Across;
        }
    }

    // Stacks of any sequence of the row types by a programme over the height: a state is the
    // last row's type and its place across, a row of any type goes next as close as the rows
    // before it allow, and states are visited from the lowest place up, so a state is kept only
    // when no state of the same last type at a place no higher holds as many items. A state that
    // cannot reach more than Best items in the rest of the height A is kept but not continued.
    // False when no stack can hold more than Best (nothing is added).
    bool StackMixedRows(double A, int Best)
    {
        // The rows of a full row's items, shifted or spread, and of one fewer (the lattices of
        // rows spaced wider pair only with each other).
        const int n = FBaseTypes;
        const double Half = ExtentAcross(FItem) / 2;
        const double Reach = ExtentAcross(FItem);
        if (n < 2 || 2 * Half > A + FitTolerance)
            return false;
        // Any three rows in a row advance at least Step from the first to the third.
        std::vector<double> FromLeast(static_cast<std::size_t>(n), Reach);
        std::vector<double> ToLeast(static_cast<std::size_t>(n), Reach);
        std::size_t Widest = 0;
        for (int i = 0; i < n; ++i) {
            Widest = std::max(Widest, FTypes[i].size());
            for (int j = 0; j < n; ++j) {
                FromLeast[i] = std::min(FromLeast[i], Separation(i, j));
                ToLeast[j] = std::min(ToLeast[j], Separation(i, j));
            }
        }
        double Step = Reach;
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < n; ++k)
                Step = std::min(Step, std::max(FromLeast[i] + ToLeast[k], Separation(i, k)));
        if (!(Step > FitTolerance))
            return false;
        const auto Reachable = [&](double Position, int Count) {
            const double Rows = 2 * std::floor((A - Half - Position + FitTolerance) / Step) + 1;
            return Count + Rows * static_cast<double>(Widest);
        };
        if (Reachable(Half, static_cast<int>(Widest)) <= Best)
            return false;
        // Lowest place first; of equal places the most items, then the state made first.
        using TQueued = std::tuple<double, int, int>; // place, −items, state
        std::priority_queue<TQueued, std::vector<TQueued>, std::greater<>> Queue;
        const auto Push = [&](const TStackState &State) {
            FStates.push_back(State);
            Queue.emplace(State.Position, -State.Count, static_cast<int>(FStates.size()) - 1);
        };
        std::vector<int> Reached(static_cast<std::size_t>(n), 0);
        for (int t = 0; t < n; ++t)
            Push({Half, static_cast<int>(FTypes[t].size()), t, -1});
        while (!Queue.empty() && FMixedEnds.size() < MostStackStates) {
            const int s = std::get<2>(Queue.top());
            Queue.pop();
            const TStackState State = FStates[s];
            if (Reached[State.Type] >= State.Count)
                continue;
            Reached[State.Type] = State.Count;
            FMixedEnds.push_back(s);
            if (Reachable(State.Position, State.Count) <= Best)
                continue;
            for (int u = 0; u < n; ++u) {
                // Clear of every row within reach of the new one.
                double Position = State.Position + Separation(State.Type, u);
                for (int r = State.Previous; r >= 0 && FStates[r].Position + Reach > Position; r = FStates[r].Previous)
                    Position = std::max(Position, FStates[r].Position + Separation(FStates[r].Type, u));
                const int Count = State.Count + static_cast<int>(FTypes[u].size());
                if (Position + Half > A + FitTolerance || Reached[u] >= Count)
                    continue;
                Push({Position, Count, u, s});
            }
        }
        return true;
    }

private:
    void AddType(TRowType Row)
    {
        if (Row.empty())
            return;
        for (std::size_t i = 0; i < FTypes.size(); ++i)
            if (FTypes[i] == Row)
                return;
        FTypes.push_back(std::move(Row));
    }

    int FindType(const TRowType &Row) const
    {
        for (std::size_t i = 0; i < FTypes.size(); ++i)
            if (FTypes[i] == Row)
                return static_cast<int>(i);
        return -1;
    }

    void MakeTypes(double B)
    {
        const double e = ExtentAlong(FItem);
        const double p = e;
        if (!(e > 0) || B + FitTolerance < e)
            return;
        const double First = e / 2;
        const double Last = std::max(B - e / 2, First);
        const double Span = Last - First; // room for the centres
        const int n = static_cast<int>(std::floor((Span + FitTolerance) / p)) + 1;
        const double rem = std::max(Span - (n - 1) * p, 0.0);
        AddType(MakeRow(First, p, n, Last));
        AddType(MakeRow(First + rem, p, n, Last));
        AddType(MakeRow(First + rem / 2, p, n, Last));
        AddType(MakeRow(First + p / 2, p, n, Last));
        if (n >= 2) {
            const double q = Span / (n - 1);
            AddType(MakeRow(First, q, n, Last));
            AddType(MakeRow(First + q / 2, q, n - 1, Last));
        }
        {
            const double q = Span / (n - 0.5);
            if (q + FitTolerance >= p) {
                AddType(MakeRow(First, q, n, Last));
                AddType(MakeRow(First + q / 2, q, n, Last));
            }
        }
        // Every base type with every other one, in both orders.
        const int Base = static_cast<int>(FTypes.size());
        FBaseTypes = Base;
        for (int a = 0; a < Base; ++a)
            for (int b = 0; b < Base; ++b)
                FPairs.emplace_back(a, b);
        // Two-row lattices: m items spaced wider and shifted by half the spacing in the next row.
        for (int m = n - 1; m >= std::max(1, n - LatticeDepth); --m) {
            const auto AddLattice = [&](TRowType First, TRowType Second) {
                AddType(First);
                AddType(Second);
                const int a = FindType(First);
                const int b = FindType(Second);
                if (a < 0 || b < 0)
                    return;
                for (const auto &Pair : {std::pair{a, b}, std::pair{b, a}, std::pair{a, a}})
                    if (std::find(FPairs.begin(), FPairs.end(), Pair) == FPairs.end())
                        FPairs.push_back(Pair);
            };
            const double q = Span / (m - 0.5);
            AddLattice(MakeRow(First, q, m, Last), MakeRow(First + q / 2, q, m, Last));
            if (m >= 2) {
                const double q2 = Span / (m - 1);
                AddLattice(MakeRow(First, q2, m, Last), MakeRow(First + q2 / 2, q2, m - 1, Last));
            }
        }
    }

    // The least distance across from a row of type i to a later row of type j.
    double Separation(int i, int j)
    {
        double &Cached = FSeparation[static_cast<std::size_t>(i) * FTypes.size() + j];
        if (Cached >= 0)
            return Cached;
        const double Reach = ExtentAlong(FItem);
        const TRowType &Ti = FTypes[i];
        const TRowType &Tj = FTypes[j];
        double Most = 0;
        for (const double u : Ti) {
            auto v = std::lower_bound(Tj.begin(), Tj.end(), u - Reach);
            for (; v != Tj.end() && *v < u + Reach; ++v)
                Most = std::max(Most, Clearance(FItem, *v - u));
        }
        Cached = Most;
        return Most;
    }

    double RowPosition(int a, int b, int k, double Previous, double BeforePrevious)
    {
        const double Half = ExtentAcross(FItem) / 2;
        if (k == 0)
            return Half;
        const int Current = k % 2 == 0 ? a : b;
        const int Last = k % 2 == 0 ? b : a;
        double Position = Previous + Separation(Last, Current);
        if (k >= 2)
            Position = std::max(Position, BeforePrevious + Separation(Current, Current));
        return Position;
    }

    TStackProfile Stack(int a, int b, double A)
    {
        TStackProfile Profile;
        Profile.TypeA = a;
        Profile.TypeB = b;
        const double Half = ExtentAcross(FItem) / 2;
        // Room for the rows a stack usually has (seldom more than two per item across) is taken
        // at once: the search builds many stacks.
        const double Rows = std::min(2 * A / ExtentAcross(FItem) + 2, 64.0);
        Profile.Heights.reserve(static_cast<std::size_t>(Rows));
        Profile.Counts.reserve(static_cast<std::size_t>(Rows));
        double Previous = 0;
        double BeforePrevious = 0;
        int Count = 0;
        for (int k = 0;; ++k) {
            const double Across = RowPosition(a, b, k, Previous, BeforePrevious);
            if (Across + Half > A + FitTolerance)
                break;
            Count += static_cast<int>(FTypes[k % 2 == 0 ? a : b].size());
            Profile.Heights.push_back(Across + Half);
            Profile.Counts.push_back(Count);
            BeforePrevious = Previous;
            Previous = Across;
        }
        return Profile;
    }

    TRowItem FItem;
    std::vector<TRowType> FTypes;
    std::vector<std::pair<int, int>> FPairs;
    std::vector<double> FSeparation;
    std::vector<TStackProfile> FProfiles;
    int FBaseTypes = 0; // the types before the two-row lattices
    std::vector<TStackState> FStates;
    std::vector<int> FMixedEnds;
};

// A block of rows: which family and either how many rows of a profile or the state that ends a
// stack of mixed rows.
struct TBlockChoice
{
    int Item = -1;
    int Profile = -1;
    int Rows = 0;
    int State = -1;
};

// The best stacks of one direction of the rows: a single block, or two blocks one above the
// other (a guillotine cut across), each a stack of its own family.
struct TDirectionChoice
{
    int Count = 0;
    TBlockChoice First;
    TBlockChoice Second;
};

// One block of a stack: its items, its height and where it is.
struct TBlockHeight
{
    int Count = 0;
    double Height = 0;
    TBlockChoice Block;
};

// The lowest block of each count, in ascending counts; of equal heights the first in the order of
// the families, profiles and rows.
std::vector<TBlockHeight> LowestBlocks(std::vector<TRowFamilies> &Families)
{
    std::vector<TBlockHeight> All;
    std::size_t Blocks = 0;
    for (const TRowFamilies &Family : Families)
        for (const TStackProfile &Profile : Family.Profiles())
            Blocks += Profile.Heights.size();
    All.reserve(Blocks);
    for (std::size_t f = 0; f < Families.size(); ++f) {
        const std::vector<TStackProfile> &Profiles = Families[f].Profiles();
        for (std::size_t p = 0; p < Profiles.size(); ++p)
            for (std::size_t j = 0; j < Profiles[p].Heights.size(); ++j)
                All.push_back({Profiles[p].Counts[j],
                               Profiles[p].Heights[j],
                               {static_cast<int>(f), static_cast<int>(p), static_cast<int>(j) + 1}});
    }
    // Of equal counts the lowest, the first of equal heights: by buckets of counts where the counts
    // are few (most layers), else by a stable sort; both give the same blocks.
    int MostItems = 0;
    for (const TBlockHeight &Block : All)
        MostItems = std::max(MostItems, Block.Count);
    std::vector<TBlockHeight> Lowest;
    if (static_cast<std::size_t>(MostItems) <= 4 * All.size() + 1024) {
        std::vector<int> ByCount(static_cast<std::size_t>(MostItems) + 1, -1);
        for (std::size_t i = 0; i < All.size(); ++i) {
            int &Found = ByCount[All[i].Count];
            if (Found < 0 || All[i].Height < All[Found].Height)
                Found = static_cast<int>(i);
        }
        for (const int i : ByCount)
            if (i >= 0)
                Lowest.push_back(All[i]);
        return Lowest;
    }
    std::stable_sort(All.begin(), All.end(),
                     [](const TBlockHeight &A, const TBlockHeight &B) { return A.Count < B.Count; });
    for (const TBlockHeight &Block : All) {
        if (Lowest.empty() || Lowest.back().Count != Block.Count)
            Lowest.push_back(Block);
        else if (Block.Height < Lowest.back().Height)
            Lowest.back() = Block;
    }
    return Lowest;
}

// Lowest with the ends of the mixed stacks of family f: of equal counts the lower block, the
// one already there of equal heights.
std::vector<TBlockHeight> WithMixedEnds(const std::vector<TBlockHeight> &Lowest, const TRowFamilies &Family, int f)
{
    std::vector<TBlockHeight> Ends;
    for (const int s : Family.MixedEnds())
        Ends.push_back({Family.States()[s].Count, Family.StateHeight(s), {f, -1, 0, s}});
    std::stable_sort(Ends.begin(), Ends.end(),
                     [](const TBlockHeight &A, const TBlockHeight &B) { return A.Count < B.Count; });
    std::vector<TBlockHeight> Merged;
    auto Known = Lowest.begin();
    for (const TBlockHeight &End : Ends) {
        for (; Known != Lowest.end() && Known->Count < End.Count; ++Known)
            Merged.push_back(*Known);
        if (Known != Lowest.end() && Known->Count == End.Count) {
            Merged.push_back(*Known);
            ++Known;
        }
        if (!Merged.empty() && Merged.back().Count == End.Count) {
            if (End.Height < Merged.back().Height)
                Merged.back() = End;
        } else
            Merged.push_back(End);
    }
    Merged.insert(Merged.end(), Known, Lowest.end());
    return Merged;
}

TDirectionChoice BestInDirection(std::vector<TBlockHeight> Lowest, double A)
{
    // Lowest[i]: the lowest block holding at least the i-th count of a block (its height grows
    // with i; of equal heights the one of more items). The blocks are few (one per row of a
    // profile), the counts up to millions: only the counts of blocks are visited. Two blocks fit
    // when their heights add up to at most A.
    TDirectionChoice Best;
    if (Lowest.empty())
        return Best;
    for (std::size_t i = Lowest.size() - 1; i-- > 0;)
        if (Lowest[i + 1].Height <= Lowest[i].Height)
            Lowest[i] = Lowest[i + 1];
    Best.Count = Lowest.back().Count;
    Best.First = Lowest.back().Block;
    std::size_t Second = Lowest.size();
    for (std::size_t First = 0; First < Lowest.size(); ++First) {
        while (Second > 0 && Lowest[First].Height + Lowest[Second - 1].Height > A + FitTolerance)
            --Second;
        if (Second == 0)
            break;
        const TBlockHeight &Other = Lowest[Second - 1];
        if (Lowest[First].Count + Other.Count > Best.Count) {
            Best.Count = Lowest[First].Count + Other.Count;
            Best.First = Lowest[First].Block;
            Best.Second = Other.Block;
        }
    }
    return Best;
}

// The same stacks with at most Most items: the single block or the pair of blocks with the most
// items up to Most. Lowest[c] is the least height of a block of exactly c items; of equal counts
// the one found first (the larger block counting down) is kept.
TDirectionChoice BestInDirectionAtMost(std::vector<TBlockHeight> Lowest, double A, int Most)
{
    TDirectionChoice Best;
    if (Most < 1)
        return Best;
    // Only the counts that blocks have are visited, in descending order.
    const auto CountAbove = [&Lowest](int Count) {
        return std::upper_bound(Lowest.begin(), Lowest.end(), Count,
                                [](int C, const TBlockHeight &Block) { return C < Block.Count; });
    };
    Lowest.erase(CountAbove(Most), Lowest.end());
    // First is the larger block of a pair; the loops stop where no count above the best is left.
    for (auto First = Lowest.rbegin(); First != Lowest.rend(); ++First) {
        const int Count = First->Count;
        if (Count + std::min(Count, Most - Count) <= Best.Count)
            break;
        if (Count > Best.Count)
            Best = {Count, First->Block, {}};
        for (auto Second = std::make_reverse_iterator(CountAbove(std::min(Count, Most - Count)));
             Second != Lowest.rend() && Count + Second->Count > Best.Count; ++Second)
            if (First->Height + Second->Height <= A + FitTolerance) {
                Best = {Count + Second->Count, First->Block, Second->Block};
                break;
            }
    }
    return Best;
}

// Upper bound of the items of a family in W × H: for circles Oler's bound, hexagons cover their
// area without gaps at best.
double DensityBound(const TRowItem &Item, double W, double H)
{
    const double a = Item.Size;
    if (Item.Shape == ERowItemShape::risCircle) {
        if (!(W + FitTolerance >= a) || !(H + FitTolerance >= a))
            return 0;
        const double u = std::max(W - a, 0.0);
        const double v = std::max(H - a, 0.0);
        return 2 / Sqrt3 * u * v / (a * a) + (u + v) / a + 1 + FitTolerance;
    }
    return W * H / (1.5 * Sqrt3 * a * a) + FitTolerance;
}

// The row families of every item with the rows along B, stacked across A.
std::vector<TRowFamilies> MakeFamilies(const std::vector<TRowItem> &Items, double A, double B)
{
    std::vector<TRowFamilies> Families;
    Families.reserve(Items.size());
    for (const TRowItem &Item : Items)
        Families.emplace_back(Item, A, B);
    return Families;
}

// The layer of one direction of the rows (Direction 0: rows along Y, stacked along X; 1: rows
// along X, stacked along Y): one or two blocks of these rows, and where the blocks leave a strip
// Rest wide across the whole layer, the blocks of rows of the other direction in it (the rows
// along the strip).
struct TLayerChoice
{
    int Count = 0;
    int Direction = -1;
    TDirectionChoice Rows;
    double Rest = 0;
    TDirectionChoice RestRows;
};

// The best of one direction under the limit of Most items.
TDirectionChoice BestOfBlocks(const std::vector<TBlockHeight> &Lowest, double A, int Most)
{
    TDirectionChoice Choice = BestInDirection(Lowest, A);
    if (Choice.Count > Most)
        Choice = BestInDirectionAtMost(Lowest, A, Most);
    return Choice;
}

// A block of rows of one direction beside a strip of rows of the other, where the strip holds
// rows of one or two items along A, stacked across B (one or two blocks). For each of the
// StripWidths the strip is the room left by the block of most items that leaves at least that
// width; the block is the lowest of its count. Blocks whose count and the density bound of the
// strip cannot beat Best are skipped.
void BestSideBySide(const std::vector<TRowItem> &Items, std::vector<TBlockHeight> Lowest, double A, double B, int Most,
                    int Direction, TLayerChoice &Best)
{
    // Lowest[i] becomes the lowest block of at least its count, so the heights grow with i.
    for (std::size_t i = Lowest.size(); i-- > 1;)
        if (Lowest[i].Height <= Lowest[i - 1].Height)
            Lowest[i - 1] = Lowest[i];
    std::vector<double> Widths;
    for (const TRowItem &Item : Items)
        for (const double InRow : StripWidths)
            Widths.push_back(InRow * ExtentAlong(Item));
    std::sort(Widths.begin(), Widths.end());
    int Previous = -1;
    for (const double Width : Widths) {
        const auto Fits =
            std::upper_bound(Lowest.begin(), Lowest.end(), A - Width + FitTolerance,
                             [](double Height, const TBlockHeight &Block) { return Height < Block.Height; });
        if (Fits == Lowest.begin())
            break;
        const TBlockHeight &Block = *std::prev(Fits);
        const double Rest = A - Block.Height;
        if (Block.Count == Previous || Block.Count >= Most)
            continue;
        Previous = Block.Count;
        double Bound = 0;
        for (const TRowItem &Item : Items)
            Bound = std::max(Bound, DensityBound(Item, Rest, B));
        if (Block.Count + std::floor(Bound) <= Best.Count)
            continue;
        std::vector<TRowFamilies> Strip = MakeFamilies(Items, B, Rest);
        const TDirectionChoice RestRows = BestOfBlocks(LowestBlocks(Strip), B, Most - Block.Count);
        if (RestRows.Count > 0 && Block.Count + RestRows.Count > Best.Count)
            Best = {Block.Count + RestRows.Count, Direction, {Block.Count, Block.Block, {}}, Rest, RestRows};
    }
}

// Adds the items of the blocks of Choice to Placements: Across runs along X when AcrossIsX, and
// both start at the given offsets.
void PlaceBlocks(const std::vector<TRowItem> &Items, std::vector<TRowFamilies> &Families,
                 const TDirectionChoice &Choice, bool AcrossIsX, double OffsetAcross, double OffsetAlong,
                 std::vector<TRowPlacement> &Placements)
{
    double Offset = OffsetAcross;
    for (const TBlockChoice &Block : {Choice.First, Choice.Second}) {
        if (Block.Item < 0)
            continue;
        TRowFamilies &Family = Families[Block.Item];
        std::vector<std::pair<double, double>> Centres;
        if (Block.State >= 0) {
            Family.PlaceState(Block.State, Offset, Centres);
            Offset += Family.StateHeight(Block.State);
        } else {
            const TStackProfile &Profile = Family.Profiles()[Block.Profile];
            Family.Place(Profile, Block.Rows, Offset, Centres);
            Offset += Profile.Heights[Block.Rows - 1];
        }
        const TRowItem &Item = Items[Block.Item];
        const bool CornerAcross = Item.Shape == ERowItemShape::risHexagonCornerAcross;
        const bool CornerAlong = Item.Shape == ERowItemShape::risHexagonCornerAlong;
        for (const auto &[Across, Along] : Centres) {
            if (AcrossIsX)
                Placements.push_back({Across, Along + OffsetAlong, CornerAcross});
            else
                Placements.push_back({Along + OffsetAlong, Across, CornerAlong});
        }
    }
}

} // namespace

int PackRowItems(const std::vector<TRowItem> &Items, double X, double Y, std::vector<TRowPlacement> *Placements,
                 int Most, ERowConstructions Constructions)
{
    if (Placements)
        Placements->clear();
    // The sizes the packers accept (PackableSizes.h) keep the rows, their items and every count
    // of a layer inside the integers and the work of a call short.
    for (const TRowItem &Item : Items)
        if (!IsPackableLayer(X, Y, {Item.Size}))
            return 0;
    double Bound = 0;
    for (const TRowItem &Item : Items)
        Bound = std::max(Bound, DensityBound(Item, X, Y));
    TLayerChoice Best;
    // Direction 0: rows along Y, stacked along X; direction 1: rows along X, stacked along Y.
    std::vector<TRowFamilies> Families[2];
    std::vector<TBlockHeight> Lowest[2];
    const auto Across = [X, Y](int Direction) { return Direction == 0 ? X : Y; };
    const auto Along = [X, Y](int Direction) { return Direction == 0 ? Y : X; };
    const auto BestOfDirection = [&](int Direction) {
        const TDirectionChoice Choice = BestOfBlocks(Lowest[Direction], Across(Direction), Most);
        if (Choice.Count > Best.Count)
            Best = {Choice.Count, Direction, Choice, 0, {}};
    };
    for (int Direction = 0; Direction < 2; ++Direction) {
        Families[Direction] = MakeFamilies(Items, Across(Direction), Along(Direction));
        Lowest[Direction] = LowestBlocks(Families[Direction]);
        BestOfDirection(Direction);
    }
    // Where the layer may hold more: stacks of mixed row types, then a block beside a strip of
    // the other direction.
    const auto MayHoldMore = [&] {
        return Constructions == ERowConstructions::rcAll && Best.Count <= MostItemsForMixedRows &&
               Best.Count < std::min<double>(Most, std::floor(Bound));
    };
    // The mixed stacks are tried for the family and direction whose single stack holds the most.
    int MixedDirection = 0;
    std::size_t MixedFamily = 0;
    int MostInStack = -1;
    for (int Direction = 0; Direction < 2; ++Direction)
        for (std::size_t f = 0; f < Families[Direction].size(); ++f) {
            int Profile = -1;
            const int InStack = Families[Direction][f].BestProfile(Profile);
            if (InStack > MostInStack) {
                MostInStack = InStack;
                MixedDirection = Direction;
                MixedFamily = f;
            }
        }
    if (MayHoldMore() && MostInStack > 0 &&
        Families[MixedDirection][MixedFamily].StackMixedRows(Across(MixedDirection), Best.Count)) {
        Lowest[MixedDirection] =
            WithMixedEnds(Lowest[MixedDirection], Families[MixedDirection][MixedFamily], static_cast<int>(MixedFamily));
        BestOfDirection(MixedDirection);
    }
    for (int Direction = 0; Direction < 2 && MayHoldMore(); ++Direction)
        BestSideBySide(Items, Lowest[Direction], Across(Direction), Along(Direction), Most, Direction, Best);
    if (!Placements || Best.Count == 0)
        return Best.Count;

    const bool AcrossIsX = Best.Direction == 0;
    PlaceBlocks(Items, Families[Best.Direction], Best.Rows, AcrossIsX, 0, 0, *Placements);
    if (Best.Rest > 0) {
        std::vector<TRowFamilies> Strip = MakeFamilies(Items, Along(Best.Direction), Best.Rest);
        PlaceBlocks(Items, Strip, Best.RestRows, !AcrossIsX, 0, Across(Best.Direction) - Best.Rest, *Placements);
    }
    return Best.Count;
}

} // namespace Quorvik
