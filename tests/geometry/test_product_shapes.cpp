// The table of product shapes: the stored numbers, the row of a number of no shape, and that every
// shape of the table can be laid out in a box by its packer.

#include "geometry/ProductLayout.h"
#include "geometry/ProductShapes.h"
#include "geometry/Volume.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Quorvik;

// The numbers are those of the stored files (legacy tables, project files): they never move.
TEST(ProductShapes, StoredNumbersMapBackAndForth)
{
    const struct
    {
        EProductShape Shape;
        int Number;
        const char *Name;
    } stored[] = {
        {EProductShape::Can, 1, "банка"},
        {EProductShape::Bottle, 2, "флакон"},
        {EProductShape::Ellipse, 3, "эллипс"},
        {EProductShape::Tube, 4, "туба"},
        {EProductShape::Reserved, 5, "резерв"},
        {EProductShape::Lens, 6, "линза"},
        {EProductShape::Hexagon, 7, "шестигранник"},
        {EProductShape::Sausage, 8, "колбаса"},
        {EProductShape::Bulk, 9, "россыпь"},
        {EProductShape::Bucket, 10, "ведро"},
    };
    // A new shape comes after these, with the next number.
    ASSERT_GE(ProductShapes().size(), std::size(stored));
    for (const auto &s : stored) {
        EXPECT_EQ(ShapeNumber(s.Shape), s.Number);
        EXPECT_EQ(ShapeFromNumber(s.Number), s.Shape) << s.Number;
        EXPECT_EQ(ShapeTraits(s.Number).Shape, s.Shape) << s.Number;
        EXPECT_EQ(&ShapeTraits(s.Shape), &ShapeTraits(s.Number)) << s.Number;
        EXPECT_EQ(std::string(ShapeTraits(s.Shape).Name), s.Name);
    }
    for (std::size_t i = 0; i < ProductShapes().size(); ++i)
        EXPECT_EQ(ShapeNumber(ProductShapes()[i].Shape), static_cast<int>(i) + 1) << "the rows follow the numbers";

    // No type chosen, and numbers of no shape that a damaged file may hold: no shape, the row of an
    // unknown type.
    const int afterLast = static_cast<int>(ProductShapes().size()) + 1;
    for (const int number : {0, -1, afterLast, 1000, -2147483647 - 1, 2147483647}) {
        EXPECT_FALSE(ShapeFromNumber(number).has_value()) << number;
        const TProductShapeTraits &unknown = ShapeTraits(number);
        EXPECT_EQ(unknown.Shape, EProductShape::None) << number;
        EXPECT_EQ(std::string(unknown.Name), "не указан");
        EXPECT_EQ(unknown.Packer, EShapePacker::Grid);
        EXPECT_EQ(unknown.Picture, nullptr);
        EXPECT_LT(unknown.GalleryPlace, 0);
    }
    EXPECT_EQ(&ShapeTraits(EProductShape::None), &ShapeTraits(0));
}

TEST(ProductShapes, EveryRowIsComplete)
{
    std::set<int> places;
    std::set<std::string> names, pictures;
    for (const TProductShapeTraits &shape : ProductShapes()) {
        const int number = ShapeNumber(shape.Shape);
        ASSERT_NE(shape.Name, nullptr) << number;
        EXPECT_TRUE(names.insert(shape.Name).second) << "two shapes named " << shape.Name;
        // The mass field is always shown: a mass or the bulk density.
        EXPECT_NE(shape.WeightLabel, nullptr) << number;
        // Only bulk goods go without a length and a height.
        EXPECT_EQ(shape.LengthLabel == nullptr, IsBulkShape(shape)) << number;
        EXPECT_EQ(shape.HeightLabel == nullptr, IsBulkShape(shape)) << number;
        if (shape.Picture) {
            EXPECT_TRUE(pictures.insert(shape.Picture).second) << "two shapes drawn as " << shape.Picture;
        }
        if (shape.GalleryPlace >= 0) {
            EXPECT_TRUE(places.insert(shape.GalleryPlace).second)
                << "two shapes at gallery place " << shape.GalleryPlace;
            EXPECT_NE(shape.Picture, nullptr) << "a shape of the gallery needs its picture: " << number;
        }
    }
    // The reserved type keeps its name but is neither drawn nor offered.
    const TProductShapeTraits &reserved = ShapeTraits(EProductShape::Reserved);
    EXPECT_EQ(reserved.Picture, nullptr);
    EXPECT_LT(reserved.GalleryPlace, 0);
}

// Every shape's packer lays an item of that shape out in a roomy box, with a volume where the shape
// has a cross-section: a new row that names no working packer fails here.
TEST(ProductShapes, EveryShapeIsLaidOutByItsPacker)
{
    for (const TProductShapeTraits &shape : ProductShapes()) {
        const int number = ShapeNumber(shape.Shape);
        TLayoutProduct product;
        product.ProductType = number;
        product.LengthMm = shape.LengthLabel ? 60 : 0;
        product.WidthMm = shape.WidthLabel ? 40 : 0;
        product.HeightMm = shape.HeightLabel ? 80 : 0;
        product.InsertHeightMm = shape.InsertLabel ? 20 : 0;
        product.DiameterMm = shape.LengthIsDiameter ? product.LengthMm : 0;
        product.WeightGram = 100;
        product.AllowBottom = true;
        EXPECT_EQ(LayerPacker(product), shape.Packer) << number;
        const TLayoutDetails details = LayOutProductInBox(&product, 400, 300, 250);
        EXPECT_GT(details.Count, 0) << number;
        EXPECT_NE(details.Orientation, ELayoutOrientation::loNone) << number;
        EXPECT_EQ(ProductVolume(&product) > 0, shape.CrossSection != ECrossSection::None) << number;
    }
}
