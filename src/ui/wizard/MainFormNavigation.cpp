// The wizard's navigation: showing a step, checking a page when the user goes on from it, and the
// pages' checks of "Далее >" that keep the steps in order. Going back is never refused. The marks
// of out-of-date results follow every step change.

#include "model/Localization.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/wizard/MainForm.h"
#include "ui/wizard/StaleResults.h"
#include "ui/wizard/WizardPage.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace Quorvik {

void TMainForm::ShowCurrentStep()
{
    const TQuorvikWizardStep step = FSession->CurrentStep();
    QWidget *current = Page(step)->Frame();
    for (TWizardPage *page : FPages)
        if (page->Frame() != current)
            page->Frame()->hide();
    current->show();
    try {
        Page(step)->Fill();
    } catch (const std::exception &Error) {
        // A page that cannot be filled (the database cannot be read) is shown as far as it got.
        ShowError(this, ErrorText(Error));
    }
    current->raise();

    SelectStepListItem(step);

    FStepLabel->setText(TranslateFormat(QStringLiteral("ЭТАП %d ИЗ %d"), {int(step) + 1, WizardStepCount}));
    FTitleLabel->setText(Translate(WizardStepTitle(step)));
    FDescriptionLabel->setText(Translate(WizardStepDescription(step)));

    FBackButton->setEnabled(step != wsOrganization);
    FCancelButton->setVisible(true);
    FNextButton->setText(Translate(step == wsFinalResult ? QStringLiteral("Завершить") : QStringLiteral("Далее >")));
    FBackButton->setText(Translate(QStringLiteral("< Назад")));
    FCancelButton->setText(Translate(QStringLiteral("Сброс")));

    UpdateCaption();
    UpdateStaleResultsMarks();
}

void TMainForm::UpdateStaleResultsMarks()
{
    const TStaleResultsNotes notes = StaleResultsNotes(*FSession);
    QString shown;
    switch (FSession->CurrentStep()) {
    case wsStandardSearch:
    case wsStandardResult:
    case wsImprovementChoice:
        shown = notes.StandardResults;
        break;
    case wsRandomSearch:
        shown = notes.ImprovedResult;
        break;
    case wsFinalResult:
        shown = QStringList({notes.StandardResults, notes.ImprovedResult}).join(QLatin1Char('\n')).trimmed();
        break;
    default:
        break;
    }
    FStaleResultsLabel->setText(shown);
    FStaleResultsLabel->setVisible(!shown.isEmpty());
    FStatusLabel->setText(notes.Status);
}

void TMainForm::UpdateCaption()
{
    QString caption = Translate(QStringLiteral("Velinor Quorvik"));
    if (!FSession->FileName().isEmpty())
        caption += QStringLiteral(" — ") + QFileInfo(FSession->FileName()).fileName();
    setWindowTitle(caption);
}

void TMainForm::SelectStepListItem(int Index)
{
    FStepListUpdating = true;
    FStepList->setCurrentRow(Index);
    FStepListUpdating = false;
}

bool TMainForm::CommitCurrentStep(bool ShowMessages)
{
    return Page(FSession->CurrentStep())->Commit(ShowMessages);
}

void TMainForm::AutosaveAfterChange()
{
    try {
        WriteAutosave();
    } catch (const std::exception &Error) {
        ShowError(this, ErrorText(Error));
    }
}

void TMainForm::MoveToStep(TQuorvikWizardStep Step)
{
    FSession->SetCurrentStep(Step);
    FSession->MarkModified();
    ShowCurrentStep();
    AutosaveAfterChange();
}

void TMainForm::GoNext()
{
    const TQuorvikWizardStep step = FSession->CurrentStep();
    // Each page checks itself and shows its own message.
    if (!Page(step)->CheckBeforeNext())
        return;
    if (int(step) + 1 == WizardStepCount) {
        close();
        return;
    }
    MoveToStep(TQuorvikWizardStep(int(step) + 1));
}

void TMainForm::GoBack()
{
    const TQuorvikWizardStep step = FSession->CurrentStep();
    if (step == wsOrganization)
        return;
    // Going back is always possible; the checks belong to going forward.
    Page(step)->LeaveBackwards();
    MoveToStep(TQuorvikWizardStep(int(step) - 1));
}

void TMainForm::StepListClick(int Index)
{
    const TQuorvikWizardStep step = FSession->CurrentStep();
    if (Index < 0 || Index >= WizardStepCount || Index == int(step))
        return;
    if (Index < int(step)) {
        Page(step)->LeaveBackwards();
    } else if (!CommitCurrentStep(true)) {
        SelectStepListItem(step);
        return;
    }
    MoveToStep(TQuorvikWizardStep(Index));
}

} // namespace Quorvik
