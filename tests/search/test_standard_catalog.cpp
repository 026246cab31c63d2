/*
 * Tests the reader of the standards catalogue: extracting one value from a single member line,
 * reading numbers with a decimal point in any locale, matching a session's selected standards to a
 * catalogue code, loading the box sizes of those standards from a file, and choosing where the
 * catalogue file is taken from. The catalogue is read one member per line, so the fixture mixes a
 * byte-order mark, CRLF endings, members in any order and entries the reader is expected to leave
 * out. A fixture class gives each test an English locale, a temporary folder for catalogue files
 * and an empty session, and helpers select standards by designation and flatten candidate lists
 * into comparable text.
 */
#include "support/TestSupport.h"

#include "model/AppPaths.h"
#include "model/QuorvikError.h"
#include "search/StandardCatalog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <initializer_list>

using namespace Quorvik;
using QuorvikTest::TLocaleGuard;

namespace {

// Replaces every selected standard; each gets the designation as its Gost text and an identifier
// derived from it, which selection does not consult.
void SelectStandards(TQuorvikSession &Session, std::initializer_list<const char *> Designations)
{
    Session.Standards().clear();
    for (const char *designation : Designations) {
        auto standard = std::make_unique<TStandardSnapshot>();
        standard->Id = QStringLiteral("id-") + QString::fromUtf8(designation);
        standard->Gost = QString::fromUtf8(designation);
        Session.Standards().push_back(std::move(standard));
    }
}

// One line per candidate, joined without a trailing newline, so a whole result list compares as
// one string and an empty list gives an empty string.
QString Describe(const std::vector<TStandardBoxCandidate> &Candidates)
{
    QStringList lines;
    for (const TStandardBoxCandidate &c : Candidates) {
        // The two-string arg fills %1 and %2 at once; the next three calls fill %3 to %5 in turn,
        // and a double such as 380.5 prints as written.
        lines.append(QStringLiteral("%1 №%2 %3×%4×%5")
                         .arg(c.StandardCode, c.NumberText)
                         .arg(c.LengthMm)
                         .arg(c.WidthMm)
                         .arg(c.HeightMm));
    }
    return lines.join(QLatin1Char('\n'));
}

// Two standards in the catalogue's one-member-per-line form with the awkward cases the reader
// meets: a byte-order mark, CRLF line ends, members in any order, a size on one line, a size
// without number, a "code" member inside the sizes array, a size listed twice.
const char *const Fixture = "\xEF\xBB\xBF{\r\n"
                            "  \"standards\": [\r\n"
                            "    {\r\n"
                            "      \"code\": \"16535-95\",\r\n"
                            "      \"name\": \"Ящики для мороженого\",\r\n"
                            "      \"boxes\": [\r\n"
                            "        {\r\n"
                            "          \"number\": \"1\",\r\n"
                            "          \"length\": 380,\r\n"
                            "          \"width\": 380,\r\n"
                            "          \"height\": 190\r\n"
                            "        },\r\n"
                            "        {\r\n"
                            "          \"height\": 190,\r\n"
                            "          \"width\": 285,\r\n"
                            "          \"length\": 380.5,\r\n"
                            "          \"number\": 2\r\n"
                            "        },\r\n"
                            "        { \"number\": \"3\", \"length\": 380, \"width\": 253, \"height\": 285 },\r\n"
                            "        {\r\n"
                            "          \"number\": \"\",\r\n"
                            "          \"length\": 380,\r\n"
                            "          \"width\": 253,\r\n"
                            "          \"height\": 190\r\n"
                            "        },\r\n"
                            "        {\r\n"
                            "          \"code\": \"10131-93\",\r\n"
                            "          \"number\": \"5\",\r\n"
                            "          \"length\": 253,\r\n"
                            "          \"width\": 317,\r\n"
                            "          \"height\": 0\r\n"
                            "        },\r\n"
                            "        {\r\n"
                            "          \"number\": \"6\",\r\n"
                            "          \"length\": 253,\r\n"
                            "          \"width\": 317,\r\n"
                            "          \"height\": 162\r\n"
                            "        }\r\n"
                            "      ],\r\n"
                            "      \"status\": \"действует\"\r\n"
                            "    },\r\n"
                            "    {\r\n"
                            "      \"code\": \"10131-93\",\r\n"
                            "      \"boxes\": [\r\n"
                            "        {\r\n"
                            "          \"number\": \"1\",\r\n"
                            "          \"length\": \"295\",\r\n"
                            "          \"width\": 253,\r\n"
                            "          \"height\": 304\r\n"
                            "        },\r\n"
                            "        {\r\n"
                            "          \"number\": \"1\",\r\n"
                            "          \"length\": 295,\r\n"
                            "          \"width\": 253,\r\n"
                            "          \"height\": 304\r\n"
                            "        }\r\n"
                            "      ]\r\n"
                            "    }\r\n"
                            "  ]\r\n"
                            "}\r\n";

class StandardCatalogTest : public ::testing::Test
{
protected:
    // Every call writes the same file name, so a second catalogue in one test replaces the first.
    QString WriteCatalogue(const QByteArray &Bytes)
    {
        const QString path = FFolder.filePath(QStringLiteral("standards-seed.json"));
        QuorvikTest::WriteAll(path, Bytes);
        return path;
    }

    // Locale-dependent number reading is checked against a known locale; tests that need another
    // set their own guard.
    TLocaleGuard FLocale{QLocale::English};
    QTemporaryDir FFolder;
    TQuorvikSession FSession;
};

} // namespace

TEST_F(StandardCatalogTest, MemberLineValues)
{
    struct TCase
    {
        const char *Line;
        const char *Value;
    };
    // The value is taken after the first colon, with leading spaces removed. One trailing comma is
    // dropped, and quotes are removed only when they enclose the rest. In the spaced case, '   "3"
    // ,' loses its leading spaces and its comma, leaving '"3"  ', whose last character is a space,
    // so the quotes stay. A lone quote is not stripped either.
    const TCase cases[] = {
        {"\"code\": \"16535-95\",", "16535-95"},
        {"\"number\": 3,", "3"},
        {"\"number\": \"3\"", "3"},
        {"\"number\":   \"3\"  ,", "\"3\"  "}, // only one trailing comma goes, then the quotes do not enclose
        {"\"name\": \"Ящик \\\"А\\\"\",", "Ящик \\\"А\\\""}, // escapes stay as written
        {"\"time\": \"12:30\"", "12:30"},                    // after the first colon
        {"\"number\": \"\",", ""},
        {"\"number\": \"", "\""},
        {"\"length\": 380.5,", "380.5"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(ReadCatalogValue(QString::fromUtf8(c.Line)), QString::fromUtf8(c.Value)) << c.Line;
}

TEST_F(StandardCatalogTest, MemberLineNumbersAreWrittenWithAPointInAnyLocale)
{
    // Russian and German write decimals with a comma, yet 380.5 must still be read; quoted numbers
    // read as numbers, and null or an empty string read as 0.
    for (QLocale::Language language : {QLocale::English, QLocale::Russian, QLocale::German}) {
        TLocaleGuard locale(language);
        EXPECT_DOUBLE_EQ(ReadCatalogNumber(QStringLiteral("\"length\": 380.5,")), 380.5);
        EXPECT_DOUBLE_EQ(ReadCatalogNumber(QStringLiteral("\"width\": \"253\"")), 253);
        EXPECT_DOUBLE_EQ(ReadCatalogNumber(QStringLiteral("\"height\": null,")), 0);
        EXPECT_DOUBLE_EQ(ReadCatalogNumber(QStringLiteral("\"height\": \"\",")), 0);
    }
}

TEST_F(StandardCatalogTest, StandardsAreSelectedByTheirDesignation)
{
    struct TCase
    {
        std::initializer_list<const char *> Designations;
        const char *Code;
        bool Selected;
    };
    // A designation matches a code either bare or after the prefix word written in capitals and
    // one space; surrounding spaces are trimmed. Latin letters compare without case, other letters
    // exactly, and any one of several selected standards is enough.
    const TCase cases[] = {
        {{"ГОСТ 16535-95"}, "16535-95", true},
        {{"16535-95"}, "16535-95", true},
        {{"  ГОСТ 16535-95  "}, "16535-95", true},
        {{"гост 16535-95"}, "16535-95", false}, // the word only in capitals
        {{"ГОСТ  16535-95"}, "16535-95", false},
        {{"ГОСТ Р 52901-2007"}, "Р 52901-2007", true},
        {{"ГОСТ ISO-12a"}, "iso-12A", true}, // Latin letters without regard to case
        {{"ДЕМО-1"}, "демо-1", false},       // other letters exactly
        {{"ГОСТ 10131-93", "ДЕМО-1"}, "ДЕМО-1", true},
        {{}, "16535-95", false},
    };
    for (const TCase &c : cases) {
        SelectStandards(FSession, c.Designations);
        EXPECT_EQ(IsStandardSelected(FSession, QString::fromUtf8(c.Code)), c.Selected) << c.Code;
    }
    // The standard's identifier is not consulted.
    SelectStandards(FSession, {"ГОСТ 1"});
    // An identifier equal to the code does not select the standard; only the designation text
    // does.
    FSession.Standards()[0]->Id = QStringLiteral("16535-95");
    EXPECT_FALSE(IsStandardSelected(FSession, QStringLiteral("16535-95")));
}

TEST_F(StandardCatalogTest, ReadsTheSizesOfTheSelectedStandardsInFileOrder)
{
    const QString path = WriteCatalogue(QByteArray(Fixture));
    SelectStandards(FSession, {"ГОСТ 16535-95", "10131-93"});
    // Traced expectations: size 3, written on one line, is left out, and so is the size with an
    // empty number. Size 5, whose height is 0, is left out, and its inner code member does not
    // move size 6 to the other standard. The unquoted number 2 and the length 380.5 are kept. The
    // two identical entries of 10131-93 both appear, the first read from a quoted length.
    EXPECT_EQ(Describe(LoadStandardBoxCandidates(FSession, path)).toStdString(), "16535-95 №1 380×380×190\n"
                                                                                 "16535-95 №2 380.5×285×190\n"
                                                                                 "16535-95 №6 253×317×162\n"
                                                                                 "10131-93 №1 295×253×304\n"
                                                                                 "10131-93 №1 295×253×304");

    SelectStandards(FSession, {"10131-93"});
    // Selecting the second standard alone yields just its two duplicate entries.
    EXPECT_EQ(LoadStandardBoxCandidates(FSession, path).size(), 2u);
    SelectStandards(FSession, {"ГОСТ 9999-99"});
    // A designation absent from the catalogue gives an empty list, not an error.
    EXPECT_TRUE(LoadStandardBoxCandidates(FSession, path).empty());
}

TEST_F(StandardCatalogTest, ReadsAPointNumberUnderACommaLocale)
{
    TLocaleGuard russian(QLocale::Russian);
    SelectStandards(FSession, {"ГОСТ 16535-95"});
    const auto candidates = LoadStandardBoxCandidates(FSession, WriteCatalogue(QByteArray(Fixture)));
    ASSERT_GE(candidates.size(), 2u);
    // The second candidate is size 2 of 16535-95, whose length is written with a point.
    EXPECT_DOUBLE_EQ(candidates[1].LengthMm, 380.5);
}

TEST_F(StandardCatalogTest, FilesWithoutARecognisedSizesArrayGiveNothing)
{
    SelectStandards(FSession, {"16535-95"});
    // The sizes array is opened as '"boxes":[' with no space after the colon, and that form is not
    // recognised.
    const QByteArray withoutArray = "{\n"
                                    "  \"code\": \"16535-95\",\n"
                                    "  \"boxes\":[\n"
                                    "    {\n"
                                    "      \"number\": \"1\",\n"
                                    "      \"length\": 380,\n"
                                    "      \"width\": 380,\n"
                                    "      \"height\": 190\n"
                                    "    }\n"
                                    "  ]\n"
                                    "}\n";
    EXPECT_TRUE(LoadStandardBoxCandidates(FSession, WriteCatalogue(withoutArray)).empty());
    // An empty file also yields nothing rather than an error.
    EXPECT_TRUE(LoadStandardBoxCandidates(FSession, WriteCatalogue(QByteArray())).empty());
}

TEST_F(StandardCatalogTest, AnEmptySizesArrayDoesNotLendItsCodeToTheNextStandard)
{
    SelectStandards(FSession, {"1", "2"});
    // A top-level array is accepted here; the first standard's empty sizes array sits on one line,
    // and standard 2's size must still carry code 2.
    const QByteArray text = "[\n"
                            "  {\n"
                            "    \"code\": \"1\",\n"
                            "    \"boxes\": [],\n"
                            "    \"status\": \"\"\n"
                            "  },\n"
                            "  {\n"
                            "    \"code\": \"2\",\n"
                            "    \"boxes\": [\n"
                            "      {\n"
                            "        \"number\": \"7\",\n"
                            "        \"length\": 300,\n"
                            "        \"width\": 200,\n"
                            "        \"height\": 100\n"
                            "      }\n"
                            "    ]\n"
                            "  }\n"
                            "]\n";
    EXPECT_EQ(Describe(LoadStandardBoxCandidates(FSession, WriteCatalogue(text))).toStdString(), "2 №7 300×200×100");
}

TEST_F(StandardCatalogTest, AMissingFileIsReportedAsAFileError)
{
    SelectStandards(FSession, {"16535-95"});
    // A missing file throws a file error, unlike the empty file, which gives an empty list.
    EXPECT_THROW(LoadStandardBoxCandidates(FSession, FFolder.filePath(QStringLiteral("absent.json"))),
                 EQuorvikFileError);
}

TEST_F(StandardCatalogTest, CataloguePathPrefersTheCopyBesideTheProgram)
{
    QTemporaryDir installation;
    // The environment variable is set only around the path lookup and removed at once, so later
    // tests see no trace of it.
    qputenv("QUORVIK_STANDARDS_CATALOG_FOLDER", installation.path().toUtf8());
    const QString beside = QDir(ProgramFolder()).filePath(QStringLiteral("data/standards-seed.json"));
    const QString path = StandardCatalogPath();
    qunsetenv("QUORVIK_STANDARDS_CATALOG_FOLDER");
    if (QFileInfo::exists(beside))
        EXPECT_EQ(path, beside);
    else
        EXPECT_EQ(path, QDir(installation.path()).filePath(QStringLiteral("data/seed.json")));
}

TEST_F(StandardCatalogTest, ShippedCatalogueHoldsTheThreeStandards)
{
    // This reads the catalogue kept in the source tree, so the counts below follow that file's
    // contents.
    const QString path = QuorvikTest::SourceDir() + QStringLiteral("/data/standards-seed.json");
    SelectStandards(FSession, {"ГОСТ 16535-95", "ДЕМО-1", "ГОСТ 10131-93"});
    const auto candidates = LoadStandardBoxCandidates(FSession, path);
    int ice = 0, demo = 0, wooden = 0;
    // Pointing into the candidates is sound here, because the vector is not changed after loading.
    const TStandardBoxCandidate *fourth = nullptr;
    for (const TStandardBoxCandidate &c : candidates) {
        if (c.StandardCode == QStringLiteral("16535-95")) {
            ++ice;
            if (c.NumberText == QStringLiteral("4"))
                fourth = &c;
        }
        // A bool added to an int adds 0 or 1, so each line counts candidates of one standard.
        demo += c.StandardCode == QStringLiteral("ДЕМО-1");
        wooden += c.StandardCode == QStringLiteral("10131-93");
    }
    EXPECT_EQ(ice, 7);
    EXPECT_EQ(demo, 22);
    EXPECT_EQ(wooden, 24);
    // Asserting first keeps the dimension checks from dereferencing null when size 4 is missing.
    ASSERT_NE(fourth, nullptr);
    EXPECT_DOUBLE_EQ(fourth->LengthMm, 380);
    EXPECT_DOUBLE_EQ(fourth->WidthMm, 253);
    EXPECT_DOUBLE_EQ(fourth->HeightMm, 190);
}
