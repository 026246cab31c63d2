#pragma once
// The standard result step: the groups of the standard search, the products of the selected
// group and the packing diagram of the selected product, with the report and hand-off buttons.

#include "ui/wizard/WizardPage.h"

#include <QIcon>
#include <QList>

class QComboBox;
class QLabel;

namespace Quorvik {

class THandOffBar;
class TListView;
class TPaintBox;
class TResultTableModel;

class TStandardResultPage : public TWizardPage
{
    Q_OBJECT
public:
    TStandardResultPage(IWizardShell &Shell, QWidget *Parent);

    void Fill() override;
    void LayoutPage(const TPageSizes &Sizes) override;
    void TaskChanged(ETaskChange Change) override;

    void ResultGroupSelected(TBoxResult *Result);
    void ResultProductSelected(TProductSnapshot *Product);

private:
    // The pallet loading button and the line beside it, and the other hand-off buttons.
    void UpdatePalletLoadingStatus();
    // The text under the diagram; the page is laid out again for the lines it takes.
    void ShowLayoutInfo(const QString &Text);

    QLabel *FResultSummaryLabel = nullptr;
    THandOffBar *FHandOffBar = nullptr;
    QLabel *FGravantelStatusLabel = nullptr;
    TListView *FResultGroupsList = nullptr;
    TResultTableModel *FResultGroupsModel = nullptr;
    QLabel *FResultDetailLabel = nullptr;
    QComboBox *FResultProductViewModeCombo = nullptr;
    TListView *FResultProductsList = nullptr;
    TResultTableModel *FResultProductsModel = nullptr;
    TPaintBox *FLayoutPaintBox = nullptr;
    QLabel *FLayoutInfoLabel = nullptr;
    QList<QIcon> FProductImages;
    // The group and product whose layout the page shows; they point into the session and are
    // reset by every refresh.
    TBoxResult *FSelectedLayoutResult = nullptr;
    TProductSnapshot *FSelectedLayoutProduct = nullptr;
};

} // namespace Quorvik
