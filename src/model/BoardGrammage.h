#pragma once
// The mass per area of corrugated board when the board page gives none.

namespace Quorvik {

// The usual grammage of a board of LayerCount layers, in g/m²: a single-face board (2 layers)
// about 300, a single-wall board (3) about 500, a double-wall board (5) about 800 and a triple-wall
// board (7) about 1 200, with the layers between interpolated; these are typical figures of the
// common grades, not the minimum of any one grade. Layer counts outside 2–7 take the nearest end.
double DefaultGrammageGm2(int LayerCount);

} // namespace Quorvik
