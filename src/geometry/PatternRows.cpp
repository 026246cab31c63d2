#include "geometry/PatternRows.h"

#include "geometry/PackableSizes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Quorvik {

namespace {

constexpr double Sqrt3 = std::numbers::sqrt3;
// Rows and items that exactly fill a side must not be lost to rounding.
constexpr double FitTolerance = 1e-6;
// The two-row lattices try rows of up to this many items fewer than a full row.
constexpr int LatticeDepth = 3;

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

    const std::vector<TStackProfile> &Profiles() const { return FProfiles; }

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
};

// A block of rows: which family and how many rows.
struct TBlockChoice
{
    int Item = -1;
    int Profile = -1;
    int Rows = 0;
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
    for (std::size_t f = 0; f < Families.size(); ++f) {
        const std::vector<TStackProfile> &Profiles = Families[f].Profiles();
        for (std::size_t p = 0; p < Profiles.size(); ++p)
            for (std::size_t j = 0; j < Profiles[p].Heights.size(); ++j)
                All.push_back({Profiles[p].Counts[j],
                               Profiles[p].Heights[j],
                               {static_cast<int>(f), static_cast<int>(p), static_cast<int>(j) + 1}});
    }
    std::stable_sort(All.begin(), All.end(),
                     [](const TBlockHeight &A, const TBlockHeight &B) { return A.Count < B.Count; });
    std::vector<TBlockHeight> Lowest;
    for (const TBlockHeight &Block : All) {
        if (Lowest.empty() || Lowest.back().Count != Block.Count)
            Lowest.push_back(Block);
        else if (Block.Height < Lowest.back().Height)
            Lowest.back() = Block;
    }
    return Lowest;
}

TDirectionChoice BestInDirection(std::vector<TRowFamilies> &Families, double A)
{
    // Lowest[i]: the lowest block holding at least the i-th count of a block (its height grows
    // with i; of equal heights the one of more items). The blocks are few (one per row of a
    // profile), the counts up to millions: only the counts of blocks are visited. Two blocks fit
    // when their heights add up to at most A.
    std::vector<TBlockHeight> Lowest = LowestBlocks(Families);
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
TDirectionChoice BestInDirectionAtMost(std::vector<TRowFamilies> &Families, double A, int Most)
{
    TDirectionChoice Best;
    if (Most < 1)
        return Best;
    // Only the counts that blocks have are visited, in descending order.
    std::vector<TBlockHeight> Lowest = LowestBlocks(Families);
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

} // namespace

int PackRowItems(const std::vector<TRowItem> &Items, double X, double Y, std::vector<TRowPlacement> *Placements,
                 int Most)
{
    if (Placements)
        Placements->clear();
    // The sizes the packers accept (PackableSizes.h) keep the rows, their items and every count
    // of a layer inside the integers and the work of a call short.
    for (const TRowItem &Item : Items)
        if (!IsPackableLayer(X, Y, {Item.Size}))
            return 0;
    int BestCount = 0;
    int BestDirection = -1;
    TDirectionChoice BestChoice;
    std::vector<TRowFamilies> BestFamilies;
    // Direction 0: rows along Y, stacked along X; direction 1: rows along X, stacked along Y.
    for (int Direction = 0; Direction < 2; ++Direction) {
        const double A = Direction == 0 ? X : Y;
        const double B = Direction == 0 ? Y : X;
        std::vector<TRowFamilies> Families;
        Families.reserve(Items.size());
        for (const TRowItem &Item : Items)
            Families.emplace_back(Item, A, B);
        TDirectionChoice Choice = BestInDirection(Families, A);
        if (Choice.Count > Most)
            Choice = BestInDirectionAtMost(Families, A, Most);
        if (Choice.Count > BestCount) {
            BestCount = Choice.Count;
            BestDirection = Direction;
            BestChoice = Choice;
            if (Placements)
                BestFamilies = std::move(Families);
        }
    }
    if (!Placements || BestCount == 0)
        return BestCount;

    double Offset = 0;
    for (const TBlockChoice &Block : {BestChoice.First, BestChoice.Second}) {
        if (Block.Item < 0)
            continue;
        TRowFamilies &Families = BestFamilies[Block.Item];
        const TStackProfile &Profile = Families.Profiles()[Block.Profile];
        std::vector<std::pair<double, double>> Centres;
        Families.Place(Profile, Block.Rows, Offset, Centres);
        const TRowItem &Item = Items[Block.Item];
        const bool CornerAcross = Item.Shape == ERowItemShape::risHexagonCornerAcross;
        const bool CornerAlong = Item.Shape == ERowItemShape::risHexagonCornerAlong;
        for (const auto &[Across, Along] : Centres) {
            if (BestDirection == 0)
                Placements->push_back({Across, Along, CornerAcross});
            else
                Placements->push_back({Along, Across, CornerAlong});
        }
        Offset += Profile.Heights[Block.Rows - 1];
    }
    return BestCount;
}

} // namespace Quorvik
