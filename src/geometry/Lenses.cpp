#include "geometry/Lenses.h"
#include "geometry/PackableSizes.h"

#include "geometry/TwoBlockLayout.h"
#include "geometry/WholeCount.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvik {

namespace {

constexpr double Pi = std::numbers::pi;

// The side arc radius along a polar angle given by its cosine and sine.
double ArcRadius(const TLensShape &Lens, double Cos, double Sin)
{
    const double R = Lens.R;
    const double Wmax = Lens.Wmax;
    const double Radicand = (2 * R * Cos) * (2 * R * Cos) + Sin * Sin * (4 * R * Wmax - Wmax * Wmax);
    return Cos * (Wmax / 2 - R) + 0.5 * std::sqrt(std::max(Radicand, 0.0));
}

// A point of the outline of a prepared lens turned by the angle of the given cosine and sine.
TLensOutlinePoint OutlinePoint(const TLensShape &Lens, double CosRotation, double SinRotation, double Psi)
{
    const double Corner = Lens.CornerAngle;
    const double HalfEnd = Lens.Wmin <= 1e-6 ? 0 : Lens.Wmin / 2;
    double u = 0;
    double v = 0;
    if (Psi < Corner || Psi > 2 * Pi - Corner) { // right arc
        const double Cos = std::cos(Psi);
        const double Sin = std::sin(Psi);
        const double r = ArcRadius(Lens, Cos, Sin);
        u = Cos * r;
        v = Sin * r;
    } else if (Psi <= Pi - Corner) { // top end, from the right corner to the left one
        v = Lens.L / 2;
        if (HalfEnd > 0)
            u = (1 - 2 * (Psi - Corner) / (Pi - 2 * Corner)) * HalfEnd;
    } else if (Psi < Pi + Corner) { // left arc
        const double Cos = std::cos(Pi - Psi);
        const double Sin = std::sin(Pi - Psi);
        const double r = ArcRadius(Lens, Cos, Sin);
        u = -Cos * r;
        v = Sin * r;
    } else { // bottom end, from the left corner to the right one
        v = -Lens.L / 2;
        if (HalfEnd > 0)
            u = (1 - 2 * (Psi + Corner - 2 * Pi) / (2 * Corner - Pi)) * HalfEnd;
    }
    return {u * CosRotation + v * SinRotation, -u * SinRotation + v * CosRotation};
}

// A later pattern replaces the result only with strictly more items.
void KeepBetterLayout(TProfileLayout &Layout, const TProfileLayout &Candidate)
{
    if (Candidate.Count > Layout.Count)
        Layout = Candidate;
}

// The clearance needed between neighbouring tilted lines: for the neighbours j = 1, 2, … in the
// next line, the highest point of the outline above the middle between the two centres, twice.
double TiltedLineClearance(const TLensShape &Lens, double Tilt, double HalfPitch, int PerLine)
{
    const double CosTilt = std::cos(Tilt);
    const double SinTilt = std::sin(Tilt);
    double Extent = 0;
    for (int j = 1;; ++j) {
        const double Target = j * HalfPitch;
        double Best = 0;
        double Psi = 0;
        while (Psi <= 2 * Pi) {
            const TLensOutlinePoint Point = OutlinePoint(Lens, CosTilt, SinTilt, Psi);
            const double Delta = std::abs(Point.X - Target);
            if (Delta < 0.1) {
                Best = std::max(Best, Point.Y);
                Psi += 0.1;
            } else {
                // Far from the target the outline is crossed in larger steps.
                Psi += std::max(0.2 * Delta / Lens.CornerDiagonal, 1e-4);
            }
        }
        Extent = std::max(Extent, 2 * Best);
        if (Best == 0 || j + 1 >= PerLine)
            break;
    }
    return Extent;
}

} // namespace

// --- Lens geometry ----------------------------------------------------------------------------

TLensShape MakeLensShape(double L, double Wmax, double Wmin)
{
    TLensShape Lens;
    Lens.L = L;
    Lens.Wmax = Wmax;
    Lens.Wmin = Wmin;
    const double Delta = Wmax - Wmin;
    Lens.R = Delta > 0 ? (L * L + Delta * Delta) / (4 * Delta) : 0;
    Lens.CornerAngle = std::atan2(L, Wmin);
    Lens.CornerDiagonal = std::sqrt(L * L + Wmin * Wmin);
    return Lens;
}

double LensArcRadius(const TLensShape &Lens, double x)
{
    return ArcRadius(Lens, std::cos(x), std::sin(x));
}

double LensRadius(const TLensShape &Lens, double x)
{
    const double Corner = Lens.CornerAngle;
    if (Corner < x && x < Pi - Corner)
        return Lens.L / (2 * std::sin(x)); // the ray meets a flat end
    // At the corner itself both the arc and the end give the corner's distance.
    if (x <= Corner)
        return LensArcRadius(Lens, x);
    return LensArcRadius(Lens, Pi - x);
}

double LensHalfExtent(const TLensShape &Lens, double x)
{
    const double Alpha0 = std::asin(std::min(Lens.L / (2 * Lens.R), 1.0));
    if (x > Alpha0)
        return Lens.CornerDiagonal / 2 * std::sin(Lens.CornerAngle + Pi / 2 - x); // a corner is outermost
    return Lens.R - std::cos(x) * (Lens.R - Lens.Wmax / 2);                       // the arc is outermost
}

TLensOutlinePoint LensOutlinePoint(double L, double Wmax, double Wmin, double Rotation, double Parameter)
{
    if (Wmax <= Wmin)
        return {};
    return OutlinePoint(MakeLensShape(L, Wmax, Wmin), std::cos(Rotation), std::sin(Rotation), Parameter);
}

// --- Lens packer --------------------------------------------------------------------------------

TProfileLayout EvaluateLensGrid(bool Swapped, double SA, double SB, const TLensShape &Lens)
{
    TProfileLayout Layout;
    const double L = Lens.L;
    const double Wmax = Lens.Wmax;
    if (SA < Wmax || SB < L)
        return Layout;
    const int n = FloorDiv(SB + CFitTolerance, L);
    const double rem = SB - n * L;
    double Pitch = L;
    double Shift = rem;
    if (!(L / 2 > rem)) {
        // Enough room left to spread the items so that the shifted rows still fit.
        Pitch = 2 * (SB - L) / (2 * n - 1);
        Shift = Pitch / 2;
    }
    const int Rows = FloorDiv(SA - Wmax + CFitTolerance, 2 * Wmax) + 1;
    Layout.Count = n * Rows;
    Layout.Rows = Rows;
    Layout.PerRow = n;
    Layout.RowOrigin = Wmax / 2;
    Layout.ItemOrigin = L / 2;
    Layout.RowPitch = 2 * Wmax;
    Layout.ItemPitch = Pitch;
    Layout.OddRowShift = Shift;
    Layout.Method = EProfileMethod::pmLensGrid;
    Layout.Swap = Swapped;

    if (n > 1) {
        // Rows of n and n − 1 lenses, the shorter rows set into the gaps of the longer ones.
        const double Pitch2 = (SB - L) / (n - 1);
        const int Rows2 = FloorDiv(SA - Wmax + CFitTolerance, Wmax) + 1;
        const int Total2 = static_cast<int>(std::floor((n - 0.5) * Rows2 + 0.5));
        if (Total2 >= Layout.Count) {
            Layout.Count = Total2;
            Layout.Rows = Rows2;
            Layout.RowPitch = Wmax;
            Layout.ItemPitch = Pitch2;
            Layout.OddRowShift = Pitch2 / 2;
            Layout.Alternating = true;
            Layout.Method = EProfileMethod::pmLensGridAlternating;
        }
    }
    if (Swapped)
        Layout.Method =
            Layout.Alternating ? EProfileMethod::pmLensGridSwappedAlternating : EProfileMethod::pmLensGridSwapped;
    return Layout;
}

TProfileLayout EvaluateTiltedLensLines(bool Swapped, double SA, double SB, const TLensShape &Lens, int CountToBeat)
{
    TProfileLayout Layout;
    const double L = Lens.L;
    const double Wmax = Lens.Wmax;
    const double Shorter = std::min(L, Wmax);
    const double Longer = std::max(L, Wmax);
    if (SA < Shorter || SB < Shorter)
        return Layout;
    const int kmin = std::max(1, FloorDiv(SA, Longer));
    const int kmax = FloorDiv(SA, Shorter);
    for (int k = kmin; k <= kmax; ++k) {
        // The tilt at which k touching lenses just fill SA; the lower end of the last interval.
        double lo = 0;
        double hi = Pi / 2;
        do {
            const double mid = (lo + hi) / 2;
            const double Need = 2 * (k - 1) * LensRadius(Lens, mid) + 2 * LensHalfExtent(Lens, mid);
            if (Need > SA)
                hi = mid;
            else
                lo = mid;
        } while (std::abs(lo - hi) > 0.01);
        const double Tilt = lo;

        const double g = LensRadius(Lens, Tilt);
        const double hA = LensHalfExtent(Lens, Tilt);
        const double hB = LensHalfExtent(Lens, Pi / 2 - Tilt);
        if (SA + CFitTolerance < 2 * (k - 1) * g + 2 * hA)
            continue;

        // Lines touching without any clearance give the most lines there can be; when even they
        // cannot beat what is known, the costly clearance scan is skipped.
        const double PitchTouching = 2 * LensRadius(Lens, Pi / 2 - Tilt);
        const auto CountLines = [&](double PitchB) {
            if (2 * hB > SB + CFitTolerance || PitchB <= 0)
                return 0;
            return FloorDiv(SB - 2 * hB + CFitTolerance, PitchB) + 1;
        };
        if (k * CountLines(PitchTouching) <= std::max(Layout.Count, CountToBeat))
            continue;
        const double PitchB = std::max(PitchTouching, TiltedLineClearance(Lens, Tilt, g, k));
        const int Lines = CountLines(PitchB);

        if (k * Lines > Layout.Count) {
            Layout.Count = k * Lines;
            Layout.Rows = k;
            Layout.PerRow = Lines;
            Layout.Angle = Tilt;
            Layout.RowOrigin = hA;
            Layout.ItemOrigin = hB;
            Layout.RowPitch = 2 * g;
            Layout.ItemPitch = PitchB;
            Layout.Method = Swapped ? EProfileMethod::pmLensTiltedAcrossY : EProfileMethod::pmLensTiltedAcrossX;
            Layout.Swap = Swapped;
        }
    }
    return Layout;
}

TProfileLayout PackLenses(double X, double Y, double L, double Wmax, double Wmin)
{
    TProfileLayout Layout;
    if (!IsPackableLayer(X, Y, {L, Wmax}, {Wmin}) || Wmin < 0 || Wmin >= Wmax)
        return Layout;
    const TLensShape Lens = MakeLensShape(L, Wmax, Wmin);
    // Candidates in the order of preference: the first with the most lenses wins.
    TProfileLayout Grid = EvaluateLensGrid(false, X, Y, Lens);
    TProfileLayout GridSwapped = EvaluateLensGrid(true, Y, X, Lens);
    // The lens as its bounding rectangle.
    TProfileLayout Blocks = EvaluateTwoBlockLayout(false, Wmax, L, Y, X);
    TProfileLayout BlocksSwapped = EvaluateTwoBlockLayout(true, Wmax, L, X, Y);
    // Pointed ends cannot be tilted against each other this way. The tilted lines are the
    // costly candidate: they need only be found where they can still win, that is beat the
    // grids and at least equal the bounding rectangles, which they precede.
    TProfileLayout Tilted, TiltedSwapped;
    if (Wmin > 0) {
        const int GridBest = std::max(Grid.Count, GridSwapped.Count);
        const int BlocksBest = std::max(Blocks.Count, BlocksSwapped.Count);
        const int ToBeat = std::max(GridBest, BlocksBest - 1);
        Tilted = EvaluateTiltedLensLines(false, X, Y, Lens, ToBeat);
        TiltedSwapped = EvaluateTiltedLensLines(true, Y, X, Lens, std::max(ToBeat, Tilted.Count));
    }
    for (const TProfileLayout *Candidate : {&Grid, &GridSwapped, &Tilted, &TiltedSwapped, &Blocks, &BlocksSwapped})
        KeepBetterLayout(Layout, *Candidate);
    return Layout;
}

} // namespace Quorvik
