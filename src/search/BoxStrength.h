#pragma once
// The top-to-bottom compression strength of a box (BCT) by McKee's formula, in the form used
// throughout the trade: BCT = 5.87 · ECT · P^0.4924 · t^0.5076 in inch-pound units (ECT in lbf/in,
// P the outer perimeter 2(L + W) and t the board thickness in inches, BCT in lbf). The formula
// holds for the regular slotted box; another construction is weaker by its own factor.

#include "PalletLoad.h"

namespace Quorvik {

// McKee's formula for an outer perimeter and a board thickness in millimetres and an edge crush
// resistance in kN/m; the strength in newtons. 0 when any of them is not above 0.
double McKeeCompressionN(double EctKnPerM, double OuterPerimeterMm, double ThicknessMm);

// The strength of a box of the given inner sizes: the outer sizes follow from OuterBoxSizes, and
// StyleFactor (a construction's strength against the regular slotted box; 1 for that box) scales
// the result. 0 when a size, the thickness, the ECT or the factor is not above 0.
double BoxCompressionStrengthN(const TBoxSizes &Inner, double ThicknessMm, double EctKnPerM, double StyleFactor = 1);

// Standard gravity, m/s²: the weight in newtons of a mass in kilograms.
inline constexpr double StandardGravity = 9.80665;

// The most layers a stack of boxes of gross mass BoxGrossKg may have when its bottom box carries at
// most PermittedLoadN: the boxes above it in its column and LoadAboveKg (loaded pallets stacked on
// this one) weigh on it. 0 when the bottom box cannot carry even one box above it, when the
// load above alone is too much, or when a value is not a finite number above 0 (LoadAboveKg: not
// below 0); at most MaxLayers.
int StrengthLayerLimit(double PermittedLoadN, double BoxGrossKg, double LoadAboveKg = 0, int MaxLayers = 1000000);

} // namespace Quorvik
