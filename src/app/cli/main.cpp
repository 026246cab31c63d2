#include "CliCommand.h"
#include "model/NumberFormat.h"
#include "search/PatternSettings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <memory>
#include <vector>

namespace Quorvik {

namespace {
std::vector<TCliCommand> &CommandTable()
{
    static std::vector<TCliCommand> table;
    return table;
}
} // namespace

TCliCommandRegistration::TCliCommandRegistration(const char *name, const char *usage, TCliCommandFunction run,
                                                 bool needsGuiApplication)
{
    CommandTable().push_back({name, usage, run, needsGuiApplication});
}

const TCliCommand *FindCliCommand(const QString &name)
{
    for (const TCliCommand &command : CommandTable())
        if (name == QLatin1String(command.Name))
            return &command;
    return nullptr;
}

QList<TCliCommand> CliCommands()
{
    QList<TCliCommand> list(CommandTable().begin(), CommandTable().end());
    std::sort(list.begin(), list.end(),
              [](const TCliCommand &a, const TCliCommand &b) { return qstrcmp(a.Name, b.Name) < 0; });
    return list;
}

QTextStream &CliOut()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &CliErr()
{
    static QTextStream stream(stderr);
    return stream;
}

} // namespace Quorvik

namespace {
void PrintUsage(QTextStream &out)
{
    out << "Usage: quorvik-cli COMMAND [ARGUMENTS]\n\nCommands:\n";
    for (const Quorvik::TCliCommand &command : Quorvik::CliCommands())
        out << "  " << command.Usage << '\n';
    out.flush();
}
} // namespace

int main(int argc, char **argv)
{
    // Commands that draw text need the GUI application for their fonts; it runs on the offscreen
    // platform so that the program never needs a display.
    const Quorvik::TCliCommand *named = argc > 1 ? Quorvik::FindCliCommand(QString::fromLocal8Bit(argv[1])) : nullptr;
    std::unique_ptr<QCoreApplication> app;
    if (named && named->NeedsGuiApplication) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    Quorvik::ApplyLayerPatternSettings();
    Quorvik::UseInvariantCNumbers();
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        PrintUsage(Quorvik::CliOut());
        return args.isEmpty() ? 2 : 0;
    }
    const Quorvik::TCliCommand *command = Quorvik::FindCliCommand(args.first());
    if (!command) {
        Quorvik::CliErr() << "Unknown command: " << args.first() << '\n';
        PrintUsage(Quorvik::CliErr());
        return 2;
    }
    const int code = command->Run(args.mid(1));
    Quorvik::CliOut().flush();
    Quorvik::CliErr().flush();
    return code;
}
