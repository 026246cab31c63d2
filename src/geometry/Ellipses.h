#pragma once
// Equal ellipses in one layer of an X × Y rectangle (millimetres): staggered rows in two
// directions and two turns of the ellipse, a two-block pattern of bounding boxes and a lattice
// of tilted ellipses. The best pattern is reported as a method code and one real parameter,
// from which the placements of the diagram are rebuilt.
//
// Only negative gaps take effect: a gap of −2 mm keeps 2 mm between neighbouring ellipses
// (none at the walls); a positive gap is ignored. There is no best-pattern counterpart for
// ellipses.

#include <vector>

namespace Quorvik {

// The patterns, with the meaning of the real parameter Angle in brackets. The values are the
// method codes shown outside (the "method" of quorvik-cli pack); 5 is not used.
enum class EEllipseMethod : int {
    emTwoBlock = 0,                    // two-block pattern of bounding boxes (strips in the first band, as a real)
    emRowsAlongX = 1,                  // rows along X, width along X (π/2 − row angle)
    emRowsAlongY = 2,                  // rows along Y, length along Y (row angle)
    emRowsAlongXAlternating = 3,       // as 1, rows of n and n − 1 alternate (π/2 − row angle)
    emRowsAlongYAlternating = 4,       // as 2, rows of n and n − 1 alternate (row angle)
    emTilted = 6,                      // lattice of tilted ellipses (tilt + 0.001)
    emTurnedRowsAlongX = 7,            // rows along X, length along X: the ellipse turned (π/2 − row angle)
    emTurnedRowsAlongY = 8,            // rows along Y, width along Y: the ellipse turned (row angle)
    emTurnedRowsAlongXAlternating = 9, // as 7, alternating (π/2 − row angle)
    emTurnedRowsAlongYAlternating = 10 // as 8, alternating (row angle)
};

// The method code of a pattern, as it is shown outside the packer.
constexpr int MethodCode(EEllipseMethod Method)
{
    return static_cast<int>(Method);
}

struct TMeroltEllipsePlacement
{
    double CenterX = 0; // from the corner of the layer
    double CenterY = 0;
    double Width = 0;  // extent along X of the unrotated ellipse
    double Height = 0; // extent along Y of the unrotated ellipse
    double Angle = 0;  // rotation in radians
};

using TMeroltEllipsePlacements = std::vector<TMeroltEllipsePlacement>;

// One layer of ellipses: how many, and the winning pattern with its real parameter.
struct TEllipseLayer
{
    int Count = 0;
    EEllipseMethod Method = EEllipseMethod::emTwoBlock;
    double Angle = 0;
};

// Ellipses of length EL and width EW (gaps gL, gW) in X × Y, with the winning pattern; all
// members 0 when the sizes give no layer.
TEllipseLayer PackEllipses(double X, double Y, double EL, double EW, double gL, double gW);

// The placements of the pattern PackEllipses reported, at most MaxCount of them (none when
// MaxCount < 1). Pass the same sides and product values as to PackEllipses.
void BuildEllipsePlacements(EEllipseMethod Method, int MaxCount, TMeroltEllipsePlacements &Placements, double X,
                            double Y, double EL, double EW, double gL, double gW, double Angle);

// Appends one placement unless MaxCount > 0 and the array already holds MaxCount.
void AddEllipsePlacement(TMeroltEllipsePlacements &Placements, int MaxCount, double CenterX, double CenterY,
                         double Width, double Height, double Angle);

// Building blocks of PackEllipses, exposed for the tests.
struct TEllipseRowsResult
{
    int Count = 0;
    double Theta = 0; // direction of the offset between neighbouring rows, from the row direction
    bool Alternating = false;
};

// Rows along a side P2, stacked across a side P1; the ellipse is P3 along the rows, P4 across.
TEllipseRowsResult EvaluateEllipseRows(double P1, double P2, double P3, double P4);
// Rows that fit across P1 when neighbouring rows are offset in direction X from the rows.
int EllipseRowsForTilt(double X, double P1, double P3, double P4);

struct TEllipseTwoBlockResult
{
    int Count = 0;
    int Split = 0; // strips in the first band
};

int EllipseTwoBlockCount(int M, double X, double Y, double EL, double EW, double gL, double gW);
TEllipseTwoBlockResult EvaluateEllipseTwoBlock(double X, double Y, double EL, double EW, double gL, double gW);

struct TTiltedEllipsesResult
{
    int Count = 0;
    double Tilt = 0;
};

double TiltedEllipseResidual(double X, double K, double W, double L, double BSide);
TTiltedEllipsesResult FitTiltedEllipses(double K, double W, double L, double ASide, double BSide);
int CountTiltedEllipseLattice(double A, double W, double L, double BSide, double ASide);
TTiltedEllipsesResult EvaluateTiltedEllipses(double ASide, double BSide, double L, double W);

} // namespace Quorvik
