#include "ui/pages/FinalResultPage.h"
#include "ui/widgets/TransportViews.h"

#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "output/LayoutDiagram.h"
#include "pagelogic/ResultViews.h"
#include "search/LayoutDetails.h"
#include "search/TransportTexts.h"
#include "ui/widgets/HandOffBar.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PageControls.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/ProductPictures.h"
#include "ui/widgets/ProductRows.h"
#include "ui/wizard/HandOffCommands.h"
#include "ui/wizard/ReportCommands.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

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

TFinalResultPage::TFinalResultPage(IWizardShell &Shell, QWidget *Parent)
    : TWizardPage(Shell, wsFinalResult, "FFinalResultPanel", Parent)
{
    QWidget *page = this;
    FProductImages = ProductTypeImages();
    FFinalImprovementLabel =
        NewHeading(page, QString(), QRect(26, 12, 455, 32), 15, AccentColor, "FFinalImprovementLabel");
    FFinalHandOffBar = new THandOffBar(page, "Final");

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
        NewDropDownList(page, "FFinalProductViewModeCombo", ProductViewModeItems(), QRect(254, 233, 132, 28));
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
    connect(FFinalProductsList, &TListView::ItemSelected, this, [this](QTreeWidgetItem *Item) {
        if (auto *product = FFinalProductsList->ItemObject<TProductSnapshot>(Item))
            FinalProductSelected(product);
    });
    connect(FFinalProductsList, &TListView::ItemDoubleClicked, this,
            [this](QTreeWidgetItem *Item) { ViewResultProduct(window(), FFinalProductsList, Item); });
    connect(FFinalStandardRadio, &QRadioButton::clicked, this, &TFinalResultPage::FinalKindClick);
    connect(FFinalImprovedRadio, &QRadioButton::clicked, this, &TFinalResultPage::FinalKindClick);
    for (TPaintBox *paintBox : {FFinalSourcePaintBox, FFinalImprovedPaintBox})
        paintBox->SetOnPaint([this, paintBox](QPainter &Painter, const QRect &ClientRect) {
            PaintFinalLayout(paintBox, Painter, ClientRect);
        });
    connect(FFinalHandOffBar, &THandOffBar::ReportClicked, this,
            [this] { WriteReportOfKind(window(), Session(), true); });
    connect(FFinalHandOffBar, &THandOffBar::PalletLoadingClicked, this, [this] {
        if (!SendBoxToPalletLoading(window(), FShell, HandOffBox()))
            FFinalHandOffBar->UpdatePalletLoadingButton(true);
    });
    connect(FFinalHandOffBar, &THandOffBar::SiblingClicked, this, [this](int Kind) {
        if (!SendBoxToSiblingProgram(window(), FShell, HandOffBox(), Kind))
            FFinalHandOffBar->UpdateSiblingButtons(Session().SelectedStandardResult() && Session().ImprovedResult());
    });
}

TBoxResult *TFinalResultPage::HandOffBox()
{
    return FFinalImprovedRadio->isChecked() ? Session().ImprovedResult() : Session().SelectedStandardResult();
}

void TFinalResultPage::LayoutPage(const TPageSizes &Sizes)
{
    const int W = Sizes.W;
    const int H = Sizes.H;
    const int S = Sizes.S;
    // The headline ends before the report button and keeps its whole text (with the "%").
    FFinalImprovementLabel->setGeometry(26, 12, W - 368, 32);
    FitLabelFont(FFinalImprovementLabel, 15);
    FFinalHandOffBar->LayoutBar(W);
    FFinalComparisonList->setGeometry(26, 96, Sizes.M, std::clamp((H - 300) / 2, 125, 180));
    const int T = FFinalComparisonList->geometry().bottom() + 1;
    FFinalProductsLabel->setGeometry(26, T + 16, S - 142, 24);
    FitLabelFont(FFinalProductsLabel, 10);
    FFinalProductViewModeCombo->move(S - 106, T + 12);
    const int column = W - S - 68;
    // The diagrams under the tabs are not made lower than they can be read at: the page then grows
    // and scrolls.
    const TBoxResult *source = Session().SelectedStandardResult();
    const TBoxResult *improved = Session().ImprovedResult();
    const bool pallets = (source && source->Transport.HasPallet) || (improved && improved->Transport.HasPallet);
    const int tabsChrome = FFinalLayoutPages->tabBar()->sizeHint().height() + FFinalSourceCaption->height() + 4;
    const int lowerHeight = std::max(LeastResultDiagramHeight(pallets, column) + tabsChrome, H - T - 58);
    FFinalProductsList->setGeometry(26, T + 46, S, lowerHeight);
    // The two choices side by side when the column has room for both, else one above the other.
    const int standardWidth = FFinalStandardRadio->sizeHint().width();
    const int improvedWidth = FFinalImprovedRadio->sizeHint().width();
    if (standardWidth + 16 + improvedWidth <= column) {
        FFinalStandardRadio->setGeometry(S + 42, T + 12, standardWidth, 28);
        FFinalImprovedRadio->setGeometry(S + 42 + standardWidth + 16, T + 12, improvedWidth, 28);
    } else {
        FFinalStandardRadio->setGeometry(S + 42, T + 3, std::min(standardWidth, column), 21);
        FFinalImprovedRadio->setGeometry(S + 42, T + 24, std::min(improvedWidth, column), 21);
    }
    FFinalLayoutPages->setGeometry(S + 42, T + 46, column, lowerHeight);
}

namespace {

// The final variant kept by the task.
const QString StandardKind = QStringLiteral("standard");
const QString ImprovedKind = QStringLiteral("improved");
// The fifth row of the comparison: the fill of the box by the product chosen below.
constexpr int FillRowIndex = 4;

} // namespace

void TFinalResultPage::Fill()
{
    const TBoxResult *source = Session().SelectedStandardResult();
    const TBoxResult *improved = Session().ImprovedResult();
    FFinalComparisonList->Clear();
    FFinalProductsList->Clear();
    FFinalPreviewProduct = nullptr;
    if (!source || !improved) {
        FFinalImprovementLabel->setText(Translate(QStringLiteral("Нет результатов для сравнения")));
        FFinalHandOffBar->ReportButton()->setEnabled(false);
        FFinalHandOffBar->UpdatePalletLoadingButton(false);
        FFinalHandOffBar->UpdateSiblingButtons(false);
        FFinalSourcePaintBox->update();
        FFinalImprovedPaintBox->update();
        Rearrange();
        return;
    }
    const double gain = CriterionGainPercent(*source, *improved);
    FFinalImprovementLabel->setText(gain <= NoImprovementGainPercent
                                        ? Translate(QStringLiteral("Улучшение не достигнуто"))
                                        : Translate(QStringLiteral("Улучшение критерия: ")) +
                                              FormatPictureLocal(gain, QStringLiteral("0.00")) + QStringLiteral(" %"));
    FitLabelFont(FFinalImprovementLabel, 15);
    FFinalSourceCaption->setText(TranslateFormat(QStringLiteral("Исходный ящик: %g × %g × %g мм"),
                                                 {source->LengthMm, source->WidthMm, source->HeightMm}));
    FFinalImprovedCaption->setText(TranslateFormat(QStringLiteral("Улучшенный ящик: %g × %g × %g мм"),
                                                   {improved->LengthMm, improved->WidthMm, improved->HeightMm}));

    AddNumericRow("Длина, мм", source->LengthMm, improved->LengthMm, "0.##");
    AddNumericRow("Ширина, мм", source->WidthMm, improved->WidthMm, "0.##");
    AddNumericRow("Высота, мм", source->HeightMm, improved->HeightMm, "0.##");
    AddComparisonRow(Translate(QStringLiteral("Количество изделий")), QString::number(source->ItemCount),
                     QString::number(improved->ItemCount), true, improved->ItemCount, source->ItemCount);
    AddComparisonRow(Translate(QStringLiteral("Эффективный объём, %")), QStringLiteral("—"), QStringLiteral("—"), false,
                     0, 0);
    AddNumericRow("Площадь заготовки, м²", source->BlankAreaM2, improved->BlankAreaM2, "0.####");
    AddNumericRow("Стоимость", source->Cost, improved->Cost, "0.00");
    AddNumericRow("Индивидуальный критерий", source->IndividualCriterion, improved->IndividualCriterion, "0.0000");
    AddNumericRow("Групповой критерий", source->GroupCriterion, improved->GroupCriterion, "0.0000");
    AddComparisonRow(Translate(QStringLiteral("Паллетизация")), CalculationStatusText(source->PalletResultJson),
                     CalculationStatusText(improved->PalletResultJson), false, 0, 0);
    AddComparisonRow(Translate(QStringLiteral("Контейнеризация")), CalculationStatusText(source->ContainerResultJson),
                     CalculationStatusText(improved->ContainerResultJson), false, 0, 0);
    AddTransportRows(source->Transport, improved->Transport);

    FillFinalProducts(improved);

    if (Session().FinalResultKind().isEmpty())
        Session().SetFinalResultKind(gain <= NoImprovementGainPercent ? StandardKind : ImprovedKind);
    const bool standard = Session().FinalResultKind().compare(StandardKind, Qt::CaseInsensitive) == 0;
    FFinalStandardRadio->setChecked(standard);
    FFinalImprovedRadio->setChecked(!standard);

    FFinalHandOffBar->ReportButton()->setEnabled(true);
    FFinalHandOffBar->UpdatePalletLoadingButton(true);
    FFinalHandOffBar->UpdateSiblingButtons(true);
    FFinalLayoutPages->setCurrentWidget(FFinalImprovedTab);
    FFinalSourcePaintBox->update();
    FFinalImprovedPaintBox->update();
    Rearrange();
}

void TFinalResultPage::AddTransportRows(const TTransportFigures &Standard, const TTransportFigures &Improved)
{
    const TProductTransportItems standardItems = GroupTransportItems(Standard);
    const TProductTransportItems improvedItems = GroupTransportItems(Improved);
    // Only where either box was found with the loading.
    if (Standard.HasPallet || Improved.HasPallet) {
        AddNumericRow("Ящиков в слое на поддоне", Standard.BoxesPerLayer, Improved.BoxesPerLayer, "0");
        AddNumericRow("Слоёв на поддоне", Standard.Layers, Improved.Layers, "0");
        AddNumericRow("Ящиков на поддоне", double(Standard.BoxesPerPallet), double(Improved.BoxesPerPallet), "0");
        AddNumericRow("Изделий на поддоне", double(standardItems.ItemsPerPallet), double(improvedItems.ItemsPerPallet),
                      "0");
        AddNumericRow("Использование поддона, %", Standard.AreaUsePercent, Improved.AreaUsePercent, "0.0");
    }
    if (Standard.HasContainer || Improved.HasContainer) {
        AddNumericRow("Ящиков в контейнере", double(Standard.BoxesPerContainer), double(Improved.BoxesPerContainer),
                      "0");
        AddNumericRow("Изделий в контейнере", double(standardItems.ItemsPerContainer),
                      double(improvedItems.ItemsPerContainer), "0");
    }
}

void TFinalResultPage::AddNumericRow(const char *Caption, double StandardValue, double ImprovedValue,
                                     const char *Picture)
{
    const QString picture = QString::fromLatin1(Picture);
    AddComparisonRow(Translate(QString::fromUtf8(Caption)), FormatPictureLocal(StandardValue, picture),
                     FormatPictureLocal(ImprovedValue, picture), true, ImprovedValue, StandardValue);
}

void TFinalResultPage::AddComparisonRow(const QString &Caption, const QString &StandardText,
                                        const QString &ImprovedText, bool Numeric, double ImprovedValue,
                                        double StandardValue)
{
    QStringList cells{Caption, StandardText, ImprovedText};
    if (Numeric) {
        const TDifferenceCells difference = ComparisonDifference(ImprovedValue, StandardValue);
        cells << difference.Difference << difference.Relative;
    } else {
        cells << QString() << QString();
    }
    FFinalComparisonList->AddItem(cells);
}

void TFinalResultPage::FillFinalProducts(const TBoxResult *Result)
{
    FillGroupProductRows(FFinalProductsList, Session(), Result, Result, true);
    ApplyProductViewMode(FFinalProductsList, FFinalProductViewModeCombo);
    if (FFinalProductsList->Count() > 0) {
        FFinalProductsList->ReportView()->setFocus();
        FFinalProductsList->SetSelected(FFinalProductsList->Item(0));
    }
}

void TFinalResultPage::UpdateFillRow()
{
    QTreeWidgetItem *row = FFinalComparisonList->Item(FillRowIndex);
    if (!row || !FFinalPreviewProduct)
        return;
    auto fillPercent = [this](const TBoxResult *Box) {
        if (!Box)
            return 0.0;
        int planeCount = 0;
        int layers = 0;
        QString orientation;
        const int count = CalculateLayoutDetails(FFinalPreviewProduct, Box, planeCount, layers, orientation,
                                                 SessionLayerPatterns(Session()));
        return EffectiveFillPercent(FFinalPreviewProduct, count, Box);
    };
    const double standard = fillPercent(Session().SelectedStandardResult());
    const double improved = fillPercent(Session().ImprovedResult());
    const double difference = improved - standard;
    const QString sectioned = QStringLiteral("+0.00;-0.00;0.00");
    row->setText(1, FormatPictureLocal(standard, QStringLiteral("0.00")));
    row->setText(2, FormatPictureLocal(improved, QStringLiteral("0.00")));
    row->setText(3, FormatPictureLocal(difference, sectioned) + Translate(QStringLiteral(" п.п.")));
    row->setText(4, standard > 0 ? FormatPictureLocal(difference / standard * 100, sectioned) : QStringLiteral("—"));
}

void TFinalResultPage::FinalProductSelected(TProductSnapshot *Product)
{
    FFinalPreviewProduct = Product;
    UpdateFillRow();
    FFinalSourcePaintBox->update();
    FFinalImprovedPaintBox->update();
}

void TFinalResultPage::PaintFinalLayout(TPaintBox *PaintBox, QPainter &Painter, const QRect &ClientRect)
{
    const TBoxResult *box =
        PaintBox == FFinalSourcePaintBox ? Session().SelectedStandardResult() : Session().ImprovedResult();
    DrawResultDiagrams(Painter, ClientRect, Session(), box, FFinalPreviewProduct);
}

void TFinalResultPage::FinalKindClick()
{
    Session().SetFinalResultKind(FFinalStandardRadio->isChecked() ? StandardKind : ImprovedKind);
    Session().MarkModified();
    FShell.AutosaveAfterChange();
}

} // namespace Quorvik
