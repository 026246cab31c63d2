#include "ui/widgets/TransportGroup.h"

#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "search/TransportCatalog.h"
#include "ui/widgets/GroupRows.h"
#include "ui/widgets/PageControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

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

TTransportControls NewTransportGroup(QWidget *Page, const char *GroupName, const char *Prefix, const QString &Hint,
                                     const QRect &Place)
{
    TTransportControls controls;
    controls.Group = NewGroupBox(Page, GroupName, QStringLiteral("Оптимизация транспортной укладки"), Place);
    QGroupBox *group = controls.Group;
    controls.OptimizePallet = NewCheckBox(group, ControlName(Prefix, "OptimizePalletCheck").constData(),
                                          QStringLiteral("Оптимизировать укладку на поддон"), QRect(20, 34, 245, 24));
    QLabel *palletLabel = NewGroupLabel(group, QStringLiteral("Поддон"), 290, 23, 250);
    QStringList pallets;
    QStringList containers;
    FillTransportLists(&pallets, &containers);
    controls.PalletId =
        NewEditableCombo(group, ControlName(Prefix, "PalletIdEdit").constData(), pallets, QRect(290, 45, 440, 27));
    QLabel *heightLabel = NewGroupLabel(group, QStringLiteral("Макс. высота с поддоном, мм"), 20, 72, 205);
    controls.MaxPalletHeight =
        NewEdit(group, ControlName(Prefix, "MaxPalletHeightEdit").constData(), QRect(230, 74, 50, 24));
    controls.PalletDeck = NewGroupLabel(group, QString(), 290, 76, 440);
    controls.PalletDeck->setObjectName(QString::fromLatin1(ControlName(Prefix, "PalletDeckLabel")));
    controls.OptimizeContainer =
        NewCheckBox(group, ControlName(Prefix, "OptimizeContainerCheck").constData(),
                    QStringLiteral("Оптимизировать укладку в контейнеры"), QRect(20, 110, 260, 24));
    QLabel *containerLabel = NewGroupLabel(group, QStringLiteral("Контейнер"), 290, 99, 300);
    controls.ContainerIds = NewEditableCombo(group, ControlName(Prefix, "ContainerIdsEdit").constData(), containers,
                                             QRect(290, 121, 440, 27));
    QLabel *palletCostLabel = NewGroupLabel(group, QStringLiteral("Стоимость перевозки поддона"), 20, 160, 250);
    controls.PalletShippingCost =
        NewEdit(group, ControlName(Prefix, "PalletShippingCostEdit").constData(), QRect(20, 182, 210, 27));
    QLabel *containerCostLabel = NewGroupLabel(group, QStringLiteral("Стоимость перевозки контейнера"), 290, 160, 250);
    controls.ContainerShippingCost =
        NewEdit(group, ControlName(Prefix, "ContainerShippingCostEdit").constData(), QRect(290, 182, 210, 27));
    QLabel *hint = NewGroupLabel(group, Hint, 20, 222, 700);

    controls.Rows = new TGroupRows(group);
    TGroupRows &rows = *controls.Rows;
    rows.AddRow({{controls.OptimizePallet}, {palletLabel, controls.PalletId}});
    rows.AddRow({{heightLabel, controls.MaxPalletHeight}, {controls.PalletDeck}});
    rows.AddRow({{controls.OptimizeContainer}, {containerLabel, controls.ContainerIds}});
    rows.AddRow({{palletCostLabel, controls.PalletShippingCost}, {containerCostLabel, controls.ContainerShippingCost}});
    rows.AddRow({{hint}});
    for (QWidget *list : {static_cast<QWidget *>(controls.PalletId), static_cast<QWidget *>(controls.ContainerIds)})
        rows.AllowNarrowing(list, MinimumListWidth);
    for (QWidget *text : {static_cast<QWidget *>(controls.PalletDeck), static_cast<QWidget *>(hint)})
        rows.AllowNarrowing(text, MinimumTextWidth);

    for (QCheckBox *flag : {controls.OptimizePallet, controls.OptimizeContainer})
        QObject::connect(flag, &QCheckBox::clicked, group, [controls] { UpdateTransportControls(controls); });
    QObject::connect(controls.PalletId, &QComboBox::editTextChanged, group,
                     [controls] { UpdateTransportControls(controls); });
    return controls;
}

void UpdateTransportControls(const TTransportControls &Controls)
{
    const bool pallet = Controls.OptimizePallet->isChecked();
    const bool container = Controls.OptimizeContainer->isChecked();
    Controls.PalletId->setEnabled(pallet);
    Controls.PalletShippingCost->setEnabled(pallet);
    Controls.ContainerIds->setEnabled(container);
    Controls.ContainerShippingCost->setEnabled(container);
    const QString deck =
        FormatPictureLocal(PalletDeckHeightMm(Controls.PalletId->currentText()), QStringLiteral("0.#"));
    Controls.PalletDeck->setText(TranslateFormat(QStringLiteral("Высота поддона: %s мм"), {deck}));
    Controls.PalletDeck->setEnabled(pallet);
}

} // namespace Quorvik
