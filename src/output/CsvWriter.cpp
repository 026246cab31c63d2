#include "output/CsvWriter.h"

#include "model/FileIO.h"
#include "model/Localization.h"

namespace Quorvik {

namespace {

QString DelimitedLine(const QStringList &Cells, QChar Separator)
{
    QStringList quoted;
    for (const QString &cell : Cells)
        quoted << DelimitedCell(cell, Separator);
    return quoted.join(Separator);
}

QStringList RowTexts(const std::vector<TExportCell> &Row, QChar DecimalMark)
{
    QStringList texts;
    for (const TExportCell &cell : Row)
        texts << ExportCellText(cell, DecimalMark);
    return texts;
}

} // namespace

TDelimitedFormat CsvFormatOf(const QLocale &Locale)
{
    const QString point = Locale.decimalPoint();
    const QChar mark = point.isEmpty() ? QLatin1Char('.') : point.front();
    return {mark == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(','), mark};
}

TDelimitedFormat InterfaceCsvFormat()
{
    return CsvFormatOf(InterfaceLocale());
}

QString DelimitedCell(const QString &Text, QChar Separator)
{
    const bool quoted = Text.contains(Separator) || Text.contains(QLatin1Char('"')) ||
                        Text.contains(QLatin1Char('\n')) || Text.contains(QLatin1Char('\r'));
    if (!quoted)
        return Text;
    QString doubled = Text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QByteArray CsvBytes(const std::vector<TExportTable> &Tables, const TDelimitedFormat &Format)
{
    const QString lineEnd = QStringLiteral("\r\n");
    QString text;
    for (const TExportTable &table : Tables) {
        if (&table != &Tables.front())
            text += lineEnd;
        text += DelimitedLine(table.Headings, Format.Separator) + lineEnd;
        for (const std::vector<TExportCell> &row : table.Rows)
            text += DelimitedLine(RowTexts(row, Format.DecimalMark), Format.Separator) + lineEnd;
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

void WriteCsvFile(const QString &Path, const std::vector<TExportTable> &Tables, const TDelimitedFormat &Format)
{
    WriteWholeFile(Path, CsvBytes(Tables, Format));
}

QString TabSeparatedRows(const TExportTable &Table, QChar DecimalMark)
{
    QString text;
    for (const std::vector<TExportCell> &row : Table.Rows)
        text += DelimitedLine(RowTexts(row, DecimalMark), QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

} // namespace Quorvik
