#include "output/LayoutDiagram.h"

#include "geometry/Lenses.h"
#include "geometry/ProductLayout.h"
#include "model/Localization.h"
#include "model/Models.h"
#include "model/NumberFormat.h"
#include "output/DiagramCanvas.h"
#include "search/LayerItems.h"
#include "search/LayoutDetails.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvik {

namespace {

// Room around the plane: 10 pixels above, 26 below, a strip of 42 pixels on the right for the
// height bar, and 16 more pixels of width kept free.
constexpr int PlaneTop = 10;
constexpr int BarStrip = 42;

int Round(double Value)
{
    return RoundHalfEvenToInt(Value);
}

QColor HeightBarColor(const QString &Orientation)
{
    if (Orientation == QStringLiteral("на ребро"))
        return QColor(255, 255, 0);
    if (Orientation == QStringLiteral("на торец"))
        return QColor(255, 0, 0);
    return QColor(0, 255, 0);
}

// The sides of the box as the drawing sees them: BoxX across, BoxY down, Vertical along the
// item height.
struct TLayerPlane
{
    double BoxX = 0;
    double BoxY = 0;
    double Vertical = 0;
};

TLayerPlane PlaneFor(const QString &Orientation, const TBoxResult &Box)
{
    if (Orientation == QStringLiteral("на ребро"))
        return {Box.WidthMm, Box.HeightMm, Box.LengthMm};
    if (Orientation == QStringLiteral("на торец"))
        return {Box.LengthMm, Box.HeightMm, Box.WidthMm};
    return {Box.LengthMm, Box.WidthMm, Box.HeightMm};
}

// One drawing: the canvas with the scale and the offsets of the plane.
class TLayoutDrawing
{
public:
    TLayoutDrawing(TDiagramCanvas &Canvas, const TProductSnapshot &Product, double Scale, int OffsetX)
        : FCanvas(Canvas), FProduct(Product), FScale(Scale), FOffsetX(OffsetX), FSizes(DrawnItemSizes(Product))
    {
    }

    // Draws the items of one layer; false when the drawing stops here, without frame and bar.
    bool DrawItems(const TLayerItems &Items);

private:
    // (x, y) of the plane, in millimetres, rounded the way the outlines of most shapes are.
    QPoint PlanePoint(double X, double Y) const { return {Round(X * FScale) + FOffsetX, Round(Y * FScale) + FOffsetY}; }

    void DrawFreeRectangles(const TMeroltRectangles &Rectangles);
    void DrawBuckets(const TMeroltProfilePlacements &Placements);
    void DrawCircles(const TMeroltCirclePlacements &Placements);
    void DrawTubes(const TMeroltProfilePlacements &Placements, double Angle);
    void DrawLenses(const TMeroltProfilePlacements &Placements);
    void DrawHexagons(const TMeroltProfilePlacements &Placements);
    void DrawGrid(const TMeroltRectangles &Cells);

    void DrawEllipsePlacement(const TMeroltEllipsePlacement &P);
    void DrawTubeOutline(double X, double Y, double D, double Angle);
    void DrawProductCell(QRect Cell, int ProductType);
    void DrawCircle(double CenterX, double CenterY, double Diameter);

    TDiagramCanvas &FCanvas;
    const TProductSnapshot &FProduct;
    double FScale = 0;
    int FOffsetX = 0;
    int FOffsetY = PlaneTop;
    TDrawnItemSizes FSizes;
};

bool TLayoutDrawing::DrawItems(const TLayerItems &Items)
{
    if (!Items.Laid)
        return false;
    switch (Items.Packer) {
    case EShapePacker::Rectangles:
        DrawFreeRectangles(Items.Rectangles);
        break;
    case EShapePacker::Buckets:
        DrawBuckets(Items.Profiles);
        break;
    case EShapePacker::Circles:
        DrawCircles(Items.Circles);
        break;
    case EShapePacker::Ellipses:
        for (const TMeroltEllipsePlacement &placement : Items.Ellipses)
            DrawEllipsePlacement(placement);
        break;
    case EShapePacker::Tubes:
        DrawTubes(Items.Profiles, Items.TubeAngle);
        break;
    case EShapePacker::Lenses:
        DrawLenses(Items.Profiles);
        break;
    case EShapePacker::Hexagons:
        DrawHexagons(Items.Profiles);
        break;
    case EShapePacker::Grid:
    case EShapePacker::FillsBox:
        DrawGrid(Items.Rectangles);
        break;
    }
    return true;
}

void TLayoutDrawing::DrawFreeRectangles(const TMeroltRectangles &Rectangles)
{
    // The gaps are part of each drawn rectangle.
    for (const TMeroltRectangle &r : Rectangles) {
        const QPoint topLeft = PlanePoint(r.X, r.Y);
        const QPoint bottomRight = PlanePoint(r.X + r.Width, r.Y + r.Height);
        FCanvas.Rectangle(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
    }
}

// The circle of Diameter around a centre given in unrounded pixels.
void TLayoutDrawing::DrawCircle(double CenterX, double CenterY, double Diameter)
{
    const double half = Diameter * FScale / 2;
    FCanvas.Ellipse(Round(CenterX - half), Round(CenterY - half), Round(CenterX + half), Round(CenterY + half));
}

void TLayoutDrawing::DrawBuckets(const TMeroltProfilePlacements &Placements)
{
    // The spacing includes the gap; the rim is drawn at the bucket's own diameter.
    for (const TMeroltProfilePlacement &p : Placements) {
        const double u = FOffsetX + p.CenterX * FScale;
        const double v = FOffsetY + p.CenterY * FScale;
        // An upright bucket shows a solid rim around a dashed bottom, an inverted one the reverse.
        FCanvas.SetPenDashed(p.Inverted);
        DrawCircle(u, v, FSizes.F);
        FCanvas.SetPenDashed(!p.Inverted);
        DrawCircle(u, v, FProduct.WidthMm);
    }
    FCanvas.SetPenDashed(false);
}

void TLayoutDrawing::DrawCircles(const TMeroltCirclePlacements &Placements)
{
    const double f = FSizes.F;
    for (const TMeroltCirclePlacement &p : Placements) {
        const double left = FOffsetX + (p.CenterX - f / 2) * FScale;
        const double top = FOffsetY + (p.CenterY - f / 2) * FScale;
        // One pixel in from the item's box on every side keeps touching neighbours apart.
        FCanvas.Ellipse(Round(left) + 1, Round(top) + 1, Round(left + f * FScale) - 1, Round(top + f * FScale) - 1);
    }
}

void TLayoutDrawing::DrawEllipsePlacement(const TMeroltEllipsePlacement &P)
{
    // Each semi-axis loses 0.75 pixel (never below half a pixel) so that neighbours stay apart.
    const double m = std::max(FScale, 1e-6);
    const double a = std::max(P.Width / 2 - 0.75 / m, 0.5 / m);
    const double b = std::max(P.Height / 2 - 0.75 / m, 0.5 / m);
    const double cosPhi = std::cos(P.Angle);
    const double sinPhi = std::sin(P.Angle);
    std::vector<QPoint> points;
    points.reserve(73);
    for (int j = 0; j <= 72; ++j) {
        const double t = j * 2 * std::numbers::pi / 72;
        const double u = a * std::cos(t);
        const double w = b * std::sin(t);
        points.push_back(PlanePoint(P.CenterX + u * cosPhi - w * sinPhi, P.CenterY + u * sinPhi + w * cosPhi));
    }
    FCanvas.Polyline(points);
}

void TLayoutDrawing::DrawTubes(const TMeroltProfilePlacements &Placements, double Angle)
{
    for (const TMeroltProfilePlacement &p : Placements)
        DrawTubeOutline(p.CenterX, p.CenterY, FSizes.F, Angle);
}

// A tube seen along its height: the round body drawn out into two points at the ends of the
// flattened, sealed end, and the seal as a straight line through the centre from point to point,
// rising from the X axis by Angle, counter-clockwise on the screen.
void TLayoutDrawing::DrawTubeOutline(double X, double Y, double D, double Angle)
{
    const double cx = FOffsetX + X * FScale;
    const double cy = FOffsetY + Y * FScale;
    const double r = D * FScale / 2;
    if (r < 1)
        return;
    const double q = 0.7337 * r;
    const double bigR = r + q;
    const double halfPi = std::numbers::pi / 2;
    const QPointF c(cx, cy);
    const QPointF e(halfPi * r * std::cos(Angle), -halfPi * r * std::sin(Angle));
    const QPointF b(bigR * std::cos(Angle - 0.436), -bigR * std::sin(Angle - 0.436));
    const QPointF k(bigR * std::cos(Angle + 0.436), -bigR * std::sin(Angle + 0.436));
    const auto arc = [this](QPointF Center, double Radius, QPointF Start, QPointF End) {
        FCanvas.Arc(Round(Center.x() - Radius), Round(Center.y() - Radius), Round(Center.x() + Radius),
                    Round(Center.y() + Radius), Round(Start.x()), Round(Start.y()), Round(End.x()), Round(End.y()));
    };
    arc(c + b, q, c + e, c);
    arc(c + k, q, c, c + e);
    arc(c, r, c + k, c - b);
    arc(c - b, q, c - e, c);
    arc(c - k, q, c, c - e);
    arc(c, r, c - k, c + b);
    FCanvas.Line(Round(cx - e.x()), Round(cy - e.y()), Round(cx + e.x()), Round(cy + e.y()));
}

void TLayoutDrawing::DrawLenses(const TMeroltProfilePlacements &Placements)
{
    const TProductSnapshot &p = FProduct;
    std::vector<QPoint> points;
    for (const TMeroltProfilePlacement &placement : Placements) {
        points.clear();
        for (int j = 0; j <= 360; ++j) {
            const TLensOutlinePoint o = LensOutlinePoint(p.LengthMm, p.WidthMm, p.InsertHeightMm, placement.Angle,
                                                         j * 2 * std::numbers::pi / 360);
            points.push_back(PlanePoint(placement.CenterX + o.X, placement.CenterY + o.Y));
        }
        FCanvas.Polyline(points);
    }
}

void TLayoutDrawing::DrawHexagons(const TMeroltProfilePlacements &Placements)
{
    const TProductSnapshot &p = FProduct;
    // The side the packer placed; at angle 0 the first corner points along +Y.
    const double rho = p.LengthMm - std::max(p.InsertHeightMm, 0.0);
    std::vector<QPoint> points;
    for (const TMeroltProfilePlacement &placement : Placements) {
        points.clear();
        for (int j = 0; j <= 6; ++j) {
            const double theta = j * std::numbers::pi / 3 + placement.Angle;
            points.push_back(
                PlanePoint(placement.CenterX + rho * std::sin(theta), placement.CenterY + rho * std::cos(theta)));
        }
        FCanvas.Polyline(points);
    }
}

// The cells are the items without their gaps.
void TLayoutDrawing::DrawGrid(const TMeroltRectangles &Cells)
{
    for (const TMeroltRectangle &cell : Cells) {
        const double a = cell.X * FScale;
        const double b = cell.Y * FScale;
        const QPoint topLeft(Round(a) + FOffsetX, Round(b) + FOffsetY);
        const QPoint bottomRight(Round(a + cell.Width * FScale) + FOffsetX, Round(b + cell.Height * FScale) + FOffsetY);
        DrawProductCell(QRect(topLeft, bottomRight), FProduct.ProductType);
    }
}

// Cell holds the corners in canvas form: its right and bottom are the excluded edges. An item of a
// rectangular cross-section gets rounded corners, which tell it from the bounding rectangle of
// another shape.
void TLayoutDrawing::DrawProductCell(QRect Cell, int ProductType)
{
    const int x1 = Cell.left() + 1;
    const int y1 = Cell.top() + 1;
    const int x2 = Cell.right() - 1;
    const int y2 = Cell.bottom() - 1;
    const int w = x2 - x1;
    const int h = y2 - y1;
    if (w < 3 || h < 3)
        return;
    FCanvas.SetBrushClear();
    FCanvas.SetPen(Qt::black, 1);
    if (ShapeTraits(ProductType).CrossSection == ECrossSection::Rectangle)
        FCanvas.RoundRect(x1, y1, x2, y2, std::max(w / 3, 4), std::max(h / 3, 4));
    else
        FCanvas.Rectangle(x1, y1, x2, y2);
}

// Whether the drawing already touches the edge line: a pure black pixel on it or one pixel to
// either side, between From and To.
bool IsEdgeOccupied(const TDiagramCanvas &Canvas, bool VerticalEdge, int Line, int From, int To)
{
    for (int i = From; i <= To; ++i)
        for (int across = Line - 1; across <= Line + 1; ++across)
            if (VerticalEdge ? Canvas.IsBlack(across, i) : Canvas.IsBlack(i, across))
                return true;
    return false;
}

// The inner outline of the box; an edge that items touch moves 3 pixels outwards so that their
// outlines stay visible beside it.
void DrawBoxFrame(TDiagramCanvas &Canvas, int Left, int Top, int Right, int Bottom)
{
    const bool left = IsEdgeOccupied(Canvas, true, Left, Top, Bottom);
    const bool right = IsEdgeOccupied(Canvas, true, Right, Top, Bottom);
    const bool top = IsEdgeOccupied(Canvas, false, Top, Left, Right);
    const bool bottom = IsEdgeOccupied(Canvas, false, Bottom, Left, Right);
    Canvas.SetPen(Qt::black, 2);
    Canvas.SetBrushClear();
    Canvas.Rectangle(left ? Left - 3 : Left, top ? Top - 3 : Top, right ? Right + 3 : Right,
                     bottom ? Bottom + 3 : Bottom);
    Canvas.SetPen(Qt::black, 1);
}

// The bar on the right: the share of the box side along the item height that the layers take,
// a line between neighbouring layers, coloured by the orientation.
void DrawHeightBar(TDiagramCanvas &Canvas, const TProductSnapshot &Product, const QString &Orientation, int Layers,
                   double Vertical, int Right, int Top, int Bottom)
{
    const double layerHeight = Product.HeightMm + Product.GapHeightMm;
    double t = 0;
    if (Vertical > 0)
        t = std::clamp(Layers * layerHeight / Vertical, 0.0, 1.0);
    const int barLeft = Right - 28;
    const int barRight = Right - 12;
    Canvas.SetBrush(Qt::white);
    Canvas.SetPen(Qt::black, 2);
    Canvas.Rectangle(barLeft, Top, barRight, Bottom);
    const int h = (Bottom - Top) - 4;
    const int fillTop = Bottom - 2 - Round(h * t);
    Canvas.FillRect(barLeft + 3, fillTop, barRight - 2, Bottom - 2, HeightBarColor(Orientation));
    Canvas.SetPen(Qt::black, 1);
    if (Layers > 1 && Vertical > 0)
        for (int i = 1; i < Layers; ++i) {
            const int y = Bottom - 2 - Round(h * i * layerHeight / Vertical);
            if (y > fillTop)
                Canvas.Line(barLeft + 2, y, barRight - 1, y);
        }
    Canvas.TextOut(barLeft + 3, Bottom + 3, QStringLiteral("H"));
}

void DrawDiagram(TDiagramCanvas &Canvas, const TBoxResult *ResultBox, const TProductSnapshot *Product,
                 ELayerPatterns Patterns)
{
    const int width = Canvas.Width();
    const int height = Canvas.Height();
    Canvas.FillRect(0, 0, width, height, Qt::white);
    Canvas.SetFont(DiagramFont());
    if (!ResultBox || !Product) {
        Canvas.TextOut(12, 12, QStringLiteral("Схема укладки"));
        return;
    }
    if (IsBulkShape(ProductShape(*Product))) {
        Canvas.TextOut(12, 12, Translate(QStringLiteral("Для россыпи схема укладки не требуется.")));
        return;
    }
    const TLayoutProduct layoutProduct = ToLayoutProduct(*Product, Patterns);
    const TLayoutDetails details =
        LayOutProductInBox(&layoutProduct, ResultBox->LengthMm, ResultBox->WidthMm, ResultBox->HeightMm);
    const int planeCount = details.PlaneCount;
    const int layers = details.Layers;
    const QString orientation = OrientationString(details.Orientation);
    const TLayerPlane plane = PlaneFor(orientation, *ResultBox);
    if (plane.BoxX <= 0 || plane.BoxY <= 0 || planeCount <= 0)
        return;

    const double k = std::min((height - 36) / plane.BoxY, (width - 58) / plane.BoxX);
    // An area too small for any plane shows nothing rather than a mirrored drawing.
    if (!(k > 0) || !std::isfinite(k))
        return;
    const int offsetX = Round((width - BarStrip - plane.BoxX * k) / 2);
    const int planeRight = Round(plane.BoxX * k) + offsetX;
    const int planeBottom = static_cast<int>(std::ceil(plane.BoxY * k)) + PlaneTop;

    Canvas.SetPen(Qt::black, 1);
    Canvas.SetBrushClear();
    TLayoutDrawing drawing(Canvas, *Product, k, offsetX);
    const TLayerItems items =
        PlaceLayerItems(*Product, plane.BoxX, plane.BoxY, planeCount, Patterns, details.MostPerLayer);
    if (!drawing.DrawItems(items))
        return;
    DrawBoxFrame(Canvas, offsetX, PlaneTop, planeRight, planeBottom);
    DrawHeightBar(Canvas, *Product, orientation, layers, plane.Vertical, width, PlaneTop, planeBottom);
}

} // namespace

QImage RenderLayoutDiagram(const TProductSnapshot *Product, const TBoxResult *ResultBox, int Width, int Height,
                           ELayerPatterns Patterns, double Scale)
{
    if (Width <= 0 || Height <= 0)
        return {};
    QImage image = NewDiagramImage(Width, Height, Scale);
    {
        TDiagramCanvas canvas(image);
        DrawDiagram(canvas, ResultBox, Product, Patterns);
    }
    return image;
}

void DrawLayoutDiagram(QPainter &Painter, const QRect &Bounds, const TBoxResult *ResultBox,
                       const TProductSnapshot *Product, ELayerPatterns Patterns)
{
    const QImage image = RenderLayoutDiagram(Product, ResultBox, Bounds.width(), Bounds.height(), Patterns);
    if (!image.isNull())
        Painter.drawImage(Bounds.topLeft(), image);
    Painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    Painter.setBrush(Qt::white);
}

} // namespace Quorvik
