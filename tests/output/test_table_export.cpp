// The result lists as exported files: the neutral table of typed cells the writers share, CSV in
// the conventions of the interface language and workbooks, both read back by independent readers
// (python's csv module and openpyxl), and the files that cannot be written.

#include "OutputFixtures.h"
#include "model/QuorvikError.h"
#include "output/CsvWriter.h"
#include "output/TableExport.h"
#include "output/XlsxWriter.h"
#include "support/TableFileReader.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <cmath>

namespace {

using namespace QuorvikOutputTest;
using QuorvikTest::ReadCsvWithPython;
using QuorvikTest::ReadXlsxWithPython;
using EKind = TExportCell::EKind;

const QLocale Russian(QLocale::Russian, QLocale::Russia);
const QLocale English(QLocale::English, QLocale::UnitedStates);

// A number read back equals the one exported to the last digits a double keeps.
bool SameNumber(double Read, double Exported)
{
    return std::abs(Read - Exported) <= 1e-12 * std::max(1.0, std::abs(Exported));
}

// The lists of the small session that the exports are tried on: the search page's groups and the
// comparison of the standard and the improved box, with the differences.
std::vector<TExportTable> SessionLists(const TQuorvikSession &Session)
{
    return {ExportTable(StandardSearchTable(Session, ETableOutput::Window)),
            ExportTable(ComparisonTable(Session, Session.SelectedStandardResult(), Session.ImprovedResult(),
                                        ETableOutput::Window))};
}

TTableRow HandRow(const std::vector<TCellValue> &Values, const QStringList &Pictures)
{
    TTableRow row;
    for (std::size_t i = 0; i < Values.size(); ++i)
        row.Cells << CellText(Values[i], {Pictures.value(qsizetype(i)), QString()});
    row.Values = Values;
    row.Pictures = Pictures;
    return row;
}

class TableExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FFolder.isValid());
        FillReportSession(FSession);
    }

    QString Path(const char *Name) const { return FFolder.filePath(QString::fromUtf8(Name)); }

    QTemporaryDir FFolder;
    TQuorvikSession FSession;
};

TEST_F(TableExportTest, ListsBecomeTypedCellsWithUnitsInTheHeadings)
{
    QuorvikTest::TLocaleGuard locale{Russian};
    const TTable list = StandardSearchTable(FSession, ETableOutput::Window);
    // The rows in the order asked for: as the user sees them after a sort.
    const TExportTable table = ExportTable(list, {1, 0});
    EXPECT_EQ(table.Title, QStringLiteral("Результаты поиска"));
    // The lists' own headings stay as they are; the cost gets the currency of the board price.
    EXPECT_EQ(list.Headings[5], QStringLiteral("Стоимость"));
    EXPECT_EQ(table.Headings, (QStringList{"ГОСТ / номер", "Размеры, мм", "Типоразмеров", "Изделий", "Площадь, м²",
                                           "Стоимость, $", "Критерий"}));
    ASSERT_EQ(table.Rows.size(), 2u);

    struct TExpected
    {
        EKind Kind;
        QString Text;
        double Number;
        QString Picture;
    };
    const std::vector<TExpected> box = {
        {EKind::Text, QStringLiteral("ГОСТ 9142 / № 7"), 0, {}},
        // A size is one cell of three numbers: written as the list shows it.
        {EKind::Text, QStringLiteral("400 × 300,5 × 250"), 0, {}},
        {EKind::Number, {}, 3, QStringLiteral("0")},
        {EKind::Number, {}, 0, QStringLiteral("0")},
        {EKind::Number, {}, 0.98765, QStringLiteral("0.000")},
        {EKind::Number, {}, 2.345, QStringLiteral("0.00")},
        {EKind::Number, {}, 0.123456, QStringLiteral("0.0000")},
    };
    const std::vector<TExportCell> &first = table.Rows[1];
    ASSERT_EQ(first.size(), box.size());
    for (std::size_t i = 0; i < box.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[i].Kind, box[i].Kind);
        EXPECT_EQ(first[i].Text, box[i].Text);
        EXPECT_EQ(first[i].Number, box[i].Number);
        EXPECT_EQ(first[i].Picture, box[i].Picture);
    }
    // The pseudo result's missing figures are written as the list shows them.
    const std::vector<TExportCell> &none = table.Rows[0];
    EXPECT_EQ(none[0].Text, QStringLiteral("Нет подходящего ящика"));
    EXPECT_EQ(none[2].Kind, EKind::Number);
    for (const std::size_t i : {1u, 3u, 4u, 5u, 6u}) {
        EXPECT_EQ(none[i].Kind, EKind::Text) << i;
        EXPECT_EQ(none[i].Text, QStringLiteral("—")) << i;
    }

    // The comparison names each figure with its unit and keeps the differences as numbers.
    const TExportTable comparison = SessionLists(FSession)[1];
    EXPECT_EQ(comparison.Title, QStringLiteral("Сравнение ящиков"));
    ASSERT_EQ(comparison.Rows.size(), 11u);
    EXPECT_EQ(comparison.Rows[6][0].Text, QStringLiteral("Стоимость, $"));
    EXPECT_EQ(comparison.Rows[0][3].Kind, EKind::Number);
    EXPECT_DOUBLE_EQ(comparison.Rows[0][3].Number, -19.5);
    // A status has no difference: the cells stay empty.
    EXPECT_EQ(comparison.Rows[9][3].Kind, EKind::Empty);
}

TEST_F(TableExportTest, CsvFollowsTheInterfaceLanguageAndQuotesAsRfc4180)
{
    EXPECT_EQ(CsvFormatOf(Russian).Separator, QLatin1Char(';'));
    EXPECT_EQ(CsvFormatOf(Russian).DecimalMark, QLatin1Char(','));
    EXPECT_EQ(CsvFormatOf(English).Separator, QLatin1Char(','));
    EXPECT_EQ(CsvFormatOf(English).DecimalMark, QLatin1Char('.'));

    TTable list;
    list.Title = QStringLiteral("T");
    list.Headings = QStringList{"Name", "Value, mm"};
    list.Rows.push_back(HandRow({TCellValue::OfText("a;b"), TCellValue::OfNumber(0.5)}, {{}, "0.00"}));
    list.Rows.push_back(HandRow({TCellValue::OfText("say \"hi\""), TCellValue::OfNumber(1234.5)}, {{}, "0.##"}));
    list.Rows.push_back(HandRow({TCellValue::OfText("two\nlines"), TCellValue::Nothing()}, {{}, {}}));
    list.Rows.push_back(HandRow({TCellValue::OfText("Ёж"), TCellValue::OfNumber(-1e-7)}, {{}, "0.00"}));
    const std::vector<TExportTable> tables{ExportTable(list), ExportTable(list, {0})};

    // Numbers with every digit they have, a quoted cell only where it needs quotes, an empty line
    // between two lists.
    EXPECT_EQ(CsvBytes(tables, CsvFormatOf(Russian)),
              QByteArray("\xEF\xBB\xBF"
                         "Name;Value, mm\r\n\"a;b\";0,5\r\n\"say \"\"hi\"\"\";1234,5\r\n\"two\nlines\";\r\n"
                         "\xD0\x81\xD0\xB6;-1E-7\r\n\r\nName;Value, mm\r\n\"a;b\";0,5\r\n"));
    EXPECT_EQ(CsvBytes(tables, CsvFormatOf(English)),
              QByteArray("\xEF\xBB\xBF"
                         "Name,\"Value, mm\"\r\na;b,0.5\r\n\"say \"\"hi\"\"\",1234.5\r\n\"two\nlines\",\r\n"
                         "\xD0\x81\xD0\xB6,-1E-7\r\n\r\nName,\"Value, mm\"\r\na;b,0.5\r\n"));

    // The clipboard's rows: tabs between the cells, no heading.
    EXPECT_EQ(TabSeparatedRows(ExportTable(list, {1, 0}), QLatin1Char(',')),
              QStringLiteral("\"say \"\"hi\"\"\"\t1234,5\na;b\t0,5\n"));
}

TEST_F(TableExportTest, CsvReadsBackWithTheSameValuesInBothLanguages)
{
    for (const QLocale &locale : {Russian, English}) {
        SCOPED_TRACE(locale.name().toStdString());
        QuorvikTest::TLocaleGuard guard{locale};
        const std::vector<TExportTable> tables = SessionLists(FSession);
        const TDelimitedFormat format = CsvFormatOf(locale);
        const QString path = Path("lists.csv");
        WriteCsvFile(path, tables, format);

        const QJsonObject read = ReadCsvWithPython(path, format.Separator);
        EXPECT_TRUE(read.value("bom").toBool());
        EXPECT_TRUE(read.value("crlf").toBool());
        const QJsonArray rows = read.value("rows").toArray();
        qsizetype line = 0;
        for (const TExportTable &table : tables) {
            if (&table != &tables.front()) {
                EXPECT_TRUE(rows.at(line++).toArray().isEmpty()) << "an empty line between the lists";
            }
            QStringList heading;
            for (const QJsonValue &cell : rows.at(line++).toArray())
                heading << cell.toString();
            EXPECT_EQ(heading, table.Headings);
            for (const std::vector<TExportCell> &row : table.Rows) {
                const QJsonArray cells = rows.at(line++).toArray();
                ASSERT_EQ(cells.size(), qsizetype(row.size()));
                for (std::size_t i = 0; i < row.size(); ++i) {
                    const QString text = cells.at(qsizetype(i)).toString();
                    if (row[i].Kind == EKind::Number) {
                        bool ok = false;
                        const double number = locale.toDouble(text, &ok);
                        EXPECT_TRUE(ok && SameNumber(number, row[i].Number)) << text.toStdString();
                        EXPECT_TRUE(text.contains(format.DecimalMark) || number == std::round(number))
                            << text.toStdString();
                    } else {
                        EXPECT_EQ(text, row[i].Text);
                    }
                }
            }
        }
        EXPECT_EQ(line, rows.size());
    }
}

TEST_F(TableExportTest, WorkbooksHoldASheetPerListWithNumbersAsNumbers)
{
    QuorvikTest::TLocaleGuard guard{Russian};
    // The C library of a Russian desktop prints numbers with a comma: the workbook does not.
    const QuorvikTest::TCNumericLocaleGuard numeric("ru_RU.UTF-8");
    const std::vector<TExportTable> tables = SessionLists(FSession);
    const QString path = Path("lists.xlsx");
    WriteXlsxFile(path, tables);

    const QJsonArray sheets = ReadXlsxWithPython(path).value("sheets").toArray();
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].toObject().value("name").toString(), QStringLiteral("Результаты поиска"));
    EXPECT_EQ(sheets[1].toObject().value("name").toString(), QStringLiteral("Сравнение ящиков"));
    for (std::size_t s = 0; s < tables.size(); ++s) {
        const TExportTable &table = tables[s];
        const QJsonObject sheet = sheets[qsizetype(s)].toObject();
        SCOPED_TRACE(table.Title.toStdString());
        EXPECT_EQ(sheet.value("frozen").toString(), QStringLiteral("A2")) << "the heading stays in view";
        const QJsonArray rows = sheet.value("rows").toArray();
        ASSERT_EQ(rows.size(), qsizetype(table.Rows.size() + 1));
        const QJsonArray widths = sheet.value("widths").toArray();
        ASSERT_EQ(widths.size(), table.Headings.size());
        for (qsizetype column = 0; column < table.Headings.size(); ++column) {
            const QJsonObject heading = rows[0].toArray().at(column).toObject();
            EXPECT_EQ(heading.value("value").toString(), table.Headings[column]);
            EXPECT_TRUE(heading.value("bold").toBool());
            EXPECT_GE(widths[column].toDouble(), table.Headings[column].size()) << "as wide as its heading";
        }
        for (std::size_t r = 0; r < table.Rows.size(); ++r) {
            const QJsonArray cells = rows[qsizetype(r + 1)].toArray();
            for (std::size_t i = 0; i < table.Rows[r].size(); ++i) {
                const TExportCell &exported = table.Rows[r][i];
                const QJsonObject cell = cells.at(qsizetype(i)).toObject();
                const QString type = cell.value("type").toString();
                SCOPED_TRACE(std::to_string(r) + ":" + std::to_string(i));
                switch (exported.Kind) {
                case EKind::Number:
                    ASSERT_EQ(type, QStringLiteral("number"));
                    EXPECT_TRUE(SameNumber(cell.value("value").toDouble(), exported.Number));
                    break;
                case EKind::Text:
                    ASSERT_EQ(type, QStringLiteral("text"));
                    EXPECT_EQ(cell.value("value").toString(), exported.Text);
                    break;
                case EKind::Empty:
                    EXPECT_EQ(type, QStringLiteral("empty"));
                    break;
                }
            }
        }
    }
    // The numbers are shown as the list shows them: the criterion with four places, the counts
    // whole, and figures with optional places in Excel's general format.
    const QJsonArray box = sheets[0].toObject().value("rows").toArray().at(1).toArray();
    EXPECT_EQ(box.at(2).toObject().value("format").toString(), QStringLiteral("0"));
    EXPECT_EQ(box.at(5).toObject().value("format").toString(), QStringLiteral("0.00"));
    EXPECT_EQ(box.at(6).toObject().value("format").toString(), QStringLiteral("0.0000"));
    const QJsonArray length = sheets[1].toObject().value("rows").toArray().at(1).toArray();
    EXPECT_EQ(length.at(3).toObject().value("format").toString(), QStringLiteral("General"));
    EXPECT_EQ(length.at(4).toObject().value("format").toString(), QStringLiteral("+0.00;-0.00;0.00"));
}

TEST(WorkbookSheetNames, AreWhatExcelAcceptsAndUnique)
{
    const QString long40 = QString(40, QChar(0x0416)); // "ЖЖЖ…"
    struct TCase
    {
        QString Title;
        QStringList Taken;
        QString Name;
    };
    const TCase cases[] = {
        {QStringLiteral("Результаты поиска"), {}, QStringLiteral("Результаты поиска")},
        {QStringLiteral("A/B: [x]*?\\y"), {}, QStringLiteral("A B x y")},
        {QStringLiteral("'quoted'"), {}, QStringLiteral("quoted")},
        {long40, {}, long40.left(31)},
        {QString(), {}, QStringLiteral("Список")},
        {QStringLiteral("Группы"), {QStringLiteral("группы")}, QStringLiteral("Группы (2)")},
        {QStringLiteral("Группы"),
         {QStringLiteral("Группы"), QStringLiteral("Группы (2)")},
         QStringLiteral("Группы (3)")},
        {long40, {long40.left(31)}, long40.left(27) + QStringLiteral(" (2)")},
    };
    for (const TCase &test : cases) {
        const QString name = WorkbookSheetName(test.Title, test.Taken);
        EXPECT_EQ(name, test.Name) << test.Title.toStdString();
        EXPECT_LE(name.size(), 31);
    }
}

TEST_F(TableExportTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    const std::vector<TExportTable> tables = SessionLists(FSession);
    // A folder cannot be made where a file stands, and a folder cannot be replaced by a file.
    QuorvikTest::WriteAll(Path("file"), "kept");
    ASSERT_TRUE(QDir(FFolder.path()).mkdir(QStringLiteral("folder.xlsx")));
    ASSERT_TRUE(QDir(FFolder.path()).mkdir(QStringLiteral("folder.csv")));
    struct TCase
    {
        const char *Name;
        bool Csv;
    };
    for (const TCase &test : {TCase{"file/lists.csv", true}, TCase{"file/lists.xlsx", false}, TCase{"folder.csv", true},
                              TCase{"folder.xlsx", false}}) {
        SCOPED_TRACE(test.Name);
        const QString path = Path(test.Name);
        try {
            if (test.Csv)
                WriteCsvFile(path, tables, CsvFormatOf(Russian));
            else
                WriteXlsxFile(path, tables);
            ADD_FAILURE() << "written";
        } catch (const EQuorvikFileError &error) {
            // The message names the file, or the folder that could not be made for it.
            EXPECT_TRUE(error.Message().contains(QFileInfo(path).absolutePath())) << error.Message().toStdString();
        }
        EXPECT_FALSE(QFileInfo(path).isFile());
    }
    EXPECT_EQ(QuorvikTest::ReadAll(Path("file")), QByteArray("kept"));
    EXPECT_EQ(QDir(FFolder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"file", "folder.csv", "folder.xlsx"}));
}

} // namespace
