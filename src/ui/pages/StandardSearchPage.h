#pragma once
// The standard search step: progress of the search over the sizes of the chosen standards and
// the groups it found.

#include "search/NoBoxReason.h"
#include "ui/wizard/WizardPage.h"

#include <QStringList>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Quorvik {

class TListView;
class TResultTableModel;
struct TStandardBoxCandidate;

class TStandardSearchPage : public TWizardPage
{
    Q_OBJECT
public:
    TStandardSearchPage(IWizardShell &Shell, QWidget *Parent);
    ~TStandardSearchPage() override;

    void Fill() override;
    bool CheckBeforeNext() override;
    void LayoutPage(const TPageSizes &Sizes) override;
    void TaskChanged(ETaskChange Change) override;
    bool Busy() const override { return FSearchRunning; }
    void StopWork() override { StopSearchClick(); }

    void StartSearchClick();
    void StopSearchClick();
    void RunStandardSearch();

private:
    QLabel *FSearchStageLabel = nullptr;
    QLabel *FSearchCurrentBoxLabel = nullptr;
    QProgressBar *FSearchProgress = nullptr;
    QLabel *FSearchBestLabel = nullptr;
    QPushButton *FStartSearchButton = nullptr;
    QPushButton *FStopSearchButton = nullptr;
    TListView *FSearchResultsList = nullptr;
    TResultTableModel *FSearchResultsModel = nullptr;
    bool FSearchRunning = false;
    bool FSearchCancelled = false;
    // The status of the last standard search, kept as figures so that its lines follow the
    // interface language: its last progress (the candidate's number, the count, a copy of the
    // candidate), and the variants kept when it was stopped (-1: not).
    int FLastSearchCandidateNumber = 0;
    int FLastSearchCandidateCount = 0;
    std::unique_ptr<TStandardBoxCandidate> FLastSearchCandidate;
    int FSearchStoppedKept = -1;
    // Why the last search found a box for no product, when one reason holds for all.
    TNoBoxReason FSearchNoBoxReason;
    QStringList FBoardGradeNotes; // of the last search: the grades its choice of the board left out
};

} // namespace Quorvik
