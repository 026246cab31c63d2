// The context menu of the result lists on the wizard's pages: copying the selected rows as
// tab-separated text (also Ctrl+C), exporting the list as it is shown to CSV and to a workbook
// (read back by python's csv module and openpyxl), a failed write reported, and the English
// interface's captions and number conventions.

#include "MainFormFixture.h"
#include "output/ResultTableModel.h"
#include "support/TableFileReader.h"
#include "ui/widgets/ListExport.h"
#include "ui/widgets/ListView.h"

#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTreeView>

namespace {

using namespace QuorvikUiTest;

class ListExportTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        Start();
        // Three groups whose costs sort otherwise than the list's own order.
        Session().Products().push_back(SmallBottle(1));
        Session().Products().push_back(SmallBottle(2));
        const double costs[] = {5.25, 12, 0.5};
        int number = 0;
        for (const double cost : costs) {
            ++number;
            auto result =
                GroupResult(QStringLiteral("9142-%1").arg(number), 300 + number, 200, 150.5, QStringLiteral("1, 2"));
            result->Cost = cost;
            result->GroupCriterion = cost / 10;
            Session().StandardResults().push_back(std::move(result));
        }
        GoToStep(wsStandardSearch);
        FList = Control<TListView>("FSearchResultsList");
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    // Sorts by the cost, the largest first: the rows are shown as 1, 0, 2.
    void SortByCostDescending()
    {
        const int cost = int(FList->ColumnCaptions().indexOf(QStringLiteral("Стоимость")));
        ASSERT_GE(cost, 0);
        FList->TableView()->sortByColumn(cost, Qt::DescendingOrder);
        ASSERT_EQ((QList<int>{FList->ShownRow(0), FList->ShownRow(1), FList->ShownRow(2)}), (QList<int>{1, 0, 2}));
    }

    // Selects the model's rows as a user does with Ctrl and clicks, the last one last.
    void ClickRows(const QList<int> &Rows)
    {
        QTreeView *view = FList->TableView();
        for (const int row : Rows) {
            const QModelIndex shown = view->model()->index(PositionOf(row), 0);
            QTest::mouseClick(view->viewport(), Qt::LeftButton,
                              row == Rows.front() ? Qt::NoModifier : Qt::ControlModifier,
                              view->visualRect(shown).center());
        }
    }

    int PositionOf(int Row) const
    {
        for (int position = 0; position < FList->Count(); ++position)
            if (FList->ShownRow(position) == Row)
                return position;
        return -1;
    }

    // The menu the list opens on a right click.
    QMenu *OpenMenu()
    {
        emit FList->TableView()->customContextMenuRequested(QPoint(10, 10));
        auto *menu = FList->findChild<QMenu *>(QStringLiteral("ListExportMenu"));
        EXPECT_NE(menu, nullptr);
        return menu;
    }

    void Trigger(const char *ActionName)
    {
        QMenu *menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        auto *action = menu->findChild<QAction *>(QString::fromLatin1(ActionName));
        ASSERT_NE(action, nullptr) << ActionName;
        action->trigger();
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TListView *FList = nullptr;
};

TEST_F(ListExportTest, CopyingPutsTheSelectedRowsAsTabSeparatedTextInTheOrderShown)
{
    FWindow->show();
    SortByCostDescending();
    // Nothing selected: nothing copied.
    QTest::keyClick(FList->TableView(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    QList<int> reported;
    QObject::connect(FList, &TListView::RowSelected, [&reported](int Row) { reported << Row; });
    ClickRows({2, 1});
    // The row the page reads is the one clicked last; the sort chose nothing.
    EXPECT_EQ(FList->SelectedRow(), 1);
    EXPECT_EQ(reported.last(), 1);

    QTest::keyClick(FList->TableView(), Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << "two rows, each ending in a line break";
    EXPECT_TRUE(lines[2].isEmpty());
    const QStringList first = lines[0].split(QLatin1Char('\t'));
    const QStringList second = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(first.size(), FList->ColumnCaptions().size());
    // In the order shown (the cost 12 before 0,5), numbers with the decimal comma of Russian.
    EXPECT_EQ(first[0], QStringLiteral("ГОСТ 9142-2"));
    EXPECT_EQ(second[0], QStringLiteral("ГОСТ 9142-3"));
    EXPECT_EQ(first[1], QStringLiteral("302 × 200 × 150,5"));
    EXPECT_TRUE(first.contains(QStringLiteral("12")));
    EXPECT_TRUE(second.contains(QStringLiteral("0,5")));
    EXPECT_TRUE(second.contains(QStringLiteral("0,05")));
}

TEST_F(ListExportTest, TheContextMenuOffersCopyingAndTheTwoExports)
{
    QMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    QStringList captions;
    for (const QAction *action : menu->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{"Копировать", "", "Экспорт в CSV…", "Экспорт в Excel (XLSX)…"}));
    const QAction *copy = menu->actions().front();
    EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_FALSE(copy->isEnabled()) << "no row is selected";
    menu->close();

    // Every result list of the wizard has the menu; the lists of records do not.
    for (const char *name : {"FSearchResultsList", "FResultGroupsList", "FResultProductsList", "FImprovementGroupsList",
                             "FImprovementProductsList", "FFinalComparisonList", "FFinalProductsList"})
        EXPECT_TRUE(Control<TListView>(name)->IsResultList()) << name;
    for (const char *name : {"FOrganizationList", "FProductList"})
        EXPECT_FALSE(Control<TListView>(name)->IsResultList()) << name;
}

TEST_F(ListExportTest, ExportsWriteTheListAsShownAndReadBackWithTheSameValues)
{
    SortByCostDescending();
    QStringList filters;
    SetFileDialogHook([this, &filters](bool Saving, const QString &Filter) {
        EXPECT_TRUE(Saving);
        filters << Filter;
        return FFileAnswer;
    });

    FFileAnswer = TempPath(QStringLiteral("groups.csv"));
    Trigger("ExportCsvAction");
    const QJsonArray rows = QuorvikTest::ReadCsvWithPython(FFileAnswer, QLatin1Char(';')).value("rows").toArray();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toArray().at(5).toString(), QStringLiteral("Стоимость, $"));
    QStringList costs;
    for (qsizetype row = 1; row < rows.size(); ++row)
        costs << rows[row].toArray().at(5).toString();
    EXPECT_EQ(costs, (QStringList{"12", "5,25", "0,5"}));

    FFileAnswer = TempPath(QStringLiteral("groups.xlsx"));
    Trigger("ExportXlsxAction");
    const QJsonArray sheets = QuorvikTest::ReadXlsxWithPython(FFileAnswer).value("sheets").toArray();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].toObject().value("name").toString(), QStringLiteral("Результаты поиска"));
    const QJsonArray cells = sheets[0].toObject().value("rows").toArray();
    ASSERT_EQ(cells.size(), 4);
    for (qsizetype row = 1; row < cells.size(); ++row) {
        const QJsonObject cost = cells[row].toArray().at(5).toObject();
        EXPECT_EQ(cost.value("type").toString(), QStringLiteral("number"));
        EXPECT_DOUBLE_EQ(cost.value("value").toDouble(), (QList<double>{12, 5.25, 0.5}).at(row - 1));
    }
    EXPECT_EQ(filters, (QStringList{"Файлы CSV (*.csv)|*.csv", "Книги Excel (*.xlsx)|*.xlsx"}));
    EXPECT_TRUE(FMessages.empty());
}

TEST_F(ListExportTest, AFailedWriteIsReportedAndACancelWritesNothing)
{
    FFileAnswer = QString();
    EXPECT_FALSE(ExportList(*FList, EListExportFormat::Csv));
    EXPECT_TRUE(FMessages.empty());

    // A folder stands where the file is to go.
    FFileAnswer = TempPath(QStringLiteral("taken.xlsx"));
    ASSERT_TRUE(QDir().mkpath(FFileAnswer));
    EXPECT_FALSE(ExportList(*FList, EListExportFormat::Xlsx));
    const QStringList errors = Messages(EMessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Не удалось экспортировать список: "))) << errors[0].toStdString();
    EXPECT_TRUE(QFileInfo(FFileAnswer).isDir());
}

TEST_F(ListExportTest, TheEnglishInterfaceHasItsCaptionsAndItsNumberConventions)
{
    // Russian settings of the desktop, English interface: the file follows the interface.
    ASSERT_TRUE(LoadLanguage(QStringLiteral("English.lng")));
    GoToStep(wsStandardSearch);
    QMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (const QAction *action : menu->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{"Copy", "", "Export to CSV…", "Export to Excel (XLSX)…"}));
    menu->close();

    FFileAnswer = TempPath(QStringLiteral("groups.csv"));
    ASSERT_TRUE(ExportList(*FList, EListExportFormat::Csv));
    const QJsonArray rows = QuorvikTest::ReadCsvWithPython(FFileAnswer, QLatin1Char(',')).value("rows").toArray();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toArray().at(5).toString(), QStringLiteral("Cost, $"));
    EXPECT_EQ(rows[1].toArray().at(5).toString(), QStringLiteral("5.25"));
}

// With QUORVIK_SCREENSHOT_DIR set, the page with the menu open is drawn into list-menu.png there.
TEST_F(ListExportTest, TheMenuOpensOverThePage)
{
    FWindow->resize(1000, 700);
    FWindow->show();
    ClickRows({0});
    QMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->actions().front()->isEnabled()) << "a row is selected";
    const QString folder = qEnvironmentVariable("QUORVIK_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QImage picture = FWindow->grab().toImage();
        QPainter painter(&picture);
        painter.drawPixmap(FWindow->mapFromGlobal(menu->pos()), menu->grab());
        painter.end();
        EXPECT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("list-menu.png"))));
    }
    menu->close();
}

} // namespace
