#pragma once
// The values of a worksheet's used range, read from an Excel workbook (.xlsx or .xls) the way
// Excel hands them over: numbers as numbers, texts as texts, booleans as booleans, empty cells
// empty. The used range is the smallest rectangle holding every cell the sheet stores, so it
// need not start at A1; its row 1 and column 1 are the top-left cell of that rectangle.

#include "model/QuorvikError.h"

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Quorvik {

// Why a workbook cannot be used for an import.
enum TWorkbookProblem : std::uint8_t {
    wpOpenFailed,        // missing or unreadable file
    wpDamaged,           // a workbook whose structure or data is broken
    wpUnknownFormat,     // not an Excel workbook at all (also a zip without a workbook in it)
    wpPasswordProtected, // encrypted; Excel would ask for the password
    wpNoWorksheet,       // a workbook without a single worksheet
    wpNoDataRows,        // readable, but nothing below the header row
    wpOldFormat,         // a workbook of Excel 2.x to 4.0 (BIFF2 to BIFF4), which is not read
};

// "Книга Excel повреждена: <file>" and its kin, each naming the file; "В книге нет строк данных."
// and the advice to save a workbook of an old format as .xlsx, which need not name it.
QString WorkbookProblemMessage(TWorkbookProblem Problem, const QString &FileName);

class EWorkbookError : public EQuorvikError
{
public:
    EWorkbookError(TWorkbookProblem Problem, const QString &FileName)
        : EQuorvikError(WorkbookProblemMessage(Problem, FileName)), FProblem(Problem)
    {
    }
    TWorkbookProblem Problem() const { return FProblem; }

private:
    TWorkbookProblem FProblem;
};

enum TWorkbookCellKind : std::uint8_t {
    ckEmpty,
    ckNumber,  // Number holds the value (dates and times are their serial numbers)
    ckText,    // Text holds the text
    ckBoolean, // Number holds 1 or 0
    ckError,   // Text holds the error as Excel shows it, such as "#N/A"
};

class TWorkbookCell
{
public:
    TWorkbookCellKind Kind = ckEmpty;
    double Number = 0;
    QString Text;
};

// A two-dimensional array of cells indexed [row, column], both from 1.
class TWorkbookRange
{
public:
    TWorkbookRange() = default;
    TWorkbookRange(int RowCount, int ColumnCount);

    int RowCount() const { return FRowCount; }
    int ColumnCount() const { return FColumnCount; }

    // A cell outside the range, or one never set, is empty.
    const TWorkbookCell &Cell(int Row, int Column) const;
    // Row and Column must lie inside the range.
    void SetCell(int Row, int Column, TWorkbookCell Value);

private:
    static std::int64_t Key(int Row, int Column) { return (std::int64_t(Row) << 32) | std::uint32_t(Column); }

    int FRowCount = 0;
    int FColumnCount = 0;
    // Sheets are sparse: a single formatted cell far away makes the range large but not full.
    std::unordered_map<std::int64_t, TWorkbookCell> FCells;
};

// One cell as a reader finds it on the sheet, with its sheet position (both from 1).
class TSheetCell
{
public:
    int Row = 0;
    int Column = 0;
    TWorkbookCell Value;
};

// The used range of the cells a sheet stores: the bounding rectangle of their positions.
// No cells give an empty range (0 × 0).
TWorkbookRange UsedRangeOf(std::vector<TSheetCell> Cells);

// The used range of the first worksheet. The format is told by the file's content, not by its
// extension. Raises EWorkbookError when the file cannot be read as a workbook.
TWorkbookRange ReadFirstWorksheet(const QString &FileName);

// Reads the used range of the first worksheet into Data; true when it has at least one data row
// below the header row.
bool ReadWorkbook(const QString &FileName, TWorkbookRange &Data, int &RowCount, int &ColumnCount);

} // namespace Quorvik
