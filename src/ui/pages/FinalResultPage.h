#pragma once
// The final result step: the standard box and the improved box side by side, the choice between
// them (or a box kept in the comparison of boxes), the products of the group and their packing
// diagrams in both boxes.

#include "ui/wizard/WizardPage.h"

#include <QIcon>
#include <QList>

class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace Quorvik {

class THandOffBar;
class TListView;
class TPaintBox;
class TResultTableModel;

class TFinalResultPage : public TWizardPage
{
    Q_OBJECT
public:
    TFinalResultPage(IWizardShell &Shell, QWidget *Parent);

    void Fill() override;
    void LayoutPage(const TPageSizes &Sizes) override;

    void FinalProductSelected(TProductSnapshot *Product);
    void FinalKindClick();
    // Opens the comparison of boxes; a box kept there becomes the final variant.
    void CompareBoxesClick();

private:
    void FillFinalProducts(const TBoxResult *Result);
    void UpdateFillRow();
    void PaintFinalLayout(TPaintBox *PaintBox, QPainter &Painter, const QRect &ClientRect);
    // The box the hand-off buttons give: the chosen variant.
    const TBoxResult *HandOffBox();
    // The choice of the compared box kept, shown when there is one.
    void UpdateComparedChoice();

    QLabel *FFinalImprovementLabel = nullptr;
    THandOffBar *FFinalHandOffBar = nullptr;
    TListView *FFinalComparisonList = nullptr;
    TResultTableModel *FFinalComparisonModel = nullptr;
    QLabel *FFinalProductsLabel = nullptr;
    QComboBox *FFinalProductViewModeCombo = nullptr;
    TListView *FFinalProductsList = nullptr;
    TResultTableModel *FFinalProductsModel = nullptr;
    QRadioButton *FFinalStandardRadio = nullptr;
    QRadioButton *FFinalImprovedRadio = nullptr;
    QRadioButton *FFinalComparedRadio = nullptr;
    QPushButton *FFinalCompareButton = nullptr;
    QTabWidget *FFinalLayoutPages = nullptr;
    QWidget *FFinalSourceTab = nullptr;
    QWidget *FFinalImprovedTab = nullptr;
    QLabel *FFinalSourceCaption = nullptr;
    QLabel *FFinalImprovedCaption = nullptr;
    TPaintBox *FFinalSourcePaintBox = nullptr;
    TPaintBox *FFinalImprovedPaintBox = nullptr;
    QList<QIcon> FProductImages;
    TProductSnapshot *FFinalPreviewProduct = nullptr;
};

} // namespace Quorvik
