#include "model/IniFile.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Quorvik;

TEST(IniFile, PlainFormFirstOccurrenceAndAnyCase)
{
    const TIniFile ini = TIniFile::FromText(QStringLiteral(
        "; comment\r\n[Box 0201]\r\nLength=2|2|0|3|35\r\nlength=ignored\r\nName = Ящик, четырёхклапанный \r\n"
        "Path=C:\\data\\a.png\r\n[box 0201]\r\nWidth=0|1|1|2|0\r\n[Other]\nx=1=2\nnovalue\n"));
    EXPECT_EQ(ini.Value(QStringLiteral("BOX 0201"), QStringLiteral("LENGTH")), QStringLiteral("2|2|0|3|35"));
    EXPECT_EQ(ini.Value(QStringLiteral("Box 0201"), QStringLiteral("Name")), QStringLiteral("Ящик, четырёхклапанный"));
    EXPECT_EQ(ini.Value(QStringLiteral("Box 0201"), QStringLiteral("Path")), QStringLiteral("C:\\data\\a.png"));
    EXPECT_EQ(ini.Value(QStringLiteral("Box 0201"), QStringLiteral("Width")), QStringLiteral("0|1|1|2|0"))
        << "a repeated section header continues the first section";
    EXPECT_EQ(ini.Value(QStringLiteral("Other"), QStringLiteral("x")), QStringLiteral("1=2"));
    EXPECT_EQ(ini.Value(QStringLiteral("Other"), QStringLiteral("none"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_EQ(ini.Sections(), QStringList({QStringLiteral("Box 0201"), QStringLiteral("Other")}));
    EXPECT_EQ(ini.Keys(QStringLiteral("box 0201")), QStringList({QStringLiteral("Length"), QStringLiteral("Name"),
                                                                 QStringLiteral("Path"), QStringLiteral("Width")}));
}

TEST(IniFile, SetValueAndSaveRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/settings.ini"));
    TIniFile ini = TIniFile::Load(path);
    EXPECT_TRUE(ini.Sections().isEmpty()) << "a missing file is an empty one";
    ini.SetValue(QStringLiteral("Interface"), QStringLiteral("Language"), QStringLiteral("English.lng"));
    ini.SetValue(QStringLiteral("interface"), QStringLiteral("LANGUAGE"), QStringLiteral("Russian.lng"));
    ini.Save(path);
    const TIniFile again = TIniFile::Load(path);
    EXPECT_EQ(again.Value(QStringLiteral("Interface"), QStringLiteral("Language")), QStringLiteral("Russian.lng"));
    EXPECT_EQ(again.Keys(QStringLiteral("Interface")).size(), 1);
}

TEST(IniFile, ChangingOneValueKeepsTheRestOfTheFile)
{
    const QString commented = QStringLiteral("; written by hand\r\n# the program keeps these "
                                             "lines\r\n\r\n[Paths]\r\nLegacyDatabase = /srv/merolt ; plant\r\n"
                                             "\r\n[Interface]\r\n; chosen in the language menu\r\nLanguage = "
                                             "English.lng\r\n\r\n[Reports]\r\nPdfBrowser=chromium\r\n");
    const QString fixture = QString::fromUtf8(
        QuorvikTest::ReadAll(QuorvikTest::SourceDir() + "/tests/data/fixtures/settings/settings.ini"));
    struct TCase
    {
        const char *Title;
        QString Before;
        const char *Section;
        const char *Key;
        QString After;
    };
    const TCase cases[] = {
        {"the fixture's language", fixture, "Interface", "Language",
         QString(fixture).replace(QStringLiteral("English.lng"), QStringLiteral("German.lng"))},
        {"comments, blank lines and CR LF", commented, "interface", "LANGUAGE",
         QString(commented).replace(QStringLiteral("English.lng"), QStringLiteral("German.lng"))},
        {"a new key after the last entry of its section", commented, "Paths", "Language",
         QString(commented).replace(QStringLiteral("plant\r\n"), QStringLiteral("plant\r\nLanguage=German.lng\r\n"))},
        {"a new section at the end", QStringLiteral("; only a comment\n"), "Interface", "Language",
         QStringLiteral("; only a comment\n\n[Interface]\nLanguage=German.lng\n")},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Title);
        TIniFile ini = TIniFile::FromText(test.Before);
        ini.SetValue(QString::fromUtf8(test.Section), QString::fromUtf8(test.Key), QStringLiteral("German.lng"));
        EXPECT_EQ(ini.ToText(), test.After);
        EXPECT_EQ(ini.Value(QString::fromUtf8(test.Section), QString::fromUtf8(test.Key)),
                  QStringLiteral("German.lng"));
    }

    // A byte-order mark read from the file is written back.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QuorvikTest::WriteAll(path, "\xEF\xBB\xBF" + commented.toUtf8());
    TIniFile ini = TIniFile::Load(path);
    ini.SetValue(QStringLiteral("Interface"), QStringLiteral("Language"), QStringLiteral("German.lng"));
    ini.Save(path);
    EXPECT_EQ(QuorvikTest::ReadAll(path),
              "\xEF\xBB\xBF" +
                  QString(commented).replace(QStringLiteral("English.lng"), QStringLiteral("German.lng")).toUtf8());
}
