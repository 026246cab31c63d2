#include "BoxStrength.h"

#include <cmath>

namespace Quorvik {

namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr double NewtonsPerPoundForce = 4.4482216152605;
// 1 kN/m in lbf/in: 1000 N per 1000 mm = 1 N/mm = 25.4 N/in.
constexpr double LbfPerInchPerKnPerM = MillimetresPerInch / NewtonsPerPoundForce;

constexpr double McKeeConstant = 5.87;
constexpr double PerimeterExponent = 0.4924;
constexpr double ThicknessExponent = 0.5076;

} // namespace

double McKeeCompressionN(double EctKnPerM, double OuterPerimeterMm, double ThicknessMm)
{
    if (!(EctKnPerM > 0) || !(OuterPerimeterMm > 0) || !(ThicknessMm > 0))
        return 0;
    const double ectLbfPerInch = EctKnPerM * LbfPerInchPerKnPerM;
    const double perimeterInches = OuterPerimeterMm / MillimetresPerInch;
    const double thicknessInches = ThicknessMm / MillimetresPerInch;
    const double bctLbf = McKeeConstant * ectLbfPerInch * std::pow(perimeterInches, PerimeterExponent) *
                          std::pow(thicknessInches, ThicknessExponent);
    return bctLbf * NewtonsPerPoundForce;
}

double BoxCompressionStrengthN(const TBoxSizes &Inner, double ThicknessMm, double EctKnPerM, double StyleFactor)
{
    if (!(Inner.LengthMm > 0) || !(Inner.WidthMm > 0) || !(Inner.HeightMm > 0) || !(StyleFactor > 0))
        return 0;
    const TBoxSizes outer = OuterBoxSizes(Inner, ThicknessMm);
    return McKeeCompressionN(EctKnPerM, 2 * (outer.LengthMm + outer.WidthMm), ThicknessMm) * StyleFactor;
}

int StrengthLayerLimit(double PermittedLoadN, double BoxGrossKg, double LoadAboveKg, int MaxLayers)
{
    if (!std::isfinite(PermittedLoadN) || !(PermittedLoadN > 0) || !std::isfinite(BoxGrossKg) || !(BoxGrossKg > 0) ||
        !std::isfinite(LoadAboveKg) || !(LoadAboveKg >= 0) || MaxLayers < 2)
        return 0;
    const double spare = PermittedLoadN - LoadAboveKg * StandardGravity;
    const double boxWeightN = BoxGrossKg * StandardGravity;
    // The tolerance keeps a rounding error from losing a box whose weight the bottom box carries
    // exactly.
    const double boxesAbove = std::floor(spare / boxWeightN + 1e-9);
    if (boxesAbove < 1)
        return 0;
    return boxesAbove + 1 >= MaxLayers ? MaxLayers : static_cast<int>(boxesAbove) + 1;
}

} // namespace Quorvik
