#pragma once
// The products step: the products of the chosen organization with check marks; the checked ones
// are the products of the task. Adding, editing, deleting and importing products write to the
// database at once and refill the list.

#include "ui/wizard/WizardPage.h"

#include <QIcon>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;

namespace Quorvik {

class TListView;

class TProductsPage : public TWizardPage
{
    Q_OBJECT
public:
    TProductsPage(IWizardShell &Shell, QWidget *Parent);

    void Fill() override { FillProductList(); }
    bool Commit(bool ShowMessages) override;
    bool CheckBeforeNext() override;
    void LayoutPage(const TPageSizes &Sizes) override;

    void FillProductList();
    // Counts the checked rows for the heading; FromClick also makes them the task's products.
    void UpdateProductSelection(bool FromClick);
    void CollectCheckedProducts();
    void CheckAllProducts();
    void UncheckAllProducts();
    void AddProductClick();
    void EditProductClick();
    void DeleteProductClick();
    void ImportProductsClick();

private:
    void SetAllProductsChecked(bool Checked);
    // Runs the product dialog on Product; what the user saved is stored in the database and the
    // list is read again.
    void EditAndStoreProduct(TProductSnapshot &Product);

    TOwningList<TProductSnapshot> FLoadedProducts;
    QLabel *FSelectedOrganizationLabel = nullptr;
    QPushButton *FAddProductButton = nullptr;
    QPushButton *FEditProductButton = nullptr;
    QPushButton *FDeleteProductButton = nullptr;
    QPushButton *FImportProductsButton = nullptr;
    QLabel *FProductViewModeLabel = nullptr;
    QComboBox *FProductViewModeCombo = nullptr;
    QPushButton *FSelectAllProductsButton = nullptr;
    QPushButton *FClearProductsButton = nullptr;
    TListView *FProductList = nullptr;
    QList<QIcon> FProductImages;
};

} // namespace Quorvik
