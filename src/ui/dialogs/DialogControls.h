#pragma once
// What the edit dialogs are built from: the error their input raises, the fixed-size dialog centred
// on its owner, its buttons and check boxes, and labelled edit boxes.

#include "model/QuorvikError.h"

#include <QRect>
#include <QSize>
#include <QString>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Quorvik {

// Input of an edit dialog that cannot be taken; its message is the program's.
class EEditDialogError : public EQuorvikError
{
public:
    using EQuorvikError::EQuorvikError;
};

// The window a dialog is centred on: Owner, or the active window when none is given.
QWidget *DialogOwner(QWidget *Owner);
// A fixed-size dialog of the given client size, centred on its owner.
void SetUpDialog(QDialog &Dialog, const char *Name, const QString &Title, const QSize &ClientSize, double FontSize);
QPushButton *NewDialogButton(QWidget *Parent, const char *Name, const QString &Caption, const QRect &Place);
QCheckBox *NewDialogCheck(QWidget *Parent, const char *Name, const QString &Caption, const QRect &Place, bool Checked);
// "Сохранить" (default, OK) and "Отмена" (cancel) at the places given.
void AddSaveCancelButtons(QDialog &Dialog, QWidget *Parent, const QRect &SavePlace, const QRect &CancelPlace);

// A label (height 18) at (Left, Top) and an edit box (height 25) at (Left, Top + 20), both Width
// wide; returns the edit box.
QLineEdit *AddLabeledEdit(QWidget *Parent, const QString &Caption, const QString &Text, int Left, int Top, int Width);
// The label that AddLabeledEdit placed for the edit box (same left, 20 pixels higher).
QLabel *EditLabel(const QLineEdit *Edit);

} // namespace Quorvik
