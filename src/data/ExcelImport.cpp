#include "ExcelImport.h"

#include "model/NumberFormat.h"

#include <cmath>

namespace Quorvik {

TWorkbookRange ReadImportWorkbook(const QString &FileName)
{
    TWorkbookRange data;
    int rowCount = 0;
    int columnCount = 0;
    if (!ReadWorkbook(FileName, data, rowCount, columnCount))
        throw EWorkbookError(wpNoDataRows, FileName);
    return data;
}

QString CellText(const TWorkbookRange &Data, int Row, int Column)
{
    if (Column == 0)
        return {};
    const TWorkbookCell &cell = Data.Cell(Row, Column);
    switch (cell.Kind) {
    case ckEmpty:
        return {};
    case ckNumber:
        return FormatGeneralLocal(cell.Number);
    case ckBoolean:
        return cell.Number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case ckText:
    case ckError:
        break;
    }
    return cell.Text.trimmed();
}

bool CellNumber(const TWorkbookRange &Data, int Row, int Column, double &Value)
{
    Value = 0;
    if (Column == 0)
        return true;
    const TWorkbookCell &cell = Data.Cell(Row, Column);
    if (cell.Kind == ckNumber) {
        Value = cell.Number;
        return true;
    }
    QString text = CellText(Data, Row, Column);
    if (text.isEmpty())
        return true;
    if (TryParseLocalNumber(text, Value))
        return true;
    // Numbers typed with a point in a workbook made under another locale ("12.5" where the
    // user's locale writes "12,5").
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0)
        text[point] = LocaleDecimalSeparator();
    if (TryParseLocalNumber(text, Value))
        return true;
    Value = 0;
    return false;
}

const QStringList &ExcelHeaderWords(TExcelImportField Field)
{
    static const std::array<QStringList, ExcelImportFieldCount> words = {
        QStringList{QStringLiteral("название"), QStringLiteral("наименование"), QStringLiteral("изделие"),
                    QStringLiteral("comment"), QStringLiteral("name")},
        QStringList{QStringLiteral("тип"), QStringLiteral("type")},
        QStringList{QStringLiteral("l"), QStringLiteral("длина"), QStringLiteral("диаметр")},
        QStringList{QStringLiteral("b"), QStringLiteral("ширина")},
        QStringList{QStringLiteral("h"), QStringLiteral("высота")},
        QStringList{QStringLiteral("масса"), QStringLiteral("вес"), QStringLiteral("wt"), QStringLiteral("weight")},
        QStringList{QStringLiteral("dl"), QStringLiteral("зазор l")},
        QStringList{QStringLiteral("db"), QStringLiteral("зазор b")},
        QStringList{QStringLiteral("dh"), QStringLiteral("зазор h")},
    };
    return words[Field];
}

QStringList ExcelColumnEntries(const TWorkbookRange &Data, const QString &NotMappedText, const QString &ColumnText)
{
    QStringList entries{NotMappedText};
    for (int column = 1; column <= Data.ColumnCount(); ++column) {
        const QString header = CellText(Data, 1, column);
        entries.append(header.isEmpty() ? ColumnText + QString::number(column) : header);
    }
    return entries;
}

TExcelColumns GuessExcelColumns(const QStringList &Entries)
{
    TExcelColumns columns{};
    for (int field = 0; field < ExcelImportFieldCount; ++field) {
        const QStringList &words = ExcelHeaderWords(TExcelImportField(field));
        for (int entry = 1; entry < Entries.size(); ++entry) {
            if (words.contains(Entries[entry].trimmed().toLower())) {
                columns[field] = entry;
                break;
            }
        }
    }
    return columns;
}

std::unique_ptr<TProductSnapshot> ReadRow(const TWorkbookRange &Data, const TExcelColumns &Columns, int OrganizationId,
                                          int Row, QString &Error)
{
    // Every failing check overwrites the error, so the row shows the last fault in this order.
    Error.clear();
    auto product = std::make_unique<TProductSnapshot>();
    product->OrganizationId = OrganizationId;
    product->Name = CellText(Data, Row, Columns[efName]);
    if (product->Name.isEmpty())
        Error = QStringLiteral("Не задано название");

    double type = 0;
    if (!CellNumber(Data, Row, Columns[efType], type))
        Error = QStringLiteral("Некорректный тип");
    product->ProductType = RoundHalfEvenToInt(type);
    // A number of no shape is refused; a NaN cell becomes type 0 and is left to the store's check.
    if (!std::isnan(type) && !ShapeFromNumber(product->ProductType))
        Error = QStringLiteral("Тип должен быть от 1 до 10");

    struct TNumberField
    {
        TExcelImportField Field;
        double TProductSnapshot::*Target;
        const char16_t *Error;
    };
    static const TNumberField numbers[] = {
        {efL, &TProductSnapshot::LengthMm, u"Некорректное L"},
        {efB, &TProductSnapshot::WidthMm, u"Некорректное B"},
        {efH, &TProductSnapshot::HeightMm, u"Некорректное H"},
        {efWeight, &TProductSnapshot::WeightGram, u"Некорректная масса"},
        {efDL, &TProductSnapshot::GapLengthMm, u"Некорректный зазор L"},
        {efDB, &TProductSnapshot::GapWidthMm, u"Некорректный зазор B"},
        {efDH, &TProductSnapshot::GapHeightMm, u"Некорректный зазор H"},
    };
    for (const TNumberField &number : numbers) {
        if (!CellNumber(Data, Row, Columns[number.Field], (*product).*number.Target))
            Error = QString::fromUtf16(number.Error);
    }

    product->Quantity = 1;
    product->Multiplicity = 1;
    product->AllowBottom = true;

    if (product->LengthMm <= 0)
        Error = QStringLiteral("L/диаметр должен быть больше нуля");
    // A shape with a height (all but bulk goods) needs one.
    if (ProductShape(*product).HeightLabel && product->HeightMm <= 0)
        Error = QStringLiteral("Высота должна быть больше нуля");
    return product;
}

std::vector<TExcelPreviewRow> ExcelPreviewRows(const TWorkbookRange &Data, const TExcelColumns &Columns,
                                               int OrganizationId)
{
    std::vector<TExcelPreviewRow> rows;
    for (int row = 2; row <= Data.RowCount(); ++row) {
        TExcelPreviewRow line;
        line.Row = row;
        const auto product = ReadRow(Data, Columns, OrganizationId, row, line.Error);
        line.Name = product->Name;
        line.TypeName = ProductTypeName(product->ProductType);
        line.Dimensions = ProductDimensionText(product.get());
        line.Mass = FormatGeneralLocal(product->WeightGram);
        rows.push_back(std::move(line));
    }
    return rows;
}

TExcelImportResult ImportExcelRows(const TWorkbookRange &Data, const TExcelColumns &Columns, int OrganizationId,
                                   const TProductBatchSaver &SaveProducts)
{
    TExcelImportResult result;
    std::vector<TProductSnapshot> products;
    std::vector<int> rows;
    for (int row = 2; row <= Data.RowCount(); ++row) {
        QString error;
        const auto product = ReadRow(Data, Columns, OrganizationId, row, error);
        if (!error.isEmpty()) {
            ++result.FaultyCount;
            continue;
        }
        products.push_back(*product);
        rows.push_back(row);
    }
    if (products.empty())
        return result;
    std::vector<QString> refusals;
    if (!SaveProducts(products, refusals)) {
        result.Cancelled = true;
        result.FaultyCount = 0;
        return result;
    }
    for (std::size_t i = 0; i < products.size(); ++i) {
        if (i < refusals.size() && !refusals[i].isEmpty()) {
            ++result.FaultyCount;
            result.Refusals.push_back({rows[i], refusals[i]});
        } else {
            ++result.StoredCount;
        }
    }
    return result;
}

} // namespace Quorvik
