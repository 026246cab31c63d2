#include "model/IniFile.h"
#include "model/Localization.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Quorvik;
using QuorvikTest::WriteAll;

namespace {

// A language folder and a per-user data folder of their own, and no language loaded.
class Localization : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FRoot.isValid());
        FSavedLanguageFolder = qgetenv("QUORVIK_LANG_DIR");
        FSavedUserFolder = qgetenv("LOCALAPPDATA");
        QDir(FRoot.path()).mkpath(QStringLiteral("lang"));
        qputenv("QUORVIK_LANG_DIR", LanguagePath(QString()).toUtf8());
        qputenv("LOCALAPPDATA", FRoot.filePath(QStringLiteral("appdata")).toUtf8());
        UnloadLanguage();
    }

    void TearDown() override
    {
        UnloadLanguage();
        Restore("QUORVIK_LANG_DIR", FSavedLanguageFolder);
        Restore("LOCALAPPDATA", FSavedUserFolder);
    }

    static void Restore(const char *Name, const QByteArray &Value)
    {
        if (Value.isNull())
            qunsetenv(Name);
        else
            qputenv(Name, Value);
    }

    QString LanguagePath(const QString &FileName) const { return FRoot.filePath(QStringLiteral("lang/") + FileName); }

    void WriteLanguage(const QString &FileName, const QString &Text) const
    {
        WriteAll(LanguagePath(FileName), Text.toUtf8());
    }

    QString SettingsPath() const { return FRoot.filePath(QStringLiteral("appdata/Velinor/Quorvik/settings.ini")); }

    // The three languages of the switching tests: Russian needs no entries.
    void WriteThreeLanguages() const
    {
        WriteLanguage(QStringLiteral("Russian.lng"), QStringLiteral("language=Русский\n"));
        WriteLanguage(QStringLiteral("English.lng"),
                      QStringLiteral("language=English\nФайл=File\nПравка=Edit\nОткрыть...=&Open...\n"));
        WriteLanguage(QStringLiteral("German.lng"), QStringLiteral("language=Deutsch\nФайл=Datei\n"));
    }

    QTemporaryDir FRoot;
    QByteArray FSavedLanguageFolder;
    QByteArray FSavedUserFolder;
};

} // namespace

TEST(LanguageDictionary, EntryLines)
{
    const TLanguageDictionary dictionary = TLanguageDictionary::FromText(
        QStringLiteral("\uFEFFlanguage=Deutsch\r\nФайл=Datei\r\nФайл=Zweite\r\nПустой=\r\nРавно=a=b\r\nбез знака\r\n"
                       " Пробел = x \rОткрыть...=&Öffnen...\nПоследняя=Letzte"));
    struct TCase
    {
        const char *Name;
        const char *Value;
        const char *Why;
    };
    const TCase cases[] = {
        {"language", "Deutsch", "a byte-order mark is not part of the first name"},
        {"Файл", "Datei", "the first line with a source text wins"},
        {"Пустой", "", "an empty translation"},
        {"Равно", "a=b", "everything after the first \"=\" is the translation"},
        {" Пробел ", " x ", "nothing is trimmed around the \"=\""},
        {"Пробел", "", "names are compared exactly"},
        {"файл", "", "names are case-sensitive"},
        {"Последняя", "Letzte", "CR alone breaks lines, and a last line without a break counts"},
        {"без знака", "", "a line without \"=\" is no entry"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(dictionary.Value(QString::fromUtf8(c.Name)), QString::fromUtf8(c.Value)) << c.Why;
    EXPECT_EQ(dictionary.Count(), 8);

    // Reverse lookups fold Latin letters only.
    EXPECT_EQ(dictionary.FindName(QStringLiteral("DATEI")), QStringLiteral("Файл"));
    EXPECT_EQ(dictionary.FindName(QStringLiteral("Zweite")), QStringLiteral("Файл"));
    EXPECT_EQ(dictionary.FindName(QStringLiteral("Öffnen...")), QStringLiteral("Открыть..."))
        << "a shown text has lost the marks its translation carries";
    const TLanguageDictionary cyrillic = TLanguageDictionary::FromText(QStringLiteral("Ключ=значение\n"));
    EXPECT_EQ(cyrillic.FindName(QStringLiteral("значение")), QStringLiteral("Ключ"));
    EXPECT_TRUE(cyrillic.FindName(QStringLiteral("ЗНАЧЕНИЕ")).isEmpty());
    const TLanguageDictionary twoCases =
        TLanguageDictionary::FromText(QStringLiteral("Улучшенный=Improved\nулучшенный=improved\n"));
    EXPECT_EQ(twoCases.FindName(QStringLiteral("improved")), QStringLiteral("улучшенный"))
        << "a value written exactly so wins over an earlier one that differs in case";
    EXPECT_EQ(twoCases.FindName(QStringLiteral("IMPROVED")), QStringLiteral("Улучшенный"));
    EXPECT_TRUE(dictionary.FindName(QString()).isEmpty()) << "an empty text has no source, not the empty value";
    EXPECT_TRUE(FindSourceText(nullptr, QStringLiteral("Datei")).isEmpty());
}

TEST_F(Localization, DisplayNames)
{
    struct TCase
    {
        const char *FileName;
        QByteArray Bytes;
        const char *DisplayName;
    };
    const TCase cases[] = {
        {"a.lng", "Файл=Datei\nlanguage=Deutsch\n", "Deutsch"},
        {"b.lng", "  LANGUAGE=  Español  \nlanguage=Other\n", "Español"},
        {"c.lng", "\xEF\xBB\xBFlanguage=English\r\n", "English"},
        {"d.lng", "language=\n", ""},
        {"e.lng", "language =Spaced\nФайл=File\n", "e"},
        {"f.lng", "", "f"},
    };
    for (const TCase &c : cases) {
        WriteAll(LanguagePath(QString::fromUtf8(c.FileName)), c.Bytes);
        EXPECT_EQ(ReadLanguageDisplayName(LanguagePath(QString::fromUtf8(c.FileName))),
                  QString::fromUtf8(c.DisplayName))
            << c.FileName;
    }
    EXPECT_EQ(ReadLanguageDisplayName(LanguagePath(QStringLiteral("Missing.lng"))), QStringLiteral("Missing"));
}

TEST_F(Localization, ListLanguagesSortsFilesOnly)
{
    WriteLanguage(QStringLiteral("b.lng"), QStringLiteral("language=Bee\n"));
    WriteLanguage(QStringLiteral("A.lng"), QStringLiteral("Файл=File\n"));
    WriteLanguage(QStringLiteral("c.LNG"), QStringLiteral("language=\n"));
    WriteLanguage(QStringLiteral("notes.txt"), QStringLiteral("language=Notes\n"));
    QDir(LanguagePath(QString())).mkdir(QStringLiteral("folder.lng"));

    const QList<TQuorvikLanguageInfo> languages = ListLanguages();
    ASSERT_EQ(languages.size(), 3);
    EXPECT_EQ(languages[0].FileName, QStringLiteral("A.lng"));
    EXPECT_EQ(languages[0].DisplayName, QStringLiteral("A"));
    EXPECT_EQ(languages[1].FileName, QStringLiteral("b.lng"));
    EXPECT_EQ(languages[1].DisplayName, QStringLiteral("Bee"));
    EXPECT_EQ(languages[2].FileName, QStringLiteral("c.LNG"));
    EXPECT_EQ(languages[2].DisplayName, QString()) << "an empty language line lists an empty display name";

    // A file changed since the last listing is read again.
    WriteLanguage(QStringLiteral("b.lng"), QStringLiteral("language=Bienen, neu geschrieben\n"));
    EXPECT_EQ(ListLanguages()[1].DisplayName, QStringLiteral("Bienen, neu geschrieben"));
}

TEST_F(Localization, TranslateAndFormat)
{
    EXPECT_EQ(Translate(QStringLiteral("&Файл")), QStringLiteral("&Файл")) << "before any load texts pass unchanged";
    EXPECT_EQ(CurrentDictionary(), nullptr);

    WriteLanguage(QStringLiteral("Russian.lng"), QStringLiteral("language=Русский\n"));
    WriteLanguage(QStringLiteral("English.lng"),
                  QStringLiteral("language=English\nФайл=File\nОткрыть...=&Open...\nПусто=\n"
                                 "Сохранено %d из %d=Saved %d of %d\n"
                                 "Исходный: %s    От исходного: %s%%=Source: %s    Of the source: %s%%\n"));
    ASSERT_TRUE(LoadLanguage(QStringLiteral("English.lng")));
    EXPECT_EQ(CurrentLanguageFile(), QStringLiteral("English.lng"));

    struct TCase
    {
        const char *Text;
        const char *Shown;
    };
    const TCase cases[] = {
        {"&Файл", "File"}, // accelerator marks are not part of the source text
        {"Файл", "File"},
        {"Открыть...", "&Open..."},    // a translation keeps its own marks
        {"Пусто", "Пусто"},            // an empty translation counts as missing
        {"&Неизвестно", "Неизвестно"}, // unknown everywhere: the text without its marks
        {"", ""},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(Translate(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Shown)) << c.Text;

    EXPECT_FALSE(TranslateKnown(QStringLiteral("&Неизвестно")).has_value());
    EXPECT_EQ(TranslateKnown(QStringLiteral("&Файл")), QStringLiteral("File"));

    EXPECT_EQ(TranslateFormat(QStringLiteral("Сохранено %d из %d"), {3, 12}), QStringLiteral("Saved 3 of 12"));
    EXPECT_EQ(TranslateFormat(QStringLiteral("Исходный: %s    От исходного: %s%%"),
                              {QStringLiteral("0,25"), QStringLiteral("87,5")}),
              QStringLiteral("Source: 0,25    Of the source: 87,5%"));
    EXPECT_EQ(TranslateFormat(QStringLiteral("Осталось %d"), {7}), QStringLiteral("Осталось 7"))
        << "an unknown template is filled as it stands";
}

TEST_F(Localization, TranslationsChoosePluralForms)
{
    WriteLanguage(QStringLiteral("English.lng"),
                  QStringLiteral("language=English\n%d в слое × %d сл.=%d per layer × %d {layer|layers}\n"));
    // Before any load, and in Russian (whose file has no entries), the texts stand as written.
    EXPECT_EQ(TranslateFormat(QStringLiteral("%d в слое × %d сл."), {4, 1}), QStringLiteral("4 в слое × 1 сл."));

    ASSERT_TRUE(LoadLanguage(QStringLiteral("English.lng")));
    EXPECT_EQ(TranslateFormat(QStringLiteral("%d в слое × %d сл."), {4, 1}), QStringLiteral("4 per layer × 1 layer"));
    EXPECT_EQ(TranslateFormat(QStringLiteral("%d в слое × %d сл."), {1, 6}), QStringLiteral("1 per layer × 6 layers"));
}

TEST_F(Localization, TranslationsWithOtherPlaceholdersAreIgnored)
{
    WriteAll(LanguagePath(QStringLiteral("Test.lng")),
             QuorvikTest::ReadAll(QuorvikTest::SourceDir() + "/tests/data/fixtures/lang-percent-d.lng") +
                 "Масса %g г, %s=%s: %g g\nСлой %d=%d. layer\nОт исходного: %s%%=Of the source: %s %%\n");
    ASSERT_TRUE(LoadLanguage(QStringLiteral("Test.lng")));
    // "%g" turned into "%d": the source text is shown, whatever the value.
    EXPECT_EQ(TranslateFormat(QStringLiteral("Исходный ящик: %g × %g × %g мм"), {1e300, 250.5, 3.0}),
              FormatMessage(QStringLiteral("Исходный ящик: %g × %g × %g мм"), {1e300, 250.5, 3.0}));
    EXPECT_EQ(Translate(QStringLiteral("Масса %g г, %s")), QStringLiteral("Масса %g г, %s")) << "swapped order";
    EXPECT_EQ(Translate(QStringLiteral("Слой %d")), QStringLiteral("%d. layer"));
    EXPECT_EQ(Translate(QStringLiteral("От исходного: %s%%")), QStringLiteral("Of the source: %s %%"));
}

TEST_F(Localization, SwitchingLanguagesFindsTheSourceText)
{
    WriteThreeLanguages();
    ASSERT_TRUE(LoadLanguage(QStringLiteral("Russian.lng")));
    ASSERT_TRUE(LoadLanguage(QStringLiteral("English.lng")));
    ASSERT_TRUE(LoadLanguage(QStringLiteral("German.lng")));
    ASSERT_NE(PreviousDictionary(), nullptr);
    EXPECT_EQ(PreviousDictionary()->Value(QStringLiteral("Файл")), QStringLiteral("File"));

    // A caption still showing English: the English line gives the source, the German line its text.
    EXPECT_EQ(Translate(QStringLiteral("File")), QStringLiteral("Datei"));
    EXPECT_EQ(Translate(QStringLiteral("FILE")), QStringLiteral("Datei")) << "Latin letters without regard to case";
    EXPECT_EQ(Translate(QStringLiteral("&Open...")), QStringLiteral("Открыть..."))
        << "German has no entry: the source text is shown, not the English one";
    EXPECT_EQ(FindSourceText(PreviousDictionary(), QStringLiteral("Edit")), QStringLiteral("Правка"));

    // Back to Russian, whose file has no entries: the previous language leads to the source text.
    ASSERT_TRUE(LoadLanguage(QStringLiteral("Russian.lng")));
    EXPECT_EQ(Translate(QStringLiteral("Datei")), QStringLiteral("Файл"));
    // English is neither current nor previous: only the files of the folder know it.
    EXPECT_EQ(FindSourceText(PreviousDictionary(), QStringLiteral("Edit")), QString());
    EXPECT_EQ(FindSourceTextInAllLanguages(QStringLiteral("Edit")), QStringLiteral("Правка"));
    EXPECT_EQ(Translate(QStringLiteral("Edit")), QStringLiteral("Правка"));
    EXPECT_EQ(Translate(QStringLiteral("Файл")), QStringLiteral("Файл"));
    EXPECT_EQ(FindSourceTextInAllLanguages(QStringLiteral("Nirgends")), QString());
}

TEST_F(Localization, MissingFilesFallBackToRussian)
{
    WriteThreeLanguages();
    EXPECT_TRUE(LoadLanguage(QStringLiteral("Klingon.lng")));
    EXPECT_EQ(CurrentLanguageFile(), QStringLiteral("Russian.lng"));
    EXPECT_TRUE(LoadLanguage(QStringLiteral("/somewhere/else/English.lng"))) << "only the file-name part counts";
    EXPECT_EQ(CurrentLanguageFile(), QStringLiteral("English.lng"));
    EXPECT_EQ(Translate(QStringLiteral("Файл")), QStringLiteral("File"));

    QFile::remove(LanguagePath(QStringLiteral("Russian.lng")));
    EXPECT_FALSE(LoadLanguage(QStringLiteral("Klingon.lng")));
    EXPECT_EQ(CurrentLanguageFile(), QStringLiteral("English.lng")) << "a failed load names no other file";
    ASSERT_NE(CurrentDictionary(), nullptr);
    EXPECT_TRUE(CurrentDictionary()->IsEmpty());
    EXPECT_EQ(Translate(QStringLiteral("&Вид")), QStringLiteral("Вид"));
    EXPECT_EQ(Translate(QStringLiteral("File")), QStringLiteral("Файл"))
        << "with an empty dictionary the window falls back to its Russian source texts";
}

TEST_F(Localization, InitLanguageReadsTheSettingsFile)
{
    struct TCase
    {
        const char *Setting; // nullptr: no settings file
        QLocale::Language Interface;
        bool WithKazakh;
        const char *Loaded;
    };
    const TCase cases[] = {
        {nullptr, QLocale::Kazakh, true, "Kazakh.lng"},    {nullptr, QLocale::Kazakh, false, "Russian.lng"},
        {nullptr, QLocale::Japanese, true, "Russian.lng"}, {"English.lng", QLocale::Kazakh, true, "English.lng"},
        {"", QLocale::English, false, "English.lng"},      {"Missing.lng", QLocale::English, false, "Russian.lng"},
    };
    WriteThreeLanguages();
    for (const TCase &c : cases) {
        QFile::remove(SettingsPath());
        if (c.Setting) {
            TIniFile settings;
            settings.SetValue(QStringLiteral("Interface"), QStringLiteral("Language"), QString::fromUtf8(c.Setting));
            settings.Save(SettingsPath());
        }
        QFile::remove(LanguagePath(QStringLiteral("Kazakh.lng")));
        if (c.WithKazakh)
            WriteLanguage(QStringLiteral("Kazakh.lng"), QStringLiteral("language=Қазақша\nФайл=Файл (kk)\n"));
        EXPECT_EQ(InitLanguage(c.Interface), QString::fromUtf8(c.Loaded)) << (c.Setting ? c.Setting : "no settings");
        EXPECT_EQ(CurrentLanguageFile(), QString::fromUtf8(c.Loaded));
    }

    // The choice is remembered as a file name in section Interface.
    EXPECT_EQ(InterfaceSettingsPath(), SettingsPath());
    QFile::remove(SettingsPath());
    ASSERT_TRUE(SaveLanguageChoice(QStringLiteral("/elsewhere/German.lng")));
    EXPECT_EQ(TIniFile::Load(SettingsPath()).Value(QStringLiteral("Interface"), QStringLiteral("Language")),
              QStringLiteral("German.lng"));
    EXPECT_EQ(InitLanguage(QLocale::English), QStringLiteral("German.lng"));
    EXPECT_EQ(Translate(QStringLiteral("Файл")), QStringLiteral("Datei"));

    // Saving the choice changes that one line: the other settings and the comments stay.
    const QByteArray handWritten =
        "; the plant's settings\n" +
        QuorvikTest::ReadAll(QuorvikTest::SourceDir() + "/tests/data/fixtures/settings/settings.ini");
    WriteAll(SettingsPath(), handWritten);
    ASSERT_TRUE(SaveLanguageChoice(QStringLiteral("German.lng")));
    EXPECT_EQ(QuorvikTest::ReadAll(SettingsPath()), QByteArray(handWritten).replace("English.lng", "German.lng"));

    // Without any language file the program still starts, in its own texts.
    for (const QString &name : QDir(LanguagePath(QString())).entryList({QStringLiteral("*.lng")}, QDir::Files))
        QFile::remove(LanguagePath(name));
    EXPECT_EQ(InitLanguage(QLocale::English), QStringLiteral("Russian.lng"));
    EXPECT_EQ(Translate(QStringLiteral("&Файл")), QStringLiteral("Файл"));
}

TEST(LanguageDefaults, InterfaceLanguageChoosesTheFile)
{
    const std::pair<QLocale::Language, const char *> cases[] = {
        {QLocale::German, "German.lng"},         {QLocale::English, "English.lng"}, {QLocale::Spanish, "Spanish.lng"},
        {QLocale::French, "French.lng"},         {QLocale::Hebrew, "Hebrew.lng"},   {QLocale::Italian, "Italian.lng"},
        {QLocale::Portuguese, "Portuguese.lng"}, {QLocale::Serbian, "Serbian.lng"}, {QLocale::Croatian, "Serbian.lng"},
        {QLocale::Kazakh, "Kazakh.lng"},         {QLocale::Russian, "Russian.lng"}, {QLocale::Ukrainian, "Russian.lng"},
        {QLocale::Japanese, "Russian.lng"},
    };
    for (const auto &[language, file] : cases)
        EXPECT_EQ(DefaultLanguageFileFor(language), QString::fromUtf8(file))
            << QLocale::languageToString(language).toStdString();
}

TEST(LanguageDefaults, LanguageFolderBesideOrAboveTheProgram)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    const QString program = root.filePath(QStringLiteral("a/b/c/bin"));
    dir.mkpath(QStringLiteral("a/b/c/bin"));
    EXPECT_EQ(LanguageFolderFor(program), program + QStringLiteral("/lang")) << "none exists";
    dir.mkpath(QStringLiteral("a/lang"));
    EXPECT_EQ(LanguageFolderFor(program), root.filePath(QStringLiteral("a/lang")));
    dir.mkpath(QStringLiteral("a/b/c/lang"));
    EXPECT_EQ(LanguageFolderFor(program), root.filePath(QStringLiteral("a/b/c/lang")));
    dir.mkpath(QStringLiteral("a/b/c/bin/lang"));
    EXPECT_EQ(LanguageFolderFor(program), program + QStringLiteral("/lang"));
}
