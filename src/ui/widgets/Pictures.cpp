#include "ui/widgets/Pictures.h"

#include "ui/widgets/Resources.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace Quorvik {

namespace {

const QColor StepIconBackground(12, 22, 37);

QString ResourcePath(const QString &Name)
{
    return QStringLiteral(":/quorvik/") + Name;
}

// Draws the picture stretched over the whole image; false when the resource is missing or broken.
bool RenderPicture(const QString &Name, QImage &Image)
{
    InitQuorvikResources();
    QSvgRenderer renderer(ResourcePath(Name));
    if (!renderer.isValid())
        return false;
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    QPainter painter(&Image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(Image.size())));
    return true;
}

QPixmap Picture(const QString &Name, const QSize &Size)
{
    if (Size.isEmpty())
        return {};
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!RenderPicture(Name, image))
        return {};
    return QPixmap::fromImage(image);
}

} // namespace

QString StepIconName(TQuorvikWizardStep Step)
{
    return QStringLiteral("STEP_ICON_%1").arg(static_cast<int>(Step) + 1);
}

QPixmap StepIcon(TQuorvikWizardStep Step, int Size)
{
    if (Size <= 0)
        return {};
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(StepIconBackground);
    if (Step < WizardStepCount)
        RenderPicture(StepIconName(Step), image);
    return QPixmap::fromImage(image);
}

QPixmap HeaderPicture(const QSize &Size)
{
    return Picture(QStringLiteral("HEADER_BACKGROUND_PNG"), Size);
}

QPixmap SplashPicture(const QSize &Size)
{
    return Picture(QStringLiteral("SPLASH_PNG"), Size.isEmpty() ? SplashPictureSize : Size);
}

} // namespace Quorvik
