#pragma once
// Whole numbers of items from real quotients.

#include <cmath>

namespace Quorvik {

// ⌊Value⌋ as an integer, held inside ±2·10⁹ so that absurd sizes cannot overflow; 0 for NaN.
inline int FloorToInt(double Value)
{
    const double f = std::floor(Value);
    if (f != f)
        return 0;
    if (f < -2e9)
        return -2000000000;
    if (f > 2e9)
        return 2000000000;
    return static_cast<int>(f);
}

// How many whole pitches fit into a length, for the packers' sizes (held inside the integers by
// the checks of PackableSizes.h).
inline int FloorDiv(double Length, double Pitch)
{
    return static_cast<int>(std::floor(Length / Pitch));
}

} // namespace Quorvik
