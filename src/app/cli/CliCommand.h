#pragma once
// The command table of quorvik-cli. A command file registers itself with a static
// TCliCommandRegistration; main() looks the first argument up in the table.

#include <QStringList>
#include <QTextStream>

namespace Quorvik {

// Runs a command with the arguments after its name; returns the process exit code.
using TCliCommandFunction = int (*)(const QStringList &args);

struct TCliCommand
{
    const char *Name;
    const char *Usage;
    TCliCommandFunction Run;
    bool NeedsGuiApplication = false; // draws text: fonts need the GUI application (offscreen)
};

struct TCliCommandRegistration
{
    TCliCommandRegistration(const char *name, const char *usage, TCliCommandFunction run,
                            bool needsGuiApplication = false);
};

const TCliCommand *FindCliCommand(const QString &name);
QList<TCliCommand> CliCommands();

// Standard output and error of the program, UTF-8.
QTextStream &CliOut();
QTextStream &CliErr();

} // namespace Quorvik
