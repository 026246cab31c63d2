// The shipped demo project: written by the program itself, one product of every shape, the same
// organization and products as the demonstration database, and searches that run on it.

#include "CliRun.h"
#include "data/LegacyFixtures.h"

#include "data/LegacyData.h"
#include "model/Json.h"
#include "model/Models.h"
#include "model/ProjectIO.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

using namespace Quorvik;
using namespace QuorvikTest;

namespace {

QString ShippedDemo()
{
    return SourceDir() + QStringLiteral("/examples/demo.quorvik.json");
}

// The file without the time it was written.
QByteArray WithoutSaveTime(QByteArray Bytes)
{
    static const QRegularExpression savedAt(QStringLiteral("\"savedAtLocal\":\"[^\"]*\""));
    return QString::fromLatin1(Bytes).replace(savedAt, QString()).toLatin1();
}

} // namespace

TEST(CliDemoProject, TheShippedDemoIsWhatTheGeneratorWrites)
{
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("demo.quorvik.json"));
    const TCliRun run = RunCli({QStringLiteral("demo-project"), written});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QByteArray shipped = ReadAll(ShippedDemo());
    ASSERT_TRUE(
        shipped.startsWith("\xEF\xBB\xBF{\"format\":\"Velinor.Quorvik.Project\",\"version\":1,\"savedAtLocal\":\""));
    EXPECT_EQ(WithoutSaveTime(ReadAll(written)), WithoutSaveTime(shipped))
        << "make it again: quorvik-cli demo-project examples/demo.quorvik.json";
}

TEST(CliDemoProject, HoldsOneProductOfEveryShapeAsTheDemonstrationDatabaseHasThem)
{
    TQuorvikSession demo;
    LoadProjectFile(demo, ShippedDemo());
    std::multiset<int> types;
    for (const auto &product : demo.Products())
        types.insert(product->ProductType);
    EXPECT_EQ(types, (std::multiset<int>{1, 2, 3, 4, 6, 7, 8, 9, 10}));

    // The wizard refreshes the task's products from the database: the demo's must be those rows.
    QTemporaryDir database;
    MakeDemoDatabase(database);
    TLegacyDataStore store(database.path());
    TOwningList<TOrganizationSnapshot> organizations;
    store.LoadOrganizations(organizations);
    ASSERT_FALSE(organizations.empty());
    ASSERT_NE(demo.Organization(), nullptr);
    EXPECT_EQ(WriteJson(OrganizationToJson(*demo.Organization())), WriteJson(OrganizationToJson(*organizations[0])));
    TOwningList<TProductSnapshot> stored;
    store.LoadProducts(organizations[0]->Id, stored);
    ASSERT_EQ(stored.size(), demo.Products().size());
    for (std::size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(WriteJson(ProductToJson(*demo.Products()[i])), WriteJson(ProductToJson(*stored[i])))
            << stored[i]->Name.toStdString();

    ASSERT_EQ(demo.Standards().size(), 2u);
    EXPECT_EQ(demo.Standards()[0]->Id, QStringLiteral("gost-16535-95"));
    EXPECT_EQ(demo.Standards()[1]->Id, QStringLiteral("demo-1"));
    ASSERT_NE(demo.BoxType(), nullptr);
    EXPECT_EQ(demo.BoxType()->Code, QStringLiteral("0201"));
    EXPECT_FALSE(demo.BoxType()->CoefficientsJson.isEmpty());
    EXPECT_EQ(demo.CurrentStep(), wsStandardSearch);
}

TEST(CliDemoProject, BothSearchesRunOnItAndEveryProductGetsABox)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("result.quorvik.json"));
    const TCliRun run = RunCli({QStringLiteral("search"), ShippedDemo(), QStringLiteral("--improve"),
                                QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--out"), out});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // The 7 sizes of the ice-cream standard and the 22 of the demonstration one.
    EXPECT_TRUE(run.Out.contains(QStringLiteral("Проверено типоразмеров: 29 из 29"))) << run.Out.toStdString();
    EXPECT_TRUE(run.Out.contains(QStringLiteral("групп без ящика: 0"))) << run.Out.toStdString();
    TQuorvikSession result;
    LoadProjectFile(result, out);
    EXPECT_FALSE(result.StandardResults().empty());
    ASSERT_NE(result.ImprovedResult(), nullptr);
    EXPECT_LE(result.ImprovedResult()->GroupCriterion, result.SelectedStandardResult()->GroupCriterion);
}
