// The standards step: the standards chosen in the standards catalogue program.

#include "ListView.h"
#include "MainForm.h"
#include "PageControls.h"

#include <QPushButton>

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
}

void TMainForm::LayoutStandardsPage(const TPageSizes &Sizes)
{
    FStandardsList->setGeometry(26, 64, Sizes.M, Sizes.H - 80);
}

} // namespace Quorvik
