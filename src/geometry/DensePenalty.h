#pragma once
// The overlap penalty of a free placement of equal round items or regular hexagons in an X × Y
// layer: the sum of the squared overlaps of every two items (the penetration depth, for hexagons
// over the edge normals of both) and of the squared protrusions over the walls. Zero exactly when
// no two items overlap and every item lies inside.

#include <vector>

namespace Quorvik {

// The outline of one item of the layer: a circle of Radius, or a regular hexagon of side Radius
// turned by Angle (radians; at 0 a corner points along +Y, as the hexagon packers place them).
struct TDenseOutline
{
    bool Hexagon = false;
    double Radius = 0;
    double Angle = 0;
    double HalfX = 0; // how far the item reaches from its centre along X
    double HalfY = 0; // and along Y
    double Normals[3][2] = {};
};

TDenseOutline CircleOutline(double Radius);
TDenseOutline HexagonOutline(double Side, double Angle);

// The items of a layer: Outline[Shape[i]] is the outline of item i; its centre is
// (Z[2i], Z[2i + 1]).
class TDenseLayerModel
{
public:
    TDenseLayerModel(double X, double Y, std::vector<TDenseOutline> Outlines);

    double X() const { return FX; }
    double Y() const { return FY; }
    const std::vector<TDenseOutline> &Outlines() const { return FOutlines; }

    // The penalty at Z for items of the shapes Shape (one per item), and its gradient.
    double Penalty(const std::vector<int> &Shape, const std::vector<double> &Z, std::vector<double> &Gradient) const;

    // The deepest overlap of two items or protrusion over a wall at Z (0 for a valid placement).
    double WorstViolation(const std::vector<int> &Shape, const std::vector<double> &Z) const;

    // How deep item i overlaps its neighbours and the walls at most.
    double ItemViolation(const std::vector<int> &Shape, const std::vector<double> &Z, int Item) const;

private:
    // Depth of the overlap of items of the shapes A and B whose centres are Dx, Dy apart (from A to
    // B), with the unit direction along which it is deepest in (Ux, Uy), pointing from A to B.
    double PairDepth(int A, int B, double Dx, double Dy, double &Ux, double &Uy) const;
    double WallDepth(int A, double Cx, double Cy) const;
    // Calls Visit(i, j) for every two items i < j whose centres are closer than the reach of the
    // largest outlines along X (a sweep over the items sorted along X).
    template <typename TVisit> void ForEachClosePair(const std::vector<double> &Z, TVisit Visit) const;

    struct TAxis
    {
        double Ux = 0;
        double Uy = 0;
        double Reach = 0; // sum of the two items' extents along the axis
    };
    double FX = 0;
    double FY = 0;
    std::vector<TDenseOutline> FOutlines;
    std::vector<std::vector<std::vector<TAxis>>> FAxes; // separating axes of each pair of outlines
    double FReach = 0;                                  // centres farther apart never overlap
    mutable std::vector<int> FOrder;                    // the items sorted along X (scratch)
};

} // namespace Quorvik
