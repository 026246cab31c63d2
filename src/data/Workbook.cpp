#include "Workbook.h"

#include "XlsReader.h"
#include "XlsxReader.h"
#include "model/MessageFormat.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <climits>

namespace Quorvik {

QString WorkbookProblemMessage(TWorkbookProblem Problem, const QString &FileName)
{
    QString text;
    switch (Problem) {
    case wpOpenFailed:
        text = QStringLiteral("Не удалось открыть книгу Excel: %s");
        break;
    case wpDamaged:
        text = QStringLiteral("Книга Excel повреждена: %s");
        break;
    case wpUnknownFormat:
        text = QStringLiteral("Файл не является книгой Excel: %s");
        break;
    case wpPasswordProtected:
        text = QStringLiteral("Книга Excel защищена паролем: %s");
        break;
    case wpNoWorksheet:
        text = QStringLiteral("В книге Excel нет рабочих листов: %s");
        break;
    case wpNoDataRows:
        return QStringLiteral("В книге нет строк данных.");
    case wpOldFormat:
        return QStringLiteral(
            "Книга Excel старого формата (Excel 4.0 или ранее) не поддерживается; сохраните её в формате .xlsx.");
    }
    return FormatMessage(text, {QDir::toNativeSeparators(FileName)});
}

TWorkbookRange::TWorkbookRange(int RowCount, int ColumnCount) : FRowCount(RowCount), FColumnCount(ColumnCount) {}

const TWorkbookCell &TWorkbookRange::Cell(int Row, int Column) const
{
    static const TWorkbookCell empty;
    const auto found = FCells.find(Key(Row, Column));
    return found == FCells.end() ? empty : found->second;
}

void TWorkbookRange::SetCell(int Row, int Column, TWorkbookCell Value)
{
    Q_ASSERT(Row >= 1 && Row <= FRowCount && Column >= 1 && Column <= FColumnCount);
    FCells[Key(Row, Column)] = std::move(Value);
}

TWorkbookRange UsedRangeOf(std::vector<TSheetCell> Cells)
{
    if (Cells.empty())
        return {};
    int top = INT_MAX, left = INT_MAX, bottom = 0, right = 0;
    for (const TSheetCell &cell : Cells) {
        top = std::min(top, cell.Row);
        left = std::min(left, cell.Column);
        bottom = std::max(bottom, cell.Row);
        right = std::max(right, cell.Column);
    }
    TWorkbookRange range(bottom - top + 1, right - left + 1);
    for (TSheetCell &cell : Cells) {
        if (cell.Value.Kind != ckEmpty)
            range.SetCell(cell.Row - top + 1, cell.Column - left + 1, std::move(cell.Value));
    }
    return range;
}

namespace {

enum TWorkbookFormat { wfUnknown, wfZip, wfCompoundFile, wfOldExcel };

// Excel 2.x to 4.0 wrote the records of one sheet (or, 4.0, of a workbook) straight into the
// file, without a compound file around them: the file opens with a BOF record of BIFF2, BIFF3 or
// BIFF4, whose data holds a version word and the kind of sheet.
bool IsOldExcelFile(const QByteArray &Head)
{
    if (Head.size() < 8)
        return false;
    const auto word = [&Head](int At) {
        return static_cast<quint16>(static_cast<unsigned char>(Head.at(At)) |
                                    static_cast<unsigned char>(Head.at(At + 1)) << 8);
    };
    const quint16 type = word(0);
    const quint16 length = word(2);
    const quint16 kind = word(6);
    const bool oldBof = type == 0x0009 || type == 0x0209 || type == 0x0409;
    // Worksheet, chart, macro sheet, or the workbook of Excel 4.0.
    const bool sheetKind = kind == 0x0010 || kind == 0x0020 || kind == 0x0040 || kind == 0x0100;
    return oldBof && length >= 4 && length <= 16 && sheetKind;
}

TWorkbookFormat SniffFormat(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EWorkbookError(wpOpenFailed, FileName);
    const QByteArray head = file.read(8);
    // .xlsx is a zip package (local file header, or the end record of an archive without files);
    // .xls and password-protected .xlsx are OLE compound files.
    if (head.startsWith(QByteArray("PK\x03\x04", 4)) || head.startsWith(QByteArray("PK\x05\x06", 4)))
        return wfZip;
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return wfCompoundFile;
    if (IsOldExcelFile(head))
        return wfOldExcel;
    return wfUnknown;
}

} // namespace

TWorkbookRange ReadFirstWorksheet(const QString &FileName)
{
    switch (SniffFormat(FileName)) {
    case wfZip:
        return ReadXlsxFirstWorksheet(FileName);
    case wfCompoundFile:
        return ReadXlsFirstWorksheet(FileName);
    case wfOldExcel:
        throw EWorkbookError(wpOldFormat, FileName);
    case wfUnknown:
        break;
    }
    throw EWorkbookError(wpUnknownFormat, FileName);
}

bool ReadWorkbook(const QString &FileName, TWorkbookRange &Data, int &RowCount, int &ColumnCount)
{
    Data = ReadFirstWorksheet(FileName);
    RowCount = Data.RowCount();
    ColumnCount = Data.ColumnCount();
    return RowCount > 1;
}

} // namespace Quorvik
