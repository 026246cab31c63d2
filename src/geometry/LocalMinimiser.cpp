#include "geometry/LocalMinimiser.h"

#include <cmath>
#include <cstddef>
#include <deque>
#include <numeric>

namespace Quorvik {

namespace {

constexpr std::size_t Memory = 7;
constexpr double ArmijoSlope = 1e-4;

double Dot(const std::vector<double> &A, const std::vector<double> &B)
{
    return std::inner_product(A.begin(), A.end(), B.begin(), 0.0);
}

struct TCurvaturePair
{
    std::vector<double> S; // step
    std::vector<double> Y; // change of the gradient over the step
    double Rho = 0;        // 1 / (S·Y)
};

// The quasi-Newton direction −H·G of the two-loop recursion; the steepest descent of length
// FirstStep without history.
void Direction(const std::deque<TCurvaturePair> &History, const std::vector<double> &G, double FirstStep,
               std::vector<double> &D)
{
    D = G;
    if (History.empty()) {
        const double Norm = std::sqrt(Dot(G, G));
        for (double &v : D)
            v *= -FirstStep / Norm;
        return;
    }
    std::vector<double> Alpha(History.size());
    for (std::size_t k = History.size(); k-- > 0;) {
        Alpha[k] = History[k].Rho * Dot(History[k].S, D);
        for (std::size_t i = 0; i < D.size(); ++i)
            D[i] -= Alpha[k] * History[k].Y[i];
    }
    const TCurvaturePair &Last = History.back();
    const double Gamma = 1 / (Last.Rho * Dot(Last.Y, Last.Y));
    for (double &v : D)
        v *= Gamma;
    for (std::size_t k = 0; k < History.size(); ++k) {
        const double Beta = History[k].Rho * Dot(History[k].Y, D);
        for (std::size_t i = 0; i < D.size(); ++i)
            D[i] += History[k].S[i] * (Alpha[k] - Beta);
    }
    for (double &v : D)
        v = -v;
}

} // namespace

double MinimiseLbfgs(std::vector<double> &Z, const TPenaltyFunction &Penalty, const TMinimiseLimits &Limits)
{
    const std::size_t n = Z.size();
    std::vector<double> G(n), D(n), ZNew(n), GNew(n);
    double F = Penalty(Z, G);
    std::deque<TCurvaturePair> History;
    int Stalled = 0;
    for (int Iteration = 0; Iteration < Limits.MaxIterations && F > Limits.TargetValue; ++Iteration) {
        if (Dot(G, G) <= 0)
            break;
        if (Iteration % 16 == 15 && Limits.Abort && Limits.Abort())
            break;
        Direction(History, G, Limits.FirstStep, D);
        double Slope = Dot(D, G);
        if (!(Slope < 0)) {
            // The curvature pairs lost the way (a kink of the penalty): start again downhill.
            History.clear();
            Direction(History, G, Limits.FirstStep, D);
            Slope = Dot(D, G);
        }
        double t = 1;
        double FNew = 0;
        bool Accepted = false;
        for (int Halving = 0; Halving < 40; ++Halving, t *= 0.5) {
            for (std::size_t i = 0; i < n; ++i)
                ZNew[i] = Z[i] + t * D[i];
            FNew = Penalty(ZNew, GNew);
            if (FNew <= F + ArmijoSlope * t * Slope) {
                Accepted = true;
                break;
            }
        }
        if (!Accepted) {
            if (History.empty())
                break;
            History.clear();
            continue;
        }
        TCurvaturePair Pair;
        Pair.S.resize(n);
        Pair.Y.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            Pair.S[i] = ZNew[i] - Z[i];
            Pair.Y[i] = GNew[i] - G[i];
        }
        const double Curvature = Dot(Pair.S, Pair.Y);
        if (Curvature > 1e-12 * std::sqrt(Dot(Pair.S, Pair.S) * Dot(Pair.Y, Pair.Y))) {
            Pair.Rho = 1 / Curvature;
            History.push_back(std::move(Pair));
            if (History.size() > Memory)
                History.pop_front();
        }
        // A minimum with overlap left: the value no longer falls by a noticeable share.
        Stalled = F - FNew < 1e-10 * F ? Stalled + 1 : 0;
        Z.swap(ZNew);
        G.swap(GNew);
        F = FNew;
        if (Stalled >= 8)
            break;
    }
    return F;
}

} // namespace Quorvik
