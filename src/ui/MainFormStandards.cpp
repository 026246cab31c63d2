// The standards step: the standards chosen in the standards catalogue program.

#include "ListView.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "PageControls.h"
#include "data/Integration.h"
#include "model/Localization.h"

#include <QPushButton>
#include <QTreeWidgetItem>
#include <algorithm>

namespace Quorvik {

void TMainForm::BuildStandardsPage()
{
    FStandardsPanel = NewPage("FStandardsPanel");
    QWidget *page = FStandardsPanel;
    FChooseStandardsButton =
        NewButton(page, "FChooseStandardsButton", QStringLiteral("Выбрать ГОСТы..."), QRect(26, 18, 155, 34));
    FRemoveStandardButton =
        NewButton(page, "FRemoveStandardButton", QStringLiteral("Удалить из расчёта"), QRect(193, 18, 165, 34));
    FStandardsList = NewListView(page, "FStandardsList",
                                 {{QStringLiteral("ГОСТ"), 155},
                                  {QStringLiteral("Название"), 260},
                                  {QStringLiteral("Категория продукции"), 170},
                                  {QStringLiteral("Статус"), 90},
                                  {QStringLiteral("Типоразмеров"), 90}},
                                 QRect(26, 64, 720, 400));
    connect(FChooseStandardsButton, &QPushButton::clicked, this, &TMainForm::ChooseStandardsClick);
    connect(FRemoveStandardButton, &QPushButton::clicked, this, &TMainForm::RemoveStandardClick);
}

void TMainForm::LayoutStandardsPage(const TPageSizes &Sizes)
{
    FStandardsList->setGeometry(26, 64, Sizes.M, Sizes.H - 80);
}

void TMainForm::ChooseStandardsClick()
{
    try {
        QString answer;
        // The catalogue program is the user's dialog; the window waits for it.
        if (!FIntegration->SelectStandards(answer))
            return;
        // A rejected answer leaves the standards as they were.
        TOwningList<TStandardSnapshot> chosen = ReadStandardsAnswer(answer);
        FSession->Standards() = std::move(chosen);
        FSession->MarkModified();
        FillStandardsList();
        WriteAutosave();
    } catch (const std::exception &Error) {
        ShowError(this, Translate(QStringLiteral("Не удалось выбрать ГОСТы: ")) + ErrorText(Error));
    }
}

void TMainForm::RemoveStandardClick()
{
    const TStandardSnapshot *selected = FStandardsList->ItemObject<TStandardSnapshot>(FStandardsList->Selected());
    if (!selected)
        return;
    TOwningList<TStandardSnapshot> &standards = FSession->Standards();
    const auto found = std::find_if(standards.begin(), standards.end(),
                                    [selected](const auto &Standard) { return Standard.get() == selected; });
    if (found == standards.end())
        return;
    standards.erase(found);
    FSession->MarkModified();
    FillStandardsList();
    AutosaveAfterChange();
}

void TMainForm::FillStandardsList()
{
    FStandardsList->setUpdatesEnabled(false);
    FStandardsList->Clear();
    for (const auto &standard : FSession->Standards())
        FStandardsList->AddItem({standard->Gost, standard->Name, standard->ProductCategory, standard->Status,
                                 QString::number(standard->SizeCount)},
                                -1, TListView::ObjectData(standard.get()));
    FStandardsList->setUpdatesEnabled(true);
}

} // namespace Quorvik
