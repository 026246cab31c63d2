// The solids of a scene: their bounds and when two of them overlap.

#include "geometry/Scene.h"

#include <gtest/gtest.h>

using namespace Quorvik;

namespace {

TSceneSolid Cylinder(double X, double Y, double D, double From, double To, int Axis = 2)
{
    return MakePrism(ESolidRole::Item, Axis, From, To, EllipseOutline(X, Y, D / 2, D / 2, 0, 24));
}

} // namespace

TEST(Scene, BoundsFollowTheAxisOfTheSweep)
{
    const TSceneSolid lying = MakePrism(ESolidRole::Item, 0, 10, 30, RectangleOutline(1, 2, 5, 9));
    const TSceneBounds b = SolidBounds(lying);
    EXPECT_DOUBLE_EQ(b.Min.X, 10);
    EXPECT_DOUBLE_EQ(b.Max.X, 30);
    EXPECT_DOUBLE_EQ(b.Min.Y, 1);
    EXPECT_DOUBLE_EQ(b.Max.Y, 5);
    EXPECT_DOUBLE_EQ(b.Min.Z, 2);
    EXPECT_DOUBLE_EQ(b.Max.Z, 9);
}

TEST(Scene, OverlapOfSolids)
{
    const struct
    {
        const char *Name;
        TSceneSolid A;
        TSceneSolid B;
        bool Overlap;
    } cases[] = {
        {"touching cylinders", Cylinder(50, 50, 100, 0, 10), Cylinder(150, 50, 100, 0, 10), false},
        {"cylinders a little too close", Cylinder(50, 50, 100, 0, 10), Cylinder(148, 50, 100, 0, 10), true},
        {"hexagonal neighbours", Cylinder(50, 50, 100, 0, 10), Cylinder(100, 50 + 86.61, 100, 0, 10), false},
        {"one on the other", Cylinder(50, 50, 100, 0, 10), Cylinder(50, 50, 100, 10, 20), false},
        {"sunk into the other", Cylinder(50, 50, 100, 0, 10), Cylinder(50, 50, 100, 9, 20), true},
        {"lying across a standing one", Cylinder(50, 50, 20, 0, 100), Cylinder(50, 50, 20, 0, 100, 0), true},
        {"blocks side by side", MakeBlock(ESolidRole::LoadedBox, {{0, 0, 0}, {10, 10, 10}}),
         MakeBlock(ESolidRole::LoadedBox, {{10, 0, 0}, {20, 10, 10}}), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SolidsOverlap(c.A, c.B), c.Overlap);
        EXPECT_EQ(SolidsOverlap(c.B, c.A), c.Overlap);
    }
}

TEST(Scene, ConesSetRimToBottomDoNotOverlap)
{
    // An upright and an inverted bucket, rims 100 and bottoms 60 wide, 80 apart: the rim of each
    // passes over the bottom of the other.
    TSceneSolid upright = Cylinder(0, 0, 100, 0, 50);
    upright.Base = EllipseOutline(0, 0, 30, 30, 0, 24);
    TSceneSolid inverted = Cylinder(80, 0, 100, 0, 50);
    inverted.Cap = EllipseOutline(80, 0, 30, 30, 0, 24);
    EXPECT_FALSE(SolidsOverlap(upright, inverted));
    inverted.Cap = EllipseOutline(80, 0, 50, 50, 0, 24);
    EXPECT_TRUE(SolidsOverlap(upright, inverted));
}
