#pragma once
// The group "Оптимизация транспортной укладки" that both parameter pages carry: the pallet flag with
// the pallet and the largest height with it, what the warehouse accepts of a loaded pallet, the
// container flag with the containers, and the shipping costs of a pallet and a container. The
// pallet and container lists hold the built-in entries and then the user's own, which the button
// beside them edits.

#include <QObject>
#include <QRect>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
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
    // entered), "…OwnTransportButton", "…PalletOverhangLengthEdit", "…PalletOverhangWidthEdit",
    // "…PalletStackingCombo", "…MaxPalletMassEdit", "…PartialTopLayerCheck", "…CheckBoxStrengthCheck",
    // "…StorageDaysEdit", "…HumidityPercentEdit", "…WarehousePalletsEdit",
    // "…OptimizeContainerCheck", "…ContainerIdsEdit", "…StackPalletsCheck",
    // "…PalletShippingCostEdit" and "…ContainerShippingCostEdit"; Hint is the line under them. A click on a flag
    // enables or disables its list and its cost.
    TTransportGroup(QWidget *Page, const char *GroupName, const char *Prefix, const QString &Hint, const QRect &Place);

    // Shows the texts of the stored settings, with the lists read afresh.
    void Fill(const TTransportInput &Texts);
    // What the controls hold.
    void Read(TTransportInput &Input) const;

    // Places the group at (Left, Top), Width wide; on a narrow page its fields take more lines.
    void Arrange(int Left, int Top, int Width);
    // The pallet and container lists take up to Width where the group has room for it.
    void WidenLists(int Width);

private:
    // The built-in entries followed by the user's own; the typed texts stay.
    void FillLists();
    // The dialog of the user's own pallets and containers; the lists follow what was saved.
    void EditOwnTransport();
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
    QPushButton *FOwnTransportButton = nullptr;
    QLineEdit *FPalletOverhangLengthEdit = nullptr;
    QLineEdit *FPalletOverhangWidthEdit = nullptr;
    QComboBox *FPalletStackingCombo = nullptr; // "Колоннами", "Вперевязку"
    QLineEdit *FMaxPalletMassEdit = nullptr;
    QCheckBox *FPartialTopLayerCheck = nullptr;
    QCheckBox *FStackPalletsCheck = nullptr;
    QCheckBox *FCheckBoxStrengthCheck = nullptr;
    QLineEdit *FStorageDaysEdit = nullptr;
    QLineEdit *FHumidityPercentEdit = nullptr;
    QLineEdit *FWarehousePalletsEdit = nullptr;
};

} // namespace Quorvik
