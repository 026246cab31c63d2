// The final result step: the standard box and the improved box side by side, the choice between
// them, the products of the group and their packing diagrams in both boxes.

#include "ListView.h"
#include "MainForm.h"
#include "PageControls.h"
#include "PaintBox.h"
#include "model/Localization.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Quorvik {

namespace {

// A tab of the diagram pages: a caption at the top and the paint box under it.
QWidget *NewDiagramTab(const char *Name, const QString &Caption, const char *CaptionName, const char *PaintBoxName,
                       QLabel *&CaptionLabel, TPaintBox *&PaintBox)
{
    auto *tab = new QWidget();
    tab->setObjectName(QString::fromLatin1(Name));
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CaptionLabel = NewHeading(tab, Caption, QRect(0, 0, 100, 28), 10, Qt::black, CaptionName);
    CaptionLabel->setFixedHeight(28);
    PaintBox = new TPaintBox(tab);
    PaintBox->setObjectName(QString::fromLatin1(PaintBoxName));
    column->addWidget(CaptionLabel);
    column->addWidget(PaintBox, 1);
    return tab;
}

} // namespace

void TMainForm::BuildFinalResultPage()
{
    FFinalResultPanel = NewPage("FFinalResultPanel");
    QWidget *page = FFinalResultPanel;
    FFinalImprovementLabel =
        NewHeading(page, QString(), QRect(26, 12, 455, 32), 15, AccentColor, "FFinalImprovementLabel");
    FFinalReportButton = NewButton(page, "FFinalReportButton", QStringLiteral("Отчет"), QRect(0, 10, 110, 34));
    FFinalGravantelButton =
        NewButton(page, "FFinalGravantelButton", QStringLiteral("Укладка на поддон"), QRect(0, 10, 186, 34));
    FFinalLoadButton =
        NewButton(page, "FFinalLoadButton", QStringLiteral("Максимальная нагрузка"), QRect(0, 50, 166, 34));
    FFinalLoadButton->setProperty("tag", 0);
    FFinalOrderCostButton =
        NewButton(page, "FFinalOrderCostButton", QStringLiteral("Рассчитать стоимость заказа"), QRect(0, 50, 210, 34));
    FFinalOrderCostButton->setProperty("tag", 1);
    FFinalTechCardButton = NewButton(page, "FFinalTechCardButton", QStringLiteral("Техкарта"), QRect(0, 50, 104, 34));
    FFinalTechCardButton->setProperty("tag", 2);

    FFinalComparisonList = NewListView(page, "FFinalComparisonList",
                                       {{QStringLiteral("Параметр"), 190},
                                        {QStringLiteral("Стандартный"), 150},
                                        {QStringLiteral("Улучшенный"), 150},
                                        {QStringLiteral("Разница"), 120},
                                        {QStringLiteral("Разница, %"), 120}},
                                       QRect(26, 96, 720, 125));
    FFinalComparisonList->SetHideSelection(true);
    FFinalProductsLabel = NewHeading(page, QStringLiteral("Изделия выбранной группы"), QRect(26, 237, 218, 24), 10,
                                     Qt::white, "FFinalProductsLabel");
    FFinalProductViewModeCombo =
        NewDropDownList(page, "FFinalProductViewModeCombo", {QStringLiteral("Таблица"), QStringLiteral("Значки")},
                        QRect(254, 233, 132, 28));
    FFinalProductsList = NewListView(page, "FFinalProductsList",
                                     {{QStringLiteral("№"), 70},
                                      {QStringLiteral("Название"), 220},
                                      {QStringLiteral("Тип"), 110},
                                      {QStringLiteral("Размеры, мм"), 170},
                                      {QStringLiteral("Масса, г"), 90},
                                      {QStringLiteral("В ящике"), 80}},
                                     QRect(26, 267, 360, 150));
    FFinalProductsList->SetLargeImages(FProductImages, QSize(72, 60));
    FFinalStandardRadio = NewRadioButton(page, "FFinalStandardRadio", QStringLiteral("Итоговый вариант: стандартный"),
                                         QRect(402, 233, 220, 28));
    FFinalImprovedRadio =
        NewRadioButton(page, "FFinalImprovedRadio", QStringLiteral("улучшенный"), QRect(628, 233, 130, 28));

    FFinalLayoutPages = new QTabWidget(page);
    FFinalLayoutPages->setObjectName(QStringLiteral("FFinalLayoutPages"));
    FFinalSourceTab = NewDiagramTab("FFinalSourceTab", QStringLiteral("Стандартный ящик"), "FFinalSourceCaption",
                                    "FFinalSourcePaintBox", FFinalSourceCaption, FFinalSourcePaintBox);
    FFinalImprovedTab =
        NewDiagramTab("FFinalImprovedTab", QStringLiteral("Улучшенный нестандартный ящик"), "FFinalImprovedCaption",
                      "FFinalImprovedPaintBox", FFinalImprovedCaption, FFinalImprovedPaintBox);
    FFinalLayoutPages->addTab(FFinalSourceTab, Translate(QStringLiteral("Исходный ящик")));
    FFinalLayoutPages->addTab(FFinalImprovedTab, Translate(QStringLiteral("Улучшенный ящик")));
    FFinalLayoutPages->setCurrentWidget(FFinalImprovedTab);
    FFinalLayoutPages->setGeometry(402, 267, 400, 200);

    connect(FFinalProductViewModeCombo, &QComboBox::currentIndexChanged, this,
            [this] { ApplyProductViewMode(FFinalProductsList, FFinalProductViewModeCombo); });
}

void TMainForm::LayoutFinalResultPage(const TPageSizes &Sizes)
{
    const int W = Sizes.W;
    const int H = Sizes.H;
    const int S = Sizes.S;
    FFinalImprovementLabel->setGeometry(26, 12, W - 400, 32);
    FFinalReportButton->move(W - 334, 10);
    FFinalGravantelButton->move(W - 212, 10);
    FFinalLoadButton->move(W - 526, 50);
    FFinalOrderCostButton->move(W - 350, 50);
    FFinalTechCardButton->move(W - 130, 50);
    FFinalComparisonList->setGeometry(26, 96, Sizes.M, std::clamp((H - 300) / 2, 125, 180));
    const int T = FFinalComparisonList->geometry().bottom() + 1;
    FFinalProductsLabel->setGeometry(26, T + 16, S - 142, 24);
    FFinalProductViewModeCombo->move(S - 106, T + 12);
    FFinalProductsList->setGeometry(26, T + 46, S, H - T - 58);
    FFinalStandardRadio->move(S + 42, T + 12);
    FFinalImprovedRadio->move(S + 268, T + 12);
    FFinalLayoutPages->setGeometry(S + 42, T + 46, W - S - 68, H - T - 58);
}

} // namespace Quorvik
