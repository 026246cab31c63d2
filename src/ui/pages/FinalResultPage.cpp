#include "ui/pages/FinalResultPage.h"
#include "ui/widgets/TransportViews.h"

#include "model/BoxComparisonChoice.h"
#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "output/LayoutDiagram.h"
#include "output/ResultTableModel.h"
#include "pagelogic/ResultViews.h"
#include "ui/dialogs/BoxComparisonDialog.h"
#include "ui/widgets/HandOffBar.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PageControls.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/ProductPictures.h"
#include "ui/widgets/ProductRows.h"
#include "ui/widgets/SceneViewControls.h"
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
    new TSceneViewControls(PaintBox);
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

    FFinalComparisonModel = new TResultTableModel(this);
    FFinalComparisonModel->SetTable(ComparisonTable(Session(), nullptr, nullptr, ETableOutput::Window));
    FFinalComparisonList = NewListView(page, "FFinalComparisonList", FFinalComparisonModel, QRect(26, 96, 720, 125));
    FFinalComparisonList->SetHideSelection(true);
    FFinalProductsLabel = NewHeading(page, QStringLiteral("Изделия выбранной группы"), QRect(26, 237, 218, 24), 10,
                                     Qt::white, "FFinalProductsLabel");
    FFinalProductViewModeCombo =
        NewDropDownList(page, "FFinalProductViewModeCombo", ProductViewModeItems(), QRect(254, 233, 132, 28));
    FFinalProductsModel = new TResultTableModel(this);
    FFinalProductsModel->SetTable(GroupProductsTable(Session(), EGroupProductsList::FinalResult, nullptr, nullptr));
    FFinalProductsList = NewListView(page, "FFinalProductsList", FFinalProductsModel, QRect(26, 267, 360, 150));
    FFinalProductsList->SetLargeImages(FProductImages, QSize(72, 60));
    FFinalStandardRadio = NewRadioButton(page, "FFinalStandardRadio", QStringLiteral("Итоговый вариант: стандартный"),
                                         QRect(402, 233, 220, 28));
    FFinalImprovedRadio =
        NewRadioButton(page, "FFinalImprovedRadio", QStringLiteral("улучшенный"), QRect(628, 233, 130, 28));
    FFinalComparedRadio =
        NewRadioButton(page, "FFinalComparedRadio", QStringLiteral("из сравнения"), QRect(402, 233, 130, 28));
    FFinalComparedRadio->hide();
    FFinalCompareButton =
        NewButton(page, "FFinalCompareButton", QStringLiteral("Сравнить ящики…"), QRect(26, 56, 180, 30));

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
    connect(FFinalProductsList, &TListView::RowSelected, this, [this](int Row) {
        if (auto *product = FindSessionProduct(Session(), FFinalProductsModel->RowKey(Row)))
            FinalProductSelected(product);
    });
    connect(FFinalProductsList, &TListView::RowDoubleClicked, this, [this](int Row) {
        ViewResultProduct(window(), FindSessionProduct(Session(), FFinalProductsModel->RowKey(Row)));
    });
    connect(FFinalStandardRadio, &QRadioButton::clicked, this, &TFinalResultPage::FinalKindClick);
    connect(FFinalImprovedRadio, &QRadioButton::clicked, this, &TFinalResultPage::FinalKindClick);
    connect(FFinalCompareButton, &QPushButton::clicked, this, &TFinalResultPage::CompareBoxesClick);
    for (TPaintBox *paintBox : {FFinalSourcePaintBox, FFinalImprovedPaintBox})
        paintBox->SetOnPaint([this, paintBox](QPainter &Painter, const QRect &ClientRect) {
            PaintFinalLayout(paintBox, Painter, ClientRect);
        });
    // With a compared box kept, the report is the comparison that names it.
    connect(FFinalHandOffBar, &THandOffBar::ReportClicked, this, [this] {
        WriteReport(window(), Session(),
                    KeptComparedBox(Session()) ? EReportKind::Comparison : EReportKind::Improvement);
    });
    connect(FFinalHandOffBar, &THandOffBar::PalletLoadingClicked, this, [this] {
        if (!SendBoxToPalletLoading(window(), FShell, HandOffBox()))
            FFinalHandOffBar->UpdatePalletLoadingButton(true);
    });
    connect(FFinalHandOffBar, &THandOffBar::SiblingClicked, this, [this](int Kind) {
        if (!SendBoxToSiblingProgram(window(), FShell, HandOffBox(), Kind))
            FFinalHandOffBar->UpdateSiblingButtons(Session().SelectedStandardResult() && Session().ImprovedResult());
    });
}

const TBoxResult *TFinalResultPage::HandOffBox()
{
    if (const TBoxResult *kept = KeptComparedBox(Session()))
        return kept;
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
    FFinalCompareButton->setGeometry(26, 56, std::max(180, FFinalCompareButton->sizeHint().width()), 30);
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
    const int comparedWidth = FFinalComparedRadio->isHidden() ? 0 : FFinalComparedRadio->sizeHint().width() + 16;
    if (standardWidth + 16 + improvedWidth + comparedWidth <= column) {
        FFinalStandardRadio->setGeometry(S + 42, T + 12, standardWidth, 28);
        FFinalImprovedRadio->setGeometry(S + 42 + standardWidth + 16, T + 12, improvedWidth, 28);
        FFinalComparedRadio->setGeometry(S + 42 + standardWidth + 16 + improvedWidth + 16, T + 12,
                                         std::max(0, comparedWidth - 16), 28);
    } else {
        FFinalStandardRadio->setGeometry(S + 42, T + 3, std::min(standardWidth, column), 21);
        FFinalImprovedRadio->setGeometry(S + 42, T + 24, std::min(improvedWidth, column / 2), 21);
        FFinalComparedRadio->setGeometry(S + 42 + std::min(improvedWidth, column / 2) + 8, T + 24,
                                         std::max(0, column - std::min(improvedWidth, column / 2) - 8), 21);
    }
    FFinalLayoutPages->setGeometry(S + 42, T + 46, column, lowerHeight);
}

namespace {

// The final variant kept by the task.
const QString StandardKind = QStringLiteral("standard");
const QString ImprovedKind = QStringLiteral("improved");

} // namespace

void TFinalResultPage::Fill()
{
    const TBoxResult *source = Session().SelectedStandardResult();
    const TBoxResult *improved = Session().ImprovedResult();
    FFinalComparisonModel->SetTable(ComparisonTable(Session(), nullptr, nullptr, ETableOutput::Window));
    FFinalProductsModel->SetTable(GroupProductsTable(Session(), EGroupProductsList::FinalResult, nullptr, nullptr));
    FFinalPreviewProduct = nullptr;
    FFinalCompareButton->setEnabled(!Session().StandardResults().empty() || !Session().ComparedBoxes().empty());
    if (!source || !improved) {
        FFinalImprovementLabel->setText(Translate(QStringLiteral("Нет результатов для сравнения")));
        // A box kept in the comparison is handed off even without an improved box.
        const bool kept = KeptComparedBox(Session()) != nullptr;
        FFinalHandOffBar->ReportButton()->setEnabled(kept);
        FFinalHandOffBar->UpdatePalletLoadingButton(kept);
        FFinalHandOffBar->UpdateSiblingButtons(kept);
        UpdateComparedChoice();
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

    FFinalComparisonModel->SetTable(ComparisonTable(Session(), source, improved, ETableOutput::Window));

    FillFinalProducts(improved);

    if (Session().FinalResultKind().isEmpty())
        Session().SetFinalResultKind(gain <= NoImprovementGainPercent ? StandardKind : ImprovedKind);
    const bool standard = Session().FinalResultKind().compare(StandardKind, Qt::CaseInsensitive) == 0;
    FFinalStandardRadio->setChecked(standard);
    FFinalImprovedRadio->setChecked(!standard);
    UpdateComparedChoice();

    FFinalHandOffBar->ReportButton()->setEnabled(true);
    FFinalHandOffBar->UpdatePalletLoadingButton(true);
    FFinalHandOffBar->UpdateSiblingButtons(true);
    FFinalLayoutPages->setCurrentWidget(FFinalImprovedTab);
    FFinalSourcePaintBox->update();
    FFinalImprovedPaintBox->update();
    Rearrange();
}

void TFinalResultPage::FillFinalProducts(const TBoxResult *Result)
{
    FFinalProductsModel->SetTable(GroupProductsTable(Session(), EGroupProductsList::FinalResult, Result, Result));
    ApplyProductViewMode(FFinalProductsList, FFinalProductViewModeCombo);
    if (FFinalProductsList->Count() > 0) {
        FFinalProductsList->TableView()->setFocus();
        FFinalProductsList->SelectRow(0);
    }
}

void TFinalResultPage::UpdateFillRow()
{
    if (!FFinalPreviewProduct)
        return;
    const TBoxResult *source = Session().SelectedStandardResult();
    const TBoxResult *improved = Session().ImprovedResult();
    // The comparison anew, with the fill of both boxes by the product chosen below.
    FFinalComparisonModel->SetTable(
        ComparisonTable(Session(), source, improved, ETableOutput::Window, FFinalPreviewProduct));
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
    DrawResultDiagrams(Painter, ClientRect, Session(), box, FFinalPreviewProduct, SolidViewOf(PaintBox));
}

void TFinalResultPage::FinalKindClick()
{
    Session().SetFinalResultKind(FFinalStandardRadio->isChecked() ? StandardKind : ImprovedKind);
    // The standard or the improved box chosen again: the compared box is kept no longer.
    Session().SetKeptComparedBox(-1);
    Session().MarkModified();
    UpdateComparedChoice();
    FShell.AutosaveAfterChange();
}

void TFinalResultPage::UpdateComparedChoice()
{
    const TBoxResult *kept = KeptComparedBox(Session());
    FFinalComparedRadio->setVisible(kept != nullptr);
    if (kept) {
        FFinalComparedRadio->setText(TranslateFormat(QStringLiteral("из сравнения: %g × %g × %g мм"),
                                                     {kept->LengthMm, kept->WidthMm, kept->HeightMm}));
        FFinalComparedRadio->setChecked(true);
    }
    Rearrange();
}

void TFinalResultPage::CompareBoxesClick()
{
    if (!ShowBoxComparisonDialog(window(), Session()))
        return;
    FShell.AutosaveAfterChange();
    Fill();
}

} // namespace Quorvik
