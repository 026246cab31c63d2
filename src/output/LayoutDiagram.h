#pragma once
// The packing diagram: one layer of a product's layout in a box, seen along the item height,
// inside the box's inner outline, with a narrow height bar on the right whose fill shows how much
// of the box side along the item height the layers take and whose colour shows the orientation
// (green lying flat, yellow on edge, red on end).
//
// The layout is recomputed on every call (LayOutProductInBox and the packer of the shape);
// nothing is kept between calls. The frame of the box is moved outwards on every side where an
// item already touches it, which is found by reading the drawn pixels back; the drawing is
// therefore made on an RGB32 image of the size of Bounds without antialiasing (outlines are pure
// black pixels) and then copied onto the caller's painter.

#include "geometry/LayerPatterns.h"

#include <QImage>
#include <QRect>

class QPainter;

namespace Quorvik {

class TBoxResult;
class TProductSnapshot;

// Draws Product laid in the inner box of ResultBox (LengthMm × WidthMm × HeightMm) into Bounds
// of Painter's device. Bounds is the whole client rectangle or image; every position of the
// drawing is taken relative to its top-left corner. A missing box or product draws the caption
// "Схема укладки", bulk goods a note, a layout without items only the white background.
// Raises nothing. Painter is left with a black solid pen of width 1 and a solid white brush.
void DrawLayoutDiagram(QPainter &Painter, const QRect &Bounds, const TBoxResult *ResultBox,
                       const TProductSnapshot *Product, ELayerPatterns Patterns = ELayerPatterns::lpLegacy);

// The diagram as a Width × Height RGB32 image (reports, the command line, tests), Scale times finer
// for print (NewDiagramImage). An empty image when either side is not positive.
QImage RenderLayoutDiagram(const TProductSnapshot *Product, const TBoxResult *ResultBox, int Width, int Height,
                           ELayerPatterns Patterns = ELayerPatterns::lpLegacy, double Scale = 1);

} // namespace Quorvik
