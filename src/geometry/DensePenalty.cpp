#include "geometry/DensePenalty.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

namespace Quorvik {

namespace {

// The extent of an outline along the unit direction (Ux, Uy).
double Support(const TDenseOutline &Outline, double Ux, double Uy)
{
    if (!Outline.Hexagon)
        return Outline.Radius;
    double Most = 0;
    for (int k = 0; k < 6; ++k) {
        const double Phi = Outline.Angle + k * std::numbers::pi / 3;
        Most = std::max(Most, Outline.Radius * (std::sin(Phi) * Ux + std::cos(Phi) * Uy));
    }
    return Most;
}

} // namespace

TDenseOutline CircleOutline(double Radius)
{
    TDenseOutline Outline;
    Outline.Radius = Radius;
    Outline.HalfX = Radius;
    Outline.HalfY = Radius;
    return Outline;
}

TDenseOutline HexagonOutline(double Side, double Angle)
{
    TDenseOutline Outline;
    Outline.Hexagon = true;
    Outline.Radius = Side;
    Outline.Angle = Angle;
    // The edge normals point to the middles of the edges, half-way between two corners.
    for (int k = 0; k < 3; ++k) {
        const double Phi = Angle + std::numbers::pi / 6 + k * std::numbers::pi / 3;
        Outline.Normals[k][0] = std::sin(Phi);
        Outline.Normals[k][1] = std::cos(Phi);
    }
    Outline.HalfX = Support(Outline, 1, 0);
    Outline.HalfY = Support(Outline, 0, 1);
    return Outline;
}

TDenseLayerModel::TDenseLayerModel(double X, double Y, std::vector<TDenseOutline> Outlines)
    : FX(X), FY(Y), FOutlines(std::move(Outlines))
{
    const std::size_t n = FOutlines.size();
    FAxes.assign(n, std::vector<std::vector<TAxis>>(n));
    double Largest = 0;
    for (std::size_t a = 0; a < n; ++a) {
        Largest = std::max(Largest, FOutlines[a].Radius);
        for (std::size_t b = 0; b < n; ++b)
            for (int Side = 0; Side < (a == b ? 1 : 2); ++Side) {
                const std::size_t Owner = Side == 0 ? a : b;
                if (!FOutlines[Owner].Hexagon)
                    continue;
                for (const auto &Normal : FOutlines[Owner].Normals) {
                    TAxis Axis{Normal[0], Normal[1], 0};
                    Axis.Reach = Support(FOutlines[a], Axis.Ux, Axis.Uy) + Support(FOutlines[b], Axis.Ux, Axis.Uy);
                    FAxes[a][b].push_back(Axis);
                }
            }
    }
    FReach = 2 * Largest;
}

double TDenseLayerModel::PairDepth(int A, int B, double Dx, double Dy, double &Ux, double &Uy) const
{
    const double Distance2 = Dx * Dx + Dy * Dy;
    if (Distance2 >= FReach * FReach)
        return 0;
    const std::vector<TAxis> &Axes = FAxes[std::size_t(A)][std::size_t(B)];
    if (Axes.empty()) {
        // Two circles.
        const double Distance = std::sqrt(Distance2);
        const double Depth = FOutlines[std::size_t(A)].Radius + FOutlines[std::size_t(B)].Radius - Distance;
        if (Depth <= 0)
            return 0;
        if (Distance > 0) {
            Ux = Dx / Distance;
            Uy = Dy / Distance;
        } else {
            Ux = 1;
            Uy = 0;
        }
        return Depth;
    }
    double Depth = std::numeric_limits<double>::max();
    for (const TAxis &Axis : Axes) {
        const double Along = Axis.Ux * Dx + Axis.Uy * Dy;
        const double Overlap = Axis.Reach - std::abs(Along);
        if (Overlap <= 0)
            return 0;
        if (Overlap < Depth) {
            Depth = Overlap;
            const double Sign = Along >= 0 ? 1 : -1;
            Ux = Sign * Axis.Ux;
            Uy = Sign * Axis.Uy;
        }
    }
    return Depth;
}

template <typename TVisit> void TDenseLayerModel::ForEachClosePair(const std::vector<double> &Z, TVisit Visit) const
{
    const int n = static_cast<int>(Z.size() / 2);
    FOrder.resize(std::size_t(n));
    std::iota(FOrder.begin(), FOrder.end(), 0);
    std::sort(FOrder.begin(), FOrder.end(),
              [&Z](int a, int b) { return Z[2 * std::size_t(a)] < Z[2 * std::size_t(b)]; });
    for (std::size_t p = 0; p < FOrder.size(); ++p) {
        const std::size_t i = std::size_t(FOrder[p]);
        for (std::size_t q = p + 1; q < FOrder.size(); ++q) {
            const std::size_t j = std::size_t(FOrder[q]);
            if (Z[2 * j] - Z[2 * i] >= FReach)
                break;
            if (std::abs(Z[2 * j + 1] - Z[2 * i + 1]) < FReach)
                Visit(std::min(i, j), std::max(i, j));
        }
    }
}

double TDenseLayerModel::WallDepth(int A, double Cx, double Cy) const
{
    const TDenseOutline &Outline = FOutlines[std::size_t(A)];
    return std::max({Outline.HalfX - Cx, Cx + Outline.HalfX - FX, Outline.HalfY - Cy, Cy + Outline.HalfY - FY, 0.0});
}

double TDenseLayerModel::Penalty(const std::vector<int> &Shape, const std::vector<double> &Z,
                                 std::vector<double> &Gradient) const
{
    const std::size_t n = Shape.size();
    Gradient.assign(Z.size(), 0);
    double Sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const TDenseOutline &Outline = FOutlines[std::size_t(Shape[i])];
        const double Cx = Z[2 * i];
        const double Cy = Z[2 * i + 1];
        // Each wall pushes back on its own.
        const double Walls[4][3] = {{Outline.HalfX - Cx, -1, 0},
                                    {Cx + Outline.HalfX - FX, 1, 0},
                                    {Outline.HalfY - Cy, 0, -1},
                                    {Cy + Outline.HalfY - FY, 0, 1}};
        for (const auto &Wall : Walls)
            if (Wall[0] > 0) {
                Sum += Wall[0] * Wall[0];
                Gradient[2 * i] += 2 * Wall[0] * Wall[1];
                Gradient[2 * i + 1] += 2 * Wall[0] * Wall[2];
            }
    }
    ForEachClosePair(Z, [&](std::size_t i, std::size_t j) {
        double Ux = 0;
        double Uy = 0;
        const double Depth = PairDepth(Shape[i], Shape[j], Z[2 * j] - Z[2 * i], Z[2 * j + 1] - Z[2 * i + 1], Ux, Uy);
        if (Depth <= 0)
            return;
        Sum += Depth * Depth;
        // The overlap shrinks as the items move apart along the deepest direction.
        Gradient[2 * i] += 2 * Depth * Ux;
        Gradient[2 * i + 1] += 2 * Depth * Uy;
        Gradient[2 * j] -= 2 * Depth * Ux;
        Gradient[2 * j + 1] -= 2 * Depth * Uy;
    });
    return Sum;
}

double TDenseLayerModel::ItemViolation(const std::vector<int> &Shape, const std::vector<double> &Z, int Item) const
{
    const std::size_t i = std::size_t(Item);
    double Worst = WallDepth(Shape[i], Z[2 * i], Z[2 * i + 1]);
    for (std::size_t j = 0; j < Shape.size(); ++j) {
        if (j == i)
            continue;
        double Ux = 0;
        double Uy = 0;
        Worst =
            std::max(Worst, PairDepth(Shape[i], Shape[j], Z[2 * j] - Z[2 * i], Z[2 * j + 1] - Z[2 * i + 1], Ux, Uy));
    }
    return Worst;
}

double TDenseLayerModel::WorstViolation(const std::vector<int> &Shape, const std::vector<double> &Z) const
{
    double Worst = 0;
    for (std::size_t i = 0; i < Shape.size(); ++i)
        Worst = std::max(Worst, WallDepth(Shape[i], Z[2 * i], Z[2 * i + 1]));
    ForEachClosePair(Z, [&](std::size_t i, std::size_t j) {
        double Ux = 0;
        double Uy = 0;
        Worst =
            std::max(Worst, PairDepth(Shape[i], Shape[j], Z[2 * j] - Z[2 * i], Z[2 * j + 1] - Z[2 * i + 1], Ux, Uy));
    });
    return Worst;
}

} // namespace Quorvik
