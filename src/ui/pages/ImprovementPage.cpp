#include "ui/pages/ImprovementPage.h"
#include "ui/widgets/TransportViews.h"

#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "output/LayoutDiagram.h"
#include "output/ResultTableModel.h"
#include "search/LayoutDetails.h"
#include "search/LayoutSnapshot.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PageControls.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/SceneViewControls.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace Quorvik {

TImprovementPage::TImprovementPage(IWizardShell &Shell, QWidget *Parent)
    : TWizardPage(Shell, wsImprovementChoice, "FImprovementPanel", Parent)
{
    QWidget *page = this;
    FImprovementSummaryLabel = NewHeading(page, QStringLiteral("Выберите стандартный ящик - начальную точку улучшения"),
                                          QRect(26, 18, 600, 24), 11, AccentColor, "FImprovementSummaryLabel");
    FImproveBoxButton = NewButton(page, "FImproveBoxButton", QStringLiteral("Улучшить ящик..."), QRect(0, 10, 166, 34));
    FImproveBoxButton->setEnabled(false);
    FImprovementGroupsModel = new TResultTableModel(this);
    FImprovementGroupsModel->SetTable(ImprovementGroupsTable(Session()));
    FImprovementGroupsList =
        NewListView(page, "FImprovementGroupsList", FImprovementGroupsModel, QRect(26, 58, 360, 200));
    FImprovementProductsLabel = NewHeading(page, QStringLiteral("Изделия выбранного ящика"), QRect(26, 270, 360, 24),
                                           10, Qt::white, "FImprovementProductsLabel");
    FImprovementProductsModel = new TResultTableModel(this);
    FImprovementProductsModel->SetTable(
        GroupProductsTable(Session(), EGroupProductsList::Improvement, nullptr, nullptr));
    FImprovementProductsList =
        NewListView(page, "FImprovementProductsList", FImprovementProductsModel, QRect(26, 298, 360, 150));
    FImprovementLayoutPaintBox = new TPaintBox(page);
    new TSceneViewControls(FImprovementLayoutPaintBox);
    FImprovementLayoutPaintBox->setObjectName(QStringLiteral("FImprovementLayoutPaintBox"));
    FImprovementLayoutPaintBox->setGeometry(402, 58, 400, 300);
    FImprovementInfoLabel = NewLabel(page, QStringLiteral("Выберите стандартный ящик и проверьте укладки его изделий."),
                                     QRect(402, 366, 400, 76), "FImprovementInfoLabel");
    SetWordWrap(FImprovementInfoLabel);

    connect(FImproveBoxButton, &QPushButton::clicked, this, &TImprovementPage::ImproveBoxClick);
    connect(FImprovementGroupsList, &TListView::RowSelected, this, [this](int Row) {
        if (auto *result = FindStandardResult(Session(), FImprovementGroupsModel->RowKey(Row)))
            ImprovementGroupSelected(result);
    });
    connect(FImprovementGroupsList, &TListView::RowDoubleClicked, this, &TImprovementPage::ImproveBoxClick);
    connect(FImprovementProductsList, &TListView::RowSelected, this, [this](int Row) {
        if (auto *product = FindSessionProduct(Session(), FImprovementProductsModel->RowKey(Row)))
            ImprovementProductSelected(product);
    });
    FImprovementLayoutPaintBox->SetOnPaint([this](QPainter &Painter, const QRect &ClientRect) {
        DrawResultDiagrams(Painter, ClientRect, Session(), FImprovementLayoutResult, FImprovementLayoutProduct,
                           SolidViewOf(FImprovementLayoutPaintBox));
    });
}

void TImprovementPage::LayoutPage(const TPageSizes &Sizes)
{
    const int W = Sizes.W;
    const int H = Sizes.H;
    const int S = Sizes.S;
    FImprovementSummaryLabel->setGeometry(26, 18, W - 240, 24);
    FitLabelFont(FImprovementSummaryLabel, 11);
    FImproveBoxButton->move(W - 192, 10);
    FImprovementGroupsList->setGeometry(26, 58, S, (H - 110) / 2);
    const int labelTop = FImprovementGroupsList->geometry().bottom() + 1 + 12;
    FImprovementProductsLabel->setGeometry(26, labelTop, S, 24);
    FitLabelFont(FImprovementProductsLabel, 10);
    FImprovementProductsList->setGeometry(26, labelTop + 28, S, H - labelTop - 44);
    // The text under the diagram takes the lines it needs, at least those of the pallet figures; the
    // diagram the rest, though not less than it can be read at (the page then grows and scrolls).
    const int column = W - S - 68;
    const bool pallets = AnyPalletFigures(Session().StandardResults());
    const int infoHeight = std::max(pallets ? 124 : 76, FImprovementInfoLabel->heightForWidth(column));
    FImprovementLayoutPaintBox->setGeometry(S + 42, 58, column,
                                            std::max(LeastResultDiagramHeight(pallets, column), H - 70 - infoHeight));
    FImprovementInfoLabel->setGeometry(S + 42, FImprovementLayoutPaintBox->geometry().bottom() + 1 + 8, column,
                                       infoHeight);
}

namespace {

// The row of the improvement list that shows the task's chosen source box: the session holds a
// copy of it, so it is found again by its identifier and its size.
bool IsSameBox(const TBoxResult &Row, const TBoxResult &Chosen)
{
    return Row.Id == Chosen.Id && std::abs(Row.LengthMm - Chosen.LengthMm) <= 0.001 &&
           std::abs(Row.WidthMm - Chosen.WidthMm) <= 0.001 && std::abs(Row.HeightMm - Chosen.HeightMm) <= 0.001;
}

} // namespace

void TImprovementPage::Fill()
{
    FImprovementLayoutResult = nullptr;
    FImprovementLayoutProduct = nullptr;
    FImproveBoxButton->setEnabled(false);
    FImprovementProductsModel->SetTable(
        GroupProductsTable(Session(), EGroupProductsList::Improvement, nullptr, nullptr));
    FImprovementGroupsModel->SetTable(ImprovementGroupsTable(Session()));
    Rearrange();

    const TBoxResult *chosen = Session().SelectedStandardResult();
    int remembered = -1;
    int index = 0;
    for (const auto &result : Session().StandardResults()) {
        if (chosen && IsSameBox(*result, *chosen))
            remembered = FImprovementGroupsModel->FindRow(index);
        ++index;
    }

    ShowImprovementInfo(Translate(QStringLiteral("Выберите стандартный ящик и проверьте укладки его изделий.")));
    FImprovementLayoutPaintBox->update();
    if (remembered < 0 && FImprovementGroupsList->Count() > 0)
        remembered = 0;
    if (remembered >= 0) {
        FImprovementGroupsList->TableView()->setFocus();
        FImprovementGroupsList->SelectRow(remembered);
    }
}

void TImprovementPage::ShowImprovementInfo(const QString &Text)
{
    FImprovementInfoLabel->setText(Text);
    Rearrange();
}

void TImprovementPage::ImprovementGroupSelected(TBoxResult *Result)
{
    const bool withoutBox = IsNoSuitableBoxResult(Result);
    FImprovementLayoutResult = withoutBox ? nullptr : Result;
    FImprovementLayoutProduct = nullptr;
    FImproveBoxButton->setEnabled(FImprovementLayoutResult != nullptr);
    FImprovementProductsLabel->setText(Translate(QStringLiteral("Изделия: ")) + Result->StandardName);
    FitLabelFont(FImprovementProductsLabel, 10);
    FImprovementProductsModel->SetTable(
        GroupProductsTable(Session(), EGroupProductsList::Improvement, Result, FImprovementLayoutResult));
    if (withoutBox)
        ShowImprovementInfo(Translate(
            QStringLiteral("Для изделий этой группы в выбранных ГОСТах нет подходящего ящика. Группа не может быть "
                           "исходной точкой улучшения.")));
    else
        ShowImprovementInfo(
            TranslateFormat(QStringLiteral("Начальные размеры L0 × B0 × H0: %g × %g × %g мм.%sГрупповой критерий: %s."),
                            {Result->LengthMm, Result->WidthMm, Result->HeightMm, QStringLiteral("\r\n"),
                             FormatPictureLocal(Result->GroupCriterion, QStringLiteral("0.0000"))}));
    if (FImprovementProductsList->Count() == 0) {
        FImprovementLayoutPaintBox->update();
        return;
    }
    FImprovementProductsList->SelectRow(0);
}

void TImprovementPage::ImprovementProductSelected(TProductSnapshot *Product)
{
    FImprovementLayoutProduct = Product;
    if (const TBoxResult *box = FImprovementLayoutResult) {
        int planeCount = 0;
        int layers = 0;
        QString orientation;
        const int count =
            CalculateLayoutDetails(Product, box, planeCount, layers, orientation, SessionLayerPatterns(Session()));
        QString text = TranslateFormat(
            QStringLiteral("L0 × B0 × H0: %g × %g × %g мм.%s%s: %d в слое × %d сл.; в ящике %d. Ориентация: %s."),
            {box->LengthMm, box->WidthMm, box->HeightMm, QStringLiteral("\r\n"), Product->Name, planeCount, layers,
             count, Translate(orientation)});
        const QString bound = LayerBoundText(Product, box, SessionLayerPatterns(Session()), true);
        if (!bound.isEmpty())
            text += QLatin1Char(' ') + bound;
        ShowImprovementInfo(text + TransportParagraph(box, Product, Session()));
    } else {
        ShowImprovementInfo(
            TranslateFormat(QStringLiteral("%s: в выбранных ГОСТах нет подходящего ящика."), {Product->Name}));
    }
    FImprovementLayoutPaintBox->update();
}

void TImprovementPage::ImproveBoxClick()
{
    const TBoxResult *chosen = SelectedGroup();
    if (!chosen) {
        ShowInformation(window(), Translate(QStringLiteral("Выберите стандартный ящик для улучшения.")));
        return;
    }
    if (IsNoSuitableBoxResult(chosen)) {
        ShowInformation(window(), Translate(QStringLiteral("Эту группу нельзя улучшать: исходный ящик отсутствует.")));
        return;
    }
    Session().SetSelectedStandardResult(chosen->Clone());
    Session().SetImprovedResult(nullptr);
    FShell.NotifyPages(ETaskChange::SourceBoxChosen);
    FShell.MoveToStep(wsRandomParameters);
}

bool TImprovementPage::CheckBeforeNext()
{
    const TBoxResult *chosen = SelectedGroup();
    const char *refusal = nullptr;
    if (!chosen)
        refusal = "Выберите стандартный ящик для улучшения.";
    else if (IsNoSuitableBoxResult(chosen))
        refusal = "Выберите группу, для которой найден стандартный ящик.";
    if (refusal) {
        ShowInformation(window(), Translate(QString::fromUtf8(refusal)));
        return false;
    }
    Session().SetSelectedStandardResult(chosen->Clone());
    Session().SetImprovedResult(nullptr);
    FShell.NotifyPages(ETaskChange::SourceBoxChosen);
    return true;
}

void TImprovementPage::TaskChanged(ETaskChange Change)
{
    if (Change != ETaskChange::ResultsCleared)
        return;
    FImprovementGroupsModel->SetTable(ImprovementGroupsTable(Session()));
    FImprovementLayoutResult = nullptr;
}

const TBoxResult *TImprovementPage::SelectedGroup()
{
    return FindStandardResult(Session(), FImprovementGroupsModel->RowKey(FImprovementGroupsList->SelectedRow()));
}

} // namespace Quorvik
