#include "ui/dialogs/DialogControls.h"

#include "ui/widgets/PageControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Quorvik {

QWidget *DialogOwner(QWidget *Owner)
{
    return Owner ? Owner : QApplication::activeWindow();
}

void SetUpDialog(QDialog &Dialog, const char *Name, const QString &Title, const QSize &ClientSize, double FontSize)
{
    Dialog.setObjectName(QString::fromLatin1(Name));
    Dialog.setWindowTitle(Title);
    Dialog.setFont(UiFont(FontSize));
    Dialog.setFixedSize(ClientSize);
    if (QWidget *owner = Dialog.parentWidget())
        Dialog.move(owner->geometry().center() - Dialog.rect().center());
}

QPushButton *NewDialogButton(QWidget *Parent, const char *Name, const QString &Caption, const QRect &Place)
{
    auto *button = new QPushButton(Caption, Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setGeometry(Place);
    button->setAutoDefault(false);
    return button;
}

QCheckBox *NewDialogCheck(QWidget *Parent, const char *Name, const QString &Caption, const QRect &Place, bool Checked)
{
    auto *check = new QCheckBox(Caption, Parent);
    check->setObjectName(QString::fromLatin1(Name));
    check->setGeometry(Place);
    check->setChecked(Checked);
    return check;
}

void AddSaveCancelButtons(QDialog &Dialog, QWidget *Parent, const QRect &SavePlace, const QRect &CancelPlace)
{
    QPushButton *save = NewDialogButton(Parent, "FSaveButton", QStringLiteral("Сохранить"), SavePlace);
    save->setDefault(true);
    QPushButton *cancel = NewDialogButton(Parent, "FCancelButton", QStringLiteral("Отмена"), CancelPlace);
    QObject::connect(save, &QPushButton::clicked, &Dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &Dialog, &QDialog::reject);
}

QLineEdit *AddLabeledEdit(QWidget *Parent, const QString &Caption, const QString &Text, int Left, int Top, int Width)
{
    auto *label = new QLabel(Caption, Parent);
    label->setGeometry(Left, Top, Width, 18);
    auto *edit = new QLineEdit(Text, Parent);
    edit->setGeometry(Left, Top + 20, Width, 25);
    return edit;
}

QLabel *EditLabel(const QLineEdit *Edit)
{
    if (!Edit || !Edit->parentWidget())
        return nullptr;
    const QRect place = Edit->geometry();
    for (QLabel *label : Edit->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->geometry().left() == place.left() && label->geometry().top() == place.top() - 20)
            return label;
    return nullptr;
}

} // namespace Quorvik
