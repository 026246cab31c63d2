#include "BoardGrammage.h"

namespace Quorvik {

double DefaultGrammageGm2(int LayerCount)
{
    switch (LayerCount) {
    case 2:
        return 300;
    case 3:
        return 500;
    case 4:
        return 650;
    case 5:
        return 800;
    case 6:
        return 1000;
    default:
        return LayerCount < 2 ? 300 : 1200;
    }
}

} // namespace Quorvik
