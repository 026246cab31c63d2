#include "ui/dialogs/BoardGradesDialog.h"

#include "model/Localization.h"
#include "pagelogic/BoardGradesInput.h"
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

const char *const Columns[] = {"Марка", "ECT, кН/м", "Масса, г/м²", "Цена, $/м²"};

void SetRow(QTableWidget &Table, int Row, const TBoardGradeRow &Values)
{
    const QString texts[] = {Values.Grade, Values.Ect, Values.Grammage, Values.Price};
    for (int column = 0; column < 4; ++column)
        Table.setItem(Row, column, new QTableWidgetItem(texts[column]));
}

QString CellText(const QTableWidget &Table, int Row, int Column)
{
    const QTableWidgetItem *item = Table.item(Row, Column);
    return item ? item->text() : QString();
}

std::vector<TBoardGradeRow> TableRows(const QTableWidget &Table)
{
    std::vector<TBoardGradeRow> rows;
    for (int row = 0; row < Table.rowCount(); ++row)
        rows.push_back(
            {CellText(Table, row, 0), CellText(Table, row, 1), CellText(Table, row, 2), CellText(Table, row, 3)});
    return rows;
}

} // namespace

bool EditBoardGradesDialog(QWidget *Owner)
{
    const std::vector<TBoardGrade> shipped = LoadShippedBoardGrades();
    const std::vector<TBoardGrade> previousUser = LoadUserBoardGrades();
    const std::vector<TBoardGradeRow> rows = BoardGradeRows(MergeBoardGrades(shipped, previousUser));

    QDialog dialog(DialogOwner(Owner));
    SetUpDialog(dialog, "TBoardGradesDialog", QStringLiteral("Марки картона"), QSize(560, 420), 10);
    auto *hint = new QLabel(QStringLiteral("Марки стандарта и свои марки; пустое значение — не известно."), &dialog);
    hint->setGeometry(12, 10, 536, 20);
    auto *table = new QTableWidget(static_cast<int>(rows.size()), 4, &dialog);
    table->setObjectName(QStringLiteral("FBoardGradesTable"));
    table->setGeometry(12, 36, 536, 320);
    QStringList headers;
    for (const char *column : Columns)
        headers << Translate(QString::fromUtf8(column));
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setVisible(false);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        SetRow(*table, row, rows[static_cast<std::size_t>(row)]);

    QPushButton *add =
        NewDialogButton(&dialog, "FAddGradeButton", QStringLiteral("Добавить марку"), QRect(12, 370, 150, 32));
    QPushButton *remove =
        NewDialogButton(&dialog, "FRemoveGradeButton", QStringLiteral("Удалить строку"), QRect(170, 370, 150, 32));
    QObject::connect(add, &QPushButton::clicked, table, [table] {
        const int row = table->rowCount();
        table->insertRow(row);
        SetRow(*table, row, {});
        table->setCurrentCell(row, 0);
    });
    QObject::connect(remove, &QPushButton::clicked, table, [table] {
        if (table->currentRow() >= 0)
            table->removeRow(table->currentRow());
    });
    AddSaveCancelButtons(dialog, &dialog, QRect(336, 370, 100, 32), QRect(448, 370, 100, 32));
    TranslateControlTree(&dialog);

    for (;;) {
        if (RunModalDialog(dialog) != QDialog::Accepted)
            return false;
        const TBoardGradeRowsResult result = CheckBoardGradeRows(shipped, previousUser, TableRows(*table));
        if (!result.Passed()) {
            ShowInformation(&dialog, result.Grade.isEmpty() ? Translate(result.Message)
                                                            : TranslateFormat(result.Message, {result.Grade}));
            continue;
        }
        try {
            SaveUserBoardGrades(result.User);
        } catch (const EQuorvikError &error) {
            ShowError(&dialog, error.Message());
            return false;
        }
        return true;
    }
}

} // namespace Quorvik
