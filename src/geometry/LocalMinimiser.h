#pragma once
// A limited-memory quasi-Newton minimiser (L-BFGS with a backtracking line search) for the smooth
// or piecewise smooth penalties of the dense layer placement: a few vectors of memory, no matrix.

#include <functional>
#include <vector>

namespace Quorvik {

// The value at Z, with its gradient written to Gradient (same size as Z).
using TPenaltyFunction = std::function<double(const std::vector<double> &Z, std::vector<double> &Gradient)>;

struct TMinimiseLimits
{
    double TargetValue = 0;      // stop as soon as the value is at or below it
    int MaxIterations = 1000;    // quasi-Newton steps at most
    double FirstStep = 1;        // length of the first step along the steepest descent
    std::function<bool()> Abort; // asked every few steps; true stops with the point reached
};

// Moves Z downhill from where it is and returns the value at the point it stops.
double MinimiseLbfgs(std::vector<double> &Z, const TPenaltyFunction &Penalty, const TMinimiseLimits &Limits);

} // namespace Quorvik
