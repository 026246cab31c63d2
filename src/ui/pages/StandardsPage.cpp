#include "ui/pages/StandardsPage.h"

#include "data/Integration.h"
#include "model/Localization.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PageControls.h"

#include <QPushButton>
#include <algorithm>

namespace Quorvik {

TStandardsPage::TStandardsPage(IWizardShell &Shell, QWidget *Parent)
    : TWizardPage(Shell, wsStandards, "FStandardsPanel", Parent)
{
    FChooseStandardsButton =
        NewButton(this, "FChooseStandardsButton", QStringLiteral("Выбрать ГОСТы..."), QRect(26, 18, 155, 34));
    FRemoveStandardButton =
        NewButton(this, "FRemoveStandardButton", QStringLiteral("Удалить из расчёта"), QRect(193, 18, 165, 34));
    FStandardsList = NewListView(this, "FStandardsList",
                                 {{QStringLiteral("ГОСТ"), 155},
                                  {QStringLiteral("Название"), 260},
                                  {QStringLiteral("Категория продукции"), 170},
                                  {QStringLiteral("Статус"), 90},
                                  {QStringLiteral("Типоразмеров"), 90}},
                                 QRect(26, 64, 720, 400));
    connect(FChooseStandardsButton, &QPushButton::clicked, this, &TStandardsPage::ChooseStandardsClick);
    connect(FRemoveStandardButton, &QPushButton::clicked, this, &TStandardsPage::RemoveStandardClick);
}

void TStandardsPage::LayoutPage(const TPageSizes &Sizes)
{
    FStandardsList->setGeometry(26, 64, Sizes.M, std::max(MinimumListHeight, Sizes.H - 80));
}

bool TStandardsPage::CheckBeforeNext()
{
    if (!Session().Standards().empty())
        return true;
    ShowInformation(window(), Translate(QStringLiteral("Выберите хотя бы один ГОСТ.")));
    return false;
}

void TStandardsPage::ChooseStandardsClick()
{
    try {
        QString answer;
        // The catalogue program is the user's dialog; the window waits for it.
        if (!FShell.Integration().SelectStandards(answer))
            return;
        // A rejected answer leaves the standards as they were.
        TOwningList<TStandardSnapshot> chosen = ReadStandardsAnswer(answer);
        Session().Standards() = std::move(chosen);
        Session().MarkModified();
        FillStandardsList();
        FShell.WriteAutosave();
    } catch (const std::exception &Error) {
        ShowError(window(), Translate(QStringLiteral("Не удалось выбрать ГОСТы: ")) + ErrorText(Error));
    }
}

void TStandardsPage::RemoveStandardClick()
{
    const TStandardSnapshot *selected = FStandardsList->ItemObject<TStandardSnapshot>(FStandardsList->Selected());
    if (!selected)
        return;
    TOwningList<TStandardSnapshot> &standards = Session().Standards();
    const auto found = std::find_if(standards.begin(), standards.end(),
                                    [selected](const auto &Standard) { return Standard.get() == selected; });
    if (found == standards.end())
        return;
    standards.erase(found);
    Session().MarkModified();
    FillStandardsList();
    FShell.AutosaveAfterChange();
}

void TStandardsPage::FillStandardsList()
{
    FStandardsList->setUpdatesEnabled(false);
    FStandardsList->Clear();
    for (const auto &standard : Session().Standards())
        FStandardsList->AddItem({standard->Gost, standard->Name, standard->ProductCategory, standard->Status,
                                 QString::number(standard->SizeCount)},
                                -1, TListView::ObjectData(standard.get()));
    FStandardsList->setUpdatesEnabled(true);
}

} // namespace Quorvik
