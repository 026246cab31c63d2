// The packing diagram read back pixel by pixel: where the plane, the box frame and the height bar
// stand, how many items are drawn, and what a missing or impossible layout leaves on the picture.

#include "OutputFixtures.h"

#include "geometry/Buckets.h"
#include "geometry/ProductLayout.h"
#include "geometry/Tubes.h"
#include "model/Models.h"
#include "output/LayoutDiagram.h"
#include "search/LayoutDetails.h"

#include "support/LayoutFixtures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>
#include <vector>

using namespace Quorvik;
using QuorvikTest::MakeBox;
using QuorvikTest::MakeProduct;

namespace {

constexpr int ReportWidth = 760;
constexpr int ReportHeight = 420;

const QRgb White = qRgb(255, 255, 255);
const QRgb Green = qRgb(0, 255, 0);
const QRgb Yellow = qRgb(255, 255, 0);
const QRgb Red = qRgb(255, 0, 0);

TProductSnapshot Can(double Diameter, double Height)
{
    return MakeProduct(1, 0, 0, Height, Diameter);
}

QImage Render(const TProductSnapshot *Product, const TBoxResult *Box, int Width = ReportWidth,
              int Height = ReportHeight)
{
    return RenderLayoutDiagram(Product, Box, Width, Height);
}

QRgb Pixel(const QImage &Image, int X, int Y)
{
    return Image.pixel(X, Y) | 0xff000000u;
}

bool IsBlack(const QImage &Image, int X, int Y)
{
    return Pixel(Image, X, Y) == qRgb(0, 0, 0);
}

bool IsWhite(const QImage &Image, int X, int Y)
{
    return Pixel(Image, X, Y) == White;
}

// The smallest rectangle holding every pixel that is not white; null when the image is blank.
QRect NonWhiteBounds(const QImage &Image, const QRect &Area)
{
    QRect bounds;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (!IsWhite(Image, x, y))
                bounds = bounds.united(QRect(x, y, 1, 1));
    return bounds;
}

QRect NonWhiteBounds(const QImage &Image)
{
    return NonWhiteBounds(Image, Image.rect());
}

// Where the plane lies for the sides BoxX × BoxY in a picture of the given size.
struct TPlaneFrame
{
    double Scale = 0;
    int Left = 0;
    int Top = 10;
    int Right = 0;
    int Bottom = 0;
    int BarLeft = 0;
    int BarRight = 0;
};

TPlaneFrame PlaneFrame(double BoxX, double BoxY, int Width = ReportWidth, int Height = ReportHeight)
{
    TPlaneFrame frame;
    frame.Scale = std::min((Height - 36) / BoxY, (Width - 58) / BoxX);
    frame.Left = static_cast<int>(std::nearbyint((Width - 42 - BoxX * frame.Scale) / 2));
    frame.Right = static_cast<int>(std::nearbyint(BoxX * frame.Scale)) + frame.Left;
    frame.Bottom = static_cast<int>(std::ceil(BoxY * frame.Scale)) + frame.Top;
    frame.BarLeft = Width - 28;
    frame.BarRight = Width - 12;
    return frame;
}

// White areas closed in by outlines: 4-connected white pixels inside Area that do not reach its
// border. Each item's outline closes one such area.
struct TRegion
{
    int Area = 0;
    QRect Bounds;
};

std::vector<TRegion> EnclosedWhiteRegions(const QImage &Image, const QRect &Area)
{
    std::vector<TRegion> regions;
    std::vector<char> seen(static_cast<size_t>(Area.width()) * Area.height(), 0);
    const auto index = [&](int x, int y) {
        return static_cast<size_t>(y - Area.top()) * Area.width() + (x - Area.left());
    };
    std::vector<QPoint> stack;
    for (int y0 = Area.top(); y0 <= Area.bottom(); ++y0)
        for (int x0 = Area.left(); x0 <= Area.right(); ++x0) {
            if (seen[index(x0, y0)] || !IsWhite(Image, x0, y0))
                continue;
            TRegion region;
            bool open = false;
            stack.assign(1, QPoint(x0, y0));
            seen[index(x0, y0)] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++region.Area;
                region.Bounds = region.Bounds.united(QRect(p, QSize(1, 1)));
                if (p.x() == Area.left() || p.x() == Area.right() || p.y() == Area.top() || p.y() == Area.bottom())
                    open = true;
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + step;
                    if (!Area.contains(q) || seen[index(q.x(), q.y())] || !IsWhite(Image, q.x(), q.y()))
                        continue;
                    seen[index(q.x(), q.y())] = 1;
                    stack.push_back(q);
                }
            }
            if (!open)
                regions.push_back(region);
        }
    return regions;
}

// Enclosed regions whose area is that of one item (ItemArea pixels) within a generous tolerance:
// the outline and the one-pixel insets take a share that grows as the items get smaller.
int CountItemRegions(const QImage &Image, const TPlaneFrame &Frame, double ItemArea)
{
    const QRect plane(QPoint(Frame.Left - 6, Frame.Top - 6), QPoint(Frame.Right + 6, Frame.Bottom + 6));
    int count = 0;
    for (const TRegion &region : EnclosedWhiteRegions(Image, plane))
        if (region.Area > 0.55 * ItemArea && region.Area < 1.25 * ItemArea)
            ++count;
    return count;
}

int PlaneCountOf(const TProductSnapshot &Product, const TBoxResult &Box, QString *Orientation = nullptr,
                 int *Layers = nullptr)
{
    int planeCount = 0;
    int layers = 0;
    QString orientation;
    CalculateLayoutDetails(&Product, &Box, planeCount, layers, orientation);
    if (Orientation)
        *Orientation = orientation;
    if (Layers)
        *Layers = layers;
    return planeCount;
}

// Nothing but white outside the plane's frame, the height bar and the letter under it.
void ExpectNothingBesideThePlane(const QImage &Image, const TPlaneFrame &Frame)
{
    const int frameLeft = Frame.Left - 4;
    const int frameRight = Frame.Right + 3;
    EXPECT_TRUE(NonWhiteBounds(Image, QRect(0, 0, frameLeft, Image.height())).isNull());
    EXPECT_TRUE(NonWhiteBounds(Image, QRect(QPoint(frameRight + 1, 0), QPoint(Frame.BarLeft - 2, Image.height() - 1)))
                    .isNull());
    EXPECT_TRUE(
        NonWhiteBounds(Image, QRect(QPoint(frameLeft, Frame.Bottom + 4), QPoint(frameRight, Image.height() - 1)))
            .isNull());
    EXPECT_TRUE(NonWhiteBounds(Image, QRect(QPoint(0, 0), QPoint(Image.width() - 1, Frame.Top - 5))).isNull());
    EXPECT_TRUE(
        NonWhiteBounds(Image, QRect(QPoint(Frame.BarRight + 1, 0), QPoint(Image.width() - 1, Image.height() - 1)))
            .isNull());
}

} // namespace

TEST(LayoutDiagram, MissingBoxOrProductShowsOnlyTheCaption)
{
    const TProductSnapshot can = Can(50, 100);
    const TBoxResult box = MakeBox(400, 200, 100);
    const QImage noBox = Render(&can, nullptr);
    const QImage noProduct = Render(nullptr, &box);
    const QImage neither = Render(nullptr, nullptr);
    const QRect text = NonWhiteBounds(noBox);
    ASSERT_FALSE(text.isNull());
    EXPECT_GE(text.left(), 12);
    EXPECT_GE(text.top(), 12);
    EXPECT_LT(text.bottom(), 12 + 20);
    EXPECT_LT(text.right(), 250);
    EXPECT_EQ(noProduct, noBox);
    EXPECT_EQ(neither, noBox);
}

TEST(LayoutDiagram, BulkGoodsShowOnlyTheNote)
{
    const TProductSnapshot bulk = MakeProduct(9, 0, 0, 0);
    const TBoxResult box = MakeBox(400, 200, 100);
    const QImage image = Render(&bulk, &box);
    const QRect text = NonWhiteBounds(image);
    ASSERT_FALSE(text.isNull());
    EXPECT_GE(text.left(), 12);
    EXPECT_GE(text.top(), 12);
    EXPECT_LT(text.bottom(), 12 + 20);
    // The note is longer than the caption of a missing layout.
    EXPECT_GT(text.width(), NonWhiteBounds(Render(&bulk, nullptr)).width() + 50);
}

TEST(LayoutDiagram, LayoutWithoutItemsOrRoomStaysWhite)
{
    const TBoxResult box = MakeBox(400, 200, 100);
    const TProductSnapshot tooWide = Can(250, 50);
    const TProductSnapshot tooTall = Can(50, 150);
    TProductSnapshot negativeGap = MakeProduct(5, 60, 40, 50);
    negativeGap.GapLengthMm = -70;
    for (const TProductSnapshot *product : {&tooWide, &tooTall, static_cast<const TProductSnapshot *>(&negativeGap)}) {
        SCOPED_TRACE(product->DiameterMm);
        EXPECT_TRUE(NonWhiteBounds(Render(product, &box)).isNull());
    }
    // An area too low for any plane shows nothing either.
    const TProductSnapshot can = Can(50, 100);
    EXPECT_TRUE(NonWhiteBounds(Render(&can, &box, 300, 30)).isNull());
    EXPECT_TRUE(Render(&can, &box, 0, 30).isNull());
}

TEST(LayoutDiagram, PlaneFrameAndBarStandWhereTheScalePutsThem)
{
    // 400 mm across in 760 pixels with the height not the limit: 1.755 pixels per millimetre, the
    // plane from x = 8 to 710 and from y = 10 to ⌈200·1.755⌉ + 10 = 361.
    const TProductSnapshot item = MakeProduct(5, 90, 60, 100);
    const TBoxResult box = MakeBox(400, 200, 120);
    const TPlaneFrame f = PlaneFrame(400, 200);
    ASSERT_DOUBLE_EQ(f.Scale, 1.755);
    ASSERT_EQ(f.Left, 8);
    ASSERT_EQ(f.Right, 710);
    ASSERT_EQ(f.Bottom, 361);
    const QImage image = Render(&item, &box);

    // The grid is centred and touches no wall, so the frame stays on the plane's border.
    for (int y = f.Top; y <= f.Bottom; ++y) {
        EXPECT_TRUE(IsBlack(image, f.Left - 1, y) && IsBlack(image, f.Left, y)) << y;
        EXPECT_TRUE(IsBlack(image, f.Right - 1, y) && IsBlack(image, f.Right, y)) << y;
        EXPECT_TRUE(IsWhite(image, f.Left - 2, y) && IsWhite(image, f.Right + 1, y)) << y;
    }
    for (int x = f.Left; x <= f.Right; ++x) {
        EXPECT_TRUE(IsBlack(image, x, f.Top - 1) && IsBlack(image, x, f.Top)) << x;
        EXPECT_TRUE(IsBlack(image, x, f.Bottom - 1) && IsBlack(image, x, f.Bottom)) << x;
    }

    // 4 × 3 cells of 90 × 60 mm, drawn without their gap, one pixel in from the cell.
    EXPECT_EQ(PlaneCountOf(item, box), 12);
    EXPECT_EQ(CountItemRegions(image, f, (90 * f.Scale - 4) * (60 * f.Scale - 4)), 12);

    // The bar in the strip on the right, filled to 100/120 of its height in green, one layer
    // and so no layer line.
    const int barMiddle = (f.BarLeft + f.BarRight) / 2;
    for (int y = f.Top; y <= f.Bottom; ++y)
        EXPECT_TRUE(IsBlack(image, f.BarLeft, y) && IsBlack(image, f.BarRight, y)) << y;
    const int h = (f.Bottom - f.Top) - 4;
    const int fillTop = f.Bottom - 2 - static_cast<int>(std::nearbyint(h * 100.0 / 120));
    EXPECT_EQ(Pixel(image, barMiddle, fillTop), Green);
    EXPECT_EQ(Pixel(image, barMiddle, fillTop - 1), White);
    for (int y = fillTop; y <= f.Bottom - 3; ++y)
        ASSERT_EQ(Pixel(image, barMiddle, y), Green) << y;
    EXPECT_EQ(Pixel(image, barMiddle, f.Bottom - 2), White);
    // The letter H under the bar.
    const QRect letter = NonWhiteBounds(image, QRect(QPoint(f.BarLeft, f.Bottom + 3), QPoint(f.BarRight, 419)));
    EXPECT_FALSE(letter.isNull());

    ExpectNothingBesideThePlane(image, f);
}

TEST(LayoutDiagram, HalfPixelsRoundToTheEvenNeighbour)
{
    // One pixel per millimetre (384 mm down in 420 pixels); 601 mm across leaves (718 − 601)/2 =
    // 58.5 pixels, which puts the plane at x = 58, not 59.
    const TProductSnapshot item = MakeProduct(5, 90, 90, 100);
    const TBoxResult box = MakeBox(601, 384, 100);
    const TPlaneFrame f = PlaneFrame(601, 384);
    ASSERT_DOUBLE_EQ(f.Scale, 1.0);
    const QImage image = Render(&item, &box);
    const int y = f.Top + 100;
    EXPECT_TRUE(IsWhite(image, 56, y));
    EXPECT_TRUE(IsBlack(image, 57, y));
    EXPECT_TRUE(IsBlack(image, 58, y));
    EXPECT_TRUE(IsWhite(image, 59, y));
    EXPECT_TRUE(IsBlack(image, 58 + 601, y));
    EXPECT_TRUE(IsWhite(image, 58 + 602, y));
}

TEST(LayoutDiagram, FrameEdgeMovesOutwardsOnlyWhereItemsTouchIt)
{
    struct TCase
    {
        const char *Name;
        TProductSnapshot Product;
        bool Left, Top, Right, Bottom;
    };
    // Free rectangles filling the plane touch every wall; the centred grid none. Circles of the
    // plane's height touch the top and the left wall with their outline; on the right and at the
    // bottom the outline ends two pixels short of the edge line and the frame stays.
    const TCase cases[] = {
        {"rectangles", MakeProduct(2, 100, 50, 100), true, true, true, true},
        {"grid", MakeProduct(5, 90, 60, 100), false, false, false, false},
        {"circles", Can(50, 100), true, true, false, false},
    };
    const TBoxResult box = MakeBox(400, 200, 100);
    const TPlaneFrame f = PlaneFrame(400, 200);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage image = Render(&c.Product, &box);
        const int yMiddle = (f.Top + f.Bottom) / 2 + 3;
        const int xMiddle = (f.Left + f.Right) / 2 + 3;
        // A moved edge lies 3 pixels further out with white between it and the items.
        const auto verticalEdge = [&](int Line, int Out) {
            const bool moved = IsBlack(image, Line + 3 * Out, yMiddle) && IsWhite(image, Line + Out, yMiddle);
            const bool stayed = IsBlack(image, Line, yMiddle) && IsWhite(image, Line + 3 * Out, yMiddle);
            EXPECT_NE(moved, stayed) << Line;
            return moved;
        };
        const auto horizontalEdge = [&](int Line, int Out) {
            bool moved = true;
            bool stayed = true;
            for (int x = xMiddle - 20; x <= xMiddle + 20; ++x) {
                moved = moved && IsBlack(image, x, Line + 3 * Out) && IsWhite(image, x, Line + Out);
                stayed = stayed && IsBlack(image, x, Line) && IsWhite(image, x, Line + 3 * Out);
            }
            EXPECT_NE(moved, stayed) << Line;
            return moved;
        };
        EXPECT_EQ(verticalEdge(f.Left - 1, -1), c.Left);
        EXPECT_EQ(verticalEdge(f.Right, 1), c.Right);
        EXPECT_EQ(horizontalEdge(f.Top - 1, -1), c.Top);
        EXPECT_EQ(horizontalEdge(f.Bottom, 1), c.Bottom);
    }
}

TEST(LayoutDiagram, HeightBarShowsOrientationFillAndLayers)
{
    struct TCase
    {
        const char *Name;
        TProductSnapshot Product;
        TBoxResult Box;
        const char *Orientation;
        double BoxX, BoxY, Vertical;
        int Layers;
        QRgb Fill;
    };
    TProductSnapshot flat = Can(50, 100);
    flat.AllowBottom = true;
    TProductSnapshot onEdge = Can(50, 100);
    onEdge.AllowEdge = true;
    TProductSnapshot onEnd = Can(50, 100);
    onEnd.AllowEnd = true;
    TProductSnapshot withGap = Can(50, 90);
    withGap.GapHeightMm = 10;
    const TCase cases[] = {
        // Three layers fill 300 mm exactly: a full bar with lines at a third and two thirds.
        {"flat", flat, MakeBox(300, 200, 300), "на дно", 300, 200, 300, 3, Green},
        {"edge", onEdge, MakeBox(400, 200, 100), "на ребро", 200, 100, 400, 4, Yellow},
        {"end", onEnd, MakeBox(400, 200, 100), "на торец", 400, 100, 200, 2, Red},
        // The gap counts into the height of a layer: 2 × 100 of 250 mm.
        {"partial", withGap, MakeBox(300, 200, 250), "на дно", 300, 200, 250, 2, Green},
        {"one layer", flat, MakeBox(300, 200, 100), "на дно", 300, 200, 100, 1, Green},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QString orientation;
        int layers = 0;
        ASSERT_GT(PlaneCountOf(c.Product, c.Box, &orientation, &layers), 0);
        ASSERT_EQ(orientation, QString::fromUtf8(c.Orientation));
        ASSERT_EQ(layers, c.Layers);
        const QImage image = Render(&c.Product, &c.Box);
        const TPlaneFrame f = PlaneFrame(c.BoxX, c.BoxY);
        const int barMiddle = (f.BarLeft + f.BarRight) / 2;
        const int h = (f.Bottom - f.Top) - 4;
        const double layerHeight = c.Product.HeightMm + c.Product.GapHeightMm;
        const double t = std::min(c.Layers * layerHeight / c.Vertical, 1.0);
        const int fillTop = f.Bottom - 2 - static_cast<int>(std::nearbyint(h * t));
        EXPECT_EQ(Pixel(image, barMiddle, fillTop), c.Fill);
        EXPECT_EQ(Pixel(image, barMiddle, fillTop - 1), White);
        EXPECT_EQ(Pixel(image, barMiddle, f.Bottom - 3), c.Fill);
        // Layer lines: black rows inside the fill, one between neighbouring layers.
        std::vector<int> lines;
        for (int y = fillTop; y <= f.Bottom - 3; ++y) {
            const QRgb p = Pixel(image, barMiddle, y);
            if (p == qRgb(0, 0, 0))
                lines.push_back(y);
            else
                EXPECT_EQ(p, c.Fill) << y;
        }
        ASSERT_EQ(static_cast<int>(lines.size()), c.Layers - 1);
        for (int i = 1; i < c.Layers; ++i)
            EXPECT_EQ(lines[c.Layers - 1 - i],
                      f.Bottom - 2 - static_cast<int>(std::nearbyint(h * i * layerHeight / c.Vertical)));
        // The lines span the inside of the bar but stop short of its right outline.
        for (const int y : lines) {
            EXPECT_TRUE(IsBlack(image, f.BarLeft + 2, y));
            EXPECT_TRUE(IsBlack(image, f.BarRight - 2, y));
            EXPECT_FALSE(IsBlack(image, f.BarLeft + 1, y));
        }
    }
}

TEST(LayoutDiagram, DrawsOneOutlineForEveryItemOfOneLayer)
{
    struct TCase
    {
        const char *Name;
        TProductSnapshot Product;
        TBoxResult Box;
        double BoxX, BoxY;
        double ItemArea; // mm² seen along the height
    };
    const double pi = std::numbers::pi;
    TProductSnapshot freeRectangles = MakeProduct(2, 90, 60, 100);
    TProductSnapshot roundedGrid = MakeProduct(2, 90, 60, 100);
    roundedGrid.GridPacking = true;
    TProductSnapshot withGaps = Can(50, 100);
    withGaps.GapLengthMm = 10; // spacing 60 mm, circles drawn at 50 mm
    TProductSnapshot sausage = MakeProduct(8, 0, 0, 180, 40);
    TProductSnapshot lens = MakeProduct(6, 90, 50, 40);
    lens.InsertHeightMm = 30;
    const double lensSectionArea = ProductVolume(&lens) / lens.HeightMm;
    const TCase cases[] = {
        {"cans", Can(50, 100), MakeBox(400, 200, 100), 400, 200, pi / 4 * 50 * 50},
        {"cans with gap", withGaps, MakeBox(400, 200, 100), 400, 200, pi / 4 * 50 * 50},
        {"free rectangles", freeRectangles, MakeBox(400, 300, 100), 400, 300, 90 * 60},
        {"rounded grid", roundedGrid, MakeBox(400, 300, 100), 400, 300, 90 * 60},
        {"ellipses", MakeProduct(3, 90, 60, 50), MakeBox(400, 300, 100), 400, 300, pi / 4 * 90 * 60},
        {"hexagons", MakeProduct(7, 35, 0, 40), MakeBox(400, 300, 100), 400, 300, 3 * std::sqrt(3.0) / 2 * 35 * 35},
        {"lenses", lens, MakeBox(400, 300, 100), 400, 300, lensSectionArea},
        // A sausage lies on its side; on its end it would not fit, so the plane is width × height.
        {"sausages", sausage, MakeBox(200, 150, 300), 150, 300, pi / 4 * 40 * 40},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const int planeCount = PlaneCountOf(c.Product, c.Box);
        ASSERT_GT(planeCount, 3);
        const QImage image = Render(&c.Product, &c.Box);
        const TPlaneFrame f = PlaneFrame(c.BoxX, c.BoxY);
        EXPECT_EQ(CountItemRegions(image, f, c.ItemArea * f.Scale * f.Scale), planeCount);
        ExpectNothingBesideThePlane(image, f);
    }
}

TEST(LayoutDiagram, NeverDrawsMoreThanTheItemsOfOneLayer)
{
    // A weight limit of 5 items in a box that holds a full layer of 32 draws 5 items.
    TProductSnapshot can = Can(50, 100);
    can.WeightGram = 1000;
    can.MaxBoxWeightKg = 5;
    const TBoxResult box = MakeBox(400, 200, 100);
    ASSERT_EQ(PlaneCountOf(can, box), 5);
    const QImage image = Render(&can, &box);
    const TPlaneFrame f = PlaneFrame(400, 200);
    EXPECT_EQ(CountItemRegions(image, f, std::numbers::pi / 4 * 50 * 50 * f.Scale * f.Scale), 5);

    // Tubes: the seal line runs through every drawn centre; the next place of the grid stays empty.
    TProductSnapshot tube = MakeProduct(4, 0, 0, 150, 40);
    tube.MaxItemsPerBox = 0;
    tube.Multiplicity = 9;
    const TBoxResult tubeBox = MakeBox(400, 300, 230);
    const int planeCount = PlaneCountOf(tube, tubeBox);
    ASSERT_GT(planeCount, 9);
    const QImage tubes = Render(&tube, &tubeBox);
    const TPlaneFrame t = PlaneFrame(400, 300);
    const double angle = PackTubes(400, 300, 40).Angle;
    TMeroltProfilePlacements placements;
    BuildTubePlacements(planeCount + 1, placements, 400, 300, 40, angle);
    ASSERT_EQ(static_cast<int>(placements.size()), planeCount + 1);
    for (int i = 0; i < planeCount; ++i) {
        const int x = static_cast<int>(std::nearbyint(t.Left + placements[i].CenterX * t.Scale));
        const int y = static_cast<int>(std::nearbyint(t.Top + placements[i].CenterY * t.Scale));
        bool black = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                black = black || IsBlack(tubes, x + dx, y + dy);
        EXPECT_TRUE(black) << i;
    }
    const int nextX = static_cast<int>(std::nearbyint(t.Left + placements[planeCount].CenterX * t.Scale));
    const int nextY = static_cast<int>(std::nearbyint(t.Top + placements[planeCount].CenterY * t.Scale));
    EXPECT_TRUE(NonWhiteBounds(tubes, QRect(nextX - 2, nextY - 2, 5, 5)).isNull());
}

TEST(LayoutDiagram, ItemLimitDrawsThePatternTheItemsWereCountedWith)
{
    // The hexagonal cake of the demo database, at most 24 a box: the best known layer of 7 would
    // break the limit in 4 layers, so the box is counted with the legacy layer of 6, and that
    // layer is drawn, not 6 items of the better one.
    TProductSnapshot cake = MakeProduct(7, 62, 0, 58);
    cake.InsertHeightMm = 2;
    cake.GapLengthMm = cake.GapWidthMm = cake.GapHeightMm = 1;
    cake.AllowBottom = true;
    cake.MaxItemsPerBox = 24;
    const TBoxResult box = MakeBox(380, 271, 271);
    const QImage best = RenderLayoutDiagram(&cake, &box, ReportWidth, ReportHeight, ELayerPatterns::lpBest);
    const QImage legacy = RenderLayoutDiagram(&cake, &box, ReportWidth, ReportHeight, ELayerPatterns::lpLegacy);
    const TPlaneFrame f = PlaneFrame(380, 271);
    EXPECT_EQ(CountItemRegions(best, f, 3 * std::sqrt(3.0) / 2 * 60 * 60 * f.Scale * f.Scale), 6);
    EXPECT_TRUE(best == legacy);

    // Cans of 43 mm at most 128 in 2 layers: the engine's layer of 64, all of them drawn.
    TProductSnapshot can = Can(43, 50);
    can.AllowBottom = true;
    can.MaxItemsPerBox = 128;
    const TBoxResult canBox = MakeBox(430, 276, 100);
    const QImage cans = RenderLayoutDiagram(&can, &canBox, ReportWidth, ReportHeight, ELayerPatterns::lpBest);
    const TPlaneFrame c = PlaneFrame(430, 276);
    EXPECT_EQ(CountItemRegions(cans, c, std::numbers::pi / 4 * 43 * 43 * c.Scale * c.Scale), 64);
}

TEST(LayoutDiagram, GridTurnsItemsOnlyForStrictlyMoreCells)
{
    const TBoxResult tieBox = MakeBox(200, 200, 100);  // 100 × 50: 2 × 4 either way
    const TBoxResult turnBox = MakeBox(400, 220, 100); // 110 × 70: 3 × 3 = 9, turned 5 × 2 = 10
    const TProductSnapshot tie = MakeProduct(5, 100, 50, 100);
    const TProductSnapshot turn = MakeProduct(5, 110, 70, 100);
    for (const auto &[product, box, boxX, boxY, wide] :
         {std::tuple{tie, tieBox, 200.0, 200.0, true}, std::tuple{turn, turnBox, 400.0, 220.0, false}}) {
        const QImage image = Render(&product, &box);
        const TPlaneFrame f = PlaneFrame(boxX, boxY);
        const std::vector<TRegion> regions =
            EnclosedWhiteRegions(image, QRect(QPoint(f.Left - 6, f.Top - 6), QPoint(f.Right + 6, f.Bottom + 6)));
        const double cellArea = (product.LengthMm * f.Scale - 4) * (product.WidthMm * f.Scale - 4);
        int cells = 0;
        for (const TRegion &region : regions) {
            if (region.Area < 0.55 * cellArea || region.Area > 1.25 * cellArea)
                continue; // the room left around the grid
            ++cells;
            EXPECT_EQ(region.Bounds.width() > region.Bounds.height(), wide);
        }
        EXPECT_EQ(cells, PlaneCountOf(product, box));
    }
}

TEST(LayoutDiagram, BucketRimHasTheDiameterWithoutTheGap)
{
    TProductSnapshot bucket = MakeProduct(10, 0, 80, 120, 100);
    bucket.GapLengthMm = 20;
    const TBoxResult box = MakeBox(400, 300, 150);
    const int planeCount = PlaneCountOf(bucket, box);
    ASSERT_GT(planeCount, 0);
    const QImage image = Render(&bucket, &box);
    const TPlaneFrame f = PlaneFrame(400, 300);
    TMeroltProfilePlacements placements;
    BuildBucketPlacements(planeCount, placements, 400, 300, 120, 80, 120, 0);
    ASSERT_FALSE(placements.empty());
    int checked = 0;
    for (const TMeroltProfilePlacement &p : placements) {
        if (p.Inverted)
            continue; // the rim of an inverted bucket is dashed
        const int cx = static_cast<int>(std::nearbyint(f.Left + p.CenterX * f.Scale));
        const int cy = static_cast<int>(std::nearbyint(f.Top + p.CenterY * f.Scale));
        // Out from the centre along the row: past the dashed bottom (40 mm) the first outline is
        // the solid rim.
        int rim = 0;
        for (int dx = static_cast<int>(40 * f.Scale) + 4; dx < 100 * f.Scale && rim == 0; ++dx)
            if (IsBlack(image, cx + dx, cy))
                rim = dx;
        EXPECT_NEAR(rim, 50 * f.Scale, 2.0);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(LayoutDiagram, DrawsInsideTheGivenRectangleOfAnyPainter)
{
    const TProductSnapshot can = Can(50, 100);
    const TBoxResult box = MakeBox(400, 200, 100);
    QImage canvas(900, 600, QImage::Format_RGB32);
    const QRgb magenta = qRgb(255, 0, 255);
    canvas.fill(magenta);
    const QRect bounds(50, 40, ReportWidth, ReportHeight);
    {
        QPainter painter(&canvas);
        DrawLayoutDiagram(painter, bounds, &box, &can);
        EXPECT_EQ(painter.pen().color(), QColor(Qt::black));
        EXPECT_EQ(painter.pen().width(), 1);
        EXPECT_EQ(painter.brush().style(), Qt::SolidPattern);
        EXPECT_EQ(painter.brush().color(), QColor(Qt::white));
    }
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (!bounds.contains(x, y)) {
                ASSERT_EQ(canvas.pixel(x, y), magenta) << x << "," << y;
            }
    EXPECT_EQ(canvas.copy(bounds), Render(&can, &box));
}

// Whole pictures of a few patterns against reference pictures (QUORVIK_UPDATE_GOLDEN=1 rewrites
// them). The letter under the bar depends on the installed fonts and is left out of the comparison.
TEST(LayoutDiagram, PatternsMatchTheirReferencePictures)
{
    TProductSnapshot can = Can(58, 100);
    can.GapLengthMm = 2;
    TProductSnapshot bucket = MakeProduct(10, 0, 85, 120, 110);
    bucket.InsertHeightMm = 20;
    bucket.GapLengthMm = 10;
    TProductSnapshot lens = MakeProduct(6, 90, 50, 40);
    lens.InsertHeightMm = 30;
    TProductSnapshot ellipse = MakeProduct(3, 90, 60, 50);
    ellipse.GapLengthMm = -3;
    ellipse.GapWidthMm = -3;
    ellipse.AllowEnd = true;
    const struct
    {
        const char *Name;
        TProductSnapshot Product;
        TBoxResult Box;
    } cases[] = {
        {"diagram-can.png", can, MakeBox(400, 300, 210)},
        {"diagram-bucket.png", bucket, MakeBox(400, 300, 250)},
        {"diagram-lens.png", lens, MakeBox(400, 300, 230)},
        {"diagram-hexagon.png", MakeProduct(7, 35, 0, 40), MakeBox(400, 300, 230)},
        {"diagram-tube.png", MakeProduct(4, 0, 0, 150, 50), MakeBox(300, 400, 230)},
        {"diagram-ellipse.png", ellipse, MakeBox(400, 300, 230)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage image = Render(&c.Product, &c.Box);
        const QString path = QuorvikOutputTest::GoldenPath(c.Name);
        if (qEnvironmentVariableIntValue("QUORVIK_UPDATE_GOLDEN") == 1) {
            ASSERT_TRUE(image.save(path, "PNG"));
            continue;
        }
        const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(golden.size(), image.size()) << path.toStdString();
        QString orientation;
        PlaneCountOf(c.Product, c.Box, &orientation);
        const double boxY = orientation == QStringLiteral("на торец") ? c.Box.HeightMm : c.Box.WidthMm;
        const TPlaneFrame f = PlaneFrame(c.Box.LengthMm, boxY);
        const QRect letter(QPoint(f.BarLeft - 2, f.Bottom + 2), QPoint(image.width() - 1, image.height() - 1));
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!letter.contains(x, y) && Pixel(image, x, y) != Pixel(golden, x, y))
                    ++differing;
        EXPECT_EQ(differing, 0);
    }
}
