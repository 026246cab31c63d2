#include "XlsReader.h"

#include "CompoundFile.h"

#include <QDate>
#include <QFile>
#include <QTime>
#include <freexl.h>
#include <memory>

namespace Quorvik {

namespace {

struct TFreexlCloser
{
    void operator()(const void *Handle) const { freexl_close(Handle); }
};
using TFreexlHandle = std::unique_ptr<const void, TFreexlCloser>;

// What the compound file holds, told by its directory: a workbook stream ("Workbook", or "Book"
// in Excel 5 files), or the encrypted package of a password-protected .xlsx. A broken directory
// never reaches freexl.
void CheckContainer(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EWorkbookError(wpOpenFailed, FileName);
    QStringList names;
    if (!ReadCompoundFileNames(file.readAll(), names))
        throw EWorkbookError(wpDamaged, FileName);
    if (names.contains(QStringLiteral("EncryptedPackage"), Qt::CaseInsensitive))
        throw EWorkbookError(wpPasswordProtected, FileName);
    if (!names.contains(QStringLiteral("Workbook"), Qt::CaseInsensitive) &&
        !names.contains(QStringLiteral("Book"), Qt::CaseInsensitive))
        throw EWorkbookError(wpUnknownFormat, FileName);
}

[[noreturn]] void FailOpen(int Code, const QString &FileName)
{
    switch (Code) {
    case FREEXL_FILE_NOT_FOUND:
        throw EWorkbookError(wpOpenFailed, FileName);
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        throw EWorkbookError(wpUnknownFormat, FileName);
    default:
        throw EWorkbookError(wpDamaged, FileName);
    }
}

// freexl gives dates and times as texts; Excel hands them over as serial numbers (days since the
// workbook's epoch, the time as the fraction of a day), and so does this reader.
bool ToSerialNumber(const char *Text, unsigned char Type, bool Mode1904, double &Value)
{
    const QStringList parts = QString::fromUtf8(Text).split(QLatin1Char(' '));
    const bool hasDate = Type != FREEXL_CELL_TIME;
    const bool hasTime = Type != FREEXL_CELL_DATE;
    if (parts.size() != int(hasDate) + int(hasTime))
        return false;
    const QDate epoch = Mode1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const QDate date = hasDate ? QDate::fromString(parts.front(), QStringLiteral("yyyy-MM-dd")) : epoch;
    const QTime time = hasTime ? QTime::fromString(parts.back(), QStringLiteral("HH:mm:ss")) : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return false;
    Value = double(epoch.daysTo(date)) + time.msecsSinceStartOfDay() / 86400000.0;
    return true;
}

} // namespace

TWorkbookRange ReadXlsFirstWorksheet(const QString &FileName)
{
    CheckContainer(FileName);
    const QByteArray path = QFile::encodeName(FileName);
    const void *raw = nullptr;
    const int opened = freexl_open(path.constData(), &raw);
    const TFreexlHandle handle(raw); // closed on every path, also after a failed open
    if (opened != FREEXL_OK)
        FailOpen(opened, FileName);

    unsigned int info = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        throw EWorkbookError(wpPasswordProtected, FileName);
    unsigned int sheetCount = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK || sheetCount == 0)
        throw EWorkbookError(wpNoWorksheet, FileName);
    unsigned int dateMode = 0;
    freexl_get_info(raw, FREEXL_BIFF_DATEMODE, &dateMode);

    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(raw, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(raw, &rows, &columns) != FREEXL_OK)
        throw EWorkbookError(wpDamaged, FileName);

    std::vector<TSheetCell> cells;
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(raw, row, column, &value) != FREEXL_OK)
                throw EWorkbookError(wpDamaged, FileName);
            TSheetCell cell;
            cell.Row = int(row) + 1;
            cell.Column = int(column) + 1;
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell.Value.Kind = ckNumber;
                cell.Value.Number = value.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                cell.Value.Kind = ckNumber;
                cell.Value.Number = value.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell.Value.Kind = ckText;
                cell.Value.Text = QString::fromUtf8(value.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                cell.Value.Kind = ckNumber;
                if (!ToSerialNumber(value.value.text_value, value.type, dateMode == FREEXL_BIFF_DATEMODE_1904,
                                    cell.Value.Number)) {
                    cell.Value.Kind = ckText;
                    cell.Value.Text = QString::fromUtf8(value.value.text_value);
                }
                break;
            default: // an empty cell: freexl does not tell a formatted blank from a missing one
                continue;
            }
            cells.push_back(std::move(cell));
        }
    }
    return UsedRangeOf(std::move(cells));
}

} // namespace Quorvik
