// The pallet diagram: one outline for every box of a layer in the top view, the deck and every
// layer in the side view, the height limit in red, and the caption alone without pallet figures.

#include "OutputFixtures.h"
#include "output/PalletDiagram.h"

#include <QImage>
#include <queue>

namespace {

using namespace QuorvikOutputTest;

// The white areas enclosed by outlines (not reaching the image border) of at least MinPixels,
// by the column of their first pixel: left of Split or not. Smaller areas are the holes of letters.
struct TEnclosedAreas
{
    int Left = 0;
    int Right = 0;
};

TEnclosedAreas CountEnclosedWhiteAreas(const QImage &Image, int Split, int MinPixels = 100)
{
    const int w = Image.width();
    const int h = Image.height();
    std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
    TEnclosedAreas areas;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[static_cast<std::size_t>(y0) * w + x0] || Image.pixel(x0, y0) != qRgb(255, 255, 255))
                continue;
            int size = 0;
            bool border = false;
            std::queue<QPoint> queue;
            queue.push({x0, y0});
            seen[static_cast<std::size_t>(y0) * w + x0] = 1;
            while (!queue.empty()) {
                const QPoint p = queue.front();
                queue.pop();
                ++size;
                border |= p.x() == 0 || p.y() == 0 || p.x() == w - 1 || p.y() == h - 1;
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + d;
                    if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h)
                        continue;
                    char &mark = seen[static_cast<std::size_t>(n.y()) * w + n.x()];
                    if (!mark && Image.pixel(n) == qRgb(255, 255, 255)) {
                        mark = 1;
                        queue.push(n);
                    }
                }
            }
            if (!border && size >= MinPixels)
                ++(x0 < Split ? areas.Left : areas.Right);
        }
    return areas;
}

bool HasRed(const QImage &Image, int FromX, int ToX)
{
    for (int y = 0; y < Image.height(); ++y)
        for (int x = FromX; x < ToX; ++x)
            if (Image.pixel(x, y) == qRgb(255, 0, 0))
                return true;
    return false;
}

TEST(PalletDiagram, TopViewHoldsEveryBoxOfALayerAndSideViewEveryLayer)
{
    struct TCase
    {
        TBoxSizes Box;
        int BoxesPerLayer; // whole cells in the top view
        int Layers;
    };
    const TCase cases[] = {
        {{400, 300, 275}, 8, 6}, // turned, 4 × 2, filling the pallet
        {{600, 500, 400}, 2, 4}, // a strip of the deck stays free
    };
    const TPallet pallet{1200, 800, 150, 1800};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.BoxesPerLayer);
        const QImage image = RenderPalletDiagram(TPalletScene{pallet, c.Box}, 760, 420);
        ASSERT_EQ(image.size(), QSize(760, 420));
        const int split = 456; // 60 % of the width
        const TEnclosedAreas areas = CountEnclosedWhiteAreas(image, split);
        // The free strip of the deck is enclosed too.
        EXPECT_EQ(areas.Left, c.BoxesPerLayer + (c.BoxesPerLayer == 2 ? 1 : 0));
        EXPECT_EQ(areas.Right, c.Layers + 1) << "the layers and the deck";
        EXPECT_FALSE(HasRed(image, 0, split));
        EXPECT_TRUE(HasRed(image, split, 760)) << "the height limit";
    }
}

TEST(PalletDiagram, AResultWithoutPalletFiguresShowsTheCaptionOnly)
{
    TQuorvikSession session;
    FillReportSession(session);
    TBoxResult &result = *session.StandardResults().front();
    const QImage none = RenderPalletDiagram(session, &result, 300, 200);
    EXPECT_EQ(CountEnclosedWhiteAreas(none, 150).Left + CountEnclosedWhiteAreas(none, 150).Right, 0);
    EXPECT_FALSE(HasRed(none, 0, 300));

    // With figures, the diagram of the box's outer sizes on the pallet the figures were counted on,
    // whatever the parameters say now.
    result.Transport.HasPallet = true;
    result.Transport.Pallet = QStringLiteral("1200 × 800 × 144");
    result.Transport.MaxPalletHeightMm = 1600;
    session.StandardParameters().PalletId = QStringLiteral("1000 × 600");
    EXPECT_TRUE(HasRed(RenderPalletDiagram(session, &result, 300, 200), 0, 300));
    const auto scene = ResultPalletScene(session, result);
    ASSERT_TRUE(scene);
    EXPECT_DOUBLE_EQ(scene->OuterBox.LengthMm, 400 + 2 * session.Cardboard().ThicknessMm);
    EXPECT_DOUBLE_EQ(scene->Pallet.LengthMm, 1200);
    EXPECT_DOUBLE_EQ(scene->Pallet.DeckHeightMm, 144);
    EXPECT_DOUBLE_EQ(scene->Pallet.MaxLoadHeightMm, 1600);
    // Figures without a readable pallet draw none.
    session.ImprovedResult()->Transport.HasPallet = true;
    EXPECT_FALSE(ResultPalletScene(session, *session.ImprovedResult()));
    EXPECT_TRUE(RenderPalletDiagram(session, nullptr, 0, 200).isNull());
}

// Whether any pixel that is not white lies in columns FromX ≤ x < ToX below the captions.
bool HasInk(const QImage &Image, int FromX, int ToX)
{
    for (int y = 30; y < Image.height(); ++y)
        for (int x = FromX; x < ToX; ++x)
            if (Image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

TEST(PalletDiagram, InterlockedLayersShowBothLayersAndAnOverhangStaysInTheView)
{
    const int split = 456;
    // 300 × 200 fills 1200 × 800 with 16 boxes; interlocked, the even layers are another pattern of
    // 16, drawn under the odd ones.
    TPallet pallet{1200, 800, 150, 1800};
    const TBoxSizes box{300, 200, 200};
    EXPECT_EQ(CountEnclosedWhiteAreas(RenderPalletDiagram(TPalletScene{pallet, box}, 760, 420), split).Left, 16);
    pallet.Rules.Stacking = EPalletStacking::Interlocked;
    EXPECT_EQ(CountEnclosedWhiteAreas(RenderPalletDiagram(TPalletScene{pallet, box}, 760, 420), split).Left, 32);

    // Square boxes of 410 mm overhang the deck by 15 mm at its ends and 10 mm at its sides with a
    // 20 mm overhang allowed; they stand beyond the deck's outline, inside the top view: nothing is
    // drawn in the margin left of it, and the view reaches its left edge.
    TPallet overhang{1200, 800, 150, 1800};
    overhang.Rules.OverhangLengthMm = 20;
    overhang.Rules.OverhangWidthMm = 20;
    const QImage image = RenderPalletDiagram(TPalletScene{overhang, {410, 410, 200}}, 760, 420);
    EXPECT_FALSE(HasInk(image, 0, 9)) << "the margin of the top view";
    EXPECT_TRUE(HasInk(image, 10, 11));
}

} // namespace
