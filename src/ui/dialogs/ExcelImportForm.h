#pragma once
// The dialog of the workbook import: the user maps each product field to a worksheet column (with
// a first guess from the headers), checks every data row in the preview with its fault, and
// stores the faultless rows in the legacy database. The reading and checking of rows is in
// data/ExcelImport.h.

#include "data/ExcelImport.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace Quorvik {

class TLegacyDataStore;
class TListView;

class TExcelImportForm : public QDialog
{
    Q_OBJECT
public:
    // Builds the dialog over the workbook's values and fills the preview.
    TExcelImportForm(QWidget *Owner, TLegacyDataStore &Store, int OrganizationId, const QString &FileName,
                     TWorkbookRange Data);

    // The number of rows stored by the last import that stored any.
    int ImportedCount() const { return FImportedCount; }

    // The column chosen for every field, from the lists as they stand.
    TExcelColumns ChosenColumns() const;
    // The list of one field; its selected entry is the column number, 0 for none.
    QComboBox *ColumnList(TExcelImportField Field) const { return FColumnLists[Field]; }

    void RefreshPreview();
    // Stores the valid rows in one change of the database, showing its progress; reports the
    // counts and closes with OK when any row was stored. "Отмена" (or closing the window)
    // while it runs cancels it and leaves the database as it was.
    void ImportClick();
    bool IsImporting() const { return FImporting; }
    QProgressBar *ImportProgress() const { return FProgress; }

    // While an import runs, asks it to stop instead of closing the dialog.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    TLegacyDataStore &FStore;
    int FOrganizationId;
    TWorkbookRange FData;
    int FImportedCount = 0;

    QLabel *FFileLabel = nullptr;
    // FNameColumn, FTypeColumn, FLColumn, FBColumn, FHColumn, FWeightColumn, FDLColumn, FDBColumn,
    // FDHColumn in field order.
    std::array<QComboBox *, ExcelImportFieldCount> FColumnLists{};
    TListView *FPreview = nullptr;
    QPushButton *FRefreshButton = nullptr;
    QPushButton *FImportButton = nullptr;
    QPushButton *FCancelButton = nullptr;
    QProgressBar *FProgress = nullptr;
    bool FImporting = false;
    bool FImportCancelled = false;

    // Called for every stored row: moves the bar, lets the window handle the user's clicks and
    // says whether to go on.
    bool ShowImportProgress(int Done, int Total);
    void SetImporting(bool Importing);
};

// The whole import for the organization: the open dialog, reading the workbook, the import
// dialog. The number of stored products; 0 when the user cancelled at any point or nothing was
// stored. A workbook without data rows or that cannot be read raises its error.
int ImportProductsFromExcel(QWidget *Owner, TLegacyDataStore &Store, int OrganizationId);

} // namespace Quorvik
