#pragma once
// Command lines of the commands: "FOLDER [--OPTION VALUE]" for the commands that write into a
// folder, and positional arguments with options and flags for the others.

#include "geometry/LayerPatterns.h"

#include <QStringList>
#include <map>
#include <optional>

namespace Quorvik {

// Reads one positional folder and one optional "--option VALUE" / "--option=VALUE" (Value keeps
// its default when absent). On a bad command line prints the problem and Usage on standard error
// and returns false.
bool ParseFolderWithOption(const QStringList &Args, const QString &Option, QString &Folder, QString &Value,
                           const char *Usage);

// A command line read by ParseCommandLine.
class TCommandLine
{
public:
    QStringList Positional;
    std::map<QString, QStringList> Values; // every value of an option, in the order given
    QStringList Flags;

    bool Has(const QString &Flag) const { return Flags.contains(Flag); }
    // The last value given for the option, or Default.
    QString Value(const QString &Option, const QString &Default = QString()) const;
};

// Reads arguments into positional ones, options that take a value ("--name VALUE" or
// "--name=VALUE", listed in ValueOptions) and flags ("--name", listed in FlagOptions). False with
// Error naming the argument for an unknown option, an option without its value and a flag given a
// value.
bool ParseCommandLine(const QStringList &Args, const QStringList &ValueOptions, const QStringList &FlagOptions,
                      TCommandLine &Parsed, QString &Error);

// Takes every "--option VALUE" (or "--option=VALUE") out of Args and gives the last value;
// nothing when the option is absent. Throws ECliInputError when the value is missing.
std::optional<QString> TakeValueOption(QStringList &Args, const QString &Option);

// Takes "--patterns best|legacy|dense" (or "--patterns=…") out of Args: the layer patterns of the
// packers of rectangles, circles and hexagons, the best known ones when the option is absent;
// dense: the best known ones, and the layer of round items or hexagons placed freely (CliDense.h).
// Throws ECliInputError for any other value or a missing one.
ELayerPatterns TakePatternsOption(QStringList &Args);

// The checks of the sizes that the packers accept (PackableSizes.h), as the commands that run
// them make them: each throws ECliInputError with its message. What names the value ("argument
// 3", "box height"); SmallestSide is the smallest side of the item in the layer X × Y.
void CheckSizeArgument(double Value, const QString &What);
void CheckOffsetArgument(double Value, const QString &What);
void CheckLayerArguments(double X, double Y, double SmallestSide);

} // namespace Quorvik
