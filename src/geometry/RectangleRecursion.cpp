#include "geometry/RectangleRecursion.h"

#include <algorithm>

namespace Quorvik {

namespace {

// The least area that bars k × 1 (either way round) must leave empty in x × y (Barnes).
long long BarWaste(long long x, long long y, long long k)
{
    if (x < k && y < k)
        return x * y;
    if (x < k)
        return x * (y % k);
    if (y < k)
        return y * (x % k);
    const long long r = x % k;
    const long long s = y % k;
    return r + s <= k ? r * s : (k - r) * (k - s);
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
    // Guillotine cuts first: cheap, and they give every part a good pattern before the budget
    // goes to the five-block cuts.
    // A third of the budget is kept for the L-approach.
    const long long Reserve = FStepsLeft / 3;
    FStepsLeft -= Reserve;
    SolvePart(FUsableX, FUsableY, false);
    int Count = SolvePart(FUsableX, FUsableY, true);
    FProven = Count == UpperBound();
    // The L-approach where the cuts did not prove the count.
    FTwoLs = TEntry{};
    FStepsLeft += Reserve;
    if (!FProven) {
        if (SolveTwoLs() > Count) {
            Count = FTwoLs.Count;
            FProven = Count == UpperBound();
        } else {
            FTwoLs = TEntry{}; // the cuts' pattern stays
        }
    }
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

void TRectangleRecursion::Build(std::vector<TUnitRectangle> &Cells) const
{
    Cells.clear();
    if (FTwoLs.Kind != EKind::kL || FTwoLs.Count <= 0) {
        BuildPart(FUsableX, FUsableY, 0, 0, Cells);
        return;
    }
    // The first L in the corner at the origin, the second turned by 180° into the opposite one.
    const long long X = FUsableX, Y = FUsableY;
    const long long x1 = FTwoLs.A, y1 = FTwoLs.B, y2 = FTwoLs.C;
    BuildL(X, y2, x1, y1, 0, 0, Cells);
    BuildTurnedL(X, Normalise(Y - y1), Normalise(X - x1), Normalise(Y - y2), 0, 0, FX, FY, Cells);
}

std::uint64_t TRectangleRecursion::LKey(long long X, long long Y, long long x, long long y) const
{
    const auto Index = [&](long long v) {
        return static_cast<std::uint64_t>(std::lower_bound(FSums.begin(), FSums.end(), v) - FSums.begin());
    };
    return Index(X) << 48 | Index(Y) << 32 | Index(x) << 16 | Index(y);
}

int TRectangleRecursion::LBound(long long X, long long Y, long long x, long long y) const
{
    // Items may lie across any line through the L: its area, and the bound of the rectangle
    // around it.
    const long long Area = X * y + x * (Y - y);
    return static_cast<int>(std::min<long long>(Area / (FL * FW), Bound(X, Y)));
}

int TRectangleRecursion::SolveL(long long X, long long Y, long long x, long long y)
{
    // Degenerate pieces are rectangles.
    if (x <= 0 || x >= X)
        return x <= 0 ? SolvePart(X, y, true) : SolvePart(X, Y, true);
    if (y <= 0 || y >= Y)
        return y <= 0 ? SolvePart(x, Y, true) : SolvePart(X, Y, true);
    const std::uint64_t Key = LKey(X, Y, x, y);
    const auto Found = FLMemory.find(Key);
    if (Found != FLMemory.end())
        return Found->second.Count;
    TLEntry Best;
    // Two rectangles: a cut along the column, or along the bar.
    const int Column = SolvePart(x, Y, true) + SolvePart(Normalise(X - x), y, true);
    const int Bar = SolvePart(X, y, true) + SolvePart(x, Normalise(Y - y), true);
    Best.Count = std::max(Column, Bar);
    Best.A = Column >= Bar ? 0 : 1;
    const int Upper = LBound(X, Y, x, y);
    if (Best.Count < Upper && Spend(1)) {
        const auto Try = [&](int Count, ELKind Kind, long long A, long long B = 0) {
            if (Count > Best.Count)
                Best = TLEntry{Count, Kind, static_cast<int>(A), static_cast<int>(B)};
            return Best.Count >= Upper;
        };
        bool Done = false;
        // A rectangle x' × Y off the column, the rest an L; a bar X × y' off the bottom; a
        // rectangle beyond x' off the bar; one above y' off the column.
        for (const int r : RasterPoints(x)) {
            if (Done || !Spend(1))
                break;
            Done = Try(SolvePart(r, Y, true) + SolveL(Normalise(X - r), Y, Normalise(x - r), y),
                       ELKind::lkColumnRectangle, r);
        }
        for (const int r : RasterPoints(y)) {
            if (Done || !Spend(1))
                break;
            Done = Try(SolvePart(X, r, true) + SolveL(X, Normalise(Y - r), x, Normalise(y - r)), ELKind::lkBarRectangle,
                       r);
        }
        for (const int r : RasterPoints(X)) {
            if (r <= x)
                continue;
            if (Done || !Spend(1))
                break;
            Done = Try(SolveL(r, Y, x, y) + SolvePart(Normalise(X - r), y, true), ELKind::lkRightRectangle, r);
        }
        for (const int r : RasterPoints(Y)) {
            if (r <= y)
                continue;
            if (Done || !Spend(1))
                break;
            Done = Try(SolveL(X, r, x, y) + SolvePart(x, Normalise(Y - r), true), ELKind::lkTopRectangle, r);
        }
        // Two Ls: an L of thinner arms (x', y') and the L nested in its corner; an L up to height
        // Y' with a column x', the rest of the column above it an L turned by 180°; the same
        // across, an L up to width X' with a bar y'.
        const std::vector<int> Rx = RasterPoints(x);
        const std::vector<int> Ry = RasterPoints(y);
        for (std::size_t i = 0; i < Rx.size() && !Done; ++i)
            for (std::size_t j = 0; j < Ry.size() && !Done; ++j) {
                if (!Spend(1)) {
                    Done = true;
                    break;
                }
                const long long a = Rx[i], b = Ry[j];
                const long long NX = Normalise(X - a), NY = Normalise(Y - b);
                const long long Nx = Normalise(x - a), Ny = Normalise(y - b);
                if (LBound(X, Y, a, b) + LBound(NX, NY, Nx, Ny) <= Best.Count)
                    continue;
                Done = Try(SolveL(X, Y, a, b) + SolveL(NX, NY, Nx, Ny), ELKind::lkNestedLs, a, b);
            }
        const std::vector<int> RY = RasterPoints(Y);
        for (std::size_t i = 0; i < Rx.size() && !Done; ++i)
            for (const int Top : RY) {
                if (Top <= y)
                    continue;
                if (!Spend(1)) {
                    Done = true;
                    break;
                }
                const long long a = Rx[i];
                const long long TY = Normalise(Y - y), Tx = Normalise(x - a), Ty = Normalise(Y - Top);
                if (LBound(X, Top, a, y) + LBound(x, TY, Tx, Ty) <= Best.Count)
                    continue;
                if ((Done = Try(SolveL(X, Top, a, y) + SolveL(x, TY, Tx, Ty), ELKind::lkTurnedLAbove, a, Top)))
                    break;
            }
        const std::vector<int> RX = RasterPoints(X);
        for (std::size_t j = 0; j < Ry.size() && !Done; ++j)
            for (const int Right : RX) {
                if (Right <= x)
                    continue;
                if (!Spend(1)) {
                    Done = true;
                    break;
                }
                const long long b = Ry[j];
                const long long TX = Normalise(X - x), Tx = Normalise(X - Right), Ty = Normalise(y - b);
                if (LBound(Right, Y, x, b) + LBound(TX, y, Tx, Ty) <= Best.Count)
                    continue;
                if ((Done = Try(SolveL(Right, Y, x, b) + SolveL(TX, y, Tx, Ty), ELKind::lkTurnedLBeside, Right, b)))
                    break;
            }
    }
    FLMemory[Key] = Best;
    return Best.Count;
}

void TRectangleRecursion::BuildL(long long X, long long Y, long long x, long long y, long long OffsetX,
                                 long long OffsetY, std::vector<TUnitRectangle> &Cells) const
{
    if (x <= 0 || x >= X || y <= 0 || y >= Y) {
        const long long Width = x <= 0 ? X : (y <= 0 ? x : X);
        const long long Height = x <= 0 ? y : (y <= 0 ? Y : Y);
        BuildPart(Width, Height, OffsetX, OffsetY, Cells);
        return;
    }
    const auto Found = FLMemory.find(LKey(X, Y, x, y));
    if (Found == FLMemory.end())
        return;
    const TLEntry &Entry = Found->second;
    const long long r = Entry.A;
    switch (Entry.Kind) {
    case ELKind::lkTwoRectangles:
        if (r == 0) {
            BuildPart(x, Y, OffsetX, OffsetY, Cells);
            BuildPart(Normalise(X - x), y, OffsetX + x, OffsetY, Cells);
        } else {
            BuildPart(X, y, OffsetX, OffsetY, Cells);
            BuildPart(x, Normalise(Y - y), OffsetX, OffsetY + y, Cells);
        }
        break;
    case ELKind::lkColumnRectangle:
        BuildPart(r, Y, OffsetX, OffsetY, Cells);
        BuildL(Normalise(X - r), Y, Normalise(x - r), y, OffsetX + r, OffsetY, Cells);
        break;
    case ELKind::lkBarRectangle:
        BuildPart(X, r, OffsetX, OffsetY, Cells);
        BuildL(X, Normalise(Y - r), x, Normalise(y - r), OffsetX, OffsetY + r, Cells);
        break;
    case ELKind::lkRightRectangle:
        BuildL(r, Y, x, y, OffsetX, OffsetY, Cells);
        BuildPart(Normalise(X - r), y, OffsetX + r, OffsetY, Cells);
        break;
    case ELKind::lkTopRectangle:
        BuildL(X, r, x, y, OffsetX, OffsetY, Cells);
        BuildPart(x, Normalise(Y - r), OffsetX, OffsetY + r, Cells);
        break;
    case ELKind::lkNestedLs: {
        const long long a = Entry.A, b = Entry.B;
        BuildL(X, Y, a, b, OffsetX, OffsetY, Cells);
        BuildL(Normalise(X - a), Normalise(Y - b), Normalise(x - a), Normalise(y - b), OffsetX + a, OffsetY + b, Cells);
        break;
    }
    case ELKind::lkTurnedLAbove: {
        const long long a = Entry.A, Top = Entry.B;
        BuildL(X, Top, a, y, OffsetX, OffsetY, Cells);
        BuildTurnedL(x, Normalise(Y - y), Normalise(x - a), Normalise(Y - Top), OffsetX, OffsetY + y, x, Y - y, Cells);
        break;
    }
    case ELKind::lkTurnedLBeside: {
        const long long Right = Entry.A, b = Entry.B;
        BuildL(Right, Y, x, b, OffsetX, OffsetY, Cells);
        BuildTurnedL(Normalise(X - x), y, Normalise(X - Right), Normalise(y - b), OffsetX + x, OffsetY, X - x, y,
                     Cells);
        break;
    }
    }
}

void TRectangleRecursion::BuildTurnedL(long long X, long long Y, long long x, long long y, long long OffsetX,
                                       long long OffsetY, long long Width, long long Height,
                                       std::vector<TUnitRectangle> &Cells) const
{
    std::vector<TUnitRectangle> Own;
    BuildL(X, Y, x, y, 0, 0, Own);
    for (const TUnitRectangle &Cell : Own) {
        const long long CellWidth = Cell.LongAlongX ? FL : FW;
        const long long CellHeight = Cell.LongAlongX ? FW : FL;
        Cells.push_back(
            {OffsetX + Width - Cell.X - CellWidth, OffsetY + Height - Cell.Y - CellHeight, Cell.LongAlongX});
    }
}

int TRectangleRecursion::SolveTwoLs()
{
    // The whole cut into an L in the corner at the origin (bar X × y1, column x1 × y2) and the
    // L that fills the rest, turned by 180°; with y2 = Y that rest is the rectangle in the corner.
    const long long X = FUsableX, Y = FUsableY;
    const int Upper = UpperBound();
    const std::vector<int> Rx = RasterPoints(X);
    const std::vector<int> Ry = RasterPoints(Y);
    for (const int x1 : Rx)
        for (std::size_t j1 = 0; j1 < Ry.size(); ++j1)
            for (std::size_t j2 = j1 + 1; j2 <= Ry.size(); ++j2) {
                if (!Spend(1) || FTwoLs.Count >= Upper)
                    return FTwoLs.Count;
                const long long y1 = Ry[j1], y2 = j2 < Ry.size() ? Ry[j2] : Y;
                const long long x2 = Normalise(X - x1), h2 = Normalise(Y - y1), c2 = Normalise(Y - y2);
                if (LBound(X, y2, x1, y1) + LBound(X, h2, x2, c2) <= FTwoLs.Count)
                    continue;
                const int Count = SolveL(X, y2, x1, y1) + SolveL(X, h2, x2, c2);
                if (Count > FTwoLs.Count)
                    FTwoLs = TEntry{
                        Count, false, EKind::kL, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(y2), 0};
            }
    return FTwoLs.Count;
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
    case EKind::kL:
        break;
    }
}

} // namespace Quorvik
