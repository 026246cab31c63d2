#pragma once
// Checks shared by the packer tests: items stay inside the container and do not overlap.
// Profiles are compared as convex polygons; a polygon sampled on a curved outline lies inside
// the outline, so a reported overlap is a real one.

#include "geometry/Circles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace QuorvikTest {

struct TPoint
{
    double X = 0;
    double Y = 0;
};

using TPolygon = std::vector<TPoint>;

// How deep two convex polygons reach into each other (0 when they are apart or only touch):
// the smallest overlap of their projections over the edge normals of both.
inline double PenetrationDepth(const TPolygon &A, const TPolygon &B)
{
    double Depth = std::numeric_limits<double>::max();
    for (const TPolygon *Polygon : {&A, &B}) {
        const std::size_t Count = Polygon->size();
        for (std::size_t i = 0; i < Count; ++i) {
            const TPoint &P = (*Polygon)[i];
            const TPoint &Q = (*Polygon)[(i + 1) % Count];
            const double Length = std::hypot(Q.X - P.X, Q.Y - P.Y);
            if (Length < 1e-12)
                continue;
            const double NormalX = -(Q.Y - P.Y) / Length;
            const double NormalY = (Q.X - P.X) / Length;
            double MinA = std::numeric_limits<double>::max(), MaxA = -MinA;
            double MinB = MinA, MaxB = -MinA;
            for (const TPoint &V : A) {
                const double t = V.X * NormalX + V.Y * NormalY;
                MinA = std::min(MinA, t);
                MaxA = std::max(MaxA, t);
            }
            for (const TPoint &V : B) {
                const double t = V.X * NormalX + V.Y * NormalY;
                MinB = std::min(MinB, t);
                MaxB = std::max(MaxB, t);
            }
            const double Overlap = std::min(MaxA, MaxB) - std::max(MinA, MinB);
            if (Overlap <= 0)
                return 0;
            Depth = std::min(Depth, Overlap);
        }
    }
    return Depth;
}

// The deepest overlap between any two of the polygons whose centres are closer than Reach.
inline double DeepestOverlap(const std::vector<TPolygon> &Polygons, const std::vector<TPoint> &Centres, double Reach)
{
    double Deepest = 0;
    for (std::size_t i = 0; i < Polygons.size(); ++i)
        for (std::size_t j = i + 1; j < Polygons.size(); ++j)
            if (std::hypot(Centres[i].X - Centres[j].X, Centres[i].Y - Centres[j].Y) < Reach)
                Deepest = std::max(Deepest, PenetrationDepth(Polygons[i], Polygons[j]));
    return Deepest;
}

// How far the farthest vertex sticks out of the container [0, X] × [0, Y] (0 when none does).
inline double LargestProtrusion(const std::vector<TPolygon> &Polygons, double X, double Y)
{
    double Largest = 0;
    for (const TPolygon &Polygon : Polygons)
        for (const TPoint &V : Polygon)
            Largest = std::max({Largest, -V.X, -V.Y, V.X - X, V.Y - Y});
    return Largest;
}

// Circles of diameter D at the centres lie inside X × Y and apart, within Tolerance (mm).
inline void ExpectFeasibleCircles(const Quorvik::TMeroltCirclePlacements &Centres, double X, double Y, double D,
                                  double Tolerance = 1e-6)
{
    for (std::size_t i = 0; i < Centres.size(); ++i) {
        const Quorvik::TMeroltCirclePlacement &a = Centres[i];
        ASSERT_GE(a.CenterX - D / 2, -Tolerance);
        ASSERT_GE(a.CenterY - D / 2, -Tolerance);
        ASSERT_LE(a.CenterX + D / 2, X + Tolerance);
        ASSERT_LE(a.CenterY + D / 2, Y + Tolerance);
        for (std::size_t j = i + 1; j < Centres.size(); ++j)
            ASSERT_GE(std::hypot(a.CenterX - Centres[j].CenterX, a.CenterY - Centres[j].CenterY), D - Tolerance)
                << "circles " << i << " and " << j;
    }
}

} // namespace QuorvikTest
