// The organization and product dialogs, the type gallery and the product-type pictures. The
// dialogs are handed to a test hook instead of running modally; the hook fills the controls by
// their names and answers OK or Cancel.

#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "support/TestSupport.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/dialogs/ModalDialogs.h"
#include "ui/dialogs/OrganizationDialog.h"
#include "ui/dialogs/ProductDialog.h"
#include "ui/dialogs/ProductTypePickerForm.h"
#include "ui/widgets/ProductPictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace Quorvik;

namespace {

class EditDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        UnloadLanguage();
        SetModalDialogHook([this](QDialog &Dialog) {
            ++FRuns;
            return FFill ? FFill(Dialog) : int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        SetModalDialogHook({});
        QLocale::setDefault(FPreviousLocale);
    }

    // Answers the next dialogs: fills them through Fill and returns its answer.
    void Answer(std::function<int(QDialog &)> Fill) { FFill = std::move(Fill); }

    QLocale FPreviousLocale;
    std::function<int(QDialog &)> FFill;
    int FRuns = 0;
};

template <typename T> T *Find(QDialog &Dialog, const char *Name)
{
    T *control = Dialog.findChild<T *>(QString::fromLatin1(Name));
    EXPECT_NE(control, nullptr) << Name;
    return control;
}

void SetText(QDialog &Dialog, const char *Name, const QString &Text)
{
    if (auto *edit = Find<QLineEdit>(Dialog, Name))
        edit->setText(Text);
}

QString LabelText(QDialog &Dialog, const char *EditName)
{
    const QLabel *label = EditLabel(Find<QLineEdit>(Dialog, EditName));
    return label ? label->text() : QStringLiteral("<no label>");
}

bool Shown(QDialog &Dialog, const char *Name)
{
    auto *control = Find<QWidget>(Dialog, Name);
    if (!control)
        return false;
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        // An edit and its label are shown and hidden together.
        const QLabel *label = EditLabel(edit);
        EXPECT_TRUE(label);
        if (label) {
            EXPECT_EQ(label->isHidden(), edit->isHidden()) << Name;
        }
    }
    return !control->isHidden();
}

TProductTypeButton *TypeButton(QDialog &Dialog)
{
    return Find<TProductTypeButton>(Dialog, "FTypeButton");
}

std::unique_ptr<TProductSnapshot> Bottle()
{
    auto product = std::make_unique<TProductSnapshot>();
    product->Id = 12;
    product->OrganizationId = 3;
    product->Code = QStringLiteral("12");
    product->Name = QStringLiteral("Флакон шампуня");
    product->ProductType = 2;
    product->Quantity = 1;
    product->LengthMm = 60;
    product->WidthMm = 40;
    product->HeightMm = 180.5;
    product->WeightGram = 250;
    product->GapWidthMm = 1;
    product->InsertHeightMm = 2;
    product->AllowBottom = true;
    product->Multiplicity = 6;
    product->MaxItemsPerBox = 99999;
    product->MaxBoxLengthMm = 99999;
    product->MinBoxLengthMm = 120;
    product->ImportanceWeight = 1.5;
    product->SourceSnapshotJson = QStringLiteral("{\"k\":1}");
    return product;
}

// The message of the EEditDialogError the dialog raises, or "" when it returns.
QString DialogError(const std::function<void()> &Run)
{
    try {
        Run();
    } catch (const EEditDialogError &Error) {
        return Error.Message();
    }
    return QString();
}

} // namespace

TEST_F(EditDialogsTest, OrganizationDialogTakesTheTrimmedNameOnly)
{
    TOrganizationSnapshot organization;
    organization.Id = 4;
    organization.Name = QStringLiteral("Старое имя");
    organization.Address = QStringLiteral("г. Самара");
    organization.IsProducer = true;

    QString shownName;
    Answer([&](QDialog &Dialog) {
        EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Организация"));
        EXPECT_EQ(Dialog.size(), QSize(650, 165));
        EXPECT_EQ(Find<QPushButton>(Dialog, "FSaveButton")->geometry(), QRect(410, 110, 105, 34));
        EXPECT_TRUE(Find<QPushButton>(Dialog, "FSaveButton")->isDefault());
        EXPECT_EQ(Find<QLineEdit>(Dialog, "FNameEdit")->geometry(), QRect(20, 38, 610, 25));
        shownName = Find<QLineEdit>(Dialog, "FNameEdit")->text();
        SetText(Dialog, "FNameEdit", QStringLiteral("  ООО «Новое имя»  "));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(EditOrganizationDialog(organization));
    EXPECT_EQ(shownName, QStringLiteral("Старое имя"));
    EXPECT_EQ(organization.Name, QStringLiteral("ООО «Новое имя»"));
    EXPECT_FALSE(organization.IsProducer);
    EXPECT_EQ(organization.Address, QStringLiteral("г. Самара"));
    EXPECT_EQ(organization.Id, 4);

    // Cancel changes nothing, even with a name typed.
    Answer([](QDialog &Dialog) {
        SetText(Dialog, "FNameEdit", QStringLiteral("Другое"));
        return int(QDialog::Rejected);
    });
    organization.IsProducer = true;
    EXPECT_FALSE(EditOrganizationDialog(organization));
    EXPECT_EQ(organization.Name, QStringLiteral("ООО «Новое имя»"));
    EXPECT_TRUE(organization.IsProducer);

    Answer([](QDialog &Dialog) {
        SetText(Dialog, "FNameEdit", QStringLiteral("   "));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(DialogError([&] { EditOrganizationDialog(organization); }),
              QStringLiteral("Введите название организации."));
    EXPECT_EQ(organization.Name, QStringLiteral("ООО «Новое имя»"));
}

TEST_F(EditDialogsTest, ProductDialogShowsTheRecordWithEmptyLimits)
{
    auto product = Bottle();
    Answer([](QDialog &Dialog) {
        EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Свойства изделия № 12 — Флакон шампуня"));
        EXPECT_EQ(Dialog.size(), QSize(774, 641));
        EXPECT_EQ(Find<QLineEdit>(Dialog, "FNameEdit")->text(), QStringLiteral("Флакон шампуня"));
        EXPECT_EQ(TypeButton(Dialog)->ProductType(), 2);
        EXPECT_EQ(TypeButton(Dialog)->geometry(), QRect(525, 31, 72, 36));
        EXPECT_EQ(Find<QLineEdit>(Dialog, "FHeightEdit")->text(), QStringLiteral("180,5"));
        EXPECT_EQ(Find<QLineEdit>(Dialog, "FGapLengthEdit")->text(), QStringLiteral("0")); // 0 shows as 0
        EXPECT_EQ(Find<QLineEdit>(Dialog, "FMaxItemsEdit")->text(), QString());            // 99999: no limit
        EXPECT_EQ(Find<QLineEdit>(Dialog, "FMinItemsEdit")->text(), QString());            // 0: none
        EXPECT_EQ(Find<QLineEdit>(Dialog, "FMultiplicityEdit")->text(), QStringLiteral("6"));
        EXPECT_EQ(Find<QLineEdit>(Dialog, "FMaxBoxLengthEdit")->text(), QString());
        EXPECT_EQ(Find<QLineEdit>(Dialog, "FMinBoxLengthEdit")->text(), QStringLiteral("120"));
        EXPECT_EQ(Find<QLineEdit>(Dialog, "FMaxBoxLengthEdit")->geometry(), QRect(190, 334, 160, 25));
        EXPECT_EQ(LabelText(Dialog, "FMaxBoxLengthEdit"), QStringLiteral("Макс. L ящика"));
        EXPECT_EQ(Find<QCheckBox>(Dialog, "FPreserveAreaCheck")->geometry(), QRect(190, 502, 310, 24));
        EXPECT_EQ(Find<QPushButton>(Dialog, "FSaveButton")->geometry(), QRect(500, 535, 105, 34));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(EditProductDialog(*product));
    EXPECT_EQ(FRuns, 1);
    // Saved unchanged: the empty limits become 0, the fields the dialog does not show stay.
    EXPECT_EQ(product->MaxItemsPerBox, 0);
    EXPECT_EQ(product->MaxBoxLengthMm, 0);
    EXPECT_EQ(product->MinBoxLengthMm, 120);
    EXPECT_EQ(product->HeightMm, 180.5);
    EXPECT_EQ(product->WidthMm, 40);
    EXPECT_EQ(product->DiameterMm, 0);
    EXPECT_EQ(product->Multiplicity, 6);
    EXPECT_EQ(product->ImportanceWeight, 1.5);
    EXPECT_EQ(product->Code, QStringLiteral("12"));
    EXPECT_EQ(product->OrganizationId, 3);
    EXPECT_EQ(product->SourceSnapshotJson, QStringLiteral("{\"k\":1}"));

    TProductSnapshot fresh;
    Answer([](QDialog &Dialog) {
        EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Новое изделие"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditProductDialog(fresh));
}

TEST_F(EditDialogsTest, ProductChecksStopAtTheFirstFaultInOrder)
{
    struct TCase
    {
        const char *What;
        std::function<void(QDialog &)> Fill;
        QString Message;
    };
    const std::vector<TCase> cases = {
        {"blank name before everything",
         [](QDialog &D) {
             SetText(D, "FNameEdit", QStringLiteral("  "));
             TypeButton(D)->SetProductType(5);
             SetText(D, "FWeightEdit", QStringLiteral("x"));
         },
         QStringLiteral("Введите название изделия.")},
        {"reserved type", [](QDialog &D) { TypeButton(D)->SetProductType(5); },
         QStringLiteral("Выберите тип изделия из галереи.")},
        {"no type", [](QDialog &D) { TypeButton(D)->SetProductType(0); },
         QStringLiteral("Выберите тип изделия из галереи.")},
        {"type above 10", [](QDialog &D) { TypeButton(D)->SetProductType(11); },
         QStringLiteral("Выберите тип изделия из галереи.")},
        {"mass before the measures",
         [](QDialog &D) {
             SetText(D, "FWeightEdit", QStringLiteral("много"));
             SetText(D, "FLengthEdit", QStringLiteral("x"));
         },
         QStringLiteral("Поле «Масса / плотность» должно содержать число.")},
        {"a point where the locale writes a comma",
         [](QDialog &D) { SetText(D, "FLengthEdit", QStringLiteral("12.5")); },
         QStringLiteral("Поле «L» должно содержать число.")},
        {"measures before the counts",
         [](QDialog &D) {
             SetText(D, "FDeformationEdit", QStringLiteral("5%"));
             SetText(D, "FMinItemsEdit", QStringLiteral("x"));
         },
         QStringLiteral("Поле «Деформация» должно содержать число.")},
        {"a count with a fraction", [](QDialog &D) { SetText(D, "FMinItemsEdit", QStringLiteral("2,5")); },
         QStringLiteral("Поле «Мин. изделий» должно содержать целое число.")},
        {"counts before the limits",
         [](QDialog &D) {
             SetText(D, "FMultiplicityEdit", QStringLiteral("x"));
             SetText(D, "FMaxBoxWeightEdit", QStringLiteral("x"));
         },
         QStringLiteral("Поле «Кратность» должно содержать целое число.")},
        {"the last limit", [](QDialog &D) { SetText(D, "FHeightDeltaEdit", QStringLiteral("1,2,3")); },
         QStringLiteral("Поле «Допуск по высоте» должно содержать число.")},
        {"bulk goods skip their hidden measures",
         [](QDialog &D) {
             TypeButton(D)->SetProductType(9);
             SetText(D, "FLengthEdit", QStringLiteral("x"));
             SetText(D, "FMaxBlankLengthEdit", QStringLiteral("x"));
         },
         QStringLiteral("Поле «Макс. длина заготовки» должно содержать число.")},
    };
    for (const TCase &test : cases) {
        auto product = Bottle();
        Answer([&](QDialog &Dialog) {
            test.Fill(Dialog);
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(DialogError([&] { EditProductDialog(*product); }), test.Message) << test.What;
    }
}

// The messages of a field that does not convert, with the field's name, stand as written in every
// interface language, as the dialog's other checks do not.
TEST_F(EditDialogsTest, FieldConversionMessagesStandAsWrittenUnderEveryLanguage)
{
    QuorvikTest::TEnvironmentGuard environment;
    environment.Set("QUORVIK_LANG_DIR", QuorvikTest::SourceDir() + QStringLiteral("/lang"));
    ASSERT_TRUE(LoadLanguage(QStringLiteral("English.lng")));
    struct TCase
    {
        const char *Edit;
        const char *Typed;
        const char *Message;
    };
    const TCase cases[] = {
        {"FHeightEdit", "x", "Поле «H» должно содержать число."},
        {"FWeightEdit", "много", "Поле «Масса / плотность» должно содержать число."},
        {"FMinItemsEdit", "2,5", "Поле «Мин. изделий» должно содержать целое число."},
    };
    for (const TCase &test : cases) {
        auto product = Bottle();
        Answer([&](QDialog &Dialog) {
            SetText(Dialog, test.Edit, QString::fromUtf8(test.Typed));
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(DialogError([&] { EditProductDialog(*product); }), QString::fromUtf8(test.Message)) << test.Edit;
    }
    UnloadLanguage();
}

// With the option of the number fields on, numbers as people type them, whatever the interface
// language: either decimal mark, and blanks (the no-break ones too) between groups of three digits.
TEST_F(EditDialogsTest, WithTheOptionNumberFieldsTakeEitherDecimalMarkAndGroupBlanks)
{
    struct TCase
    {
        const char *Edit;
        const char16_t *Typed;
        double TProductSnapshot::*Field;
        double Value;
    };
    const TCase cases[] = {
        {"FLengthEdit", u"12,5", &TProductSnapshot::LengthMm, 12.5},
        {"FLengthEdit", u"12.5", &TProductSnapshot::LengthMm, 12.5},
        {"FLengthEdit", u"1 200,5", &TProductSnapshot::LengthMm, 1200.5},
        {"FHeightEdit", u"1\u00A0200.25", &TProductSnapshot::HeightMm, 1200.25},
        {"FWeightEdit", u"2\u202F500", &TProductSnapshot::WeightGram, 2500},
        {"FMaxBoxWeightEdit", u"12.5", &TProductSnapshot::MaxBoxWeightKg, 12.5},
    };
    SetAnyDecimalMark(true);
    for (const char *language : {"Russian.lng", "English.lng"}) {
        QuorvikTest::TEnvironmentGuard environment;
        environment.Set("QUORVIK_LANG_DIR", QuorvikTest::SourceDir() + QStringLiteral("/lang"));
        ASSERT_TRUE(LoadLanguage(QString::fromLatin1(language)));
        for (const TCase &test : cases) {
            auto product = Bottle();
            Answer([&](QDialog &Dialog) {
                SetText(Dialog, test.Edit, QString::fromUtf16(test.Typed));
                return int(QDialog::Accepted);
            });
            EXPECT_EQ(DialogError([&] { EditProductDialog(*product); }), QString()) << language << test.Edit;
            EXPECT_DOUBLE_EQ((*product).*test.Field, test.Value) << language << " " << test.Edit;
        }
        // A count takes group blanks, but no fraction; two marks are no number.
        auto product = Bottle();
        Answer([&](QDialog &Dialog) {
            SetText(Dialog, "FMinItemsEdit", QStringLiteral("1 000"));
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(DialogError([&] { EditProductDialog(*product); }), QString()) << language;
        EXPECT_EQ(product->MinItemsPerBox, 1000) << language;
        Answer([&](QDialog &Dialog) {
            SetText(Dialog, "FLengthEdit", QStringLiteral("1.200,5"));
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(DialogError([&] { EditProductDialog(*product); }), QStringLiteral("Поле «L» должно содержать число."))
            << language;
    }
    SetAnyDecimalMark(false);
    UnloadLanguage();
}

TEST_F(EditDialogsTest, SavingAdaptsTheMeasuresToTheType)
{
    struct TCase
    {
        int Type;
        double Length, Width, Diameter, Insert, GapWidth;
        bool Bottom, Edge, End;
    };
    // Typed: L 80, B 50, insert 3, gap B 1; bottom only checked before the type is chosen.
    const TCase cases[] = {
        {1, 80, 0, 80, 3, 0, true, false, false},   {2, 80, 50, 0, 3, 1, true, false, false},
        {4, 80, 0, 80, 0, 0, true, false, false},   {6, 80, 50, 0, 3, 1, true, false, false},
        {7, 80, 0, 0, 3, 0, true, false, false},    {8, 80, 0, 80, 3, 0, false, true, true},
        {10, 80, 50, 80, 3, 1, true, false, false},
    };
    for (const TCase &test : cases) {
        auto product = Bottle();
        Answer([&](QDialog &Dialog) {
            SetText(Dialog, "FLengthEdit", QStringLiteral("80"));
            SetText(Dialog, "FWidthEdit", QStringLiteral("50"));
            SetText(Dialog, "FInsertEdit", QStringLiteral("3"));
            SetText(Dialog, "FGapWidthEdit", QStringLiteral("1"));
            TypeButton(Dialog)->SetProductType(test.Type);
            return int(QDialog::Accepted);
        });
        ASSERT_TRUE(EditProductDialog(*product)) << test.Type;
        EXPECT_EQ(product->ProductType, test.Type);
        EXPECT_EQ(product->LengthMm, test.Length) << test.Type;
        EXPECT_EQ(product->WidthMm, test.Width) << test.Type;
        EXPECT_EQ(product->DiameterMm, test.Diameter) << test.Type;
        EXPECT_EQ(product->InsertHeightMm, test.Insert) << test.Type;
        EXPECT_EQ(product->GapWidthMm, test.GapWidth) << test.Type;
        EXPECT_EQ(product->AllowBottom, test.Bottom) << test.Type;
        EXPECT_EQ(product->AllowEdge, test.Edge) << test.Type;
        EXPECT_EQ(product->AllowEnd, test.End) << test.Type;
    }

    // Bulk goods keep only the density (in WeightGram) and the limits.
    auto bulk = Bottle();
    bulk->AllowEdge = true;
    bulk->GridPacking = true;
    bulk->DeformationPreservesArea = true;
    bulk->DeformationPercent = 4;
    Answer([](QDialog &Dialog) {
        TypeButton(Dialog)->SetProductType(9);
        SetText(Dialog, "FWeightEdit", QStringLiteral("850,5"));
        SetText(Dialog, "FMaxBoxVolumeEdit", QStringLiteral("32"));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(EditProductDialog(*bulk));
    EXPECT_EQ(bulk->WeightGram, 850.5);
    EXPECT_EQ(bulk->MaxBoxVolumeDm3, 32);
    for (double value : {bulk->LengthMm, bulk->WidthMm, bulk->HeightMm, bulk->DiameterMm, bulk->GapLengthMm,
                         bulk->GapWidthMm, bulk->GapHeightMm, bulk->InsertHeightMm, bulk->DeformationPercent})
        EXPECT_EQ(value, 0);
    EXPECT_FALSE(bulk->AllowBottom || bulk->AllowEdge || bulk->AllowEnd || bulk->GridPacking ||
                 bulk->DeformationPreservesArea);
}

TEST_F(EditDialogsTest, FieldsFollowTheType)
{
    struct TCase
    {
        int Type;
        QString Length, Height, Insert, Mass;
        bool Width, InsertShown, Measures, Bottom, EdgeEnd;
    };
    const QString l = QStringLiteral("L / диаметр, мм"), h = QStringLiteral("H, мм"),
                  high = QStringLiteral("Высота, мм"), insert = QStringLiteral("Вставка, мм"),
                  mass = QStringLiteral("Масса, г");
    const TCase cases[] = {
        {1, QStringLiteral("Диаметр, мм"), high, insert, mass, false, true, true, true, true},
        {2, l, h, insert, mass, true, true, true, true, true},
        {3, l, h, insert, mass, true, true, true, true, true},
        {4, QStringLiteral("Диаметр, мм"), high, insert, mass, false, false, true, false, false},
        {6, QStringLiteral("Длина, мм"), high, QStringLiteral("Мин. ширина, мм"), mass, true, true, true, true, true},
        {7, QStringLiteral("Грань, мм"), high, insert, mass, false, true, true, true, true},
        {8, QStringLiteral("Диаметр, мм"), high, insert, mass, false, true, true, false, true},
        {9, l, h, insert, QStringLiteral("Плотность, кг/м³"), false, false, false, false, false},
        {10, QStringLiteral("Макс. диаметр, мм"), high, insert, mass, true, true, true, true, true},
    };
    for (const TCase &test : cases) {
        auto product = Bottle();
        Answer([&](QDialog &Dialog) {
            // From a bulk product back to the type: the captions of the other types come back.
            TypeButton(Dialog)->SetProductType(9);
            TypeButton(Dialog)->SetProductType(test.Type);
            EXPECT_EQ(LabelText(Dialog, "FLengthEdit"), test.Length) << test.Type;
            EXPECT_EQ(LabelText(Dialog, "FHeightEdit"), test.Height) << test.Type;
            EXPECT_EQ(LabelText(Dialog, "FInsertEdit"), test.Insert) << test.Type;
            EXPECT_EQ(LabelText(Dialog, "FWeightEdit"), test.Mass) << test.Type;
            EXPECT_EQ(Shown(Dialog, "FLengthEdit"), test.Measures) << test.Type;
            EXPECT_EQ(Shown(Dialog, "FHeightEdit"), test.Measures) << test.Type;
            EXPECT_EQ(Shown(Dialog, "FGapLengthEdit"), test.Measures) << test.Type;
            EXPECT_EQ(Shown(Dialog, "FDeformationEdit"), test.Measures) << test.Type;
            EXPECT_EQ(Shown(Dialog, "FWidthEdit"), test.Width) << test.Type;
            EXPECT_EQ(Shown(Dialog, "FGapWidthEdit"), test.Width) << test.Type;
            EXPECT_EQ(Shown(Dialog, "FInsertEdit"), test.InsertShown) << test.Type;
            EXPECT_TRUE(Shown(Dialog, "FWeightEdit"));
            EXPECT_TRUE(Shown(Dialog, "FReleaseFrequencyEdit"));
            EXPECT_TRUE(Shown(Dialog, "FMaxBoxWeightEdit"));
            EXPECT_EQ(Shown(Dialog, "FBottomCheck"), test.Bottom) << test.Type;
            EXPECT_EQ(Shown(Dialog, "FEdgeCheck"), test.EdgeEnd) << test.Type;
            EXPECT_EQ(Shown(Dialog, "FEndCheck"), test.EdgeEnd) << test.Type;
            EXPECT_EQ(Shown(Dialog, "FGridCheck"), test.Measures) << test.Type;
            EXPECT_EQ(Shown(Dialog, "FPreserveAreaCheck"), test.Measures) << test.Type;
            if (test.Type == 6) {
                EXPECT_EQ(LabelText(Dialog, "FWidthEdit"), QStringLiteral("Макс. ширина, мм"));
            }
            if (test.Type == 10) {
                EXPECT_EQ(LabelText(Dialog, "FWidthEdit"), QStringLiteral("Мин. диаметр, мм"));
            }
            if (test.Type == 2) {
                EXPECT_EQ(LabelText(Dialog, "FWidthEdit"), QStringLiteral("B, мм"));
            }
            return int(QDialog::Rejected);
        });
        EditProductDialog(*product);
    }
}

TEST_F(EditDialogsTest, TubeAndSausageSetTheirPlacements)
{
    Answer([](QDialog &Dialog) {
        auto *bottom = Find<QCheckBox>(Dialog, "FBottomCheck");
        auto *edge = Find<QCheckBox>(Dialog, "FEdgeCheck");
        auto *end = Find<QCheckBox>(Dialog, "FEndCheck");
        // A tube stands on its bottom whatever was checked.
        bottom->setChecked(false);
        edge->setChecked(true);
        end->setChecked(true);
        TypeButton(Dialog)->SetProductType(4);
        EXPECT_TRUE(bottom->isChecked());
        EXPECT_FALSE(edge->isChecked());
        EXPECT_FALSE(end->isChecked());

        // A sausage with neither edge nor end gets both, and never the bottom.
        TypeButton(Dialog)->SetProductType(8);
        EXPECT_FALSE(bottom->isChecked());
        EXPECT_TRUE(edge->isChecked());
        EXPECT_TRUE(end->isChecked());
        EXPECT_FALSE(Shown(Dialog, "FBottomCheck"));
        EXPECT_TRUE(Shown(Dialog, "FEdgeCheck"));

        // One of them checked is left as it is.
        end->setChecked(false);
        TypeButton(Dialog)->SetProductType(8);
        EXPECT_TRUE(edge->isChecked());
        EXPECT_FALSE(end->isChecked());
        return int(QDialog::Rejected);
    });
    auto product = Bottle();
    EXPECT_FALSE(EditProductDialog(*product));
}

TEST_F(EditDialogsTest, ReadOnlyCardNeverChangesTheProduct)
{
    auto product = Bottle();
    const auto before = product->Clone();
    Answer([](QDialog &Dialog) {
        auto *close = Find<QPushButton>(Dialog, "FSaveButton");
        EXPECT_EQ(close->text(), QStringLiteral("Закрыть"));
        EXPECT_EQ(close->geometry(), QRect(620, 535, 105, 34));
        EXPECT_TRUE(Find<QPushButton>(Dialog, "FCancelButton")->isHidden());
        EXPECT_TRUE(Find<QLineEdit>(Dialog, "FNameEdit")->isReadOnly());
        EXPECT_TRUE(Find<QLineEdit>(Dialog, "FHeightDeltaEdit")->isReadOnly());
        EXPECT_FALSE(Find<QCheckBox>(Dialog, "FBottomCheck")->isEnabled());
        EXPECT_FALSE(TypeButton(Dialog)->isEnabled());
        // Whatever happens to the controls, the card answers false.
        SetText(Dialog, "FNameEdit", QStringLiteral("Другое"));
        TypeButton(Dialog)->SetProductType(9);
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(ViewProductDialog(*product));
    EXPECT_EQ(FRuns, 1);

    // Its "Закрыть" closes like a cancel.
    Answer([](QDialog &Dialog) {
        Find<QPushButton>(Dialog, "FSaveButton")->click();
        EXPECT_EQ(Dialog.result(), int(QDialog::Rejected));
        return Dialog.result();
    });
    EXPECT_FALSE(ViewProductDialog(*product));
    EXPECT_EQ(product->Name, before->Name);
    EXPECT_EQ(product->ProductType, before->ProductType);
    EXPECT_EQ(product->MaxItemsPerBox, before->MaxItemsPerBox);
    EXPECT_EQ(product->MaxBoxLengthMm, before->MaxBoxLengthMm);
}

TEST_F(EditDialogsTest, GalleryChoosesTheTypeOfTheButton)
{
    TProductTypePickerForm picker(nullptr, 6);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Выберите тип изделия"));
    EXPECT_EQ(picker.size(), QSize(343, 343));
    EXPECT_EQ(picker.SelectedType(), 6);
    EXPECT_EQ(picker.TypeButton(5), nullptr);
    const int grid[3][3] = {{1, 2, 6}, {3, 4, 8}, {7, 10, 9}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int type = grid[row][column];
            QToolButton *button = picker.TypeButton(type);
            ASSERT_NE(button, nullptr) << type;
            EXPECT_EQ(button->geometry(), QRect(8 + 109 * column, 8 + 109 * row, 105, 105)) << type;
            EXPECT_FALSE(button->icon().isNull()) << type;
            EXPECT_EQ(button->toolTip(), QStringLiteral("Тип %1 — %2").arg(type).arg(ProductTypeName(type)));
        }
    }
    picker.TypeButton(10)->click();
    EXPECT_EQ(picker.SelectedType(), 10);
    EXPECT_EQ(picker.result(), int(QDialog::Accepted));

    // The type button opens the gallery and takes its choice; a cancelled gallery changes nothing.
    QWidget owner;
    TProductTypeButton typeButton(&owner);
    int changes = 0;
    typeButton.SetOnTypeChanged([&] { ++changes; });
    typeButton.SetProductType(1);
    EXPECT_EQ(typeButton.toolTip(), QStringLiteral("Выбрать тип: банка"));
    EXPECT_FALSE(typeButton.icon().isNull());
    Answer([](QDialog &Dialog) {
        auto *gallery = qobject_cast<TProductTypePickerForm *>(&Dialog);
        EXPECT_NE(gallery, nullptr);
        EXPECT_EQ(gallery ? gallery->SelectedType() : 0, 1);
        if (gallery)
            gallery->TypeButton(7)->click();
        return Dialog.result();
    });
    typeButton.Click();
    EXPECT_EQ(typeButton.ProductType(), 7);
    EXPECT_EQ(changes, 2);
    Answer([](QDialog &) { return int(QDialog::Rejected); });
    typeButton.Click();
    EXPECT_EQ(typeButton.ProductType(), 7);
    EXPECT_EQ(changes, 2);

    typeButton.SetProductType(5);
    EXPECT_TRUE(typeButton.icon().isNull());
    EXPECT_EQ(typeButton.toolTip(), QStringLiteral("Выбрать тип: резерв"));
    typeButton.SetProductType(0);
    EXPECT_EQ(typeButton.toolTip(), QStringLiteral("Выбрать тип изделия"));
}

TEST(ProductPictures, EveryTypeButTheReservedOneHasBothPictures)
{
    auto drawnPixels = [](const QImage &Image, QRgb Ground) {
        int drawn = 0;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                drawn += Image.pixel(x, y) != Ground;
        return drawn;
    };
    QSet<QByteArray> seen;
    for (int type = 0; type <= 11; ++type) {
        QImage large(5, 5, QImage::Format_RGB32);
        const bool has = LoadTypePicture(type, large);
        const QImage small = SmallTypePicture(type);
        ASSERT_EQ(small.size(), QSize(72, 60));
        if (type < 1 || type > 10 || type == 5) {
            EXPECT_FALSE(has) << type;
            EXPECT_TRUE(large.isNull()) << "the bitmap is emptied: " << type;
            EXPECT_EQ(drawnPixels(small, qRgb(255, 255, 255)), 0) << "stays white: " << type;
            continue;
        }
        ASSERT_TRUE(has) << type;
        EXPECT_EQ(large.size(), QSize(102, 102));
        EXPECT_EQ(large.depth(), 32);
        EXPECT_FALSE(large.hasAlphaChannel());
        EXPECT_GT(drawnPixels(large, large.pixel(0, 0)), 102 * 102 / 10) << type;
        EXPECT_GT(drawnPixels(small, qRgb(255, 255, 255)), 72 * 60 / 10) << type;
        const QByteArray bytes(reinterpret_cast<const char *>(large.constBits()), large.sizeInBytes());
        EXPECT_FALSE(seen.contains(bytes)) << "type " << type << " looks like another type";
        seen.insert(bytes);
    }
    EXPECT_EQ(ProductTypeImages().size(), 10);
}

TEST_F(EditDialogsTest, SaveReportsABadFieldAndKeepsTheDialogOpenWithEverythingTyped)
{
    std::vector<QString> messages;
    SetMessageBoxHook([&messages](EMessageKind, const QString &Text) {
        messages.push_back(Text);
        return true;
    });
    struct TCase
    {
        const char *What;
        int Type;
        const char *Field;
        QString Bad;
        QString Message;
    };
    const TCase cases[] = {
        {"letters in a count", 2, "FMaxItemsEdit", QStringLiteral("много"),
         QStringLiteral("Поле «Макс. изделий» должно содержать целое число.")},
        {"a can of diameter 0", 1, "FLengthEdit", QStringLiteral("0"),
         QStringLiteral("Поле «Диаметр» должно быть больше нуля.")},
        {"a bottle of negative width", 2, "FWidthEdit", QStringLiteral("-5"),
         QStringLiteral("Поле «B» должно быть больше нуля.")},
        {"a bucket of height 0", 10, "FHeightEdit", QStringLiteral("0"),
         QStringLiteral("Поле «Высота» должно быть больше нуля.")},
    };
    for (const TCase &test : cases) {
        messages.clear();
        auto product = Bottle();
        bool stayedOpen = false;
        bool focused = false;
        Answer([&](QDialog &Dialog) {
            Dialog.show();
            TypeButton(Dialog)->SetProductType(test.Type);
            SetText(Dialog, "FNameEdit", QStringLiteral("Новое имя"));
            SetText(Dialog, test.Field, test.Bad);
            Find<QPushButton>(Dialog, "FSaveButton")->click();
            stayedOpen = Dialog.result() != QDialog::Accepted && Dialog.isVisible();
            focused = Dialog.focusWidget() == Find<QLineEdit>(Dialog, test.Field);
            // The user mends the field: the name typed before is still there and is saved.
            EXPECT_EQ(Find<QLineEdit>(Dialog, "FNameEdit")->text(), QStringLiteral("Новое имя")) << test.What;
            SetText(Dialog, test.Field, QStringLiteral("7"));
            Find<QPushButton>(Dialog, "FSaveButton")->click();
            return Dialog.result();
        });
        EXPECT_TRUE(EditProductDialog(*product)) << test.What;
        EXPECT_TRUE(stayedOpen) << test.What;
        EXPECT_TRUE(focused) << test.What;
        EXPECT_EQ(messages, std::vector<QString>{test.Message}) << test.What;
        EXPECT_EQ(product->Name, QStringLiteral("Новое имя")) << test.What;
        EXPECT_EQ(product->ProductType, test.Type) << test.What;
    }
    SetMessageBoxHook({});
}
