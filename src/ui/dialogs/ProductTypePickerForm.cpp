#include "ui/dialogs/ProductTypePickerForm.h"

#include "model/Localization.h"
#include "model/Models.h"
#include "ui/dialogs/DialogControls.h"
#include "ui/dialogs/ModalDialogs.h"
#include "ui/widgets/LocalizationWidgets.h"
#include "ui/widgets/ProductPictures.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <vector>

namespace Quorvik {

TProductTypePickerForm::TProductTypePickerForm(QWidget *Owner, int CurrentType)
    : QDialog(DialogOwner(Owner)), FSelectedType(CurrentType)
{
    // The shapes offered, each at its place in rows of three buttons; the buttons are made (and
    // so take the focus in turn) row by row.
    std::vector<const TProductShapeTraits *> offered;
    for (const TProductShapeTraits &shape : ProductShapes())
        if (shape.GalleryPlace >= 0)
            offered.push_back(&shape);
    std::ranges::sort(offered, {}, &TProductShapeTraits::GalleryPlace);
    constexpr int columns = 3;
    const int rows = offered.empty() ? 0 : offered.back()->GalleryPlace / columns + 1;
    SetUpDialog(*this, "TProductTypePickerForm", QStringLiteral("Выберите тип изделия"),
                QSize(16 + 109 * columns, 16 + 109 * rows), 9);
    for (const TProductShapeTraits *shape : offered) {
        const int type = ShapeNumber(shape->Shape);
        const int row = shape->GalleryPlace / columns;
        const int column = shape->GalleryPlace % columns;
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("FTypeButton%1").arg(type));
        button->setProperty("Tag", type);
        button->setGeometry(8 + 109 * column, 8 + 109 * row, 105, 105);
        QImage picture;
        if (LoadTypePicture(type, picture)) {
            button->setIcon(QIcon(QPixmap::fromImage(picture)));
            button->setIconSize(LargeTypePictureSize);
        }
        button->setToolTip(TranslateFormat(QStringLiteral("Тип %d — %s"), {type, Translate(ProductTypeName(type))}));
        connect(button, &QToolButton::clicked, this, [this, type] {
            FSelectedType = type;
            accept();
        });
        if (type == CurrentType)
            button->setFocus();
    }
    TranslateControlTree(this);
}

QToolButton *TProductTypePickerForm::TypeButton(int ProductType) const
{
    return findChild<QToolButton *>(QStringLiteral("FTypeButton%1").arg(ProductType));
}

TProductTypeButton::TProductTypeButton(QWidget *Owner) : QToolButton(Owner)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    connect(this, &QToolButton::clicked, this, &TProductTypeButton::Click);
}

void TProductTypeButton::SetProductType(int Value)
{
    FProductType = Value;
    setText(QString());
    if (!ShapeFromNumber(Value)) {
        setIcon(QIcon());
        setToolTip(Translate(QStringLiteral("Выбрать тип изделия")));
    } else {
        QImage picture;
        if (LoadTypePicture(Value, picture))
            setIcon(QIcon(QPixmap::fromImage(picture.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))));
        else
            setIcon(QIcon());
        setToolTip(TranslateFormat(QStringLiteral("Выбрать тип: %s"), {Translate(ProductTypeName(Value))}));
    }
    if (FOnTypeChanged)
        FOnTypeChanged();
}

void TProductTypeButton::Click()
{
    TProductTypePickerForm picker(window(), FProductType);
    if (RunModalDialog(picker) == QDialog::Accepted)
        SetProductType(picker.SelectedType());
}

} // namespace Quorvik
