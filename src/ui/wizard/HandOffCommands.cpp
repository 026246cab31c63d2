#include "ui/wizard/HandOffCommands.h"

#include "model/Localization.h"
#include "output/HandOff.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/dialogs/ModalDialogs.h"
#include "ui/wizard/WizardShell.h"

#include <QInputDialog>

namespace Quorvik {

namespace {

bool AskOrderNumber(QWidget *Owner, IWizardShell &Shell)
{
    QInputDialog dialog(Owner);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(Translate(QStringLiteral("Техкарта")));
    dialog.setLabelText(Translate(QStringLiteral("Номер заказа")));
    dialog.setTextValue(Shell.Session().OrderNumber());
    if (RunModalDialog(dialog) != QDialog::Accepted)
        return false;
    const QString answer = dialog.textValue().trimmed();
    if (answer.isEmpty())
        return false;
    Shell.Session().SetOrderNumber(answer);
    Shell.Session().MarkModified();
    Shell.AutosaveAfterChange();
    return true;
}

} // namespace

bool SendBoxToSiblingProgram(QWidget *Owner, IWizardShell &Shell, const TBoxResult *Box, int Kind)
{
    if (!Box) {
        ShowInformation(Owner, Translate(QStringLiteral("Сначала выберите оптимальный ящик.")));
        return true;
    }
    QString program;
    if (!LocateSiblingProgram(Kind, program)) {
        ShowWarning(Owner, Translate(QStringLiteral("Программа не установлена.")));
        return false;
    }
    if (Kind == spTechCard && Shell.Session().OrderNumber().trimmed().isEmpty() && !AskOrderNumber(Owner, Shell))
        return true;
    try {
        const QString file = SelectedBoxFilePath(Shell.HandOffFolder(), Kind);
        WriteSelectedBoxFile(file, SelectedBoxJson(Kind, Shell.Session(), *Box, SystemUserName()));
        const int code = StartSiblingProgram(program, file);
        if (code <= 32)
            ShowError(Owner, TranslateFormat(QStringLiteral("Не удалось открыть программу (код %d)."), {code}));
    } catch (const std::exception &error) {
        ShowError(Owner, ErrorText(error));
    }
    return true;
}

bool SendBoxToPalletLoading(QWidget *Owner, IWizardShell &Shell, const TBoxResult *Box)
{
    if (!Box) {
        ShowInformation(Owner, Translate(QStringLiteral("Сначала выберите оптимальный ящик.")));
        return true;
    }
    QString program;
    if (!LocatePalletLoadingProgram(program)) {
        ShowWarning(Owner, Translate(QStringLiteral("Gravantel не установлен или не поддерживает запуск с JSON.")));
        return false;
    }
    try {
        const QString file = PalletLoadingFilePath();
        WritePalletLoadingFile(file, PalletLoadingJson(Shell.Session(), *Box));
        const int code = StartSiblingProgram(program, file);
        if (code <= 32)
            ShowError(Owner, TranslateFormat(QStringLiteral("Не удалось открыть Gravantel (код %d)."), {code}));
    } catch (const std::exception &error) {
        ShowError(Owner, ErrorText(error));
    }
    return true;
}

} // namespace Quorvik
