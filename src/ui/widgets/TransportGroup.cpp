#include "ui/widgets/TransportGroup.h"

#include "pagelogic/TransportInput.h"
#include "search/TransportCatalog.h"
#include "ui/widgets/GroupRows.h"
#include "ui/widgets/PageControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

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
    QStringList pallets;
    QStringList containers;
    FillTransportLists(&pallets, &containers);
    FPalletIdEdit =
        NewEditableCombo(group, ControlName(Prefix, "PalletIdEdit").constData(), pallets, QRect(290, 45, 440, 27));
    QLabel *heightLabel = NewGroupLabel(group, QStringLiteral("Макс. высота с поддоном, мм"), 20, 72, 205);
    FMaxPalletHeightEdit =
        NewEdit(group, ControlName(Prefix, "MaxPalletHeightEdit").constData(), QRect(230, 74, 50, 24));
    FPalletDeckLabel = NewGroupLabel(group, QString(), 290, 76, 440);
    FPalletDeckLabel->setObjectName(QString::fromLatin1(ControlName(Prefix, "PalletDeckLabel")));
    FOptimizeContainerCheck =
        NewCheckBox(group, ControlName(Prefix, "OptimizeContainerCheck").constData(),
                    QStringLiteral("Оптимизировать укладку в контейнеры"), QRect(20, 110, 260, 24));
    QLabel *containerLabel = NewGroupLabel(group, QStringLiteral("Контейнер"), 290, 99, 300);
    FContainerIdsEdit = NewEditableCombo(group, ControlName(Prefix, "ContainerIdsEdit").constData(), containers,
                                         QRect(290, 121, 440, 27));
    QLabel *palletCostLabel = NewGroupLabel(group, QStringLiteral("Стоимость перевозки поддона"), 20, 160, 250);
    FPalletShippingCostEdit =
        NewEdit(group, ControlName(Prefix, "PalletShippingCostEdit").constData(), QRect(20, 182, 210, 27));
    QLabel *containerCostLabel = NewGroupLabel(group, QStringLiteral("Стоимость перевозки контейнера"), 290, 160, 250);
    FContainerShippingCostEdit =
        NewEdit(group, ControlName(Prefix, "ContainerShippingCostEdit").constData(), QRect(290, 182, 210, 27));
    QLabel *hint = NewGroupLabel(group, Hint, 20, 222, 700);

    FRows = new TGroupRows(group);
    FRows->AddRow({{FOptimizePalletCheck}, {palletLabel, FPalletIdEdit}});
    FRows->AddRow({{heightLabel, FMaxPalletHeightEdit}, {FPalletDeckLabel}});
    FRows->AddRow({{FOptimizeContainerCheck}, {containerLabel, FContainerIdsEdit}});
    FRows->AddRow({{palletCostLabel, FPalletShippingCostEdit}, {containerCostLabel, FContainerShippingCostEdit}});
    FRows->AddRow({{hint}});
    for (QWidget *list : {static_cast<QWidget *>(FPalletIdEdit), static_cast<QWidget *>(FContainerIdsEdit)})
        FRows->AllowNarrowing(list, MinimumListWidth);
    for (QWidget *text : {static_cast<QWidget *>(FPalletDeckLabel), static_cast<QWidget *>(hint)})
        FRows->AllowNarrowing(text, MinimumTextWidth);

    for (QCheckBox *flag : {FOptimizePalletCheck, FOptimizeContainerCheck})
        connect(flag, &QCheckBox::clicked, this, &TTransportGroup::UpdateTransportControls);
    connect(FPalletIdEdit, &QComboBox::editTextChanged, this, &TTransportGroup::UpdateTransportControls);
}

void TTransportGroup::Fill(const TTransportInput &Texts)
{
    FOptimizePalletCheck->setChecked(Texts.OptimizePallet);
    FOptimizeContainerCheck->setChecked(Texts.OptimizeContainer);
    FPalletIdEdit->setEditText(Texts.PalletId);
    FMaxPalletHeightEdit->setText(Texts.MaxPalletHeight);
    FContainerIdsEdit->setEditText(Texts.ContainerIds);
    FPalletShippingCostEdit->setText(Texts.PalletShippingCost);
    FContainerShippingCostEdit->setText(Texts.ContainerShippingCost);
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
}

} // namespace Quorvik
