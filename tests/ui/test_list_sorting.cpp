// The order of a result list sorted by a column: numbers as numbers, texts in the order of the
// interface's language (Russian and English settings), and the rows read by the model's rows
// whatever order is shown.

#include "output/ResultTableModel.h"
#include "support/TestSupport.h"
#include "ui/widgets/ListSortModel.h"
#include "ui/widgets/ListView.h"

#include <gtest/gtest.h>

using namespace Quorvik;

namespace {

// One column of cells with their values; the key of a row is its model row.
TTable OneColumn(const std::vector<TCellValue> &Values)
{
    TTable table;
    table.Headings << QStringLiteral("Column");
    table.Widths << 100;
    for (const TCellValue &value : Values) {
        TTableRow row;
        row.Key = int(table.Rows.size());
        row.Cells << CellText(value, {QStringLiteral("0.##"), QStringLiteral("—")});
        row.Values.push_back(value);
        table.Rows.push_back(row);
    }
    return table;
}

QList<int> ShownRows(const TListView &List)
{
    QList<int> rows;
    for (int position = 0; position < List.Count(); ++position)
        rows << List.ShownRow(position);
    return rows;
}

} // namespace

TEST(ListSorting, NumbersSortAsNumbersAndTextsInTheLanguagesOrder)
{
    struct TCase
    {
        const char *Name;
        std::vector<TCellValue> Values;
        QList<int> Ascending;
    };
    const QList<TCase> cases = {
        // As texts "10" < "100" < "9,5".
        {"numbers", {TCellValue::OfNumber(10), TCellValue::OfNumber(9.5), TCellValue::OfNumber(100)}, {1, 0, 2}},
        // A size by its length, then width, then height; a missing value after every number.
        {"sizes",
         {TCellValue::OfSize(300, 200, 100), TCellValue::Nothing(), TCellValue::OfSize(300, 150, 400),
          TCellValue::OfSize(40, 900, 900)},
         {3, 2, 0, 1}},
        // By code points "Жук" < "еда" < "ёж"; in the language's order е, ё, ж, whatever the case.
        {"Cyrillic texts",
         {TCellValue::OfText(QStringLiteral("Жук")), TCellValue::OfText(QStringLiteral("еда")),
          TCellValue::OfText(QStringLiteral("ёж"))},
         {1, 2, 0}},
        // By code points "Cherry" < "apple" < "banana"; the numbers inside a text as numbers.
        {"Latin texts",
         {TCellValue::OfText(QStringLiteral("Cherry")), TCellValue::OfText(QStringLiteral("apple 10")),
          TCellValue::OfText(QStringLiteral("banana")), TCellValue::OfText(QStringLiteral("apple 9"))},
         {3, 1, 2, 0}},
        // Numbers before texts.
        {"numbers and texts",
         {TCellValue::OfText(QStringLiteral("нет")), TCellValue::OfNumber(5), TCellValue::OfNumber(-1)},
         {2, 1, 0}},
    };
    for (const QLocale &locale :
         {QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::English, QLocale::UnitedStates)})
        for (const TCase &test : cases) {
            QuorvikTest::TLocaleGuard guard{locale};
            SCOPED_TRACE(locale.name().toStdString() + " " + test.Name);
            TResultTableModel model;
            model.SetTable(OneColumn(test.Values));
            TListView list(nullptr, &model);
            EXPECT_EQ(ShownRows(list), (QList<int>{0, 1, 2, 3}.mid(0, int(test.Values.size()))));
            list.TableView()->sortByColumn(0, Qt::AscendingOrder);
            EXPECT_EQ(ShownRows(list), test.Ascending);
            list.TableView()->sortByColumn(0, Qt::DescendingOrder);
            QList<int> descending = test.Ascending;
            std::reverse(descending.begin(), descending.end());
            EXPECT_EQ(ShownRows(list), descending);
        }
}

TEST(ListSorting, TheRowsStayTheModelsRowsInAnyOrder)
{
    TResultTableModel model;
    model.SetTable(OneColumn({TCellValue::OfNumber(3), TCellValue::OfNumber(1), TCellValue::OfNumber(2)}));
    TListView list(nullptr, &model);
    QList<int> selected;
    QObject::connect(&list, &TListView::RowSelected, [&](int Row) { selected << Row; });
    list.SelectRow(0);
    list.TableView()->sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(ShownRows(list), (QList<int>{1, 2, 0}));
    // The sort chose nothing anew; the row and its text are the model's.
    EXPECT_EQ(selected, QList<int>{0});
    EXPECT_EQ(list.SelectedRow(), 0);
    EXPECT_EQ(list.Text(0, 0), QStringLiteral("3"));
    EXPECT_EQ(model.RowKey(list.SelectedRow()), 0);
    list.SelectRow(2);
    EXPECT_EQ(list.TableView()->currentIndex().row(), 1);
    EXPECT_EQ(selected, (QList<int>{0, 2}));

    // A new table of the model is shown in the chosen order as well.
    model.SetTable(OneColumn({TCellValue::OfNumber(5), TCellValue::OfNumber(4)}));
    EXPECT_EQ(ShownRows(list), (QList<int>{1, 0}));
}
