#include "IniFile.h"

#include "FileIO.h"

#include <QFile>
#include <utility>

namespace Quorvik {

TIniFile TIniFile::Load(const QString &Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return FromText(QString::fromUtf8(bytes));
}

TIniFile TIniFile::FromText(const QString &Text)
{
    TIniFile ini;
    TSection *current = nullptr;
    const QStringList lines = Text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            current = ini.FindSection(name);
            if (!current) {
                ini.FSections.push_back({name, {}});
                current = &ini.FSections.back();
            }
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!current || equals <= 0)
            continue;
        current->Entries.push_back({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
    return ini;
}

const TIniFile::TSection *TIniFile::FindSection(const QString &Name) const
{
    for (const TSection &section : FSections)
        if (section.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return &section;
    return nullptr;
}

TIniFile::TSection *TIniFile::FindSection(const QString &Name)
{
    return const_cast<TSection *>(std::as_const(*this).FindSection(Name));
}

QStringList TIniFile::Sections() const
{
    QStringList names;
    for (const TSection &section : FSections)
        names << section.Name;
    return names;
}

bool TIniFile::HasSection(const QString &Section) const
{
    return FindSection(Section) != nullptr;
}

QStringList TIniFile::Keys(const QString &Section) const
{
    QStringList keys;
    if (const TSection *section = FindSection(Section))
        for (const TEntry &entry : section->Entries) {
            bool seen = false;
            for (const QString &key : keys)
                seen = seen || key.compare(entry.Key, Qt::CaseInsensitive) == 0;
            if (!seen)
                keys << entry.Key;
        }
    return keys;
}

QString TIniFile::Value(const QString &Section, const QString &Key, const QString &Default) const
{
    if (const TSection *section = FindSection(Section))
        for (const TEntry &entry : section->Entries)
            if (entry.Key.compare(Key, Qt::CaseInsensitive) == 0)
                return entry.Value;
    return Default;
}

void TIniFile::SetValue(const QString &Section, const QString &Key, const QString &Value)
{
    TSection *section = FindSection(Section);
    if (!section) {
        FSections.push_back({Section, {}});
        section = &FSections.back();
    }
    for (TEntry &entry : section->Entries)
        if (entry.Key.compare(Key, Qt::CaseInsensitive) == 0) {
            entry.Value = Value;
            return;
        }
    section->Entries.push_back({Key, Value});
}

QString TIniFile::ToText() const
{
    QString text;
    for (const TSection &section : FSections) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + section.Name + QStringLiteral("]\n");
        for (const TEntry &entry : section.Entries)
            text += entry.Key + QLatin1Char('=') + entry.Value + QLatin1Char('\n');
    }
    return text;
}

void TIniFile::Save(const QString &Path) const
{
    WriteWholeFile(Path, ToText().toUtf8());
}

} // namespace Quorvik
