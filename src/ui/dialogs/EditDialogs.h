#pragma once
// The modal dialogs in which the user edits one organization or one product, and the gallery of
// product types. The dialogs only edit a record in memory and say whether the user confirmed;
// storing it is the caller's business. The product dialog also serves, read-only, as the product
// card of the result lists.
//
// Each dialog is built in code for one call and freed before the call returns. Input that cannot
// be taken is reported by an EEditDialogError raised after the dialog has closed (the product
// dialog reports it while open, see there); the caller shows its message and stores nothing.

#include "model/Models.h"
#include "model/QuorvikError.h"

#include <QDialog>
#include <QString>
#include <QToolButton>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QWidget;

namespace Quorvik {

class EEditDialogError : public EQuorvikError
{
public:
    using EQuorvikError::EQuorvikError;
};

// --- Dialogs ---

// Owner is the window the dialog is centred on (the active window when none is given).
// True when the user saved: Value.Name is then the trimmed name and Value.IsProducer false; the
// other fields keep their values. Raises EEditDialogError "Введите название организации." for a
// blank name.
bool EditOrganizationDialog(TOrganizationSnapshot &Value, QWidget *Owner = nullptr);

// The product dialog: editable, true when the user saved and every field was taken; read-only,
// always false and Value untouched. Its Save button checks the fields first: a blank name, a
// missing or reserved type, a field that is no number or a size the shape needs that is not above
// 0 is reported in a message, the field gets the focus and the dialog stays open with what was
// typed. A dialog closed as saved in another way (a test's answer) raises EEditDialogError for
// such a field instead (Value is then partly updated).
bool ProductDialog(TProductSnapshot &Value, bool Editable, QWidget *Owner = nullptr);
bool EditProductDialog(TProductSnapshot &Value, QWidget *Owner = nullptr);
// The read-only card works on a copy: it never changes the product.
bool ViewProductDialog(const TProductSnapshot &Value, QWidget *Owner = nullptr);

// --- The gallery and the type button ---

// Nine picture buttons in a 3 x 3 grid (every type but the reserved 5); a click chooses that type
// and closes the gallery with OK.
class TProductTypePickerForm : public QDialog
{
    Q_OBJECT
public:
    TProductTypePickerForm(QWidget *Owner, int CurrentType);
    int SelectedType() const { return FSelectedType; }

    // The button of a type (null for 5 and numbers outside 1 to 10).
    QToolButton *TypeButton(int ProductType) const;

private:
    int FSelectedType = 0;
};

// The button that shows the chosen product type as its picture and opens the gallery.
class TProductTypeButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TProductTypeButton(QWidget *Owner);

    int ProductType() const { return FProductType; }
    // Stores the type, redraws the button, then runs OnTypeChanged.
    void SetProductType(int Value);
    void SetOnTypeChanged(std::function<void()> Handler) { FOnTypeChanged = std::move(Handler); }

    // Opens the gallery with the current type; a choice made there becomes the type.
    void Click();

private:
    int FProductType = 0;
    std::function<void()> FOnTypeChanged;
};

// Shows, hides and relabels the fields of the product dialog for the chosen type. Holds
// references to controls its dialog owns.
class TProductFormController
{
public:
    QScrollArea *FScroll = nullptr;
    TProductTypeButton *FTypeButton = nullptr;
    QLineEdit *FLengthEdit = nullptr;
    QLineEdit *FWidthEdit = nullptr;
    QLineEdit *FHeightEdit = nullptr;
    QLineEdit *FWeightEdit = nullptr;
    QLineEdit *FGapLengthEdit = nullptr;
    QLineEdit *FGapWidthEdit = nullptr;
    QLineEdit *FGapHeightEdit = nullptr;
    QLineEdit *FInsertEdit = nullptr;
    QLineEdit *FDeformationEdit = nullptr;
    QCheckBox *FBottomCheck = nullptr;
    QCheckBox *FEdgeCheck = nullptr;
    QCheckBox *FEndCheck = nullptr;
    QCheckBox *FGridCheck = nullptr;
    QCheckBox *FPreserveAreaCheck = nullptr;

    // Sender is not used; the shape is that of a change handler.
    void UpdateForType(QObject *Sender = nullptr);
};

// --- Helpers of the product dialog ---

// A label (height 18) at (Left, Top) and an edit box (height 25) at (Left, Top + 20), both Width
// wide; returns the edit box.
QLineEdit *AddLabeledEdit(QWidget *Parent, const QString &Caption, const QString &Text, int Left, int Top, int Width);
// The label that AddLabeledEdit placed for the edit box (same left, 20 pixels higher).
QLabel *EditLabel(const QLineEdit *Edit);

// Numbers in the user's locale, general form. FloatText shows every value; LimitText is empty for
// no limit (≤ 0 or ≥ 99999); CountText is empty for ≤ 0 or > 99998.
QString FloatText(double Value);
QString LimitText(double Value);
QString CountText(int Value);

// An edit blank after trimming gives 0; otherwise its number under the user's locale, or
// EEditDialogError "Поле «%s» должно содержать число." ("... целое число." for integers) naming
// FieldName.
double ParseFloatField(const QLineEdit *Edit, const QString &FieldName);
int ParseIntegerField(const QLineEdit *Edit, const QString &FieldName);

} // namespace Quorvik
