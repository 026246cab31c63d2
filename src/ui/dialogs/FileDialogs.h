#pragma once
// The open and save dialogs of the project commands. Filters are written as the program's texts
// give them, description and pattern pairs joined by "|" ("Проекты Quorvik (*.quorvik.json)|
// *.quorvik.json|JSON (*.json)|*.json").
//
// Tests install a hook that answers in place of the dialog.

#include <QString>
#include <functional>

class QWidget;

namespace Quorvik {

// The "|" filter as a Qt name filter ("Проекты Quorvik (*.quorvik.json);;JSON (*.json)").
QString DialogFilterText(const QString &Filter);

// The chosen file, or an empty text when the user cancelled.
QString AskOpenFileName(QWidget *Parent, const QString &Filter);
// The save dialog appends DefaultExtension (without the leading dot) to a typed name that has no
// extension before it asks whether an existing file is to be replaced, and refuses a name in a
// folder that does not exist. An empty Title leaves the dialog's own.
QString AskSaveFileName(QWidget *Parent, const QString &Title, const QString &Filter, const QString &DefaultExtension,
                        const QString &InitialPath = QString());

// Answers the dialogs instead of showing them: Saving tells which dialog asks; the result is the
// chosen file or empty for cancel. An empty hook restores the dialogs.
using TFileDialogHook = std::function<QString(bool Saving, const QString &Filter)>;
void SetFileDialogHook(TFileDialogHook Hook);

} // namespace Quorvik
