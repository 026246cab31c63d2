#pragma once
// The product shapes and, in one table, what each of them means: its name, what the product's
// dimension fields hold, how its size is written, its cross-section, the packer of one layer and
// its picture. Every part of the program that treats shapes differently looks the shape up here.
// Plain C++: the texts are UTF-8 and are the keys of the language files.
//
// A new shape is one row of the table in ProductShapes.cpp (and its enumerator below); the README's
// "Packers by shape" names the other files a new packer or picture needs.

#include <optional>
#include <span>

namespace Quorvik {

// The product type as the files store it (the legacy table's "Type", the project's "productType"):
// the numbers are stored and never change. A record holds the number; 0 means that no type has been
// chosen, and a number read from a file may name no shape at all.
enum class EProductShape : int {
    None = 0, // no type chosen; also the shape of the row of a number that names none
    Can = 1,
    Bottle = 2,
    Ellipse = 3,
    Tube = 4,
    Reserved = 5, // has a name, but no picture, no packer of its own and no place in the gallery
    Lens = 6,
    Hexagon = 7,
    Sausage = 8,
    Bulk = 9,
    Bucket = 10,
};

// The packer of one layer of items (src/geometry, one file each; see ProductLayout.cpp).
enum class EShapePacker {
    Grid,       // a plain grid of the item's bounding rectangle
    Rectangles, // Rectangles and PatternRectangles; the grid when the product asks for grid packing
    Circles,    // Circles and PatternCircles; the grid for an item without a diameter
    Ellipses,
    Tubes, // one layer only: tubes are never stacked
    Lenses,
    Hexagons,
    Buckets,
    FillsBox, // bulk goods: no items, the box is filled and only the mass limit counts
};

// The cross-section of one item, for its volume.
enum class ECrossSection {
    None,          // no volume of its own
    Circle,        // of the diameter
    Rectangle,     // L × B
    Ellipse,       // axes L and B
    FlattenedTube, // a round tube flattened at one end
    Lens,          // length, maximum and minimum width
    Hexagon,       // side L
    TruncatedCone, // maximum and minimum diameter, averaged over the height
};

// How the short size text of a product writes its dimensions.
enum class EDimensionText {
    LengthWidthHeight, // "%g × %g × %g": L, B, H
    DiameterHeight,    // "Ø%g × %g": the diameter (else L), H
    LengthHeight,      // "%g × %g": L, H
    Lens,              // "%g × %g/%g × %g": length, maximum width, minimum width, height
    TwoDiameters,      // "Ø%g/Ø%g × %g": maximum diameter, minimum diameter, height
    Empty,             // nothing
};

// How the items may be put into the box.
enum class EPlacements {
    Any,         // on the bottom, edge or end as the product allows (at least on the bottom)
    UprightOnly, // on the bottom only (the product's flags are overridden)
    LyingOnly,   // never on the bottom; on the edge or the end (both when neither is allowed)
};

struct TProductShapeTraits
{
    EProductShape Shape;
    const char *Name; // "банка": shown translated, and in the reports
    // The captions of the product's dimension fields in the product dialog; nullptr: the shape does
    // not use the field, the dialog hides it and stores 0. A shape without a width has no width gap
    // either, and its items are as wide as long.
    const char *LengthLabel;
    const char *WidthLabel;
    const char *HeightLabel;
    const char *InsertLabel;
    const char *WeightLabel; // the mass field: a mass, or the bulk density
    EDimensionText DimensionText;
    // The dialog repeats the length as the diameter (DiameterMm), and the legacy table's reader
    // does so for its own list of shapes (which also holds the hexagon, whose side it stores there).
    bool LengthIsDiameter;
    bool LegacyLengthIsDiameter;
    // The item is laid out as the circle of its diameter (or length).
    bool RoundPlan;
    EPlacements Placements;
    ECrossSection CrossSection;
    EShapePacker Packer;
    // The drawing of the shape among the program's pictures (assets/product-types); nullptr: none.
    const char *Picture;
    // The place of the shape's button in the type gallery, row by row from 0; -1: the shape is not
    // offered there and the product dialog does not accept it.
    int GalleryPlace;
};

// Every shape, in the order of the stored numbers.
std::span<const TProductShapeTraits> ProductShapes();

// The shape of a stored number; none for 0 and for a number of no shape.
std::optional<EProductShape> ShapeFromNumber(int Number);
// The stored number of a shape.
constexpr int ShapeNumber(EProductShape Shape)
{
    return static_cast<int>(Shape);
}

// The row of a shape.
const TProductShapeTraits &ShapeTraits(EProductShape Shape);
// The row of a stored number; a number of no shape (0 included) gets the row of an unknown type:
// "не указан", the three sizes L × B × H, no volume, packed as a grid, no picture.
const TProductShapeTraits &ShapeTraits(int Number);

// The position of a stored number's shape in the table (the index of its picture in a list of
// the shapes' pictures); -1 for a number of no shape.
int ShapePosition(int Number);

// Bulk goods: WeightGram holds the bulk density in kg/m³ and the box is simply filled.
inline bool IsBulkShape(const TProductShapeTraits &Shape)
{
    return Shape.Packer == EShapePacker::FillsBox;
}

} // namespace Quorvik
