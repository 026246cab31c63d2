#include "ui/pages/ProductsPage.h"

#include "data/LegacyData.h"
#include "geometry/ProductShapes.h"
#include "model/Localization.h"
#include "model/MessageFormat.h"
#include "ui/dialogs/ExcelImportForm.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/dialogs/ProductDialog.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PageControls.h"
#include "ui/widgets/ProductPictures.h"
#include "ui/widgets/ProductRows.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace Quorvik {

TProductsPage::TProductsPage(IWizardShell &Shell, QWidget *Parent)
    : TWizardPage(Shell, wsProducts, "FProductPanel", Parent)
{
    FSelectedOrganizationLabel =
        NewHeading(this, QString(), QRect(26, 14, 600, 28), 12, Qt::white, "FSelectedOrganizationLabel");
    FAddProductButton = NewButton(this, "FAddProductButton", QStringLiteral("Добавить"), QRect(26, 48, 100, 34));
    FEditProductButton = NewButton(this, "FEditProductButton", QStringLiteral("Изменить"), QRect(136, 48, 100, 34));
    FDeleteProductButton = NewButton(this, "FDeleteProductButton", QStringLiteral("Удалить"), QRect(246, 48, 100, 34));
    FImportProductsButton =
        NewButton(this, "FImportProductsButton", QStringLiteral("Импорт из Excel..."), QRect(356, 48, 145, 34));
    FProductViewModeLabel =
        NewColorLabel(this, QStringLiteral("Вид:"), QRect(0, 0, 170, 18), Qt::white, "FProductViewModeLabel");
    FProductViewModeCombo =
        NewDropDownList(this, "FProductViewModeCombo", ProductViewModeItems(), QRect(0, 19, 170, 28));
    FSelectAllProductsButton =
        NewButton(this, "FSelectAllProductsButton", QStringLiteral("Выбрать все"), QRect(0, 48, 105, 34));
    FClearProductsButton =
        NewButton(this, "FClearProductsButton", QStringLiteral("Снять выделение"), QRect(0, 48, 115, 34));
    FProductList = NewListView(this, "FProductList",
                               {{QStringLiteral("№"), 55},
                                {QStringLiteral("Название"), 220},
                                {QStringLiteral("Тип"), 125},
                                {QStringLiteral("Размеры, мм"), 190},
                                {QStringLiteral("Масса, г"), 100}},
                               QRect(26, 94, 720, 400));
    FProductList->SetCheckBoxes(true);
    FProductImages = ProductTypeImages();
    FProductList->SetLargeImages(FProductImages, SmallTypePictureSize);

    connect(FProductViewModeCombo, &QComboBox::currentIndexChanged, this,
            [this] { ApplyProductViewMode(FProductList, FProductViewModeCombo); });
    connect(FProductList, &TListView::ItemCheckChanged, this, [this] { UpdateProductSelection(true); });
    connect(FSelectAllProductsButton, &QPushButton::clicked, this, &TProductsPage::CheckAllProducts);
    connect(FClearProductsButton, &QPushButton::clicked, this, &TProductsPage::UncheckAllProducts);
    connect(FAddProductButton, &QPushButton::clicked, this, &TProductsPage::AddProductClick);
    connect(FEditProductButton, &QPushButton::clicked, this, &TProductsPage::EditProductClick);
    connect(FProductList, &TListView::ItemDoubleClicked, this, &TProductsPage::EditProductClick);
    connect(FDeleteProductButton, &QPushButton::clicked, this, &TProductsPage::DeleteProductClick);
    connect(FImportProductsButton, &QPushButton::clicked, this, &TProductsPage::ImportProductsClick);
}

void TProductsPage::LayoutPage(const TPageSizes &Sizes)
{
    FSelectedOrganizationLabel->setGeometry(26, 14, Sizes.W - 250, 28);
    FitLabelFont(FSelectedOrganizationLabel, 12);
    FProductViewModeLabel->move(Sizes.W - 196, 0);
    FProductViewModeCombo->move(Sizes.W - 196, 19);
    // The selection buttons stand beside the others where there is room, else in a row under them.
    const bool oneRow = Sizes.W - 252 >= FImportProductsButton->geometry().right() + 1 + 10;
    const int selectionTop = oneRow ? 48 : 90;
    FSelectAllProductsButton->move(Sizes.W - 252, selectionTop);
    FClearProductsButton->move(Sizes.W - 137, selectionTop);
    const int listTop = selectionTop + 46;
    FProductList->setGeometry(26, listTop, Sizes.M, std::max(MinimumListHeight, Sizes.H - listTop - 16));
}

bool TProductsPage::Commit(bool ShowMessages)
{
    (void)ShowMessages;
    CollectCheckedProducts();
    return true;
}

bool TProductsPage::CheckBeforeNext()
{
    CollectCheckedProducts();
    if (!Session().Products().empty())
        return true;
    ShowInformation(window(), Translate(QStringLiteral("Выберите хотя бы одно изделие.")));
    return false;
}

void TProductsPage::FillProductList()
{
    FProductList->Clear();
    FLoadedProducts.clear();
    const TOrganizationSnapshot *organization = Session().Organization();
    if (!organization) {
        FSelectedOrganizationLabel->setText(Translate(QStringLiteral("Организация не выбрана")));
        return;
    }
    FSelectedOrganizationLabel->setText(Translate(QStringLiteral("Организация")) + QStringLiteral(": ") +
                                        organization->Name);
    FShell.LegacyData().LoadProducts(organization->Id, FLoadedProducts);

    FProductList->setUpdatesEnabled(false);
    for (const auto &product : FLoadedProducts) {
        const int image = ShapePosition(product->ProductType);
        QTreeWidgetItem *item = FProductList->AddItem(
            {QString::number(product->Id), product->Name, Translate(ProductTypeName(product->ProductType)),
             ProductDimensionText(product.get()), FormatMessage(QStringLiteral("%g"), {product->WeightGram})},
            image, TListView::ObjectData(product.get()));
        // The database wins: a product of the task is refreshed with the values read.
        for (const auto &chosen : Session().Products()) {
            if (chosen->Id == product->Id) {
                chosen->Assign(*product);
                FProductList->SetChecked(item, true);
                break;
            }
        }
    }
    FProductList->setUpdatesEnabled(true);
    ApplyProductViewMode(FProductList, FProductViewModeCombo);
    FShell.DropInvalidStoredResults();
    UpdateProductSelection(false);
}

void TProductsPage::UpdateProductSelection(bool FromClick)
{
    int checked = 0;
    for (int i = 0; i < FProductList->Count(); ++i)
        if (FProductList->IsChecked(FProductList->Item(i)))
            ++checked;
    const TOrganizationSnapshot *organization = Session().Organization();
    FSelectedOrganizationLabel->setText(
        FormatMessage(QStringLiteral("%s: %s    %s: %d"),
                      {Translate(QStringLiteral("Организация")),
                       organization ? organization->Name : Translate(QStringLiteral("не выбрана")),
                       Translate(QStringLiteral("Выбрано изделий")), checked}));
    FitLabelFont(FSelectedOrganizationLabel, 12);
    if (FromClick) {
        CollectCheckedProducts();
        FShell.AutosaveAfterChange();
    }
}

void TProductsPage::CollectCheckedProducts()
{
    Session().Products().clear();
    for (int i = 0; i < FProductList->Count(); ++i) {
        QTreeWidgetItem *item = FProductList->Item(i);
        const TProductSnapshot *product = FProductList->ItemObject<TProductSnapshot>(item);
        if (product && FProductList->IsChecked(item))
            Session().Products().push_back(product->Clone());
    }
    Session().MarkModified();
}

void TProductsPage::CheckAllProducts()
{
    SetAllProductsChecked(true);
}

void TProductsPage::UncheckAllProducts()
{
    SetAllProductsChecked(false);
}

void TProductsPage::SetAllProductsChecked(bool Checked)
{
    for (int i = 0; i < FProductList->Count(); ++i)
        FProductList->SetChecked(FProductList->Item(i), Checked);
    UpdateProductSelection(false);
    CollectCheckedProducts();
    FShell.AutosaveAfterChange();
}

void TProductsPage::AddProductClick()
{
    const TOrganizationSnapshot *organization = Session().Organization();
    if (!organization)
        return;
    TProductSnapshot product;
    product.OrganizationId = organization->Id;
    product.ProductType = ShapeNumber(EProductShape::Can);
    product.Multiplicity = 1;
    product.AllowBottom = true;
    EditAndStoreProduct(product);
}

void TProductsPage::EditProductClick()
{
    const TProductSnapshot *selected = FProductList->ItemObject<TProductSnapshot>(FProductList->Selected());
    if (!selected)
        return;
    // The dialog works on a copy: the row keeps its record until the list is read again.
    TProductSnapshot product;
    product.Assign(*selected);
    EditAndStoreProduct(product);
}

void TProductsPage::EditAndStoreProduct(TProductSnapshot &Product)
{
    try {
        if (!EditProductDialog(Product, window()))
            return;
        FShell.LegacyData().SaveProduct(Product);
        FillProductList();
    } catch (const std::exception &Error) {
        ShowError(window(), ErrorText(Error));
    }
}

void TProductsPage::DeleteProductClick()
{
    const TProductSnapshot *selected = FProductList->ItemObject<TProductSnapshot>(FProductList->Selected());
    if (!selected)
        return;
    if (!AskWarning(window(), Translate(QStringLiteral("Удалить выбранное изделие?"))))
        return;
    try {
        FShell.LegacyData().DeleteProduct(selected->Id);
        FillProductList();
    } catch (const std::exception &Error) {
        ShowError(window(), ErrorText(Error));
    }
}

void TProductsPage::ImportProductsClick()
{
    const TOrganizationSnapshot *organization = Session().Organization();
    if (!organization)
        return;
    try {
        if (ImportProductsFromExcel(window(), FShell.LegacyData(), organization->Id) > 0)
            FillProductList();
    } catch (const std::exception &Error) {
        ShowError(window(), Translate(QStringLiteral("Ошибка импорта Excel: ")) + ErrorText(Error));
    }
}

} // namespace Quorvik
