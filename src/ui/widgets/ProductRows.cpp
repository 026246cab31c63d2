#include "ui/widgets/ProductRows.h"
#include "ui/widgets/TransportViews.h"

#include "model/Localization.h"
#include "model/MessageFormat.h"
#include "model/NumberFormat.h"
#include "pagelogic/ResultViews.h"
#include "search/LayoutDetails.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/dialogs/ProductDialog.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/ProductPictures.h"

#include <QComboBox>

namespace Quorvik {

const QStringList &ProductViewModeItems()
{
    static const QStringList items{QStringLiteral("Таблица"), QStringLiteral("Значки")};
    return items;
}

void ApplyProductViewMode(TListView *List, QComboBox *ModeCombo)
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

void FillGroupProductRows(TListView *List, TQuorvikSession &Session, const TBoxResult *Group, const TBoxResult *Box,
                          bool WithDetails)
{
    List->setUpdatesEnabled(false);
    List->Clear();
    ShowPalletColumns(List, WithDetails ? 6 : 4, Box && Box->Transport.HasPallet);
    for (TProductSnapshot *product : GroupProducts(Session, Group)) {
        QStringList cells{QString::number(product->Id), product->Name,
                          Translate(ProductTypeName(product->ProductType))};
        if (WithDetails)
            cells << ProductDimensionText(product) << FormatPictureLocal(product->WeightGram, QStringLiteral("0.##"));
        cells << ItemCountText(product, Box, SessionLayerPatterns(Session)) << PalletCells(Box, product);
        const int image = ProductTypeImageIndex(product->ProductType);
        List->AddItem(cells, image, TListView::ObjectData(product));
    }
    List->setUpdatesEnabled(true);
}

void ViewResultProduct(QWidget *Owner, TListView *List, QTreeWidgetItem *Item)
{
    const TProductSnapshot *product = List->ItemObject<TProductSnapshot>(Item);
    if (!product)
        return;
    // The card is read-only; it is shown on a copy so that the task's record stays as it is.
    const std::unique_ptr<TProductSnapshot> card = product->Clone();
    try {
        ViewProductDialog(*card, Owner);
    } catch (const std::exception &Error) {
        ShowError(Owner, ErrorText(Error));
    }
}

} // namespace Quorvik
