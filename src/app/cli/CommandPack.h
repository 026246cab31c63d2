#pragma once
// quorvik-cli pack: the answer to one line of `pack --batch`.

#include "geometry/DensePlacement.h"
#include "geometry/LayerPatterns.h"
#include "model/Json.h"

namespace Quorvik {

// {"kind", "args", "placements"} to {"count", "method", "angle", "placements"} in the layer patterns
// given (with lpDense, circles and hexagons placed freely for DenseSeconds); a line that names no packer, or sizes the
// packers do not accept, raises ECliInputError with the reason.
TJsonValue AnswerPackBatchLine(const TJsonValue &Request, ELayerPatterns Patterns = ELayerPatterns::lpBest,
                               double DenseSeconds = DefaultDenseSecondsPerLayer);

} // namespace Quorvik
