#include "geometry/RectangleRecursion.h"

#include <algorithm>

namespace Quorvik {

namespace {

constexpr long long MaxTabulatedSize = 1 << 18;

// The waste of bars k × 1 in a container whose sides leave the remainders r and s (Barnes).
long long CornerWaste(long long r, long long s, long long k)
{
    return r + s <= k ? r * s : (k - r) * (k - s);
}

// The least area that bars k × 1 (either way round) must leave empty in x × y (Barnes).
long long BarWaste(long long x, long long y, long long k)
{
    if (x < k && y < k)
        return x * y;
    if (x < k)
        return x * (y % k);
    if (y < k)
        return y * (x % k);
    return CornerWaste(x % k, y % k, k);
}

} // namespace

TRectangleRecursion::TRectangleRecursion(long long X, long long Y, long long L, long long W, long long StepBudget)
    : FX(X), FY(Y), FL(L), FW(W), FStepsLeft(StepBudget)
{
    FUsableX = Normalise(X);
    FUsableY = Normalise(Y);
}

long long TRectangleRecursion::Normalise(long long Value) const
{
    if (Value >= 0 && Value < static_cast<long long>(FLargestSum.size()))
        return FLargestSum[static_cast<std::size_t>(Value)];
    if (!FSums.empty() && Value <= FSums.back())
        return *(std::upper_bound(FSums.begin(), FSums.end(), Value) - 1);
    long long Best = 0;
    for (long long i = 0; i * FL <= Value; ++i)
        Best = std::max(Best, i * FL + (Value - i * FL) / FW * FW);
    return Best;
}

int TRectangleRecursion::Bound(long long x, long long y) const
{
    if (x < FW || y < FW)
        return 0;
    // Too narrow to turn an item: the grid is optimal.
    if (y < FL)
        return static_cast<int>((x / FL) * (y / FW));
    if (x < FL)
        return static_cast<int>((x / FW) * (y / FL));
    // Both sides reach L here: the waste of each kind of bar only needs the remainders.
    const long long Size = static_cast<long long>(FRemainders.size());
    if (x < Size && y < Size) {
        const TRemainders &Rx = FRemainders[static_cast<std::size_t>(x)];
        const TRemainders &Ry = FRemainders[static_cast<std::size_t>(y)];
        const long long Waste = std::max(CornerWaste(Rx.OfL, Ry.OfL, FL), CornerWaste(Rx.OfW, Ry.OfW, FW));
        return static_cast<int>((x * y - Waste) / (FL * FW));
    }
    const long long Waste = std::max(BarWaste(x, y, FL), BarWaste(x, y, FW));
    return static_cast<int>((x * y - Waste) / (FL * FW));
}

bool TRectangleRecursion::Spend(long long Steps)
{
    if (FStepsLeft < Steps)
        return false;
    FStepsLeft -= Steps;
    return true;
}

const std::vector<int> &TRectangleRecursion::RasterPoints(long long x)
{
    const auto Found = FRaster.find(x);
    if (Found != FRaster.end())
        return Found->second;
    std::vector<int> Points;
    for (const int s : FSums) {
        if (s > x)
            break;
        const long long p = Normalise(x - s);
        if (p > 0 && p < x)
            Points.push_back(static_cast<int>(p));
    }
    std::sort(Points.begin(), Points.end());
    Points.erase(std::unique(Points.begin(), Points.end()), Points.end());
    return FRaster.emplace(x, std::move(Points)).first->second;
}

const std::vector<int> &TRectangleRecursion::LPoints(long long x, long long Far)
{
    const std::uint64_t Key = (static_cast<std::uint64_t>(x) << 32) | static_cast<std::uint64_t>(Far);
    const auto Found = FLPoints.find(Key);
    if (Found != FLPoints.end())
        return Found->second;
    std::vector<int> Points = RasterPoints(x);
    for (const int p : RasterPoints(Far))
        if (p < x)
            Points.push_back(p);
    std::sort(Points.begin(), Points.end());
    Points.erase(std::unique(Points.begin(), Points.end()), Points.end());
    return FLPoints.emplace(Key, std::move(Points)).first->second;
}

int TRectangleRecursion::Solve()
{
    FMemory.clear();
    FSums.clear();
    const long long Longer = std::max(FUsableX, FUsableY);
    for (long long i = 0; i * FL <= Longer; ++i)
        for (long long j = 0; i * FL + j * FW <= Longer; ++j)
            FSums.push_back(static_cast<int>(i * FL + j * FW));
    std::sort(FSums.begin(), FSums.end());
    FSums.erase(std::unique(FSums.begin(), FSums.end()), FSums.end());
    // The cuts ask for the largest sum below a size all the time: a table of them where the
    // container is small enough in units.
    // The same for the remainders of a size by the item's sides, which the bounds ask for.
    FLargestSum.clear();
    FRemainders.clear();
    if (Longer <= MaxTabulatedSize) {
        FLargestSum.resize(static_cast<std::size_t>(Longer) + 1);
        FRemainders.resize(FLargestSum.size());
        std::size_t Next = 0;
        int Largest = 0;
        TRemainders Remainders;
        for (std::size_t v = 0; v < FLargestSum.size(); ++v) {
            while (Next < FSums.size() && FSums[Next] <= static_cast<long long>(v))
                Largest = FSums[Next++];
            FLargestSum[v] = Largest;
            FRemainders[v] = Remainders;
            Remainders.OfL = Remainders.OfL + 1 == FL ? 0 : Remainders.OfL + 1;
            Remainders.OfW = Remainders.OfW + 1 == FW ? 0 : Remainders.OfW + 1;
        }
    }
    // Guillotine cuts first: cheap, and they give every part a good pattern before the budget
    // goes to the five-block cuts.
    // A third of the budget is kept for the L-approach.
    const long long Reserve = FStepsLeft / 3;
    FStepsLeft -= Reserve;
    SolvePart(FUsableX, FUsableY, false);
    const int Cuts = SolvePart(FUsableX, FUsableY, true);
    // The L-approach where the cuts did not prove the count.
    FStepsLeft += Reserve;
    FLMemory.clear();
    FRectangleMemory.clear();
    if (Cuts < UpperBound())
        SolveRectangle(FUsableX, FUsableY);
    // A part solved again later in the L-approach may hold more than the pattern that used it
    // counted: the pattern built is what counts.
    FCells.clear();
    BuildRectangle(FUsableX, FUsableY, 0, 0, FCells);
    const int Count = static_cast<int>(FCells.size());
    FProven = Count >= UpperBound();
    return Count;
}

int TRectangleRecursion::SolvePart(long long x, long long y, bool FiveBlocks)
{
    if (x < FW || y < FW)
        return 0;
    const std::uint64_t Key = (static_cast<std::uint64_t>(x) << 32) | static_cast<std::uint64_t>(y);
    const int Upper = Bound(x, y);
    TEntry Best;
    const auto Found = FMemory.find(Key);
    if (Found != FMemory.end()) {
        if (Found->second.FiveBlocks || !FiveBlocks || Found->second.Count >= Upper || FStepsLeft <= 0)
            return Found->second.Count;
        Best = Found->second; // the guillotine pattern, to be improved by five-block cuts
    } else {
        Best.Count = static_cast<int>((x / FL) * (y / FW));
        const int Turned = static_cast<int>((x / FW) * (y / FL));
        if (Turned > Best.Count) {
            Best.Count = Turned;
            Best.Kind = EKind::kHomogeneousShort;
        }
    }
    const auto Improve = [&](int Count, EKind Kind, int A, int B, int C, int D) {
        if (Count > Best.Count)
            Best = TEntry{Count, false, Kind, A, B, C, D};
        return Best.Count >= Upper;
    };

    if (Best.Count < Upper && Spend(1)) {
        const std::vector<int> &Rx = RasterPoints(x);
        const std::vector<int> &Ry = RasterPoints(y);
        // Guillotine cuts: by symmetry the first part is the smaller one.
        bool Done = false;
        for (const int r : Rx) {
            if (2 * r > x || Done || !Spend(1))
                break;
            const long long Rest = Normalise(x - r);
            if (Bound(r, y) + Bound(Rest, y) <= Best.Count)
                continue;
            Done = Improve(SolvePart(r, y, FiveBlocks) + SolvePart(Rest, y, FiveBlocks), EKind::kVertical, r, 0, 0, 0);
        }
        for (const int r : Ry) {
            if (2 * r > y || Done || !Spend(1))
                break;
            const long long Rest = Normalise(y - r);
            if (Bound(x, r) + Bound(x, Rest) <= Best.Count)
                continue;
            Done =
                Improve(SolvePart(x, r, FiveBlocks) + SolvePart(x, Rest, FiveBlocks), EKind::kHorizontal, r, 0, 0, 0);
        }
        // First-order non-guillotine cuts: blocks 1 (x1 × y2) and 4 (x2 × (y − y2)) on the left,
        // 2 ((x − x1) × y1) and 3 ((x − x2) × (y − y1)) on the right, 5 in the middle. Their
        // mirror images hold as many, so one handedness is enough.
        for (std::size_t i1 = 0; i1 < Rx.size() && FiveBlocks && !Done; ++i1) {
            const long long x1 = Rx[i1];
            for (std::size_t i2 = i1 + 1; i2 < Rx.size() && !Done; ++i2) {
                const long long x2 = Rx[i2];
                for (std::size_t j1 = 0; j1 < Ry.size() && !Done; ++j1) {
                    const long long y1 = Ry[j1];
                    for (std::size_t j2 = j1 + 1; j2 < Ry.size() && !Done; ++j2) {
                        if (!Spend(1)) {
                            Done = true;
                            break;
                        }
                        const long long y2 = Ry[j2];
                        const long long w1 = x1, h1 = y2;
                        const long long w2 = Normalise(x - x1), h2 = y1;
                        const long long w3 = Normalise(x - x2), h3 = Normalise(y - y1);
                        const long long w4 = x2, h4 = Normalise(y - y2);
                        const long long w5 = Normalise(x2 - x1), h5 = Normalise(y2 - y1);
                        if (Bound(w1, h1) + Bound(w2, h2) + Bound(w3, h3) + Bound(w4, h4) + Bound(w5, h5) <= Best.Count)
                            continue;
                        const int Count = SolvePart(w1, h1, true) + SolvePart(w2, h2, true) + SolvePart(w3, h3, true) +
                                          SolvePart(w4, h4, true) + SolvePart(w5, h5, true);
                        Done = Improve(Count, EKind::kFiveBlock, static_cast<int>(x1), static_cast<int>(x2),
                                       static_cast<int>(y1), static_cast<int>(y2));
                    }
                }
            }
        }
    }
    Best.FiveBlocks = FiveBlocks;
    FMemory[Key] = Best;
    return Best.Count;
}

void TRectangleRecursion::BuildPart(long long x, long long y, long long OffsetX, long long OffsetY,
                                    std::vector<TUnitRectangle> &Cells) const
{
    if (x < FW || y < FW)
        return;
    const auto Found = FMemory.find((static_cast<std::uint64_t>(x) << 32) | static_cast<std::uint64_t>(y));
    if (Found == FMemory.end())
        return;
    const TEntry &Entry = Found->second;
    switch (Entry.Kind) {
    case EKind::kHomogeneousLong:
    case EKind::kHomogeneousShort: {
        const bool LongAlongX = Entry.Kind == EKind::kHomogeneousLong;
        const long long CellX = LongAlongX ? FL : FW;
        const long long CellY = LongAlongX ? FW : FL;
        for (long long j = 0; (j + 1) * CellY <= y; ++j)
            for (long long i = 0; (i + 1) * CellX <= x; ++i)
                Cells.push_back({OffsetX + i * CellX, OffsetY + j * CellY, LongAlongX});
        break;
    }
    case EKind::kVertical:
        BuildPart(Entry.A, y, OffsetX, OffsetY, Cells);
        BuildPart(Normalise(x - Entry.A), y, OffsetX + Entry.A, OffsetY, Cells);
        break;
    case EKind::kHorizontal:
        BuildPart(x, Entry.A, OffsetX, OffsetY, Cells);
        BuildPart(x, Normalise(y - Entry.A), OffsetX, OffsetY + Entry.A, Cells);
        break;
    case EKind::kFiveBlock: {
        const long long x1 = Entry.A, x2 = Entry.B, y1 = Entry.C, y2 = Entry.D;
        BuildPart(x1, y2, OffsetX, OffsetY, Cells);
        BuildPart(Normalise(x - x1), y1, OffsetX + x1, OffsetY, Cells);
        BuildPart(Normalise(x - x2), Normalise(y - y1), OffsetX + x2, OffsetY + y1, Cells);
        BuildPart(x2, Normalise(y - y2), OffsetX, OffsetY + y2, Cells);
        BuildPart(Normalise(x2 - x1), Normalise(y2 - y1), OffsetX + x1, OffsetY + y1, Cells);
        break;
    }
    }
}

} // namespace Quorvik
