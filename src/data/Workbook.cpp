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

enum TWorkbookFormat { wfUnknown, wfZip, wfCompoundFile };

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
