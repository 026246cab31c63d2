#pragma once
// The final result step: the standard box and the improved box side by side, the choice between
// them, the products of the group and their packing diagrams in both boxes.

#include "ui/wizard/WizardPage.h"

#include <QIcon>
#include <QList>

class QComboBox;
class QLabel;
class QPainter;
class QRadioButton;
class QTabWidget;

namespace Quorvik {

class THandOffBar;
class TListView;
class TPaintBox;

class TFinalResultPage : public TWizardPage
{
    Q_OBJECT
public:
    TFinalResultPage(IWizardShell &Shell, QWidget *Parent);

    void Fill() override;
    void LayoutPage(const TPageSizes &Sizes) override;

    void FinalProductSelected(TProductSnapshot *Product);
    void FinalKindClick();

private:
    // A row of two numbers shown with Picture, and their difference.
    void AddNumericRow(const char *Caption, double StandardValue, double ImprovedValue, const char *Picture);
    void AddComparisonRow(const QString &Caption, const QString &StandardText, const QString &ImprovedText,
                          bool Numeric, double ImprovedValue, double StandardValue);
    // The rows of the pallet and container figures of both boxes.
    void AddTransportRows(const TTransportFigures &Standard, const TTransportFigures &Improved);
    void FillFinalProducts(const TBoxResult *Result);
    void UpdateFillRow();
    void PaintFinalLayout(TPaintBox *PaintBox, QPainter &Painter, const QRect &ClientRect);
    // The box the hand-off buttons give: the chosen variant.
    TBoxResult *HandOffBox();

    QLabel *FFinalImprovementLabel = nullptr;
    THandOffBar *FFinalHandOffBar = nullptr;
    TListView *FFinalComparisonList = nullptr;
    QLabel *FFinalProductsLabel = nullptr;
    QComboBox *FFinalProductViewModeCombo = nullptr;
    TListView *FFinalProductsList = nullptr;
    QRadioButton *FFinalStandardRadio = nullptr;
    QRadioButton *FFinalImprovedRadio = nullptr;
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
