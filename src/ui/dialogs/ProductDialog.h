#pragma once
// The modal dialog in which the user edits one product; read-only, it is also the product card of
// the result lists. It only edits the record in memory and says whether the user confirmed;
// storing it is the caller's business. The dialog is built in code for one call and freed before
// the call returns.

#include "model/Models.h"
#include "ui/dialogs/DialogControls.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QObject;
class QScrollArea;
class QWidget;

namespace Quorvik {

class TProductTypeButton;

// The product dialog: editable, true when the user saved and every field was taken; read-only,
// always false and Value untouched. Its Save button checks the fields first: a blank name, a
// missing or reserved type, a field that is no number or a size the shape needs that is not above
// 0 is reported in a message, the field gets the focus and the dialog stays open with what was
// typed. A dialog closed as saved in another way (a test's answer) raises EEditDialogError for
// such a field instead (Value is then partly updated). Owner is the window the dialog is centred
// on (the active window when none is given).
bool ProductDialog(TProductSnapshot &Value, bool Editable, QWidget *Owner = nullptr);
bool EditProductDialog(TProductSnapshot &Value, QWidget *Owner = nullptr);
// The read-only card works on a copy: it never changes the product.
bool ViewProductDialog(const TProductSnapshot &Value, QWidget *Owner = nullptr);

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
