#include "ui/wizard/RecentProjects.h"

#include "model/IniFile.h"
#include "model/Localization.h"

#include <QFileInfo>

namespace Quorvik {

namespace {

const QString Section = QStringLiteral("RecentProjects");

QString Key(int Index)
{
    return QStringLiteral("File") + QString::number(Index + 1);
}

bool SameFile(const QString &Left, const QString &Right)
{
    return QFileInfo(Left).absoluteFilePath() == QFileInfo(Right).absoluteFilePath();
}

bool StoreRecentProjects(const QStringList &List)
{
    try {
        TIniFile settings = TIniFile::Load(InterfaceSettingsPath());
        for (int i = 0; i < RecentProjectCount; ++i)
            settings.SetValue(Section, Key(i), List.value(i));
        settings.Save(InterfaceSettingsPath());
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

QStringList WithRecentProject(const QStringList &List, const QString &FileName)
{
    QStringList result{QFileInfo(FileName).absoluteFilePath()};
    for (const QString &name : List)
        if (result.size() < RecentProjectCount && !SameFile(name, FileName))
            result << name;
    return result;
}

QStringList ReadRecentProjects()
{
    const QString path = InterfaceSettingsPath();
    if (!QFileInfo::exists(path))
        return {};
    const TIniFile settings = TIniFile::Load(path);
    QStringList list;
    for (int i = 0; i < RecentProjectCount; ++i) {
        const QString name = settings.Value(Section, Key(i));
        if (!name.isEmpty())
            list << name;
    }
    return list;
}

bool AddRecentProject(const QString &FileName)
{
    return StoreRecentProjects(WithRecentProject(ReadRecentProjects(), FileName));
}

bool RemoveRecentProject(const QString &FileName)
{
    QStringList list = ReadRecentProjects();
    list.removeIf([&](const QString &Name) { return SameFile(Name, FileName); });
    return StoreRecentProjects(list);
}

} // namespace Quorvik
