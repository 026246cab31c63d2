#pragma once
// The pictures of the product types, drawn from the SVG sources carried as resources. Every type
// 1 to 10 has one except the reserved type 5. Two sizes are used: the large one (102 x 102, on a
// light blue ground) in the type gallery and on the type button, the small one (72 x 60, on
// white) in the product lists.

#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace Quorvik {

inline const QSize LargeTypePictureSize(102, 102);
inline const QSize SmallTypePictureSize(72, 60);

// The resource names: "PRODUCT_TYPE_BLUE_" and "PRODUCT_TYPE_" followed by the type number.
QString LargeTypePictureName(int ProductType);
QString SmallTypePictureName(int ProductType);

// Whether the type has a picture (1 to 10 without 5).
bool HasTypePicture(int ProductType);

// Empties Picture and, for every type that has one, draws its large picture into it (24-bit).
// False when Picture stays empty.
bool LoadTypePicture(int ProductType, QImage &Picture);

// The small picture of a type: a white 72 x 60 image with the type's drawing at its top-left
// corner; a type without a drawing stays white.
QImage SmallTypePicture(int ProductType);

// The ten pictures of the product lists, index = product type - 1.
QList<QIcon> ProductTypeImages();

} // namespace Quorvik
