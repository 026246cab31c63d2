#pragma once
// A scene of solids for the pictures of a filled box and of a loaded pallet: every solid is an
// upright or lying prism, a cross-section outline swept along one axis of the scene, its outline
// allowed to shrink or grow linearly from one end to the other (a bucket is a truncated cone).
// Millimetres; X along the length, Y along the width, Z up. Plain C++: a renderer projects it.

#include <array>
#include <vector>

namespace Quorvik {

// What a solid stands for, which also decides how it is drawn.
enum class ESolidRole {
    Item,      // one product item in a box
    BoxWall,   // a wall of the box around the items
    Pallet,    // the deck of a pallet
    LoadedBox, // one box on a pallet
};

// The side of the box a wall closes, as its outward direction.
enum class EWallSide { None, Left, Right, Front, Back, Bottom, Top };

// A point of a cross-section, in the two scene axes across the solid's axis: for an axis along Z
// they are (X, Y); along X, (Y, Z); along Y, (X, Z).
struct TSectionPoint
{
    double U = 0;
    double V = 0;
};

struct TScenePoint
{
    double X = 0;
    double Y = 0;
    double Z = 0;
};

struct TSceneSolid
{
    ESolidRole Role = ESolidRole::Item;
    int Axis = 2;    // 0 X, 1 Y, 2 Z: the direction the outline is swept along
    double From = 0; // the ends along the axis
    double To = 0;
    // The outline at From and at To, in order around, the same number of points (at least 3);
    // convex.
    std::vector<TSectionPoint> Base;
    std::vector<TSectionPoint> Cap;
    bool Smooth = false; // a round outline: its side faces are drawn without edges
    int Layer = 0;       // the layer of the item or the loaded box, from 0
    EWallSide Wall = EWallSide::None;
};

// The bounds of a solid or a scene along the three axes.
struct TSceneBounds
{
    TScenePoint Min;
    TScenePoint Max;
};

struct TScene
{
    std::vector<TSceneSolid> Solids;
    int Layers = 0;
    // The largest height of a load with its pallet, shown as a line around the footprint; 0: none.
    double HeightLimitMm = 0;
    double FootprintLengthMm = 0;
    double FootprintWidthMm = 0;
};

// The point of a section at distance Along on the axis.
TScenePoint SectionToScene(int Axis, const TSectionPoint &Point, double Along);

// A block with the given corners, swept along Z.
TSceneSolid MakeBlock(ESolidRole Role, const TSceneBounds &Bounds);
// A prism of Outline swept along Axis from From to To.
TSceneSolid MakePrism(ESolidRole Role, int Axis, double From, double To, std::vector<TSectionPoint> Outline);

// Outlines in order around: an ellipse with its centre at (U, V), of semi-axes A and B
// turned by Angle with Segments corners, a rectangle, and a rectangle with rounded corners.
std::vector<TSectionPoint> EllipseOutline(double U, double V, double A, double B, double Angle, int Segments);
std::vector<TSectionPoint> RectangleOutline(double U0, double V0, double U1, double V1);
std::vector<TSectionPoint> RoundedRectangleOutline(double U0, double V0, double U1, double V1, double Radius);

// The corners of a solid: Base then Cap, each outline in order.
std::vector<TScenePoint> SolidCorners(const TSceneSolid &Solid);
TSceneBounds SolidBounds(const TSceneSolid &Solid);
TSceneBounds SceneBounds(const TScene &Scene);

// Whether two solids share inner points (touching does not count; Tolerance in millimetres
// forgives rounding). Solids along different axes are compared by their bounds; solids along one
// axis by their outlines at a few levels where their ends overlap.
bool SolidsOverlap(const TSceneSolid &A, const TSceneSolid &B, double Tolerance = 1e-6);

// The number of solids of a role.
int CountSolids(const TScene &Scene, ESolidRole Role);

} // namespace Quorvik
