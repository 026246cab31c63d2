// The shipped language files against the program's own texts.
//
// Which texts count as fixed texts of the program (the rule of LanguageFilesTest.EnglishHasEveryFixedText):
//  - every string literal with Cyrillic letters inside the parentheses of a Translate(...) or
//    TranslateFormat(...) call, in any source file;
//  - every string literal with Cyrillic letters in the files that hold nothing but shown texts: every
//    source file under src/ui/, src/pagelogic/ and src/output/ (whatever room inside them it moves to),
//    the text tables of the task model (Models.cpp), the project reader's messages (ProjectIO.cpp),
//    and the transport checks and search messages of src/search (TransportChecks.cpp,
//    TransportTexts.cpp, StandardSearch.cpp, RandomSearch.cpp), less the few files named as data in
//    HoldsOnlyShownTexts;
//  - the step titles and descriptions and the product type names, asked from the model itself.
// Comments are skipped, adjacent literals are joined as the compiler joins them, and a literal on a
// line whose comment contains the word "untranslated" is data, not a text.

#include "model/Localization.h"
#include "model/Models.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace Quorvik;

namespace {

struct TSourceLiteral
{
    QString Text;
    int Line = 0;
    bool InTranslateCall = false;
    bool MarkedUntranslated = false;
};

bool HasCyrillic(const QString &Text)
{
    for (const QChar c : Text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    return false;
}

bool IsIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QChar Unescape(QChar c)
{
    switch (c.unicode()) {
    case 'n':
        return QLatin1Char('\n');
    case 't':
        return QLatin1Char('\t');
    case 'r':
        return QLatin1Char('\r');
    case '0':
        return QChar(0);
    default:
        return c; // \" \' \\ \?
    }
}

// The string literals of a C++ source, with whether a Translate or TranslateFormat call encloses
// them. Adjacent literals (only spaces or comments between them) are one literal.
std::vector<TSourceLiteral> ScanLiterals(const QString &Source)
{
    std::vector<TSourceLiteral> literals;
    QStringList lines = Source.split(QLatin1Char('\n'));
    QList<QString> callStack; // the identifier before each open parenthesis
    QString lastIdentifier;
    bool joinNext = false; // the previous token was a literal
    int line = 1;
    const qsizetype n = Source.size();
    auto markedUntranslated = [&lines](int Line) {
        const QString &text = lines.value(Line - 1);
        const qsizetype comment = text.indexOf(QLatin1String("//"));
        return comment >= 0 && text.mid(comment).contains(QLatin1String("untranslated"));
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = Source[i];
        if (c == QLatin1Char('\n')) {
            ++line;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (Source.mid(i, 2) == QLatin1String("//")) {
            while (i < n && Source[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (Source.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = Source.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            line += static_cast<int>(Source.mid(i, stop - i).count(QLatin1Char('\n')));
            i = stop;
            continue;
        }
        // Raw string literals are not used for texts; skip them whole.
        if (c == QLatin1Char('R') && Source.mid(i + 1, 1) == QLatin1String("\"")) {
            const qsizetype open = Source.indexOf(QLatin1Char('('), i);
            const QString delimiter = QLatin1Char(')') + Source.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const qsizetype end = Source.indexOf(delimiter, open);
            const qsizetype stop = end < 0 ? n : end + delimiter.size();
            line += static_cast<int>(Source.mid(i, stop - i).count(QLatin1Char('\n')));
            i = stop;
            joinNext = false;
            continue;
        }
        if (c == QLatin1Char('"')) {
            QString text;
            const int startLine = line;
            for (++i; i < n && Source[i] != QLatin1Char('"'); ++i) {
                if (Source[i] == QLatin1Char('\\') && i + 1 < n)
                    text += Unescape(Source[++i]);
                else
                    text += Source[i];
            }
            ++i;
            const bool inCall =
                callStack.contains(QLatin1String("Translate")) || callStack.contains(QLatin1String("TranslateFormat"));
            if (joinNext && !literals.empty()) {
                literals.back().Text += text;
                literals.back().MarkedUntranslated |= markedUntranslated(startLine);
            } else {
                literals.push_back({text, startLine, inCall, markedUntranslated(startLine)});
            }
            joinNext = true;
            lastIdentifier.clear();
            continue;
        }
        if (c == QLatin1Char('\'')) {
            for (++i; i < n && Source[i] != QLatin1Char('\''); ++i)
                if (Source[i] == QLatin1Char('\\'))
                    ++i;
            ++i;
            joinNext = false;
            continue;
        }
        if (IsIdentifierChar(c)) {
            const qsizetype start = i;
            // Numbers may carry digit separators (10'000), which are no character literals.
            const bool number = c.isDigit();
            while (i < n && (IsIdentifierChar(Source[i]) || (number && Source[i] == QLatin1Char('\'') && i + 1 < n &&
                                                             Source[i + 1].isLetterOrNumber())))
                ++i;
            const QString word = Source.mid(start, i - start);
            // u8"", u"", L"" prefixes belong to the literal that follows.
            const bool prefix = (word == QLatin1String("u8") || word == QLatin1String("u") ||
                                 word == QLatin1String("L") || word == QLatin1String("U")) &&
                                i < n && Source[i] == QLatin1Char('"');
            if (!prefix) {
                lastIdentifier = word;
                joinNext = false;
            }
            continue;
        }
        if (c == QLatin1Char('(')) {
            callStack.push_back(lastIdentifier);
        } else if (c == QLatin1Char(')')) {
            if (!callStack.isEmpty())
                callStack.pop_back();
        }
        joinNext = false;
        lastIdentifier.clear();
        ++i;
    }
    return literals;
}

// The files whose every Cyrillic literal is a shown text: everything of the layers that show
// (the window, the page logic, the reports and diagrams), wherever a file moves inside them, and
// the message files of the layers below. A file of those layers whose Cyrillic literals are data
// of a document rather than texts of the interface is named in the exclusions.
bool HoldsOnlyShownTexts(const QString &RelativePath)
{
    static const QRegularExpression shownLayers(QStringLiteral("^src/(ui|pagelogic|output)/.+\\.(cpp|h)$"));
    static const QRegularExpression messageFiles(
        QStringLiteral("^src/(model/(Models|ProjectIO)|search/(TransportChecks|TransportTexts|StandardSearch|"
                       "RandomSearch))\\.cpp$"));
    // The report's HTML is a Russian document whatever the interface language; only the texts it
    // takes from the interface (type names, pallet figures) pass through Translate there.
    static const QStringList dataFiles = {QStringLiteral("src/output/ReportHtml.cpp"),
                                          QStringLiteral("src/output/BoxComparisonReport.cpp")};
    if (dataFiles.contains(RelativePath))
        return false;
    return shownLayers.match(RelativePath).hasMatch() || messageFiles.match(RelativePath).hasMatch();
}

struct TFixedText
{
    QString Text;
    QString Where;
};

std::vector<TFixedText> CollectFixedTexts(const QString &SourceRoot)
{
    std::vector<TFixedText> texts;
    const QDir root(SourceRoot);
    QDirIterator files(root.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = root.relativeFilePath(path);
        if (relative.startsWith(QLatin1String("src/model/Localization")))
            continue;
        const bool allTexts = HoldsOnlyShownTexts(relative);
        const QString source = QString::fromUtf8(QuorvikTest::ReadAll(path));
        for (const TSourceLiteral &literal : ScanLiterals(source)) {
            if (!HasCyrillic(literal.Text) || literal.MarkedUntranslated)
                continue;
            if (literal.InTranslateCall || allTexts)
                texts.push_back({literal.Text, relative + QLatin1Char(':') + QString::number(literal.Line)});
        }
    }
    for (int step = 0; step < WizardStepCount; ++step) {
        texts.push_back({WizardStepTitle(TQuorvikWizardStep(step)), QStringLiteral("WizardStepTitle")});
        texts.push_back({WizardStepDescription(TQuorvikWizardStep(step)), QStringLiteral("WizardStepDescription")});
    }
    for (int type = 0; type <= 10; ++type)
        texts.push_back({ProductTypeName(type), QStringLiteral("ProductTypeName")});
    return texts;
}

TLanguageDictionary ShippedLanguage(const QString &FileName)
{
    TLanguageDictionary dictionary;
    const QString path = QuorvikTest::SourceDir() + QStringLiteral("/lang/") + FileName;
    EXPECT_TRUE(TLanguageDictionary::LoadFromFile(path, dictionary)) << path.toStdString();
    return dictionary;
}

QStringList Placeholders(const QString &Text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[sdg%]"));
    QStringList found;
    for (auto it = placeholder.globalMatch(Text); it.hasNext();)
        found << it.next().captured();
    return found;
}

} // namespace

TEST(LanguageFilesTest, ScannerSeesTextsAsTheCompilerDoes)
{
    const QString source =
        QStringLiteral("// Translate(\"В комментарии\")\n"
                       "/* QStringLiteral(\"Блок\") */\n"
                       "x = Translate(QStringLiteral(\"Первый\"));\n"
                       "y = TranslateFormat(QStringLiteral(\"Обработано %d \"\n   \"из %d\"), {a, b});\n"
                       "z = Translate(cond ? QStringLiteral(\"Да\") : QStringLiteral(\"Нет\"));\n"
                       "w = Other(QStringLiteral(\"Вне вызова\"), '\"');\n"
                       "v = QStringLiteral(\"Кавычка \\\" внутри\"); // untranslated: a key of the data\n"
                       "u = u\"Префикс\";\n"
                       "k = 10'000 + Translate(QStringLiteral(\"После числа\"));\n");
    const std::vector<TSourceLiteral> literals = ScanLiterals(source);
    QStringList inCalls, others, marked;
    for (const TSourceLiteral &literal : literals)
        (literal.MarkedUntranslated ? marked : literal.InTranslateCall ? inCalls : others) << literal.Text;
    EXPECT_EQ(inCalls, QStringList({QStringLiteral("Первый"), QStringLiteral("Обработано %d из %d"),
                                    QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("После числа")}));
    EXPECT_EQ(others, QStringList({QStringLiteral("Вне вызова"), QStringLiteral("Префикс")}));
    EXPECT_EQ(marked, QStringList({QStringLiteral("Кавычка \" внутри")}));
    EXPECT_EQ(literals[1].Line, 4);
}

TEST(LanguageFilesTest, EnglishHasEveryFixedText)
{
    const TLanguageDictionary english = ShippedLanguage(QStringLiteral("English.lng"));
    const std::vector<TFixedText> texts = CollectFixedTexts(QuorvikTest::SourceDir());
    ASSERT_GT(texts.size(), size_t(2 * WizardStepCount)) << "the source tree was not found";

    QStringList missing, untranslatable;
    QSet<QString> reported;
    for (const TFixedText &text : texts) {
        QString key = text.Text;
        key.remove(QLatin1Char('&'));
        if (reported.contains(key))
            continue;
        if (key.contains(QLatin1Char('=')) || key.contains(QLatin1Char('\n'))) {
            reported.insert(key);
            untranslatable << text.Where + QStringLiteral(": ") +
                                  QString(key).replace(QLatin1Char('\n'), QLatin1String("\\n"));
        } else if (english.Value(key).isEmpty()) {
            reported.insert(key);
            missing << text.Where + QStringLiteral(": ") + key;
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << "fixed texts without an English entry (" << missing.size() << "):\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(untranslatable.isEmpty()) << "texts with \"=\" or a line break cannot be language-file entries:\n"
                                          << untranslatable.join(QLatin1Char('\n')).toStdString();
}

TEST(LanguageFilesTest, ShippedFilesAreWellFormed)
{
    EXPECT_EQ(ReadLanguageDisplayName(QuorvikTest::SourceDir() + QStringLiteral("/lang/English.lng")),
              QStringLiteral("English"));
    EXPECT_EQ(ReadLanguageDisplayName(QuorvikTest::SourceDir() + QStringLiteral("/lang/Russian.lng")),
              QStringLiteral("Русский"));

    const TLanguageDictionary english = ShippedLanguage(QStringLiteral("English.lng"));
    QSet<QString> names;
    for (const auto &[name, value] : english.Entries()) {
        const std::string line = (name + QLatin1Char('=') + value).toStdString();
        EXPECT_FALSE(names.contains(name)) << "repeated source text: " << line;
        names.insert(name);
        EXPECT_FALSE(name.contains(QLatin1Char('&'))) << "a source text is written without its marks: " << line;
        EXPECT_FALSE(value.isEmpty()) << line;
        EXPECT_EQ(Placeholders(value), Placeholders(name)) << "placeholders must keep their order: " << line;
        EXPECT_FALSE(HasCyrillic(value)) << "an English text in Russian: " << line;
    }
}
