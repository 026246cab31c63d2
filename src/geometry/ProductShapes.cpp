#include "geometry/ProductShapes.h"

#include <array>

namespace Quorvik {

namespace {

// The captions of the fields of a shape that uses them as their plain names say.
constexpr const char *LengthOrDiameter = "L / диаметр, мм";
constexpr const char *Width = "B, мм";
constexpr const char *Height = "H, мм";
constexpr const char *Insert = "Вставка, мм";
constexpr const char *Mass = "Масса, г";
constexpr const char *Diameter = "Диаметр, мм";
constexpr const char *HeightOfItem = "Высота, мм";

// One row per shape, in the order of the stored numbers. A new shape is one more row here.
constexpr std::array<TProductShapeTraits, 10> Shapes = {{
    {.Shape = EProductShape::Can,
     .Name = "банка",
     .LengthLabel = Diameter,
     .WidthLabel = nullptr,
     .HeightLabel = HeightOfItem,
     .InsertLabel = Insert,
     .WeightLabel = Mass,
     .DimensionText = EDimensionText::DiameterHeight,
     .LengthIsDiameter = true,
     .LegacyLengthIsDiameter = true,
     .RoundPlan = true,
     .Placements = EPlacements::Any,
     .CrossSection = ECrossSection::Circle,
     .Packer = EShapePacker::Circles,
     .Picture = "1-can",
     .GalleryPlace = 0},
    {.Shape = EProductShape::Bottle,
     .Name = "флакон",
     .LengthLabel = LengthOrDiameter,
     .WidthLabel = Width,
     .HeightLabel = Height,
     .InsertLabel = Insert,
     .WeightLabel = Mass,
     .DimensionText = EDimensionText::LengthWidthHeight,
     .LengthIsDiameter = false,
     .LegacyLengthIsDiameter = false,
     .RoundPlan = false,
     .Placements = EPlacements::Any,
     .CrossSection = ECrossSection::Rectangle,
     .Packer = EShapePacker::Rectangles,
     .Picture = "2-bottle",
     .GalleryPlace = 1},
    {.Shape = EProductShape::Ellipse,
     .Name = "эллипс",
     .LengthLabel = LengthOrDiameter,
     .WidthLabel = Width,
     .HeightLabel = Height,
     .InsertLabel = Insert,
     .WeightLabel = Mass,
     .DimensionText = EDimensionText::LengthWidthHeight,
     .LengthIsDiameter = false,
     .LegacyLengthIsDiameter = false,
     .RoundPlan = false,
     .Placements = EPlacements::Any,
     .CrossSection = ECrossSection::Ellipse,
     .Packer = EShapePacker::Ellipses,
     .Picture = "3-ellipse",
     .GalleryPlace = 3},
    {.Shape = EProductShape::Tube,
     .Name = "туба",
     .LengthLabel = Diameter,
     .WidthLabel = nullptr,
     .HeightLabel = HeightOfItem,
     .InsertLabel = nullptr,
     .WeightLabel = Mass,
     .DimensionText = EDimensionText::DiameterHeight,
     .LengthIsDiameter = true,
     .LegacyLengthIsDiameter = true,
     .RoundPlan = false,
     .Placements = EPlacements::UprightOnly,
     .CrossSection = ECrossSection::FlattenedTube,
     .Packer = EShapePacker::Tubes,
     .Picture = "4-tube",
     .GalleryPlace = 4},
    {.Shape = EProductShape::Reserved,
     .Name = "резерв",
     .LengthLabel = LengthOrDiameter,
     .WidthLabel = Width,
     .HeightLabel = Height,
     .InsertLabel = Insert,
     .WeightLabel = Mass,
     .DimensionText = EDimensionText::LengthWidthHeight,
     .LengthIsDiameter = false,
     .LegacyLengthIsDiameter = false,
     .RoundPlan = false,
     .Placements = EPlacements::Any,
     .CrossSection = ECrossSection::None,
     .Packer = EShapePacker::Grid,
     .Picture = nullptr,
     .GalleryPlace = -1},
    {.Shape = EProductShape::Lens,
     .Name = "линза",
     .LengthLabel = "Длина, мм",
     .WidthLabel = "Макс. ширина, мм",
     .HeightLabel = HeightOfItem,
     .InsertLabel = "Мин. ширина, мм",
     .WeightLabel = Mass,
     .DimensionText = EDimensionText::Lens,
     .LengthIsDiameter = false,
     .LegacyLengthIsDiameter = false,
     .RoundPlan = false,
     .Placements = EPlacements::Any,
     .CrossSection = ECrossSection::Lens,
     .Packer = EShapePacker::Lenses,
     .Picture = "6-lens",
     .GalleryPlace = 2},
    {.Shape = EProductShape::Hexagon,
     .Name = "шестигранник",
     .LengthLabel = "Грань, мм",
     .WidthLabel = nullptr,
     .HeightLabel = HeightOfItem,
     .InsertLabel = Insert,
     .WeightLabel = Mass,
     .DimensionText = EDimensionText::LengthHeight,
     .LengthIsDiameter = false,
     .LegacyLengthIsDiameter = true,
     .RoundPlan = false,
     .Placements = EPlacements::Any,
     .CrossSection = ECrossSection::Hexagon,
     .Packer = EShapePacker::Hexagons,
     .Picture = "7-hexagon",
     .GalleryPlace = 6},
    {.Shape = EProductShape::Sausage,
     .Name = "колбаса",
     .LengthLabel = Diameter,
     .WidthLabel = nullptr,
     .HeightLabel = HeightOfItem,
     .InsertLabel = Insert,
     .WeightLabel = Mass,
     .DimensionText = EDimensionText::DiameterHeight,
     .LengthIsDiameter = true,
     .LegacyLengthIsDiameter = true,
     .RoundPlan = true,
     .Placements = EPlacements::LyingOnly,
     .CrossSection = ECrossSection::Circle,
     .Packer = EShapePacker::Circles,
     .Picture = "8-sausage",
     .GalleryPlace = 5},
    {.Shape = EProductShape::Bulk,
     .Name = "россыпь",
     .LengthLabel = nullptr,
     .WidthLabel = nullptr,
     .HeightLabel = nullptr,
     .InsertLabel = nullptr,
     .WeightLabel = "Плотность, кг/м³",
     .DimensionText = EDimensionText::Empty,
     .LengthIsDiameter = false,
     .LegacyLengthIsDiameter = false,
     .RoundPlan = false,
     .Placements = EPlacements::Any,
     .CrossSection = ECrossSection::None,
     .Packer = EShapePacker::FillsBox,
     .Picture = "9-bulk",
     .GalleryPlace = 8},
    {.Shape = EProductShape::Bucket,
     .Name = "ведро",
     .LengthLabel = "Макс. диаметр, мм",
     .WidthLabel = "Мин. диаметр, мм",
     .HeightLabel = HeightOfItem,
     .InsertLabel = Insert,
     .WeightLabel = Mass,
     .DimensionText = EDimensionText::TwoDiameters,
     .LengthIsDiameter = true,
     .LegacyLengthIsDiameter = true,
     .RoundPlan = true,
     .Placements = EPlacements::Any,
     .CrossSection = ECrossSection::TruncatedCone,
     .Packer = EShapePacker::Buckets,
     .Picture = "10-bucket",
     .GalleryPlace = 7},
}};

// A number of no shape: its record is read and written as it is, shown with the plain captions and
// the three sizes, and packed as a grid of its bounding rectangle.
constexpr TProductShapeTraits UnknownShape = {.Shape = EProductShape::None,
                                              .Name = "не указан",
                                              .LengthLabel = LengthOrDiameter,
                                              .WidthLabel = Width,
                                              .HeightLabel = Height,
                                              .InsertLabel = Insert,
                                              .WeightLabel = Mass,
                                              .DimensionText = EDimensionText::LengthWidthHeight,
                                              .LengthIsDiameter = false,
                                              .LegacyLengthIsDiameter = false,
                                              .RoundPlan = false,
                                              .Placements = EPlacements::Any,
                                              .CrossSection = ECrossSection::None,
                                              .Packer = EShapePacker::Grid,
                                              .Picture = nullptr,
                                              .GalleryPlace = -1};

// The rows are found by their number; the table must hold them in that order without gaps.
constexpr bool RowsFollowTheNumbers()
{
    for (std::size_t i = 0; i < Shapes.size(); ++i)
        if (ShapeNumber(Shapes[i].Shape) != static_cast<int>(i) + 1)
            return false;
    return true;
}
static_assert(RowsFollowTheNumbers(), "the rows of the shapes must follow their stored numbers 1, 2, 3, ...");

} // namespace

std::span<const TProductShapeTraits> ProductShapes()
{
    return Shapes;
}

std::optional<EProductShape> ShapeFromNumber(int Number)
{
    if (Number < 1 || Number > static_cast<int>(Shapes.size()))
        return std::nullopt;
    return Shapes[static_cast<std::size_t>(Number - 1)].Shape;
}

const TProductShapeTraits &ShapeTraits(EProductShape Shape)
{
    return ShapeTraits(ShapeNumber(Shape));
}

const TProductShapeTraits &ShapeTraits(int Number)
{
    const std::optional<EProductShape> shape = ShapeFromNumber(Number);
    return shape ? Shapes[static_cast<std::size_t>(ShapeNumber(*shape) - 1)] : UnknownShape;
}

int ShapePosition(int Number)
{
    for (std::size_t i = 0; i < Shapes.size(); ++i)
        if (ShapeNumber(Shapes[i].Shape) == Number)
            return static_cast<int>(i);
    return -1;
}

} // namespace Quorvik
