// The texts of the shape table are shown translated: every name and every caption of a dimension
// field has its English entry, and the model's lookups give the table's texts.

#include "geometry/ProductShapes.h"
#include "model/Localization.h"
#include "model/Models.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace Quorvik;

TEST(ProductShapeTexts, EveryNameAndCaptionHasAnEnglishEntry)
{
    TLanguageDictionary english;
    ASSERT_TRUE(
        TLanguageDictionary::LoadFromFile(QuorvikTest::SourceDir() + QStringLiteral("/lang/English.lng"), english));
    QStringList missing;
    auto check = [&](int Number, const char *Text) {
        if (Text && english.Value(QString::fromUtf8(Text)).isEmpty())
            missing << QStringLiteral("%1: %2").arg(Number).arg(QString::fromUtf8(Text));
    };
    std::vector<const TProductShapeTraits *> rows{&ShapeTraits(EProductShape::None)};
    for (const TProductShapeTraits &shape : ProductShapes())
        rows.push_back(&shape);
    for (const TProductShapeTraits *shape : rows) {
        const int number = ShapeNumber(shape->Shape);
        for (const char *text : {shape->Name, shape->LengthLabel, shape->WidthLabel, shape->HeightLabel,
                                 shape->InsertLabel, shape->WeightLabel})
            check(number, text);
        EXPECT_EQ(ProductTypeName(number), QString::fromUtf8(shape->Name));
    }
    EXPECT_TRUE(missing.isEmpty()) << "texts of the shape table without an English entry:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}
