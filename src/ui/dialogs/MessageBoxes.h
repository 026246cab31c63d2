#pragma once
// Message boxes by kind, as the wizard uses them: information (a check of the user's input),
// warning, error (an operation failed) and confirmation (a question answered Yes or No).
//
// Tests install a hook that records each message and answers the questions, so that no modal
// box ever waits for a click.

#include "model/QuorvikError.h"

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace Quorvik {

enum class EMessageKind { Information, Warning, Error, Confirmation };

void ShowInformation(QWidget *Parent, const QString &Text);
void ShowWarning(QWidget *Parent, const QString &Text);
void ShowError(QWidget *Parent, const QString &Text);
// Questions offer No first, so that Enter never discards work: every question of the program asks
// before a task, unsaved changes, the automatic save or records of the database are given up.
// Yes and No; true for Yes.
bool AskConfirmation(QWidget *Parent, const QString &Text);
// A warning that asks Yes or No (deleting data); true for Yes.
bool AskWarning(QWidget *Parent, const QString &Text);

// The caption of the boxes: the application's title ("Velinor Quorvik" until it is set).
QString ApplicationTitle();
void SetApplicationTitle(const QString &Title);

// Receives every message instead of a box; its result answers a question (Yes for true) and is
// ignored for the other kinds. An empty hook restores the boxes.
using TMessageBoxHook = std::function<bool(EMessageKind Kind, const QString &Text)>;
void SetMessageBoxHook(TMessageBoxHook Hook);

} // namespace Quorvik
