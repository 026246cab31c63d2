#include "FileIO.h"

#include "QuorvikError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Quorvik {

QByteArray ReadWholeFile(const QString &Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        throw EQuorvikFileError(QStringLiteral("Не удалось открыть файл \"%1\": %2").arg(Path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EQuorvikFileError(QStringLiteral("Не удалось прочитать файл \"%1\": %2").arg(Path, file.errorString()));
    return bytes;
}

void WriteWholeFile(const QString &Path, const QByteArray &Bytes)
{
    const QFileInfo info(Path);
    if (!QDir().mkpath(info.absolutePath()))
        throw EQuorvikFileError(QStringLiteral("Не удалось создать папку \"%1\".").arg(info.absolutePath()));
    QSaveFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::WriteOnly))
        throw EQuorvikFileError(QStringLiteral("Не удалось записать файл \"%1\": %2").arg(Path, file.errorString()));
    if (file.write(Bytes) != Bytes.size() || !file.commit())
        throw EQuorvikFileError(QStringLiteral("Не удалось записать файл \"%1\": %2").arg(Path, file.errorString()));
}

} // namespace Quorvik
