#pragma once
// The random search step: progress of the search for a cheaper box of free size around the chosen
// standard box, and the packing diagrams of every product of its group.

#include "ui/wizard/WizardPage.h"

#include <cstdint>
#include <optional>

class QCheckBox;
class QLabel;
class QPainter;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace Quorvik {

class TPaintBox;

class TRandomSearchPage : public TWizardPage
{
    Q_OBJECT
public:
    TRandomSearchPage(IWizardShell &Shell, QWidget *Parent);

    void Fill() override;
    bool CheckBeforeNext() override;
    void LayoutPage(const TPageSizes &Sizes) override;
    void TaskChanged(ETaskChange Change) override;
    bool Busy() const override { return FRandomSearchRunning; }
    void StopWork() override { StopRandomSearchClick(); }

    void StartRandomSearchClick();
    void StopRandomSearchClick();
    void RunRandomSearch();

private:
    void ArrangeRandomLayouts();
    void PaintRandomLayouts(QPainter &Painter, const QRect &ClientRect);

    QLabel *FRandomSearchSourceLabel = nullptr;
    QLabel *FRandomSearchBestLabel = nullptr;
    QLabel *FRandomSearchMetricsLabel = nullptr;
    QLabel *FRandomSearchProgressLabel = nullptr;
    QProgressBar *FRandomSearchProgress = nullptr;
    QPushButton *FStartRandomSearchButton = nullptr;
    QPushButton *FStopRandomSearchButton = nullptr;
    QPushButton *FRandomSearchReportButton = nullptr;
    // The seed of the last run, and the choice to run again with it.
    QLabel *FRandomSeedLabel = nullptr;
    QCheckBox *FRepeatSeedCheck = nullptr;
    QScrollArea *FRandomLayoutsScrollBox = nullptr;
    TPaintBox *FRandomSearchPaintBox = nullptr;
    QLabel *FRandomSearchInfoLabel = nullptr;
    bool FRandomSearchRunning = false;
    bool FRandomSearchCancelled = false;
    // How the last random search ended, for its status line (points -1: no search since the source
    // box was chosen).
    int FRandomSearchEndPoints = -1;
    bool FRandomSearchEndStopped = false;
    // The seed the page gave the generator in its last run; none before a run, when the task was
    // replaced or another source box chosen, and when the window's own generator stood in for it.
    std::optional<std::uint32_t> FLastSeed;
};

} // namespace Quorvik
