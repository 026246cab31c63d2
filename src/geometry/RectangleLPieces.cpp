// The L-approach of the rectangle recursion: rectangles cut into two L-shaped pieces, and
// L-shaped pieces cut into two pieces that are each an L or a rectangle.

#include "geometry/RectangleRecursion.h"

#include <algorithm>

namespace Quorvik {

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
    const long long Area = X * std::max(y, 0LL) + std::max(x, 0LL) * (Y - std::max(y, 0LL));
    return static_cast<int>(std::min<long long>(Area / (FL * FW), Bound(X, Y)));
}

int TRectangleRecursion::SolveRectangle(long long X, long long Y)
{
    if (X < FW || Y < FW)
        return 0;
    const std::uint64_t Key = (static_cast<std::uint64_t>(X) << 32) | static_cast<std::uint64_t>(Y);
    const auto Found = FRectangleMemory.find(Key);
    if (Found != FRectangleMemory.end())
        return Found->second.Count;
    TREntry Best{SolvePart(X, Y, true), ERKind::rkCuts, 0, 0, 0};
    const int Upper = Bound(X, Y);
    if (Best.Count < Upper && Spend(1)) {
        const auto Try = [&](int Count, ERKind Kind, long long A, long long B, long long C) {
            if (Count > Best.Count)
                Best = TREntry{Count, Kind, static_cast<int>(A), static_cast<int>(B), static_cast<int>(C)};
            return Best.Count >= Upper;
        };
        const std::vector<int> &Rx = RasterPoints(X);
        const std::vector<int> &Ry = RasterPoints(Y);
        bool Done = false;
        // Across: the L of the width X with the bar b and the column a up to Top; the rest, above
        // the bar, the L turned by 180° (with Top = Y the rectangle in the corner).
        for (std::size_t i = 0; i < Rx.size() && !Done; ++i)
            for (std::size_t j = 0; j < Ry.size() && !Done; ++j)
                for (std::size_t k = j + 1; k <= Ry.size(); ++k) {
                    if (!Spend(1)) {
                        Done = true;
                        break;
                    }
                    const long long a = Rx[i], b = Ry[j], Top = k < Ry.size() ? Ry[k] : Y;
                    const long long RX = Normalise(X - a), RY = Normalise(Y - b), Ry2 = Normalise(Y - Top);
                    if (LBound(X, Top, a, b) + LBound(X, RY, RX, Ry2) <= Best.Count)
                        continue;
                    if ((Done = Try(SolveL(X, Top, a, b) + SolveL(X, RY, RX, Ry2), ERKind::rkAcross, a, b, Top)))
                        break;
                }
        // Upward: the L of the height Y with the column a and the bar b up to Right; the rest,
        // beside the column, the L turned by 180° (Right = X is the rectangle in the corner, above).
        for (std::size_t j = 0; j < Ry.size() && !Done; ++j)
            for (std::size_t i = 0; i < Rx.size() && !Done; ++i)
                for (std::size_t k = i + 1; k < Rx.size(); ++k) {
                    if (!Spend(1)) {
                        Done = true;
                        break;
                    }
                    const long long a = Rx[i], b = Ry[j], Right = Rx[k];
                    const long long RX = Normalise(X - a), Rx2 = Normalise(X - Right), RY = Normalise(Y - b);
                    if (LBound(Right, Y, a, b) + LBound(RX, Y, Rx2, RY) <= Best.Count)
                        continue;
                    if ((Done = Try(SolveL(Right, Y, a, b) + SolveL(RX, Y, Rx2, RY), ERKind::rkUpward, a, b, Right)))
                        break;
                }
    }
    FRectangleMemory[Key] = Best;
    return Best.Count;
}

int TRectangleRecursion::SolveL(long long X, long long Y, long long x, long long y)
{
    // Degenerate pieces are rectangles.
    if (x <= 0 || x >= X)
        return x <= 0 ? SolveRectangle(X, y) : SolveRectangle(X, Y);
    if (y <= 0 || y >= Y)
        return y <= 0 ? SolveRectangle(x, Y) : SolveRectangle(X, Y);
    const std::uint64_t Key = LKey(X, Y, x, y);
    const auto Found = FLMemory.find(Key);
    if (Found != FLMemory.end())
        return Found->second.Count;
    TLEntry Best;
    // Two rectangles: a cut along the column, or along the bar.
    const int Column = SolveRectangle(x, Y) + SolveRectangle(Normalise(X - x), y);
    const int Bar = SolveRectangle(X, y) + SolveRectangle(x, Normalise(Y - y));
    Best.Count = std::max(Column, Bar);
    Best.A = Column >= Bar ? 0 : 1;
    const int Upper = LBound(X, Y, x, y);
    if (Best.Count < Upper && Spend(1)) {
        bool Done = false;
        // Tries a cut into two pieces whose bounds are FirstBound and SecondBound: Solve gives
        // their counts, asked only where the bounds can beat the best.
        const auto Try = [&](int FirstBound, int SecondBound, auto Solve, ELKind Kind, long long A, long long B) {
            if (!Spend(1)) {
                Done = true;
                return;
            }
            if (FirstBound + SecondBound <= Best.Count)
                return;
            const int Count = Solve();
            if (Count > Best.Count)
                Best = TLEntry{Count, Kind, static_cast<int>(A), static_cast<int>(B)};
            Done = Best.Count >= Upper;
        };
        const std::vector<int> &Rx = LPoints(x, X);
        const std::vector<int> &Ry = LPoints(y, Y);
        const std::vector<int> &RX = RasterPoints(X);
        const std::vector<int> &RY = RasterPoints(Y);
        const long long NX = Normalise(X - x), NY = Normalise(Y - y);
        // One straight cut: a rectangle off the column, off the bar, beyond the bar or above the
        // column; a cut with one bend from the inner corner: a rectangle in the corner of the bar
        // or of the column, the column above a bar, the bar beside a column.
        for (std::size_t i = 0; i < Rx.size() && !Done; ++i) {
            const long long a = Rx[i];
            const long long Xa = Normalise(X - a), xa = Normalise(x - a);
            Try(
                Bound(a, Y), LBound(Xa, Y, xa, y), [&] { return SolveRectangle(a, Y) + SolveL(Xa, Y, xa, y); },
                ELKind::lkColumnRectangle, a, 0);
            if (Done)
                break;
            Try(
                LBound(X, Y, a, y), Bound(xa, NY), [&] { return SolveL(X, Y, a, y) + SolveRectangle(xa, NY); },
                ELKind::lkColumnCorner, a, 0);
            if (Done)
                break;
            Try(
                Bound(Xa, y), LBound(x, Y, a, NY), [&] { return SolveRectangle(Xa, y) + SolveL(x, Y, a, NY); },
                ELKind::lkRectangleBesideColumn, a, 0);
        }
        for (std::size_t j = 0; j < Ry.size() && !Done; ++j) {
            const long long b = Ry[j];
            const long long Yb = Normalise(Y - b), yb = Normalise(y - b);
            Try(
                Bound(X, b), LBound(X, Yb, x, yb), [&] { return SolveRectangle(X, b) + SolveL(X, Yb, x, yb); },
                ELKind::lkBarRectangle, b, 0);
            if (Done)
                break;
            Try(
                LBound(X, Y, x, b), Bound(NX, yb), [&] { return SolveL(X, Y, x, b) + SolveRectangle(NX, yb); },
                ELKind::lkBarCorner, b, 0);
            if (Done)
                break;
            Try(
                Bound(x, Yb), LBound(X, y, NX, b), [&] { return SolveRectangle(x, Yb) + SolveL(X, y, NX, b); },
                ELKind::lkRectangleOverBar, b, 0);
        }
        for (std::size_t i = 0; i < RX.size() && !Done; ++i) {
            const long long r = RX[i];
            if (r <= x)
                continue;
            const long long Xr = Normalise(X - r);
            Try(
                LBound(r, Y, x, y), Bound(Xr, y), [&] { return SolveL(r, Y, x, y) + SolveRectangle(Xr, y); },
                ELKind::lkRightRectangle, r, 0);
        }
        for (std::size_t j = 0; j < RY.size() && !Done; ++j) {
            const long long r = RY[j];
            if (r <= y)
                continue;
            const long long Yr = Normalise(Y - r);
            Try(
                LBound(X, r, x, y), Bound(x, Yr), [&] { return SolveL(X, r, x, y) + SolveRectangle(x, Yr); },
                ELKind::lkTopRectangle, r, 0);
        }
        // Two Ls, by a cut with one bend: an L of thinner arms (a, b) and the L nested in its
        // corner; and by cuts with two bends from the inner corner.
        for (std::size_t i = 0; i < Rx.size() && !Done; ++i)
            for (std::size_t j = 0; j < Ry.size() && !Done; ++j) {
                const long long a = Rx[i], b = Ry[j];
                const long long Xa = Normalise(X - a), Yb = Normalise(Y - b);
                const long long xa = Normalise(x - a), yb = Normalise(y - b);
                Try(
                    LBound(X, Y, a, b), LBound(Xa, Yb, xa, yb),
                    [&] { return SolveL(X, Y, a, b) + SolveL(Xa, Yb, xa, yb); }, ELKind::lkNestedLs, a, b);
                if (Done)
                    break;
                // Left to a, down to b, left to the edge: below an L mirrored, above one flipped.
                Try(
                    LBound(X, y, Xa, b), LBound(x, Yb, a, NY),
                    [&] { return SolveL(X, y, Xa, b) + SolveL(x, Yb, a, NY); }, ELKind::lkStepsAcross, a, b);
                if (Done)
                    break;
                // Down to b, left to a, down to the edge: beside an L mirrored, on the left one flipped.
                Try(
                    LBound(Xa, y, NX, b), LBound(x, Y, a, Yb),
                    [&] { return SolveL(Xa, y, NX, b) + SolveL(x, Y, a, Yb); }, ELKind::lkStepsDown, a, b);
            }
        // Two Ls, one of the arms of the first cut off beyond the inner corner.
        for (std::size_t i = 0; i < Rx.size() && !Done; ++i)
            for (const int Top : RY) {
                if (Top <= y)
                    continue;
                const long long a = Rx[i];
                const long long xa = Normalise(x - a), YTop = Normalise(Y - Top);
                // An L up to Top with the column a, the rest of the column an L turned by 180°.
                Try(
                    LBound(X, Top, a, y), LBound(x, NY, xa, YTop),
                    [&] { return SolveL(X, Top, a, y) + SolveL(x, NY, xa, YTop); }, ELKind::lkTurnedLAbove, a, Top);
                if (Done)
                    break;
                // Left of a an L flipped (its bar on top, above Top), to the right an L.
                const long long Xa = Normalise(X - a);
                Try(
                    LBound(x, Y, a, YTop), LBound(Xa, Top, xa, y),
                    [&] { return SolveL(x, Y, a, YTop) + SolveL(Xa, Top, xa, y); }, ELKind::lkFlippedLBeside, a, Top);
                if (Done)
                    break;
            }
        for (std::size_t j = 0; j < Ry.size() && !Done; ++j)
            for (const int Right : RX) {
                if (Right <= x)
                    continue;
                const long long b = Ry[j];
                const long long yb = Normalise(y - b), XRight = Normalise(X - Right);
                // An L up to Right with the bar b, the rest of the bar an L turned by 180°.
                Try(
                    LBound(Right, Y, x, b), LBound(NX, y, XRight, yb),
                    [&] { return SolveL(Right, Y, x, b) + SolveL(NX, y, XRight, yb); }, ELKind::lkTurnedLBeside, Right,
                    b);
                if (Done)
                    break;
                // Below b an L mirrored (its column right of Right), above it an L.
                const long long Yb = Normalise(Y - b);
                Try(
                    LBound(X, y, XRight, b), LBound(Right, Yb, x, yb),
                    [&] { return SolveL(X, y, XRight, b) + SolveL(Right, Yb, x, yb); }, ELKind::lkMirroredLBelow, Right,
                    b);
                if (Done)
                    break;
            }
    }
    FLMemory[Key] = Best;
    return Best.Count;
}

void TRectangleRecursion::BuildRectangle(long long X, long long Y, long long OffsetX, long long OffsetY,
                                         std::vector<TUnitRectangle> &Cells) const
{
    const auto Found = FRectangleMemory.find((static_cast<std::uint64_t>(X) << 32) | static_cast<std::uint64_t>(Y));
    if (Found == FRectangleMemory.end() || Found->second.Kind == ERKind::rkCuts) {
        BuildPart(X, Y, OffsetX, OffsetY, Cells);
        return;
    }
    const TREntry &Entry = Found->second;
    const long long a = Entry.A, b = Entry.B, c = Entry.C;
    if (Entry.Kind == ERKind::rkAcross) {
        BuildL(X, c, a, b, OffsetX, OffsetY, Cells);
        BuildMirroredL(X, Normalise(Y - b), Normalise(X - a), Normalise(Y - c), OffsetX, OffsetY + b, X, Y - b, true,
                       true, Cells);
    } else {
        BuildL(c, Y, a, b, OffsetX, OffsetY, Cells);
        BuildMirroredL(Normalise(X - a), Y, Normalise(X - c), Normalise(Y - b), OffsetX + a, OffsetY, X - a, Y, true,
                       true, Cells);
    }
}

void TRectangleRecursion::BuildL(long long X, long long Y, long long x, long long y, long long OffsetX,
                                 long long OffsetY, std::vector<TUnitRectangle> &Cells) const
{
    if (x <= 0 || x >= X || y <= 0 || y >= Y) {
        const long long Width = x <= 0 ? X : (y <= 0 ? x : X);
        const long long Height = x <= 0 ? y : Y;
        BuildRectangle(Width, Height, OffsetX, OffsetY, Cells);
        return;
    }
    const auto Found = FLMemory.find(LKey(X, Y, x, y));
    if (Found == FLMemory.end())
        return;
    const TLEntry &Entry = Found->second;
    const long long a = Entry.A, b = Entry.B;
    const auto N = [&](long long v) { return Normalise(v); };
    switch (Entry.Kind) {
    case ELKind::lkTwoRectangles:
        if (a == 0) {
            BuildRectangle(x, Y, OffsetX, OffsetY, Cells);
            BuildRectangle(N(X - x), y, OffsetX + x, OffsetY, Cells);
        } else {
            BuildRectangle(X, y, OffsetX, OffsetY, Cells);
            BuildRectangle(x, N(Y - y), OffsetX, OffsetY + y, Cells);
        }
        break;
    case ELKind::lkColumnRectangle:
        BuildRectangle(a, Y, OffsetX, OffsetY, Cells);
        BuildL(N(X - a), Y, N(x - a), y, OffsetX + a, OffsetY, Cells);
        break;
    case ELKind::lkBarRectangle:
        BuildRectangle(X, a, OffsetX, OffsetY, Cells);
        BuildL(X, N(Y - a), x, N(y - a), OffsetX, OffsetY + a, Cells);
        break;
    case ELKind::lkRightRectangle:
        BuildL(a, Y, x, y, OffsetX, OffsetY, Cells);
        BuildRectangle(N(X - a), y, OffsetX + a, OffsetY, Cells);
        break;
    case ELKind::lkTopRectangle:
        BuildL(X, a, x, y, OffsetX, OffsetY, Cells);
        BuildRectangle(x, N(Y - a), OffsetX, OffsetY + a, Cells);
        break;
    case ELKind::lkBarCorner:
        BuildL(X, Y, x, a, OffsetX, OffsetY, Cells);
        BuildRectangle(N(X - x), N(y - a), OffsetX + x, OffsetY + a, Cells);
        break;
    case ELKind::lkColumnCorner:
        BuildL(X, Y, a, y, OffsetX, OffsetY, Cells);
        BuildRectangle(N(x - a), N(Y - y), OffsetX + a, OffsetY + y, Cells);
        break;
    case ELKind::lkRectangleOverBar:
        BuildRectangle(x, N(Y - a), OffsetX, OffsetY + a, Cells);
        BuildMirroredL(X, y, N(X - x), a, OffsetX, OffsetY, X, y, true, false, Cells);
        break;
    case ELKind::lkRectangleBesideColumn:
        BuildRectangle(N(X - a), y, OffsetX + a, OffsetY, Cells);
        BuildMirroredL(x, Y, a, N(Y - y), OffsetX, OffsetY, x, Y, false, true, Cells);
        break;
    case ELKind::lkNestedLs:
        BuildL(X, Y, a, b, OffsetX, OffsetY, Cells);
        BuildL(N(X - a), N(Y - b), N(x - a), N(y - b), OffsetX + a, OffsetY + b, Cells);
        break;
    case ELKind::lkStepsAcross:
        BuildMirroredL(X, y, N(X - a), b, OffsetX, OffsetY, X, y, true, false, Cells);
        BuildMirroredL(x, N(Y - b), a, N(Y - y), OffsetX, OffsetY + b, x, Y - b, false, true, Cells);
        break;
    case ELKind::lkStepsDown:
        BuildMirroredL(N(X - a), y, N(X - x), b, OffsetX + a, OffsetY, X - a, y, true, false, Cells);
        BuildMirroredL(x, Y, a, N(Y - b), OffsetX, OffsetY, x, Y, false, true, Cells);
        break;
    case ELKind::lkTurnedLAbove: {
        const long long Top = b;
        BuildL(X, Top, a, y, OffsetX, OffsetY, Cells);
        BuildMirroredL(x, N(Y - y), N(x - a), N(Y - Top), OffsetX, OffsetY + y, x, Y - y, true, true, Cells);
        break;
    }
    case ELKind::lkFlippedLBeside: {
        const long long Top = b;
        BuildMirroredL(x, Y, a, N(Y - Top), OffsetX, OffsetY, x, Y, false, true, Cells);
        BuildL(N(X - a), Top, N(x - a), y, OffsetX + a, OffsetY, Cells);
        break;
    }
    case ELKind::lkTurnedLBeside: {
        const long long Right = a;
        BuildL(Right, Y, x, b, OffsetX, OffsetY, Cells);
        BuildMirroredL(N(X - x), y, N(X - Right), N(y - b), OffsetX + x, OffsetY, X - x, y, true, true, Cells);
        break;
    }
    case ELKind::lkMirroredLBelow: {
        const long long Right = a;
        BuildMirroredL(X, y, N(X - Right), b, OffsetX, OffsetY, X, y, true, false, Cells);
        BuildL(Right, N(Y - b), x, N(y - b), OffsetX, OffsetY + b, Cells);
        break;
    }
    }
}

void TRectangleRecursion::BuildMirroredL(long long X, long long Y, long long x, long long y, long long OffsetX,
                                         long long OffsetY, long long Width, long long Height, bool MirrorX,
                                         bool MirrorY, std::vector<TUnitRectangle> &Cells) const
{
    std::vector<TUnitRectangle> Own;
    BuildL(X, Y, x, y, 0, 0, Own);
    for (const TUnitRectangle &Cell : Own) {
        const long long CellWidth = Cell.LongAlongX ? FL : FW;
        const long long CellHeight = Cell.LongAlongX ? FW : FL;
        Cells.push_back({OffsetX + (MirrorX ? Width - Cell.X - CellWidth : Cell.X),
                         OffsetY + (MirrorY ? Height - Cell.Y - CellHeight : Cell.Y), Cell.LongAlongX});
    }
}

} // namespace Quorvik
