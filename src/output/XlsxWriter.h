#pragma once
// Exported lists as an Excel workbook (.xlsx, written by libxlsxwriter): one sheet per list,
// named after its title, a bold heading row that stays in view, numbers as numbers shown with the
// list's picture, texts as texts, and columns as wide as their contents.

#include "output/TableExport.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

namespace Quorvik {

// A sheet name Excel accepts for a list's title: without the characters []:*?/\, no apostrophe
// at either end, at most 31 characters, and unlike the names Taken (compared without regard to
// case; a number in brackets is added). An empty title gives "Список".
QString WorkbookSheetName(const QString &Title, const QStringList &Taken);
// The Excel number format of a list's picture: the picture itself where every digit after the
// point is required ("0.00", "+0.00;-0.00;0.00"); empty (General) for optional digits, which Excel
// would show with a bare point after a whole number ("12.").
QString ExcelNumberFormat(const QString &Picture);
// The width of a column in characters: its longest heading or cell text with a margin, within
// sensible bounds.
double WorkbookColumnWidth(const TExportTable &Table, int Column);

// The workbook of the lists. Throws EQuorvikFileError.
QByteArray XlsxBytes(const std::vector<TExportTable> &Tables);
// Writes the file whole (the previous file stays when the write fails); throws EQuorvikFileError.
void WriteXlsxFile(const QString &Path, const std::vector<TExportTable> &Tables);

} // namespace Quorvik
