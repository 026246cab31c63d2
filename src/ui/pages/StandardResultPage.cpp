#include "ui/pages/StandardResultPage.h"
#include "ui/widgets/TransportViews.h"

#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "output/LayoutDiagram.h"
#include "output/ResultTableModel.h"
#include "pagelogic/ResultViews.h"
#include "search/LayoutDetails.h"
#include "search/LayoutSnapshot.h"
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
#include <algorithm>

namespace Quorvik {

TStandardResultPage::TStandardResultPage(IWizardShell &Shell, QWidget *Parent)
    : TWizardPage(Shell, wsStandardResult, "FStandardResultPanel", Parent)
{
    QWidget *page = this;
    FProductImages = ProductTypeImages();
    FResultSummaryLabel = NewHeading(page, QString(), QRect(26, 8, 480, 42), 11, AccentColor, "FResultSummaryLabel");
    SetWordWrap(FResultSummaryLabel);
    FHandOffBar = new THandOffBar(page, "");
    FHandOffBar->ReportButton()->setEnabled(false);
    FGravantelStatusLabel = NewLabel(page, QString(), QRect(26, 54, 300, 16), "FGravantelStatusLabel");
    FGravantelStatusLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FGravantelStatusLabel->setWordWrap(true);

    FResultGroupsModel = new TResultTableModel(this);
    FResultGroupsModel->SetTable(ResultGroupsTable(Session()));
    FResultGroupsList = NewListView(page, "FResultGroupsList", FResultGroupsModel, QRect(26, 96, 360, 200));
    FResultDetailLabel = NewHeading(page, QStringLiteral("Изделия в выбранной группе"), QRect(26, 308, 218, 24), 10,
                                    Qt::white, "FResultDetailLabel");
    FResultDetailLabel->setWordWrap(true);
    FResultProductViewModeCombo =
        NewDropDownList(page, "FResultProductViewModeCombo", ProductViewModeItems(), QRect(254, 305, 132, 28));
    FResultProductsModel = new TResultTableModel(this);
    FResultProductsModel->SetTable(GroupProductsTable(Session(), EGroupProductsList::StandardResult, nullptr, nullptr));
    FResultProductsList = NewListView(page, "FResultProductsList", FResultProductsModel, QRect(26, 336, 360, 150));
    FResultProductsList->SetLargeImages(FProductImages, QSize(72, 60));
    FLayoutPaintBox = new TPaintBox(page);
    new TSceneViewControls(FLayoutPaintBox);
    FLayoutPaintBox->setObjectName(QStringLiteral("FLayoutPaintBox"));
    FLayoutPaintBox->setGeometry(402, 96, 400, 300);
    FLayoutInfoLabel = NewLabel(page, QStringLiteral("Выберите изделие для просмотра схемы."), QRect(402, 404, 400, 62),
                                "FLayoutInfoLabel");
    SetWordWrap(FLayoutInfoLabel);

    connect(FResultProductViewModeCombo, &QComboBox::currentIndexChanged, this,
            [this] { ApplyProductViewMode(FResultProductsList, FResultProductViewModeCombo); });
    connect(FResultGroupsList, &TListView::RowSelected, this, [this](int Row) {
        if (auto *result = FindStandardResult(Session(), FResultGroupsModel->RowKey(Row)))
            ResultGroupSelected(result);
    });
    connect(FResultProductsList, &TListView::RowSelected, this, [this](int Row) {
        if (auto *product = FindSessionProduct(Session(), FResultProductsModel->RowKey(Row)))
            ResultProductSelected(product);
    });
    connect(FResultProductsList, &TListView::RowDoubleClicked, this, [this](int Row) {
        ViewResultProduct(window(), FindSessionProduct(Session(), FResultProductsModel->RowKey(Row)));
    });
    FLayoutPaintBox->SetOnPaint([this](QPainter &Painter, const QRect &ClientRect) {
        DrawResultDiagrams(Painter, ClientRect, Session(), FSelectedLayoutResult, FSelectedLayoutProduct,
                           SolidViewOf(FLayoutPaintBox));
    });
    connect(FHandOffBar, &THandOffBar::ReportClicked, this, [this] { WriteReportOfKind(window(), Session(), false); });
    connect(FHandOffBar, &THandOffBar::PalletLoadingClicked, this, [this] {
        if (!SendBoxToPalletLoading(window(), FShell, FSelectedLayoutResult))
            UpdatePalletLoadingStatus();
    });
    connect(FHandOffBar, &THandOffBar::SiblingClicked, this, [this](int Kind) {
        if (!SendBoxToSiblingProgram(window(), FShell, FSelectedLayoutResult, Kind))
            FHandOffBar->UpdateSiblingButtons(FSelectedLayoutResult != nullptr);
    });
}

void TStandardResultPage::LayoutPage(const TPageSizes &Sizes)
{
    const int W = Sizes.W;
    const int H = Sizes.H;
    const int S = Sizes.S;
    FResultSummaryLabel->setGeometry(26, 8, W - 368, 42);
    FitLabelFont(FResultSummaryLabel, 11);
    FHandOffBar->LayoutBar(W);
    // Beside the second row of buttons, over two lines where the page is narrow.
    FGravantelStatusLabel->setGeometry(26, 50, W - 570, 34);
    FitLabelFont(FGravantelStatusLabel, 10);
    FResultGroupsList->setGeometry(26, 96, S, (H - 148) / 2);
    const int detailTop = FResultGroupsList->geometry().bottom() + 1 + 12;
    // A long group name takes a second line, and the list moves down under it.
    const int detailHeight = std::max(24, FResultDetailLabel->heightForWidth(S - 142));
    FResultDetailLabel->setGeometry(26, detailTop, S - 142, detailHeight);
    FResultProductViewModeCombo->move(S - 106, detailTop - 3);
    const int listTop = detailTop + detailHeight + 4;
    FResultProductsList->setGeometry(26, listTop, S, std::max(MinimumListHeight, H - listTop - 16));
    // The text under the diagram takes the lines it needs, at least those of the pallet figures; the
    // diagram the rest, though not less than it can be read at (the page then grows and scrolls).
    const int column = W - S - 68;
    const bool pallets = AnyPalletFigures(Session().StandardResults());
    const int infoHeight = std::max(pallets ? 110 : 62, FLayoutInfoLabel->heightForWidth(column));
    FLayoutPaintBox->setGeometry(S + 42, 96, column,
                                 std::max(LeastResultDiagramHeight(pallets, column), H - 108 - infoHeight));
    FLayoutInfoLabel->setGeometry(S + 42, FLayoutPaintBox->geometry().bottom() + 1 + 8, column, infoHeight);
}

void TStandardResultPage::TaskChanged(ETaskChange Change)
{
    if (Change != ETaskChange::ResultsCleared)
        return;
    FResultGroupsModel->SetTable(ResultGroupsTable(Session()));
    FSelectedLayoutResult = nullptr;
}

void TStandardResultPage::UpdatePalletLoadingStatus()
{
    const bool available = FHandOffBar->UpdatePalletLoadingButton(FSelectedLayoutResult != nullptr);
    if (!available)
        FGravantelStatusLabel->setText(Translate(QStringLiteral("Gravantel не установлен")));
    else if (FSelectedLayoutResult)
        FGravantelStatusLabel->setText(TranslateFormat(
            QStringLiteral("Ящик %g × %g × %g мм"),
            {FSelectedLayoutResult->LengthMm, FSelectedLayoutResult->WidthMm, FSelectedLayoutResult->HeightMm}));
    else
        FGravantelStatusLabel->setText(Translate(QStringLiteral("Выберите оптимальный ящик")));
    FitLabelFont(FGravantelStatusLabel, 10);
    FHandOffBar->UpdateSiblingButtons(FSelectedLayoutResult != nullptr);
}

void TStandardResultPage::Fill()
{
    FSelectedLayoutResult = nullptr;
    FSelectedLayoutProduct = nullptr;
    ShowLayoutInfo(Translate(QStringLiteral("Выберите изделие для просмотра схемы.")));
    FLayoutPaintBox->update();
    UpdatePalletLoadingStatus();

    FResultProductsModel->SetTable(GroupProductsTable(Session(), EGroupProductsList::StandardResult, nullptr, nullptr));
    FResultGroupsModel->SetTable(ResultGroupsTable(Session()));
    Rearrange();
    const TStandardResultsSummary summary = SummarizeStandardResults(Session().StandardResults());

    FResultSummaryLabel->setText(TranslateFormat(
        QStringLiteral("Совместимых групп: %d    Без подходящего ящика: %d    Суммарный критерий: %s"),
        {summary.Groups, summary.WithoutBox, FormatPictureLocal(summary.TotalCriterion, QStringLiteral("0.0000"))}));
    FitLabelFont(FResultSummaryLabel, 11);
    FHandOffBar->ReportButton()->setEnabled(!Session().StandardResults().empty());
    if (FResultGroupsList->Count() > 0) {
        FResultGroupsList->TableView()->setFocus();
        FResultGroupsList->SelectRow(0);
    }
}

void TStandardResultPage::ResultGroupSelected(TBoxResult *Result)
{
    FSelectedLayoutResult = IsNoSuitableBoxResult(Result) ? nullptr : Result;
    UpdatePalletLoadingStatus();
    FSelectedLayoutProduct = nullptr;
    FResultDetailLabel->setText(Translate(QStringLiteral("Изделия группы: ")) + Result->StandardName);
    Rearrange();
    FResultProductsModel->SetTable(
        GroupProductsTable(Session(), EGroupProductsList::StandardResult, Result, FSelectedLayoutResult));
    ApplyProductViewMode(FResultProductsList, FResultProductViewModeCombo);
    if (FResultProductsList->Count() == 0) {
        ShowLayoutInfo(Translate(QStringLiteral("В группе нет изделий.")));
        FLayoutPaintBox->update();
        return;
    }
    FResultProductsList->SelectRow(0);
}

void TStandardResultPage::ShowLayoutInfo(const QString &Text)
{
    FLayoutInfoLabel->setText(Text);
    Rearrange();
}

void TStandardResultPage::ResultProductSelected(TProductSnapshot *Product)
{
    FSelectedLayoutProduct = Product;
    const TBoxResult *box = FSelectedLayoutResult;
    if (!box) {
        ShowLayoutInfo(
            TranslateFormat(QStringLiteral("%s: в выбранных ГОСТах нет подходящего ящика."), {Product->Name}));
    } else {
        int planeCount = 0;
        int layers = 0;
        QString orientation;
        const int count =
            CalculateLayoutDetails(Product, box, planeCount, layers, orientation, SessionLayerPatterns(Session()));
        QString text;
        if (IsBulkShape(ProductShape(*Product))) {
            // Bulk goods fill the box: the mass of its contents is the inner volume times the density.
            const double mass = box->LengthMm * box->WidthMm * box->HeightMm / 1e9 * Product->WeightGram;
            text = TranslateFormat(QStringLiteral("%s: плотность %s кг/м³; масса содержимого ящика %s кг."),
                                   {Product->Name, FormatPictureLocal(Product->WeightGram, QStringLiteral("0.###")),
                                    FormatPictureLocal(mass, QStringLiteral("0.###"))});
        } else {
            text = TranslateFormat(QStringLiteral("%s: %d в слое × %d сл.; в ящике %d. Ориентация: %s. H: зелёный — "
                                                  "плашмя, жёлтый — ребром, красный — торцем."),
                                   {Product->Name, planeCount, layers, count, Translate(orientation)});
            const QString bound = LayerBoundText(Product, box, SessionLayerPatterns(Session()), true);
            if (!bound.isEmpty())
                text += QLatin1Char(' ') + bound;
        }
        ShowLayoutInfo(text + TransportParagraph(box, Product, Session()));
    }
    FLayoutPaintBox->update();
}

} // namespace Quorvik
