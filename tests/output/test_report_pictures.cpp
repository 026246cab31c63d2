// The pictures of the PDF reports: every box card and every pallet card carries the flat diagram
// and the same box or pallet in 3D, the picture files have print resolution for the width the
// document prints them at, a 3D picture shows every item or box that was counted, and a diagram
// drawn finer for print is the same drawing as on the screen.

#include "OutputFixtures.h"
#include "output/LayoutDiagram.h"
#include "output/PalletDiagram.h"
#include "output/ReportHtml.h"
#include "output/ReportWriter.h"
#include "output/ResultTables.h"
#include "search/BoxTransport.h"
#include "search/LayoutDetails.h"
#include "search/PalletLoad.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>

namespace {

using namespace QuorvikOutputTest;

const QString WorkFolder = QStringLiteral("/tmp/Velinor-Quorvik-Report-0123456789abcdef");
const QDateTime Created(QDate(2026, 12, 13), QTime(14, 5, 9));

// Pallet figures as a search with pallets leaves them on a box.
TTransportFigures PalletFigures(const QString &Pallet)
{
    TTransportFigures figures;
    figures.HasPallet = true;
    figures.BoxesPerLayer = 6;
    figures.Layers = 6;
    figures.BoxesPerPallet = 36;
    figures.Pallet = Pallet;
    figures.MaxPalletHeightMm = 1800;
    figures.Products = {{11, 480, 0}, {12, 960, 0}};
    return figures;
}

class ReportPicturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FillReportSession(FSession);
        FSession.Cardboard().ThicknessMm = 3;
        FSession.StandardResults().front()->Transport = PalletFigures(QStringLiteral("1200 × 800"));
        FSession.SelectedStandardResult()->Transport = PalletFigures(QStringLiteral("1200 × 800"));
    }

    TReportDocument Document(EReportKind Kind, const QString &Folder = WorkFolder) const
    {
        return Kind == EReportKind::Standard ? BuildStandardReportHtml(FSession, Folder, Created)
                                             : BuildImprovementReportHtml(FSession, Folder, Created);
    }

    TQuorvikSession FSession;
};

QStringList PictureNames(const TReportDocument &Document, bool Solid)
{
    QStringList names;
    for (const TReportPicture &picture : Document.Pictures)
        if (picture.Solid == Solid)
            names << QFileInfo(picture.FilePath).fileName();
    return names;
}

TEST_F(ReportPicturesTest, EveryBoxAndPalletCardShowsItIn3D)
{
    const struct
    {
        EReportKind Kind;
        QStringList Flat;
        QStringList Solid;
    } cases[] = {
        {EReportKind::Standard,
         {QStringLiteral("layout-1-1.png"), QStringLiteral("layout-1-3.png"), QStringLiteral("pallet-1.png")},
         {QStringLiteral("layout-1-1-3d.png"), QStringLiteral("layout-1-3-3d.png"), QStringLiteral("pallet-1-3d.png")}},
        {EReportKind::Improvement,
         {QStringLiteral("source-pallet.png"), QStringLiteral("source-layout-1.png"),
          QStringLiteral("improved-layout-1.png"), QStringLiteral("source-layout-3.png"),
          QStringLiteral("improved-layout-3.png")},
         {QStringLiteral("source-pallet-3d.png"), QStringLiteral("source-layout-1-3d.png"),
          QStringLiteral("improved-layout-1-3d.png"), QStringLiteral("source-layout-3-3d.png"),
          QStringLiteral("improved-layout-3-3d.png")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        const TReportDocument document = Document(c.Kind);
        EXPECT_EQ(PictureNames(document, false), c.Flat);
        EXPECT_EQ(PictureNames(document, true), c.Solid);
        // Every picture is in the document once, the 3D one right after its flat diagram in the same card.
        EXPECT_EQ(document.Html.count(QStringLiteral("<img ")), static_cast<int>(document.Pictures.size()));
        for (std::size_t i = 0; i < document.Pictures.size(); ++i) {
            const TReportPicture &picture = document.Pictures[i];
            const QString tag =
                QStringLiteral("<img src=\"") + HtmlEscape(LocalFileAddress(picture.FilePath)) + QStringLiteral("\">");
            EXPECT_EQ(document.Html.count(tag), 1) << picture.FilePath.toStdString();
            EXPECT_GT(picture.PrintedWidthMm, 0);
            if (!picture.Solid)
                continue;
            ASSERT_GT(i, 0u);
            const TReportPicture &flat = document.Pictures[i - 1];
            EXPECT_FALSE(flat.Solid);
            EXPECT_EQ(picture.Box, flat.Box);
            EXPECT_EQ(picture.Product, flat.Product);
            EXPECT_EQ(picture.Pallet, flat.Pallet);
            EXPECT_EQ(picture.PrintedWidthMm, flat.PrintedWidthMm) << "the two pictures of a card print alike";
            const QString flatTag =
                QStringLiteral("<img src=\"") + HtmlEscape(LocalFileAddress(flat.FilePath)) + QStringLiteral("\">");
            EXPECT_TRUE(document.Html.contains(flatTag + tag)) << picture.FilePath.toStdString();
        }
    }
}

TEST_F(ReportPicturesTest, NothingIn3DWhereNothingStandsInTheBoxOrOnThePallet)
{
    // A box too small for either product, and pallet figures whose pallet cannot be read: the flat
    // diagrams stay (they say so), the 3D pictures are left out.
    TBoxResult &box = *FSession.StandardResults().front();
    box.LengthMm = 30;
    box.WidthMm = 30;
    box.HeightMm = 30;
    box.Transport = PalletFigures(QStringLiteral("поддон?"));
    const TReportDocument document = Document(EReportKind::Standard);
    EXPECT_EQ(PictureNames(document, false),
              QStringList({QStringLiteral("layout-1-1.png"), QStringLiteral("layout-1-3.png"),
                           QStringLiteral("pallet-1.png")}));
    EXPECT_TRUE(PictureNames(document, true).isEmpty());
}

TEST(ReportPictureSizeTest, DiagramPixelsPrintAtScreenSizeAndImagePixelsAtPrintResolution)
{
    const struct
    {
        double PrintedWidthMm;
        int Width;
        int Height;
        int ImageWidth;
    } cases[] = {
        {0, 760, 420, 760},      // no printed width: the screen's diagram
        {179.4, 678, 375, 2119}, // a card as wide as the page
        {87.7, 331, 183, 1036},  // two pictures side by side in such a card
        {84.4, 319, 176, 997},   // a card of two side by side
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.PrintedWidthMm);
        const TReportPictureSize size = ReportPictureSize(c.PrintedWidthMm);
        EXPECT_EQ(size.Width, c.Width);
        EXPECT_EQ(size.Height, c.Height);
        EXPECT_EQ(std::lround(size.Width * size.Scale), c.ImageWidth);
    }
}

TEST_F(ReportPicturesTest, PictureFilesHavePrintResolution)
{
    for (const EReportKind kind : {EReportKind::Standard, EReportKind::Improvement}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const QTemporaryDir out;
        ASSERT_TRUE(out.isValid());
        const auto files = PrepareReport(kind, FSession, out.filePath(QStringLiteral("r.pdf")), Created);
        const TReportDocument document = Document(kind, files->Folder());
        ASSERT_FALSE(document.Pictures.empty());
        for (const TReportPicture &picture : document.Pictures) {
            SCOPED_TRACE(picture.FilePath.toStdString());
            const QImage image(picture.FilePath);
            ASSERT_FALSE(image.isNull());
            const double inches = picture.PrintedWidthMm / 25.4;
            EXPECT_GE(image.width(), std::floor(inches * PrintDpi));
            EXPECT_LE(image.width(), std::ceil(inches * PrintDpi));
            // The proportions of the diagrams on the screen.
            EXPECT_NEAR(static_cast<double>(image.height()) / image.width(), 420.0 / 760, 0.005);
            EXPECT_FALSE(image.hasAlphaChannel());
            // The file states that resolution too.
            EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, PrintDpi, 1);
        }
    }
}

TEST_F(ReportPicturesTest, A3DPictureShowsEveryItemAndBoxThatWasCounted)
{
    const ELayerPatterns patterns = SessionLayerPatterns(FSession);
    int solids = 0;
    for (const EReportKind kind : {EReportKind::Standard, EReportKind::Improvement}) {
        const TReportDocument document = Document(kind);
        for (const TReportPicture &picture : document.Pictures) {
            SCOPED_TRACE(picture.FilePath.toStdString());
            int drawn = -1;
            const QImage image = RenderReportPicture(FSession, picture, &drawn);
            const TReportPictureSize size = ReportPictureSize(picture.PrintedWidthMm);
            EXPECT_EQ(image.width(), std::lround(size.Width * size.Scale));
            if (!picture.Solid) {
                EXPECT_EQ(drawn, 0);
                continue;
            }
            ++solids;
            int counted = 0;
            if (picture.Pallet) {
                const std::optional<TPalletScene> scene = ResultPalletScene(FSession, *picture.Box);
                ASSERT_TRUE(scene.has_value());
                counted = static_cast<int>(CalculatePalletLoad(scene->Pallet, scene->OuterBox, 1).BoxesPerPallet);
            } else {
                counted = LayoutFigures(picture.Product, picture.Box, patterns).Count;
            }
            EXPECT_GT(counted, 0);
            EXPECT_EQ(drawn, counted);
        }
    }
    EXPECT_EQ(solids, 8);
}

// A diagram drawn finer for print against the same diagram on the screen: the dark pixels of either
// that have none of the other within a diagram pixel around them. Lines and letters of the finer
// drawing fall on their places up to the rounding of their edges; an outline or a frame drawn
// elsewhere leaves whole rows of such pixels.
bool IsDark(QRgb Colour)
{
    return qGray(Colour) < 128;
}

bool HasDarkPixel(const QImage &Image, int Left, int Top, int Right, int Bottom)
{
    for (int y = std::max(Top, 0); y <= std::min(Bottom, Image.height() - 1); ++y)
        for (int x = std::max(Left, 0); x <= std::min(Right, Image.width() - 1); ++x)
            if (IsDark(Image.pixel(x, y)))
                return true;
    return false;
}

int PixelsOffTheScreenDrawing(const QImage &Screen, const QImage &Print)
{
    const double scale = Print.devicePixelRatio();
    const auto device = [scale](int Diagram) { return static_cast<int>(std::floor(Diagram * scale)); };
    int off = 0;
    for (int y = 0; y < Screen.height(); ++y)
        for (int x = 0; x < Screen.width(); ++x)
            if (IsDark(Screen.pixel(x, y)) &&
                !HasDarkPixel(Print, device(x - 1), device(y - 1), device(x + 2) - 1, device(y + 2) - 1))
                ++off;
    for (int y = 0; y < Print.height(); ++y)
        for (int x = 0; x < Print.width(); ++x) {
            const int sx = static_cast<int>(x / scale);
            const int sy = static_cast<int>(y / scale);
            if (IsDark(Print.pixel(x, y)) && !HasDarkPixel(Screen, sx - 1, sy - 1, sx + 1, sy + 1))
                ++off;
        }
    return off;
}

TEST_F(ReportPicturesTest, AFinerDiagramIsTheSameDrawing)
{
    const TBoxResult &box = *FSession.StandardResults().front();
    const ELayerPatterns patterns = SessionLayerPatterns(FSession);
    for (const double scale : {2.0, 3.125}) {
        SCOPED_TRACE(scale);
        for (const auto &product : FSession.Products()) {
            SCOPED_TRACE(product->Id);
            const QImage screen = RenderLayoutDiagram(product.get(), &box, 678, 375, patterns);
            const QImage print = RenderLayoutDiagram(product.get(), &box, 678, 375, patterns, scale);
            EXPECT_EQ(print.size(), QSize(std::lround(678 * scale), std::lround(375 * scale)));
            EXPECT_LE(PixelsOffTheScreenDrawing(screen, print), 150);
        }
        const QImage screen = RenderPalletDiagram(FSession, &box, 678, 375);
        const QImage print = RenderPalletDiagram(FSession, &box, 678, 375, scale);
        EXPECT_LE(PixelsOffTheScreenDrawing(screen, print), 300);
    }
}

} // namespace
