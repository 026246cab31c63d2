#include "output/DiagramCanvas.h"

#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Quorvik {

QFont DiagramFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                      QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    // The same glyphs on every screen and in every report.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QImage NewDiagramImage(int Width, int Height, double Scale)
{
    // Pixels per metre of 96 dots per inch.
    constexpr int DotsPerMeter = 3780;
    const double scale = Scale > 1 ? Scale : 1.0;
    QImage image(static_cast<int>(std::lround(Width * scale)), static_cast<int>(std::lround(Height * scale)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    image.setDevicePixelRatio(scale);
    return image;
}

namespace {

// The painter covers X1 … X1 + w with a one-pixel pen; the canvas convention leaves X2 out.
QRect OutlineRect(int X1, int Y1, int X2, int Y2)
{
    if (X2 < X1)
        std::swap(X1, X2);
    if (Y2 < Y1)
        std::swap(Y1, Y2);
    return QRect(X1, Y1, std::max(X2 - X1 - 1, 0), std::max(Y2 - Y1 - 1, 0));
}

// Direction of a point seen from a centre, counter-clockwise on the screen (Y points down), in degrees.
double ScreenAngle(double CenterX, double CenterY, int X, int Y)
{
    return std::atan2(CenterY - Y, X - CenterX) * 180 / std::numbers::pi;
}

} // namespace

TDiagramCanvas::TDiagramCanvas(QImage &Image) : FImage(Image), FPainter(&Image)
{
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    FPainter.setBackgroundMode(Qt::OpaqueMode);
    SetPen(Qt::black, 1);
    SetBrush(Qt::white);
}

int TDiagramCanvas::Width() const
{
    return static_cast<int>(std::lround(FImage.width() / FImage.devicePixelRatio()));
}

int TDiagramCanvas::Height() const
{
    return static_cast<int>(std::lround(FImage.height() / FImage.devicePixelRatio()));
}

void TDiagramCanvas::SetPen(const QColor &Color, int Width, bool Dashed)
{
    QPen pen(Color, std::max(Width, 1), Dashed ? Qt::DashLine : Qt::SolidLine);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    FPainter.setPen(pen);
}

void TDiagramCanvas::SetPenDashed(bool Dashed)
{
    QPen pen = FPainter.pen();
    pen.setStyle(Dashed ? Qt::DashLine : Qt::SolidLine);
    FPainter.setPen(pen);
}

void TDiagramCanvas::SetBrush(const QColor &Color)
{
    FPainter.setBrush(Color);
    FPainter.setBackground(Color);
}

void TDiagramCanvas::SetBrushClear()
{
    FPainter.setBrush(Qt::NoBrush);
}

void TDiagramCanvas::SetFont(const QFont &Font)
{
    FPainter.setFont(Font);
}

void TDiagramCanvas::FillRect(int X1, int Y1, int X2, int Y2, const QColor &Color)
{
    if (X2 > X1 && Y2 > Y1)
        FPainter.fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), Color);
}

void TDiagramCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    const QPen pen = FPainter.pen();
    const int width = static_cast<int>(pen.width());
    if (width <= 1) {
        FPainter.drawRect(OutlineRect(X1, Y1, X2, Y2));
        return;
    }
    // A wide outline straddles the rectangle's edges (one pixel outside and one inside for a width
    // of 2), drawn as nested one-pixel outlines over the filled inside.
    const QRect outer = OutlineRect(X1, Y1, X2, Y2);
    if (FPainter.brush().style() != Qt::NoBrush)
        FPainter.fillRect(outer.adjusted(0, 0, 1, 1), FPainter.brush());
    QPen thin = pen;
    thin.setWidth(1);
    FPainter.setPen(thin);
    const QBrush brush = FPainter.brush();
    FPainter.setBrush(Qt::NoBrush);
    for (int i = -(width / 2); i < width - width / 2 && outer.width() >= 2 * i && outer.height() >= 2 * i; ++i)
        FPainter.drawRect(outer.adjusted(i, i, -i, -i));
    FPainter.setBrush(brush);
    FPainter.setPen(pen);
}

void TDiagramCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    FPainter.drawEllipse(OutlineRect(X1, Y1, X2, Y2));
}

void TDiagramCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int CornerWidth, int CornerHeight)
{
    FPainter.drawRoundedRect(OutlineRect(X1, Y1, X2, Y2), CornerWidth / 2.0, CornerHeight / 2.0, Qt::AbsoluteSize);
}

void TDiagramCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    const QRect box = OutlineRect(X1, Y1, X2, Y2);
    const double centerX = box.x() + box.width() / 2.0;
    const double centerY = box.y() + box.height() / 2.0;
    const double start = ScreenAngle(centerX, centerY, X3, Y3);
    double span = std::fmod(ScreenAngle(centerX, centerY, X4, Y4) - start + 360.0, 360.0);
    if (span <= 0)
        span = 360;
    FPainter.drawArc(box, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
}

void TDiagramCanvas::Polyline(const std::vector<QPoint> &Points)
{
    if (!Points.empty())
        FPainter.drawPolyline(Points.data(), static_cast<int>(Points.size()));
}

void TDiagramCanvas::Line(int X1, int Y1, int X2, int Y2)
{
    if (X1 == X2 && Y1 == Y2)
        return;
    // Stop one pixel short along the longer axis: the end point is not painted.
    const int dx = X2 - X1;
    const int dy = Y2 - Y1;
    if (std::abs(dx) >= std::abs(dy))
        FPainter.drawLine(QPointF(X1, Y1),
                          QPointF(X2 - (dx > 0 ? 1 : -1), Y1 + dy * (std::abs(dx) - 1.0) / std::abs(dx)));
    else
        FPainter.drawLine(QPointF(X1, Y1),
                          QPointF(X1 + dx * (std::abs(dy) - 1.0) / std::abs(dy), Y2 - (dy > 0 ? 1 : -1)));
}

void TDiagramCanvas::TextOut(int X, int Y, const QString &Text)
{
    FPainter.drawText(QPoint(X, Y + FPainter.fontMetrics().ascent()), Text);
}

bool TDiagramCanvas::TryPixel(int X, int Y, QRgb &Color) const
{
    if (X < 0 || Y < 0 || X >= Width() || Y >= Height())
        return false;
    const double scale = FImage.devicePixelRatio();
    const int x = std::min(static_cast<int>((X + 0.5) * scale), FImage.width() - 1);
    const int y = std::min(static_cast<int>((Y + 0.5) * scale), FImage.height() - 1);
    Color = std::as_const(FImage).pixel(x, y);
    return true;
}

bool TDiagramCanvas::IsBlack(int X, int Y) const
{
    QRgb color = 0;
    return TryPixel(X, Y, color) && qRed(color) == 0 && qGreen(color) == 0 && qBlue(color) == 0;
}

} // namespace Quorvik
