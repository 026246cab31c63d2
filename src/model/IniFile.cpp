#include "IniFile.h"

#include "FileIO.h"

#include <QFile>

namespace Quorvik {

TIniFile TIniFile::Load(const QString &Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    const bool byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    if (byteOrderMark)
        bytes.remove(0, 3);
    TIniFile ini = FromText(QString::fromUtf8(bytes));
    ini.FByteOrderMark = byteOrderMark;
    return ini;
}

TIniFile TIniFile::FromText(const QString &Text)
{
    TIniFile ini;
    if (!Text.isEmpty())
        ini.FLines = Text.split(QLatin1Char('\n'));
    ini.Parse();
    return ini;
}

void TIniFile::Parse()
{
    FSections.clear();
    TSection *current = nullptr;
    for (int index = 0; index < FLines.size(); ++index) {
        const QString line = FLines[index].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            current = const_cast<TSection *>(FindSection(name));
            if (!current) {
                FSections.push_back({name, {}, index});
                current = &FSections.back();
            }
            current->LastLine = index;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!current || equals <= 0)
            continue;
        current->Entries.push_back({line.left(equals).trimmed(), line.mid(equals + 1).trimmed(), index});
        current->LastLine = index;
    }
}

// The file's own line break, "\r\n" when its first line ends so.
QString TIniFile::LineBreak() const
{
    return !FLines.isEmpty() && FLines.front().endsWith(QLatin1Char('\r')) ? QStringLiteral("\r\n")
                                                                           : QStringLiteral("\n");
}

const TIniFile::TSection *TIniFile::FindSection(const QString &Name) const
{
    for (const TSection &section : FSections)
        if (section.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return &section;
    return nullptr;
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
    const QString carriageReturn = LineBreak().size() == 2 ? QStringLiteral("\r") : QString();
    const QString newEntry = Key + QLatin1Char('=') + Value + carriageReturn;
    if (const TSection *section = FindSection(Section)) {
        for (const TEntry &entry : section->Entries)
            if (entry.Key.compare(Key, Qt::CaseInsensitive) == 0) {
                // The key as written, the "=" and the blanks after it stay; only the value changes.
                QString &line = FLines[entry.Line];
                const bool endsWithReturn = line.endsWith(QLatin1Char('\r'));
                qsizetype valueAt = line.indexOf(QLatin1Char('=')) + 1;
                while (valueAt < line.size() &&
                       (line[valueAt] == QLatin1Char(' ') || line[valueAt] == QLatin1Char('\t')))
                    ++valueAt;
                line = line.left(valueAt) + Value + (endsWithReturn ? QStringLiteral("\r") : QString());
                Parse();
                return;
            }
        FLines.insert(section->LastLine + 1, newEntry);
        Parse();
        return;
    }
    // A new section at the end, after a blank line when the file has content.
    if (!FLines.isEmpty() && FLines.back().isEmpty())
        FLines.removeLast(); // the empty piece after the file's last line break
    if (!FLines.isEmpty() && !FLines.back().trimmed().isEmpty())
        FLines.append(carriageReturn);
    FLines.append(QLatin1Char('[') + Section + QLatin1Char(']') + carriageReturn);
    FLines.append(newEntry);
    FLines.append(QString());
    Parse();
}

QString TIniFile::ToText() const
{
    return FLines.join(QLatin1Char('\n'));
}

void TIniFile::Save(const QString &Path) const
{
    WriteWholeFile(Path, (FByteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + ToText().toUtf8());
}

} // namespace Quorvik
