#include "WorkbookFixtures.h"
#include "data/ExcelImport.h"
#include "data/Workbook.h"
#include "data/XlsReader.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Quorvik;
using namespace QuorvikTest;

namespace {

class XlsWorkbook : public ::testing::Test
{
protected:
    QString Write(const QByteArray &Bytes, const QString &Name = QStringLiteral("book.xls"))
    {
        const QString path = FDir.filePath(Name);
        WriteAll(path, Bytes);
        return path;
    }

    QTemporaryDir FDir;
};

TWorkbookProblem ProblemOf(const QString &Path)
{
    try {
        ReadFirstWorksheet(Path);
    } catch (const EWorkbookError &error) {
        return error.Problem();
    }
    ADD_FAILURE() << "no error for " << Path.toStdString();
    return wpNoDataRows;
}

} // namespace

TEST_F(XlsWorkbook, ReadsTheUsedRangeOfTheFirstWorksheet)
{
    // The sheet says it spans A1:F9, but its cells lie in B2:D4.
    TBiffBuilder book;
    book.Dimension(1, 9, 1, 6);
    book.Text(2, 2, QStringLiteral("Название"));
    book.Text(2, 3, QStringLiteral("Тип"));
    book.Text(3, 2, QStringLiteral("Банка"));
    book.Number(3, 3, 2.5);
    book.Number(4, 4, -7);
    book.Boolean(4, 2, true);

    const TWorkbookRange range =
        ReadFirstWorksheet(Write(CompoundFile(QStringLiteral("Workbook"), book.WorkbookStream())));
    ASSERT_EQ(range.RowCount(), 3);
    ASSERT_EQ(range.ColumnCount(), 3);
    EXPECT_EQ(range.Cell(1, 1).Kind, ckText);
    EXPECT_EQ(range.Cell(1, 1).Text, QStringLiteral("Название"));
    EXPECT_EQ(range.Cell(1, 2).Text, QStringLiteral("Тип"));
    EXPECT_EQ(range.Cell(2, 1).Text, QStringLiteral("Банка"));
    EXPECT_EQ(range.Cell(2, 2).Kind, ckNumber);
    EXPECT_DOUBLE_EQ(range.Cell(2, 2).Number, 2.5);
    EXPECT_DOUBLE_EQ(range.Cell(3, 3).Number, -7);
    EXPECT_EQ(range.Cell(1, 3).Kind, ckEmpty);
    // A boolean is a boolean, shown as Excel shows it.
    EXPECT_EQ(range.Cell(3, 1).Kind, ckBoolean);
    EXPECT_EQ(CellText(range, 3, 1), QStringLiteral("TRUE"));
}

TEST_F(XlsWorkbook, FormulaCellsGiveTheirCachedResults)
{
    TBiffBuilder book;
    book.Text(1, 1, QStringLiteral("Название"));
    book.Text(1, 2, QStringLiteral("Масса"));
    book.FormulaText(2, 1, QStringLiteral("Банка 0,5 л"));
    book.FormulaNumber(2, 2, 350);
    book.FormulaText(3, 1, QString());
    book.FormulaNumber(3, 2, 410);
    book.FormulaBoolean(4, 1, false);
    book.FormulaError(4, 2, 0x07);
    book.FormulaBoolean(5, 1, true);
    book.FormulaError(5, 2, 0x2A);
    book.Dimension(1, 5, 1, 2);

    const TWorkbookRange range =
        ReadFirstWorksheet(Write(CompoundFile(QStringLiteral("Workbook"), book.WorkbookStream())));
    ASSERT_EQ(range.RowCount(), 5);
    EXPECT_EQ(range.Cell(2, 1).Kind, ckText);
    EXPECT_EQ(range.Cell(2, 1).Text, QStringLiteral("Банка 0,5 л"));
    EXPECT_EQ(range.Cell(2, 2).Kind, ckNumber);
    EXPECT_EQ(range.Cell(2, 2).Number, 350);
    EXPECT_EQ(range.Cell(3, 2).Number, 410);
    double mass = 0;
    EXPECT_TRUE(CellNumber(range, 3, 2, mass)); // the import reads the value Excel shows, not 0
    EXPECT_EQ(mass, 410);
    EXPECT_EQ(range.Cell(3, 1).Kind, ckText);
    EXPECT_EQ(range.Cell(3, 1).Text, QString());
    EXPECT_EQ(CellText(range, 4, 1), QStringLiteral("FALSE"));
    EXPECT_EQ(CellText(range, 5, 1), QStringLiteral("TRUE"));
    EXPECT_EQ(range.Cell(4, 2).Kind, ckError);
    EXPECT_EQ(range.Cell(4, 2).Text, QStringLiteral("#DIV/0!"));
    EXPECT_EQ(range.Cell(5, 2).Text, QStringLiteral("#N/A"));
}

TEST_F(XlsWorkbook, NumbersInEveryStoredForm)
{
    TBiffBuilder book;
    book.Text(1, 1, QStringLiteral("Числа"));
    book.Rk(2, 1, (quint32(-12) << 2) | 0x02); // the integer −12
    book.Rk(3, 1, (12345u << 2) | 0x03);       // 123.45: an integer hundredfold
    book.Rk(4, 1, 0x3FF80000u);                // 1.5: the high bits of a double
    book.MulRk(5, 1, {(7u << 2) | 0x02, (8u << 2) | 0x02, 0x40040000u});
    // Dates and times are their serial numbers, the time of day kept as the fraction: Excel's
    // day 15 is 15 January 1900, 59 is 28 February, 61 is 1 March 1900, 45000.75 is 15 March 2023
    // at 18:00.
    book.Number(6, 1, 15);
    book.Number(6, 2, 59);
    book.Number(6, 3, 61);
    book.Number(6, 4, 45000.75);
    book.Label(7, 1, QStringLiteral("Ящик №5"));
    book.Blank(8, 5); // a formatted empty cell widens the used range
    book.Dimension(1, 8, 1, 5);

    const TWorkbookRange range =
        ReadFirstWorksheet(Write(CompoundFile(QStringLiteral("Workbook"), book.WorkbookStream())));
    ASSERT_EQ(range.RowCount(), 8);
    ASSERT_EQ(range.ColumnCount(), 5);
    struct TExpected
    {
        int Row;
        int Column;
        double Value;
    };
    const TExpected expected[] = {{2, 1, -12}, {3, 1, 123.45}, {4, 1, 1.5}, {5, 1, 7},  {5, 2, 8},
                                  {5, 3, 2.5}, {6, 1, 15},     {6, 2, 59},  {6, 3, 61}, {6, 4, 45000.75}};
    for (const TExpected &cell : expected) {
        SCOPED_TRACE(testing::Message() << "row " << cell.Row << ", column " << cell.Column);
        EXPECT_EQ(range.Cell(cell.Row, cell.Column).Kind, ckNumber);
        EXPECT_DOUBLE_EQ(range.Cell(cell.Row, cell.Column).Number, cell.Value);
    }
    EXPECT_EQ(range.Cell(7, 1).Text, QStringLiteral("Ящик №5"));
    EXPECT_EQ(range.Cell(8, 5).Kind, ckEmpty);
}

TEST_F(XlsWorkbook, SharedStringsRunOnIntoContinueRecords)
{
    // Records of 11 data bytes cut the table inside the counts' record, inside one-byte and
    // two-byte texts; each run-on part names its character width anew.
    const QStringList texts = {QStringLiteral("Название изделия"), QStringLiteral("Bottle 0.5 l, brown glass"),
                               QStringLiteral("Ведро"), QStringLiteral("x")};
    TBiffBuilder book;
    book.SetSstRecordLimit(11);
    for (int i = 0; i < texts.size(); ++i)
        book.Text(i + 1, 1, texts[i]);
    book.Dimension(1, int(texts.size()), 1, 1);

    const TWorkbookRange range =
        ReadFirstWorksheet(Write(CompoundFile(QStringLiteral("Workbook"), book.WorkbookStream())));
    ASSERT_EQ(range.RowCount(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(range.Cell(i + 1, 1).Text, texts[i]);
}

TEST_F(XlsWorkbook, SmallWorkbooksLiveInTheMiniStream)
{
    TBiffBuilder book;
    book.Text(1, 1, QStringLiteral("Название"));
    book.Text(2, 1, QStringLiteral("Банка"));
    book.Number(2, 2, 76);
    book.Dimension(1, 2, 1, 2);
    const QByteArray stream = book.WorkbookStream();
    ASSERT_LT(stream.size(), 4096);

    const TWorkbookRange range = ReadFirstWorksheet(Write(CompoundFile(QStringLiteral("Workbook"), stream, true)));
    ASSERT_EQ(range.RowCount(), 2);
    EXPECT_EQ(range.Cell(2, 1).Text, QStringLiteral("Банка"));
    EXPECT_EQ(range.Cell(2, 2).Number, 76);
}

TEST_F(XlsWorkbook, ReadsExcel95Workbooks)
{
    // BIFF5: no shared strings; texts are bytes of the workbook's code page.
    const auto bof = [](quint16 Kind) {
        QByteArray data;
        PutU16(data, 0x0500);
        PutU16(data, Kind);
        PutU16(data, 0x0DBB);
        PutU16(data, 0x07CC);
        return data;
    };
    struct TCase
    {
        quint16 CodePage;
        QByteArray Bytes;
        QString Text;
    };
    const TCase cases[] = {
        {1251, "\xC1\xE0\xED\xEA\xE0", QStringLiteral("Банка")},
        {1252, "\x93Tin\x94 \x96 \xE9t\xE9", QStringLiteral("“Tin” – été")},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.CodePage);
        QByteArray globals;
        TBiffBuilder::Record(globals, 0x0809, bof(0x0005));
        QByteArray codePage;
        PutU16(codePage, test.CodePage);
        TBiffBuilder::Record(globals, 0x0042, codePage);
        QByteArray boundSheet;
        PutU32(boundSheet, 0);
        boundSheet.append(QByteArray("\0\0\6Sheet1", 9));
        const qsizetype boundSheetAt = globals.size() + 4;
        TBiffBuilder::Record(globals, 0x0085, boundSheet);
        TBiffBuilder::Record(globals, 0x000A, {});
        qToLittleEndian(quint32(globals.size()), globals.data() + boundSheetAt);

        QByteArray sheet;
        TBiffBuilder::Record(sheet, 0x0809, bof(0x0010));
        QByteArray label = TBiffBuilder::CellHead(1, 1);
        PutU16(label, quint16(test.Bytes.size()));
        label.append(test.Bytes);
        TBiffBuilder::Record(sheet, 0x0204, label);
        QByteArray number = TBiffBuilder::CellHead(1, 2);
        PutDouble(number, 0.33);
        TBiffBuilder::Record(sheet, 0x0203, number);
        TBiffBuilder::Record(sheet, 0x000A, {});

        const TWorkbookRange range = ReadFirstWorksheet(Write(CompoundFile(QStringLiteral("Book"), globals + sheet)));
        ASSERT_EQ(range.ColumnCount(), 2);
        EXPECT_EQ(range.Cell(1, 1).Text, test.Text);
        EXPECT_DOUBLE_EQ(range.Cell(1, 2).Number, 0.33);
    }
}

TEST_F(XlsWorkbook, ReadsAnExcel95WorkbookOfAnotherWriterWithItsValues)
{
    // Written by fixtures/excel95/make_excel95_workbook.py and read back by xlrd there: texts in
    // code page 1251, numbers as RK, MULRK and NUMBER records, formulas with a cached number and a
    // cached text, a boolean and a blank cell, and a second sheet after the first.
    const QString path = SourceDir() + QStringLiteral("/tests/data/fixtures/excel95/excel95-products.xls");
    const TWorkbookRange range = ReadImportWorkbook(path);
    ASSERT_EQ(range.RowCount(), 41);
    ASSERT_EQ(range.ColumnCount(), 9);
    const QStringList headers{QStringLiteral("Название"), QStringLiteral("Тип"), QStringLiteral("L"),
                              QStringLiteral("B"),        QStringLiteral("H"),   QStringLiteral("Масса"),
                              QStringLiteral("DL"),       QStringLiteral("DB"),  QStringLiteral("DH")};
    for (int column = 1; column <= 9; ++column)
        EXPECT_EQ(range.Cell(1, column).Text, headers[column - 1]) << column;

    struct TRow
    {
        int Row;
        const char *Name;
        double Numbers[8]; // type, L, B, H, mass, DL, DB, DH
    };
    const TRow rows[] = {
        {2, "Банка №1 «Щ»", {1, 40, 25.5, 100, 250.125, 0.5, 1, 2}},
        {5, "Туба №4 «ёЁ»", {4, 49, 26.25, 103, 1234.75, 0.5, 1, 2}}, // the mass is a formula's result
        {7, "Флакон из формулы", {7, 55, 26.75, 105, 255.125, 0.5, 1, 2}},
        {41, "Туба №40 «ёЁ»", {4, 157, 35.25, 139, 289.125, 0.5, 1, 2}},
    };
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.Row);
        EXPECT_EQ(range.Cell(row.Row, 1).Kind, ckText);
        EXPECT_EQ(range.Cell(row.Row, 1).Text, QString::fromUtf8(row.Name));
        for (int column = 2; column <= 9; ++column) {
            EXPECT_EQ(range.Cell(row.Row, column).Kind, ckNumber) << column;
            EXPECT_DOUBLE_EQ(range.Cell(row.Row, column).Number, row.Numbers[column - 2]) << column;
        }
    }
    EXPECT_EQ(range.Cell(9, 9).Kind, ckEmpty); // a BLANK record
    EXPECT_EQ(range.Cell(11, 8).Kind, ckBoolean);
    EXPECT_EQ(range.Cell(11, 8).Number, 1);
}

TEST_F(XlsWorkbook, WorkbooksOfExcel4AndEarlierAreNamedAsSuch)
{
    // The first record of the file: BOF of BIFF2, BIFF3 or BIFF4 with its version and sheet kind.
    const auto bof = [](quint16 Type, quint16 Length, quint16 Kind) {
        QByteArray bytes;
        PutU16(bytes, Type);
        PutU16(bytes, Length);
        PutU16(bytes, 0x0002);
        PutU16(bytes, Kind);
        return bytes + QByteArray(Length - 4, '\0') + QByteArray("\x0A\0\0\0", 4);
    };
    const QByteArray old[] = {bof(0x0009, 4, 0x0010), bof(0x0209, 6, 0x0010), bof(0x0409, 6, 0x0010),
                              bof(0x0409, 6, 0x0100)};
    int number = 0;
    for (const QByteArray &bytes : old) {
        const QString path = Write(bytes, QStringLiteral("old%1.xls").arg(++number));
        try {
            ReadImportWorkbook(path);
            ADD_FAILURE() << "read " << number;
        } catch (const EWorkbookError &error) {
            EXPECT_EQ(error.Problem(), wpOldFormat) << number;
            EXPECT_EQ(error.Message(), QStringLiteral("Книга Excel старого формата (Excel 4.0 или ранее) не "
                                                      "поддерживается; сохраните её в формате .xlsx."));
        }
    }
    // Bytes that only begin like such a record are still no workbook.
    EXPECT_EQ(ProblemOf(Write(bof(0x0409, 6, 0x7777), QStringLiteral("odd.xls"))), wpUnknownFormat);
    EXPECT_EQ(ProblemOf(Write(QByteArray("\x09\x00\x04", 3), QStringLiteral("short.xls"))), wpUnknownFormat);
}

TEST_F(XlsWorkbook, FilesThatBrokeTheFormerReaderGiveAClearAnswer)
{
    // Damaged workbook streams inside valid compound files (they crashed the former reader or ran
    // it past its buffers), and sheets that declare billions of rows without holding them (it
    // looped over them for seconds): each is refused as damaged, naming the file, or read from
    // the records present. An empty sheet leaves the import its own message.
    struct TCase
    {
        const char *File;
        bool Damaged;
        int Rows, Columns;
    };
    const TCase cases[] = {
        {"xls-heap-overflow.xls", true, 0, 0},
        {"xls-rows-loop-0d8071590187381246e10dfe380a60fa29f7f543.xls", false, 0, 0},
        {"xls-rows-loop-19ec41737fe33120461ca5eea838c42da29ab9f0.xls", true, 0, 0},
        {"xls-rows-loop-3183c605fc2a568db511d3601a5065c646a989be.xls", false, 0, 0},
        {"xls-rows-loop-336b19cf22f77cab888e072cbc34b556043e90f6.xls", false, 0, 0},
        {"xls-rows-loop-33e15108a8ec14c87c9e90470577608d1468a67e.xls", true, 0, 0},
        {"xls-rows-loop-wholefile-5e9cb2d4991e.xls", true, 0, 0},
        {"xls-rows-loop-wholefile-dc0fd5040cfc.xls", true, 0, 0},
        {"xls-segv-1d78873896a0.xls", true, 0, 0},
        {"xls-segv-484423abc6aa.xls", false, 0, 0},
        {"xls-segv-db3ff7315ef9.xls", false, 2, 4},
    };
    const QDir fixtures(SourceDir() + QStringLiteral("/tests/data/fixtures"));
    EXPECT_EQ(fixtures.entryList({QStringLiteral("xls-*.xls")}, QDir::Files).size(), std::size(cases));
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.File);
        const QString path = fixtures.filePath(QString::fromUtf8(test.File));
        if (test.Damaged) {
            EXPECT_EQ(ProblemOf(path), wpDamaged);
            continue;
        }
        const TWorkbookRange range = ReadFirstWorksheet(path);
        EXPECT_EQ(range.RowCount(), test.Rows);
        EXPECT_EQ(range.ColumnCount(), test.Columns);
        if (test.Rows == 0) {
            try {
                ReadImportWorkbook(path);
                ADD_FAILURE() << "an empty sheet was taken for an import";
            } catch (const EWorkbookError &error) {
                EXPECT_EQ(error.Problem(), wpNoDataRows);
            }
        }
    }
    // A bare workbook stream that ran the former reader past its buffer.
    EXPECT_THROW(ReadXlsWorkbookStream(ReadAll(fixtures.filePath(QStringLiteral("xls-stream-heap-overflow.bin"))),
                                       QStringLiteral("stream")),
                 EWorkbookError);
}

TEST_F(XlsWorkbook, TheContentDecidesTheFormatNotTheExtension)
{
    TBiffBuilder book;
    book.Text(1, 1, QStringLiteral("Название"));
    book.Text(2, 1, QStringLiteral("Банка"));
    book.Dimension(1, 2, 1, 1);
    const QString path =
        Write(CompoundFile(QStringLiteral("Workbook"), book.WorkbookStream()), QStringLiteral("book.xlsx"));

    TWorkbookRange data;
    int rowCount = 0;
    int columnCount = 0;
    EXPECT_TRUE(ReadWorkbook(path, data, rowCount, columnCount));
    EXPECT_EQ(rowCount, 2);
    EXPECT_EQ(columnCount, 1);
    EXPECT_EQ(data.Cell(2, 1).Text, QStringLiteral("Банка"));
}

TEST_F(XlsWorkbook, UnreadableFilesGiveAClearMessage)
{
    TBiffBuilder book;
    book.Text(1, 1, QStringLiteral("Название"));
    book.Number(2, 1, 1);
    book.Dimension(1, 2, 1, 1);
    const QByteArray valid = CompoundFile(QStringLiteral("Workbook"), book.WorkbookStream());

    TBiffBuilder locked = book;
    locked.SetPasswordProtected();

    // Sector 1 of the fixture is the directory; its second entry names the workbook stream.
    QByteArray scrambled = valid;
    for (qsizetype i = 1024; i < 1536; ++i)
        scrambled[i] = char(0xA5);
    QByteArray longName = valid;
    longName[1024 + 128 + 64] = char(66); // one character more than a name can hold
    QByteArray loopingChain = valid;
    qToLittleEndian(quint32(1), loopingChain.data() + 512 + 4); // the directory sector follows itself

    TBiffBuilder missingString = book;
    QByteArray labelSst = TBiffBuilder::CellHead(3, 1);
    PutU32(labelSst, 7); // the table holds one string
    missingString.Raw(0x00FD, labelSst);
    TBiffBuilder unknownResult = book;
    QByteArray formula = TBiffBuilder::CellHead(3, 1);
    formula.append(QByteArray("\x09\0\0\0\0\0\xFF\xFF", 8)); // a result of no known kind
    formula.append(QByteArray(8, '\0'));
    unknownResult.Raw(0x0006, formula);
    QByteArray cutRecord = book.WorkbookStream();
    cutRecord.chop(4 + 5); // the EOF record and the last bytes of the number before it

    struct TCase
    {
        const char *Title;
        QByteArray Bytes;
        TWorkbookProblem Problem;
    };
    const TCase cases[] = {
        {"workbook saved with a password", CompoundFile(QStringLiteral("Workbook"), locked.WorkbookStream()),
         wpPasswordProtected},
        {"password-protected .xlsx", CompoundFile(QStringLiteral("EncryptedPackage"), QByteArray(4096, 'x')),
         wpPasswordProtected},
        {"compound file of another program", CompoundFile(QStringLiteral("WordDocument"), QByteArray(4096, 'x')),
         wpUnknownFormat},
        {"cut-off file", valid.left(1200), wpDamaged},
        {"damaged directory", scrambled, wpDamaged},
        {"directory name too long", longName, wpDamaged},
        {"directory chain that loops", loopingChain, wpDamaged},
        {"only the signature", valid.left(8) + QByteArray(600, '\0'), wpDamaged},
        {"shared string beyond the table", CompoundFile(QStringLiteral("Workbook"), missingString.WorkbookStream()),
         wpDamaged},
        {"formula result of no known kind", CompoundFile(QStringLiteral("Workbook"), unknownResult.WorkbookStream()),
         wpDamaged},
        {"record cut off by the end of the stream", CompoundFile(QStringLiteral("Workbook"), cutRecord, true),
         wpDamaged},
        {"stream that is no workbook", CompoundFile(QStringLiteral("Workbook"), QByteArray(300, '\x42'), true),
         wpDamaged},
    };
    int number = 0;
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Title);
        EXPECT_EQ(ProblemOf(Write(test.Bytes, QStringLiteral("case%1.xls").arg(++number))), test.Problem);
    }
}
