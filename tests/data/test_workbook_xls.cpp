#include "WorkbookFixtures.h"
#include "data/Workbook.h"
#include "support/TestSupport.h"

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
    // freexl hands a boolean over as the integer 1 or 0.
    EXPECT_EQ(range.Cell(3, 1).Kind, ckNumber);
    EXPECT_EQ(range.Cell(3, 1).Number, 1);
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
    };
    int number = 0;
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Title);
        EXPECT_EQ(ProblemOf(Write(test.Bytes, QStringLiteral("case%1.xls").arg(++number))), test.Problem);
    }
}
