#include "ui/widgets/LocalizationWidgets.h"

#include "model/Localization.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QTreeWidget>

namespace Quorvik {

namespace {

// Sets the translation only when some dictionary knows the text and it differs, so that data and
// unknown texts keep their exact form and unchanged widgets are not touched.
template <typename Setter> void Retranslate(const QString &Text, Setter Set)
{
    if (Text.isEmpty())
        return;
    const std::optional<QString> translated = TranslateKnown(Text);
    if (translated && *translated != Text)
        Set(*translated);
}

void TranslateTabs(QTabBar *Tabs)
{
    for (int i = 0; i < Tabs->count(); ++i)
        Retranslate(Tabs->tabText(i), [&](const QString &Text) { Tabs->setTabText(i, Text); });
}

void TranslateColumnCaptions(QAbstractItemModel *Model)
{
    for (int column = 0; column < Model->columnCount(); ++column)
        Retranslate(Model->headerData(column, Qt::Horizontal).toString(),
                    [&](const QString &Text) { Model->setHeaderData(column, Qt::Horizontal, Text); });
}

void TranslateOwnTexts(QWidget *Control)
{
    if (auto *label = qobject_cast<QLabel *>(Control)) {
        Retranslate(label->text(), [&](const QString &Text) { label->setText(Text); });
    } else if (auto *button = qobject_cast<QAbstractButton *>(Control)) {
        Retranslate(button->text(), [&](const QString &Text) { button->setText(Text); });
    } else if (auto *group = qobject_cast<QGroupBox *>(Control)) {
        Retranslate(group->title(), [&](const QString &Text) { group->setTitle(Text); });
    } else if (auto *tabWidget = qobject_cast<QTabWidget *>(Control)) {
        TranslateTabs(tabWidget->tabBar());
    } else if (auto *tabBar = qobject_cast<QTabBar *>(Control)) {
        // The tab bar of a tab widget is translated with its widget.
        if (!qobject_cast<QTabWidget *>(tabBar->parentWidget()))
            TranslateTabs(tabBar);
    } else if (auto *combo = qobject_cast<QComboBox *>(Control)) {
        for (int i = 0; i < combo->count(); ++i)
            Retranslate(combo->itemText(i), [&](const QString &Text) { combo->setItemText(i, Text); });
    } else if (auto *listBox = qobject_cast<QListWidget *>(Control)) {
        for (int i = 0; i < listBox->count(); ++i) {
            QListWidgetItem *item = listBox->item(i);
            Retranslate(item->text(), [&](const QString &Text) { item->setText(Text); });
        }
    } else if (auto *tree = qobject_cast<QTreeWidget *>(Control)) {
        QTreeWidgetItem *header = tree->headerItem();
        for (int column = 0; header && column < header->columnCount(); ++column)
            Retranslate(header->text(column), [&](const QString &Text) { header->setText(column, Text); });
    } else if (auto *table = qobject_cast<QTableWidget *>(Control)) {
        for (int column = 0; column < table->columnCount(); ++column)
            if (QTableWidgetItem *header = table->horizontalHeaderItem(column))
                Retranslate(header->text(), [&](const QString &Text) { header->setText(Text); });
    } else if (qobject_cast<QTreeView *>(Control) || qobject_cast<QTableView *>(Control)) {
        // A list view over a standard model keeps its column captions in the model.
        auto *view = static_cast<QAbstractItemView *>(Control);
        if (auto *model = qobject_cast<QStandardItemModel *>(view->model()))
            TranslateColumnCaptions(model);
    }
}

} // namespace

void TranslateControl(QWidget *Control)
{
    if (!Control)
        return;
    if (Control->isWindow())
        Retranslate(Control->windowTitle(), [&](const QString &Text) { Control->setWindowTitle(Text); });
    TranslateOwnTexts(Control);
    Retranslate(Control->toolTip(), [&](const QString &Text) { Control->setToolTip(Text); });
}

void TranslateControlTree(QWidget *Control)
{
    if (!Control)
        return;
    TranslateControl(Control);
    // Menus are translated as menus (the language menu must keep its texts); header views are
    // translated with the view that owns their captions.
    for (QObject *child : Control->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || qobject_cast<QMenu *>(widget) || qobject_cast<QHeaderView *>(widget))
            continue;
        TranslateControlTree(widget);
    }
}

namespace {

bool IsLanguageMenu(const QAction *Item)
{
    const auto isHint = [](const QString &Hint) {
        return Hint.compare(QLatin1String(LanguageMenuHint), Qt::CaseInsensitive) == 0;
    };
    return isHint(Item->statusTip()) || (Item->menu() && isHint(Item->menu()->toolTip()));
}

} // namespace

void TranslateMenu(QAction *Item)
{
    if (!Item || IsLanguageMenu(Item))
        return;
    if (!Item->isSeparator() && Item->text() != QLatin1String("-"))
        Retranslate(Item->text(), [&](const QString &Text) { Item->setText(Text); });
    if (QMenu *subMenu = Item->menu()) {
        const QList<QAction *> items = subMenu->actions();
        for (QAction *subItem : items)
            TranslateMenu(subItem);
    }
}

void TranslateMenu(QMenu *Menu)
{
    if (Menu)
        TranslateMenu(Menu->menuAction());
}

void TranslateMenu(QMenuBar *MenuBar)
{
    if (!MenuBar)
        return;
    const QList<QAction *> items = MenuBar->actions();
    for (QAction *item : items)
        TranslateMenu(item);
}

} // namespace Quorvik
