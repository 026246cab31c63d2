#pragma once
// What the pages that list products share: the table or icon view of a product list, the rows of
// a group's products with their item counts, and the read-only product card.

#include "model/Models.h"

class QComboBox;
class QTreeWidgetItem;
class QWidget;

namespace Quorvik {

class TListView;

// The view the combo box chooses: 0 the table, 1 icons captioned with number, name and size.
void ApplyProductViewMode(TListView *List, QComboBox *ModeCombo);
// Rows of the group's products; Box gives the item counts ("—" without a box). WithDetails adds
// the size and mass columns.
void FillGroupProductRows(TListView *List, TQuorvikSession &Session, const TBoxResult *Group, const TBoxResult *Box,
                          bool WithDetails);
// The product card of the row, read-only, on a copy of the product.
void ViewResultProduct(QWidget *Owner, TListView *List, QTreeWidgetItem *Item);
// The items "Таблица" and "Значки" of the view combo boxes.
const QStringList &ProductViewModeItems();

} // namespace Quorvik
