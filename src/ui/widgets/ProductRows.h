#pragma once
// What the pages that list products share: the table or icon view of a product list and the
// read-only product card.

#include "model/Models.h"

class QComboBox;
class QWidget;

namespace Quorvik {

class TListView;

// The view the combo box chooses: 0 the table, 1 icons captioned with number, name and size (a
// list over a model takes those captions from its model).
void ApplyProductViewMode(TListView *List, QComboBox *ModeCombo);
// The product card, read-only, on a copy of the product; nothing without a product.
void ViewResultProduct(QWidget *Owner, const TProductSnapshot *Product);
// The items "Таблица" and "Значки" of the view combo boxes.
const QStringList &ProductViewModeItems();

} // namespace Quorvik
