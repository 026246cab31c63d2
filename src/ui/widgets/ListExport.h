#pragma once
// What the context menu of a result list does: copy the selected rows to the clipboard as
// tab-separated text that a spreadsheet takes cell by cell, and export the whole list, in the
// order it is shown, to a CSV file or an Excel workbook chosen in the save dialog. Numbers are
// written with the decimal mark of the interface language (output/CsvWriter.h).

class QMenu;
class QWidget;

namespace Quorvik {

class TListView;

enum class EListExportFormat { Csv, Xlsx };

// The menu of the list: "Копировать" (Ctrl+C; only with a row selected), "Экспорт в CSV…" and
// "Экспорт в Excel (XLSX)…"; its actions are named CopyRowsAction, ExportCsvAction and
// ExportXlsxAction.
QMenu *NewListExportMenu(TListView &List, QWidget *Parent);
// Puts the selected rows on the clipboard; false, leaving the clipboard alone, when none is.
bool CopyListRows(const TListView &List);
// Asks for the file and writes the list into it; a failed write is reported to the user and
// leaves any previous file as it was. False when the user cancelled or the write failed.
bool ExportList(const TListView &List, EListExportFormat Format);

} // namespace Quorvik
