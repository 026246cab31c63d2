// The strength check of the boxes and its storage conditions in the project file: a new task
// checks the strength, a project without the keys reads with the check off and is written back as
// it was, set conditions follow the pallet rules and read back, and stored values that are no
// condition read as those of a new task.

#include "model/FileIO.h"
#include "model/Json.h"
#include "model/Models.h"
#include "model/ProjectIO.h"

#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

using namespace Quorvik;
using QuorvikTest::ReadAll;

namespace {

QByteArray WithoutTimestamp(const QByteArray &Bytes)
{
    return QString::fromLatin1(Bytes)
        .replace(QRegularExpression(QStringLiteral(R"("savedAtLocal":"[^"]*")")),
                 QStringLiteral(R"("savedAtLocal":"")"))
        .toLatin1();
}

auto Strength(const TTransportSettings &Settings)
{
    return std::make_tuple(Settings.CheckBoxStrength, Settings.StorageDays, Settings.HumidityPercent,
                           Settings.WarehousePallets);
}

const auto StrengthOff = std::make_tuple(false, DefaultStorageDays, DefaultHumidityPercent, DefaultWarehousePallets);

QString WriteProject(const QTemporaryDir &Dir, const QByteArray &Json)
{
    const QString path = Dir.filePath(QStringLiteral("strength.quorvik.json"));
    QuorvikTest::WriteAll(path, QByteArray("\xEF\xBB\xBF") + Json);
    return path;
}

} // namespace

TEST(ProjectStrength, ANewTaskChecksTheStrengthAndAProjectWithoutTheKeysDoesNot)
{
    TQuorvikSession session;
    EXPECT_EQ(Strength(session.StandardParameters()), StrengthOff);
    session.StartNewTask();
    EXPECT_EQ(Strength(session.StandardParameters()), std::make_tuple(true, 30.0, 50.0, 1));
    EXPECT_EQ(Strength(session.RandomParameters()), std::make_tuple(true, 30.0, 50.0, 1));

    for (const char *golden : {"empty-session.quorvik.json", "full-session.quorvik.json"}) {
        SCOPED_TRACE(golden);
        const QByteArray stored =
            ReadAll(QuorvikTest::SourceDir() + QStringLiteral("/tests/model/golden/") + QLatin1String(golden));
        ASSERT_FALSE(stored.contains("checkBoxStrength") || stored.contains("storageDays"));
        QTemporaryDir dir;
        TQuorvikSession loaded;
        loaded.StartNewTask();
        LoadProjectFile(loaded, WriteProject(dir, stored.mid(3)));
        EXPECT_EQ(Strength(loaded.StandardParameters()), StrengthOff);
        EXPECT_EQ(Strength(loaded.RandomParameters()), StrengthOff);
        if (QByteArray(golden).startsWith("full"))
            loaded.RandomParameters().ContainerIdsJson.clear(); // read back as "[]", written as it was
        EXPECT_EQ(WithoutTimestamp(ProjectFileBytes(loaded)), WithoutTimestamp(stored));
    }
}

TEST(ProjectStrength, SetConditionsFollowThePalletRulesAndReadBack)
{
    TQuorvikSession session;
    TTransportSettings &standard = session.StandardParameters();
    standard.StackPallets = true;
    standard.CheckBoxStrength = true;
    standard.StorageDays = 90.5;
    standard.HumidityPercent = 80;
    standard.WarehousePallets = 3;
    // Unchecked, a condition other than a new task's is kept alone.
    session.RandomParameters().HumidityPercent = 70;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("strength.quorvik.json"));
    SaveProjectFile(session, path);
    const QByteArray bytes = ReadAll(path);
    EXPECT_TRUE(bytes.contains(R"("stackPallets":true,"checkBoxStrength":true,"storageDays":90.5,)"
                               R"("humidityPercent":80,"warehousePallets":3},"standardResults")"))
        << bytes.constData();
    EXPECT_TRUE(bytes.contains(R"("containerIds":"[]","humidityPercent":70},"improvedResult")")) << bytes.constData();

    TQuorvikSession loaded;
    LoadProjectFile(loaded, path);
    EXPECT_EQ(Strength(loaded.StandardParameters()), std::make_tuple(true, 90.5, 80.0, 3));
    EXPECT_EQ(Strength(loaded.RandomParameters()), std::make_tuple(false, DefaultStorageDays, 70.0, 1));
    EXPECT_EQ(WithoutTimestamp(ProjectFileBytes(loaded)), WithoutTimestamp(bytes));
}

TEST(ProjectStrength, StoredValuesThatAreNoConditionReadAsThoseOfANewTask)
{
    struct TCase
    {
        const char *Name;
        const char *Members; // of the standard parameters
        std::tuple<bool, double, double, int> Read;
    };
    const TCase cases[] = {
        {"negative days", R"("checkBoxStrength":true,"storageDays":-1)", std::make_tuple(true, 30.0, 50.0, 1)},
        {"days that are no number", R"("storageDays":"NaN")", StrengthOff},
        {"humidity above 100", R"("humidityPercent":100.5)", StrengthOff},
        {"humidity below 0", R"("humidityPercent":-2)", StrengthOff},
        {"no pallet in the stack", R"("warehousePallets":0)", StrengthOff},
        {"pallets below 0", R"("warehousePallets":-4)", StrengthOff},
        {"the edges", R"("storageDays":0,"humidityPercent":100,"warehousePallets":5)",
         std::make_tuple(false, 0.0, 100.0, 5)},
        {"a check that is no boolean", R"("checkBoxStrength":"yes")", StrengthOff},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QByteArray json =
            QByteArray(R"({"format":"Velinor.Quorvik.Project","version":1,"session":{"standardParameters":{)") +
            c.Members + "}}}";
        TQuorvikSession session;
        LoadProjectFile(session, WriteProject(dir, json));
        EXPECT_EQ(Strength(session.StandardParameters()), c.Read);
        EXPECT_EQ(Strength(session.RandomParameters()), StrengthOff);
    }
}
