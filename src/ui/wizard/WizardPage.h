#pragma once
// The base of the twelve step pages. A page owns its controls, fills them from the session when
// it is shown, writes them back to the session when the user leaves it, and lays them out when
// the content panel changes size. Pages whose controls keep their places sit in a scroll area.

#include "model/Models.h"
#include "ui/wizard/WizardShell.h"

#include <QWidget>
#include <utility>

class QScrollArea;

namespace Quorvik {

// The sizes that follow the content panel; W, H are its client size, M the full content width,
// S the left column of the two-column pages.
struct TPageSizes
{
    int W = 0;
    int H = 0;
    int M = 0;
    int S = 0;
};

class TWizardPage : public QWidget
{
    Q_OBJECT
public:
    enum class EFrame { fPlain, fScrolling };

    // Name is the page's object name; Parent the content panel.
    TWizardPage(IWizardShell &Shell, TQuorvikWizardStep Step, const char *Name, QWidget *Parent,
                EFrame Kind = EFrame::fPlain);

    TQuorvikWizardStep Step() const { return FStep; }
    // What the content panel shows for the page: its scroll area, or the page itself.
    QWidget *Frame();
    bool Scrolls() const { return FScrollArea != nullptr; }

    // Once at start-up, with the database open and the automatic save restored; may raise.
    virtual void Start() {}
    // Fills the controls from the session when the page is shown; may raise.
    virtual void Fill() {}
    // Writes the controls to the session; false (with a message when ShowMessages) when a value
    // cannot be taken.
    virtual bool Commit(bool ShowMessages)
    {
        (void)ShowMessages;
        return true;
    }
    // The check of "Далее >": false, with the page's message, keeps the user on the page.
    virtual bool CheckBeforeNext() { return Commit(true); }
    // Leaving the page backwards ("< Назад", or the step list to an earlier step), which is never
    // refused: what the page's checks accept is stored; values they refuse stay in the controls
    // (the task keeps its own) and the next Fill leaves them there, so that "Далее >" reports them
    // when the user comes back.
    void LeaveBackwards() { FHoldsRefusedInput = !Commit(false); }
    // Another task replaced the one the held values were typed for.
    void DropRefusedInput() { FHoldsRefusedInput = false; }
    // Places the controls for the sizes of the content panel (a scrolling page gets its own width).
    virtual void LayoutPage(const TPageSizes &Sizes) { (void)Sizes; }
    virtual void TaskChanged(ETaskChange Change) { (void)Change; }
    // A search of the page is running; StopWork asks it to stop at its next check.
    virtual bool Busy() const { return false; }
    virtual void StopWork() {}

protected:
    TQuorvikSession &Session() { return FShell.Session(); }
    // For Fill: true, once, when the controls still hold values that LeaveBackwards could not store.
    bool TakeRefusedInput() { return std::exchange(FHoldsRefusedInput, false); }
    IWizardShell &FShell;

private:
    bool FHoldsRefusedInput = false;
    TQuorvikWizardStep FStep;
    QScrollArea *FScrollArea = nullptr;
};

} // namespace Quorvik
