#include "ui/dialogs/OwnTransportDialog.h"

#include "model/Localization.h"
#include "pagelogic/OwnTransportInput.h"
#include "ui/dialogs/DialogControls.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/dialogs/ModalDialogs.h"
#include "ui/widgets/LocalizationWidgets.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace Quorvik {

namespace {

const char *const PalletColumns[] = {"Название",           "Длина, мм",         "Ширина, мм",
                                     "Высота поддона, мм", "Масса поддона, кг", "Допустимая нагрузка, кг",
                                     "В два яруса"};
const char *const ContainerColumns[] = {"Название", "Длина внутри, мм", "Ширина внутри, мм", "Высота внутри, мм",
                                        "Грузоподъёмность, кг"};
constexpr int MayStackColumn = 6;
constexpr int DialogWidth = 960;

// A table of entries with its buttons to add a row and to remove the current one under it.
QTableWidget *NewEntryTable(QDialog &Dialog, const char *Name, const QString &Caption, const QStringList &Columns,
                            int Top, const char *AddName, const char *RemoveName)
{
    auto *caption = new QLabel(Translate(Caption), &Dialog);
    caption->setGeometry(12, Top, DialogWidth - 24, 20);
    auto *table = new QTableWidget(0, static_cast<int>(Columns.size()), &Dialog);
    table->setObjectName(QString::fromLatin1(Name));
    table->setGeometry(12, Top + 24, DialogWidth - 24, 170);
    QStringList headers;
    for (const QString &column : Columns)
        headers << Translate(column);
    table->setHorizontalHeaderLabels(headers);
    // Every figure column as wide as its heading, which names the field in the messages; the name
    // takes the rest.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->verticalHeader()->setVisible(false);
    QPushButton *add = NewDialogButton(&Dialog, AddName, QStringLiteral("Добавить"), QRect(12, Top + 200, 150, 30));
    QPushButton *remove =
        NewDialogButton(&Dialog, RemoveName, QStringLiteral("Удалить строку"), QRect(170, Top + 200, 150, 30));
    QObject::connect(add, &QPushButton::clicked, table, [table] {
        const int row = table->rowCount();
        table->insertRow(row);
        for (int column = 0; column < table->columnCount(); ++column)
            table->setItem(row, column, new QTableWidgetItem());
        if (table->objectName() == QLatin1String("FOwnPalletsTable"))
            table->item(row, MayStackColumn)->setCheckState(Qt::Unchecked);
        table->setCurrentCell(row, 0);
    });
    QObject::connect(remove, &QPushButton::clicked, table, [table] {
        if (table->currentRow() >= 0)
            table->removeRow(table->currentRow());
    });
    return table;
}

void SetCells(QTableWidget &Table, int Row, const QStringList &Texts)
{
    for (int column = 0; column < Texts.size(); ++column)
        Table.setItem(Row, column, new QTableWidgetItem(Texts[column]));
}

QString CellText(const QTableWidget &Table, int Row, int Column)
{
    const QTableWidgetItem *item = Table.item(Row, Column);
    return item ? item->text() : QString();
}

void FillPallets(QTableWidget &Table, const std::vector<TOwnPalletRow> &Rows)
{
    Table.setRowCount(static_cast<int>(Rows.size()));
    for (int row = 0; row < Table.rowCount(); ++row) {
        const TOwnPalletRow &values = Rows[static_cast<std::size_t>(row)];
        SetCells(Table, row,
                 {values.Name, values.Length, values.Width, values.DeckHeight, values.Tare, values.PermittedLoad,
                  QString()});
        Table.item(row, MayStackColumn)->setCheckState(values.MayStack ? Qt::Checked : Qt::Unchecked);
    }
}

void FillContainers(QTableWidget &Table, const std::vector<TOwnContainerRow> &Rows)
{
    Table.setRowCount(static_cast<int>(Rows.size()));
    for (int row = 0; row < Table.rowCount(); ++row) {
        const TOwnContainerRow &values = Rows[static_cast<std::size_t>(row)];
        SetCells(Table, row, {values.Name, values.Length, values.Width, values.Height, values.Payload});
    }
}

std::vector<TOwnPalletRow> PalletRows(const QTableWidget &Table)
{
    std::vector<TOwnPalletRow> rows;
    for (int row = 0; row < Table.rowCount(); ++row) {
        const QTableWidgetItem *stack = Table.item(row, MayStackColumn);
        rows.push_back({CellText(Table, row, 0), CellText(Table, row, 1), CellText(Table, row, 2),
                        CellText(Table, row, 3), CellText(Table, row, 4), CellText(Table, row, 5),
                        stack && stack->checkState() == Qt::Checked});
    }
    return rows;
}

std::vector<TOwnContainerRow> ContainerRows(const QTableWidget &Table)
{
    std::vector<TOwnContainerRow> rows;
    for (int row = 0; row < Table.rowCount(); ++row)
        rows.push_back({CellText(Table, row, 0), CellText(Table, row, 1), CellText(Table, row, 2),
                        CellText(Table, row, 3), CellText(Table, row, 4)});
    return rows;
}

QStringList Texts(const auto &Columns)
{
    QStringList texts;
    for (const char *column : Columns)
        texts << QString::fromUtf8(column);
    return texts;
}

} // namespace

bool EditOwnTransportDialog(QWidget *Owner)
{
    TOwnTransport stored;
    try {
        stored = LoadOwnTransport();
    } catch (const EQuorvikError &error) {
        ShowError(DialogOwner(Owner),
                  error.Message() + QLatin1Char('\n') +
                      Translate(QStringLiteral("Исправьте или удалите файл, чтобы снова вести свой список.")));
        return false;
    }

    QDialog dialog(DialogOwner(Owner));
    SetUpDialog(dialog, "TOwnTransportDialog", QStringLiteral("Свои поддоны и контейнеры"), QSize(DialogWidth, 540),
                10);
    QTableWidget *pallets =
        NewEntryTable(dialog, "FOwnPalletsTable", QStringLiteral("Поддоны (после поддонов из списка стандартов)"),
                      Texts(PalletColumns), 8, "FAddPalletButton", "FRemovePalletButton");
    QTableWidget *containers =
        NewEntryTable(dialog, "FOwnContainersTable", QStringLiteral("Контейнеры (после контейнеров из каталога)"),
                      Texts(ContainerColumns), 252, "FAddContainerButton", "FRemoveContainerButton");
    FillPallets(*pallets, OwnPalletRows(stored));
    FillContainers(*containers, OwnContainerRows(stored));
    AddSaveCancelButtons(dialog, &dialog, QRect(DialogWidth - 224, 494, 100, 32),
                         QRect(DialogWidth - 112, 494, 100, 32));
    TranslateControlTree(&dialog);

    for (;;) {
        if (RunModalDialog(dialog) != QDialog::Accepted)
            return false;
        const TOwnTransportRowsResult result = CheckOwnTransportRows(PalletRows(*pallets), ContainerRows(*containers));
        if (!result.Passed()) {
            QTableWidget *table = result.Pallets ? pallets : containers;
            table->setCurrentCell(result.Row - 1, 0);
            ShowInformation(&dialog, TranslateFormat(result.Message, {result.Row}));
            continue;
        }
        try {
            SaveOwnTransport(result.Values);
        } catch (const EQuorvikError &error) {
            ShowError(&dialog, error.Message());
            return false;
        }
        return true;
    }
}

} // namespace Quorvik
