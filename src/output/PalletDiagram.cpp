#include "output/PalletDiagram.h"

#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "output/DiagramCanvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Quorvik {

namespace {

// Room around the views: the margin on every side and the height of a caption line above them.
constexpr int Margin = 10;
constexpr int CaptionHeight = 18;
// The share of the width that the top view takes.
constexpr double TopViewShare = 0.6;

int Round(double Value)
{
    return RoundHalfEvenToInt(Value);
}

// The top view of one layer in the rectangle (Left, Top) – (Right, Bottom).
void DrawTopView(TDiagramCanvas &Canvas, const TPalletScene &Scene, const TMeroltRectangles &Layer, int Left, int Top,
                 int Right, int Bottom)
{
    const TPallet &pallet = Scene.Pallet;
    const double k = std::min((Right - Left) / pallet.LengthMm, (Bottom - Top) / pallet.WidthMm);
    if (!(k > 0) || !std::isfinite(k))
        return;
    const auto x = [&](double Mm) { return Left + Round(Mm * k); };
    const auto y = [&](double Mm) { return Top + Round(Mm * k); };
    Canvas.SetPen(Qt::black, 1);
    Canvas.SetBrushClear();
    for (const TMeroltRectangle &box : Layer)
        Canvas.Rectangle(x(box.X), y(box.Y), x(box.X + box.Width), y(box.Y + box.Height));
    Canvas.SetPen(Qt::black, 2);
    Canvas.Rectangle(Left, Top, x(pallet.LengthMm), y(pallet.WidthMm));
    Canvas.SetPen(Qt::black, 1);
}

// The side view along the pallet length in the rectangle (Left, Top) – (Right, Bottom): the deck,
// the layers as wide as the layer pattern reaches, and the height limit.
void DrawSideView(TDiagramCanvas &Canvas, const TPalletScene &Scene, const TMeroltRectangles &Layer, int Layers,
                  int Left, int Top, int Right, int Bottom)
{
    const TPallet &pallet = Scene.Pallet;
    const double tallest = std::max(pallet.MaxLoadHeightMm, pallet.DeckHeightMm + Layers * Scene.OuterBox.HeightMm);
    // A line of text above the limit.
    const double k = std::min((Right - Left) / pallet.LengthMm, (Bottom - Top - CaptionHeight) / tallest);
    if (!(k > 0) || !std::isfinite(k))
        return;
    const auto x = [&](double Mm) { return Left + Round(Mm * k); };
    const auto y = [&](double Mm) { return Bottom - Round(Mm * k); };
    double reach = 0;
    for (const TMeroltRectangle &box : Layer)
        reach = std::max(reach, box.X + box.Width);

    // The limit first: a load that reaches it keeps the black outline of its top layer.
    const int limit = y(pallet.MaxLoadHeightMm);
    Canvas.SetPen(Qt::red, 1, true);
    Canvas.Line(Left, limit, Right, limit);
    Canvas.SetBrushClear();
    Canvas.SetPen(Qt::black, 1);
    Canvas.TextOut(Left, limit - CaptionHeight + 2, TranslateFormat(QStringLiteral("%g мм"), {pallet.MaxLoadHeightMm}));
    for (int i = 0; i < Layers; ++i) {
        const double base = pallet.DeckHeightMm + i * Scene.OuterBox.HeightMm;
        Canvas.Rectangle(x(0), y(base + Scene.OuterBox.HeightMm), x(reach), y(base));
    }
    Canvas.SetPen(Qt::black, 2);
    Canvas.Rectangle(x(0), y(pallet.DeckHeightMm), x(pallet.LengthMm), Bottom);
    Canvas.SetPen(Qt::black, 1);
}

void DrawCaption(TDiagramCanvas &Canvas)
{
    Canvas.TextOut(12, 12, Translate(QStringLiteral("Схема укладки на поддон")));
}

} // namespace

QImage RenderPalletDiagram(const TPalletScene &Scene, int Width, int Height, double Scale)
{
    if (Width <= 0 || Height <= 0)
        return {};
    QImage image = NewDiagramImage(Width, Height, Scale);
    TDiagramCanvas canvas(image);
    canvas.FillRect(0, 0, Width, Height, Qt::white);
    canvas.SetFont(DiagramFont());
    TMeroltRectangles layer;
    BuildPalletLayer(layer, Scene.Pallet, Scene.OuterBox);
    const TPalletLoad load = CalculatePalletLoad(Scene.Pallet, Scene.OuterBox, 1);
    if (layer.empty() || load.Layers <= 0) {
        DrawCaption(canvas);
        return image;
    }
    const int split = Round(Width * TopViewShare);
    const int top = Margin + CaptionHeight;
    canvas.TextOut(Margin, Margin, Translate(QStringLiteral("Вид сверху")));
    DrawTopView(canvas, Scene, layer, Margin, top, split - Margin, Height - Margin);
    canvas.TextOut(split + Margin, Margin, Translate(QStringLiteral("Вид сбоку")));
    DrawSideView(canvas, Scene, layer, load.Layers, split + Margin, top, Width - Margin, Height - Margin);
    return image;
}

QImage RenderPalletDiagram(const TQuorvikSession &Session, const TBoxResult *Result, int Width, int Height,
                           double Scale)
{
    const std::optional<TPalletScene> scene = Result ? ResultPalletScene(Session, *Result) : std::nullopt;
    if (scene)
        return RenderPalletDiagram(*scene, Width, Height, Scale);
    if (Width <= 0 || Height <= 0)
        return {};
    QImage image = NewDiagramImage(Width, Height, Scale);
    TDiagramCanvas canvas(image);
    canvas.FillRect(0, 0, Width, Height, Qt::white);
    canvas.SetFont(DiagramFont());
    DrawCaption(canvas);
    return image;
}

void DrawPalletDiagram(QPainter &Painter, const QRect &Bounds, const TQuorvikSession &Session, const TBoxResult *Result)
{
    const QImage image = RenderPalletDiagram(Session, Result, Bounds.width(), Bounds.height());
    if (!image.isNull())
        Painter.drawImage(Bounds.topLeft(), image);
    Painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    Painter.setBrush(Qt::white);
}

} // namespace Quorvik
