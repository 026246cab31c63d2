#pragma once
// Exported lists as delimited text: CSV files (RFC 4180) and the tab-separated rows a spreadsheet
// takes from the clipboard. Numbers are written with the decimal mark of the interface language,
// and the cells of a CSV file are separated as that language's spreadsheets expect: ";" where the
// decimal mark is a comma (Russian), "," where it is a point (English).

#include "output/TableExport.h"

#include <QByteArray>
#include <QLocale>
#include <vector>

namespace Quorvik {

struct TDelimitedFormat
{
    QChar Separator;
    QChar DecimalMark;
};

// The CSV conventions of a locale's decimal mark, and of the interface language (InterfaceLocale).
TDelimitedFormat CsvFormatOf(const QLocale &Locale);
TDelimitedFormat InterfaceCsvFormat();

// A cell of delimited text: in double quotes, its quotes doubled, when it holds the separator, a
// quote or a line break.
QString DelimitedCell(const QString &Text, QChar Separator);

// The lists as a CSV file: UTF-8 after a byte-order mark (so that spreadsheets read the Cyrillic
// letters), lines ending in CR LF, each list its heading row and its rows, an empty line between
// two lists.
QByteArray CsvBytes(const std::vector<TExportTable> &Tables, const TDelimitedFormat &Format);
// Writes the file whole (the previous file stays when the write fails); throws EQuorvikFileError.
void WriteCsvFile(const QString &Path, const std::vector<TExportTable> &Tables, const TDelimitedFormat &Format);

// The rows without the heading as tab-separated lines, each ending in a line break, for the
// clipboard.
QString TabSeparatedRows(const TExportTable &Table, QChar DecimalMark);

} // namespace Quorvik
