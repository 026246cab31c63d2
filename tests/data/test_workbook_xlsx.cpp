#include "WorkbookFixtures.h"
#include "data/Workbook.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Quorvik;
using namespace QuorvikTest;

namespace {

class XlsxWorkbook : public ::testing::Test
{
protected:
    QString Write(const TXlsxBuilder &Builder, const QString &Name = QStringLiteral("book.xlsx"))
    {
        const QString path = FDir.filePath(Name);
        Builder.Write(path);
        return path;
    }

    QTemporaryDir FDir;
};

void ExpectText(const TWorkbookRange &Range, int Row, int Column, const QString &Text)
{
    const TWorkbookCell &cell = Range.Cell(Row, Column);
    EXPECT_EQ(cell.Kind, ckText) << Row << "," << Column;
    EXPECT_EQ(cell.Text, Text) << Row << "," << Column;
}

void ExpectNumber(const TWorkbookRange &Range, int Row, int Column, double Number)
{
    const TWorkbookCell &cell = Range.Cell(Row, Column);
    EXPECT_EQ(cell.Kind, ckNumber) << Row << "," << Column;
    EXPECT_DOUBLE_EQ(cell.Number, Number) << Row << "," << Column;
}

TWorkbookProblem ProblemOf(const QString &Path)
{
    try {
        ReadFirstWorksheet(Path);
    } catch (const EWorkbookError &error) {
        EXPECT_TRUE(error.Message().contains(QFileInfo(Path).fileName())) << error.what();
        return error.Problem();
    }
    ADD_FAILURE() << "no error for " << Path.toStdString();
    return wpNoDataRows;
}

} // namespace

TEST_F(XlsxWorkbook, ReadsEveryKindOfValueAsExcelHandsItOver)
{
    const QByteArray sheet = R"(
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>Тип</t></is></c><c r="C1" t="s"><v>1</v></c></row>
<row r="2">
  <c r="A2" t="inlineStr"><is><r><t>Бан</t></r><r><rPr><b/></rPr><t xml:space="preserve">ка </t></r><rPh sb="0" eb="1"><t>x</t></rPh></is></c>
  <c r="B2"><v>1</v></c><c r="C2" t="n"><v>1.5E2</v></c><c r="D2" t="b"><v>1</v></c><c r="E2" s="3"/>
</row>
<row r="3"><c r="A3" t="e"><v>#N/A</v></c><c r="B3" t="str"><f>CONCAT("a","b")</f><v>ab</v></c>
  <c r="C3" t="b"><v>0</v></c><c r="D3"><v>-0.25</v></c><c r="E3" t="s"><v>2</v></c></row>)";
    const QString path = Write(TXlsxBuilder::OneSheet(
        sheet, {QStringLiteral("Название"), QStringLiteral(" L "), QStringLiteral("a_x000D_b")}));

    const TWorkbookRange range = ReadFirstWorksheet(path);
    ASSERT_EQ(range.RowCount(), 3);
    ASSERT_EQ(range.ColumnCount(), 5);
    ExpectText(range, 1, 1, QStringLiteral("Название"));
    ExpectText(range, 1, 2, QStringLiteral("Тип"));
    ExpectText(range, 1, 3, QStringLiteral(" L "));    // the reader keeps blanks; the import trims
    ExpectText(range, 2, 1, QStringLiteral("Банка ")); // rich text runs joined, phonetic guide left out
    ExpectNumber(range, 2, 2, 1);
    ExpectNumber(range, 2, 3, 150);
    EXPECT_EQ(range.Cell(2, 4).Kind, ckBoolean);
    EXPECT_EQ(range.Cell(2, 4).Number, 1);
    EXPECT_EQ(range.Cell(2, 5).Kind, ckEmpty);
    EXPECT_EQ(range.Cell(3, 1).Kind, ckError);
    EXPECT_EQ(range.Cell(3, 1).Text, QStringLiteral("#N/A"));
    ExpectText(range, 3, 2, QStringLiteral("ab")); // a formula's cached result
    EXPECT_EQ(range.Cell(3, 3).Kind, ckBoolean);
    EXPECT_EQ(range.Cell(3, 3).Number, 0);
    ExpectNumber(range, 3, 4, -0.25);
    ExpectText(range, 3, 5, QStringLiteral("a\rb"));
}

TEST_F(XlsxWorkbook, UsedRangeIsTheRectangleOfTheStoredCellsWhateverTheDimensionSays)
{
    struct TCase
    {
        const char *Title;
        QByteArray Dimension;
        QByteArray SheetData;
        int Rows;
        int Columns;
        QString TopLeft;
    };
    const TCase cases[] = {
        {"dimension larger than the cells; range starts at B3", "A1:H40",
         R"(<row r="3"><c r="B3" t="inlineStr"><is><t>Название</t></is></c></row>
<row r="5"><c r="D5"><v>7</v></c></row>)",
         3, 3, QStringLiteral("Название")},
        {"dimension smaller than the cells", "A1",
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Название</t></is></c></row>
<row r="4"><c r="C4"><v>7</v></c></row>)",
         4, 3, QStringLiteral("Название")},
        {"a formatted empty cell widens the range", "A1:B2",
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Название</t></is></c></row>
<row r="2"><c r="B2"><v>7</v></c></row><row r="6"><c r="E6" s="2"/></row>)",
         6, 5, QStringLiteral("Название")},
        {"no dimension; rows and cells without positions follow the previous ones",
         {},
         R"(<row><c t="inlineStr"><is><t>Название</t></is></c><c><v>1</v></c></row>
<row><c/><c/><c r="D2"><v>2</v></c><c><v>3</v></c></row>)",
         2,
         5,
         QStringLiteral("Название")},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Title);
        const TWorkbookRange range =
            ReadFirstWorksheet(Write(TXlsxBuilder::OneSheet(test.SheetData, {}, test.Dimension)));
        EXPECT_EQ(range.RowCount(), test.Rows);
        EXPECT_EQ(range.ColumnCount(), test.Columns);
        ExpectText(range, 1, 1, test.TopLeft);
    }

    // The cells keep their places inside the range.
    const TWorkbookRange range =
        ReadFirstWorksheet(Write(TXlsxBuilder::OneSheet(cases[0].SheetData, {}, cases[0].Dimension)));
    ExpectNumber(range, 3, 3, 7);
    const TWorkbookRange positional =
        ReadFirstWorksheet(Write(TXlsxBuilder::OneSheet(cases[3].SheetData, {}, cases[3].Dimension)));
    ExpectNumber(positional, 1, 2, 1);
    ExpectNumber(positional, 2, 4, 2);
    ExpectNumber(positional, 2, 5, 3);
}

TEST_F(XlsxWorkbook, ReadsTheFirstWorksheetInTheWorkbooksSheetOrder)
{
    TXlsxBuilder builder;
    builder.AddPackageParts();
    // The chart sheet comes first and the first worksheet lives in sheet2.xml, addressed from
    // the package root; neither the file names nor the sheet ids decide.
    builder.AddPart(QStringLiteral("xl/workbook.xml"), TXlsxBuilder::WorkbookPart(R"(
<sheet name="Диаграмма" sheetId="1" r:id="rId3"/><sheet name="Изделия" sheetId="3" state="hidden" r:id="rId2"/>
<sheet name="Прочее" sheetId="2" r:id="rId1"/>)"));
    builder.AddPart(QStringLiteral("xl/_rels/workbook.xml.rels"), TXlsxBuilder::Relationships(R"(
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="chartsheets/sheet1.xml"/>
<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="../xl/strings.xml"/>)"));
    builder.AddPart(QStringLiteral("xl/strings.xml"),
                    TXlsxBuilder::SharedStringsPart({QStringLiteral("прочее"), QStringLiteral("изделия")}));
    builder.AddPart(QStringLiteral("xl/worksheets/sheet1.xml"),
                    TXlsxBuilder::SheetPart(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"));
    builder.AddPart(QStringLiteral("xl/worksheets/sheet2.xml"),
                    TXlsxBuilder::SheetPart(R"(<row r="1"><c r="A1" t="s"><v>1</v></c></row>)"));
    builder.AddPart(QStringLiteral("xl/chartsheets/sheet1.xml"), "<chartsheet/>");

    const TWorkbookRange range = ReadFirstWorksheet(Write(builder));
    ExpectText(range, 1, 1, QStringLiteral("изделия"));
}

TEST_F(XlsxWorkbook, ReadWorkbookTellsWhetherThereIsADataRow)
{
    struct TCase
    {
        QByteArray SheetData;
        bool HasData;
        int Rows;
    };
    const TCase cases[] = {
        {{}, false, 0},
        {R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Название</t></is></c></row>)", false, 1},
        {R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Название</t></is></c></row><row r="2"><c r="A2"><v>1</v></c></row>)",
         true, 2},
    };
    for (const TCase &test : cases) {
        TWorkbookRange data;
        int rowCount = -1;
        int columnCount = -1;
        EXPECT_EQ(ReadWorkbook(Write(TXlsxBuilder::OneSheet(test.SheetData)), data, rowCount, columnCount),
                  test.HasData);
        EXPECT_EQ(rowCount, test.Rows);
        EXPECT_EQ(columnCount, test.Rows == 0 ? 0 : 1);
        EXPECT_EQ(data.RowCount(), test.Rows);
    }
}

TEST_F(XlsxWorkbook, UnreadableFilesGiveAClearMessage)
{
    const QByteArray validRow = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Название</t></is></c></row>)";
    QByteArray manyNumbers; // enough deflated data to damage in the middle
    for (int row = 1; row <= 300; ++row)
        manyNumbers += "<row r=\"" + QByteArray::number(row) + "\"><c r=\"A" + QByteArray::number(row) + "\"><v>" +
                       QByteArray::number(row * 7919 % 10007) + "</v></c></row>";
    const QByteArray valid = [&] {
        const QString path = Write(TXlsxBuilder::OneSheet(manyNumbers), QStringLiteral("valid.xlsx"));
        return ReadAll(path);
    }();

    struct TCase
    {
        const char *Title;
        std::function<void(const QString &Path)> Make;
        TWorkbookProblem Problem;
    };
    const TCase cases[] = {
        {"missing file", [](const QString &) {}, wpOpenFailed},
        {"text file", [](const QString &Path) { WriteAll(Path, "Название;Тип\nБанка;1\n"); }, wpUnknownFormat},
        {"empty file", [](const QString &Path) { WriteAll(Path, {}); }, wpUnknownFormat},
        {"cut-off package", [&](const QString &Path) { WriteAll(Path, valid.left(valid.size() / 2)); }, wpDamaged},
        {"damaged compressed sheet",
         [&](const QString &Path) {
             QByteArray bytes = valid;
             const QByteArray name = "xl/worksheets/sheet1.xml";
             const qsizetype at = bytes.indexOf(name) + name.size() + 60; // inside the local entry's data
             for (qsizetype i = at; i < at + 40; ++i)
                 bytes[i] = char(bytes[i] ^ 0x5A);
             WriteAll(Path, bytes);
         },
         wpDamaged},
        {"zip without a workbook",
         [](const QString &Path) {
             TXlsxBuilder builder;
             builder.AddPart(QStringLiteral("readme.txt"), "not a workbook");
             builder.Write(Path);
         },
         wpUnknownFormat},
        {"another office document",
         [](const QString &Path) {
             TXlsxBuilder builder;
             builder.AddPart(QStringLiteral("_rels/.rels"), TXlsxBuilder::Relationships(R"(
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"));
             builder.AddPart(QStringLiteral("word/document.xml"), "<document><body/></document>");
             builder.Write(Path);
         },
         wpUnknownFormat},
        {"workbook part missing",
         [&](const QString &Path) {
             TXlsxBuilder builder;
             builder.AddPackageParts();
             builder.Write(Path);
         },
         wpDamaged},
        {"sheet that is not well-formed XML",
         [&](const QString &Path) {
             TXlsxBuilder::OneSheet(validRow + "<row r=\"2\"><c r=\"A2\"><v>1</v></row>").Write(Path);
         },
         wpDamaged},
        {"shared string that does not exist",
         [&](const QString &Path) {
             TXlsxBuilder::OneSheet(R"(<row r="1"><c r="A1" t="s"><v>5</v></c></row>)", {QStringLiteral("a")})
                 .Write(Path);
         },
         wpDamaged},
        {"number that is no number",
         [&](const QString &Path) {
             TXlsxBuilder::OneSheet(R"(<row r="1"><c r="A1"><v>12,5</v></c></row>)").Write(Path);
         },
         wpDamaged},
        {"cell position outside any sheet",
         [&](const QString &Path) {
             TXlsxBuilder::OneSheet(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)").Write(Path);
         },
         wpDamaged},
        {"workbook with a chart sheet only",
         [&](const QString &Path) {
             TXlsxBuilder builder;
             builder.AddPackageParts();
             builder.AddPart(QStringLiteral("xl/workbook.xml"),
                             TXlsxBuilder::WorkbookPart(R"(<sheet name="Диаграмма" sheetId="1" r:id="rId1"/>)"));
             builder.AddPart(QStringLiteral("xl/_rels/workbook.xml.rels"), TXlsxBuilder::Relationships(R"(
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="chartsheets/sheet1.xml"/>)"));
             builder.Write(Path);
         },
         wpNoWorksheet},
        {"encrypted package (password to open)",
         [](const QString &Path) {
             WriteAll(Path, CompoundFile(QStringLiteral("EncryptedPackage"), QByteArray(5000, '\x42')));
         },
         wpPasswordProtected},
    };
    int number = 0;
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Title);
        const QString path = FDir.filePath(QStringLiteral("case%1.xlsx").arg(++number));
        test.Make(path);
        EXPECT_EQ(ProblemOf(path), test.Problem);
    }
}

TEST(WorkbookMessages, NameTheFile)
{
    const QString file = QStringLiteral("/tmp/Изделия.xlsx");
    EXPECT_EQ(WorkbookProblemMessage(wpDamaged, file), QStringLiteral("Книга Excel повреждена: /tmp/Изделия.xlsx"));
    EXPECT_EQ(WorkbookProblemMessage(wpPasswordProtected, file),
              QStringLiteral("Книга Excel защищена паролем: /tmp/Изделия.xlsx"));
    EXPECT_EQ(WorkbookProblemMessage(wpUnknownFormat, file),
              QStringLiteral("Файл не является книгой Excel: /tmp/Изделия.xlsx"));
    EXPECT_EQ(WorkbookProblemMessage(wpNoDataRows, file), QStringLiteral("В книге нет строк данных."));
}
