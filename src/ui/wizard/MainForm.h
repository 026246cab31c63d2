#pragma once
// The wizard window: header, step list, content area with the twelve step pages, navigation bar
// and main menu. It owns the session of the run and the legacy database store, shows one step
// page at a time, checks a page when the user goes on from it (going back is never refused), and
// keeps the whole task in the automatic save so that the next start continues where this one
// stopped.
//
// The window is the shell (start-up, navigation, project commands, automatic save, language,
// help) in MainForm.cpp, MainFormNavigation.cpp and MainFormProject.cpp; each step is a page
// class of its own (ui/pages), registered once in the constructor.

#include "model/Models.h"
#include "ui/wizard/WizardShell.h"

#include <QMainWindow>
#include <QPixmap>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;

namespace Quorvik {

class IVelinorIntegration;
class TLegacyDataStore;
class TWizardPage;
struct TPageSizes;

class TMainForm : public QMainWindow, public IWizardShell
{
    Q_OBJECT
public:
    // Builds the window and runs the start-up: the legacy database is opened, the automatic
    // save restored, the legacy settings imported once and the organization list filled; an
    // error there is shown and the window opens all the same.
    explicit TMainForm(QWidget *Parent = nullptr);
    ~TMainForm() override;

    // What the pages ask of the window.
    TQuorvikSession &Session() override { return *FSession; }
    TLegacyDataStore &LegacyData() override { return *FLegacyData; }
    IVelinorIntegration &Integration() override { return *FIntegration; }
    int PreferredBoxTypePosition() const override { return FPreferredBoxTypePosition; }
    QString StandardCatalogPath() const override { return FStandardCatalogPath; }
    std::function<int(int, int)> RandomSearchSource() const override { return FRandomSearchSource; }
    QString HandOffFolder() const override;
    void WriteAutosave() override;
    // WriteAutosave after a change of the task; a failure is shown in an error box.
    void AutosaveAfterChange() override;
    void DropInvalidStoredResults() override;
    // A step change made by the navigation: the new step, MarkModified, ShowCurrentStep and the
    // automatic save, whose failure is shown.
    void MoveToStep(TQuorvikWizardStep Step) override;
    void NotifyPages(ETaskChange Change) override;
    void SearchStateChanged() override;
    bool SearchRunning() const override;
    void FinishHeldClose() override;

    // The page of a step, and the first page of a class.
    TWizardPage *Page(TQuorvikWizardStep Step) const;
    template <typename T> T *FindPage() const
    {
        for (TWizardPage *page : FPages)
            if (auto *found = dynamic_cast<T *>(page))
                return found;
        return nullptr;
    }

    // The shell.
    void ShowCurrentStep();
    bool CommitCurrentStep(bool ShowMessages);
    void GoNext();
    void GoBack();
    // A click on the step list's item Index (counted from 0).
    void StepListClick(int Index);
    bool ConfirmDiscardChanges();
    void NewProject();
    void ResetTask();
    void OpenProject();
    // Opens a project file (the command line's, or the one chosen in the open dialog).
    void OpenProjectFile(const QString &FileName);
    // Opens a project file as an unsaved copy, without its file name: "Сохранить" asks for a name,
    // so that a shipped example is never written over.
    void OpenProjectCopy(const QString &FileName);
    bool SaveProject(bool SaveAs);
    void RestoreAutosave();
    void ImportLegacySettingsOnce();
    void FillStepList();
    void ApplyInterfaceLanguage();
    void OpenUserGuide();
    void ShowAboutBox();
    void LanguageMenuClick(const QString &FileName);
    void LayoutPages();
    // The reports of the standard result and of the improvement, as their pages' buttons write them.
    void WriteStandardReport();
    void WriteImprovementReport();

    // The automatic save file and the import marker in the per-user data folder. The backup beside
    // the automatic save holds the last run's task once a task from elsewhere (an opened file, a new
    // task, a start without the database) has replaced it.
    static QString AutosavePath();
    static QString AutosaveBackupPath();
    // Where an automatic save that cannot be read is moved at start-up: "last-session.unreadable"
    // beside it, numbered from 2 when that name is taken.
    static QString UnreadableAutosavePath();
    static QString ImportMarkerPath();
    // help/manual-<language>.html beside the program.
    static QString UserGuidePath();

    // The size catalogue of the standard search (empty: the one beside the program) and the random
    // integers of the random search (empty: a generator seeded from the clock at every start).
    void SetStandardCatalogPath(const QString &Path) { FStandardCatalogPath = Path; }
    void SetRandomSearchSource(std::function<int(int, int)> Source) { FRandomSearchSource = std::move(Source); }

protected:
    void closeEvent(QCloseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // Construction.
    void BuildHeader();
    void BuildMenu();
    void BuildStepList();
    void BuildContent();
    void BuildPages();
    void BuildNavigationBar();
    void BuildLanguageMenu();
    void RunStartupBlock();
    // Adds the page of the next step.
    void AddPage(TWizardPage *Page);

    // Starts the task anew (New and Reset): the session, the pages' memory of the old task and the
    // older program's current settings.
    void StartNewTask();
    void UpdateCaption();
    // Marks results that no longer answer the task: a line above the pages that show them and a
    // note in the status line, both naming what has changed since the search.
    void UpdateStaleResultsMarks();
    void SelectStepListItem(int Index);
    // While a search runs, the actions that would replace or change the task it reads are held off;
    // closing the window stops the search and closes once it has ended.
    void UpdateSearchLock();
    bool HoldCloseWhileSearching();
    // Copies the automatic save to its backup; raises when that cannot be written.
    static void KeepAutosaveBackup();
    // Moves an automatic save that cannot be read aside and tells the user why and where to.
    void KeepUnreadableAutosave(const QString &Reason);

    // The session of the run and the legacy database.
    std::unique_ptr<TQuorvikSession> FSession;
    std::unique_ptr<TLegacyDataStore> FLegacyData;
    // The session holds the task of the automatic save (restored from it or written to it).
    bool FSessionFromAutosave = false;
    int FPreferredBoxTypePosition = 1;
    // Catalogue pickers: the catalogue programs (created with the window).
    std::unique_ptr<IVelinorIntegration> FIntegration;
    bool FStepListUpdating = false;
    QString FStandardCatalogPath;
    std::function<int(int, int)> FRandomSearchSource;
    bool FCloseAfterSearch = false;

    // The twelve pages, in step order.
    std::vector<TWizardPage *> FPages;

    // Header.
    QWidget *FHeaderPanel = nullptr;
    QLabel *FHeaderImage = nullptr;
    QLabel *FStepLabel = nullptr;
    QLabel *FTitleLabel = nullptr;
    QLabel *FDescriptionLabel = nullptr;
    // Step list with its twelve icons.
    QListWidget *FStepList = nullptr;
    QList<QPixmap> FStepImages;
    // Content and navigation.
    QWidget *FContentPanel = nullptr;
    QLabel *FStaleResultsLabel = nullptr; // above the content, on the pages of out-of-date results
    QWidget *FNavigationPanel = nullptr;
    QLabel *FStatusLabel = nullptr; // the status line, between "Сброс" and "< Назад"
    QPushButton *FBackButton = nullptr;
    QPushButton *FNextButton = nullptr;
    QPushButton *FCancelButton = nullptr;
    // Main menu.
    QMenuBar *FMainMenu = nullptr;
    QMenu *FFileMenu = nullptr;
    QMenu *FLanguageMenu = nullptr;
    QMenu *FHelpMenu = nullptr;
    QActionGroup *FLanguageGroup = nullptr;
    QAction *FNewMenuItem = nullptr;
    QAction *FOpenMenuItem = nullptr;
    QAction *FSaveMenuItem = nullptr;
    QAction *FSaveAsMenuItem = nullptr;
    QAction *FExitMenuItem = nullptr;
    QAction *FUserGuideMenuItem = nullptr;
    QAction *FAboutMenuItem = nullptr;
};

} // namespace Quorvik
