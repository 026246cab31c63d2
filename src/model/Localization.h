#pragma once
// Run-time translation of the program's texts. Every caption, message and format text is written
// in Russian and that Russian text is the source text of its translations. A language file
// ("*.lng", UTF-8, an optional byte-order mark) holds one entry per line: the source text without
// its "&" accelerator marks, "=", the translation. The first line with a given source text wins and
// an empty translation counts as missing, and so does one whose placeholders ("%s", "%d", "%g")
// differ from its source text's in kind or order. The first line that, trimmed, begins with "language="
// names the language.
//
// The state is global to the program and belongs to the user-interface thread: the current
// dictionary, the previous one (the language the window showed before the last switch, used to
// find the source text of texts already translated) and the name of the current language file.
// The widget helpers that re-translate a whole window are in ui/LocalizationWidgets.h.

#include "MessageFormat.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace Quorvik {

struct TQuorvikLanguageInfo
{
    QString FileName; // with extension, without folder
    QString DisplayName;
};

// The entry lines of one language file, in file order; names are compared exactly.
class TLanguageDictionary
{
public:
    // Parses the text of a language file (a leading byte-order mark is ignored); lines break at
    // CR LF, LF or CR. Everything before the first "=" is the name, everything after it the value;
    // nothing is trimmed. A line without "=" is no entry.
    static TLanguageDictionary FromText(const QString &Text);
    // Reads a language file as UTF-8; false (and an empty dictionary) when it cannot be read.
    static bool LoadFromFile(const QString &Path, TLanguageDictionary &Dictionary);

    // The value of the first line named Name; empty when there is none.
    QString Value(const QString &Name) const;
    // The name of the first line whose value equals Text, Latin letters compared without regard
    // to case; a line whose value is written exactly as Text comes first. The "&" marks are left
    // out on both sides: a shown text has lost them on its way through Translate, while a
    // translation may carry its own. Empty when there is none.
    QString FindName(const QString &Text) const;

    int Count() const { return static_cast<int>(FEntries.size()); }
    bool IsEmpty() const { return FEntries.empty(); }
    const std::vector<std::pair<QString, QString>> &Entries() const { return FEntries; }

private:
    std::vector<std::pair<QString, QString>> FEntries;
    QHash<QString, int> FFirstByName;
    QHash<QString, int> FFirstByValue;
    QHash<QString, int> FFirstByFoldedValue;
};

// The folder of the language files: "lang" beside the executable, else "../lang", else
// "../../../lang" when those exist, else "lang" beside the executable. The environment variable
// QUORVIK_LANG_DIR, when set and not empty, names the folder instead (tests and scripts).
QString LanguageFolder();
// The same rule for a given program folder.
QString LanguageFolderFor(const QString &ProgramFolder);
// settings.ini in the per-user data folder; section "Interface", key "Language".
QString InterfaceSettingsPath();

// The text after "language=" on the first line that begins with it (trimmed, the prefix compared
// without regard to case); the file name without its extension when there is no such line or the
// file cannot be read.
QString ReadLanguageDisplayName(const QString &Path);
// Every "*.lng" file of the language folder, sorted by file name (Latin letters without regard
// to case).
QList<TQuorvikLanguageInfo> ListLanguages();

// Moves the current dictionary into the previous one and reads the named file (only its file-name
// part counts) from the language folder; a missing file is replaced by "Russian.lng". False when
// neither exists or the file cannot be read; the current dictionary is then empty.
bool LoadLanguage(const QString &FileName);
// The language file for the user's interface language; "Russian.lng" for any language without one.
QString DefaultLanguageFile();
QString DefaultLanguageFileFor(QLocale::Language InterfaceLanguage);
// Loads the language stored in the settings file, else the default one, falling back to Russian;
// returns the name of the loaded language file. The overload takes the interface language that
// decides the default (the other one asks the system).
QString InitLanguage();
QString InitLanguage(QLocale::Language InterfaceLanguage);
// Remembers the choice in the settings file (creating its folder). False when the file cannot be
// written; the language then holds for this run only.
bool SaveLanguageChoice(const QString &FileName);
QString CurrentLanguageFile();
// The language whose English name is the file's base name ("Russian.lng"), or AnyLanguage.
QLocale::Language LanguageOfFile(const QString &LanguageFile);
// The locale of the interface language, for the order of texts: the user's locale when it is of
// that language or no language file names one, else the language's own.
QLocale InterfaceLocale();

// The text in the current language. Before any language is loaded the text comes back unchanged.
// Otherwise the "&" marks are dropped and the text is looked up as a source text; a text already
// in another language (the one shown before the last switch, or any language of the folder) is led
// back to its source text first. A text without a translation comes back as its source text, and a
// text no dictionary knows comes back without its "&" marks.
QString Translate(const QString &Text);
// Translate, but nothing when no dictionary knows the text (for re-translating controls whose text
// may be data, where the "&" marks must stay).
std::optional<QString> TranslateKnown(const QString &Text);
// FormatMessage of the translated template: "%s", "%d", "%g" and "%%" filled in order, after the
// plural forms the translation chose for its numbers (ChoosePluralForms).
QString TranslateFormat(const QString &Format, std::initializer_list<TFormatArg> Args);
QString TranslateFormat(const QString &Format, const QList<TFormatArg> &Args);

// Reverse lookups: the source text of a translated text; empty when none is found.
QString FindSourceText(const TLanguageDictionary *Dictionary, const QString &Text);
QString FindSourceTextInAllLanguages(const QString &Text);

// The dictionaries as they stand (null before the first load).
const TLanguageDictionary *CurrentDictionary();
const TLanguageDictionary *PreviousDictionary();
// Frees both dictionaries; texts then pass unchanged again (program end, tests).
void UnloadLanguage();

} // namespace Quorvik
