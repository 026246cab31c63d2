#pragma once
// The mass of a filled box: its items (or the bulk goods that fill it) and its blank of board.

#include "model/Models.h"

namespace Quorvik {

// The board's mass per area, g/m²: the board page's figure, else the usual grammage of its layer
// count (BoardGrammage.h).
double BoardGrammageGm2(const TCardboardParameters &Board);

// The mass of the items in a box of the inner sizes L × W × H mm, in kg: Items items of the
// product's mass (WeightGram), or for bulk goods the box volume of their bulk density (kg/m³).
// 0 when the mass is not given; negative masses count as 0.
double ItemsMassKg(const TProductSnapshot &Product, int Items, double L, double W, double H);

// The blank's mass, in kg: its area (m²) of board of the given grammage (g/m²).
double BlankMassKg(double BlankAreaM2, double GrammageGm2);

// The gross mass of the box filled with the product, in kg.
double BoxGrossMassKg(const TProductSnapshot &Product, int Items, double L, double W, double H, double BlankAreaM2,
                      double GrammageGm2);

} // namespace Quorvik
