// The result lists that the pages, the command line and the reports build from the same columns:
// each output's formats and captions, the pallet columns of boxes found with the pallet loading,
// the figures of the warehouse's rules and of the strength of the boxes, the keys that name the
// records, and the comparison of two boxes.

#include "OutputFixtures.h"
#include "output/ResultTableModel.h"
#include "output/ResultTables.h"

#include <QBrush>
#include <algorithm>
#include <vector>

namespace {

using namespace QuorvikOutputTest;

class ResultTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        FillReportSession(FSession);
    }
    void TearDown() override { QLocale::setDefault(FPreviousLocale); }

    // The cells of one row without the first ones.
    static QStringList Cells(const TTable &Table, std::size_t Row, qsizetype From = 0)
    {
        return Table.Rows.at(Row).Cells.mid(From);
    }
    // The cell of a row under the heading; "(no column)" without such a heading.
    static QString CellUnder(const TTable &Table, std::size_t Row, const char *Heading)
    {
        const qsizetype column = Table.Headings.indexOf(QString::fromUtf8(Heading));
        return column < 0 ? QStringLiteral("(no column)") : Table.Rows.at(Row).Cells.at(column);
    }

    QLocale FPreviousLocale;
    TQuorvikSession FSession;
};

TEST_F(ResultTablesTest, EachOutputWritesTheGroupsInItsOwnCaptionsAndFormats)
{
    const TTable window = StandardSearchTable(FSession, ETableOutput::Window);
    EXPECT_EQ(window.Headings, (QStringList{"ГОСТ / номер", "Размеры, мм", "Типоразмеров", "Изделий", "Площадь, м²",
                                            "Стоимость", "Критерий"}));
    EXPECT_EQ(window.Widths, (QList<int>{175, 140, 105, 75, 95, 85, 90}));
    ASSERT_EQ(window.Rows.size(), 3u);
    EXPECT_EQ(Cells(window, 0).mid(0, 5), (QStringList{"ГОСТ 9142 / № 7", "400 × 300,5 × 250", "3", "0", "0,988"}));
    EXPECT_EQ(Cells(window, 0).last(), "0,1235");
    EXPECT_EQ(Cells(window, 1), (QStringList{"Нет подходящего ящика", "—", "1", "—", "—", "—", "—"}));

    const TTable commandLine = StandardSearchTable(FSession, ETableOutput::CommandLine);
    EXPECT_EQ(commandLine.Headings, (QStringList{"№", "ГОСТ / номер", "Размеры, мм", "Изделия (№)", "В ящиках",
                                                 "Площадь, м²", "Стоимость", "Критерий"}));
    EXPECT_EQ(Cells(commandLine, 0).mid(0, 4),
              (QStringList{"9142-7", "ГОСТ 9142 / № 7", "400 × 300,5 × 250", "11, 99, 12"}));
    EXPECT_EQ(Cells(commandLine, 1), (QStringList{"—", "Нет подходящего ящика", "—", "13", "—", "—", "—", "—"}));

    // The reports number the rows, write the size with a Latin x and a missing figure as "-".
    const TTable report = StandardSearchTable(FSession, ETableOutput::Report);
    EXPECT_EQ(report.Headings,
              (QStringList{"№", "Стандартный ящик", "Размеры, мм", "Изделий", "Критерий", "Стоимость"}));
    EXPECT_EQ(Cells(report, 0).mid(0, 5), (QStringList{"1", "ГОСТ 9142 / № 7", "400 x 300,5 x 250", "3", "0,1235"}));
    EXPECT_EQ(Cells(report, 1), (QStringList{"2", "Нет подходящего ящика", "-", "1", "-", "-"}));
    EXPECT_EQ(Cells(report, 2).mid(0, 4), (QStringList{"3", "ГОСТ 9142 / № 8", "200 x 200 x 100", "0"}));

    // Every output builds the same rows: the results in the session's order, named by their index.
    for (const TTable &table : {window, commandLine, report}) {
        std::vector<int> keys;
        for (const TTableRow &row : table.Rows)
            keys.push_back(row.Key);
        EXPECT_EQ(keys, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(TableLines(table).size(), 4u);
        EXPECT_EQ(TableLines(table).front(), table.Headings);
    }
}

TEST_F(ResultTablesTest, PalletColumnsOnlyWithPalletFiguresAndEmptyForBoxesWithout)
{
    TTransportFigures figures;
    figures.HasPallet = true;
    figures.BoxesPerPallet = 40;
    figures.AreaUsePercent = 90;
    figures.Products = {{11, 480, 0}, {12, 120, 0}};
    FSession.StandardResults()[0]->Transport = figures;

    const TTable window = StandardSearchTable(FSession, ETableOutput::Window);
    EXPECT_EQ(window.Headings.mid(7),
              (QStringList{"Ящиков на поддоне", "Изделий на поддоне", "Использование поддона, %"}));
    // The items of the two products are never added up: each product's boxes × items a box.
    EXPECT_EQ(Cells(window, 0, 7), (QStringList{"40", "40 × 12 / 40 × 3", "90,0"}));
    EXPECT_EQ(Cells(window, 1, 7), (QStringList{"", "", ""}));
    EXPECT_EQ(Cells(window, 2, 7), (QStringList{"", "", ""}));
    const TTable report = StandardSearchTable(FSession, ETableOutput::Report);
    EXPECT_EQ(Cells(report, 0, 6), (QStringList{"40", "90,0"}));
    EXPECT_EQ(Cells(report, 2, 6), (QStringList{"-", "-"}));
    EXPECT_EQ(StandardSearchTable(FSession, ETableOutput::CommandLine).Headings.size(), 8);

    // A product's row gives its own items; a box without figures gives no pallet columns.
    const TTable products =
        GroupProductsTable(FSession, EGroupProductsList::Improvement, FSession.StandardResults()[0].get(),
                           FSession.StandardResults()[0].get());
    EXPECT_EQ(products.Headings.size(), 7);
    EXPECT_EQ(Cells(products, 1, 4), (QStringList{"40", "120", "90,0"}));
    EXPECT_EQ(GroupProductsTable(FSession, EGroupProductsList::Improvement, FSession.StandardResults()[2].get(),
                                 FSession.StandardResults()[2].get())
                  .Headings,
              (QStringList{"№", "Название", "Тип", "В ящике"}));
}

// The figures of the warehouse's rules and of the strength check: per product where the products
// of a group differ, the box's own where they share it, empty (the reports: "-") for boxes without.
TEST_F(ResultTablesTest, WarehouseFiguresShowPerProductWhereTheProductsDiffer)
{
    FSession.Cardboard().ThicknessMm = 3;
    FSession.StandardResults()[0]->Transport = WarehouseFigures();
    const TTable window = StandardSearchTable(FSession, ETableOutput::Window);
    const TTable groups = ResultGroupsTable(FSession);
    const TBoxResult *group = FSession.StandardResults()[0].get();
    const TTable products = GroupProductsTable(FSession, EGroupProductsList::StandardResult, group, group);
    ASSERT_EQ(products.Rows.size(), 2u);
    struct TCase
    {
        const char *Heading;
        const char *Group; // the group's row of the window's lists
        const char *Heavy; // product 11's row
        const char *Light; // product 12's row
    };
    const TCase cases[] = {
        {"Наружные размеры, мм", "406 × 306,5 × 256", "406 × 306,5 × 256", "406 × 306,5 × 256"},
        {"Масса ящика брутто, кг", "12,5 / 8,0", "12,5", "8,0"},
        {"Свес по длине × ширине, мм", "20 × 20", "20 × 20", "20 × 20"},
        {"Укладка слоёв", "с перевязкой", "с перевязкой", "с перевязкой"},
        {"Перевязка, %", "75,0", "75,0", "75,0"},
        {"Масса поддона брутто, кг", "475,0 / 345,0", "475,0", "345,0"},
        {"Слои ограничены", "масса / высота", "масса", "высота"},
        {"Ящиков на поддоне", "36 / 40", "36", "40"},
        {"Изделий на поддоне", "36 × 12 / 40 × 3", "432", "120"},
        {"Ящиков на заказ", "417 / —", "417", ""},
        {"Полных поддонов", "11 / —", "11", ""},
        {"Ящиков на последнем поддоне", "21 / —", "21", ""},
        {"BCT, Н", "2093", "2093", "2093"},
        {"BCT, кгс", "213", "213", "213"},
        {"Коэффициент условий", "0,50", "0,50", "0,50"},
        {"Нагрузка на нижний ящик, Н", "1308 / 698", "1308", "698"},
        {"Запас прочности", "0,80 / 1,50", "0,80", "1,50"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Heading);
        EXPECT_EQ(CellUnder(window, 0, c.Heading), QString::fromUtf8(c.Group));
        EXPECT_EQ(CellUnder(groups, 0, c.Heading), QString::fromUtf8(c.Group));
        EXPECT_EQ(CellUnder(products, 0, c.Heading), QString::fromUtf8(c.Heavy));
        EXPECT_EQ(CellUnder(products, 1, c.Heading), QString::fromUtf8(c.Light));
        EXPECT_EQ(CellUnder(window, 2, c.Heading), QString()) << "a box found without the rules";
    }
    EXPECT_EQ(CellUnder(window, 0, "Ярусов в контейнере"), QString()) << "no pallets stand on each other";

    // A margin below 1 is marked, in the group's row and in the product's, and shown in red.
    const int margin = int(window.Headings.indexOf(QStringLiteral("Запас прочности")));
    EXPECT_EQ(window.Rows[0].WarningCells, QList<int>{margin});
    EXPECT_TRUE(products.Rows[1].WarningCells.isEmpty());
    TResultTableModel model;
    model.SetTable(products);
    const int productMargin = int(products.Headings.indexOf(QStringLiteral("Запас прочности")));
    EXPECT_EQ(model.index(0, productMargin).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0xb3, 0x3a, 0x2e));
    EXPECT_FALSE(model.index(1, productMargin).data(Qt::ForegroundRole).isValid());

    // The report's overview writes "-" for a box without them; its strength section gives the
    // strength product by product.
    const TTable report = StandardSearchTable(FSession, ETableOutput::Report);
    EXPECT_EQ(CellUnder(report, 0, "Запас прочности"), QStringLiteral("0,80 / 1,50"));
    EXPECT_EQ(CellUnder(report, 2, "Запас прочности"), QStringLiteral("-"));
    const TTable strength = ReportStrengthTable(FSession, *group);
    EXPECT_EQ(strength.Headings,
              (QStringList{"№", "Изделие", "BCT, Н", "BCT, кгс", "Коэффициент условий", "Допустимая нагрузка, Н",
                           "Нагрузка на нижний ящик, Н", "Запас прочности", "Слои ограничены"}));
    ASSERT_EQ(strength.Rows.size(), 2u);
    EXPECT_EQ(Cells(strength, 0),
              (QStringList{"11", "Банка <мёд>", "2093", "213", "0,50", "1046", "1308", "0,80", "масса"}));
    EXPECT_EQ(strength.Rows[0].WarningCells, QList<int>{7});
    EXPECT_TRUE(ReportStrengthTable(FSession, *FSession.StandardResults()[2]).Rows.empty());
}

// The figures of the rules stay out of the lists of boxes found without them: stored results keep
// their lists.
TEST_F(ResultTablesTest, WarehouseFiguresStayOutWithoutTheRules)
{
    TTransportFigures plain = WarehouseFigures();
    plain.OverhangLengthMm = plain.OverhangWidthMm = 0;
    plain.Stacking = EPalletStacking::Columns;
    plain.MaxPalletMassKg = 0;
    plain.Strength = EStrengthCheck::Off;
    FSession.StandardResults()[0]->Transport = plain;
    EXPECT_EQ(StandardSearchTable(FSession, ETableOutput::Window).Headings.mid(7),
              (QStringList{"Ящиков на поддоне", "Изделий на поддоне", "Использование поддона, %"}));
    // The strength alone adds its own columns to those of the rules.
    plain.Strength = EStrengthCheck::Checked;
    FSession.StandardResults()[0]->Transport = plain;
    const QStringList headings = StandardSearchTable(FSession, ETableOutput::Window).Headings;
    EXPECT_TRUE(headings.contains(QStringLiteral("Запас прочности")));
    EXPECT_TRUE(headings.contains(QStringLiteral("Слои ограничены")));
}

TEST_F(ResultTablesTest, TheChosenBoardGradeColumnOnlyWhenASearchChoseOne)
{
    FSession.StandardResults()[2]->BoardGrade = QStringLiteral("Т23");
    const TTable window = StandardSearchTable(FSession, ETableOutput::Window);
    EXPECT_EQ(window.Headings.mid(6), (QStringList{"Критерий", "Марка картона"}));
    EXPECT_EQ(Cells(window, 0, 7), QStringList{"—"}); // the board page's board
    EXPECT_EQ(Cells(window, 2, 7), QStringList{"Т23"});
    EXPECT_TRUE(ResultGroupsTable(FSession).Headings.contains(QStringLiteral("Марка картона")));

    FSession.StandardResults()[2]->BoardGrade.clear();
    EXPECT_FALSE(
        StandardSearchTable(FSession, ETableOutput::Window).Headings.contains(QStringLiteral("Марка картона")));
}

TEST_F(ResultTablesTest, ProductRowsNameTheirProductsAndSkipMissingOnes)
{
    const TBoxResult *group = FSession.StandardResults()[0].get();
    const TTable products = GroupProductsTable(FSession, EGroupProductsList::StandardResult, group, group);
    EXPECT_EQ(products.Headings, (QStringList{"№", "Название", "Тип", "Размеры, мм", "Масса, г", "В ящике"}));
    ASSERT_EQ(products.Rows.size(), 2u) << "product 99 is no longer in the session";
    EXPECT_EQ(products.Rows[0].Key, 11);
    EXPECT_EQ(products.Rows[1].Key, 12);
    EXPECT_EQ(products.Rows[0].Image, 0);
    EXPECT_EQ(products.Rows[1].Image, 1);
    EXPECT_EQ(Cells(products, 1).mid(0, 2), (QStringList{"12", "Флакон 0,5 л"}));
    EXPECT_EQ(Cells(products, 1)[4], "250,5");
    EXPECT_EQ(products.Rows[1].IconCaption, QStringLiteral("№12 Флакон 0,5 л\n") + Cells(products, 1)[3]);

    // Without a box the count is a dash; the final page gives its own widths.
    const TTable unmatched =
        GroupProductsTable(FSession, EGroupProductsList::FinalResult, FSession.StandardResults()[1].get(), nullptr);
    ASSERT_EQ(unmatched.Rows.size(), 1u);
    EXPECT_EQ(unmatched.Rows[0].Key, 13);
    EXPECT_EQ(unmatched.Rows[0].Cells.last(), "—");
    EXPECT_EQ(unmatched.Widths, (QList<int>{70, 220, 110, 170, 90, 80}));

    // The model gives the rows, their keys and pictures, and the widths of the headings.
    TResultTableModel model;
    model.SetTable(products);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.index(1, 1).data().toString(), "Флакон 0,5 л");
    EXPECT_EQ(model.index(1, 0).data(RowKeyRole).toInt(), 12);
    EXPECT_EQ(model.index(1, 0).data(ImageIndexRole).toInt(), 1);
    EXPECT_FALSE(model.index(1, 2).data(ImageIndexRole).isValid()) << "the picture belongs to the first column";
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Размеры, мм");
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, ColumnWidthRole).toInt(), 190);
    EXPECT_EQ(model.RowKey(1), 12);
    EXPECT_EQ(model.RowKey(2), -1);
    EXPECT_EQ(model.FindRow(12), 1);
    EXPECT_EQ(model.FindRow(99), -1);
}

TEST_F(ResultTablesTest, TheComparisonHasTheDifferencesOnThePageOnly)
{
    const TBoxResult *standard = FSession.SelectedStandardResult();
    const TBoxResult *improved = FSession.ImprovedResult();
    const TTable window = ComparisonTable(FSession, standard, improved, ETableOutput::Window);
    ASSERT_EQ(window.Rows.size(), 11u);
    EXPECT_EQ(Cells(window, 0), (QStringList{"Длина, мм", "400", "380,5", "-19,5", "-4,88"}));
    EXPECT_EQ(Cells(window, 4), (QStringList{"Эффективный объём, %", "—", "—", "", ""}));
    EXPECT_EQ(Cells(window, 8), (QStringList{"Групповой критерий", "0,1235", "0,1000", "-0,0235", "-19,00"}));
    EXPECT_EQ(Cells(window, 9), (QStringList{"Паллетизация", "не рассчитывалась", "не рассчитывалась", "", ""}));

    // With a product chosen the fill row compares it in both boxes, in percentage points.
    const TTable filled =
        ComparisonTable(FSession, standard, improved, ETableOutput::Window, FSession.Products().front().get());
    const QStringList fill = Cells(filled, 4);
    EXPECT_NE(fill[1], "—");
    EXPECT_TRUE(fill[3].endsWith(QStringLiteral(" п.п."))) << fill[3].toStdString();

    const TTable commandLine = ComparisonTable(FSession, standard, improved, ETableOutput::CommandLine);
    EXPECT_EQ(commandLine.Headings, (QStringList{"Параметр", "Стандартный", "Улучшенный"}));
    EXPECT_EQ(Cells(commandLine, 1), (QStringList{"Обозначение", "9142-7", "RANDOM-20261213101500"}));
    EXPECT_EQ(Cells(commandLine, 6), (QStringList{"Площадь заготовки, м²", "0,9877", "0,9877"}));

    // The report writes the blank area with four places always.
    const TTable report = ComparisonTable(FSession, standard, improved, ETableOutput::Report);
    EXPECT_EQ(report.Headings, (QStringList{"Показатель", "Исходный стандартный", "Улучшенный нестандартный"}));
    EXPECT_EQ(Cells(report, 1), (QStringList{"Размеры, мм", "400 x 300,5 x 250", "380,5 x 280 x 250"}));
    EXPECT_EQ(Cells(report, 3), (QStringList{"Площадь заготовки, м²", "0,9877", "0,9877"}));

    EXPECT_TRUE(ComparisonTable(FSession, standard, nullptr, ETableOutput::Window).Rows.empty());
    EXPECT_EQ(ComparisonTable(FSession, standard, nullptr, ETableOutput::Window).Headings.size(), 5);
}

// The status "не рассчитывалась" of the pallet loading hand-off leaves the comparison where the
// pallet figures of a box follow it; a status with a result stays.
TEST_F(ResultTablesTest, TheComparisonDropsAnEmptyPalletStatusBeforePalletFigures)
{
    struct TCase
    {
        bool StandardFigures;
        bool ImprovedFigures;
        const char *PalletResult;
        bool StatusShown;
    };
    const TCase cases[] = {
        {false, false, "", true},
        {true, false, "", false},
        {false, true, "", false},
        {true, true, "{\"pallets\":1}", true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.PalletResult);
        SCOPED_TRACE(c.StandardFigures * 2 + c.ImprovedFigures);
        TBoxResult *standard = FSession.SelectedStandardResult();
        TBoxResult *improved = FSession.ImprovedResult();
        standard->Transport = c.StandardFigures ? WarehouseFigures() : TTransportFigures();
        improved->Transport = c.ImprovedFigures ? WarehouseFigures() : TTransportFigures();
        standard->PalletResultJson = QString::fromUtf8(c.PalletResult);
        QStringList captions;
        for (const TTableRow &row : ComparisonTable(FSession, standard, improved, ETableOutput::Window).Rows)
            captions << row.Cells.front();
        EXPECT_EQ(captions.contains(QStringLiteral("Паллетизация")), c.StatusShown);
        EXPECT_EQ(captions.contains(QStringLiteral("Запас прочности")), c.StandardFigures || c.ImprovedFigures);
    }
    // The improved box's margin below 1 is marked in its cell.
    FSession.ImprovedResult()->Transport = WarehouseFigures();
    FSession.ImprovedResult()->Transport.Products.resize(1);
    const TTable table =
        ComparisonTable(FSession, FSession.SelectedStandardResult(), FSession.ImprovedResult(), ETableOutput::Report);
    const auto margin = std::find_if(table.Rows.begin(), table.Rows.end(), [](const TTableRow &Row) {
        return Row.Cells.front() == QStringLiteral("Запас прочности");
    });
    ASSERT_NE(margin, table.Rows.end());
    EXPECT_EQ(margin->Cells.mid(1), (QStringList{"0,80 / 1,50", "0,80"}));
    EXPECT_EQ(margin->WarningCells, (QList<int>{1, 2}));
}

} // namespace
