#include "geometry/Ellipses.h"
#include "geometry/PackableSizes.h"

#include "geometry/WholeCount.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvik {

namespace {

constexpr double HalfPi = std::numbers::pi / 2;
// Angle of a pattern whose rows hold a single ellipse: just short of a right angle.
constexpr double SingleItemRowAngle = 1.5707863267948967;
// The row patterns may touch the walls within this much; the tilted lattice within a millimetre.
constexpr double RowTolerance = 1e-4;
constexpr double TiltedTolerance = 1.0;

double NegativePart(double Gap)
{
    return std::min(Gap, 0.0);
}

// The parts of the two-block pattern for m strips in the first band; shared by the count and
// the placements so that the diagram draws what was counted.
struct TTwoBlockParts
{
    int A = 0; // rows of upright ellipses above the band
    int B = 0; // upright ellipses in such a row
    int C = 0; // ellipses lying along X in one strip of the band
    int D = 0; // columns of upright ellipses beside the band
    int E = 0; // upright ellipses in such a column
};

TTwoBlockParts TwoBlockParts(int M, double X, double Y, double EL, double EW, double gL, double gW)
{
    const double gLn = NegativePart(gL);
    const double gWn = NegativePart(gW);
    const double PL = EL - gLn;
    const double PW = EW - gWn;
    TTwoBlockParts parts;
    parts.B = FloorToInt((X - gWn) / PW);
    if (M <= 0) {
        parts.A = FloorToInt((Y - gLn) / PL);
        return parts;
    }
    parts.C = FloorToInt((X - gLn) / PL);
    parts.A = FloorToInt((Y - M * EW + (M - 1) * gWn - gLn) / PL);
    // When the band ends closer to the wall than one column, there is no corner, not a negative one.
    parts.D = std::max(0, FloorToInt(((X - gWn) - parts.C * PL) / PW));
    // The upright ellipses beside the band must not reach above it: the band is m·PW + gW⁻ high,
    // and a column of e ellipses needs e·PL + gL⁻. The shorter of the two bounds is used, so that
    // a length gap larger than the width gap cannot push the column into the rows above.
    const double columnHeight = std::min(M * (EW - gLn), M * PW + gWn - gLn);
    parts.E = FloorToInt(columnHeight / PL);
    return parts;
}

int TwoBlockTotal(const TTwoBlockParts &Parts, int M)
{
    return Parts.A * Parts.B + M * Parts.C + Parts.D * Parts.E;
}

} // namespace

void AddEllipsePlacement(TMeroltEllipsePlacements &Placements, int MaxCount, double CenterX, double CenterY,
                         double Width, double Height, double Angle)
{
    if (MaxCount > 0 && static_cast<int>(Placements.size()) >= MaxCount)
        return;
    Placements.push_back({CenterX, CenterY, Width, Height, Angle});
}

int EllipseRowsForTilt(double X, double P1, double P3, double P4)
{
    const double beta = std::atan(std::tan(X) * P3 / P4);
    const double rho = 0.5 * std::sqrt(std::pow(P3 * std::cos(beta), 2) + std::pow(P4 * std::sin(beta), 2));
    const double step = std::max(2 * rho * std::sin(X), P4 / 2);
    if (P1 < P4)
        return 0;
    if (X > 0)
        return FloorToInt((P1 - P4) / step) + 1;
    return FloorToInt(P1 / P4);
}

TEllipseRowsResult EvaluateEllipseRows(double P1, double P2, double P3, double P4)
{
    if (P1 <= 0 || P2 <= 0 || P3 <= 0 || P4 <= 0)
        return {};
    const int n = FloorToInt(P2 / P3);
    int bestA = 0;
    int bestB = 0;
    double thetaA = 0;
    double thetaB = 0;
    for (int k = n; k >= 2; --k) {
        const double s = (P2 - k * P3) / (k - 1);
        if (s > P3)
            continue;
        // Offset at which an ellipse of the next row touches two neighbours of a row spread with spacing s.
        const double theta1 = std::atan(P4 * std::sqrt(std::max(4 / ((P3 + s) * (P3 + s)) - 1 / (P3 * P3), 0.0)));
        double s2 = (P2 - k * P3) / k;
        if (std::fabs(s2) < 1e-14)
            s2 = 1e-14;
        const double theta2 = std::max(std::atan(P4 * std::sqrt(std::max(1 / (s2 * s2) - 1 / (P3 * P3), 0.0))),
                                       std::atan(std::sqrt(3.0) * P4 / P3));
        const int fullRows = EllipseRowsForTilt(theta2, P1, P3, P4);
        if (k * fullRows > bestA) {
            bestA = k * fullRows;
            thetaA = theta2;
        }
        const int staggeredRows = EllipseRowsForTilt(theta1, P1, P3, P4);
        const int alternating = FloorToInt((k - 0.5) * staggeredRows + 0.5);
        if (alternating > bestB) {
            bestB = alternating;
            thetaB = theta1;
        }
    }
    if (n == 1)
        return {FloorToInt(P1 / P4), SingleItemRowAngle, false};
    if (bestA >= bestB)
        return {bestA, thetaA, false};
    return {bestB, thetaB, true};
}

int EllipseTwoBlockCount(int M, double X, double Y, double EL, double EW, double gL, double gW)
{
    return TwoBlockTotal(TwoBlockParts(M, X, Y, EL, EW, gL, gW), std::max(M, 0));
}

TEllipseTwoBlockResult EvaluateEllipseTwoBlock(double X, double Y, double EL, double EW, double gL, double gW)
{
    TEllipseTwoBlockResult best{EllipseTwoBlockCount(0, X, Y, EL, EW, gL, gW), 0};
    const double PW = EW - NegativePart(gW);
    const int maxStrips = FloorToInt((Y - NegativePart(gW)) / PW);
    for (int m = 0; m <= maxStrips; ++m) {
        const int count = EllipseTwoBlockCount(m, X, Y, EL, EW, gL, gW);
        if (count > best.Count)
            best = {count, m};
    }
    return best;
}

double TiltedEllipseResidual(double X, double K, double W, double L, double BSide)
{
    const double rho = W / L;
    const double c = std::clamp(X / std::sqrt(X * X + rho * rho), -1.0, 1.0);
    return std::sqrt(X * X + rho * rho) * BSide -
           std::sqrt(X * X + 1) * W * (1 / std::fabs(std::sin(std::acos(c) + std::atan(rho * X))) + K - 1);
}

int CountTiltedEllipseLattice(double A, double W, double L, double BSide, double ASide)
{
    const double t = std::tan(A);
    double phi1 = std::atan(W / (L * t));
    double phi3 = std::atan(L / (W * t));
    if (A == HalfPi) {
        phi1 = 0;
        phi3 = 0;
    } else if (A == 0) {
        phi1 = -HalfPi;
        phi3 = -HalfPi;
    }
    const double phi2 = -std::atan(W * t / L);
    const double phi4 = -std::atan(L * t / W);
    const double sinA = std::sin(A);
    const double cosA = std::cos(A);
    // Extents of the turned ellipse along A and B, and its central chords along them.
    const double e1 = std::fabs(W * sinA * std::cos(phi3) + L * cosA * std::sin(phi3));
    const double e2 = std::fabs(-W * cosA * std::cos(phi4) + L * sinA * std::sin(phi4));
    const double e3 = std::fabs(W * sinA * std::cos(phi1) + L * cosA * std::sin(phi1));
    const double e4 = std::fabs(-W * cosA * std::cos(phi2) + L * sinA * std::sin(phi2));
    const double r = std::max(0.0, (2 * std::cos(phi1 - phi2) - 1) * W * std::cos(phi1) / std::max(sinA, 1e-12));
    const int cB = BSide > e2 ? FloorToInt((BSide - e2) / e4) + 1 : 0;
    const int cA = ASide > e1 ? FloorToInt((ASide - e1) / (e3 + r)) + 1 : 0;
    return cB * cA;
}

TTiltedEllipsesResult FitTiltedEllipses(double K, double W, double L, double ASide, double BSide)
{
    double lo = 1e-6;
    double hi = 4.0;
    do {
        const double mid = (lo + hi) / 2;
        if (TiltedEllipseResidual(mid, K, W, L, BSide) > 0)
            hi = mid;
        else
            lo = mid;
    } while (std::fabs(lo - hi) > 0.01);
    const double tilt = HalfPi - std::atan(hi);
    return {CountTiltedEllipseLattice(tilt, W, L, BSide, ASide), tilt};
}

TTiltedEllipsesResult EvaluateTiltedEllipses(double ASide, double BSide, double L, double W)
{
    TTiltedEllipsesResult best;
    if (ASide <= 0 || BSide <= 0 || L <= 0 || W <= 0)
        return best;
    const int first = FloorToInt(BSide / L);
    const int last = FloorToInt(BSide / W);
    for (int k = first; k <= last; ++k) {
        const TTiltedEllipsesResult fit = FitTiltedEllipses(k, W, L, ASide, BSide);
        if (fit.Count > best.Count)
            best = fit;
    }
    return best;
}

TEllipseLayer PackEllipses(double X, double Y, double EL, double EW, double gL, double gW)
{
    if (!IsPackableLayer(X, Y, {EL, EW}, {gL, gW}))
        return {};
    const double gLn = NegativePart(gL);
    const double gWn = NegativePart(gW);
    const double PL = EL - gLn;
    const double PW = EW - gWn;

    const TEllipseRowsResult alongY = EvaluateEllipseRows(X - gWn, Y - gLn, PL, PW);
    const TEllipseRowsResult alongX = EvaluateEllipseRows(Y - gLn, X - gWn, PW, PL);
    const TEllipseTwoBlockResult twoBlock = EvaluateEllipseTwoBlock(X, Y, EL, EW, gL, gW);
    TTiltedEllipsesResult tilted;
    if (2.5 * EW > EL) {
        const double margin = std::max(gLn, gWn);
        tilted = EvaluateTiltedEllipses(X - margin, Y - margin, PL, PW);
    }
    const TEllipseRowsResult turnedAlongY = EvaluateEllipseRows(X - gLn, Y - gWn, PW, PL);
    const TEllipseRowsResult turnedAlongX = EvaluateEllipseRows(Y - gWn, X - gLn, PL, PW);

    // The first candidate with the largest count wins.
    TEllipseLayer best{alongY.Count,
                       alongY.Alternating ? EEllipseMethod::emRowsAlongYAlternating : EEllipseMethod::emRowsAlongY,
                       alongY.Theta};
    if (alongX.Count > best.Count)
        best = {alongX.Count,
                alongX.Alternating ? EEllipseMethod::emRowsAlongXAlternating : EEllipseMethod::emRowsAlongX,
                HalfPi - alongX.Theta};
    if (twoBlock.Count > best.Count)
        best = {twoBlock.Count, EEllipseMethod::emTwoBlock, static_cast<double>(twoBlock.Split)};
    if (tilted.Count > best.Count)
        best = {tilted.Count, EEllipseMethod::emTilted, tilted.Tilt + 0.001};
    if (turnedAlongY.Count > best.Count)
        best = {turnedAlongY.Count,
                turnedAlongY.Alternating ? EEllipseMethod::emTurnedRowsAlongYAlternating
                                         : EEllipseMethod::emTurnedRowsAlongY,
                turnedAlongY.Theta};
    if (turnedAlongX.Count > best.Count)
        best = {turnedAlongX.Count,
                turnedAlongX.Alternating ? EEllipseMethod::emTurnedRowsAlongXAlternating
                                         : EEllipseMethod::emTurnedRowsAlongX,
                HalfPi - turnedAlongX.Theta};
    return best;
}

namespace {

bool IsFull(const TMeroltEllipsePlacements &Placements, int MaxCount)
{
    return static_cast<int>(Placements.size()) >= MaxCount;
}

void BuildTwoBlockPlacements(int MaxCount, TMeroltEllipsePlacements &Placements, double X, double Y, double EL,
                             double EW, double gL, double gW, double Angle)
{
    const int m = static_cast<int>(std::lround(Angle));
    const double gLn = NegativePart(gL);
    const double gWn = NegativePart(gW);
    const double PL = EL - gLn;
    const double PW = EW - gWn;
    const TTwoBlockParts parts = TwoBlockParts(m, X, Y, EL, EW, gL, gW);
    // Band A: strips of ellipses lying along X.
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < parts.C; ++j)
            AddEllipsePlacement(Placements, MaxCount, j * PL + EL / 2, i * PW + EW / 2, EL, EW, 0);
    // Region B: upright ellipses above the band (from the wall when there is no band).
    const double y0 = m > 0 ? gWn + m * PW : 0.0;
    for (int i = 0; i < parts.A && !IsFull(Placements, MaxCount); ++i)
        for (int j = 0; j < parts.B; ++j)
            AddEllipsePlacement(Placements, MaxCount, j * PW + EW / 2, y0 + i * PL + EL / 2, EW, EL, 0);
    // Corner C: upright ellipses beside the band (from the wall when the band holds none).
    if (m <= 0)
        return;
    const double x0 = parts.C > 0 ? gLn + parts.C * PL : 0.0;
    for (int i = 0; i < parts.D; ++i)
        for (int j = 0; j < parts.E; ++j)
            AddEllipsePlacement(Placements, MaxCount, x0 + i * PW + EW / 2, j * PL + EL / 2, EW, EL, 0);
}

// Staggered rows of axis-parallel ellipses, ExtentX × ExtentY (PitchX × PitchY with the gaps).
// Neighbouring rows are offset by K in direction R measured from the Y axis, where K is the
// distance at which two such ellipses touch in that direction. Two lattices: one from the
// corner, the other offset by that vector.
void BuildStaggeredPlacements(int MaxCount, TMeroltEllipsePlacements &Placements, double X, double Y, double ExtentX,
                              double ExtentY, double PitchX, double PitchY, double Angle, double Width, double Height)
{
    const double R = std::max(Angle, 1e-6);
    const double A = std::atan(std::tan(R) * PitchY / PitchX);
    const double K = std::sqrt(std::pow(PitchY * std::cos(A), 2) + std::pow(PitchX * std::sin(A), 2));
    const double w = K * std::sin(R);
    const double v = K * std::cos(R);
    const double u = std::max(PitchX, 2 * w);
    const double t = std::max(PitchY, 2 * v);
    if (!(u > 0) || !(t > 0))
        return;
    const double starts[2][2] = {{ExtentX / 2, ExtentY / 2}, {ExtentX / 2 + w, ExtentY / 2 + v}};
    for (const auto &start : starts)
        for (double x = start[0]; x + ExtentX / 2 < X + RowTolerance && !IsFull(Placements, MaxCount); x += u)
            for (double y = start[1]; y + ExtentY / 2 < Y + RowTolerance; y += t)
                AddEllipsePlacement(Placements, MaxCount, x, y, Width, Height, 0);
}

void BuildTiltedPlacements(int MaxCount, TMeroltEllipsePlacements &Placements, double X, double Y, double EL, double EW,
                           double PL, double PW, double Angle)
{
    const double a = Angle;
    const double tanA = std::tan(a);
    const double sinA = std::sin(a);
    const double cosA = std::cos(a);
    const double psi1 = std::atan(EL / (EW * tanA));
    const double psi2 = -std::atan(tanA * EL / EW);
    const double eX = std::fabs((EW * sinA * std::cos(psi1) + EL * cosA * std::sin(psi1)) / 2);
    const double eY = std::fabs((-EW * cosA * std::cos(psi2) + EL * sinA * std::sin(psi2)) / 2);
    const double phi1 = std::atan(EW / (EL * tanA));
    const double psi3 = -std::atan(tanA * EW / EL);
    const double pY = std::fabs(-PW * cosA * std::cos(psi3) + PL * sinA * std::sin(psi3));
    const double pX =
        std::fabs(PW * sinA * std::cos(phi1) + PL * cosA * std::sin(phi1) +
                  std::max(0.0, (2 * std::cos(phi1 - psi3) - 1) * EW * std::cos(phi1) / std::max(sinA, 1e-12)));
    if (!(pX > 0) || !(pY > 0))
        return;
    for (double x = eX; x + eX < X + TiltedTolerance && !IsFull(Placements, MaxCount); x += pX)
        for (double y = eY; y + eY <= Y + TiltedTolerance; y += pY)
            AddEllipsePlacement(Placements, MaxCount, x, y, EL, EW, a);
}

} // namespace

void BuildEllipsePlacements(EEllipseMethod Method, int MaxCount, TMeroltEllipsePlacements &Placements, double X,
                            double Y, double EL, double EW, double gL, double gW, double Angle)
{
    Placements.clear();
    if (MaxCount < 1 || !IsPackableLayer(X, Y, {EL, EW}, {gL, gW}) || !std::isfinite(Angle))
        return;
    const double PL = EL - NegativePart(gL);
    const double PW = EW - NegativePart(gW);
    switch (Method) {
    case EEllipseMethod::emTwoBlock:
        BuildTwoBlockPlacements(MaxCount, Placements, X, Y, EL, EW, gL, gW, Angle);
        break;
    case EEllipseMethod::emRowsAlongX:
    case EEllipseMethod::emRowsAlongY:
    case EEllipseMethod::emRowsAlongXAlternating:
    case EEllipseMethod::emRowsAlongYAlternating:
        BuildStaggeredPlacements(MaxCount, Placements, X, Y, EW, EL, PW, PL, Angle, EW, EL);
        break;
    case EEllipseMethod::emTilted:
        BuildTiltedPlacements(MaxCount, Placements, X, Y, EL, EW, PL, PW, Angle);
        break;
    case EEllipseMethod::emTurnedRowsAlongX:
    case EEllipseMethod::emTurnedRowsAlongY:
    case EEllipseMethod::emTurnedRowsAlongXAlternating:
    case EEllipseMethod::emTurnedRowsAlongYAlternating:
        // The turned ellipse: its length lies along X. Angle is measured from the Y axis for all
        // four codes (the row angle for rows along Y, its complement for rows along X).
        BuildStaggeredPlacements(MaxCount, Placements, X, Y, EL, EW, PL, PW, Angle, EL, EW);
        break;
    }
}

} // namespace Quorvik
