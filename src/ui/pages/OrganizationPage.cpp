#include "ui/pages/OrganizationPage.h"

#include "data/LegacyData.h"
#include "model/Localization.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/dialogs/OrganizationDialog.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PageControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace Quorvik {

TOrganizationPage::TOrganizationPage(IWizardShell &Shell, QWidget *Parent)
    : TWizardPage(Shell, wsOrganization, "FOrganizationPanel", Parent)
{
    NewLabel(this, QStringLiteral("Поиск организации"), QRect(26, 18, 220, 18));
    FOrganizationSearch = NewEdit(this, "FOrganizationSearch", QRect(26, 40, 400, 27));
    FAddOrganizationButton =
        NewButton(this, "FAddOrganizationButton", QStringLiteral("Добавить"), QRect(0, 36, 105, 34));
    FEditOrganizationButton =
        NewButton(this, "FEditOrganizationButton", QStringLiteral("Изменить"), QRect(0, 36, 105, 34));
    FDeleteOrganizationButton =
        NewButton(this, "FDeleteOrganizationButton", QStringLiteral("Удалить"), QRect(0, 36, 105, 34));
    FOrganizationList =
        NewListView(this, "FOrganizationList", {{QStringLiteral("Название"), 720}}, QRect(26, 82, 720, 400));

    connect(FOrganizationSearch, &QLineEdit::textChanged, this, &TOrganizationPage::OrganizationSearchChanged);
    connect(FOrganizationList, &TListView::ItemSelected, this, &TOrganizationPage::OrganizationSelected);
    connect(FAddOrganizationButton, &QPushButton::clicked, this, &TOrganizationPage::AddOrganizationClick);
    connect(FEditOrganizationButton, &QPushButton::clicked, this, &TOrganizationPage::EditOrganizationClick);
    connect(FDeleteOrganizationButton, &QPushButton::clicked, this, &TOrganizationPage::DeleteOrganizationClick);
}

void TOrganizationPage::LayoutPage(const TPageSizes &Sizes)
{
    FOrganizationSearch->setGeometry(26, 40, Sizes.W - 404, 27);
    FAddOrganizationButton->move(Sizes.W - 358, 36);
    FEditOrganizationButton->move(Sizes.W - 243, 36);
    FDeleteOrganizationButton->move(Sizes.W - 128, 36);
    FOrganizationList->setGeometry(26, 82, Sizes.M, std::max(MinimumListHeight, Sizes.H - 98));
}

bool TOrganizationPage::CheckBeforeNext()
{
    if (Session().Organization())
        return true;
    ShowInformation(window(), Translate(QStringLiteral("Выберите организацию.")));
    return false;
}

void TOrganizationPage::TaskChanged(ETaskChange Change)
{
    if (Change != ETaskChange::Reset)
        return;
    {
        const QSignalBlocker blocker(FOrganizationSearch);
        FOrganizationSearch->clear();
    }
    FillOrganizationList();
}

void TOrganizationPage::FillOrganizationList()
{
    // The items point into the loaded list, so they go before the list is read again.
    FOrganizationList->Clear();
    FShell.LegacyData().LoadOrganizations(FLoadedOrganizations);

    const QString filter = FOrganizationSearch->text().trimmed().toLower();
    const TOrganizationSnapshot *chosen = Session().Organization();
    FOrganizationList->setUpdatesEnabled(false);
    QTreeWidgetItem *selected = nullptr;
    for (const auto &organization : FLoadedOrganizations) {
        if (!filter.isEmpty() && !organization->Name.toLower().contains(filter))
            continue;
        QTreeWidgetItem *item =
            FOrganizationList->AddItem({organization->Name}, -1, TListView::ObjectData(organization.get()));
        if (chosen && chosen->Id == organization->Id && !selected)
            selected = item;
    }
    FOrganizationList->setUpdatesEnabled(true);
    if (selected)
        FOrganizationList->SetSelected(selected);
}

void TOrganizationPage::SelectTaskOrganization()
{
    const TOrganizationSnapshot *chosen = Session().Organization();
    QTreeWidgetItem *item = nullptr;
    for (int i = 0; chosen && !item && i < FOrganizationList->Count(); ++i) {
        const auto *organization = FOrganizationList->ItemObject<TOrganizationSnapshot>(FOrganizationList->Item(i));
        if (organization && organization->Id == chosen->Id)
            item = FOrganizationList->Item(i);
    }
    FOrganizationList->SetSelected(item);
}

void TOrganizationPage::OrganizationSelected(QTreeWidgetItem *Item)
{
    const TOrganizationSnapshot *organization = FOrganizationList->ItemObject<TOrganizationSnapshot>(Item);
    if (!organization)
        return;
    if (Session().Organization() && Session().Organization()->Id == organization->Id)
        return;
    Session().SetOrganization(organization->Clone());
    Session().Products().clear();
    Session().MarkModified();
    emit OrganizationChosen();
    FShell.AutosaveAfterChange();
}

void TOrganizationPage::OrganizationSearchChanged()
{
    try {
        FillOrganizationList();
    } catch (const std::exception &Error) {
        ShowError(window(), ErrorText(Error));
    }
}

void TOrganizationPage::AddOrganizationClick()
{
    EditAndStoreOrganization(std::make_unique<TOrganizationSnapshot>());
}

void TOrganizationPage::EditOrganizationClick()
{
    const TOrganizationSnapshot *selected =
        FOrganizationList->ItemObject<TOrganizationSnapshot>(FOrganizationList->Selected());
    if (selected)
        EditAndStoreOrganization(selected->Clone());
}

void TOrganizationPage::EditAndStoreOrganization(std::unique_ptr<TOrganizationSnapshot> Organization)
{
    try {
        if (!EditOrganizationDialog(*Organization, window()))
            return;
        FShell.LegacyData().SaveOrganization(*Organization);
        Session().SetOrganization(std::move(Organization));
        FillOrganizationList();
        FShell.AutosaveAfterChange();
    } catch (const std::exception &Error) {
        ShowError(window(), ErrorText(Error));
    }
}

void TOrganizationPage::DeleteOrganizationClick()
{
    const TOrganizationSnapshot *selected =
        FOrganizationList->ItemObject<TOrganizationSnapshot>(FOrganizationList->Selected());
    if (!selected)
        return;
    if (!AskWarning(window(), Translate(QStringLiteral("Удалить организацию и все принадлежащие ей изделия?"))))
        return;
    try {
        const int id = selected->Id;
        FShell.LegacyData().DeleteOrganization(id, true);
        const bool wasTheTasks = Session().Organization() && Session().Organization()->Id == id;
        // The task of a deleted organization is gone with it.
        if (wasTheTasks)
            Session().StartNewTask();
        FillOrganizationList();
        if (wasTheTasks)
            FShell.AutosaveAfterChange();
    } catch (const std::exception &Error) {
        ShowError(window(), ErrorText(Error));
    }
}

} // namespace Quorvik
