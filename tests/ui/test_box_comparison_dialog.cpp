// The comparison of boxes on the demo project searched as the screenshots search it: three boxes
// ticked in the dialog (two standard groups and one of the random search's other boxes), the
// comparison with its best values marked, exported to CSV and to a workbook, one box kept as the
// final result, and the final page, the automatic save and the hand-off following that choice.

#include "MainFormFixture.h"
#include "model/BoxComparisonChoice.h"
#include "output/ResultTableModel.h"
#include "support/TableFileReader.h"
#include "ui/dialogs/ModalDialogs.h"
#include "ui/widgets/ListExport.h"
#include "ui/widgets/ListView.h"
#include "ui/wizard/Screenshot.h"

#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidgetItem>

namespace {

using namespace QuorvikUiTest;

class BoxComparisonDialogTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        TMainForm &window = Start();
        window.OpenProjectFile(QuorvikTest::SourceDir() + QStringLiteral("/examples/demo.quorvik.json"));
        // Both searches run as for the picture of the final step, which is then shown.
        ASSERT_EQ(SaveStepScreenshot(window, 12, TempPath(QStringLiteral("final.png"))), QString());
        ASSERT_GE(Session().StandardResults().size(), 2u);
        ASSERT_NE(Session().ImprovedResult(), nullptr);
        ASSERT_FALSE(Session().RandomSearchBoxes().empty());
    }
    void TearDown() override
    {
        SetModalDialogHook({});
        MainFormTest::TearDown();
    }

    template <typename T> static T *DialogControl(QDialog &Dialog, const char *Name)
    {
        T *control = Dialog.findChild<T *>(QString::fromLatin1(Name));
        EXPECT_NE(control, nullptr) << Name;
        return control;
    }
};

TEST_F(BoxComparisonDialogTest, ThreeTickedBoxesAreComparedExportedAndOneIsKept)
{
    const std::unique_ptr<TBoxResult> firstGroup = Session().StandardResults()[0]->Clone();
    const std::unique_ptr<TBoxResult> randomBox = Session().RandomSearchBoxes()[0]->Clone();
    QStringList candidateSources;
    int rowsShown = 0;
    QList<int> marked;
    int dialogs = 0;
    SetModalDialogHook([&](QDialog &Dialog) {
        ++dialogs;
        auto *candidates = DialogControl<TListView>(Dialog, "FComparisonCandidatesList");
        auto *comparison = DialogControl<TListView>(Dialog, "FComparisonList");
        if (!candidates || !comparison)
            return int(QDialog::Rejected);
        for (int i = 0; i < candidates->Count(); ++i)
            candidateSources << candidates->Text(i, 1);
        // The user ticks the first two standard groups and the first other box of the random search.
        const int random = int(candidateSources.indexOf(QStringLiteral("Случайный поиск")));
        EXPECT_GT(random, 1);
        for (const int row : {0, 1, random})
            candidates->Item(row)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(comparison->ColumnCaptions().size(), 4);
        rowsShown = comparison->Count();
        if (const auto *model = Dialog.findChild<TResultTableModel *>())
            for (const TTableRow &row : model->Table().Rows)
                marked << row.BestCells;

        FFileAnswer = TempPath(QStringLiteral("comparison.csv"));
        EXPECT_TRUE(ExportList(*comparison, EListExportFormat::Csv));
        FFileAnswer = TempPath(QStringLiteral("comparison.xlsx"));
        EXPECT_TRUE(ExportList(*comparison, EListExportFormat::Xlsx));

        // The random search's box is kept.
        auto *kept = DialogControl<QComboBox>(Dialog, "FComparisonKeptCombo");
        EXPECT_EQ(kept->count(), 4) << "none and the three ticked boxes";
        kept->setCurrentIndex(3);
        DialogControl<QPushButton>(Dialog, "FComparisonKeepButton")->click();
        DialogControl<QPushButton>(Dialog, "FComparisonCloseButton")->click();
        return Dialog.result();
    });
    Control<QPushButton>("FFinalCompareButton")->click();
    ASSERT_EQ(dialogs, 1);
    EXPECT_EQ(candidateSources.mid(0, 2), (QStringList{"Стандартный поиск", "Стандартный поиск"}));
    EXPECT_TRUE(candidateSources.contains(QStringLiteral("Улучшенный ящик")));

    ASSERT_EQ(Session().ComparedBoxes().size(), 3u);
    EXPECT_TRUE(SameBoxResult(*Session().ComparedBoxes()[0], *firstGroup));
    EXPECT_TRUE(SameBoxResult(*Session().ComparedBoxes()[2], *randomBox));
    EXPECT_EQ(Session().KeptComparedBox(), 2);
    EXPECT_GT(rowsShown, 10);
    // Some rows have a best value, and each marks a box's cell, never the caption.
    EXPECT_FALSE(marked.isEmpty());
    for (const int cell : marked)
        EXPECT_TRUE(cell >= 1 && cell <= 3) << cell;

    // The exports hold the heading and one line per figure.
    const QJsonArray rows = QuorvikTest::ReadCsvWithPython(TempPath(QStringLiteral("comparison.csv")), QLatin1Char(';'))
                                .value("rows")
                                .toArray();
    ASSERT_EQ(rows.size(), rowsShown + 1);
    EXPECT_EQ(rows[0].toArray().at(0).toString(), QStringLiteral("Показатель"));
    EXPECT_TRUE(rows[0].toArray().at(3).toString().startsWith(QStringLiteral("3. Нестандартный ящик")));
    const QJsonArray sheets =
        QuorvikTest::ReadXlsxWithPython(TempPath(QStringLiteral("comparison.xlsx"))).value("sheets").toArray();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].toObject().value("name").toString(), QStringLiteral("Сравнение ящиков"));
    EXPECT_EQ(sheets[0].toObject().value("rows").toArray().size(), rowsShown + 1);

    // The final page keeps the compared box; the automatic save and the hand-off follow.
    auto *compared = Control<QRadioButton>("FFinalComparedRadio");
    EXPECT_TRUE(compared->isVisibleTo(&Window()));
    EXPECT_TRUE(compared->isChecked());
    EXPECT_EQ(FinalResultBox(Session()), Session().ComparedBoxes()[2].get());
    const QByteArray autosave = QuorvikTest::ReadAll(AutosaveFile());
    EXPECT_TRUE(autosave.contains("\"keptComparedBox\":2"));
    EXPECT_TRUE(autosave.contains("\"comparedBoxes\":[{"));
    EXPECT_TRUE(FMessages.empty());

    // Choosing the standard box again keeps the compared one no longer.
    Control<QRadioButton>("FFinalStandardRadio")->click();
    EXPECT_EQ(Session().KeptComparedBox(), -1);
    EXPECT_FALSE(compared->isVisibleTo(&Window()));
    EXPECT_EQ(FinalResultBox(Session()), Session().SelectedStandardResult());
    EXPECT_EQ(Session().ComparedBoxes().size(), 3u) << "the ticked boxes stay for the next comparison";
}

TEST_F(BoxComparisonDialogTest, UntickingABoxTakesItOutOfTheComparison)
{
    ASSERT_TRUE(TickComparedBox(Session(), *Session().StandardResults()[0]));
    ASSERT_TRUE(TickComparedBox(Session(), *Session().ImprovedResult()));
    int columns = -1;
    SetModalDialogHook([&](QDialog &Dialog) {
        auto *candidates = DialogControl<TListView>(Dialog, "FComparisonCandidatesList");
        auto *comparison = DialogControl<TListView>(Dialog, "FComparisonList");
        EXPECT_EQ(comparison->ColumnCaptions().size(), 3);
        EXPECT_TRUE(candidates->IsChecked(candidates->Item(0)));
        candidates->Item(0)->setCheckState(0, Qt::Unchecked);
        columns = int(comparison->ColumnCaptions().size());
        return int(QDialog::Rejected);
    });
    Control<QPushButton>("FFinalCompareButton")->click();
    EXPECT_EQ(columns, 2);
    ASSERT_EQ(Session().ComparedBoxes().size(), 1u);
    EXPECT_TRUE(SameBoxResult(*Session().ComparedBoxes()[0], *Session().ImprovedResult()));
}

} // namespace
