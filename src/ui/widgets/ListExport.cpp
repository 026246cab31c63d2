#include "ui/widgets/ListExport.h"

#include "model/Localization.h"
#include "output/CsvWriter.h"
#include "output/XlsxWriter.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/widgets/ListView.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace Quorvik {

namespace {

QAction *AddAction(QMenu *Menu, const char *ObjectName, const QString &Caption)
{
    QAction *action = Menu->addAction(Translate(Caption));
    action->setObjectName(QString::fromLatin1(ObjectName));
    return action;
}

// The file name the save dialog offers: the list's title without the characters a file name
// cannot carry.
QString OfferedFileName(const QString &Title, const QString &Extension)
{
    QString name = Title;
    for (QChar &c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char(' ');
    name = name.simplified();
    return (name.isEmpty() ? Translate(QStringLiteral("Список")) : name) + QLatin1Char('.') + Extension;
}

} // namespace

QMenu *NewListExportMenu(TListView &List, QWidget *Parent)
{
    auto *menu = new QMenu(Parent);
    menu->setObjectName(QStringLiteral("ListExportMenu"));
    QAction *copy = AddAction(menu, "CopyRowsAction", QStringLiteral("Копировать"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutVisibleInContextMenu(true);
    copy->setEnabled(List.SelectedRow() >= 0);
    QObject::connect(copy, &QAction::triggered, &List, [&List] { CopyListRows(List); });
    menu->addSeparator();
    QObject::connect(AddAction(menu, "ExportCsvAction", QStringLiteral("Экспорт в CSV…")), &QAction::triggered, &List,
                     [&List] { ExportList(List, EListExportFormat::Csv); });
    QObject::connect(AddAction(menu, "ExportXlsxAction", QStringLiteral("Экспорт в Excel (XLSX)…")),
                     &QAction::triggered, &List, [&List] { ExportList(List, EListExportFormat::Xlsx); });
    return menu;
}

bool CopyListRows(const TListView &List)
{
    const TExportTable rows = List.ExportRows(true);
    if (rows.Rows.empty())
        return false;
    QGuiApplication::clipboard()->setText(TabSeparatedRows(rows, InterfaceCsvFormat().DecimalMark));
    return true;
}

bool ExportList(const TListView &List, EListExportFormat Format)
{
    const bool csv = Format == EListExportFormat::Csv;
    const TExportTable table = List.ExportRows(false);
    QWidget *owner = List.window();
    const QString extension = csv ? QStringLiteral("csv") : QStringLiteral("xlsx");
    const QString path = AskSaveFileName(
        owner, Translate(csv ? QStringLiteral("Экспорт списка в CSV") : QStringLiteral("Экспорт списка в Excel")),
        Translate(csv ? QStringLiteral("Файлы CSV (*.csv)|*.csv") : QStringLiteral("Книги Excel (*.xlsx)|*.xlsx")),
        extension, OfferedFileName(table.Title, extension));
    if (path.isEmpty())
        return false;
    try {
        if (csv)
            WriteCsvFile(path, {table}, InterfaceCsvFormat());
        else
            WriteXlsxFile(path, {table});
    } catch (const std::exception &error) {
        ShowError(owner, Translate(QStringLiteral("Не удалось экспортировать список: ")) + ErrorText(error));
        return false;
    }
    return true;
}

} // namespace Quorvik
