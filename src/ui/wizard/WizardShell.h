#pragma once
// What a wizard page may ask of the window that holds it: the task, the legacy database, the
// catalogue programs, the automatic save, a step change, and news for the other pages. A page
// never reaches into another page's controls; what one page changes, another reads from the
// session or learns through NotifyPages.

#include "model/Models.h"

#include <QString>
#include <functional>

namespace Quorvik {

class IVelinorIntegration;
class TLegacyDataStore;

// What happened to the task, told to every page.
enum class ETaskChange {
    Replaced,        // a new, reset or opened task: the pages forget what they showed of the old one
    Reset,           // the reset command, after Replaced: the lists start afresh
    ResultsCleared,  // the standard search emptied the standard results: nothing may point at them
    SourceBoxChosen, // another box became the source of the random search
};

class IWizardShell
{
public:
    virtual ~IWizardShell() = default;

    virtual TQuorvikSession &Session() = 0;
    virtual TLegacyDataStore &LegacyData() = 0;
    virtual IVelinorIntegration &Integration() = 0;
    // The position of the preferred box type in the catalogue (from the older program's settings).
    virtual int PreferredBoxTypePosition() const = 0;
    // The size catalogue of the standard search (empty: the one beside the program) and the random
    // integers of the random search (empty: a generator seeded from the clock at every start).
    virtual QString StandardCatalogPath() const = 0;
    virtual std::function<int(int, int)> RandomSearchSource() const = 0;
    // The folder of the files handed to the sibling programs (that of the automatic save).
    virtual QString HandOffFolder() const = 0;

    // The automatic save: WriteAutosave raises on failure, AutosaveAfterChange shows it.
    virtual void WriteAutosave() = 0;
    virtual void AutosaveAfterChange() = 0;
    // Forgets the standard results when a product of the task no longer fits the box of its group.
    virtual void DropInvalidStoredResults() = 0;
    // A step change made by a page, as the navigation makes it.
    virtual void MoveToStep(TQuorvikWizardStep Step) = 0;
    virtual void NotifyPages(ETaskChange Change) = 0;
    // A page's search started or ended: the navigation and the commands that would replace or
    // change the task are held off while one runs.
    virtual void SearchStateChanged() = 0;
    // One of the searches is running (the window processes messages from inside it).
    virtual bool SearchRunning() const = 0;
    // Called when a search's handler has finished: a close asked for meanwhile is carried out.
    virtual void FinishHeldClose() = 0;
};

} // namespace Quorvik
