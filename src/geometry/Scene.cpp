#include "geometry/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Quorvik {

namespace {

// The outline of a solid at the fraction T of the way from From to To.
std::vector<TSectionPoint> SectionAt(const TSceneSolid &Solid, double T)
{
    std::vector<TSectionPoint> section(Solid.Base.size());
    for (size_t i = 0; i < section.size(); ++i) {
        section[i].U = Solid.Base[i].U + (Solid.Cap[i].U - Solid.Base[i].U) * T;
        section[i].V = Solid.Base[i].V + (Solid.Cap[i].V - Solid.Base[i].V) * T;
    }
    return section;
}

// Whether the convex outlines share inner points: no edge normal of either separates them.
bool OutlinesOverlap(const std::vector<TSectionPoint> &A, const std::vector<TSectionPoint> &B, double Tolerance)
{
    const auto separatedByEdgesOf = [Tolerance](const std::vector<TSectionPoint> &P,
                                                const std::vector<TSectionPoint> &Q) {
        for (size_t i = 0; i < P.size(); ++i) {
            const TSectionPoint &a = P[i];
            const TSectionPoint &b = P[(i + 1) % P.size()];
            const double nu = b.V - a.V;
            const double nv = a.U - b.U;
            const double length = std::hypot(nu, nv);
            if (length <= 0)
                continue;
            double pMin = std::numeric_limits<double>::max();
            double pMax = std::numeric_limits<double>::lowest();
            double qMin = pMin;
            double qMax = pMax;
            for (const TSectionPoint &p : P) {
                const double d = (p.U * nu + p.V * nv) / length;
                pMin = std::min(pMin, d);
                pMax = std::max(pMax, d);
            }
            for (const TSectionPoint &q : Q) {
                const double d = (q.U * nu + q.V * nv) / length;
                qMin = std::min(qMin, d);
                qMax = std::max(qMax, d);
            }
            if (pMax <= qMin + Tolerance || qMax <= pMin + Tolerance)
                return true;
        }
        return false;
    };
    return !separatedByEdgesOf(A, B) && !separatedByEdgesOf(B, A);
}

bool BoundsOverlap(const TSceneBounds &A, const TSceneBounds &B, double Tolerance)
{
    return A.Min.X + Tolerance < B.Max.X && B.Min.X + Tolerance < A.Max.X && A.Min.Y + Tolerance < B.Max.Y &&
           B.Min.Y + Tolerance < A.Max.Y && A.Min.Z + Tolerance < B.Max.Z && B.Min.Z + Tolerance < A.Max.Z;
}

} // namespace

TScenePoint SectionToScene(int Axis, const TSectionPoint &Point, double Along)
{
    switch (Axis) {
    case 0:
        return {Along, Point.U, Point.V};
    case 1:
        return {Point.U, Along, Point.V};
    default:
        return {Point.U, Point.V, Along};
    }
}

TSceneSolid MakePrism(ESolidRole Role, int Axis, double From, double To, std::vector<TSectionPoint> Outline)
{
    TSceneSolid solid;
    solid.Role = Role;
    solid.Axis = Axis;
    solid.From = From;
    solid.To = To;
    solid.Cap = Outline;
    solid.Base = std::move(Outline);
    return solid;
}

TSceneSolid MakeBlock(ESolidRole Role, const TSceneBounds &Bounds)
{
    return MakePrism(Role, 2, Bounds.Min.Z, Bounds.Max.Z,
                     RectangleOutline(Bounds.Min.X, Bounds.Min.Y, Bounds.Max.X, Bounds.Max.Y));
}

std::vector<TSectionPoint> EllipseOutline(double U, double V, double A, double B, double Angle, int Segments)
{
    std::vector<TSectionPoint> outline;
    outline.reserve(static_cast<size_t>(std::max(Segments, 3)));
    const double c = std::cos(Angle);
    const double s = std::sin(Angle);
    for (int j = 0; j < std::max(Segments, 3); ++j) {
        const double t = j * 2 * std::numbers::pi / std::max(Segments, 3);
        const double a = A * std::cos(t);
        const double b = B * std::sin(t);
        outline.push_back({U + a * c - b * s, V + a * s + b * c});
    }
    return outline;
}

std::vector<TSectionPoint> RectangleOutline(double U0, double V0, double U1, double V1)
{
    return {{U0, V0}, {U1, V0}, {U1, V1}, {U0, V1}};
}

std::vector<TSectionPoint> RoundedRectangleOutline(double U0, double V0, double U1, double V1, double Radius)
{
    const double r = std::clamp(Radius, 0.0, std::min(U1 - U0, V1 - V0) / 2);
    if (r <= 0)
        return RectangleOutline(U0, V0, U1, V1);
    // Four quarter circles, each of a few corners, around the inner rectangle.
    constexpr int PerCorner = 4;
    const TSectionPoint centres[] = {{U1 - r, V0 + r}, {U1 - r, V1 - r}, {U0 + r, V1 - r}, {U0 + r, V0 + r}};
    std::vector<TSectionPoint> outline;
    for (int corner = 0; corner < 4; ++corner)
        for (int j = 0; j <= PerCorner; ++j) {
            const double t = (corner - 1 + static_cast<double>(j) / PerCorner) * std::numbers::pi / 2;
            outline.push_back({centres[corner].U + r * std::cos(t), centres[corner].V + r * std::sin(t)});
        }
    return outline;
}

std::vector<TScenePoint> SolidCorners(const TSceneSolid &Solid)
{
    std::vector<TScenePoint> corners;
    corners.reserve(Solid.Base.size() + Solid.Cap.size());
    for (const TSectionPoint &p : Solid.Base)
        corners.push_back(SectionToScene(Solid.Axis, p, Solid.From));
    for (const TSectionPoint &p : Solid.Cap)
        corners.push_back(SectionToScene(Solid.Axis, p, Solid.To));
    return corners;
}

TSceneBounds SolidBounds(const TSceneSolid &Solid)
{
    constexpr double big = std::numeric_limits<double>::max();
    TSceneBounds bounds{{big, big, big}, {-big, -big, -big}};
    for (const TScenePoint &p : SolidCorners(Solid)) {
        bounds.Min = {std::min(bounds.Min.X, p.X), std::min(bounds.Min.Y, p.Y), std::min(bounds.Min.Z, p.Z)};
        bounds.Max = {std::max(bounds.Max.X, p.X), std::max(bounds.Max.Y, p.Y), std::max(bounds.Max.Z, p.Z)};
    }
    return bounds;
}

TSceneBounds SceneBounds(const TScene &Scene)
{
    if (Scene.Solids.empty())
        return {};
    TSceneBounds bounds = SolidBounds(Scene.Solids.front());
    for (const TSceneSolid &solid : Scene.Solids) {
        const TSceneBounds b = SolidBounds(solid);
        bounds.Min = {std::min(bounds.Min.X, b.Min.X), std::min(bounds.Min.Y, b.Min.Y),
                      std::min(bounds.Min.Z, b.Min.Z)};
        bounds.Max = {std::max(bounds.Max.X, b.Max.X), std::max(bounds.Max.Y, b.Max.Y),
                      std::max(bounds.Max.Z, b.Max.Z)};
    }
    return bounds;
}

bool SolidsOverlap(const TSceneSolid &A, const TSceneSolid &B, double Tolerance)
{
    if (!BoundsOverlap(SolidBounds(A), SolidBounds(B), Tolerance))
        return false;
    if (A.Axis != B.Axis)
        return true;
    // The outlines are compared at both ends of the common stretch and at a few levels between.
    const double from = std::max(std::min(A.From, A.To), std::min(B.From, B.To));
    const double to = std::min(std::max(A.From, A.To), std::max(B.From, B.To));
    constexpr int Levels = 8;
    for (int i = 0; i <= Levels; ++i) {
        const double along = from + (to - from) * i / Levels;
        const auto fraction = [along](const TSceneSolid &S) {
            return S.To == S.From ? 0 : (along - S.From) / (S.To - S.From);
        };
        if (OutlinesOverlap(SectionAt(A, fraction(A)), SectionAt(B, fraction(B)), Tolerance))
            return true;
    }
    return false;
}

int CountSolids(const TScene &Scene, ESolidRole Role)
{
    return static_cast<int>(std::count_if(Scene.Solids.begin(), Scene.Solids.end(),
                                          [Role](const TSceneSolid &S) { return S.Role == Role; }));
}

} // namespace Quorvik
