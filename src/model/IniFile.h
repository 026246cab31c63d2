#pragma once
// The plain INI form of files shared with other programs: "[section]" and "key=value" lines,
// names compared without regard to case, the first occurrence wins, no escapes and no lists.
// Comments start with ";" or "#". Values keep everything after the first "=", trimmed.

#include <QString>
#include <QStringList>
#include <vector>

namespace Quorvik {

class TIniFile
{
public:
    // Reads a file (UTF-8, a byte-order mark is skipped); a missing file gives an empty one.
    static TIniFile Load(const QString &Path);
    static TIniFile FromText(const QString &Text);

    QStringList Sections() const;
    bool HasSection(const QString &Section) const;
    QStringList Keys(const QString &Section) const;
    QString Value(const QString &Section, const QString &Key, const QString &Default = QString()) const;
    // Replaces the first occurrence or appends the key (and the section).
    void SetValue(const QString &Section, const QString &Key, const QString &Value);

    QString ToText() const;
    // Writes the whole file at once, so an interrupted write leaves the previous one; throws
    // EQuorvikFileError on failure.
    void Save(const QString &Path) const;

private:
    struct TEntry { QString Key; QString Value; };
    struct TSection { QString Name; std::vector<TEntry> Entries; };
    const TSection *FindSection(const QString &Name) const;
    TSection *FindSection(const QString &Name);
    std::vector<TSection> FSections;
};

} // namespace Quorvik
