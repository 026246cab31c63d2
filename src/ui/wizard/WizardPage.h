#pragma once
// The base of the twelve step pages. A page owns its controls, fills them from the session when
// it is shown, writes them back to the session when the user leaves it, and lays them out when
// the content panel changes size. Every page sits in a scroll frame: where the content panel is
// smaller than the page needs, the page keeps the size it needs and scrolls.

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
    // Name is the page's object name; Parent the content panel.
    TWizardPage(IWizardShell &Shell, TQuorvikWizardStep Step, const char *Name, QWidget *Parent);

    TQuorvikWizardStep Step() const { return FStep; }
    // What the content panel shows for the page: its scroll frame.
    QWidget *Frame();

    // Lays the page out for a content panel of the sizes Panel: the frame fills the panel and the
    // page takes the panel's size. Where the controls reach beyond it (LayoutPage keeps them at
    // their least usable sizes), the page is laid out again as large as they reach, and scrolls.
    void Arrange(const TPageSizes &Panel);
    // Arrange again for the panel of the last Arrange: after a change of texts whose lines take
    // more or less room.
    void Rearrange();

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
    // Places the controls for the sizes of the page (those of the content panel, or larger). A
    // control is not made smaller than it can be used at: it may reach beyond the page instead.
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
    TPageSizes FPanel;
};

} // namespace Quorvik
