#include "output/TableExport.h"

#include "model/NumberFormat.h"

namespace Quorvik {

namespace {

TExportCell TextCell(const QString &Text)
{
    TExportCell cell;
    if (!Text.isEmpty()) {
        cell.Kind = TExportCell::EKind::Text;
        cell.Text = Text;
    }
    return cell;
}

// A single number stays a number; a text is written as the getter gives it; a size, and a cell
// without a value, as the list shows it.
TExportCell ExportCell(const TTableRow &Row, int Column)
{
    const QString shown = Row.Cells.value(Column);
    if (std::size_t(Column) >= Row.Values.size())
        return TextCell(shown);
    const TCellValue &value = Row.Values[std::size_t(Column)];
    switch (value.Kind) {
    case TCellValue::EKind::Text:
        return TextCell(value.Text);
    case TCellValue::EKind::Numbers:
        if (value.Numbers.size() == 1) {
            TExportCell cell;
            cell.Kind = TExportCell::EKind::Number;
            cell.Number = value.Numbers.front();
            cell.Picture = Row.Pictures.value(Column);
            return cell;
        }
        break;
    case TCellValue::EKind::None:
        break;
    }
    return TextCell(shown);
}

} // namespace

TExportTable ExportTable(const TTable &Table, const std::vector<int> &Rows)
{
    TExportTable table;
    table.Title = Table.Title;
    table.Headings = Table.ExportHeadings.size() == Table.Headings.size() ? Table.ExportHeadings : Table.Headings;
    for (const int index : Rows) {
        if (index < 0 || std::size_t(index) >= Table.Rows.size())
            continue;
        const TTableRow &row = Table.Rows[std::size_t(index)];
        std::vector<TExportCell> cells;
        for (int column = 0; column < Table.Headings.size(); ++column)
            cells.push_back(ExportCell(row, column));
        table.Rows.push_back(std::move(cells));
    }
    return table;
}

TExportTable ExportTable(const TTable &Table)
{
    std::vector<int> rows;
    for (std::size_t row = 0; row < Table.Rows.size(); ++row)
        rows.push_back(int(row));
    return ExportTable(Table, rows);
}

QString ExportCellText(const TExportCell &Cell, QChar DecimalMark)
{
    switch (Cell.Kind) {
    case TExportCell::EKind::Number:
        return FormatGeneral(Cell.Number, DecimalMark);
    case TExportCell::EKind::Text:
        return Cell.Text;
    case TExportCell::EKind::Empty:
        break;
    }
    return QString();
}

} // namespace Quorvik
