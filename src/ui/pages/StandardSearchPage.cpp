#include "ui/pages/StandardSearchPage.h"

#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "output/ResultTableModel.h"
#include "pagelogic/ResultViews.h"
#include "search/LayoutSnapshot.h"
#include "search/StandardCatalog.h"
#include "search/StandardSearch.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PageControls.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>

namespace Quorvik {

TStandardSearchPage::TStandardSearchPage(IWizardShell &Shell, QWidget *Parent)
    : TWizardPage(Shell, wsStandardSearch, "FStandardSearchPanel", Parent)
{
    QWidget *page = this;
    FSearchStageLabel = NewHeading(page, QStringLiteral("Поиск ещё не запущен"), QRect(26, 18, 720, 24), 11, Qt::white,
                                   "FSearchStageLabel");
    FSearchCurrentBoxLabel = NewLabel(page, QString(), QRect(26, 49, 720, 20), "FSearchCurrentBoxLabel");
    FSearchProgress = NewProgressBar(page, "FSearchProgress", QRect(26, 77, 720, 24));
    FSearchBestLabel = NewColorLabel(page, QStringLiteral("Лучший вариант: нет"), QRect(26, 111, 720, 24), AccentColor,
                                     "FSearchBestLabel");
    FStartSearchButton = NewButton(page, "FStartSearchButton", QStringLiteral("Начать поиск"), QRect(26, 143, 150, 36));
    FStopSearchButton = NewButton(page, "FStopSearchButton", QStringLiteral("Остановить"), QRect(188, 143, 135, 36));
    FStopSearchButton->setEnabled(false);
    FSearchResultsModel = new TResultTableModel(this);
    FSearchResultsModel->SetTable(StandardSearchTable(Session(), ETableOutput::Window));
    FSearchResultsList = NewListView(page, "FSearchResultsList", FSearchResultsModel, QRect(26, 195, 720, 300));

    connect(FStartSearchButton, &QPushButton::clicked, this, &TStandardSearchPage::StartSearchClick);
    connect(FStopSearchButton, &QPushButton::clicked, this, &TStandardSearchPage::StopSearchClick);
}

void TStandardSearchPage::LayoutPage(const TPageSizes &Sizes)
{
    FSearchStageLabel->setGeometry(26, 18, Sizes.M, 24);
    FSearchCurrentBoxLabel->setGeometry(26, 49, Sizes.M, 20);
    FSearchProgress->setGeometry(26, 77, Sizes.M, 24);
    FSearchBestLabel->setGeometry(26, 111, Sizes.M, 24);
    FSearchResultsList->setGeometry(26, 195, Sizes.M, std::max(MinimumListHeight, Sizes.H - 211));
}

void TStandardSearchPage::Fill()
{
    FSearchResultsModel->SetTable(StandardSearchTable(Session(), ETableOutput::Window));
    const TStandardResultsSummary summary = SummarizeStandardResults(Session().StandardResults());
    const int groups = summary.Groups;
    const int withoutBox = summary.WithoutBox;
    const double total = summary.TotalCriterion;

    if (FLastSearchCandidate) {
        TStandardSearchProgress progress;
        progress.CandidateNumber = FLastSearchCandidateNumber;
        progress.CandidateCount = FLastSearchCandidateCount;
        progress.Candidate = FLastSearchCandidate.get();
        FSearchCurrentBoxLabel->setText(
            FormatStandardSearchProgress(progress, Translate(QString::fromUtf8(StandardSearchProgressFormat))));
    } else {
        FSearchCurrentBoxLabel->clear();
    }
    if (Session().StandardResults().empty()) {
        FSearchStageLabel->setText(Translate(QStringLiteral("Поиск ещё не запущен")));
        FSearchBestLabel->setText(Translate(QStringLiteral("Лучший вариант: нет")));
    } else {
        FSearchStageLabel->setText(TranslateFormat(
            QStringLiteral("Поиск завершён. Совместимых групп: %d; групп без ящика: %d"), {groups, withoutBox}));
        const QString totalText = FormatPictureLocal(total, QStringLiteral("0.0000"));
        FSearchBestLabel->setText(
            withoutBox > 0
                ? TranslateFormat(QStringLiteral("Поиск для остальных изделий выполнен; суммарный критерий: %s"),
                                  {totalText})
                : TranslateFormat(QStringLiteral("Все выбранные изделия распределены; суммарный критерий: %s"),
                                  {totalText}));
    }
    if (FSearchStoppedKept >= 0)
        FSearchStageLabel->setText(
            TranslateFormat(QString::fromUtf8(StandardSearchStoppedFormat), {FSearchStoppedKept}));
    const QString reason = NoBoxReasonText(FSearchNoBoxReason);
    if (!reason.isEmpty() && withoutBox > 0 && groups == 0)
        FSearchBestLabel->setText(reason);
    FSearchBestLabel->setToolTip(reason);
}

TStandardSearchPage::~TStandardSearchPage() = default;

bool TStandardSearchPage::CheckBeforeNext()
{
    if (!Session().StandardResults().empty())
        return true;
    ShowInformation(window(), Translate(QStringLiteral("Сначала выполните стандартный поиск.")));
    return false;
}

void TStandardSearchPage::TaskChanged(ETaskChange Change)
{
    if (Change != ETaskChange::Replaced)
        return;
    FLastSearchCandidate.reset();
    FSearchStoppedKept = -1;
    FSearchNoBoxReason = TNoBoxReason();
}

void TStandardSearchPage::StartSearchClick()
{
    if (FShell.SearchRunning())
        return;
    try {
        RunStandardSearch();
        // A long search is not lost to a crash before the next step change.
        FShell.AutosaveAfterChange();
        const QString reason = NoBoxReasonText(FSearchNoBoxReason);
        if (!reason.isEmpty())
            ShowInformation(window(), Translate(QStringLiteral("Ни для одного изделия не найден ящик.")) +
                                          QLatin1Char(' ') + reason);
        // Grades the choice of the board left out, or why it chose none.
        if (!FBoardGradeNotes.isEmpty())
            ShowInformation(window(), FBoardGradeNotes.join(QLatin1Char('\n')));
    } catch (const std::exception &Error) {
        ShowError(window(),
                  Translate(QStringLiteral("Не удалось выполнить стандартный поиск: ")) + Translate(ErrorText(Error)));
    }
    FShell.FinishHeldClose();
}

void TStandardSearchPage::StopSearchClick()
{
    FSearchCancelled = true;
    FSearchStageLabel->setText(Translate(QStringLiteral("Остановка поиска...")));
    FStopSearchButton->setEnabled(false);
}

void TStandardSearchPage::RunStandardSearch()
{
    FSearchCancelled = false;
    FLastSearchCandidate.reset();
    FSearchStoppedKept = -1;
    FSearchNoBoxReason = TNoBoxReason();
    FBoardGradeNotes.clear();
    FSearchRunning = true;
    FStartSearchButton->setEnabled(false);
    FStopSearchButton->setEnabled(true);
    FShell.SearchStateChanged();
    {
        // However the search ends, the page and the wizard become usable again.
        const auto restore = qScopeGuard([this] {
            FSearchRunning = false;
            FStartSearchButton->setEnabled(true);
            FStopSearchButton->setEnabled(false);
            FShell.SearchStateChanged();
        });

        TStandardSearchOptions options;
        options.CatalogPath = FShell.StandardCatalogPath();
        options.IsCancelled = [this] { return FSearchCancelled; };
        const QString progressFormat = Translate(QString::fromUtf8(StandardSearchProgressFormat));
        options.Progress = [this, &progressFormat](const TStandardSearchProgress &Progress) {
            if (Progress.CandidateNumber == 1) {
                // The search has just emptied the standard results: the list shows none of them any more.
                FSearchResultsModel->SetTable(StandardSearchTable(Session(), ETableOutput::Window));
                FShell.NotifyPages(ETaskChange::ResultsCleared);
                FSearchProgress->setRange(0, Progress.CandidateCount);
            }
            FSearchProgress->setValue(Progress.CandidateNumber);
            // The candidate lives only while the search runs: the status line keeps a copy.
            FLastSearchCandidateNumber = Progress.CandidateNumber;
            FLastSearchCandidateCount = Progress.CandidateCount;
            if (Progress.Candidate)
                FLastSearchCandidate = std::make_unique<TStandardBoxCandidate>(*Progress.Candidate);
            FSearchCurrentBoxLabel->setText(FormatStandardSearchProgress(Progress, progressFormat));
            QCoreApplication::processEvents();
        };
        const TStandardSearchOutcome outcome = Quorvik::RunStandardSearch(Session(), options);
        FSearchNoBoxReason = outcome.NoBoxReason;
        FBoardGradeNotes = outcome.BoardGradeNotes;
    }
    Session().MarkModified();
    if (FSearchCancelled)
        FSearchStoppedKept = int(Session().StandardResults().size());
    Fill();
}

} // namespace Quorvik
