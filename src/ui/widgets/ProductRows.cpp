#include "ui/widgets/ProductRows.h"

#include "model/Localization.h"
#include "output/ResultTables.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/dialogs/ProductDialog.h"
#include "ui/widgets/ListView.h"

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
    for (int i = 0; List->ReportView() && i < List->Count(); ++i) {
        QTreeWidgetItem *item = List->Item(i);
        const TProductSnapshot *product = List->ItemObject<TProductSnapshot>(item);
        if (!product)
            continue;
        List->SetItemCaption(item, icons ? ProductIconCaption(*product) : QString::number(product->Id));
    }
    if (icons) {
        List->SetIconSpacing(QSize(132, 116));
        List->SetViewStyle(TListView::vsIcon);
    } else {
        List->SetViewStyle(TListView::vsReport);
    }
    List->setUpdatesEnabled(true);
}

void ViewResultProduct(QWidget *Owner, const TProductSnapshot *Product)
{
    if (!Product)
        return;
    // The card is read-only; it is shown on a copy so that the task's record stays as it is.
    const std::unique_ptr<TProductSnapshot> card = Product->Clone();
    try {
        ViewProductDialog(*card, Owner);
    } catch (const std::exception &Error) {
        ShowError(Owner, ErrorText(Error));
    }
}

} // namespace Quorvik
