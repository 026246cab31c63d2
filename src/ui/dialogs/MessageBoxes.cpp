#include "ui/dialogs/MessageBoxes.h"

#include "model/QuorvikError.h"

#include <QMessageBox>

namespace Quorvik {

namespace {

TMessageBoxHook &Hook()
{
    static TMessageBoxHook hook;
    return hook;
}

QString &Title()
{
    static QString title = QStringLiteral("Velinor Quorvik");
    return title;
}

// Shows one box, or hands the message to the hook. True when the answer was Yes.
bool Show(QWidget *Parent, EMessageKind Kind, const QString &Text, bool AsksQuestion)
{
    if (Hook())
        return Hook()(Kind, Text);
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (Kind) {
    case EMessageKind::Information:
        icon = QMessageBox::Information;
        break;
    case EMessageKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case EMessageKind::Error:
        icon = QMessageBox::Critical;
        break;
    case EMessageKind::Confirmation:
        icon = QMessageBox::Question;
        break;
    }
    QMessageBox box(icon, Title(), Text, AsksQuestion ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, Parent);
    if (AsksQuestion)
        box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

void ShowInformation(QWidget *Parent, const QString &Text)
{
    Show(Parent, EMessageKind::Information, Text, false);
}

void ShowWarning(QWidget *Parent, const QString &Text)
{
    Show(Parent, EMessageKind::Warning, Text, false);
}

void ShowError(QWidget *Parent, const QString &Text)
{
    Show(Parent, EMessageKind::Error, Text, false);
}

bool AskConfirmation(QWidget *Parent, const QString &Text)
{
    return Show(Parent, EMessageKind::Confirmation, Text, true);
}

bool AskWarning(QWidget *Parent, const QString &Text)
{
    return Show(Parent, EMessageKind::Warning, Text, true);
}

QString ApplicationTitle()
{
    return Title();
}

void SetApplicationTitle(const QString &Title_)
{
    Title() = Title_;
}

void SetMessageBoxHook(TMessageBoxHook Hook_)
{
    Hook() = std::move(Hook_);
}

} // namespace Quorvik
