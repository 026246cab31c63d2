#pragma once
// Where the program's files live, and the settings that say where other files are.

#include <QString>

namespace Quorvik {

// The per-user data folder: $LOCALAPPDATA, else $XDG_DATA_HOME, else ~/.local/share,
// with "Velinor/Quorvik" appended. Created on demand by the callers that write there.
QString UserDataFolder();
// The folder of the running executable; data/, lang/ and help/ lie beside it.
QString ProgramFolder();
// The file that the program's own settings live in: settings.ini in the per-user data folder.
QString SettingsFilePath();

// A setting: the environment variable when it is set and not empty, else the key of the
// section in settings.ini, else the default.
QString ReadSetting(const QString &Section, const QString &Key, const char *EnvironmentVariable,
                    const QString &Default = QString());

// The choice for the number fields, "[Input] AnyDecimalMark" (1, true or yes: on; see
// SetAnyDecimalMark), or the environment variable QUORVIK_ANY_DECIMAL_MARK. Off by default.
bool ReadAnyDecimalMarkSetting();

} // namespace Quorvik
