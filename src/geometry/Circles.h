#pragma once
// Equal circles in a rectangle: how many fit and where their centres go. The layouts are lattices
// of parallel lines of circles; neighbouring lines are shifted so that the circles of one line
// settle into the gaps of the next (square grid and hexagonal packing are special cases).
// Callers pass the effective diameter (item diameter plus its gap); no clearance is added here.
// The best-pattern counterpart, which may hold more: PatternCircles.h (chosen in LayerPatterns.h).

#include <vector>

namespace Quorvik {

// The centre of one circle, in millimetres from the corner of the rectangle; CenterX runs along
// the X side of the caller whichever way the lines run.
struct TMeroltCirclePlacement
{
    double CenterX = 0;
    double CenterY = 0;
};

using TMeroltCirclePlacements = std::vector<TMeroltCirclePlacement>;

// Number of circles of diameter D in X × Y; 0 when a side is smaller than D or D ≤ 0.
int CountCircles(double X, double Y, double D);

// The centres of the layout that CountCircles counts, in generation order (column by column, a
// zig-zag within a column), at most MaxCount of them. Placements is replaced (its capacity is
// reused); empty when MaxCount ≤ 0 or D ≤ 0.
void BuildCirclePlacements(int MaxCount, TMeroltCirclePlacements &Placements, double X, double Y, double D);

// --- Building blocks of the two above, public for the tests -------------------------------------

// One lattice with the lines along LineSide, stacked along StackSide.
struct TCirclePattern
{
    int Count = 0;            // circles in the pattern
    int PerLine = 0;          // circles in a full line
    int Lines = 0;            // number of lines
    bool Alternating = false; // lines of PerLine and PerLine − 1 alternate
    double Angle = 0;         // radians between the link to the nearest circle of the next line and the
                              // stacking direction: 0 square grid, π/6 hexagonal
};

TCirclePattern EvaluateCirclePattern(double LineSide, double StackSide, double D);

// Arcsine that saturates: 0 for x ≤ 0, π/2 for x ≥ 0.9999.
double ClampedArcSin(double x);

// Lays zig-zag columns across the lines; Swap exchanges the coordinates so that CenterX stays
// along the caller's X. Appends to Placements (stopping at MaxCount elements).
void GenerateCirclePlacements(int MaxCount, bool Swap, TMeroltCirclePlacements &Placements, double Angle, double D,
                              double StackSide, double LineSide);

} // namespace Quorvik
