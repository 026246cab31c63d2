#include "output/XlsxWriter.h"

#include "model/FileIO.h"
#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "model/QuorvikError.h"

#include <QHash>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <locale.h>

namespace Quorvik {

namespace {

constexpr qsizetype MaxSheetNameLength = 31;
constexpr double MinColumnWidth = 8;
constexpr double MaxColumnWidth = 60;

// The text a cell shows in the workbook, for its column's width.
QString ShownText(const TExportCell &Cell)
{
    if (Cell.Kind == TExportCell::EKind::Number && !ExcelNumberFormat(Cell.Picture).isEmpty())
        return FormatPicture(Cell.Number, Cell.Picture);
    return ExportCellText(Cell, QLatin1Char('.'));
}

QString WriteFailure(const QString &Path, const QString &Reason)
{
    return TranslateFormat(QStringLiteral("Не удалось записать файл \"%s\": %s"), {Path, Reason});
}

// The workbook being written: its formats by number format, made once each.
class TWorkbook
{
public:
    explicit TWorkbook(const QString &Path) : FBook(workbook_new(Path.toUtf8().constData())) {}
    ~TWorkbook()
    {
        if (FBook)
            workbook_close(FBook);
    }
    TWorkbook(const TWorkbook &) = delete;
    TWorkbook &operator=(const TWorkbook &) = delete;

    bool IsOpen() const { return FBook != nullptr; }

    // Adds the sheet of the list; the first error of the library, or LXW_NO_ERROR.
    lxw_error AddSheet(const TExportTable &Table, const QString &Name)
    {
        lxw_worksheet *sheet = workbook_add_worksheet(FBook, Name.toUtf8().constData());
        if (!sheet)
            return LXW_ERROR_PARAMETER_VALIDATION;
        lxw_error error = LXW_NO_ERROR;
        auto keep = [&error](lxw_error Result) {
            if (error == LXW_NO_ERROR)
                error = Result;
        };
        for (int column = 0; column < Table.Headings.size(); ++column) {
            keep(worksheet_write_string(sheet, 0, lxw_col_t(column), Table.Headings[column].toUtf8().constData(),
                                        HeadingFormat()));
            keep(worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), WorkbookColumnWidth(Table, column),
                                      nullptr));
        }
        lxw_row_t row = 1;
        for (const std::vector<TExportCell> &cells : Table.Rows) {
            for (std::size_t column = 0; column < cells.size(); ++column)
                keep(WriteCell(sheet, row, lxw_col_t(column), cells[column]));
            ++row;
        }
        worksheet_freeze_panes(sheet, 1, 0);
        return error;
    }

    // Writes the file and frees the workbook.
    lxw_error Close()
    {
        const lxw_error error = workbook_close(FBook);
        FBook = nullptr;
        return error;
    }

private:
    lxw_error WriteCell(lxw_worksheet *Sheet, lxw_row_t Row, lxw_col_t Column, const TExportCell &Cell)
    {
        switch (Cell.Kind) {
        case TExportCell::EKind::Number:
            // A workbook has no place for an infinite number: it is written as its text.
            if (std::isfinite(Cell.Number))
                return worksheet_write_number(Sheet, Row, Column, Cell.Number, NumberFormat(Cell.Picture));
            break;
        case TExportCell::EKind::Text:
            break;
        case TExportCell::EKind::Empty:
            return LXW_NO_ERROR;
        }
        return worksheet_write_string(Sheet, Row, Column, ExportCellText(Cell, QLatin1Char('.')).toUtf8().constData(),
                                      nullptr);
    }

    lxw_format *HeadingFormat()
    {
        if (!FHeading) {
            FHeading = workbook_add_format(FBook);
            format_set_bold(FHeading);
        }
        return FHeading;
    }

    lxw_format *NumberFormat(const QString &Picture)
    {
        const QString code = ExcelNumberFormat(Picture);
        if (code.isEmpty())
            return nullptr;
        lxw_format *&format = FNumberFormats[code];
        if (!format) {
            format = workbook_add_format(FBook);
            format_set_num_format(format, code.toUtf8().constData());
        }
        return format;
    }

    lxw_workbook *FBook;
    lxw_format *FHeading = nullptr;
    QHash<QString, lxw_format *> FNumberFormats;
};

// The library prints the numbers of the workbook with the C library, which follows the numeric
// locale: this thread writes them with a point while the object lives, whatever the user's locale.
class TPointNumbers
{
public:
    TPointNumbers()
        : FLocale(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr))),
          FPrevious(FLocale ? uselocale(FLocale) : locale_t(nullptr))
    {
    }
    ~TPointNumbers()
    {
        if (!FLocale)
            return;
        uselocale(FPrevious);
        freelocale(FLocale);
    }
    TPointNumbers(const TPointNumbers &) = delete;
    TPointNumbers &operator=(const TPointNumbers &) = delete;

private:
    locale_t FLocale;
    locale_t FPrevious;
};

// Writes the workbook into Path (a new file); an empty text, or the reason it failed.
QString WriteWorkbook(const QString &Path, const std::vector<TExportTable> &Tables)
{
    const TPointNumbers points;
    TWorkbook book(Path);
    if (!book.IsOpen())
        return QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
    QStringList names;
    for (const TExportTable &table : Tables) {
        names << WorkbookSheetName(table.Title, names);
        const lxw_error error = book.AddSheet(table, names.back());
        if (error != LXW_NO_ERROR)
            return QString::fromUtf8(lxw_strerror(error));
    }
    const lxw_error error = book.Close();
    return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
}

// The bytes of the workbook, written by the library into a file of a temporary folder; empty,
// with the reason, when it failed.
QByteArray WorkbookBytes(const std::vector<TExportTable> &Tables, QString &Failure)
{
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        Failure = folder.errorString();
        return QByteArray();
    }
    const QString path = folder.filePath(QStringLiteral("export.xlsx"));
    Failure = WriteWorkbook(path, Tables);
    if (!Failure.isEmpty())
        return QByteArray();
    try {
        return ReadWholeFile(path);
    } catch (const EQuorvikFileError &error) {
        Failure = error.Message();
    }
    return QByteArray();
}

} // namespace

QString WorkbookSheetName(const QString &Title, const QStringList &Taken)
{
    QString name = Title;
    for (QChar &c : name)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.isSpace())
            c = QLatin1Char(' ');
    name = name.simplified();
    while (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        name = (name.startsWith(QLatin1Char('\'')) ? name.mid(1) : name.chopped(1)).trimmed();
    if (name.isEmpty())
        name = Translate(QStringLiteral("Список"));
    auto taken = [&Taken](const QString &Candidate) { return Taken.contains(Candidate, Qt::CaseInsensitive); };
    const QString base = name.left(MaxSheetNameLength).trimmed();
    name = base;
    for (int number = 2; taken(name); ++number) {
        const QString suffix = QStringLiteral(" (%1)").arg(number);
        name = base.left(MaxSheetNameLength - suffix.size()).trimmed() + suffix;
    }
    return name;
}

QString ExcelNumberFormat(const QString &Picture)
{
    return Picture.contains(QLatin1Char('#')) ? QString() : Picture;
}

double WorkbookColumnWidth(const TExportTable &Table, int Column)
{
    qsizetype longest = Table.Headings.value(Column).size();
    for (const std::vector<TExportCell> &row : Table.Rows)
        if (std::size_t(Column) < row.size())
            longest = std::max(longest, ShownText(row[std::size_t(Column)]).size());
    return std::clamp(double(longest) + 2, MinColumnWidth, MaxColumnWidth);
}

QByteArray XlsxBytes(const std::vector<TExportTable> &Tables)
{
    QString failure;
    QByteArray bytes = WorkbookBytes(Tables, failure);
    if (!failure.isEmpty())
        throw EQuorvikFileError(WriteFailure(QStringLiteral("*.xlsx"), failure));
    return bytes;
}

void WriteXlsxFile(const QString &Path, const std::vector<TExportTable> &Tables)
{
    QString failure;
    const QByteArray bytes = WorkbookBytes(Tables, failure);
    if (!failure.isEmpty())
        throw EQuorvikFileError(WriteFailure(Path, failure));
    WriteWholeFile(Path, bytes);
}

} // namespace Quorvik
