#include "Localization.h"

#include "AppPaths.h"
#include "IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

namespace Quorvik {

namespace {

const QString FallbackLanguageFile = QStringLiteral("Russian.lng");
const QString SettingsSection = QStringLiteral("Interface");
const QString SettingsKey = QStringLiteral("Language");
const QString LanguagePrefix = QStringLiteral("language=");

// Latin letters folded to lower case, everything else kept: the comparison the language files
// use for file names, display-name lines and reverse lookups.
QString FoldLatin(const QString &Text)
{
    QString folded = Text;
    for (QChar &c : folded)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return folded;
}

int CompareLatinInsensitive(const QString &Left, const QString &Right)
{
    return FoldLatin(Left).compare(FoldLatin(Right), Qt::CaseSensitive);
}

bool StartsWithLanguagePrefix(const QString &TrimmedLine)
{
    return FoldLatin(TrimmedLine.left(LanguagePrefix.size())) == LanguagePrefix;
}

QString WithoutAccelerators(const QString &Text)
{
    QString key = Text;
    key.remove(QLatin1Char('&'));
    return key;
}

bool ReadUtf8Lines(const QString &Path, QString &Text)
{
    QFile file(Path);
    if (!QFileInfo(Path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    Text = QString::fromUtf8(bytes);
    return true;
}

QStringList SplitLines(const QString &Text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = Text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString DisplayNameFromText(const QString &Text, const QString &Default)
{
    for (const QString &line : SplitLines(Text)) {
        const QString trimmed = line.trimmed();
        if (StartsWithLanguagePrefix(trimmed))
            return trimmed.mid(LanguagePrefix.size()).trimmed();
    }
    return Default;
}

// The language files of the folder as last read. Reading every file on each reverse lookup would
// make a text no dictionary knows cost a pass over the whole folder; the files are read again only
// when the folder's listing, a size or a modification time changes, so the answers stay the same.
struct TLanguageFile
{
    TQuorvikLanguageInfo Info;
    bool Readable = false;
    TLanguageDictionary Dictionary;
};

struct TFileStamp
{
    QString Path;
    qint64 Size = 0;
    QDateTime Modified;
    bool operator==(const TFileStamp &) const = default;
};

struct TLanguageFolderCache
{
    QString Folder;
    std::vector<TFileStamp> Stamps;
    std::vector<TLanguageFile> Files;
};

struct TLocalizationState
{
    std::unique_ptr<TLanguageDictionary> Current;
    std::unique_ptr<TLanguageDictionary> Previous;
    QString CurrentFile = FallbackLanguageFile;
    TLanguageFolderCache Cache;
};

TLocalizationState &State()
{
    static TLocalizationState state;
    return state;
}

// The exchange sort of the language list: the order of names equal without regard to case is the
// one this sort gives.
void SortByFileName(std::vector<TFileStamp> &Stamps)
{
    for (size_t i = 0; i < Stamps.size(); ++i)
        for (size_t k = i + 1; k < Stamps.size(); ++k)
            if (CompareLatinInsensitive(QFileInfo(Stamps[i].Path).fileName(), QFileInfo(Stamps[k].Path).fileName()) > 0)
                std::swap(Stamps[i], Stamps[k]);
}

const std::vector<TLanguageFile> &LanguageFiles()
{
    TLanguageFolderCache &cache = State().Cache;
    const QString folder = LanguageFolder();
    std::vector<TFileStamp> stamps;
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral("*.lng")}, QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo &entry : entries)
        stamps.push_back({entry.absoluteFilePath(), entry.size(), entry.lastModified()});
    SortByFileName(stamps);
    if (cache.Folder == folder && cache.Stamps == stamps)
        return cache.Files;

    cache.Folder = folder;
    cache.Stamps = stamps;
    cache.Files.clear();
    for (const TFileStamp &stamp : stamps) {
        const QFileInfo info(stamp.Path);
        TLanguageFile file;
        file.Info.FileName = info.fileName();
        QString text;
        file.Readable = ReadUtf8Lines(stamp.Path, text);
        file.Info.DisplayName = DisplayNameFromText(file.Readable ? text : QString(), info.completeBaseName());
        if (file.Readable)
            file.Dictionary = TLanguageDictionary::FromText(text);
        cache.Files.push_back(std::move(file));
    }
    return cache.Files;
}

} // namespace

TLanguageDictionary TLanguageDictionary::FromText(const QString &Text)
{
    TLanguageDictionary dictionary;
    QString text = Text;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    for (const QString &line : SplitLines(text)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const int index = static_cast<int>(dictionary.FEntries.size());
        const QString name = line.left(equals);
        QString value = line.mid(equals + 1);
        // A translation must take the arguments its source text takes, in the same order; one
        // that does not (a "%g" turned into "%d") is no translation and the source text is shown.
        if (TemplatePlaceholders(value) != TemplatePlaceholders(name))
            value.clear();
        dictionary.FEntries.emplace_back(name, value);
        const auto &entry = dictionary.FEntries.back();
        if (!dictionary.FFirstByName.contains(entry.first))
            dictionary.FFirstByName.insert(entry.first, index);
        const QString exactValue = WithoutAccelerators(entry.second);
        if (!dictionary.FFirstByValue.contains(exactValue))
            dictionary.FFirstByValue.insert(exactValue, index);
        const QString foldedValue = FoldLatin(exactValue);
        if (!dictionary.FFirstByFoldedValue.contains(foldedValue))
            dictionary.FFirstByFoldedValue.insert(foldedValue, index);
    }
    return dictionary;
}

bool TLanguageDictionary::LoadFromFile(const QString &Path, TLanguageDictionary &Dictionary)
{
    QString text;
    if (!ReadUtf8Lines(Path, text)) {
        Dictionary = TLanguageDictionary();
        return false;
    }
    Dictionary = FromText(text);
    return true;
}

QString TLanguageDictionary::Value(const QString &Name) const
{
    const auto found = FFirstByName.constFind(Name);
    return found == FFirstByName.cend() ? QString() : FEntries[*found].second;
}

QString TLanguageDictionary::FindName(const QString &Text) const
{
    const QString key = WithoutAccelerators(Text);
    if (key.isEmpty())
        return {};
    // "Improved" and "improved" may translate two source texts; the one written exactly so wins.
    if (const auto exact = FFirstByValue.constFind(key); exact != FFirstByValue.cend())
        return FEntries[*exact].first;
    const auto found = FFirstByFoldedValue.constFind(FoldLatin(key));
    return found == FFirstByFoldedValue.cend() ? QString() : FEntries[*found].first;
}

QString LanguageFolderFor(const QString &ProgramFolder)
{
    const QDir program(ProgramFolder);
    for (const QString &candidate :
         {QStringLiteral("lang"), QStringLiteral("../lang"), QStringLiteral("../../../lang")}) {
        const QString path = QDir::cleanPath(program.absoluteFilePath(candidate));
        if (QFileInfo(path).isDir())
            return path;
    }
    return QDir::cleanPath(program.absoluteFilePath(QStringLiteral("lang")));
}

QString LanguageFolder()
{
    const QString configured = qEnvironmentVariable("QUORVIK_LANG_DIR");
    if (!configured.isEmpty())
        return QDir::cleanPath(configured);
    return LanguageFolderFor(ProgramFolder());
}

QString InterfaceSettingsPath()
{
    return SettingsFilePath();
}

QString ReadLanguageDisplayName(const QString &Path)
{
    const QString fallback = QFileInfo(Path).completeBaseName();
    QString text;
    if (!ReadUtf8Lines(Path, text))
        return fallback;
    return DisplayNameFromText(text, fallback);
}

QList<TQuorvikLanguageInfo> ListLanguages()
{
    QList<TQuorvikLanguageInfo> languages;
    for (const TLanguageFile &file : LanguageFiles())
        languages << file.Info;
    return languages;
}

bool LoadLanguage(const QString &FileName)
{
    TLocalizationState &state = State();
    if (!state.Current)
        state.Current = std::make_unique<TLanguageDictionary>();
    if (!state.Previous)
        state.Previous = std::make_unique<TLanguageDictionary>();
    *state.Previous = std::move(*state.Current);
    *state.Current = TLanguageDictionary();

    const QDir folder(LanguageFolder());
    QString path = folder.filePath(QFileInfo(FileName).fileName());
    if (!QFileInfo(path).isFile())
        path = folder.filePath(FallbackLanguageFile);
    if (!QFileInfo(path).isFile())
        return false;
    if (!TLanguageDictionary::LoadFromFile(path, *state.Current))
        return false;
    state.CurrentFile = QFileInfo(path).fileName();
    return true;
}

QString DefaultLanguageFileFor(QLocale::Language InterfaceLanguage)
{
    switch (InterfaceLanguage) {
    case QLocale::German:
        return QStringLiteral("German.lng");
    case QLocale::English:
        return QStringLiteral("English.lng");
    case QLocale::Spanish:
        return QStringLiteral("Spanish.lng");
    case QLocale::French:
        return QStringLiteral("French.lng");
    case QLocale::Hebrew:
        return QStringLiteral("Hebrew.lng");
    case QLocale::Italian:
        return QStringLiteral("Italian.lng");
    case QLocale::Portuguese:
        return QStringLiteral("Portuguese.lng");
    // One primary language on the systems these files were named after.
    case QLocale::Serbian:
    case QLocale::Croatian:
    case QLocale::Bosnian:
        return QStringLiteral("Serbian.lng");
    case QLocale::Kazakh:
        return QStringLiteral("Kazakh.lng");
    default:
        return FallbackLanguageFile;
    }
}

QString DefaultLanguageFile()
{
    return DefaultLanguageFileFor(QLocale::system().language());
}

QString InitLanguage()
{
    return InitLanguage(QLocale::system().language());
}

QString InitLanguage(QLocale::Language InterfaceLanguage)
{
    QString name;
    if (QFileInfo::exists(InterfaceSettingsPath()))
        name = TIniFile::Load(InterfaceSettingsPath()).Value(SettingsSection, SettingsKey);
    if (name.isEmpty())
        name = DefaultLanguageFileFor(InterfaceLanguage);
    if (LoadLanguage(name))
        return CurrentLanguageFile();
    LoadLanguage(FallbackLanguageFile);
    return FallbackLanguageFile;
}

bool SaveLanguageChoice(const QString &FileName)
{
    try {
        TIniFile settings = TIniFile::Load(InterfaceSettingsPath());
        settings.SetValue(SettingsSection, SettingsKey, QFileInfo(FileName).fileName());
        settings.Save(InterfaceSettingsPath());
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QString CurrentLanguageFile()
{
    return State().CurrentFile;
}

QLocale::Language LanguageOfFile(const QString &LanguageFile)
{
    const QString name = QFileInfo(LanguageFile).completeBaseName();
    for (int value = QLocale::C + 1; value <= QLocale::LastLanguage; ++value) {
        const auto language = QLocale::Language(value);
        if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0)
            return language;
    }
    return QLocale::AnyLanguage;
}

QLocale InterfaceLocale()
{
    const QLocale::Language language = LanguageOfFile(CurrentLanguageFile());
    if (language == QLocale::AnyLanguage || language == QLocale().language())
        return QLocale();
    return QLocale(language);
}

std::optional<QString> TranslateKnown(const QString &Text)
{
    const TLocalizationState &state = State();
    if (Text.isEmpty() || !state.Current)
        return Text;
    const QString key = WithoutAccelerators(Text);
    if (key.isEmpty())
        return key;
    const QString direct = state.Current->Value(key);
    if (!direct.isEmpty())
        return direct;

    QString source = FindSourceText(state.Previous.get(), key);
    if (source.isEmpty())
        source = FindSourceTextInAllLanguages(key);
    if (source.isEmpty())
        return std::nullopt;
    // A text of another language whose source the current language does not translate is shown as
    // that source, so that switching back to Russian (whose file needs no entries) restores it.
    const QString translated = state.Current->Value(source);
    return translated.isEmpty() ? source : translated;
}

QString Translate(const QString &Text)
{
    const std::optional<QString> known = TranslateKnown(Text);
    return known ? *known : WithoutAccelerators(Text);
}

QString TranslateFormat(const QString &Format, std::initializer_list<TFormatArg> Args)
{
    return TranslateFormat(Format, QList<TFormatArg>(Args));
}

QString TranslateFormat(const QString &Format, const QList<TFormatArg> &Args)
{
    return FormatMessage(ChoosePluralForms(Translate(Format), Args), Args);
}

QString FindSourceText(const TLanguageDictionary *Dictionary, const QString &Text)
{
    return Dictionary ? Dictionary->FindName(Text) : QString();
}

QString FindSourceTextInAllLanguages(const QString &Text)
{
    for (const TLanguageFile &file : LanguageFiles()) {
        if (!file.Readable)
            continue;
        const QString source = FindSourceText(&file.Dictionary, Text);
        if (!source.isEmpty())
            return source;
    }
    return {};
}

const TLanguageDictionary *CurrentDictionary()
{
    return State().Current.get();
}

const TLanguageDictionary *PreviousDictionary()
{
    return State().Previous.get();
}

void UnloadLanguage()
{
    TLocalizationState &state = State();
    state.Current.reset();
    state.Previous.reset();
    state.CurrentFile = FallbackLanguageFile;
}

} // namespace Quorvik
