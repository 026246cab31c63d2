#pragma once
// The organization step: the search box, the organization commands and the list of the legacy
// database's organizations; choosing a row makes that organization the task's. Adding, renaming
// and deleting organizations write to the database at once.

#include "ui/wizard/WizardPage.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace Quorvik {

class TListView;

class TOrganizationPage : public TWizardPage
{
    Q_OBJECT
public:
    TOrganizationPage(IWizardShell &Shell, QWidget *Parent);

    void Start() override { FillOrganizationList(); }
    // The list is filled at start-up and after a reset; showing the page selects the task's choice.
    void Fill() override { SelectTaskOrganization(); }
    bool CheckBeforeNext() override;
    void LayoutPage(const TPageSizes &Sizes) override;
    void TaskChanged(ETaskChange Change) override;

    void FillOrganizationList();
    // Selects the task's organization in the list, or nothing when the task has none.
    void SelectTaskOrganization();
    void OrganizationSelected(QTreeWidgetItem *Item);
    void OrganizationSearchChanged();
    void AddOrganizationClick();
    void EditOrganizationClick();
    void DeleteOrganizationClick();

signals:
    // Another organization became the task's: its products are to be shown.
    void OrganizationChosen();

private:
    // Runs the organization dialog on Organization; what the user saved is stored in the database
    // and becomes the task's organization.
    void EditAndStoreOrganization(std::unique_ptr<TOrganizationSnapshot> Organization);

    TOwningList<TOrganizationSnapshot> FLoadedOrganizations;
    QLineEdit *FOrganizationSearch = nullptr;
    QPushButton *FAddOrganizationButton = nullptr;
    QPushButton *FEditOrganizationButton = nullptr;
    QPushButton *FDeleteOrganizationButton = nullptr;
    TListView *FOrganizationList = nullptr;
};

} // namespace Quorvik
