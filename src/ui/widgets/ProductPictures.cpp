#include "ui/widgets/ProductPictures.h"

#include "ui/widgets/Resources.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace Quorvik {

namespace {

const QColor LargePictureGround(225, 238, 250);

// Draws the resource into the rectangle keeping its proportions; false when it is missing.
bool DrawTypeDrawing(const QString &Name, QImage &Image, const QRect &Place)
{
    InitQuorvikResources();
    QSvgRenderer renderer(QStringLiteral(":/quorvik/") + Name);
    if (!renderer.isValid())
        return false;
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPainter painter(&Image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(Place));
    return true;
}

} // namespace

QString LargeTypePictureName(int ProductType)
{
    return QStringLiteral("PRODUCT_TYPE_BLUE_%1").arg(ProductType);
}

QString SmallTypePictureName(int ProductType)
{
    return QStringLiteral("PRODUCT_TYPE_%1").arg(ProductType);
}

bool HasTypePicture(int ProductType)
{
    return ProductType >= 1 && ProductType <= 10 && ProductType != 5;
}

bool LoadTypePicture(int ProductType, QImage &Picture)
{
    Picture = QImage();
    if (!HasTypePicture(ProductType))
        return false;
    QImage image(LargeTypePictureSize, QImage::Format_RGB32);
    image.fill(LargePictureGround);
    if (!DrawTypeDrawing(LargeTypePictureName(ProductType), image, image.rect()))
        return false;
    Picture = image;
    return true;
}

QImage SmallTypePicture(int ProductType)
{
    QImage image(SmallTypePictureSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (HasTypePicture(ProductType))
        DrawTypeDrawing(SmallTypePictureName(ProductType), image, image.rect());
    return image;
}

QList<QIcon> ProductTypeImages()
{
    QList<QIcon> images;
    for (int type = 1; type <= 10; ++type)
        images.append(QIcon(QPixmap::fromImage(SmallTypePicture(type))));
    return images;
}

} // namespace Quorvik
