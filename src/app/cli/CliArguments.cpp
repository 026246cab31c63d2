#include "CliArguments.h"

#include "CliCommand.h"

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

} // namespace Quorvik
