// The improvement choice step: the standard groups to start the random search from, the products
// of the chosen group and their packing diagrams.

#include "ListView.h"
#include "MainForm.h"
#include "PageControls.h"
#include "PaintBox.h"

#include <QLabel>
#include <QPushButton>

namespace Quorvik {

void TMainForm::BuildImprovementPage()
{
    FImprovementPanel = NewPage("FImprovementPanel");
    QWidget *page = FImprovementPanel;
    FImprovementSummaryLabel = NewHeading(page, QStringLiteral("Выберите стандартный ящик - начальную точку улучшения"),
                                          QRect(26, 18, 600, 24), 11, AccentColor, "FImprovementSummaryLabel");
    FImproveBoxButton = NewButton(page, "FImproveBoxButton", QStringLiteral("Улучшить ящик..."), QRect(0, 10, 166, 34));
    FImproveBoxButton->setEnabled(false);
    FImprovementGroupsList = NewListView(page, "FImprovementGroupsList",
                                         {{QStringLiteral("Группа / ГОСТ"), 230},
                                          {QStringLiteral("Размеры, мм"), 150},
                                          {QStringLiteral("Критерий"), 90}},
                                         QRect(26, 58, 360, 200));
    FImprovementProductsLabel = NewHeading(page, QStringLiteral("Изделия выбранного ящика"), QRect(26, 270, 360, 24),
                                           10, Qt::white, "FImprovementProductsLabel");
    FImprovementProductsList = NewListView(page, "FImprovementProductsList",
                                           {{QStringLiteral("№"), 60},
                                            {QStringLiteral("Название"), 190},
                                            {QStringLiteral("Тип"), 90},
                                            {QStringLiteral("В ящике"), 80}},
                                           QRect(26, 298, 360, 150));
    FImprovementLayoutPaintBox = new TPaintBox(page);
    FImprovementLayoutPaintBox->setObjectName(QStringLiteral("FImprovementLayoutPaintBox"));
    FImprovementLayoutPaintBox->setGeometry(402, 58, 400, 300);
    FImprovementInfoLabel = NewLabel(page, QStringLiteral("Выберите стандартный ящик и проверьте укладки его изделий."),
                                     QRect(402, 366, 400, 76), "FImprovementInfoLabel");
    SetWordWrap(FImprovementInfoLabel);
}

void TMainForm::LayoutImprovementPage(const TPageSizes &Sizes)
{
    const int W = Sizes.W;
    const int H = Sizes.H;
    const int S = Sizes.S;
    FImprovementSummaryLabel->setGeometry(26, 18, W - 240, 24);
    FImproveBoxButton->move(W - 192, 10);
    FImprovementGroupsList->setGeometry(26, 58, S, (H - 110) / 2);
    const int labelTop = FImprovementGroupsList->geometry().bottom() + 1 + 12;
    FImprovementProductsLabel->setGeometry(26, labelTop, S, 24);
    FImprovementProductsList->setGeometry(26, labelTop + 28, S, H - labelTop - 44);
    FImprovementLayoutPaintBox->setGeometry(S + 42, 58, W - S - 68, H - 146);
    FImprovementInfoLabel->setGeometry(S + 42, FImprovementLayoutPaintBox->geometry().bottom() + 1 + 8, W - S - 68, 76);
}

} // namespace Quorvik
