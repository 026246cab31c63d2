#include "CliPicture.h"

#include "CliArguments.h"
#include "CliCommand.h"
#include "CliJsonLines.h"

#include <QImageWriter>
#include <QSaveFile>

namespace Quorvik {

double TakeTurnOption(QStringList &Args, double Default)
{
    const std::optional<QString> text = TakeValueOption(Args, QStringLiteral("--turn"));
    if (!text)
        return Default;
    return ParseRealArgument(*text, QStringLiteral("--turn"));
}

bool WritePngFile(const QImage &Picture, const QString &Path)
{
    QSaveFile file(Path);
    QImageWriter writer(&file, "png");
    if (!file.open(QIODevice::WriteOnly) || !writer.write(Picture) || !file.commit()) {
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        CliErr() << "Cannot write " << Path << ": " << reason << '\n';
        return false;
    }
    return true;
}

} // namespace Quorvik
