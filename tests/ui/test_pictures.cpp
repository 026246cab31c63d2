#include "ui/widgets/Pictures.h"
#include "ui/widgets/Resources.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

using namespace Quorvik;

namespace {

// How many pixels differ from the one in the top-left corner: a picture that drew nothing has none.
int DrawnPixels(const QImage &Image)
{
    const QRgb corner = Image.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            drawn += Image.pixel(x, y) != corner;
    return drawn;
}

} // namespace

TEST(Pictures, EveryStepHasItsOwnIcon)
{
    InitQuorvikResources();
    InitQuorvikResources(); // registering twice is harmless
    QSet<QByteArray> seen;
    for (int step = 0; step < WizardStepCount; ++step) {
        const auto wizardStep = TQuorvikWizardStep(step);
        EXPECT_EQ(StepIconName(wizardStep), QStringLiteral("STEP_ICON_%1").arg(step + 1));
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/quorvik/") + StepIconName(wizardStep)));
        const QImage icon = StepIcon(wizardStep).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(icon.size(), QSize(StepIconSize, StepIconSize));
        EXPECT_EQ(QColor(icon.pixel(0, 0)), QColor(12, 22, 37)) << "the corner shows the step list's square";
        EXPECT_GT(DrawnPixels(icon), StepIconSize * StepIconSize / 5) << "step " << step + 1;
        const QByteArray bytes(reinterpret_cast<const char *>(icon.constBits()), icon.sizeInBytes());
        EXPECT_FALSE(seen.contains(bytes)) << "step " << step + 1 << " looks like another step";
        seen.insert(bytes);
    }
    EXPECT_EQ(StepIcon(wsFinalResult, 96).size(), QSize(96, 96));
    EXPECT_TRUE(StepIcon(wsOrganization, 0).isNull());
}

TEST(Pictures, HeaderAndSplash)
{
    const QImage header = HeaderPicture(QSize(1120, 118)).toImage();
    ASSERT_EQ(header.size(), QSize(1120, 118));
    EXPECT_GT(DrawnPixels(header), 1000);
    // The step texts stand on the left: the picture stays dark there.
    const QColor left(header.pixel(300, 60));
    EXPECT_LT(left.lightness(), 60);
    EXPECT_EQ(HeaderPicture(QSize(1500, 118)).size(), QSize(1500, 118)) << "stretched to any width";

    const QImage splash = SplashPicture().toImage();
    EXPECT_EQ(splash.size(), SplashPictureSize);
    EXPECT_GT(DrawnPixels(splash), splash.width() * splash.height() / 4);
    EXPECT_EQ(SplashPicture(QSize(320, 200)).size(), QSize(320, 200));
    EXPECT_TRUE(HeaderPicture(QSize()).isNull());
}
