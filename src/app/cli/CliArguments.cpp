#include "CliArguments.h"

#include "CliCommand.h"
#include "CliJsonLines.h"

#include "geometry/PackableSizes.h"

namespace Quorvik {

bool ParseFolderWithOption(const QStringList &Args, const QString &Option, QString &Folder, QString &Value,
                           const char *Usage)
{
    const QString prefix = Option + QLatin1Char('=');
    for (qsizetype i = 0; i < Args.size(); ++i) {
        if (Args[i] == Option && i + 1 < Args.size()) {
            Value = Args[++i];
        } else if (Args[i].startsWith(prefix)) {
            Value = Args[i].mid(prefix.size());
        } else if (Folder.isEmpty() && !Args[i].startsWith(QLatin1String("--"))) {
            Folder = Args[i];
        } else {
            CliErr() << "Unexpected argument: " << Args[i] << '\n';
            return false;
        }
    }
    if (Folder.isEmpty()) {
        CliErr() << "Usage: quorvik-cli " << Usage << '\n';
        return false;
    }
    return true;
}

std::optional<QString> TakeValueOption(QStringList &Args, const QString &Option)
{
    const QString prefix = Option + QLatin1Char('=');
    std::optional<QString> value;
    for (qsizetype i = 0; i < Args.size();) {
        if (Args[i] == Option) {
            if (i + 1 >= Args.size())
                throw ECliInputError(Option + QStringLiteral(" needs a value"));
            value = Args[i + 1];
            Args.remove(i, 2);
        } else if (Args[i].startsWith(prefix)) {
            value = Args[i].mid(prefix.size());
            Args.remove(i);
        } else {
            ++i;
        }
    }
    return value;
}

ELayerPatterns TakePatternsOption(QStringList &Args)
{
    const std::optional<QString> value = TakeValueOption(Args, QStringLiteral("--patterns"));
    if (!value || *value == QLatin1String("best"))
        return ELayerPatterns::lpBest;
    if (*value == QLatin1String("legacy"))
        return ELayerPatterns::lpLegacy;
    if (*value == QLatin1String("dense"))
        return ELayerPatterns::lpDense;
    throw ECliInputError(QStringLiteral("--patterns needs best, legacy or dense, got ") + *value);
}

void CheckSizeArgument(double Value, const QString &What)
{
    if (!IsPackableSize(Value))
        throw ECliInputError(QStringLiteral("%1 must be a size from %2 to %3 mm, got %4")
                                 .arg(What)
                                 .arg(MinPackableSizeMm)
                                 .arg(MaxPackableSizeMm)
                                 .arg(Value));
}

void CheckOffsetArgument(double Value, const QString &What)
{
    if (!IsPackableOffset(Value))
        throw ECliInputError(QStringLiteral("%1 must be a finite number from -%2 to %2 mm, got %3")
                                 .arg(What)
                                 .arg(MaxPackableSizeMm)
                                 .arg(Value));
}

void CheckLayerArguments(double X, double Y, double SmallestSide)
{
    if (!IsPackableLayer(X, Y, {SmallestSide}))
        throw ECliInputError(QStringLiteral("more than %1 items along a side of the layer").arg(MaxItemsAlongSide));
}

} // namespace Quorvik

namespace Quorvik {

QString TCommandLine::Value(const QString &Option, const QString &Default) const
{
    const auto found = Values.find(Option);
    return found == Values.end() || found->second.isEmpty() ? Default : found->second.last();
}

bool ParseCommandLine(const QStringList &Args, const QStringList &ValueOptions, const QStringList &FlagOptions,
                      TCommandLine &Parsed, QString &Error)
{
    for (qsizetype i = 0; i < Args.size(); ++i) {
        const QString &argument = Args[i];
        if (!argument.startsWith(QLatin1String("--"))) {
            Parsed.Positional.append(argument);
            continue;
        }
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals > 0 ? argument.left(equals) : argument;
        if (ValueOptions.contains(name)) {
            if (equals > 0) {
                Parsed.Values[name].append(argument.mid(equals + 1));
            } else if (i + 1 < Args.size()) {
                Parsed.Values[name].append(Args[++i]);
            } else {
                Error = QStringLiteral("Option %1 needs a value.").arg(name);
                return false;
            }
        } else if (FlagOptions.contains(name)) {
            if (equals > 0) {
                Error = QStringLiteral("Option %1 takes no value.").arg(name);
                return false;
            }
            Parsed.Flags.append(name);
        } else {
            Error = QStringLiteral("Unknown option %1.").arg(name);
            return false;
        }
    }
    return true;
}

} // namespace Quorvik
