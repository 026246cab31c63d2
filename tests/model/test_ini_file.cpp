#include "model/IniFile.h"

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
    EXPECT_EQ(ini.Keys(QStringLiteral("box 0201")),
              QStringList({QStringLiteral("Length"), QStringLiteral("Name"), QStringLiteral("Path"), QStringLiteral("Width")}));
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
