// The catalogue programs: starting one and reading its answer, the standards answer, and the
// box-type catalogue file.

#include "data/BoxTypeCatalog.h"
#include "data/Integration.h"
#include "model/IniFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Quorvik;
using namespace QuorvikTest;

namespace {

// The message of the EVelinorIntegrationError that Action throws (empty when it throws none).
template <typename TAction> QString IntegrationError(TAction Action)
{
    // Runs Action and turns an EVelinorIntegrationError into its message, so the tests can compare
    // the exact text with EXPECT_EQ. Any other exception passes through and fails the test.
    try {
        Action();
    } catch (const EVelinorIntegrationError &Error) {
        return Error.Message();
    }
    // An empty QString means Action finished without the integration error, and a test that
    // expects a message then reports a mismatch.
    return QString();
}

// A shell script standing in for a catalogue program.
QString WriteScript(const QTemporaryDir &Folder, const QString &Name, const QByteArray &Body)
{
    const QString path = Folder.filePath(Name);
    // The "#!/bin/sh" line comes before Body so that the file can be started directly as a
    // program.
    WriteAll(path, "#!/bin/sh\n" + Body);
    // Sets owner-only read, write and execute bits, since the script is started as a program.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The project's standards program answering without its window: "--select=…" or "--cancel".
QString PickerAnswering(const QTemporaryDir &Folder, const QByteArray &Option)
{
    // The real standards program is looked up among the built binaries in BinaryDir().
    const QByteArray picker = (BinaryDir() + QStringLiteral("/quorvik-standards-picker")).toUtf8();
    // exec replaces the shell with the picker and passes Option first, then every argument the
    // caller gave ("$@"). The answer-path argument from RunExternalPicker therefore reaches the
    // real program unchanged. The single quotes keep spaces in the binary path intact.
    return WriteScript(Folder, QStringLiteral("picker.sh"), "exec '" + picker + "' " + Option + " \"$@\"\n");
}

} // namespace

// ---- Standards answer ------------------------------------------------------------------------

TEST(StandardsAnswerTest, ReadsObjectElementsInOrderWithTheirSourceText)
{
    // There are three elements: a full standard with an extra nested member, a plain string that
    // is no object, and an object whose id is a number and which lacks productCategory, status and
    // sizeCount.
    const QString answer = QStringLiteral(
        "{\"standards\":[{\"id\":\"g1\",\"gost\":\"ГОСТ 9142-2014\",\"name\":\"Ящики\",\"productCategory\":\"Тара\","
        "\"status\":\"Действует\",\"sizeCount\":12,\"extra\":[1, 2]},"
        "\"not a standard\",{\"id\":7,\"gost\":\"ДЕМО\",\"name\":\"Ряд\"}]}");
    // Expected: the string element is skipped and the two objects keep their order.
    const TOwningList<TStandardSnapshot> standards = ReadStandardsAnswer(answer);
    ASSERT_EQ(standards.size(), 2u);
    const TStandardSnapshot &first = *standards[0];
    EXPECT_EQ(first.Id, QStringLiteral("g1"));
    EXPECT_EQ(first.Gost, QStringLiteral("ГОСТ 9142-2014"));
    EXPECT_EQ(first.Name, QStringLiteral("Ящики"));
    EXPECT_EQ(first.ProductCategory, QStringLiteral("Тара"));
    EXPECT_EQ(first.Status, QStringLiteral("Действует"));
    EXPECT_EQ(first.SizeCount, 12);
    EXPECT_EQ(
        first.SourceSnapshotJson,
        QStringLiteral("{\"id\":\"g1\",\"gost\":\"\\u0413\\u041E\\u0421\\u0422 9142-2014\",\"name\":"
                       "\"\\u042F\\u0449\\u0438\\u043A\\u0438\",\"productCategory\":\"\\u0422\\u0430\\u0440\\u0430\","
                       "\"status\":\"\\u0414\\u0435\\u0439\\u0441\\u0442\\u0432\\u0443\\u0435\\u0442\","
                       "\"sizeCount\":12,\"extra\":[1,2]}"));
    // A number's text as written; absent members give empty texts and no sizes.
    const TStandardSnapshot &second = *standards[1];
    // The numeric id 7 comes back as the text "7".
    EXPECT_EQ(second.Id, QStringLiteral("7"));
    EXPECT_EQ(second.ProductCategory, QString());
    EXPECT_EQ(second.Status, QString());
    EXPECT_EQ(second.SizeCount, 0);
}

TEST(StandardsAnswerTest, SizeCountFromNumberOrText)
{
    // Each case puts Value unchanged into the sizeCount slot of one standard. Quoted values
    // therefore arrive as JSON strings, and unquoted ones as numbers or null.
    const struct
    {
        const char *Value;
        int Expected;
    } cases[] = {{"12", 12}, {"\"12\"", 12}, {"\"12 штук\"", 0}, {"12.5", 0}, {"null", 0}, {"\"-3\"", -3}};
    // Expected: an integer number, or a string holding only an integer (the negative "-3"
    // included), gives that value. Text with extra words, the fraction 12.5 and null all give 0.
    for (const auto &test : cases) {
        const QString answer =
            QStringLiteral("{\"standards\":[{\"id\":\"a\",\"gost\":\"b\",\"name\":\"c\",\"sizeCount\":%1}]}")
                .arg(QString::fromUtf8(test.Value));
        const TOwningList<TStandardSnapshot> standards = ReadStandardsAnswer(answer);
        ASSERT_EQ(standards.size(), 1u) << test.Value;
        // Streaming test.Value names the failing case in the report.
        EXPECT_EQ(standards[0]->SizeCount, test.Expected) << test.Value;
    }
}

TEST(StandardsAnswerTest, ElementsWithoutIdentificationAreLeftOut)
{
    // The first three objects each lack one of id, gost or name. Then come one complete object, a
    // number and null. Only the complete object survives, so all three members are required.
    const TOwningList<TStandardSnapshot> standards = ReadStandardsAnswer(
        QStringLiteral("{\"standards\":[{\"gost\":\"b\",\"name\":\"c\"},{\"id\":\"a\",\"name\":\"c\"},"
                       "{\"id\":\"a\",\"gost\":\"b\"},{\"id\":\"kept\",\"gost\":\"b\",\"name\":\"c\"},5,null]}"));
    ASSERT_EQ(standards.size(), 1u);
    EXPECT_EQ(standards[0]->Id, QStringLiteral("kept"));
}

TEST(StandardsAnswerTest, RejectsAnswersOfTheWrongShape)
{
    // Two messages cover every wrong shape: one when the text is not a JSON object, one when the
    // object has no "standards" array.
    const QString notJson = QStringLiteral("Справочник вернул некорректный JSON.");
    const QString noArray = QStringLiteral("В ответе отсутствует массив standards.");
    // Truncated JSON, a top-level array and a top-level string all get the not-JSON message, since
    // the root must be an object. An empty object, "standards" holding an object, and the key
    // "Standards" get the missing-array message, so the key is matched with case.
    const struct
    {
        const char *Answer;
        QString Message;
    } cases[] = {{"{\"standards\":[", notJson},
                 {"[{\"id\":\"a\"}]", notJson},
                 {"\"standards\"", notJson},
                 {"{}", noArray},
                 {"{\"standards\":{\"id\":\"a\"}}", noArray},
                 {"{\"Standards\":[]}", noArray}};
    for (const auto &test : cases)
        EXPECT_EQ(IntegrationError([&] { ReadStandardsAnswer(QString::fromUtf8(test.Answer)); }), test.Message)
            << test.Answer;
    // An empty array is a valid answer and gives an empty list rather than an error.
    EXPECT_TRUE(ReadStandardsAnswer(QStringLiteral("{\"standards\":[]}")).empty());
}

// ---- Starting a catalogue program ------------------------------------------------------------

TEST(ExternalPickerTest, MissingProgramIsReported)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("no-such-picker"));
    // text starts non-empty to show that it is cleared even when the program cannot be found.
    QString text = QStringLiteral("left over");
    EXPECT_EQ(IntegrationError([&] {
                  // The list holds the program, the option name and the answer path. Scripts below
                  // receive these as one argument "--<option>=<path>".
                  RunExternalPicker({missing, QStringLiteral("select-standards-json"),
                                     folder.filePath(QStringLiteral("answer.json"))},
                                    text);
              }),
              QStringLiteral("Не найдена внешняя программа: ") + missing);
    EXPECT_TRUE(text.isEmpty());

    // The missing path is given for both programs so that SelectStandards and SelectBoxType both
    // reach the missing-program error.
    TVelinorIntegration integration(missing, missing);
    EXPECT_EQ(IntegrationError([&] { integration.SelectStandards(text); }),
              QStringLiteral("Не найдена внешняя программа: ") + missing);
    EXPECT_EQ(IntegrationError([&] { integration.SelectBoxType(text); }),
              QStringLiteral("Не найдена внешняя программа: ") + missing);
}

// The answer file already holds a valid old answer, and the script exits successfully without
// writing one. The false result and the file's absence show that an existing answer is removed
// before the start and is never read as the new one.
TEST(ExternalPickerTest, AnOldAnswerIsDeletedBeforeTheStart)
{
    QTemporaryDir folder;
    const QString answer = folder.filePath(QStringLiteral("answer.json"));
    WriteAll(answer, "{\"standards\":[{\"id\":\"old\",\"gost\":\"old\",\"name\":\"old\"}]}");
    const QString silent = WriteScript(folder, QStringLiteral("silent.sh"), "exit 0\n");
    QString text;
    EXPECT_FALSE(RunExternalPicker({silent, QStringLiteral("select-standards-json"), answer}, text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(answer));
}

TEST(ExternalPickerTest, ReadsTheAnswerWithOrWithoutByteOrderMark)
{
    QTemporaryDir folder;
    const QByteArray json = "{\"standards\":[{\"id\":\"a\",\"gost\":\"\xD0\x93\",\"name\":\"c\"}]}";
    // The cases are plain JSON, the same JSON after a UTF-8 byte-order mark, a mark followed only
    // by whitespace, and an empty file. The mark is stripped in every case. Whitespace-only text
    // returns false but is still handed back, and an empty file gives false and empty text.
    const struct
    {
        QByteArray Written;
        bool Expected;
        QString Text;
    } cases[] = {{json, true, QString::fromUtf8(json)},
                 {"\xEF\xBB\xBF" + json, true, QString::fromUtf8(json)},
                 {"\xEF\xBB\xBF \n\t", false, QStringLiteral(" \n\t")},
                 {"", false, QString()}};
    int run = 0;
    for (const auto &test : cases) {
        // ++run numbers each case's content, script and answer files, so no case reuses another's
        // file.
        const QString content = folder.filePath(QStringLiteral("content-%1").arg(++run));
        WriteAll(content, test.Written);
        // The script copies the prepared content to its first argument after stripping
        // "--select-type-json=". This relies on the answer path arriving as "--<option>=<path>" in
        // $1.
        const QString program = WriteScript(folder, QStringLiteral("answer-%1.sh").arg(run),
                                            "cp '" + content.toUtf8() + "' \"${1#--select-type-json=}\"\n");
        QString text;
        EXPECT_EQ(RunExternalPicker({program, QStringLiteral("select-type-json"),
                                     folder.filePath(QStringLiteral("answer-%1.json").arg(run))},
                                    text),
                  test.Expected)
            << run;
        EXPECT_EQ(text, test.Text) << run;
    }
}

TEST(ExternalPickerTest, TheAnswerPathIsOneArgumentThatNoShellReads)
{
    QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("arguments.txt"));
    // The script writes the argument count and the first argument, one per line, to the log file.
    const QString program =
        WriteScript(folder, QStringLiteral("log.sh"), "printf '%s\\n' \"$#\" \"$1\" > '" + log.toUtf8() + "'\n");
    // The answer path holds spaces, double quotes, a semicolon and a $(...) command substitution.
    const QString answer = folder.filePath(QStringLiteral("a b $(touch pwned) \"q\"; x.json"));
    QString text;
    // The result is false because the script writes no answer file.
    EXPECT_FALSE(RunExternalPicker({program, QStringLiteral("select-standards-json"), answer}, text));
    // A count of 1 and the exact path show that the whole option arrives as a single argument with
    // its characters untouched. The missing file shows the substitution never ran.
    EXPECT_EQ(QString::fromUtf8(ReadAll(log)),
              QStringLiteral("1\n--select-standards-json=") + answer + QLatin1Char('\n'));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("pwned"))));
}

TEST(ExternalPickerTest, StandardsProgramAnswersWithoutItsWindow)
{
    QTemporaryDir folder;
    // The script runs the real standards program with two ids. An empty second program path is
    // enough here, since only SelectStandards is called.
    TVelinorIntegration integration(PickerAnswering(folder, "--select=demo-1,gost-16535-95"), QString());
    QString text;
    ASSERT_TRUE(integration.SelectStandards(text));
    // The text handed back is the answer file's content, parsed here like any other answer.
    const TOwningList<TStandardSnapshot> standards = ReadStandardsAnswer(text);
    // In catalogue order, each with the catalogue's own figures.
    ASSERT_EQ(standards.size(), 2u);
    // gost-16535-95 comes first although --select named demo-1 first, so the order follows the
    // catalogue, not the request.
    EXPECT_EQ(standards[0]->Id, QStringLiteral("gost-16535-95"));
    EXPECT_EQ(standards[0]->Gost, QStringLiteral("ГОСТ 16535-95"));
    EXPECT_EQ(standards[0]->SizeCount, 7);
    EXPECT_EQ(standards[1]->Id, QStringLiteral("demo-1"));
    EXPECT_EQ(standards[1]->SizeCount, 22);
    EXPECT_FALSE(standards[1]->SourceSnapshotJson.contains(QStringLiteral("\"boxes\"")));

    QTemporaryDir cancelFolder;
    // A separate folder keeps this picker.sh from overwriting the first one.
    TVelinorIntegration cancelled(PickerAnswering(cancelFolder, "--cancel"), QString());
    text = QStringLiteral("left over");
    // --cancel gives false and clears text that was non-empty before.
    EXPECT_FALSE(cancelled.SelectStandards(text));
    EXPECT_TRUE(text.isEmpty());

    // An unknown standard is refused by the program, which then writes no answer.
    QTemporaryDir unknownFolder;
    TVelinorIntegration unknown(PickerAnswering(unknownFolder, "--select=no-such-standard"), QString());
    EXPECT_FALSE(unknown.SelectStandards(text));
}

TEST(ExternalPickerTest, SendResultChecksItsArgumentsAndRefuses)
{
    // Both program paths are empty. Each case below still ends in a refusal about the target or
    // the result.
    TVelinorIntegration integration{QString(), QString()};
    // A whitespace-only target counts as no target, and a whitespace-only result as no result. A
    // proper pair for "gravantel" is still refused, because no integration is registered for that
    // name.
    const struct
    {
        QString Target;
        QString Result;
        QString Message;
    } cases[] = {{QStringLiteral("  "), QStringLiteral("{}"), QStringLiteral("Не выбрана программа-получатель.")},
                 {QStringLiteral("gravantel"), QStringLiteral(" "), QStringLiteral("Нет результата для передачи.")},
                 {QStringLiteral("gravantel"), QStringLiteral("{}"),
                  QStringLiteral("Интеграция с программой «gravantel» ещё не зарегистрирована.")}};
    for (const auto &test : cases)
        EXPECT_EQ(IntegrationError([&] { integration.SendResult(test.Target, test.Result); }), test.Message);
}

// ---- Box-type catalogue ----------------------------------------------------------------------

TEST(BoxTypeCatalogTest, ReadsSectionsIntoSnapshots)
{
    // Count=5 selects Type.0 to Type.4, so the complete Type.5 is never read. Type.1 has an empty
    // Code and is dropped, which leaves four entries. Type.4's "yes" and "true" are no integers.
    const TIniFile catalog = TIniFile::FromText(QStringLiteral(
        "[Catalog]\nCount=5\n"
        "[Type.0]\nCode=0201\nName=Четырёхклапанный ящик\nIsBox=1\nFamily=Ящики (02)\nLength=2|2|0|3|35\n"
        "Width=0|1|1|2|0\nAlternativeWidth=0|1|1|2|5\nVariableWidth=0\n"
        "[Type.1]\nCode=\nName=skipped\n"
        "[Type.2]\nCode=0300\nFamily=Телескопические (03)\nLength=1|0|2|2|4\n"
        "[type.3]\ncode=0409\nName=Лоток\nIsBox=0\nVariableWidth=7\n"
        "[Type.4]\nCode=0427\nIsBox=yes\nVariableWidth=true\n"
        "[Type.5]\nCode=9999\n"));
    const std::vector<TBoxTypeCatalogEntry> entries = ReadBoxTypeCatalog(catalog);
    ASSERT_EQ(entries.size(), 4u);

    // Id is taken from Code.
    const TBoxTypeSnapshot &box = *entries[0].BoxType;
    EXPECT_EQ(box.Id, QStringLiteral("0201"));
    EXPECT_EQ(box.Code, QStringLiteral("0201"));
    EXPECT_EQ(box.Name, QStringLiteral("Четырёхклапанный ящик"));
    // Classification joins Family and a word chosen by IsBox, with " · " between them.
    EXPECT_EQ(box.Classification, QStringLiteral("Ящики (02) · ящик"));
    // The formulas appear as written, and VariableWidth and IsBox as the texts "True" and "False",
    // under fixed keys in a fixed order.
    EXPECT_EQ(box.CoefficientsJson, QStringLiteral("{\"length\":\"2|2|0|3|35\",\"width\":\"0|1|1|2|0\","
                                                   "\"alternativeWidth\":\"0|1|1|2|5\",\"variableWidth\":\"False\","
                                                   "\"isBox\":\"True\"}"));
    EXPECT_EQ(
        box.SourceSnapshotJson,
        QStringLiteral("{\"id\":\"0201\",\"code\":\"0201\",\"name\":\"\\u0427\\u0435\\u0442\\u044B\\u0440\\u0451"
                       "\\u0445\\u043A\\u043B\\u0430\\u043F\\u0430\\u043D\\u043D\\u044B\\u0439 \\u044F\\u0449\\u0438"
                       "\\u043A\",\"classification\":\"\\u042F\\u0449\\u0438\\u043A\\u0438 (02) \\u00B7 \\u044F"
                       "\\u0449\\u0438\\u043A\",\"length\":\"2|2|0|3|35\",\"width\":\"0|1|1|2|0\","
                       "\"alternativeWidth\":\"0|1|1|2|5\",\"variableWidth\":\"False\",\"isBox\":\"True\"}"));
    EXPECT_EQ(entries[0].LengthFormula, QStringLiteral("2|2|0|3|35"));
    EXPECT_EQ(entries[0].WidthFormula, QStringLiteral("0|1|1|2|0"));

    // No name: the code; no IsBox: a box; missing formulas: empty texts.
    const TBoxTypeSnapshot &lid = *entries[1].BoxType;
    EXPECT_EQ(lid.Name, QStringLiteral("0300"));
    EXPECT_EQ(lid.Classification, QStringLiteral("Телескопические (03) · ящик"));
    EXPECT_EQ(lid.CoefficientsJson, QStringLiteral("{\"length\":\"1|0|2|2|4\",\"width\":\"\",\"alternativeWidth\":\"\","
                                                   "\"variableWidth\":\"False\",\"isBox\":\"True\"}"));

    // Names of sections and keys without regard to case; any integer but 0 is true.
    const TBoxTypeSnapshot &tray = *entries[2].BoxType;
    EXPECT_EQ(tray.Code, QStringLiteral("0409"));
    // A missing Family leaves empty text before the separator. IsBox=0 picks the word for a tray.
    EXPECT_EQ(tray.Classification, QStringLiteral(" · лоток"));
    // VariableWidth=7 is a nonzero integer and so reads as true.
    EXPECT_TRUE(tray.CoefficientsJson.contains(QStringLiteral("\"variableWidth\":\"True\",\"isBox\":\"False\"")));

    // Values that are no integers give the defaults.
    EXPECT_TRUE(entries[3].BoxType->CoefficientsJson.contains(
        QStringLiteral("\"variableWidth\":\"False\",\"isBox\":\"True\"")));
}

// The sections Type.0, Type.02 and Type.2 hold the codes A, B and C. Empty, non-integer and
// negative counts read nothing, and Count=1 reads only Type.0. Count=3 gives two entries, so
// "Type.02" is not taken as index 2 and the absent Type.1 adds nothing. The largest int still
// gives two.
TEST(BoxTypeCatalogTest, CountDecidesWhichSectionsAreRead)
{
    const struct
    {
        const char *Count;
        int Expected;
    } cases[] = {{"", 0}, {"two", 0}, {"-1", 0}, {"1", 1}, {"3", 2}, {"2147483647", 2}};
    for (const auto &test : cases) {
        const TIniFile catalog = TIniFile::FromText(QStringLiteral("[Catalog]\nCount=%1\n[Type.0]\nCode=A\n"
                                                                   "[Type.02]\nCode=B\n[Type.2]\nCode=C\n")
                                                        .arg(QString::fromUtf8(test.Count)));
        EXPECT_EQ(int(ReadBoxTypeCatalog(catalog).size()), test.Expected) << test.Count;
    }
}

TEST(BoxTypeCatalogTest, ShippedCatalogueAndItsPreviews)
{
    // Each of the ten shipped entries needs a length formula and a preview image named after its
    // code.
    const std::vector<TBoxTypeCatalogEntry> entries =
        LoadBoxTypeCatalog(SourceDir() + QStringLiteral("/data/box-types.ini"));
    ASSERT_EQ(entries.size(), 10u);
    for (const TBoxTypeCatalogEntry &entry : entries) {
        EXPECT_FALSE(entry.LengthFormula.isEmpty()) << entry.BoxType->Code.toStdString();
        EXPECT_TRUE(QFileInfo::exists(SourceDir() + QStringLiteral("/data/box-type-previews/") + entry.BoxType->Code +
                                      QStringLiteral(".png")))
            << entry.BoxType->Code.toStdString();
    }
    // A missing catalogue file gives an empty list rather than an error.
    EXPECT_TRUE(LoadBoxTypeCatalog(SourceDir() + QStringLiteral("/data/no-such-catalogue.ini")).empty());
}

TEST(BoxTypeCatalogTest, PreviewPathStaysInThePreviewFolder)
{
    // A normal code gives a path ending in "/<code>.png". Codes with ".." or a backslash, and the
    // empty code, give an empty path instead of one outside the preview folder.
    EXPECT_TRUE(BoxTypePreviewPath(QStringLiteral("0201")).endsWith(QStringLiteral("/0201.png")));
    EXPECT_TRUE(BoxTypePreviewPath(QStringLiteral("../../secret")).isEmpty());
    EXPECT_TRUE(BoxTypePreviewPath(QStringLiteral("a\\b")).isEmpty());
    EXPECT_TRUE(BoxTypePreviewPath(QString()).isEmpty());
}
