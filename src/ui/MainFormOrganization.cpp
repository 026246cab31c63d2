// The organization step: the search box, the organization commands and the list of the legacy
// database's organizations; choosing a row makes that organization the task's.

#include "ListView.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "PageControls.h"
#include "data/LegacyData.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Quorvik {

void TMainForm::BuildOrganizationPage()
{
    FOrganizationPanel = NewPage("FOrganizationPanel");
    QWidget *page = FOrganizationPanel;
    NewLabel(page, QStringLiteral("Поиск организации"), QRect(26, 18, 220, 18));
    FOrganizationSearch = NewEdit(page, "FOrganizationSearch", QRect(26, 40, 400, 27));
    FAddOrganizationButton =
        NewButton(page, "FAddOrganizationButton", QStringLiteral("Добавить"), QRect(0, 36, 105, 34));
    FEditOrganizationButton =
        NewButton(page, "FEditOrganizationButton", QStringLiteral("Изменить"), QRect(0, 36, 105, 34));
    FDeleteOrganizationButton =
        NewButton(page, "FDeleteOrganizationButton", QStringLiteral("Удалить"), QRect(0, 36, 105, 34));
    FOrganizationList =
        NewListView(page, "FOrganizationList", {{QStringLiteral("Название"), 720}}, QRect(26, 82, 720, 400));

    connect(FOrganizationSearch, &QLineEdit::textChanged, this, [this] {
        try {
            FillOrganizationList();
        } catch (const std::exception &Error) {
            ShowError(this, ErrorText(Error));
        }
    });
    connect(FOrganizationList, &TListView::ItemSelected, this, &TMainForm::OrganizationSelected);
}

void TMainForm::LayoutOrganizationPage(const TPageSizes &Sizes)
{
    FOrganizationSearch->setGeometry(26, 40, Sizes.W - 404, 27);
    FAddOrganizationButton->move(Sizes.W - 358, 36);
    FEditOrganizationButton->move(Sizes.W - 243, 36);
    FDeleteOrganizationButton->move(Sizes.W - 128, 36);
    FOrganizationList->setGeometry(26, 82, Sizes.M, Sizes.H - 98);
}

void TMainForm::FillOrganizationList()
{
    // The items point into the loaded list, so they go before the list is read again.
    FOrganizationList->Clear();
    FLegacyData->LoadOrganizations(FLoadedOrganizations);

    const QString filter = FOrganizationSearch->text().trimmed().toLower();
    const TOrganizationSnapshot *chosen = FSession->Organization();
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

void TMainForm::OrganizationSelected(QTreeWidgetItem *Item)
{
    const TOrganizationSnapshot *organization = FOrganizationList->ItemObject<TOrganizationSnapshot>(Item);
    if (!organization)
        return;
    if (FSession->Organization() && FSession->Organization()->Id == organization->Id)
        return;
    FSession->SetOrganization(organization->Clone());
    FSession->Products().clear();
    FSession->MarkModified();
    try {
        FillProductList();
    } catch (const std::exception &Error) {
        ShowError(this, ErrorText(Error));
    }
    AutosaveAfterChange();
}

} // namespace Quorvik
