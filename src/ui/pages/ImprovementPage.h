#pragma once
// The improvement choice step: the standard groups to start the random search from, the products
// of the chosen group and their packing diagrams.

#include "ui/wizard/WizardPage.h"

class QLabel;
class QPushButton;

namespace Quorvik {

class TListView;
class TPaintBox;
class TResultTableModel;

class TImprovementPage : public TWizardPage
{
    Q_OBJECT
public:
    TImprovementPage(IWizardShell &Shell, QWidget *Parent);

    void Fill() override;
    // The chosen group becomes the source of the random search.
    bool CheckBeforeNext() override;
    void LayoutPage(const TPageSizes &Sizes) override;
    void TaskChanged(ETaskChange Change) override;

    void ImprovementGroupSelected(TBoxResult *Result);
    void ImprovementProductSelected(TProductSnapshot *Product);
    void ImproveBoxClick();

private:
    // The text under the diagram; the page is laid out again for the lines it takes.
    void ShowImprovementInfo(const QString &Text);

    QLabel *FImprovementSummaryLabel = nullptr;
    QPushButton *FImproveBoxButton = nullptr;
    // The group of the selected row; null without one.
    const TBoxResult *SelectedGroup();

    TListView *FImprovementGroupsList = nullptr;
    TResultTableModel *FImprovementGroupsModel = nullptr;
    QLabel *FImprovementProductsLabel = nullptr;
    TListView *FImprovementProductsList = nullptr;
    TResultTableModel *FImprovementProductsModel = nullptr;
    TPaintBox *FImprovementLayoutPaintBox = nullptr;
    QLabel *FImprovementInfoLabel = nullptr;
    // The group and product whose layout the page shows; they point into the session and are
    // reset by every refresh.
    TBoxResult *FImprovementLayoutResult = nullptr;
    TProductSnapshot *FImprovementLayoutProduct = nullptr;
};

} // namespace Quorvik
