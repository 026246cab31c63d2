#pragma once
// Exported lists read back by an independent reader: python3 with its csv module and openpyxl
// (tests/support/read_table_file.py). The python of the system is taken first: the one on the
// PATH may be another without openpyxl.

#include <QJsonObject>
#include <QString>

namespace QuorvikTest {

// The rows of a CSV file as the csv module reads them, with whether it begins with a byte-order
// mark and whether its lines all end in CR LF: {"bom", "crlf", "rows": [[text, ...], ...]}.
// Adds a test failure and gives an empty object when the file cannot be read.
QJsonObject ReadCsvWithPython(const QString &Path, QChar Delimiter);
// The sheets of a workbook as openpyxl reads them: {"sheets": [{"name", "frozen", "widths": [...],
// "rows": [[{"type": "number"|"text"|"empty", "value", "format" (numbers), "bold" (texts)}, ...]]}]}.
QJsonObject ReadXlsxWithPython(const QString &Path);

} // namespace QuorvikTest
