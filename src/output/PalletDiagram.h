#pragma once
// The pallet diagram of a found box: on the left the top view of one pallet layer, the pallet
// deck with the boxes as the pallet load counts them (BuildPalletLayers), centred, boxes that
// overhang the deck beyond its outline, and for interlocked layers the odd and the even layer one
// above the other; on the right the side view along the pallet length with the deck, the layers of
// boxes and the largest load height as a dashed red line. Drawn like the packing diagrams: black outlines without
// antialiasing on white, the pallet outline two pixels wide.

#include "search/BoxTransport.h"

#include <QImage>
#include <QRect>

class QPainter;

namespace Quorvik {

// The diagram as a Width × Height RGB32 image, Scale times finer for print (NewDiagramImage); an
// empty image when either side is not positive.
QImage RenderPalletDiagram(const TPalletScene &Scene, int Width, int Height, double Scale = 1);

// Draws the diagram of Result (ResultPalletScene) into Bounds of Painter's device; without a
// scene only the caption "Схема укладки на поддон" on white. Painter is left with a black solid
// pen of width 1 and a solid white brush.
void DrawPalletDiagram(QPainter &Painter, const QRect &Bounds, const TQuorvikSession &Session,
                       const TBoxResult *Result);

// The image of DrawPalletDiagram (reports, tests).
QImage RenderPalletDiagram(const TQuorvikSession &Session, const TBoxResult *Result, int Width, int Height,
                           double Scale = 1);

} // namespace Quorvik
