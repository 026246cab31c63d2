// quorvik-cli search PROJECT: the standard search of a project, its groups as a table, and
// optionally the random search for an improved box of one group. The project file is only read:
// the task with its results is written into --out FILE, or back into the project with
// --in-place. --csv FILE and --xlsx FILE export the tables it prints. Ctrl+C stops a running
// search like the Stop button.

#include "CliCommand.h"
#include "CliTable.h"

#include "model/Models.h"
#include "model/NumberFormat.h"
#include "model/ProjectIO.h"
#include "output/CsvWriter.h"
#include "output/ResultTables.h"
#include "output/XlsxWriter.h"
#include "search/LayoutSnapshot.h"
#include "search/RandomSearch.h"
#include "search/StandardSearch.h"
#include "search/TransportTexts.h"

#include <QElapsedTimer>
#include <QLocale>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace Quorvik {
namespace {

struct TSearchArguments
{
    QString ProjectPath;
    QString CatalogPath;
    QString OutPath;
    QString CsvPath;
    QString XlsxPath;
    bool InPlace = false;
    bool Improve = false;
    QString ImproveId; // empty: the first group with a standard box
    bool HasSeed = false;
    std::uint32_t Seed = 0;
};

const char *const SearchUsage =
    "search PROJECT [--catalog FILE] [--out FILE | --in-place] [--improve [ID]] [--seed N]\n"
    "                           [--csv FILE] [--xlsx FILE]\n"
    "                           standard search of a project, then the random search for a better\n"
    "                           box of group ID (or of the first group); prints the results and\n"
    "                           leaves the project as it is: --out FILE writes the task with its\n"
    "                           results into FILE, --in-place writes them back into PROJECT;\n"
    "                           --csv FILE writes the printed tables into a CSV file (one after\n"
    "                           another, an empty line between), --xlsx FILE into a workbook (a\n"
    "                           sheet each)";

// Options take their value from the next argument or after "="; --improve takes the next
// argument as its group only when that is not an option and a project was already named.
bool ParseArguments(const QStringList &Args, TSearchArguments &Parsed, QString &Error)
{
    for (qsizetype i = 0; i < Args.size(); ++i) {
        QString name = Args[i];
        QString value;
        bool hasValue = false;
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (name.startsWith(QLatin1String("--")) && equals > 0) {
            value = name.mid(equals + 1);
            name = name.left(equals);
            hasValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (hasValue)
                return true;
            if (i + 1 >= Args.size()) {
                Error = QStringLiteral("Option %1 needs a value.").arg(name);
                return false;
            }
            value = Args[++i];
            return true;
        };
        if (name == QLatin1String("--catalog")) {
            if (!takeValue())
                return false;
            Parsed.CatalogPath = value;
        } else if (name == QLatin1String("--out")) {
            if (!takeValue())
                return false;
            Parsed.OutPath = value;
        } else if (name == QLatin1String("--csv") || name == QLatin1String("--xlsx")) {
            if (!takeValue())
                return false;
            (name == QLatin1String("--csv") ? Parsed.CsvPath : Parsed.XlsxPath) = value;
        } else if (name == QLatin1String("--in-place")) {
            if (hasValue) {
                Error = QStringLiteral("Option --in-place takes no value.");
                return false;
            }
            Parsed.InPlace = true;
        } else if (name == QLatin1String("--seed")) {
            if (!takeValue())
                return false;
            bool ok = false;
            Parsed.Seed = value.toUInt(&ok);
            if (!ok) {
                Error = QStringLiteral("The seed must be a whole number from 0 to 4294967295.");
                return false;
            }
            Parsed.HasSeed = true;
        } else if (name == QLatin1String("--improve")) {
            Parsed.Improve = true;
            if (hasValue)
                Parsed.ImproveId = value;
            else if (!Parsed.ProjectPath.isEmpty() && i + 1 < Args.size() && !Args[i + 1].startsWith(QLatin1Char('-')))
                Parsed.ImproveId = Args[++i];
        } else if (name.startsWith(QLatin1Char('-')) && name.size() > 1) {
            Error = QStringLiteral("Unknown option %1.").arg(name);
            return false;
        } else if (Parsed.ProjectPath.isEmpty()) {
            Parsed.ProjectPath = name;
        } else {
            Error = QStringLiteral("Only one project can be searched at a time.");
            return false;
        }
    }
    if (Parsed.ProjectPath.isEmpty()) {
        Error = QStringLiteral("No project file given.");
        return false;
    }
    if (Parsed.InPlace && !Parsed.OutPath.isEmpty()) {
        Error = QStringLiteral("--out and --in-place exclude each other.");
        return false;
    }
    return true;
}

// ---- Stopping and progress --------------------------------------------------------------------

std::atomic<bool> StopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void RequestStop(int)
{
    StopRequested = true;
    // A second Ctrl+C ends the program at once.
    std::signal(SIGINT, SIG_DFL);
}

// Ctrl+C sets the stop flag of the searches while this object lives.
class TInterruptGuard
{
public:
    TInterruptGuard() : FPrevious(std::signal(SIGINT, RequestStop)) { StopRequested = false; }
    ~TInterruptGuard() { std::signal(SIGINT, FPrevious == SIG_ERR ? SIG_DFL : FPrevious); }
    TInterruptGuard(const TInterruptGuard &) = delete;
    TInterruptGuard &operator=(const TInterruptGuard &) = delete;

private:
    void (*FPrevious)(int);
};

// One line on the terminal, rewritten in place a few times a second; nothing when standard error
// is not a terminal (a log or a pipe).
class TProgressLine
{
public:
    TProgressLine() : FEnabled(isatty(STDERR_FILENO) == 1) { FTimer.start(); }
    ~TProgressLine() { Clear(); }
    TProgressLine(const TProgressLine &) = delete;
    TProgressLine &operator=(const TProgressLine &) = delete;

    void Show(const QString &Text, bool Force = false)
    {
        if (!FEnabled || (!Force && FShown && FTimer.elapsed() < 100))
            return;
        FTimer.restart();
        FShown = true;
        CliErr() << '\r' << Text << "\x1b[K";
        CliErr().flush();
    }

    void Clear()
    {
        if (!FShown)
            return;
        FShown = false;
        CliErr() << "\r\x1b[K";
        CliErr().flush();
    }

private:
    bool FEnabled;
    bool FShown = false;
    QElapsedTimer FTimer;
};

// ---- Tables -----------------------------------------------------------------------------------

// The pallet and container figures of a box found with that loading optimised, under its name.
void PrintTransportFigures(QTextStream &Out, const TQuorvikSession &Session, const TBoxResult &Result)
{
    if (Result.Transport.IsEmpty())
        return;
    Out << '\n' << Result.Id << " — " << Result.StandardName << ":\n";
    for (const QString &line : TransportFigureLines(Result, nullptr, &Session))
        Out << "  " << line << '\n';
}

// The tables printed, in their order, for --csv and --xlsx.
using TPrintedTables = std::vector<TTable>;

void PrintStandardResults(QTextStream &Out, const TQuorvikSession &Session, const TStandardSearchOutcome &Outcome,
                          TPrintedTables &Printed)
{
    int groups = 0;
    int withoutBox = 0;
    double total = 0;
    for (const auto &result : Session.StandardResults()) {
        if (IsNoSuitableBoxResult(result.get())) {
            ++withoutBox;
            continue;
        }
        ++groups;
        total += result->GroupCriterion;
    }
    if (Outcome.Cancelled)
        Out << QString::fromUtf8(StandardSearchStoppedFormat)
                   .replace(QStringLiteral("%d"), QString::number(Session.StandardResults().size()))
            << '\n';
    Out << "Поиск завершён. Совместимых групп: " << groups << "; групп без ящика: " << withoutBox << '\n';
    Out << "Проверено типоразмеров: " << Outcome.EvaluatedCount << " из " << Outcome.CandidateCount << '\n';
    Printed.push_back(StandardSearchTable(Session, ETableOutput::CommandLine));
    PrintTable(Out, TableLines(Printed.back()));
    Out << "Суммарный критерий: " << FormatPictureLocal(total, QStringLiteral("0.0000")) << '\n';
    const QString reason = NoBoxReasonText(Outcome.NoBoxReason);
    if (!reason.isEmpty())
        Out << "Ни для одного изделия не найден ящик. " << reason << '\n';
    for (const QString &note : Outcome.BoardGradeNotes)
        Out << note << '\n';
    for (const auto &result : Session.StandardResults())
        PrintTransportFigures(Out, Session, *result);
}

void PrintComparison(QTextStream &Out, const TQuorvikSession &Session, const TBoxResult &Source,
                     const TBoxResult &Improved, TPrintedTables &Printed)
{
    Printed.push_back(ComparisonTable(Session, &Source, &Improved, ETableOutput::CommandLine));
    PrintTable(Out, TableLines(Printed.back()));
}

// Writes the printed tables into the files asked for; false (with the message on standard
// error) when one cannot be written. The CSV file writes its numbers as the tables print them,
// in the conventions of the user's locale.
bool ExportTables(const TSearchArguments &Arguments, const TPrintedTables &Printed)
{
    std::vector<TExportTable> tables;
    for (const TTable &table : Printed)
        tables.push_back(ExportTable(table));
    try {
        if (!Arguments.CsvPath.isEmpty())
            WriteCsvFile(Arguments.CsvPath, tables, CsvFormatOf(QLocale()));
        if (!Arguments.XlsxPath.isEmpty())
            WriteXlsxFile(Arguments.XlsxPath, tables);
    } catch (const EQuorvikError &error) {
        CliErr() << "Не удалось экспортировать таблицы: " << error.Message() << '\n';
        return false;
    }
    return true;
}

// The group to improve: by its identifier (exactly, else without regard to case), or the first
// group that has a standard box.
const TBoxResult *FindGroup(const TQuorvikSession &Session, const QString &Id, QString &Error)
{
    const auto &results = Session.StandardResults();
    const TBoxResult *found = nullptr;
    if (Id.isEmpty()) {
        for (const auto &result : results)
            if (!IsNoSuitableBoxResult(result.get()))
                return result.get();
        Error = QStringLiteral("Выберите группу, для которой найден стандартный ящик.");
        return nullptr;
    }
    for (const auto &result : results)
        if (result->Id == Id) {
            found = result.get();
            break;
        }
    if (!found)
        for (const auto &result : results)
            if (result->Id.compare(Id, Qt::CaseInsensitive) == 0) {
                found = result.get();
                break;
            }
    if (!found)
        Error = QStringLiteral("Группа %1 не найдена среди результатов стандартного поиска.").arg(Id);
    else if (IsNoSuitableBoxResult(found))
        Error = QStringLiteral("Эту группу нельзя улучшать: исходный ящик отсутствует.");
    return Error.isEmpty() ? found : nullptr;
}

int RunSearch(const QStringList &Args)
{
    TSearchArguments arguments;
    QString usageError;
    if (!ParseArguments(Args, arguments, usageError)) {
        CliErr() << usageError << "\nUsage: quorvik-cli " << SearchUsage << '\n';
        return 2;
    }

    TQuorvikSession session;
    try {
        LoadProjectFile(session, arguments.ProjectPath);
    } catch (const EQuorvikError &error) {
        CliErr() << error.Message() << '\n';
        return 1;
    }

    QTextStream &out = CliOut();
    const TInterruptGuard interrupt;
    TStandardSearchOutcome standard;
    {
        TProgressLine progress;
        TStandardSearchOptions options;
        options.CatalogPath = arguments.CatalogPath;
        options.IsCancelled = [] { return StopRequested.load(); };
        options.Progress = [&](const TStandardSearchProgress &Progress) {
            progress.Show(FormatStandardSearchProgress(Progress, QString::fromUtf8(StandardSearchProgressFormat)));
        };
        try {
            standard = RunStandardSearch(session, options);
        } catch (const EQuorvikError &error) {
            progress.Clear();
            CliErr() << "Не удалось выполнить стандартный поиск: " << error.Message() << '\n';
            return 1;
        }
    }
    TPrintedTables printed;
    PrintStandardResults(out, session, standard, printed);

    if (arguments.Improve && standard.Cancelled)
        out << "Случайный поиск не запускался: стандартный поиск остановлен.\n";
    if (arguments.Improve && !standard.Cancelled) {
        QString error;
        const TBoxResult *group = FindGroup(session, arguments.ImproveId, error);
        if (!group) {
            CliErr() << "Не удалось выполнить случайный поиск: " << error << '\n';
            return 1;
        }
        session.SetSelectedStandardResult(group->Clone());
        session.SetImprovedResult(nullptr);

        const std::uint32_t seed = arguments.HasSeed ? arguments.Seed : ClockSeed();
        TRandomSearchOutcome random;
        {
            TProgressLine progress;
            TRandomSearchOptions options;
            options.Random = SeededUniformIntegers(seed);
            options.IsCancelled = [] { return StopRequested.load(); };
            options.Progress = [&](const TRandomSearchProgress &Progress) {
                progress.Show(FormatRandomSearchProgress(Progress, QString::fromUtf8(RandomSearchProgressFormat)) +
                              QLatin1Char(' ') +
                              FormatRandomSearchBest(Progress, QString::fromUtf8(RandomSearchBestFormat)));
            };
            try {
                random = RunRandomSearch(session, options);
            } catch (const EQuorvikError &failure) {
                progress.Clear();
                CliErr() << "Не удалось выполнить случайный поиск: " << failure.Message() << '\n';
                return 1;
            }
        }
        out << '\n'
            << QString::fromUtf8(random.Cancelled ? RandomSearchStoppedFormat : RandomSearchFinishedFormat)
                   .replace(QStringLiteral("%d"), QString::number(random.Points))
            << " Проходов: " << random.Passes << ". Начальное число генератора: " << seed << ".\n";
        out << FormatRandomSearchMetrics(random.SourceCriterion, random.BestCriterion,
                                         QString::fromUtf8(RandomSearchMetricsFormat))
            << '\n';
        PrintComparison(out, session, *session.SelectedStandardResult(), *session.ImprovedResult(), printed);
        PrintTransportFigures(out, session, *session.ImprovedResult());
    }

    if (!ExportTables(arguments, printed))
        return 1;
    const QString target = arguments.InPlace ? arguments.ProjectPath : arguments.OutPath;
    if (target.isEmpty()) {
        out.flush();
        return 0;
    }
    try {
        SaveProjectFile(session, target);
    } catch (const EQuorvikError &error) {
        CliErr() << "Не удалось сохранить проект: " << error.Message() << '\n';
        return 1;
    }
    out << "Проект записан: " << target << '\n';
    out.flush();
    return 0;
}

const TCliCommandRegistration registration("search", SearchUsage, RunSearch);

} // namespace
} // namespace Quorvik
