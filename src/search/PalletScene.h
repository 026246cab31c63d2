#pragma once
// The solid scene of a loaded pallet: the deck, the boxes of every layer where the pallet load
// counts them, and the largest height of the load with the pallet.

#include "geometry/Scene.h"
#include "search/BoxTransport.h"

namespace Quorvik {

// The deck stands from 0 to its height over the pallet's length (X) and width (Y); every layer
// repeats the layer pattern of the load, interlocked layers alternate with the other layer. A box that loads no layer
// gives the deck alone.
TScene BuildPalletScene(const TPalletScene &Scene);

} // namespace Quorvik
