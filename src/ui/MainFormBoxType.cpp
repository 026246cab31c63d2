// The box type step: the constructions of the box-type catalogue with a preview and details.

#include "ListView.h"
#include "MainForm.h"
#include "PageControls.h"

#include <QLabel>
#include <QPushButton>

namespace Quorvik {

void TMainForm::BuildBoxTypePage()
{
    FBoxTypePanel = NewPage("FBoxTypePanel");
    QWidget *page = FBoxTypePanel;
    FChosenBoxTypeLabel = NewHeading(page, QStringLiteral("Тип ящика не выбран"), QRect(26, 16, 720, 28), 12, Qt::white,
                                     "FChosenBoxTypeLabel");
    FBoxTypeList = NewListView(page, "FBoxTypeList",
                               {{QStringLiteral("FEFCO"), 72},
                                {QStringLiteral("Название"), 175},
                                {QStringLiteral("Семейство"), 105},
                                {QStringLiteral("Длина заготовки"), 150},
                                {QStringLiteral("Ширина заготовки"), 150}},
                               QRect(26, 52, 400, 400));
    FBoxTypePreview = new QLabel(page);
    FBoxTypePreview->setObjectName(QStringLiteral("FBoxTypePreview"));
    FBoxTypePreview->setAlignment(Qt::AlignCenter);
    FBoxTypePreview->setGeometry(0, 52, 300, 210);
    FBoxTypeDetailsLabel = NewLabel(page, QString(), QRect(0, 278, 300, 125), "FBoxTypeDetailsLabel");
    SetWordWrap(FBoxTypeDetailsLabel);
    FChooseBoxTypeButton =
        NewButton(page, "FChooseBoxTypeButton", QStringLiteral("Выбрать тип"), QRect(0, 416, 150, 36));
}

void TMainForm::LayoutBoxTypePage(const TPageSizes &Sizes)
{
    FChosenBoxTypeLabel->setGeometry(26, 16, Sizes.M, 28);
    FBoxTypeList->setGeometry(26, 52, Sizes.W - 380, Sizes.H - 68);
    FBoxTypePreview->move(Sizes.W - 330, 52);
    FBoxTypeDetailsLabel->move(Sizes.W - 330, 278);
    FChooseBoxTypeButton->move(Sizes.W - 330, 416);
}

} // namespace Quorvik
