#include "ui/dialogs/ModalDialogs.h"

#include <QDialog>

namespace Quorvik {

namespace {

TModalDialogHook &Hook()
{
    static TModalDialogHook hook;
    return hook;
}

} // namespace

int RunModalDialog(QDialog &Dialog)
{
    if (Hook()) {
        // A hook may press the dialog's buttons, which close it with their result; otherwise its
        // answer stands.
        const int answer = Hook()(Dialog);
        Dialog.setResult(answer);
        return answer;
    }
    return Dialog.exec();
}

void SetModalDialogHook(TModalDialogHook Hook_)
{
    Hook() = std::move(Hook_);
}

} // namespace Quorvik
