#include "ui/widgets/ProductPictures.h"

#include "geometry/ProductShapes.h"
#include "ui/widgets/Resources.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace Quorvik {

namespace {

const QColor LargePictureGround(225, 238, 250);

// Draws the type's drawing into the rectangle keeping its proportions; false when it has none.
bool DrawTypeDrawing(int ProductType, QImage &Image, const QRect &Place)
{
    const QString resource = TypePictureResource(ProductType);
    if (resource.isEmpty())
        return false;
    InitQuorvikResources();
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return false;
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPainter painter(&Image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(Place));
    return true;
}

} // namespace

QString TypePictureResource(int ProductType)
{
    const char *picture = ShapeTraits(ProductType).Picture;
    return picture ? QStringLiteral(":/quorvik/product-types/%1.svg").arg(QLatin1String(picture)) : QString();
}

bool HasTypePicture(int ProductType)
{
    return ShapeTraits(ProductType).Picture != nullptr;
}

bool LoadTypePicture(int ProductType, QImage &Picture)
{
    Picture = QImage();
    if (!HasTypePicture(ProductType))
        return false;
    QImage image(LargeTypePictureSize, QImage::Format_RGB32);
    image.fill(LargePictureGround);
    if (!DrawTypeDrawing(ProductType, image, image.rect()))
        return false;
    Picture = image;
    return true;
}

QImage SmallTypePicture(int ProductType)
{
    QImage image(SmallTypePictureSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    DrawTypeDrawing(ProductType, image, image.rect());
    return image;
}

QList<QIcon> ProductTypeImages()
{
    QList<QIcon> images;
    for (const TProductShapeTraits &shape : ProductShapes())
        images.append(QIcon(QPixmap::fromImage(SmallTypePicture(ShapeNumber(shape.Shape)))));
    return images;
}

} // namespace Quorvik
