#pragma once
// The projects opened or saved last, newest first, for the File menu; kept in the program's
// settings.ini (section "RecentProjects": File1 … File8, an empty value for none).

#include <QString>
#include <QStringList>

namespace Quorvik {

inline constexpr int RecentProjectCount = 8;

// List with FileName first (a path of it named otherwise is the same file), at most
// RecentProjectCount names.
QStringList WithRecentProject(const QStringList &List, const QString &FileName);

// The stored list; empty when the settings hold none.
QStringList ReadRecentProjects();
// FileName put first in the stored list, or taken out of it. False when the settings file cannot
// be written (the list then stays as it was).
bool AddRecentProject(const QString &FileName);
bool RemoveRecentProject(const QString &FileName);

} // namespace Quorvik
