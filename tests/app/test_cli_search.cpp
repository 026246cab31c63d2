#include "CliRun.h"
#include "search/SearchFixtures.h"
#include "support/TableFileReader.h"
#include "support/TestSupport.h"

#include "model/Models.h"
#include "model/ProjectIO.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

using namespace Quorvik;
using QuorvikTest::TCliRun;

namespace {

// Every run is a search.
TCliRun RunCli(const QStringList &Args)
{
    return QuorvikTest::RunCli(QStringList{QStringLiteral("search")} + Args);
}

class CliSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FCatalog = FDir.filePath(QStringLiteral("sizes.json"));
        QuorvikTest::WriteCatalog(FCatalog, QStringLiteral("9142-90"),
                                  {{"1", 200, 300, 150}, {"2", 400, 300, 200}, {"3", 600, 500, 400}});
        FProject = FDir.filePath(QStringLiteral("task.quorvik.json"));
        TQuorvikSession session;
        session.Products().push_back(QuorvikTest::MakeBottle(12, 100, 100, 75));
        session.Products().push_back(QuorvikTest::MakeBottle(7, 50, 50, 150));
        session.Products().push_back(QuorvikTest::MakeBottle(30, 700, 100, 100));
        QuorvikTest::SelectStandard(session, QStringLiteral("9142-90"));
        QuorvikTest::SelectSlottedBox(session);
        session.RandomParameters().StartRadiusMm = 100;
        session.RandomParameters().FinishRadiusMm = 5;
        session.RandomParameters().SearchPointCount = 60;
        SaveProjectFile(session, FProject);
    }

    static std::unique_ptr<TQuorvikSession> Load(const QString &Path)
    {
        auto session = std::make_unique<TQuorvikSession>();
        LoadProjectFile(*session, Path);
        return session;
    }

    QTemporaryDir FDir;
    QString FCatalog;
    QString FProject;
};

TEST_F(CliSearchTest, PrintsTheGroupsAndLeavesTheProjectAsItIs)
{
    const QByteArray before = QuorvikTest::ReadAll(FProject);
    const TCliRun run = RunCli({FProject, QStringLiteral("--catalog"), FCatalog});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // Not a terminal: no progress line.
    EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains(QStringLiteral("Совместимых групп: 1; групп без ящика: 1")));
    const QStringList lines = run.Out.split(QLatin1Char('\n'));
    auto lineWith = [&](const QString &Text) {
        for (const QString &line : lines)
            if (line.contains(Text))
                return line;
        return QString();
    };
    const QString group = lineWith(QStringLiteral("9142-90-3"));
    EXPECT_TRUE(group.contains(QStringLiteral("ГОСТ 9142-90 / № 3"))) << group.toStdString();
    EXPECT_TRUE(group.contains(QStringLiteral("600 × 500 × 400")));
    EXPECT_TRUE(group.contains(QStringLiteral("12, 7")));
    EXPECT_TRUE(group.contains(QStringLiteral(" 390 ")));
    EXPECT_TRUE(group.contains(QStringLiteral("2.016")));
    const QString unmatched = lineWith(QStringLiteral("Нет подходящего ящика"));
    EXPECT_TRUE(unmatched.contains(QStringLiteral("30")));

    // Without --out or --in-place the project is only read.
    EXPECT_FALSE(run.Out.contains(QStringLiteral("Проект записан"))) << run.Out.toStdString();
    EXPECT_EQ(QuorvikTest::ReadAll(FProject), before);
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files).size(), 2); // the project and the catalogue
}

TEST_F(CliSearchTest, InPlaceWritesTheResultsIntoTheProject)
{
    const TCliRun run = RunCli({FProject, QStringLiteral("--in-place"), QStringLiteral("--catalog"), FCatalog});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains(QStringLiteral("Проект записан: ") + FProject)) << run.Out.toStdString();
    const auto saved = Load(FProject);
    ASSERT_EQ(saved->StandardResults().size(), 2u);
    EXPECT_EQ(saved->StandardResults()[0]->Id, QStringLiteral("9142-90-3"));
    EXPECT_EQ(saved->StandardResults()[1]->Id, QStringLiteral("NO-SUITABLE-BOX"));
    EXPECT_FALSE(saved->ImprovedResult());
}

TEST_F(CliSearchTest, OutWritesAnotherFileAndLeavesTheProject)
{
    const QByteArray before = QuorvikTest::ReadAll(FProject);
    const QString out = FDir.filePath(QStringLiteral("sub/result.quorvik.json"));
    const TCliRun run = RunCli({FProject, QStringLiteral("--catalog=") + FCatalog, QStringLiteral("--out"), out});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains(QStringLiteral("Проект записан: ") + out)) << run.Out.toStdString();
    EXPECT_EQ(QuorvikTest::ReadAll(FProject), before);
    EXPECT_EQ(Load(out)->StandardResults().size(), 2u);
}

TEST_F(CliSearchTest, ImproveWithASeedRepeatsTheRandomSearch)
{
    const QString first = FDir.filePath(QStringLiteral("first.quorvik.json"));
    const QString second = FDir.filePath(QStringLiteral("second.quorvik.json"));
    const TCliRun a = RunCli({FProject, QStringLiteral("--catalog"), FCatalog, QStringLiteral("--improve"),
                              QStringLiteral("9142-90-3"), QStringLiteral("--seed"), QStringLiteral("17"),
                              QStringLiteral("--out"), first});
    ASSERT_EQ(a.ExitCode, 0) << a.Err.toStdString();
    const TCliRun b = RunCli({FProject, QStringLiteral("--catalog"), FCatalog, QStringLiteral("--improve"),
                              QStringLiteral("--seed=17"), QStringLiteral("--out"), second});
    ASSERT_EQ(b.ExitCode, 0) << b.Err.toStdString();
    EXPECT_TRUE(a.Out.contains(QStringLiteral("Начальное число генератора: 17")));
    EXPECT_TRUE(a.Out.contains(QStringLiteral("Стандартный")));
    EXPECT_TRUE(a.Out.contains(QStringLiteral("Нестандартный ящик")));

    const auto one = Load(first);
    const auto two = Load(second);
    ASSERT_TRUE(one->SelectedStandardResult() && one->ImprovedResult());
    ASSERT_TRUE(two->SelectedStandardResult() && two->ImprovedResult());
    EXPECT_EQ(one->SelectedStandardResult()->Id, QStringLiteral("9142-90-3"));
    EXPECT_EQ(two->SelectedStandardResult()->Id, QStringLiteral("9142-90-3")); // the first group
    const TBoxResult &x = *one->ImprovedResult();
    const TBoxResult &y = *two->ImprovedResult();
    EXPECT_TRUE(x.Id.startsWith(QStringLiteral("RANDOM-")));
    EXPECT_EQ(x.LengthMm, y.LengthMm);
    EXPECT_EQ(x.WidthMm, y.WidthMm);
    EXPECT_EQ(x.HeightMm, y.HeightMm);
    EXPECT_EQ(x.GroupCriterion, y.GroupCriterion);
    EXPECT_EQ(x.LayoutSnapshotJson, QStringLiteral("{\"method\":\"MEROLT random search\",\"productIds\":\"12, 7\"}"));
}

TEST_F(CliSearchTest, TheRandomSearchKeepsToThePlantsSizesOfTheProject)
{
    // The project's own values count: with sides at most the source box's, the improved box of the
    // group 600 × 500 × 400 stays within it; without a limit the same seed finds a larger one.
    auto improvedBox = [this](double Factor) {
        const auto project = Load(FProject);
        project->RandomParameters().MaxSideFactor = Factor;
        SaveProjectFile(*project, FProject);
        const QString out = FDir.filePath(QStringLiteral("improved.quorvik.json"));
        const TCliRun run =
            RunCli({FProject, QStringLiteral("--catalog"), FCatalog, QStringLiteral("--improve"),
                    QStringLiteral("9142-90-3"), QStringLiteral("--seed=17"), QStringLiteral("--out"), out});
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        const auto saved = Load(out);
        const TBoxResult *box = saved->ImprovedResult();
        return box ? std::vector<double>{box->LengthMm, box->WidthMm, box->HeightMm} : std::vector<double>{};
    };
    const std::vector<double> free = improvedBox(0);
    ASSERT_EQ(free.size(), 3u);
    ASSERT_TRUE(free[0] > 600 || free[1] > 500 || free[2] > 400);
    const std::vector<double> bounded = improvedBox(1);
    ASSERT_EQ(bounded.size(), 3u);
    EXPECT_LE(bounded[0], 600);
    EXPECT_LE(bounded[1], 500);
    EXPECT_LE(bounded[2], 400);
}

TEST_F(CliSearchTest, FailuresPrintTheMessageExitNonZeroAndWriteNothing)
{
    const QByteArray before = QuorvikTest::ReadAll(FProject);
    struct TCase
    {
        QStringList Args;
        int ExitCode;
        QString Message;
    };
    const QString missing = FDir.filePath(QStringLiteral("missing.json"));
    const TCase cases[] = {
        {{FProject, QStringLiteral("--catalog"), missing},
         1,
         QStringLiteral("Не удалось выполнить стандартный поиск: Не найден единый каталог типоразмеров ГОСТ.")},
        {{FProject, QStringLiteral("--catalog"), FCatalog, QStringLiteral("--improve=NO-SUITABLE-BOX")},
         1,
         QStringLiteral("Эту группу нельзя улучшать: исходный ящик отсутствует.")},
        {{FProject, QStringLiteral("--catalog"), FCatalog, QStringLiteral("--improve"), QStringLiteral("9142-90-9")},
         1,
         QStringLiteral("9142-90-9")},
        {{missing}, 1, QString()},
        {{}, 2, QStringLiteral("Usage")},
        {{FProject, QStringLiteral("--seed"), QStringLiteral("x")}, 2, QStringLiteral("seed")},
        {{FProject, QStringLiteral("--fast")}, 2, QStringLiteral("--fast")},
        {{FProject, QStringLiteral("--in-place"), QStringLiteral("--out"), missing}, 2, QStringLiteral("--in-place")},
        {{FProject, QStringLiteral("--in-place=yes")}, 2, QStringLiteral("--in-place")},
    };
    for (const TCase &c : cases) {
        const TCliRun run = RunCli(c.Args);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(run.Err.isEmpty());
        EXPECT_TRUE(run.Err.contains(c.Message)) << run.Err.toStdString();
        EXPECT_EQ(QuorvikTest::ReadAll(FProject), before);
    }

    // A project without products is refused with the search's first precondition.
    TQuorvikSession empty;
    const QString emptyProject = FDir.filePath(QStringLiteral("empty.quorvik.json"));
    SaveProjectFile(empty, emptyProject);
    const TCliRun run = RunCli({emptyProject, QStringLiteral("--catalog"), FCatalog});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("Нет выбранных изделий."))) << run.Err.toStdString();
}

} // namespace

TEST_F(CliSearchTest, SaysWhyNoProductGotABoxAndRefusesAPalletWithoutRoom)
{
    // A height limit of 300 mm leaves 150 mm above the deck: no box stands on the pallet.
    const auto project = Load(FProject);
    TStandardOptimizationParameters &standard = project->StandardParameters();
    standard.OptimizePallet = true;
    standard.PalletId = QStringLiteral("1200 × 800");
    standard.MaxPalletHeightMm = 300;
    SaveProjectFile(*project, FProject);
    const TCliRun low = RunCli({FProject, QStringLiteral("--catalog"), FCatalog});
    ASSERT_EQ(low.ExitCode, 0) << low.Err.toStdString();
    EXPECT_TRUE(low.Out.contains(QStringLiteral("Совместимых групп: 0; групп без ящика: 1"))) << low.Out.toStdString();
    EXPECT_TRUE(low.Out.contains(QStringLiteral("Ни для одного изделия не найден ящик. Ни один ящик не помещается на "
                                                "поддон «1200 × 800» по высоте: до макс. высоты с поддоном над ним "
                                                "остаётся 150 мм.\n")))
        << low.Out.toStdString();

    // A deck of 2000 mm under a limit of 1800 mm is refused before the search.
    standard.PalletId = QStringLiteral("1200 x 800 x 2000");
    standard.MaxPalletHeightMm = 1800;
    SaveProjectFile(*project, FProject);
    const QByteArray before = QuorvikTest::ReadAll(FProject);
    const TCliRun deck = RunCli({FProject, QStringLiteral("--catalog"), FCatalog, QStringLiteral("--in-place")});
    EXPECT_EQ(deck.ExitCode, 1);
    EXPECT_TRUE(deck.Err.contains(QStringLiteral("Не удалось выполнить стандартный поиск: Поддон «1200 x 800 x 2000» "
                                                 "высотой 2000 мм не ниже макс. высоты с поддоном 1800 мм")))
        << deck.Err.toStdString();
    EXPECT_EQ(QuorvikTest::ReadAll(FProject), before);

    // Where some product gets a box, no reason is given.
    standard.OptimizePallet = false;
    SaveProjectFile(*project, FProject);
    EXPECT_FALSE(RunCli({FProject, QStringLiteral("--catalog"), FCatalog})
                     .Out.contains(QStringLiteral("Ни для одного изделия")));
}

TEST_F(CliSearchTest, ThePalletFlagsOfTheProjectApplyAndTheirFiguresArePrinted)
{
    const auto project = Load(FProject);
    TStandardOptimizationParameters &standard = project->StandardParameters();
    standard.OptimizePallet = true;
    standard.PalletId = QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84");
    standard.PalletShippingCost = 100;
    TRandomSearchParameters &random = project->RandomParameters();
    random.OptimizePallet = true;
    random.PalletId = QStringLiteral("1200 × 800");
    random.PalletShippingCost = 100;
    SaveProjectFile(*project, FProject);

    const QString out = FDir.filePath(QStringLiteral("pallet.quorvik.json"));
    const TCliRun run = RunCli({FProject, QStringLiteral("--catalog"), FCatalog, QStringLiteral("--improve"),
                                QStringLiteral("--seed=17"), QStringLiteral("--out"), out});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // 606 × 506 × 406 outside: two boxes a layer (one turned), four layers up to 1800 mm.
    EXPECT_TRUE(run.Out.contains(QStringLiteral("9142-90-3 — ГОСТ 9142-90 / № 3:\n  Ящиков в слое на поддоне: 2\n"
                                                "  Слоёв на поддоне: 4\n  Ящиков на поддоне: 8\n")))
        << run.Out.toStdString();
    EXPECT_TRUE(run.Out.contains(QStringLiteral("RANDOM-")));
    EXPECT_EQ(run.Out.count(QStringLiteral("Ящиков на поддоне:")), 2) << "the group and the improved box";

    const auto saved = Load(out);
    const TBoxResult &group = *saved->StandardResults()[0];
    ASSERT_TRUE(group.Transport.HasPallet);
    EXPECT_EQ(group.Transport.BoxesPerPallet, 8);
    EXPECT_NEAR(group.GroupCriterion, (group.Cost + 100.0 / 8) * (1.0 / 150 + 1.0 / 240) / 2, 1e-9);
    ASSERT_NE(saved->ImprovedResult(), nullptr);
    EXPECT_TRUE(saved->ImprovedResult()->Transport.HasPallet);

    // Without the flag nothing of it is printed.
    standard.OptimizePallet = false;
    SaveProjectFile(*project, FProject);
    EXPECT_FALSE(RunCli({FProject, QStringLiteral("--catalog"), FCatalog}).Out.contains(QStringLiteral("поддон")));
}

// --csv and --xlsx write the tables the command prints: CSV in the conventions of the locale's
// decimal mark, a workbook with a sheet per table; both read back by python's csv module and
// openpyxl hold the same values.
TEST_F(CliSearchTest, CsvAndXlsxHoldThePrintedTables)
{
    const QString csv = FDir.filePath(QStringLiteral("tables.csv"));
    const QString xlsx = FDir.filePath(QStringLiteral("tables.xlsx"));
    const TCliRun run =
        RunCli({FProject, QStringLiteral("--catalog"), FCatalog, QStringLiteral("--improve"), QStringLiteral("--seed"),
                QStringLiteral("17"), QStringLiteral("--csv"), csv, QStringLiteral("--xlsx=") + xlsx});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();

    const QJsonArray rows = QuorvikTest::ReadCsvWithPython(csv, QLatin1Char(',')).value("rows").toArray();
    // The groups, an empty line, the comparison.
    ASSERT_EQ(rows.size(), 3 + 1 + 10);
    auto texts = [](const QJsonValue &Row) {
        QStringList cells;
        for (const QJsonValue &cell : Row.toArray())
            cells << cell.toString();
        return cells;
    };
    EXPECT_EQ(texts(rows[0]), (QStringList{"№", "ГОСТ / номер", "Размеры, мм", "Изделия (№)", "В ящиках", "Площадь, м²",
                                           "Стоимость, $", "Критерий"}));
    const QStringList group = texts(rows[1]);
    EXPECT_EQ(group.mid(0, 5), (QStringList{"9142-90-3", "ГОСТ 9142-90 / № 3", "600 × 500 × 400", "12, 7", "390"}));
    // The area printed as "2.016", written with every digit.
    EXPECT_EQ(QString::number(group[5].toDouble(), 'f', 3), QStringLiteral("2.016")) << group[5].toStdString();
    EXPECT_TRUE(rows[3].toArray().isEmpty());
    EXPECT_EQ(texts(rows[4]), (QStringList{"Параметр", "Стандартный", "Улучшенный"}));
    EXPECT_EQ(texts(rows[5]).mid(0, 2), (QStringList{"Ящик", "ГОСТ 9142-90 / № 3"}));

    const QJsonArray sheets = QuorvikTest::ReadXlsxWithPython(xlsx).value("sheets").toArray();
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].toObject().value("name").toString(), QStringLiteral("Результаты поиска"));
    EXPECT_EQ(sheets[1].toObject().value("name").toString(), QStringLiteral("Сравнение ящиков"));
    // Cell by cell the workbook holds what the CSV file holds, numbers as numbers.
    qsizetype line = 0;
    int numbers = 0;
    for (const QJsonValue &sheet : sheets) {
        for (const QJsonValue &sheetRow : sheet.toObject().value("rows").toArray()) {
            const QStringList expected = texts(rows[line++]);
            const QJsonArray cells = sheetRow.toArray();
            ASSERT_EQ(cells.size(), expected.size()) << line;
            for (qsizetype i = 0; i < cells.size(); ++i) {
                const QJsonObject cell = cells[i].toObject();
                if (cell.value("type") == QStringLiteral("number")) {
                    ++numbers;
                    EXPECT_NEAR(cell.value("value").toDouble(), expected[i].toDouble(), 1e-9) << line << ':' << i;
                } else {
                    EXPECT_EQ(cell.value("value").toString(), expected[i]) << line << ':' << i;
                }
            }
        }
        ++line; // the empty line between the tables
    }
    EXPECT_GE(numbers, 10);

    // Under Russian settings the separator is ";" and the decimal mark a comma.
    const TCliRun russian = QuorvikTest::RunCli(
        {QStringLiteral("search"), FProject, QStringLiteral("--catalog"), FCatalog, QStringLiteral("--csv"), csv},
        {{QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8")},
         {QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8")}});
    ASSERT_EQ(russian.ExitCode, 0) << russian.Err.toStdString();
    const QJsonArray russianRows = QuorvikTest::ReadCsvWithPython(csv, QLatin1Char(';')).value("rows").toArray();
    ASSERT_EQ(russianRows.size(), 3);
    const QString area = texts(russianRows[1])[5];
    EXPECT_TRUE(area.contains(QLatin1Char(','))) << area.toStdString();
    EXPECT_EQ(QString::number(QLocale(QLocale::Russian).toDouble(area), 'f', 3), QStringLiteral("2.016"));
}

TEST_F(CliSearchTest, AnExportThatCannotBeWrittenFailsTheCommand)
{
    const QString blocker = FDir.filePath(QStringLiteral("file"));
    QuorvikTest::WriteAll(blocker, "kept");
    for (const char *option : {"--csv", "--xlsx"}) {
        const QString target = blocker + QStringLiteral("/tables");
        const TCliRun run =
            RunCli({FProject, QStringLiteral("--catalog"), FCatalog, QString::fromLatin1(option), target});
        EXPECT_EQ(run.ExitCode, 1) << option;
        EXPECT_TRUE(run.Err.contains(QStringLiteral("Не удалось экспортировать таблицы"))) << run.Err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    EXPECT_EQ(QuorvikTest::ReadAll(blocker), QByteArray("kept"));
    const TCliRun missing = RunCli({FProject, QStringLiteral("--csv")});
    EXPECT_EQ(missing.ExitCode, 2);
    EXPECT_TRUE(missing.Err.contains(QStringLiteral("Option --csv needs a value.")));
}
