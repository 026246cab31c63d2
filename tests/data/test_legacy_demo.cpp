// The demonstration database and the setting that says where the legacy database is.

#include "LegacyFixtures.h"
#include "data/DemoDatabase.h"
#include "data/LegacyData.h"
#include "support/TestSupport.h"

#include "model/AppPaths.h"
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

using namespace Quorvik;
using namespace QuorvikTest;

TEST(DemoDatabase, HoldsOrganizationsProductsOfEveryTypeAndSettings)
{
    QTemporaryDir folder;
    MakeDemoDatabase(folder);
    TLegacyDataStore store(folder.path());
    TOwningList<TOrganizationSnapshot> organizations;
    store.LoadOrganizations(organizations);
    ASSERT_GE(organizations.size(), 3u);
    std::set<int> types;
    int products = 0;
    for (const auto &organization : organizations) {
        EXPECT_TRUE(organization->Name.contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]"))))
            << organization->Name.toStdString();
        TOwningList<TProductSnapshot> list;
        store.LoadProducts(organization->Id, list);
        for (const auto &product : list) {
            types.insert(product->ProductType);
            EXPECT_FALSE(product->Name.isEmpty());
            EXPECT_TRUE(product->AllowBottom || product->AllowEdge || product->AllowEnd || product->ProductType == 9)
                << product->Name.toStdString();
            ++products;
        }
    }
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_GE(products, 10);

    TQuorvikSession session;
    int position = 0;
    EXPECT_TRUE(store.LoadCurrentSettings(&session, position));

    // The tables are keyed by their numbers and carry code page 1251.
    const TParadoxTable items =
        ReadParadoxTable(folder.filePath(QStringLiteral("items.DB")), QStringLiteral("items.DB"));
    EXPECT_TRUE(items.IsKeyed());
    EXPECT_EQ(items.Fields[0].Type, EParadoxType::AutoInc);
    EXPECT_EQ(ReadHeaderWord(items.Header, ParadoxHeader::CodePage), 1251);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("items.PX"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("statuquo.PX"))));
}

TEST(DemoDatabase, AnExistingDatabaseIsNeverOverwritten)
{
    QTemporaryDir folder;
    MakeDemoDatabase(folder);
    const auto before = FolderSnapshot(folder.path());
    EXPECT_THROW(CreateDemoDatabase(folder.path(), DemoFixturePath()), ELegacyDataError);
    EXPECT_EQ(FolderSnapshot(folder.path()), before);
    // Nothing of the scratch work is left in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 5);
}

TEST(DemoDatabase, BrokenDescriptionGivesAnErrorAndNoTables)
{
    QTemporaryDir folder;
    const QString fixture = folder.filePath(QStringLiteral("bad.json"));
    WriteAll(fixture,
             R"({"organizations":[{"name":"ООО «Тест»","products":[{"name":"x","productType":1,"lenghtMm":5}]}]})");
    const QString target = folder.filePath(QStringLiteral("db"));
    try {
        CreateDemoDatabase(target, fixture);
        ADD_FAILURE() << "no error";
    } catch (const ELegacyDataError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("lenghtMm"))) << error.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(QDir(target).filePath(QStringLiteral("Org.DB"))));
}

TEST(LegacyDatabaseSetting, EnvironmentThenSettingsFileThenTheDemonstrationDatabase)
{
    QTemporaryDir home;
    TEnvironmentGuard environment;
    environment.Set("LOCALAPPDATA", home.path());
    environment.Set("QUORVIK_LEGACY_DB", QString());

    // Nothing configured: the demonstration database in the per-user folder, made on first use.
    EXPECT_EQ(LegacyDatabaseFolder(), DemoDatabaseFolder());
    EXPECT_TRUE(DemoDatabaseFolder().startsWith(home.path()));
    EXPECT_TRUE(DemoDatabaseFixturePath().endsWith(QStringLiteral("/data/demo-database.json")));
    EXPECT_EQ(EnsureLegacyDatabaseFolder(DemoFixturePath()), DemoDatabaseFolder());
    EXPECT_TRUE(QFile::exists(DemoDatabaseFolder() + QStringLiteral("/Org.DB")));
    // The second start finds it and leaves it as it is.
    const auto first = FolderSnapshot(DemoDatabaseFolder());
    TLegacyDataStore store(EnsureLegacyDatabaseFolder(DemoFixturePath()));
    EXPECT_EQ(FolderSnapshot(DemoDatabaseFolder()), first);
    TOwningList<TOrganizationSnapshot> organizations;
    store.LoadOrganizations(organizations);
    EXPECT_FALSE(organizations.empty());

    // The settings file names another folder; nothing is created there.
    const QString configured = home.filePath(QStringLiteral("merolt"));
    QDir().mkpath(UserDataFolder());
    WriteAll(SettingsFilePath(), ("[Paths]\nLegacyDatabase=" + configured + "\n").toUtf8());
    EXPECT_EQ(LegacyDatabaseFolder(), configured);
    EXPECT_EQ(EnsureLegacyDatabaseFolder(), configured);
    EXPECT_FALSE(QFile::exists(configured));

    // The environment variable wins over the file.
    environment.Set("QUORVIK_LEGACY_DB", QStringLiteral("/srv/merolt/db"));
    EXPECT_EQ(LegacyDatabaseFolder(), QStringLiteral("/srv/merolt/db"));
}
