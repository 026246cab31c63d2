// The products step: the products of the chosen organization with check marks; the checked ones
// are the products of the task. Adding, editing, deleting and importing products write to the
// database at once and refill the list.

#include "EditDialogs.h"
#include "ExcelImportDialog.h"
#include "ListView.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "PageControls.h"
#include "ProductPictures.h"
#include "data/LegacyData.h"
#include "model/Localization.h"
#include "model/MessageFormat.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace Quorvik {

namespace {

const QStringList &ViewModeItems()
{
    static const QStringList items{QStringLiteral("Таблица"), QStringLiteral("Значки")};
    return items;
}

} // namespace

void TMainForm::BuildProductsPage()
{
    FProductPanel = NewPage("FProductPanel");
    QWidget *page = FProductPanel;
    FSelectedOrganizationLabel =
        NewHeading(page, QString(), QRect(26, 14, 600, 28), 12, Qt::white, "FSelectedOrganizationLabel");
    FAddProductButton = NewButton(page, "FAddProductButton", QStringLiteral("Добавить"), QRect(26, 48, 100, 34));
    FEditProductButton = NewButton(page, "FEditProductButton", QStringLiteral("Изменить"), QRect(136, 48, 100, 34));
    FDeleteProductButton = NewButton(page, "FDeleteProductButton", QStringLiteral("Удалить"), QRect(246, 48, 100, 34));
    FImportProductsButton =
        NewButton(page, "FImportProductsButton", QStringLiteral("Импорт из Excel..."), QRect(356, 48, 145, 34));
    FProductViewModeLabel =
        NewColorLabel(page, QStringLiteral("Вид:"), QRect(0, 0, 170, 18), Qt::white, "FProductViewModeLabel");
    FProductViewModeCombo = NewDropDownList(page, "FProductViewModeCombo", ViewModeItems(), QRect(0, 19, 170, 28));
    FSelectAllProductsButton =
        NewButton(page, "FSelectAllProductsButton", QStringLiteral("Выбрать все"), QRect(0, 48, 105, 34));
    FClearProductsButton =
        NewButton(page, "FClearProductsButton", QStringLiteral("Снять выделение"), QRect(0, 48, 115, 34));
    FProductList = NewListView(page, "FProductList",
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
    connect(FSelectAllProductsButton, &QPushButton::clicked, this, &TMainForm::CheckAllProducts);
    connect(FClearProductsButton, &QPushButton::clicked, this, &TMainForm::UncheckAllProducts);
    connect(FAddProductButton, &QPushButton::clicked, this, &TMainForm::AddProductClick);
    connect(FEditProductButton, &QPushButton::clicked, this, &TMainForm::EditProductClick);
    connect(FProductList, &TListView::ItemDoubleClicked, this, &TMainForm::EditProductClick);
    connect(FDeleteProductButton, &QPushButton::clicked, this, &TMainForm::DeleteProductClick);
    connect(FImportProductsButton, &QPushButton::clicked, this, &TMainForm::ImportProductsClick);
}

void TMainForm::LayoutProductsPage(const TPageSizes &Sizes)
{
    FSelectedOrganizationLabel->setGeometry(26, 14, Sizes.W - 250, 28);
    FProductViewModeLabel->move(Sizes.W - 196, 0);
    FProductViewModeCombo->move(Sizes.W - 196, 19);
    FSelectAllProductsButton->move(Sizes.W - 252, 48);
    FClearProductsButton->move(Sizes.W - 137, 48);
    FProductList->setGeometry(26, 94, Sizes.M, Sizes.H - 110);
}

void TMainForm::FillProductList()
{
    FProductList->Clear();
    FLoadedProducts.clear();
    const TOrganizationSnapshot *organization = FSession->Organization();
    if (!organization) {
        FSelectedOrganizationLabel->setText(Translate(QStringLiteral("Организация не выбрана")));
        return;
    }
    FSelectedOrganizationLabel->setText(Translate(QStringLiteral("Организация")) + QStringLiteral(": ") +
                                        organization->Name);
    FLegacyData->LoadProducts(organization->Id, FLoadedProducts);

    FProductList->setUpdatesEnabled(false);
    for (const auto &product : FLoadedProducts) {
        const int image = product->ProductType >= 1 && product->ProductType <= 10 ? product->ProductType - 1 : -1;
        QTreeWidgetItem *item = FProductList->AddItem(
            {QString::number(product->Id), product->Name, Translate(ProductTypeName(product->ProductType)),
             ProductDimensionText(product.get()), FormatMessage(QStringLiteral("%g"), {product->WeightGram})},
            image, TListView::ObjectData(product.get()));
        // The database wins: a product of the task is refreshed with the values read.
        for (const auto &chosen : FSession->Products()) {
            if (chosen->Id == product->Id) {
                chosen->Assign(*product);
                FProductList->SetChecked(item, true);
                break;
            }
        }
    }
    FProductList->setUpdatesEnabled(true);
    ApplyProductViewMode(FProductList, FProductViewModeCombo);
    DropInvalidStoredResults();
    UpdateProductSelection(false);
}

void TMainForm::ApplyProductViewMode(TListView *List, QComboBox *ModeCombo)
{
    const bool icons = ModeCombo->currentIndex() == 1;
    List->setUpdatesEnabled(false);
    for (int i = 0; i < List->Count(); ++i) {
        QTreeWidgetItem *item = List->Item(i);
        const TProductSnapshot *product = List->ItemObject<TProductSnapshot>(item);
        if (!product)
            continue;
        if (icons) {
            QString caption = FormatMessage(QStringLiteral("№%d %s"), {product->Id, product->Name});
            const QString size = ProductDimensionText(product);
            if (!size.isEmpty())
                caption += QLatin1Char('\n') + size;
            List->SetItemCaption(item, caption);
        } else {
            List->SetItemCaption(item, QString::number(product->Id));
        }
    }
    if (icons) {
        List->SetIconSpacing(QSize(132, 116));
        List->SetViewStyle(TListView::vsIcon);
    } else {
        List->SetViewStyle(TListView::vsReport);
    }
    List->setUpdatesEnabled(true);
}

void TMainForm::UpdateProductSelection(bool FromClick)
{
    int checked = 0;
    for (int i = 0; i < FProductList->Count(); ++i)
        if (FProductList->IsChecked(FProductList->Item(i)))
            ++checked;
    const TOrganizationSnapshot *organization = FSession->Organization();
    FSelectedOrganizationLabel->setText(
        FormatMessage(QStringLiteral("%s: %s    %s: %d"),
                      {Translate(QStringLiteral("Организация")),
                       organization ? organization->Name : Translate(QStringLiteral("не выбрана")),
                       Translate(QStringLiteral("Выбрано изделий")), checked}));
    if (FromClick) {
        CollectCheckedProducts();
        AutosaveAfterChange();
    }
}

void TMainForm::CollectCheckedProducts()
{
    FSession->Products().clear();
    for (int i = 0; i < FProductList->Count(); ++i) {
        QTreeWidgetItem *item = FProductList->Item(i);
        const TProductSnapshot *product = FProductList->ItemObject<TProductSnapshot>(item);
        if (product && FProductList->IsChecked(item))
            FSession->Products().push_back(product->Clone());
    }
    FSession->MarkModified();
}

void TMainForm::CheckAllProducts()
{
    for (int i = 0; i < FProductList->Count(); ++i)
        FProductList->SetChecked(FProductList->Item(i), true);
    UpdateProductSelection(false);
    CollectCheckedProducts();
    AutosaveAfterChange();
}

void TMainForm::UncheckAllProducts()
{
    for (int i = 0; i < FProductList->Count(); ++i)
        FProductList->SetChecked(FProductList->Item(i), false);
    UpdateProductSelection(false);
    CollectCheckedProducts();
    AutosaveAfterChange();
}

void TMainForm::AddProductClick()
{
    const TOrganizationSnapshot *organization = FSession->Organization();
    if (!organization)
        return;
    try {
        auto product = std::make_unique<TProductSnapshot>();
        product->OrganizationId = organization->Id;
        product->ProductType = 1;
        product->Multiplicity = 1;
        product->AllowBottom = true;
        if (!EditProductDialog(*product, this))
            return;
        FLegacyData->SaveProduct(*product);
        FillProductList();
    } catch (const std::exception &Error) {
        ShowError(this, ErrorText(Error));
    }
}

void TMainForm::EditProductClick()
{
    const TProductSnapshot *selected = FProductList->ItemObject<TProductSnapshot>(FProductList->Selected());
    if (!selected)
        return;
    try {
        auto product = selected->Clone();
        if (!EditProductDialog(*product, this))
            return;
        FLegacyData->SaveProduct(*product);
        FillProductList();
    } catch (const std::exception &Error) {
        ShowError(this, ErrorText(Error));
    }
}

void TMainForm::DeleteProductClick()
{
    const TProductSnapshot *selected = FProductList->ItemObject<TProductSnapshot>(FProductList->Selected());
    if (!selected)
        return;
    if (!AskWarning(this, Translate(QStringLiteral("Удалить выбранное изделие?"))))
        return;
    try {
        FLegacyData->DeleteProduct(selected->Id);
        FillProductList();
    } catch (const std::exception &Error) {
        ShowError(this, ErrorText(Error));
    }
}

void TMainForm::ImportProductsClick()
{
    const TOrganizationSnapshot *organization = FSession->Organization();
    if (!organization)
        return;
    try {
        if (ImportProductsFromExcel(this, *FLegacyData, organization->Id) > 0)
            FillProductList();
    } catch (const std::exception &Error) {
        ShowError(this, Translate(QStringLiteral("Ошибка импорта Excel: ")) + ErrorText(Error));
    }
}

} // namespace Quorvik
