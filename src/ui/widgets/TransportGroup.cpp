#include "ui/widgets/TransportGroup.h"

#include "model/Localization.h"
#include "pagelogic/TransportInput.h"
#include "search/OwnTransportList.h"
#include "search/TransportCatalog.h"
#include "ui/dialogs/OwnTransportDialog.h"
#include "ui/widgets/GroupRows.h"
#include "ui/widgets/PageControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

namespace Quorvik {

namespace {

// The pallet and container lists are never narrower than this; the texts under them break into
// lines down to this width.
constexpr int MinimumListWidth = 200;
constexpr int MinimumTextWidth = 160;

QByteArray ControlName(const char *Prefix, const char *Name)
{
    return QByteArray("F") + Prefix + Name;
}

} // namespace

TTransportGroup::TTransportGroup(QWidget *Page, const char *GroupName, const char *Prefix, const QString &Hint,
                                 const QRect &Place)
    : QObject(Page)
{
    FGroup = NewGroupBox(Page, GroupName, QStringLiteral("Оптимизация транспортной укладки"), Place);
    QGroupBox *group = FGroup;
    FOptimizePalletCheck = NewCheckBox(group, ControlName(Prefix, "OptimizePalletCheck").constData(),
                                       QStringLiteral("Оптимизировать укладку на поддон"), QRect(20, 34, 245, 24));
    QLabel *palletLabel = NewGroupLabel(group, QStringLiteral("Поддон"), 290, 23, 250);
    FPalletIdEdit =
        NewEditableCombo(group, ControlName(Prefix, "PalletIdEdit").constData(), {}, QRect(290, 45, 440, 27));
    QLabel *heightLabel = NewGroupLabel(group, QStringLiteral("Макс. высота с поддоном, мм"), 20, 72, 205);
    FMaxPalletHeightEdit =
        NewEdit(group, ControlName(Prefix, "MaxPalletHeightEdit").constData(), QRect(230, 74, 50, 24));
    FPalletDeckLabel = NewGroupLabel(group, QString(), 290, 78, 230);
    FPalletDeckLabel->setObjectName(QString::fromLatin1(ControlName(Prefix, "PalletDeckLabel")));
    FOwnTransportButton = NewButton(group, ControlName(Prefix, "OwnTransportButton").constData(),
                                    QStringLiteral("Свои поддоны и контейнеры…"), QRect(530, 74, 200, 28));

    // What the warehouse accepts of a loaded pallet.
    QLabel *overhangLengthLabel = NewGroupLabel(group, QStringLiteral("Свес по длине, мм"), 20, 110, 145);
    FPalletOverhangLengthEdit =
        NewEdit(group, ControlName(Prefix, "PalletOverhangLengthEdit").constData(), QRect(20, 132, 145, 27));
    FPalletOverhangLengthEdit->setToolTip(
        Translate(QStringLiteral("С каждой стороны; отрицательное значение — груз меньше поддона")));
    QLabel *overhangWidthLabel = NewGroupLabel(group, QStringLiteral("Свес по ширине, мм"), 185, 110, 145);
    FPalletOverhangWidthEdit =
        NewEdit(group, ControlName(Prefix, "PalletOverhangWidthEdit").constData(), QRect(185, 132, 145, 27));
    FPalletOverhangWidthEdit->setToolTip(FPalletOverhangLengthEdit->toolTip());
    QLabel *stackingLabel = NewGroupLabel(group, QStringLiteral("Укладка слоёв"), 350, 110, 170);
    FPalletStackingCombo =
        NewDropDownList(group, ControlName(Prefix, "PalletStackingCombo").constData(),
                        {QStringLiteral("Колоннами"), QStringLiteral("Вперевязку")}, QRect(350, 132, 170, 27));
    QLabel *massLabel = NewGroupLabel(group, QStringLiteral("Наибольшая масса поддона с грузом, кг"), 20, 166, 310);
    FMaxPalletMassEdit = NewEdit(group, ControlName(Prefix, "MaxPalletMassEdit").constData(), QRect(20, 188, 145, 27));
    FMaxPalletMassEdit->setPlaceholderText(Translate(QStringLiteral("без предела")));
    FPartialTopLayerCheck = NewCheckBox(group, ControlName(Prefix, "PartialTopLayerCheck").constData(),
                                        QStringLiteral("Неполный верхний слой по массе"), QRect(350, 188, 380, 24));
    // The strength of the boxes under the storage conditions.
    FCheckBoxStrengthCheck = NewCheckBox(group, ControlName(Prefix, "CheckBoxStrengthCheck").constData(),
                                         QStringLiteral("Учитывать прочность ящика"), QRect(20, 222, 220, 24));
    QLabel *daysLabel = NewGroupLabel(group, QStringLiteral("Срок хранения, сут"), 250, 212, 140);
    FStorageDaysEdit = NewEdit(group, ControlName(Prefix, "StorageDaysEdit").constData(), QRect(250, 234, 140, 27));
    QLabel *humidityLabel = NewGroupLabel(group, QStringLiteral("Влажность воздуха, %"), 400, 212, 150);
    FHumidityPercentEdit =
        NewEdit(group, ControlName(Prefix, "HumidityPercentEdit").constData(), QRect(400, 234, 150, 27));
    QLabel *warehouseLabel = NewGroupLabel(group, QStringLiteral("Поддонов друг на друге на складе"), 560, 212, 230);
    FWarehousePalletsEdit =
        NewEdit(group, ControlName(Prefix, "WarehousePalletsEdit").constData(), QRect(560, 234, 140, 27));

    FOptimizeContainerCheck =
        NewCheckBox(group, ControlName(Prefix, "OptimizeContainerCheck").constData(),
                    QStringLiteral("Оптимизировать укладку в контейнеры"), QRect(20, 246, 260, 24));
    QLabel *containerLabel = NewGroupLabel(group, QStringLiteral("Контейнер"), 290, 235, 300);
    FContainerIdsEdit =
        NewEditableCombo(group, ControlName(Prefix, "ContainerIdsEdit").constData(), {}, QRect(290, 257, 440, 27));
    FStackPalletsCheck = NewCheckBox(group, ControlName(Prefix, "StackPalletsCheck").constData(),
                                     QStringLiteral("Поддоны в два яруса в контейнере"), QRect(20, 292, 380, 24));
    QLabel *palletCostLabel = NewGroupLabel(group, QStringLiteral("Стоимость перевозки поддона"), 20, 328, 250);
    FPalletShippingCostEdit =
        NewEdit(group, ControlName(Prefix, "PalletShippingCostEdit").constData(), QRect(20, 350, 210, 27));
    QLabel *containerCostLabel = NewGroupLabel(group, QStringLiteral("Стоимость перевозки контейнера"), 290, 328, 250);
    FContainerShippingCostEdit =
        NewEdit(group, ControlName(Prefix, "ContainerShippingCostEdit").constData(), QRect(290, 350, 210, 27));
    QLabel *hint = NewGroupLabel(group, Hint, 20, 390, 700);
    FillLists();

    FRows = new TGroupRows(group);
    FRows->AddRow({{FOptimizePalletCheck}, {palletLabel, FPalletIdEdit}});
    FRows->AddRow({{heightLabel, FMaxPalletHeightEdit}, {FPalletDeckLabel}, {FOwnTransportButton}});
    FRows->AddRow({{overhangLengthLabel, FPalletOverhangLengthEdit},
                   {overhangWidthLabel, FPalletOverhangWidthEdit},
                   {stackingLabel, FPalletStackingCombo}});
    FRows->AddRow({{massLabel, FMaxPalletMassEdit}, {FPartialTopLayerCheck}});
    FRows->AddRow({{FCheckBoxStrengthCheck},
                   {daysLabel, FStorageDaysEdit},
                   {humidityLabel, FHumidityPercentEdit},
                   {warehouseLabel, FWarehousePalletsEdit}});
    FRows->AddRow({{FOptimizeContainerCheck}, {containerLabel, FContainerIdsEdit}});
    FRows->AddRow({{FStackPalletsCheck}});
    FRows->AddRow({{palletCostLabel, FPalletShippingCostEdit}, {containerCostLabel, FContainerShippingCostEdit}});
    FRows->AddRow({{hint}});
    for (QWidget *list : {static_cast<QWidget *>(FPalletIdEdit), static_cast<QWidget *>(FContainerIdsEdit)})
        FRows->AllowNarrowing(list, MinimumListWidth);
    for (QWidget *text :
         {static_cast<QWidget *>(FPalletDeckLabel), static_cast<QWidget *>(hint), static_cast<QWidget *>(massLabel)})
        FRows->AllowNarrowing(text, MinimumTextWidth);

    for (QCheckBox *flag : {FOptimizePalletCheck, FOptimizeContainerCheck, FCheckBoxStrengthCheck})
        connect(flag, &QCheckBox::clicked, this, &TTransportGroup::UpdateTransportControls);
    connect(FPalletIdEdit, &QComboBox::editTextChanged, this, &TTransportGroup::UpdateTransportControls);
    connect(FOwnTransportButton, &QPushButton::clicked, this, &TTransportGroup::EditOwnTransport);
}

void TTransportGroup::FillLists()
{
    QStringList pallets;
    QStringList containers;
    FillTransportLists(&pallets, &containers);
    AddOwnTransportEntries(&pallets, &containers);
    // The lists change, the typed texts stay.
    for (auto [list, items] : {std::pair{FPalletIdEdit, &pallets}, std::pair{FContainerIdsEdit, &containers}}) {
        const QString typed = list->currentText();
        const QSignalBlocker blocker(list);
        list->clear();
        list->addItems(*items);
        list->setCurrentIndex(-1);
        list->setEditText(typed);
    }
}

void TTransportGroup::EditOwnTransport()
{
    if (EditOwnTransportDialog(FGroup->window()))
        FillLists();
}

void TTransportGroup::Fill(const TTransportInput &Texts)
{
    // The other page may have changed the user's own entries.
    FillLists();
    FOptimizePalletCheck->setChecked(Texts.OptimizePallet);
    FOptimizeContainerCheck->setChecked(Texts.OptimizeContainer);
    FPalletIdEdit->setEditText(Texts.PalletId);
    FMaxPalletHeightEdit->setText(Texts.MaxPalletHeight);
    FContainerIdsEdit->setEditText(Texts.ContainerIds);
    FPalletShippingCostEdit->setText(Texts.PalletShippingCost);
    FContainerShippingCostEdit->setText(Texts.ContainerShippingCost);
    FPalletOverhangLengthEdit->setText(Texts.PalletOverhangLength);
    FPalletOverhangWidthEdit->setText(Texts.PalletOverhangWidth);
    FPalletStackingCombo->setCurrentIndex(Texts.InterlockedStacking ? 1 : 0);
    FMaxPalletMassEdit->setText(Texts.MaxPalletMass);
    FPartialTopLayerCheck->setChecked(Texts.PartialTopLayer);
    FStackPalletsCheck->setChecked(Texts.StackPallets);
    FCheckBoxStrengthCheck->setChecked(Texts.CheckBoxStrength);
    FStorageDaysEdit->setText(Texts.StorageDays);
    FHumidityPercentEdit->setText(Texts.HumidityPercent);
    FWarehousePalletsEdit->setText(Texts.WarehousePallets);
    UpdateTransportControls();
}

void TTransportGroup::Read(TTransportInput &Input) const
{
    Input.OptimizePallet = FOptimizePalletCheck->isChecked();
    Input.PalletId = FPalletIdEdit->currentText();
    Input.MaxPalletHeight = FMaxPalletHeightEdit->text();
    Input.OptimizeContainer = FOptimizeContainerCheck->isChecked();
    Input.ContainerIds = FContainerIdsEdit->currentText();
    Input.PalletShippingCost = FPalletShippingCostEdit->text();
    Input.ContainerShippingCost = FContainerShippingCostEdit->text();
    Input.PalletOverhangLength = FPalletOverhangLengthEdit->text();
    Input.PalletOverhangWidth = FPalletOverhangWidthEdit->text();
    Input.InterlockedStacking = FPalletStackingCombo->currentIndex() == 1;
    Input.MaxPalletMass = FMaxPalletMassEdit->text();
    Input.PartialTopLayer = FPartialTopLayerCheck->isChecked();
    Input.StackPallets = FStackPalletsCheck->isChecked();
    Input.CheckBoxStrength = FCheckBoxStrengthCheck->isChecked();
    Input.StorageDays = FStorageDaysEdit->text();
    Input.HumidityPercent = FHumidityPercentEdit->text();
    Input.WarehousePallets = FWarehousePalletsEdit->text();
}

void TTransportGroup::Arrange(int Left, int Top, int Width)
{
    FRows->Arrange(Left, Top, Width);
}

void TTransportGroup::WidenLists(int Width)
{
    for (QComboBox *list : {FPalletIdEdit, FContainerIdsEdit}) {
        const int room = FGroup->width() - 4 - list->x();
        list->resize(std::max(MinimumListWidth, std::min(Width, room)), 27);
    }
}

void TTransportGroup::UpdateTransportControls()
{
    const bool pallet = FOptimizePalletCheck->isChecked();
    const bool container = FOptimizeContainerCheck->isChecked();
    FPalletIdEdit->setEnabled(pallet);
    FPalletShippingCostEdit->setEnabled(pallet);
    FContainerIdsEdit->setEnabled(container);
    FContainerShippingCostEdit->setEnabled(container);
    FPalletDeckLabel->setText(PalletDeckLabelText(FPalletIdEdit->currentText()));
    FPalletDeckLabel->setEnabled(pallet);
    for (QWidget *rule :
         std::initializer_list<QWidget *>{FPalletOverhangLengthEdit, FPalletOverhangWidthEdit, FPalletStackingCombo,
                                          FMaxPalletMassEdit, FPartialTopLayerCheck, FCheckBoxStrengthCheck})
        rule->setEnabled(pallet);
    const bool strength = pallet && FCheckBoxStrengthCheck->isChecked();
    for (QWidget *condition :
         std::initializer_list<QWidget *>{FStorageDaysEdit, FHumidityPercentEdit, FWarehousePalletsEdit})
        condition->setEnabled(strength);
    FStackPalletsCheck->setEnabled(pallet && container);
}

} // namespace Quorvik
