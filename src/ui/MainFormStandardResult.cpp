// The standard result step: the groups of the standard search, the products of the selected
// group and the packing diagram of the selected product, with the report and hand-off buttons.

#include "ListView.h"
#include "MainForm.h"
#include "PageControls.h"
#include "PaintBox.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace Quorvik {

void TMainForm::BuildStandardResultPage()
{
    FStandardResultPanel = NewPage("FStandardResultPanel");
    QWidget *page = FStandardResultPanel;
    FResultSummaryLabel = NewHeading(page, QString(), QRect(26, 8, 480, 42), 11, AccentColor, "FResultSummaryLabel");
    SetWordWrap(FResultSummaryLabel);
    FReportButton = NewButton(page, "FReportButton", QStringLiteral("Отчет"), QRect(0, 10, 110, 34));
    FReportButton->setEnabled(false);
    FGravantelButton = NewButton(page, "FGravantelButton", QStringLiteral("Укладка на поддон"), QRect(0, 10, 186, 34));
    FGravantelButton->setEnabled(false);
    FLoadButton = NewButton(page, "FLoadButton", QStringLiteral("Максимальная нагрузка"), QRect(0, 50, 166, 34));
    FLoadButton->setProperty("tag", 0);
    FOrderCostButton =
        NewButton(page, "FOrderCostButton", QStringLiteral("Рассчитать стоимость заказа"), QRect(0, 50, 210, 34));
    FOrderCostButton->setProperty("tag", 1);
    FTechCardButton = NewButton(page, "FTechCardButton", QStringLiteral("Техкарта"), QRect(0, 50, 104, 34));
    FTechCardButton->setProperty("tag", 2);
    FGravantelStatusLabel = NewLabel(page, QString(), QRect(26, 54, 300, 16), "FGravantelStatusLabel");
    FGravantelStatusLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    FResultGroupsList = NewListView(page, "FResultGroupsList",
                                    {{QStringLiteral("Группа / ГОСТ"), 260},
                                     {QStringLiteral("Размеры, мм"), 180},
                                     {QStringLiteral("Критерий"), 110},
                                     {QStringLiteral("Стоимость"), 110}},
                                    QRect(26, 96, 360, 200));
    FResultDetailLabel = NewHeading(page, QStringLiteral("Изделия в выбранной группе"), QRect(26, 308, 218, 24), 10,
                                    Qt::white, "FResultDetailLabel");
    FResultProductViewModeCombo =
        NewDropDownList(page, "FResultProductViewModeCombo", {QStringLiteral("Таблица"), QStringLiteral("Значки")},
                        QRect(254, 305, 132, 28));
    FResultProductsList = NewListView(page, "FResultProductsList",
                                      {{QStringLiteral("№"), 70},
                                       {QStringLiteral("Название"), 260},
                                       {QStringLiteral("Тип"), 120},
                                       {QStringLiteral("Размеры, мм"), 190},
                                       {QStringLiteral("Масса, г"), 100},
                                       {QStringLiteral("В ящике"), 85}},
                                      QRect(26, 336, 360, 150));
    FResultProductsList->SetLargeImages(FProductImages, QSize(72, 60));
    FLayoutPaintBox = new TPaintBox(page);
    FLayoutPaintBox->setObjectName(QStringLiteral("FLayoutPaintBox"));
    FLayoutPaintBox->setGeometry(402, 96, 400, 300);
    FLayoutInfoLabel = NewLabel(page, QStringLiteral("Выберите изделие для просмотра схемы."), QRect(402, 404, 400, 62),
                                "FLayoutInfoLabel");
    SetWordWrap(FLayoutInfoLabel);

    connect(FResultProductViewModeCombo, &QComboBox::currentIndexChanged, this,
            [this] { ApplyProductViewMode(FResultProductsList, FResultProductViewModeCombo); });
}

void TMainForm::LayoutStandardResultPage(const TPageSizes &Sizes)
{
    const int W = Sizes.W;
    const int H = Sizes.H;
    const int S = Sizes.S;
    FResultSummaryLabel->setGeometry(26, 8, W - 374, 42);
    FReportButton->move(W - 334, 10);
    FGravantelButton->move(W - 212, 10);
    FLoadButton->move(W - 526, 50);
    FOrderCostButton->move(W - 350, 50);
    FTechCardButton->move(W - 130, 50);
    FGravantelStatusLabel->setGeometry(26, 54, W - 570, 16);
    FResultGroupsList->setGeometry(26, 96, S, (H - 148) / 2);
    const int detailTop = FResultGroupsList->geometry().bottom() + 1 + 12;
    FResultDetailLabel->setGeometry(26, detailTop, S - 142, 24);
    FResultProductViewModeCombo->move(S - 106, detailTop - 3);
    FResultProductsList->setGeometry(26, detailTop + 28, S, H - detailTop - 44);
    FLayoutPaintBox->setGeometry(S + 42, 96, W - S - 68, H - 170);
    FLayoutInfoLabel->setGeometry(S + 42, FLayoutPaintBox->geometry().bottom() + 1 + 8, W - S - 68, 62);
}

} // namespace Quorvik
