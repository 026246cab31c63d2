#include "ui/dialogs/ProductDialog.h"

#include "model/Localization.h"
#include "model/MessageFormat.h"
#include "model/NumberFormat.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/dialogs/ModalDialogs.h"
#include "ui/dialogs/ProductTypePickerForm.h"
#include "ui/widgets/LocalizationWidgets.h"
#include "ui/widgets/PageControls.h"
#include "ui/widgets/ProductPictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <utility>

namespace Quorvik {

namespace {

// Upper limits at or above this value mean "no limit" in the older program's tables.
constexpr double NoLimitValue = 99999;

// How a number field of the product dialog shows its value.
enum class EDisplay { Float, Limit, Count };

// One number field of the product dialog: its caption and place, the record's field, the name
// its conversion message uses.
struct TNumberField
{
    const char16_t *Caption;
    int Left;
    int Top;
    int Width;
    const char *Name;
    EDisplay Display;
    double TProductSnapshot::*Real;
    int TProductSnapshot::*Whole;
    const char16_t *FieldName;
};

// The fields in the order they are placed. The measures are read by the type-dependent step, the
// limits in this order afterwards.
const TNumberField MeasureFields[] = {
    {u"L / диаметр, мм", 18, 70, 160, "FLengthEdit", EDisplay::Float, &TProductSnapshot::LengthMm, nullptr, u"L"},
    {u"B, мм", 190, 70, 160, "FWidthEdit", EDisplay::Float, &TProductSnapshot::WidthMm, nullptr, u"B"},
    {u"H, мм", 362, 70, 160, "FHeightEdit", EDisplay::Float, &TProductSnapshot::HeightMm, nullptr, u"H"},
    {u"Масса, г", 534, 70, 190, "FWeightEdit", EDisplay::Float, &TProductSnapshot::WeightGram, nullptr,
     u"Масса / плотность"}, // untranslated field name
    {u"Зазор L, мм", 18, 126, 160, "FGapLengthEdit", EDisplay::Float, &TProductSnapshot::GapLengthMm, nullptr,
     u"Зазор L"}, // untranslated field name
    {u"Зазор B, мм", 190, 126, 160, "FGapWidthEdit", EDisplay::Float, &TProductSnapshot::GapWidthMm, nullptr,
     u"Зазор B"}, // untranslated field name
    {u"Зазор H, мм", 362, 126, 160, "FGapHeightEdit", EDisplay::Float, &TProductSnapshot::GapHeightMm, nullptr,
     u"Зазор H"}, // untranslated field name
    {u"Вставка, мм", 534, 126, 190, "FInsertEdit", EDisplay::Float, &TProductSnapshot::InsertHeightMm, nullptr,
     u"Вставка"}, // untranslated field name
    {u"Макс. деформация, %", 18, 180, 160, "FDeformationEdit", EDisplay::Float, &TProductSnapshot::DeformationPercent,
     nullptr, u"Деформация"}, // untranslated field name
};

const TNumberField ReleaseFrequencyField = {u"Частота выпуска, %",
                                            190,
                                            180,
                                            160,
                                            "FReleaseFrequencyEdit",
                                            EDisplay::Float,
                                            &TProductSnapshot::ReleaseFrequencyPercent,
                                            nullptr,
                                            u"Частота выпуска"}; // untranslated field name

// Box limits: the counts first, then the real limits, as they are read.
const TNumberField CountFields[] = {
    {u"Мин. изделий", 18, 258, 160, "FMinItemsEdit", EDisplay::Count, nullptr, &TProductSnapshot::MinItemsPerBox,
     u"Мин. изделий"}, // untranslated field name
    {u"Макс. изделий", 190, 258, 160, "FMaxItemsEdit", EDisplay::Count, nullptr, &TProductSnapshot::MaxItemsPerBox,
     u"Макс. изделий"}, // untranslated field name
    {u"Кратность", 362, 258, 160, "FMultiplicityEdit", EDisplay::Count, nullptr, &TProductSnapshot::Multiplicity,
     u"Кратность"}, // untranslated field name
};

const TNumberField LimitFields[] = {
    {u"Макс. масса ящика, кг", 534, 258, 190, "FMaxBoxWeightEdit", EDisplay::Limit, &TProductSnapshot::MaxBoxWeightKg,
     nullptr, u"Макс. масса"}, // untranslated field name
    {u"Мин. L ящика", 18, 314, 160, "FMinBoxLengthEdit", EDisplay::Limit, &TProductSnapshot::MinBoxLengthMm, nullptr,
     u"Мин. L"}, // untranslated field name
    {u"Макс. L ящика", 190, 314, 160, "FMaxBoxLengthEdit", EDisplay::Limit, &TProductSnapshot::MaxBoxLengthMm, nullptr,
     u"Макс. L"}, // untranslated field name
    {u"Мин. B ящика", 362, 314, 160, "FMinBoxWidthEdit", EDisplay::Limit, &TProductSnapshot::MinBoxWidthMm, nullptr,
     u"Мин. B"}, // untranslated field name
    {u"Макс. B ящика", 534, 314, 190, "FMaxBoxWidthEdit", EDisplay::Limit, &TProductSnapshot::MaxBoxWidthMm, nullptr,
     u"Макс. B"}, // untranslated field name
    {u"Мин. H ящика", 18, 370, 160, "FMinBoxHeightEdit", EDisplay::Limit, &TProductSnapshot::MinBoxHeightMm, nullptr,
     u"Мин. H"}, // untranslated field name
    {u"Макс. H ящика", 190, 370, 160, "FMaxBoxHeightEdit", EDisplay::Limit, &TProductSnapshot::MaxBoxHeightMm, nullptr,
     u"Макс. H"}, // untranslated field name
    {u"Мин. объём, дм³", 362, 370, 160, "FMinBoxVolumeEdit", EDisplay::Limit, &TProductSnapshot::MinBoxVolumeDm3,
     nullptr, u"Мин. объём"}, // untranslated field name
    {u"Макс. объём, дм³", 534, 370, 190, "FMaxBoxVolumeEdit", EDisplay::Limit, &TProductSnapshot::MaxBoxVolumeDm3,
     nullptr, u"Макс. объём"}, // untranslated field name
    {u"Макс. зазор по H, мм", 18, 426, 160, "FMaxHeightGapEdit", EDisplay::Limit, &TProductSnapshot::MaxHeightGapMm,
     nullptr, u"Макс. зазор по H"}, // untranslated field name
    {u"Мин. длина заготовки, мм", 190, 426, 160, "FMinBlankLengthEdit", EDisplay::Limit,
     &TProductSnapshot::MinBlankLengthMm, nullptr, u"Мин. длина заготовки"}, // untranslated field name
    {u"Макс. длина заготовки, мм", 362, 426, 160, "FMaxBlankLengthEdit", EDisplay::Limit,
     &TProductSnapshot::MaxBlankLengthMm, nullptr, u"Макс. длина заготовки"}, // untranslated field name
};

const TNumberField HeightDeltaField = {u"Допуск по высоте ΔH, мм",
                                       18,
                                       482,
                                       160,
                                       "FHeightDeltaEdit",
                                       EDisplay::Limit,
                                       &TProductSnapshot::HeightDeltaMm,
                                       nullptr,
                                       u"Допуск по высоте"}; // untranslated field name

QString DisplayText(const TProductSnapshot &Value, const TNumberField &Field)
{
    switch (Field.Display) {
    case EDisplay::Float:
        return FloatText(Value.*Field.Real);
    case EDisplay::Limit:
        return LimitText(Value.*Field.Real);
    case EDisplay::Count:
        return CountText(Value.*Field.Whole);
    }
    return {};
}

QLineEdit *AddNumberField(QWidget *Parent, const TProductSnapshot &Value, const TNumberField &Field)
{
    QLineEdit *edit = AddLabeledEdit(Parent, QString::fromUtf16(Field.Caption), DisplayText(Value, Field), Field.Left,
                                     Field.Top, Field.Width);
    edit->setObjectName(QString::fromLatin1(Field.Name));
    return edit;
}

void ReadNumberField(TProductSnapshot &Value, const TNumberField &Field, const QLineEdit *Edit)
{
    const QString name = QString::fromUtf16(Field.FieldName);
    if (Field.Whole)
        Value.*Field.Whole = ParseIntegerField(Edit, name);
    else
        Value.*Field.Real = ParseFloatField(Edit, name);
}

// Shows or hides an edit box with its label; a caption given becomes the label's text.
void ShowField(QLineEdit *Edit, const QString &Caption, bool Visible)
{
    QLabel *label = EditLabel(Edit);
    if (label && !Caption.isEmpty())
        label->setText(Translate(Caption));
    Edit->setVisible(Visible);
    if (label)
        label->setVisible(Visible);
}

// The controls of the product dialog that its record is read from.
struct TProductDialogFields
{
    QLineEdit *Name;
    TProductTypeButton *TypeButton;
    TProductFormController *Controller;
    std::vector<QLineEdit *> Measures;
    std::vector<QLineEdit *> Counts;
    std::vector<QLineEdit *> Limits;
    QLineEdit *ReleaseFrequency;
    QLineEdit *HeightDelta;
};

// The caption of an edit box's label without its unit ("Диаметр, мм" gives "Диаметр").
QString FieldCaption(const QLineEdit *Edit)
{
    const QLabel *label = EditLabel(Edit);
    QString caption = label ? label->text() : Edit->objectName();
    const qsizetype comma = caption.lastIndexOf(QLatin1Char(','));
    if (comma > 0)
        caption.truncate(comma);
    return caption.trimmed();
}

void FocusField(QWidget *Field)
{
    if (!Field)
        return;
    Field->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(Field))
        edit->selectAll();
}

// A size that the product's shape needs must be above 0: no item of zero size can be packed.
void CheckRequiredSize(double Size, const QLineEdit *Edit)
{
    if (!(Size > 0))
        throw EEditDialogError(
            TranslateFormat(QStringLiteral("Поле «%s» должно быть больше нуля."), {FieldCaption(Edit)}));
}

// Takes the dialog's fields into Value in the order the user reads them. Raises EEditDialogError
// for the first field that cannot be taken and names it in Failed (Value is then partly updated).
void TakeProductFields(const TProductDialogFields &F, TProductSnapshot &Value, QWidget *&Failed)
{
    Failed = F.Name;
    const QString text = F.Name->text().trimmed();
    if (text.isEmpty())
        throw EEditDialogError(Translate(QStringLiteral("Введите название изделия.")));
    Value.Name = text;

    Failed = F.TypeButton;
    const int type = F.TypeButton->ProductType();
    Value.ProductType = type;
    // Only the shapes of the gallery are taken.
    const TProductShapeTraits &shape = ShapeTraits(type);
    if (!ShapeFromNumber(type) || shape.GalleryPlace < 0)
        throw EEditDialogError(Translate(QStringLiteral("Выберите тип изделия из галереи.")));

    auto read = [&Value, &Failed](const TNumberField &Field, QLineEdit *Edit) {
        Failed = Edit;
        ReadNumberField(Value, Field, Edit);
    };
    const TProductFormController &controller = *F.Controller;
    read(MeasureFields[3], controller.FWeightEdit);
    if (IsBulkShape(shape)) {
        // Bulk goods have no measures of their own: the mass edit holds the bulk density.
        Value.DiameterMm = 0;
        Value.LengthMm = 0;
        Value.WidthMm = 0;
        Value.HeightMm = 0;
        Value.GapLengthMm = 0;
        Value.GapWidthMm = 0;
        Value.GapHeightMm = 0;
        Value.InsertHeightMm = 0;
        Value.DeformationPercent = 0;
        Value.AllowBottom = false;
        Value.AllowEdge = false;
        Value.AllowEnd = false;
        Value.GridPacking = false;
        Value.DeformationPreservesArea = false;
    } else {
        for (size_t i = 0; i < F.Measures.size(); ++i)
            if (i != 3)
                read(MeasureFields[i], F.Measures[i]);
        const bool hasWidth = shape.WidthLabel != nullptr;
        for (const auto &[size, edit] : {std::pair{Value.LengthMm, controller.FLengthEdit},
                                         std::pair{hasWidth ? Value.WidthMm : 1.0, controller.FWidthEdit},
                                         std::pair{Value.HeightMm, controller.FHeightEdit}}) {
            Failed = edit;
            CheckRequiredSize(size, edit);
        }
        Value.AllowBottom = controller.FBottomCheck->isChecked();
        Value.AllowEdge = controller.FEdgeCheck->isChecked();
        Value.AllowEnd = controller.FEndCheck->isChecked();
        Value.GridPacking = controller.FGridCheck->isChecked();
        Value.DeformationPreservesArea = controller.FPreserveAreaCheck->isChecked();
        // The fields the shape does not use are stored as 0.
        if (!hasWidth) {
            Value.WidthMm = 0;
            Value.GapWidthMm = 0;
        }
        Value.DiameterMm = shape.LengthIsDiameter ? Value.LengthMm : 0;
        if (!shape.InsertLabel)
            Value.InsertHeightMm = 0;
    }

    for (size_t i = 0; i < F.Counts.size(); ++i)
        read(CountFields[i], F.Counts[i]);
    for (size_t i = 0; i < F.Limits.size(); ++i)
        read(LimitFields[i], F.Limits[i]);
    read(ReleaseFrequencyField, F.ReleaseFrequency);
    read(HeightDeltaField, F.HeightDelta);
    Failed = nullptr;
}

} // namespace

QString FloatText(double Value)
{
    return FormatGeneralLocal(Value);
}

QString LimitText(double Value)
{
    return Value <= 0 || Value >= NoLimitValue ? QString() : FormatGeneralLocal(Value);
}

QString CountText(int Value)
{
    return Value <= 0 || Value > NoLimitValue - 1 ? QString() : QString::number(Value);
}

double ParseFloatField(const QLineEdit *Edit, const QString &FieldName)
{
    const QString text = Edit->text().trimmed();
    if (text.isEmpty())
        return 0;
    double value = 0;
    if (!TryParseFieldNumber(text, value))
        throw EEditDialogError(
            FormatMessage(QStringLiteral("Поле «%s» должно содержать число."), {FieldName})); // untranslated
    return value;
}

int ParseIntegerField(const QLineEdit *Edit, const QString &FieldName)
{
    const QString text = Edit->text().trimmed();
    if (text.isEmpty())
        return 0;
    int value = 0;
    if (!TryParseFieldInteger(text, value))
        throw EEditDialogError(
            FormatMessage(QStringLiteral("Поле «%s» должно содержать целое число."), {FieldName})); // untranslated
    return value;
}

// --- Adapting the product dialog to the type ---

void TProductFormController::UpdateForType(QObject *Sender)
{
    Q_UNUSED(Sender);
    const TProductShapeTraits &shape = ShapeTraits(FTypeButton->ProductType());
    const bool v = !IsBulkShape(shape);
    // A field the shape does not use is hidden under the plain caption of its field.
    const TProductShapeTraits &plain = ShapeTraits(EProductShape::None);
    auto show = [](QLineEdit *Edit, const char *Label, const char *PlainLabel) {
        ShowField(Edit, QString::fromUtf8(Label ? Label : PlainLabel), Label != nullptr);
    };

    show(FLengthEdit, shape.LengthLabel, plain.LengthLabel);
    show(FWidthEdit, shape.WidthLabel, plain.WidthLabel);
    show(FHeightEdit, shape.HeightLabel, plain.HeightLabel);
    show(FWeightEdit, shape.WeightLabel, plain.WeightLabel);
    ShowField(FGapLengthEdit, QStringLiteral("Зазор L, мм"), v);
    ShowField(FGapWidthEdit, QStringLiteral("Зазор B, мм"), v && shape.WidthLabel);
    ShowField(FGapHeightEdit, QStringLiteral("Зазор H, мм"), v);
    show(FInsertEdit, shape.InsertLabel, plain.InsertLabel);
    ShowField(FDeformationEdit, QStringLiteral("Макс. деформация, %"), v);
    for (QCheckBox *check : {FBottomCheck, FEdgeCheck, FEndCheck, FGridCheck, FPreserveAreaCheck})
        check->setVisible(v);

    switch (shape.Placements) {
    case EPlacements::UprightOnly:
        // The item stands on its bottom only.
        FBottomCheck->setChecked(true);
        FEdgeCheck->setChecked(false);
        FEndCheck->setChecked(false);
        for (QCheckBox *check : {FBottomCheck, FEdgeCheck, FEndCheck})
            check->setVisible(false);
        break;
    case EPlacements::LyingOnly:
        // The item never stands on its bottom; it lies on its edge or its end.
        FBottomCheck->setChecked(false);
        FBottomCheck->setVisible(false);
        if (!FEdgeCheck->isChecked() && !FEndCheck->isChecked()) {
            FEdgeCheck->setChecked(true);
            FEndCheck->setChecked(true);
        }
        break;
    case EPlacements::Any:
        break;
    }
}

// --- Product dialog ---

bool EditProductDialog(TProductSnapshot &Value, QWidget *Owner)
{
    return ProductDialog(Value, true, Owner);
}

bool ViewProductDialog(const TProductSnapshot &Value, QWidget *Owner)
{
    const auto copy = Value.Clone();
    return ProductDialog(*copy, false, Owner);
}

bool ProductDialog(TProductSnapshot &Value, bool Editable, QWidget *Owner)
{
    QDialog dialog(DialogOwner(Owner));
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const QString title = Value.Id < 1
                              ? QStringLiteral("Новое изделие")
                              : FormatMessage(QStringLiteral("%s № %d — %s"),
                                              {Translate(QStringLiteral("Свойства изделия")), Value.Id, Value.Name});
    SetUpDialog(dialog, "TProductDialog", title, QSize(774, 641), 9);

    auto *scroll = new QScrollArea(&dialog);
    scroll->setObjectName(QStringLiteral("FScroll"));
    scroll->setGeometry(dialog.rect());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->verticalScrollBar()->setTracking(true);
    auto *box = new QWidget();
    box->setObjectName(QStringLiteral("FScrollContent"));
    box->setMinimumHeight(590);
    scroll->setWidget(box);

    TProductFormController controller;
    controller.FScroll = scroll;

    QLineEdit *name = AddLabeledEdit(box, QStringLiteral("Название"), Value.Name, 18, 14, 490);
    name->setObjectName(QStringLiteral("FNameEdit"));
    auto *typeLabel = new QLabel(QStringLiteral("Тип изделия"), box);
    typeLabel->setGeometry(525, 14, 200, 18);
    auto *typeButton = new TProductTypeButton(box);
    typeButton->setObjectName(QStringLiteral("FTypeButton"));
    typeButton->setGeometry(525, 31, 72, 36);
    typeButton->SetProductType(Value.ProductType);
    controller.FTypeButton = typeButton;

    std::vector<QLineEdit *> measures;
    for (const TNumberField &field : MeasureFields)
        measures.push_back(AddNumberField(box, Value, field));
    controller.FLengthEdit = measures[0];
    controller.FWidthEdit = measures[1];
    controller.FHeightEdit = measures[2];
    controller.FWeightEdit = measures[3];
    controller.FGapLengthEdit = measures[4];
    controller.FGapWidthEdit = measures[5];
    controller.FGapHeightEdit = measures[6];
    controller.FInsertEdit = measures[7];
    controller.FDeformationEdit = measures[8];

    controller.FBottomCheck =
        NewDialogCheck(box, "FBottomCheck", QStringLiteral("На дно"), QRect(362, 188, 95, 24), Value.AllowBottom);
    controller.FEdgeCheck =
        NewDialogCheck(box, "FEdgeCheck", QStringLiteral("На ребро"), QRect(460, 188, 100, 24), Value.AllowEdge);
    controller.FEndCheck =
        NewDialogCheck(box, "FEndCheck", QStringLiteral("На торец"), QRect(558, 188, 100, 24), Value.AllowEnd);
    controller.FGridCheck =
        NewDialogCheck(box, "FGridCheck", QStringLiteral("Решётка"), QRect(656, 188, 100, 24), Value.GridPacking);
    QLineEdit *releaseFrequency = AddNumberField(box, Value, ReleaseFrequencyField);

    auto *heading = new QLabel(QStringLiteral("Ограничения на ящик"), box);
    heading->setObjectName(QStringLiteral("FLimitsHeading"));
    heading->setGeometry(18, 238, 360, 20);
    heading->setFont(UiFont(11, true));

    std::vector<QLineEdit *> counts;
    for (const TNumberField &field : CountFields)
        counts.push_back(AddNumberField(box, Value, field));
    std::vector<QLineEdit *> limits;
    for (const TNumberField &field : LimitFields)
        limits.push_back(AddNumberField(box, Value, field));
    QLineEdit *heightDelta = AddNumberField(box, Value, HeightDeltaField);
    controller.FPreserveAreaCheck =
        NewDialogCheck(box, "FPreserveAreaCheck", QStringLiteral("При деформации площадь сохраняется"),
                       QRect(190, 502, 310, 24), Value.DeformationPreservesArea);

    AddSaveCancelButtons(dialog, box, QRect(500, 535, 105, 34), QRect(620, 535, 105, 34));
    if (!Editable) {
        for (QLineEdit *edit : box->findChildren<QLineEdit *>())
            edit->setReadOnly(true);
        for (QCheckBox *check : box->findChildren<QCheckBox *>())
            check->setEnabled(false);
        typeButton->setEnabled(false);
        auto *close = box->findChild<QPushButton *>(QStringLiteral("FSaveButton"));
        close->setText(QStringLiteral("Закрыть"));
        close->move(620, 535);
        QObject::disconnect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
        box->findChild<QPushButton *>(QStringLiteral("FCancelButton"))->hide();
    }

    TranslateControlTree(&dialog);
    typeButton->SetOnTypeChanged([&controller, typeButton] { controller.UpdateForType(typeButton); });
    controller.UpdateForType(nullptr);

    const TProductDialogFields fields{name,   typeButton, &controller,      measures,
                                      counts, limits,     releaseFrequency, heightDelta};
    if (Editable) {
        // Save checks the fields while the dialog is open: a bad field is reported and gets the
        // focus, and everything typed stays.
        auto *save = box->findChild<QPushButton *>(QStringLiteral("FSaveButton"));
        QObject::disconnect(save, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(save, &QPushButton::clicked, &dialog, [&dialog, &fields, &Value] {
            const auto trial = Value.Clone();
            QWidget *failed = nullptr;
            try {
                TakeProductFields(fields, *trial, failed);
            } catch (const EEditDialogError &Error) {
                ShowInformation(&dialog, Error.Message());
                FocusField(failed);
                return;
            }
            dialog.accept();
        });
    }
    const int result = RunModalDialog(dialog);
    // The controller goes with the dialog; the button must not call it afterwards.
    typeButton->SetOnTypeChanged({});
    if (!Editable || result != QDialog::Accepted)
        return false;

    QWidget *failed = nullptr;
    TakeProductFields(fields, Value, failed);
    return true;
}

} // namespace Quorvik
