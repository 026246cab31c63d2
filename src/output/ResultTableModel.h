#pragma once
// A built result list (ResultTables.h) as a Qt table model for the pages' list views. Each row
// carries its key (the index of the result in the session's list, or the product's id), so that a
// page finds the record in the session when a row is chosen; the model holds no record.

#include "output/ResultTables.h"

#include <QAbstractTableModel>

namespace Quorvik {

// The roles the list views read besides the texts.
enum ETableRole {
    RowKeyRole = Qt::UserRole,          // rows: TTableRow::Key
    ImageIndexRole = Qt::UserRole + 1,  // rows: the large picture of the icon view, -1 for none
    IconCaptionRole = Qt::UserRole + 2, // rows: the caption in the icon view, when it has one
    ColumnWidthRole = Qt::UserRole + 3, // headings: the width the column is given
    SortRole = Qt::UserRole + 4,        // cells: what the list sorts by (SortValue)
    BestValueRole = Qt::UserRole + 5,   // cells: true for the best value of a comparison row (bold, green)
};

// What a cell sorts by: a number as a double, a size as the list of its numbers, a text as it
// stands; a cell without a value sorts by its shown text.
QVariant SortValue(const TTableRow &Row, int Column);

class TResultTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TResultTableModel(QObject *Parent = nullptr);

    // The list shown from now on (the views are reset).
    void SetTable(TTable Table);
    const TTable &Table() const { return FTable; }
    // The key of a row; -1 outside the rows.
    int RowKey(int Row) const;
    // The row of a key; -1 when no row has it.
    int FindRow(int Key) const;

    int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &Index) const override;

private:
    TTable FTable;
};

} // namespace Quorvik
