#pragma once
// The plain INI form of files shared with other programs: "[section]" and "key=value" lines,
// names compared without regard to case, the first occurrence wins, no escapes and no lists.
// Comments start with ";" or "#". Values keep everything after the first "=", trimmed.
// The file's lines are kept as they were read: changing a value rewrites only its own line, so
// comments, blank lines, lines before the first section and the line breaks stay.

#include <QString>
#include <QStringList>
#include <vector>

namespace Quorvik {

class TIniFile
{
public:
    // Reads a file (UTF-8, a byte-order mark is skipped and written back); a missing file gives
    // an empty one.
    static TIniFile Load(const QString &Path);
    static TIniFile FromText(const QString &Text);

    QStringList Sections() const;
    bool HasSection(const QString &Section) const;
    QStringList Keys(const QString &Section) const;
    QString Value(const QString &Section, const QString &Key, const QString &Default = QString()) const;
    // Replaces the value on the line of the first occurrence, or adds the key after the last
    // entry of the section (and the section at the end of the file).
    void SetValue(const QString &Section, const QString &Key, const QString &Value);

    QString ToText() const;
    // Writes the whole file at once, so an interrupted write leaves the previous one; throws
    // EQuorvikFileError on failure.
    void Save(const QString &Path) const;

private:
    struct TEntry
    {
        QString Key;
        QString Value;
        int Line;
    };
    struct TSection
    {
        QString Name;
        std::vector<TEntry> Entries;
        int LastLine;
    };
    void Parse();
    QString LineBreak() const;
    const TSection *FindSection(const QString &Name) const;
    std::vector<TSection> FSections;
    QStringList FLines; // as read, each without its "\n" (a "\r" before it stays)
    bool FByteOrderMark = false;
};

} // namespace Quorvik
