// The comparison of several boxes: which cells carry a row's best value, three boxes side by side
// (the figures, the marks, the cells of a box without pallet figures), the comparison report with
// its marks and pictures, and the kept box as the box handed to the other programs.

#include "OutputFixtures.h"
#include "model/BoxComparisonChoice.h"
#include "model/Json.h"
#include "output/BoxComparison.h"
#include "output/BoxComparisonReport.h"
#include "output/HandOff.h"
#include "output/ReportWriter.h"

#include <QTemporaryDir>

namespace {

using namespace QuorvikOutputTest;

TCellValue Number(double Value)
{
    return TCellValue::OfNumber(Value);
}

TEST(BoxComparisonMarks, TheBestCellsOfARow)
{
    struct TCase
    {
        const char *Name;
        std::vector<TCellValue> Values;
        EBetterValue Better;
        QList<int> Best;
    };
    const TCase cases[] = {
        {"lowest", {Number(3), Number(1), Number(2)}, EBetterValue::Lower, {2}},
        {"highest", {Number(3), Number(1), Number(2)}, EBetterValue::Higher, {1}},
        {"no better side", {Number(3), Number(1)}, EBetterValue::None, {}},
        {"a tie for the best", {Number(1), Number(4), Number(1)}, EBetterValue::Lower, {1, 3}},
        {"all alike", {Number(2), Number(2), Number(2)}, EBetterValue::Higher, {}},
        {"one number",
         {Number(2), TCellValue::Nothing(), TCellValue::OfText(QStringLiteral("9"))},
         EBetterValue::Lower,
         {}},
        {"missing cells skipped", {TCellValue::Nothing(), Number(5), Number(7)}, EBetterValue::Higher, {3}},
        {"sizes are no figure", {TCellValue::OfSize(1, 1, 1), Number(5), Number(7)}, EBetterValue::Lower, {2}},
        {"rounding noise is a tie", {Number(0.1 + 0.2), Number(0.3), Number(0.5)}, EBetterValue::Lower, {1, 2}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(BestValueCells(c.Values, c.Better), c.Best) << c.Name;
}

class BoxComparisonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        FillReportSession(FSession);
        FSession.Cardboard().ThicknessMm = 4;
        // 9142-7 and the improved box on pallets; 9142-8 found without the pallet loading.
        TBoxResult &standard = *FSession.StandardResults()[0];
        standard.Transport.HasPallet = true;
        standard.Transport.BoxesPerLayer = 8;
        standard.Transport.Layers = 5;
        standard.Transport.BoxesPerPallet = 40;
        standard.Transport.AreaUsePercent = 90;
        standard.Transport.Products = {{11, 400, 0}, {12, 800, 0}};
        TBoxResult &improved = *FSession.ImprovedResult();
        improved.Transport = standard.Transport;
        improved.Transport.BoxesPerPallet = 48;
        improved.Transport.AreaUsePercent = 85;
        improved.Transport.Products = {{11, 480, 0}, {12, 960, 0}};
        // Ticked in the order: 9142-7, 9142-8, the improved box.
        ASSERT_TRUE(TickComparedBox(FSession, standard));
        ASSERT_TRUE(TickComparedBox(FSession, *FSession.StandardResults()[2]));
        ASSERT_TRUE(TickComparedBox(FSession, improved));
    }
    void TearDown() override { QLocale::setDefault(FPreviousLocale); }

    TTable Table(ETableOutput Output, int Kept = -1) const
    {
        return BoxComparisonTable(FSession, ComparedBoxList(FSession), Kept, Output);
    }
    static const TTableRow *Row(const TTable &Table, const QString &Caption)
    {
        for (const TTableRow &row : Table.Rows)
            if (row.Cells.value(0) == Caption)
                return &row;
        return nullptr;
    }

    QLocale FPreviousLocale;
    TQuorvikSession FSession;
};

TEST_F(BoxComparisonTest, ThreeBoxesSideBySideWithTheBestValuesMarked)
{
    const TTable table = Table(ETableOutput::Report, 2);
    ASSERT_EQ(table.Headings.size(), 4);
    EXPECT_EQ(table.Headings[1], QStringLiteral("1. ГОСТ 9142 / № 7"));
    EXPECT_EQ(table.Headings[3], QStringLiteral("3. Нестандартный ящик (итог)"));

    struct TExpected
    {
        const char *Caption;
        QStringList Cells;
        QList<int> Best;
    };
    const TExpected rows[] = {
        {"Внутренние размеры, мм", {"400 x 300.5 x 250", "200 x 200 x 100", "380.5 x 280 x 250"}, {}},
        {"Наружные размеры, мм", {"408 x 308.5 x 258", "208 x 208 x 108", "388.5 x 288 x 258"}, {}},
        {"Тип ящика", {"FEFCO 0201", "FEFCO 0201", "-"}, {}},
        {"Стоимость, $", {"2.35", "1.00", "2.10"}, {2}},
        {"Групповой критерий", {"0.1235", "0.2500", "0.1000"}, {3}},
        {"Ящиков на поддоне", {"40", "-", "48"}, {3}},
        // The items of the two products of a group are never added up: no best of the texts.
        {"Изделий на поддоне", {"40 × 10 / 40 × 20", "-", "48 × 10 / 48 × 20"}, {}},
        {"Использование поддона, %", {"90.0", "-", "85.0"}, {1}},
        {"Ящиков в слое на поддоне", {"8", "-", "8"}, {}},
    };
    for (const TExpected &expected : rows) {
        const TTableRow *row = Row(table, QString::fromUtf8(expected.Caption));
        ASSERT_NE(row, nullptr) << expected.Caption;
        EXPECT_EQ(row->Cells.mid(1), expected.Cells) << expected.Caption;
        EXPECT_EQ(row->BestCells, expected.Best) << expected.Caption;
    }
    // The products of all three groups, each with its count where its box holds it.
    const TTableRow *can = Row(table, QStringLiteral("№11 Банка <мёд>, шт. в ящике"));
    ASSERT_NE(can, nullptr);
    EXPECT_EQ(can->Cells[2], QStringLiteral("-")) << "9142-8's group names no products";
    EXPECT_GT(can->Values[1].Numbers.front(), 0);
    EXPECT_EQ(Row(table, QStringLiteral("№13 Крупа, шт. в ящике")), nullptr) << "no box holds the bulk product";
    EXPECT_EQ(Row(table, QStringLiteral("Прочность на сжатие (BCT), Н")), nullptr) << "the board has no ECT";

    // The window marks the same cells in the same rows.
    const TTable window = Table(ETableOutput::Window);
    ASSERT_EQ(window.Rows.size(), table.Rows.size());
    for (std::size_t i = 0; i < table.Rows.size(); ++i)
        EXPECT_EQ(window.Rows[i].BestCells, table.Rows[i].BestCells) << i;
}

TEST_F(BoxComparisonTest, TheStrongestBoxIsMarkedWhenTheBoardHasAnEct)
{
    FSession.Cardboard().EctKnPerM = 7;
    const TTable table = Table(ETableOutput::Report);
    const TTableRow *strength = Row(table, QStringLiteral("Прочность на сжатие (BCT), Н"));
    ASSERT_NE(strength, nullptr);
    // The largest perimeter carries the most: 9142-7 (400 × 300.5).
    EXPECT_EQ(strength->BestCells, QList<int>{1});
    EXPECT_GT(strength->Values[1].Numbers.front(), strength->Values[3].Numbers.front());
    EXPECT_GT(strength->Values[3].Numbers.front(), strength->Values[2].Numbers.front());
    // A construction half as strong as the regular slotted box.
    const TTable weakerTable = BoxComparisonTable(FSession, ComparedBoxList(FSession), -1, ETableOutput::Report, 0.5);
    const TTableRow *weaker = Row(weakerTable, strength->Cells[0]);
    ASSERT_NE(weaker, nullptr);
    EXPECT_NEAR(weaker->Values[1].Numbers.front(), strength->Values[1].Numbers.front() / 2, 1e-6);
}

TEST_F(BoxComparisonTest, NoBoxesGiveTheHeadingOnly)
{
    const TTable table = BoxComparisonTable(FSession, {}, -1, ETableOutput::Report);
    EXPECT_EQ(table.Headings, QStringList{QStringLiteral("Показатель")});
    EXPECT_TRUE(table.Rows.empty());
}

TEST_F(BoxComparisonTest, TheReportMarksTheBestCellsAndNamesTheKeptBox)
{
    QTemporaryDir dir;
    FSession.SetKeptComparedBox(1);
    const TReportDocument document =
        BuildComparisonReportHtml(FSession, dir.path(), QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    const TTable table = Table(ETableOutput::Report, 1);
    int marked = 0;
    for (const TTableRow &row : table.Rows)
        marked += int(row.BestCells.size());
    EXPECT_EQ(int(document.Html.count(QStringLiteral("<td class=\"best\">"))), marked);
    EXPECT_TRUE(document.Html.contains(QStringLiteral("<td class=\"best\">1.00</td>")));
    EXPECT_TRUE(document.Html.contains(QStringLiteral("Итоговый ящик: <b>2. ГОСТ 9142 / № 8, 200 x 200 x 100 мм</b>")));
    EXPECT_TRUE(document.Html.contains(QStringLiteral("ООО &quot;Тара &amp; Ко&quot; &lt;Юг&gt;")));
    // A picture for each box whose group names a product: not for 9142-8.
    ASSERT_EQ(document.Pictures.size(), 2u);
    EXPECT_EQ(document.Pictures[0].Box, FSession.ComparedBoxes()[0].get());
    EXPECT_EQ(document.Pictures[0].Product->Id, 11);
    EXPECT_EQ(document.Pictures[1].Box, FSession.ComparedBoxes()[2].get());
    EXPECT_EQ(document.Pictures[1].Product->Id, 12);

    EXPECT_TRUE(HasReportResults(FSession, EReportKind::Comparison));
    EXPECT_EQ(ReportFileName(EReportKind::Comparison, QDate(2026, 12, 14)),
              QStringLiteral("Сравнение ящиков 2026-12-14.pdf"));
    FSession.ComparedBoxes().clear();
    EXPECT_FALSE(HasReportResults(FSession, EReportKind::Comparison));
    EXPECT_TRUE(BuildComparisonReportHtml(FSession, dir.path(), QDateTime()).Html.isEmpty());
}

TEST_F(BoxComparisonTest, TheKeptBoxIsTheOneHandedOff)
{
    QTemporaryDir dir;
    TEnvironmentGuard environment;
    environment.Set("LOCALAPPDATA", dir.filePath(QStringLiteral("local")));
    FSession.SetFinalResultKind(QStringLiteral("improved"));
    FSession.SetKeptComparedBox(1);
    const QString path = SelectedBoxFilePath(dir.path(), spLoadCalculator);
    WriteSelectedBoxFile(path, SelectedBoxJson(spLoadCalculator, FSession, *FinalResultBox(FSession), QString()));
    EXPECT_TRUE(QuorvikTest::ReadAll(path).startsWith("{\"length\":200,\"width\":200,\"height\":100,"));

    // Unticking the kept box hands off the chosen kind again.
    UntickComparedBox(FSession, 1);
    WriteSelectedBoxFile(path, SelectedBoxJson(spLoadCalculator, FSession, *FinalResultBox(FSession), QString()));
    EXPECT_TRUE(QuorvikTest::ReadAll(path).startsWith("{\"length\":380.5,\"width\":280,\"height\":250,"));
}

} // namespace
