#pragma once
// A drawing surface for the packing diagram with the habits of a classic raster canvas: shapes are
// given by the corners (X1, Y1) and (X2, Y2) of their bounding rectangle, the right and bottom
// edges excluded; lines leave out their end point; no antialiasing, so an outline is made of pure
// black pixels that can be read back; positions that fall outside the image read as "no colour".

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <vector>

namespace Quorvik {

// The font of the diagrams' texts: 9 points, plain black glyphs like the outlines.
QFont DiagramFont();
// An RGB32 image for a diagram of Width × Height diagram pixels, at 96 dots per inch so that the font is
// 12 diagram pixels high on every image. A Scale above 1 makes the picture for print: the same drawing
// with Scale image pixels to a diagram pixel (the image's device pixel ratio), so that lines and
// letters keep their places and sizes and only come out finer.
QImage NewDiagramImage(int Width, int Height, double Scale = 1);

class TDiagramCanvas
{
public:
    // Paints on Image (RGB32) until destroyed. The pen starts black, solid, 1 pixel wide; the
    // brush solid white.
    explicit TDiagramCanvas(QImage &Image);

    // In diagram pixels, whatever the image's scale.
    int Width() const;
    int Height() const;

    void SetPen(const QColor &Color, int Width, bool Dashed = false);
    void SetPenDashed(bool Dashed);
    void SetBrush(const QColor &Color); // solid
    void SetBrushClear();
    void SetFont(const QFont &Font);

    // Fills the rectangle with Color, without an outline.
    void FillRect(int X1, int Y1, int X2, int Y2, const QColor &Color);
    // Outline with the pen, inside filled with the brush; an outline wider than one pixel
    // straddles the edges: a width of 2 covers X1 − 1 and X1 on the left, X2 − 1 and X2 on the right.
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    // Rounded corners: the corner ellipse is CornerWidth × CornerHeight.
    void RoundRect(int X1, int Y1, int X2, int Y2, int CornerWidth, int CornerHeight);
    // The part of the ellipse inscribed in (X1, Y1, X2, Y2) that runs counter-clockwise on the
    // screen from the ray through (X3, Y3) to the ray through (X4, Y4); the whole ellipse when the
    // two rays coincide.
    void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Polyline(const std::vector<QPoint> &Points);
    void Line(int X1, int Y1, int X2, int Y2);
    // Text with the top-left corner of its cell at (X, Y), on the brush colour.
    void TextOut(int X, int Y, const QString &Text);

    // The colour at (X, Y), read in the middle of that diagram pixel on a scaled image; false when
    // the point lies outside the image.
    bool TryPixel(int X, int Y, QRgb &Color) const;
    bool IsBlack(int X, int Y) const;

private:
    QImage &FImage;
    QPainter FPainter;
};

} // namespace Quorvik
