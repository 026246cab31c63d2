#pragma once
// The group "Оптимизация транспортной укладки" that both parameter pages carry: the pallet flag with
// the pallet and the largest height with it, and the container flag with the containers.

#include <QRect>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace Quorvik {

class TGroupRows;

struct TTransportControls
{
    QGroupBox *Group = nullptr;
    QCheckBox *OptimizePallet = nullptr;
    QComboBox *PalletId = nullptr;
    QLineEdit *MaxPalletHeight = nullptr;
    QCheckBox *OptimizeContainer = nullptr;
    QComboBox *ContainerIds = nullptr;
    QLabel *PalletDeck = nullptr;
    QLineEdit *PalletShippingCost = nullptr;
    QLineEdit *ContainerShippingCost = nullptr;
    // The rows of the group, for narrow pages.
    TGroupRows *Rows = nullptr;
};

// The group at Place on Page. The controls are named "F" + Prefix + "OptimizePalletCheck",
// "…PalletIdEdit", "…MaxPalletHeightEdit", "…PalletDeckLabel" (the deck height of the pallet
// entered), "…OptimizeContainerCheck", "…ContainerIdsEdit", "…PalletShippingCostEdit" and
// "…ContainerShippingCostEdit"; Hint is the line under them. A click on a flag enables or disables
// its list and its cost.
TTransportControls NewTransportGroup(QWidget *Page, const char *GroupName, const char *Prefix, const QString &Hint,
                                     const QRect &Place);
// The lists and costs are enabled while their flags are on; the deck height follows the pallet.
void UpdateTransportControls(const TTransportControls &Controls);

} // namespace Quorvik
