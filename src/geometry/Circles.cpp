#include "geometry/Circles.h"
#include "geometry/PackableSizes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvik {

namespace {

// Centres may touch the sides of the rectangle within this much (rounding of the pitches).
constexpr double CPlacementTolerance = 1e-4;

// The two directions of the lines: along Y (stacked along X) first, along X second. The second
// direction wins only with more circles, or as many circles in longer lines.
struct TCircleChoice
{
    TCirclePattern Pattern;
    bool LinesAlongX = false;
};

TCircleChoice ChooseCircleDirection(double X, double Y, double D)
{
    const TCirclePattern AlongY = EvaluateCirclePattern(Y, X, D);
    const TCirclePattern AlongX = EvaluateCirclePattern(X, Y, D);
    if (AlongY.Count < AlongX.Count || (AlongY.Count == AlongX.Count && AlongX.PerLine > AlongY.PerLine))
        return {AlongX, true};
    return {AlongY, false};
}

// Appends one centre unless the array already holds MaxCount of them (MaxCount ≤ 0: no limit).
void AddCirclePlacement(TMeroltCirclePlacements &Placements, int MaxCount, double CenterX, double CenterY)
{
    if (MaxCount > 0 && static_cast<int>(Placements.size()) >= MaxCount)
        return;
    Placements.push_back({CenterX, CenterY});
}

} // namespace

double ClampedArcSin(double x)
{
    if (x <= 0)
        return 0;
    if (x >= 0.9999)
        return std::numbers::pi / 2;
    return std::atan(std::sqrt(x * x / (1 - x * x)));
}

TCirclePattern EvaluateCirclePattern(double LineSide, double StackSide, double D)
{
    TCirclePattern Result;
    const double P = LineSide;
    const double Q = StackSide;
    if (Q < D || P < D || D <= 0)
        return Result;

    const double Ratio = P / D;
    const int n = static_cast<int>(std::floor(Ratio));
    // The length of the line side that a line of n touching circles leaves free.
    const double rem = (Ratio - std::floor(Ratio)) * D;

    double AngleB = 0; // lines of n and n − 1 alternate
    double AngleA = 0; // every line holds n
    if (rem != 0) {
        if (n >= 2)
            AngleB = ClampedArcSin(rem / (2 * D * (n - 1)) + 0.5);
        // Lines two apart must stay at least D from each other.
        AngleB = std::min(AngleB, std::numbers::pi / 3);
        if (rem < D / 2)
            AngleA = ClampedArcSin(rem / D);
        else
            AngleA = ClampedArcSin((Ratio - 1) / (2 * n - 1));
    }

    const int LinesA = static_cast<int>(std::floor((Q - D) / (D * std::max(std::cos(AngleA), 0.5)))) + 1;
    const int CountA = n * LinesA;

    const int LinesB = n >= 2 ? static_cast<int>(std::floor((Q - D) / (D * std::max(std::cos(AngleB), 0.5)))) + 1 : 1;
    // The 2nd, 4th and later lines hold one circle fewer.
    const int CountB = LinesB * n - LinesB / 2;

    Result.PerLine = n;
    if (CountA < CountB) {
        Result.Count = CountB;
        Result.Lines = LinesB;
        Result.Alternating = true;
        Result.Angle = AngleB;
    } else {
        Result.Count = CountA;
        Result.Lines = LinesA;
        Result.Alternating = false;
        Result.Angle = AngleA;
    }
    return Result;
}

int CountCircles(double X, double Y, double D)
{
    if (!IsPackableLayer(X, Y, {D}))
        return 0;
    return ChooseCircleDirection(X, Y, D).Pattern.Count;
}

void GenerateCirclePlacements(int MaxCount, bool Swap, TMeroltCirclePlacements &Placements, double Angle, double D,
                              double StackSide, double LineSide)
{
    if (MaxCount <= 0 || !IsPackableLayer(StackSide, LineSide, {D}) || !std::isfinite(Angle))
        return;
    const double S = StackSide;
    const double R = LineSide;
    const double c = D * std::cos(Angle);
    const double s = D * std::sin(Angle);
    const double StepS = std::max(2 * c, D);
    const double StepR = std::max(2 * s, D);
    const double Half = D / 2;
    const auto Full = [&] { return static_cast<int>(Placements.size()) >= MaxCount; };
    const auto Candidate = [&](double t, double w) {
        if (t + Half <= S + CPlacementTolerance && w + Half <= R + CPlacementTolerance) {
            if (Swap)
                AddCirclePlacement(Placements, MaxCount, w, t);
            else
                AddCirclePlacement(Placements, MaxCount, t, w);
        }
    };

    // Each column is a zig-zag across all lines: a base circle in every even line and its
    // partner in the odd line after it. Partners beyond the line side make the shorter lines.
    for (double r = Half; r + Half <= R + CPlacementTolerance; r += StepR) {
        for (double u = Half; u + Half <= S + CPlacementTolerance; u += StepS) {
            Candidate(u, r);
            if (Full())
                return;
            Candidate(u + c, r + s);
            if (Full())
                return;
        }
    }
}

void BuildCirclePlacements(int MaxCount, TMeroltCirclePlacements &Placements, double X, double Y, double D)
{
    Placements.clear();
    if (MaxCount <= 0 || !IsPackableLayer(X, Y, {D}))
        return;
    const TCircleChoice Choice = ChooseCircleDirection(X, Y, D);
    // No layout at all: the generator's tolerance must not slip a circle into a rectangle that
    // is a hair smaller than the diameter.
    if (Choice.Pattern.Count == 0)
        return;
    if (Choice.LinesAlongX)
        GenerateCirclePlacements(MaxCount, true, Placements, Choice.Pattern.Angle, D, Y, X);
    else
        GenerateCirclePlacements(MaxCount, false, Placements, Choice.Pattern.Angle, D, X, Y);
}

} // namespace Quorvik
