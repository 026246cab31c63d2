#include "output/ResultTableModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace Quorvik {

QVariant SortValue(const TTableRow &Row, int Column)
{
    if (Column < 0 || std::size_t(Column) >= Row.Values.size())
        return Row.Cells.value(Column);
    const TCellValue &value = Row.Values[std::size_t(Column)];
    switch (value.Kind) {
    case TCellValue::EKind::Text:
        return value.Text;
    case TCellValue::EKind::Numbers:
        if (value.Numbers.size() == 1)
            return value.Numbers.front();
        else {
            QVariantList numbers;
            for (double number : value.Numbers)
                numbers << number;
            return numbers;
        }
    case TCellValue::EKind::None:
        break;
    }
    return Row.Cells.value(Column);
}

TResultTableModel::TResultTableModel(QObject *Parent) : QAbstractTableModel(Parent) {}

void TResultTableModel::SetTable(TTable Table)
{
    beginResetModel();
    FTable = std::move(Table);
    endResetModel();
}

int TResultTableModel::RowKey(int Row) const
{
    return Row >= 0 && Row < rowCount() ? FTable.Rows[std::size_t(Row)].Key : -1;
}

int TResultTableModel::FindRow(int Key) const
{
    for (std::size_t row = 0; row < FTable.Rows.size(); ++row)
        if (FTable.Rows[row].Key == Key)
            return int(row);
    return -1;
}

int TResultTableModel::rowCount(const QModelIndex &Parent) const
{
    return Parent.isValid() ? 0 : int(FTable.Rows.size());
}

int TResultTableModel::columnCount(const QModelIndex &Parent) const
{
    return Parent.isValid() ? 0 : int(FTable.Headings.size());
}

QVariant TResultTableModel::data(const QModelIndex &Index, int Role) const
{
    if (!Index.isValid() || Index.row() >= rowCount() || Index.column() >= columnCount())
        return QVariant();
    const TTableRow &row = FTable.Rows[std::size_t(Index.row())];
    switch (Role) {
    case Qt::DisplayRole:
        return row.Cells.value(Index.column());
    case RowKeyRole:
        return row.Key;
    case SortRole:
        return SortValue(row, Index.column());
    case ImageIndexRole:
        return Index.column() == 0 && row.Image >= 0 ? QVariant(row.Image) : QVariant();
    case IconCaptionRole:
        return Index.column() == 0 && !row.IconCaption.isEmpty() ? QVariant(row.IconCaption) : QVariant();
    case BestValueRole:
        return row.BestCells.contains(Index.column());
    case Qt::FontRole:
        if (row.BestCells.contains(Index.column())) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return QVariant();
    case Qt::ForegroundRole:
        // A box that will not hold its stack in the red of a loss; the best value of a comparison
        // row in the green of a gain.
        if (row.WarningCells.contains(Index.column()))
            return QVariant(QBrush(QColor(0xb3, 0x3a, 0x2e)));
        return row.BestCells.contains(Index.column()) ? QVariant(QBrush(QColor(0x08, 0x7d, 0x4d))) : QVariant();
    default:
        return QVariant();
    }
}

QVariant TResultTableModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation != Qt::Horizontal || Section < 0 || Section >= columnCount())
        return QVariant();
    if (Role == Qt::DisplayRole)
        return FTable.Headings[Section];
    if (Role == ColumnWidthRole)
        return FTable.Widths.value(Section);
    return QVariant();
}

Qt::ItemFlags TResultTableModel::flags(const QModelIndex &Index) const
{
    return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace Quorvik
