#include "AppPaths.h"

#include "IniFile.h"

#include <QCoreApplication>
#include <QDir>

namespace Quorvik {

QString UserDataFolder()
{
    QString base = qEnvironmentVariable("LOCALAPPDATA");
    if (base.isEmpty())
        base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/Velinor/Quorvik"));
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString SettingsFilePath()
{
    return UserDataFolder() + QStringLiteral("/settings.ini");
}

QString ReadSetting(const QString &Section, const QString &Key, const char *EnvironmentVariable, const QString &Default)
{
    if (EnvironmentVariable) {
        const QString fromEnvironment = qEnvironmentVariable(EnvironmentVariable);
        if (!fromEnvironment.isEmpty())
            return fromEnvironment;
    }
    const QString fromFile = TIniFile::Load(SettingsFilePath()).Value(Section, Key);
    return fromFile.isEmpty() ? Default : fromFile;
}

bool ReadAnyDecimalMarkSetting()
{
    const QString value =
        ReadSetting(QStringLiteral("Input"), QStringLiteral("AnyDecimalMark"), "QUORVIK_ANY_DECIMAL_MARK").trimmed();
    return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

} // namespace Quorvik
