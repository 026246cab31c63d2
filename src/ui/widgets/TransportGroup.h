#pragma once
// The group "Оптимизация транспортной укладки" that both parameter pages carry: the pallet flag with
// the pallet and the largest height with it, the container flag with the containers, and the
// shipping costs of a pallet and a container.

#include <QObject>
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
struct TTransportInput;

// Belongs to its page (a child object of it).
class TTransportGroup : public QObject
{
    Q_OBJECT
public:
    // The group at Place on Page. The controls are named "F" + Prefix + "OptimizePalletCheck",
    // "…PalletIdEdit", "…MaxPalletHeightEdit", "…PalletDeckLabel" (the deck height of the pallet
    // entered), "…OptimizeContainerCheck", "…ContainerIdsEdit", "…PalletShippingCostEdit" and
    // "…ContainerShippingCostEdit"; Hint is the line under them. A click on a flag enables or
    // disables its list and its cost.
    TTransportGroup(QWidget *Page, const char *GroupName, const char *Prefix, const QString &Hint, const QRect &Place);

    // Shows the texts of the stored settings.
    void Fill(const TTransportInput &Texts);
    // What the controls hold.
    void Read(TTransportInput &Input) const;

    // Places the group at (Left, Top), Width wide; on a narrow page its fields take more lines.
    void Arrange(int Left, int Top, int Width);
    // The pallet and container lists take up to Width where the group has room for it.
    void WidenLists(int Width);

private:
    // The lists and costs are enabled while their flags are on; the deck height follows the pallet.
    void UpdateTransportControls();

    QGroupBox *FGroup = nullptr;
    TGroupRows *FRows = nullptr;
    QCheckBox *FOptimizePalletCheck = nullptr;
    QComboBox *FPalletIdEdit = nullptr;
    QLineEdit *FMaxPalletHeightEdit = nullptr;
    QLabel *FPalletDeckLabel = nullptr;
    QCheckBox *FOptimizeContainerCheck = nullptr;
    QComboBox *FContainerIdsEdit = nullptr;
    QLineEdit *FPalletShippingCostEdit = nullptr;
    QLineEdit *FContainerShippingCostEdit = nullptr;
};

} // namespace Quorvik
