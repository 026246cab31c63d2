#include "ui/pages/TransportGroup.h"

#include "search/TransportCatalog.h"
#include "ui/widgets/PageControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace Quorvik {

namespace {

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
    NewGroupLabel(group, QStringLiteral("Поддон"), 290, 23, 250);
    QStringList pallets;
    QStringList containers;
    FillTransportLists(&pallets, &containers);
    controls.PalletId =
        NewEditableCombo(group, ControlName(Prefix, "PalletIdEdit").constData(), pallets, QRect(290, 45, 440, 27));
    NewGroupLabel(group, QStringLiteral("Макс. высота с поддоном, мм"), 20, 72, 205);
    controls.MaxPalletHeight =
        NewEdit(group, ControlName(Prefix, "MaxPalletHeightEdit").constData(), QRect(230, 74, 50, 24));
    controls.OptimizeContainer =
        NewCheckBox(group, ControlName(Prefix, "OptimizeContainerCheck").constData(),
                    QStringLiteral("Оптимизировать укладку в контейнеры"), QRect(20, 100, 260, 24));
    NewGroupLabel(group, QStringLiteral("Контейнер"), 290, 89, 300);
    controls.ContainerIds = NewEditableCombo(group, ControlName(Prefix, "ContainerIdsEdit").constData(), containers,
                                             QRect(290, 111, 440, 27));
    NewGroupLabel(group, Hint, 20, 153, 700);

    for (QCheckBox *flag : {controls.OptimizePallet, controls.OptimizeContainer})
        QObject::connect(flag, &QCheckBox::clicked, group, [controls] { UpdateTransportControls(controls); });
    return controls;
}

void UpdateTransportControls(const TTransportControls &Controls)
{
    Controls.PalletId->setEnabled(Controls.OptimizePallet->isChecked());
    Controls.ContainerIds->setEnabled(Controls.OptimizeContainer->isChecked());
}

} // namespace Quorvik
