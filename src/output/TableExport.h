#pragma once
// A result list (ResultTables.h) as the exported files and the clipboard write it: the list's
// title, the headings with the units of their numbers, and rows of typed cells in the order the
// user sees them, numbers kept as numbers with the picture the list shows them with. The CSV and
// tab-separated text (CsvWriter.h) and the workbook (XlsxWriter.h) are written from it, so that
// every list exports with no code of its own.

#include "output/ResultTables.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace Quorvik {

struct TExportCell
{
    enum class EKind { Empty, Text, Number };
    EKind Kind = EKind::Empty;
    QString Text;
    double Number = 0;
    // How the list shows the number ("0.00", "+0.00;-0.00;0.00"); empty: with every digit it has.
    QString Picture;
};

struct TExportTable
{
    QString Title;
    QStringList Headings;
    std::vector<std::vector<TExportCell>> Rows;
};

// The rows of the list at the given positions of Table.Rows, in that order; every row in the
// list's own order without positions.
TExportTable ExportTable(const TTable &Table, const std::vector<int> &Rows);
TExportTable ExportTable(const TTable &Table);

// The text of a cell in exported text: a number with every digit it has (up to 15 significant)
// and the given decimal mark, a text as it stands.
QString ExportCellText(const TExportCell &Cell, QChar DecimalMark);

} // namespace Quorvik
