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

} // namespace Quorvik
