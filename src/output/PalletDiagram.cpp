#include "output/PalletDiagram.h"

#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "output/DiagramCanvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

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

// A stretch along one direction, in mm.
struct TSpan
{
    double From = 0;
    double To = 0;
};

// The stretch the boxes of the layers take along X (else Y); nothing (From > To) without boxes.
TSpan BoxSpan(const TPalletLayers &Layers, bool AlongX)
{
    TSpan span{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const TMeroltRectangles *layer : {&Layers.Layer, &Layers.Alternate})
        for (const TMeroltRectangle &box : *layer) {
            span.From = std::min(span.From, AlongX ? box.X : box.Y);
            span.To = std::max(span.To, AlongX ? box.X + box.Width : box.Y + box.Height);
        }
    return span;
}

// The stretch a view spans: the deck from 0 to Deck and the boxes, which reach beyond the deck
// where they overhang it.
TSpan ViewSpan(double Deck, const TSpan &Boxes)
{
    return {std::min(0.0, Boxes.From), std::max(Deck, Boxes.To)};
}

// The top view of one layer in the rectangle (Left, Top) – (Right, Bottom), the deck and the
// boxes in the same scale, so that boxes overhanging the deck stand beyond its outline.
void DrawTopView(TDiagramCanvas &Canvas, const TPallet &Pallet, const TMeroltRectangles &Layer, const TSpan &SpanX,
                 const TSpan &SpanY, int Left, int Top, int Right, int Bottom)
{
    const double k = std::min((Right - Left) / (SpanX.To - SpanX.From), (Bottom - Top) / (SpanY.To - SpanY.From));
    if (!(k > 0) || !std::isfinite(k))
        return;
    const auto x = [&](double Mm) { return Left + Round((Mm - SpanX.From) * k); };
    const auto y = [&](double Mm) { return Top + Round((Mm - SpanY.From) * k); };
    Canvas.SetPen(Qt::black, 1);
    Canvas.SetBrushClear();
    for (const TMeroltRectangle &box : Layer)
        Canvas.Rectangle(x(box.X), y(box.Y), x(box.X + box.Width), y(box.Y + box.Height));
    Canvas.SetPen(Qt::black, 2);
    Canvas.Rectangle(x(0), y(0), x(Pallet.LengthMm), y(Pallet.WidthMm));
    Canvas.SetPen(Qt::black, 1);
}

// The side view along the pallet length in the rectangle (Left, Top) – (Right, Bottom): the deck,
// the layers as wide as the layer pattern reaches, and the height limit.
void DrawSideView(TDiagramCanvas &Canvas, const TPalletScene &Scene, const TSpan &BoxesX, const TSpan &SpanX,
                  int Layers, int Left, int Top, int Right, int Bottom)
{
    const TPallet &pallet = Scene.Pallet;
    const double tallest = std::max(pallet.MaxLoadHeightMm, pallet.DeckHeightMm + Layers * Scene.OuterBox.HeightMm);
    // A line of text above the limit.
    const double k = std::min((Right - Left) / (SpanX.To - SpanX.From), (Bottom - Top - CaptionHeight) / tallest);
    if (!(k > 0) || !std::isfinite(k))
        return;
    const auto x = [&](double Mm) { return Left + Round((Mm - SpanX.From) * k); };
    const auto y = [&](double Mm) { return Bottom - Round(Mm * k); };

    // The limit first: a load that reaches it keeps the black outline of its top layer.
    const int limit = y(pallet.MaxLoadHeightMm);
    Canvas.SetPen(Qt::red, 1, true);
    Canvas.Line(Left, limit, Right, limit);
    Canvas.SetBrushClear();
    Canvas.SetPen(Qt::black, 1);
    Canvas.TextOut(Left, limit - CaptionHeight + 2, TranslateFormat(QStringLiteral("%g мм"), {pallet.MaxLoadHeightMm}));
    for (int i = 0; i < Layers; ++i) {
        const double base = pallet.DeckHeightMm + i * Scene.OuterBox.HeightMm;
        Canvas.Rectangle(x(BoxesX.From), y(base + Scene.OuterBox.HeightMm), x(BoxesX.To), y(base));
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
    const TPalletLayers layers = BuildPalletLayers(Scene.Pallet, Scene.OuterBox);
    const TPalletLoad load = CalculatePalletLoad(Scene.Pallet, Scene.OuterBox, 1);
    if (layers.Layer.empty() || load.Layers <= 0) {
        DrawCaption(canvas);
        return image;
    }
    const TPallet &pallet = Scene.Pallet;
    const TSpan boxesX = BoxSpan(layers, true);
    const TSpan spanX = ViewSpan(pallet.LengthMm, boxesX);
    const TSpan spanY = ViewSpan(pallet.WidthMm, BoxSpan(layers, false));
    const int split = Round(Width * TopViewShare);
    const int top = Margin + CaptionHeight;
    canvas.TextOut(Margin, Margin,
                   TranslateFormat(QStringLiteral("Вид сверху, поддон %g × %g мм"), {pallet.LengthMm, pallet.WidthMm}));
    if (pallet.Rules.Stacking == EPalletStacking::Interlocked && layers.InterlockExists && load.Layers > 1) {
        // Interlocked layers: the odd layers above, the even ones (the alternate layer) below, each
        // under its caption, both in one scale.
        const int viewHeight = (Height - Margin - top - 2 * CaptionHeight - Margin) / 2;
        const int second = top + CaptionHeight + viewHeight + Margin;
        canvas.TextOut(Margin, top, Translate(QStringLiteral("Слои 1, 3, …")));
        DrawTopView(canvas, pallet, layers.Layer, spanX, spanY, Margin, top + CaptionHeight, split - Margin,
                    top + CaptionHeight + viewHeight);
        canvas.TextOut(Margin, second, Translate(QStringLiteral("Слои 2, 4, …")));
        DrawTopView(canvas, pallet, layers.Alternate, spanX, spanY, Margin, second + CaptionHeight, split - Margin,
                    second + CaptionHeight + viewHeight);
    } else {
        DrawTopView(canvas, pallet, layers.Layer, spanX, spanY, Margin, top, split - Margin, Height - Margin);
    }
    // The side view names the box whose layers it shows, in its outer sizes.
    const TBoxSizes &box = Scene.OuterBox;
    canvas.TextOut(
        split + Margin, Margin,
        TranslateFormat(QStringLiteral("Вид сбоку, ящик %g × %g × %g мм"), {box.LengthMm, box.WidthMm, box.HeightMm}));
    DrawSideView(canvas, Scene, boxesX, spanX, load.Layers, split + Margin, top, Width - Margin, Height - Margin);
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
