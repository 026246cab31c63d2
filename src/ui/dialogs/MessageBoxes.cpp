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
bool Show(QWidget *Parent, EMessageKind Kind, const QString &Text, bool AsksQuestion,
          EDefaultAnswer Default = EDefaultAnswer::daNo)
{
    if (Hook())
        return Hook()(Kind, Text);
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (Kind) {
    case EMessageKind::mkInformation:
        icon = QMessageBox::Information;
        break;
    case EMessageKind::mkWarning:
        icon = QMessageBox::Warning;
        break;
    case EMessageKind::mkError:
        icon = QMessageBox::Critical;
        break;
    case EMessageKind::mkConfirmation:
        icon = QMessageBox::Question;
        break;
    }
    QMessageBox box(icon, Title(), Text, AsksQuestion ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, Parent);
    if (AsksQuestion)
        box.setDefaultButton(Default == EDefaultAnswer::daYes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

void ShowInformation(QWidget *Parent, const QString &Text)
{
    Show(Parent, EMessageKind::mkInformation, Text, false);
}

void ShowWarning(QWidget *Parent, const QString &Text)
{
    Show(Parent, EMessageKind::mkWarning, Text, false);
}

void ShowError(QWidget *Parent, const QString &Text)
{
    Show(Parent, EMessageKind::mkError, Text, false);
}

bool AskConfirmation(QWidget *Parent, const QString &Text, EDefaultAnswer Default)
{
    return Show(Parent, EMessageKind::mkConfirmation, Text, true, Default);
}

bool AskWarning(QWidget *Parent, const QString &Text, EDefaultAnswer Default)
{
    return Show(Parent, EMessageKind::mkWarning, Text, true, Default);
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
