// Legacy tables that are odd or damaged: memo texts in the .MB file (whole, and damaged in each
// way the reader checks), memo fields too short for their pointer, tables and indexes cut short
// after their last record, and settings whose numbers are far out of range. The small folders
// under fixtures/bad-tables once made the program abort or overflow.

#include "LegacyFixtures.h"
#include "data/LegacyData.h"
#include "data/ParadoxMemo.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Quorvik;
using namespace QuorvikTest;
using T = EParadoxType;

namespace {

// A copy of one of the fixture folders, so the store may write into it.
void CopyFixture(const char *Name, const QTemporaryDir &Target)
{
    ASSERT_TRUE(Target.isValid());
    const QDir source(SourceDir() + QStringLiteral("/tests/data/fixtures/bad-tables/") + QLatin1String(Name));
    ASSERT_TRUE(source.exists()) << source.path().toStdString();
    for (const QString &file : source.entryList(QDir::Files)) {
        const QString copy = QDir(Target.path()).filePath(file);
        ASSERT_TRUE(QFile::copy(source.filePath(file), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    }
}

void PutLong(QByteArray &Bytes, qsizetype Offset, std::uint32_t Value, int Size = 4)
{
    for (int i = 0; i < Size; ++i)
        Bytes[Offset + i] = static_cast<char>((Value >> (8 * i)) & 0xFF);
}

// A .MB file: the header block, a block of its own holding Long (type 2) and a shared block
// (type 3) holding Short in slot 63 at chunk 0x15, as the file format lays them out.
QByteArray MemoFile(const QByteArray &Long, const QByteArray &Short)
{
    QByteArray file(0x1000, '\0');
    file[0] = 0;
    PutLong(file, 1, 1, 2);
    const int longBlocks = static_cast<int>((9 + Long.size() + 0xFFF) / 0x1000);
    QByteArray single(0x1000 * longBlocks, '\0');
    single[0] = 2;
    PutLong(single, 1, longBlocks, 2);
    PutLong(single, 3, static_cast<std::uint32_t>(Long.size()));
    PutLong(single, 7, 1, 2);
    single.replace(9, Long.size(), Long);
    QByteArray shared(0x1000, '\0');
    shared[0] = 3;
    PutLong(shared, 1, 1, 2);
    const int slot = 12 + 5 * 63;
    shared[slot] = 0x15;
    shared[slot + 1] = static_cast<char>((Short.size() + 15) / 16);
    PutLong(shared, slot + 2, 1, 2);
    shared[slot + 4] = static_cast<char>(Short.size() - 16 * ((Short.size() - 1) / 16));
    shared.replace(0x150, Short.size(), Short);
    return file + single + shared;
}

// A table "memo.DB" whose Note field (leader 10) points at Long and Short in memo.MB (laid out
// by MemoFile), whose bytes Damage may change.
TParadoxTable MemoTable(const QString &Folder, const QByteArray &Long, const QByteArray &Short,
                        const std::function<void(QByteArray &)> &Damage = {})
{
    const std::vector<TParadoxField> columns{Column("Id", T::AutoInc, 4), Column("Note", T::Memo, 20)};
    WriteTable(Folder, QStringLiteral("memo.DB"), columns, 1, [&](TParadoxTable &Table) {
        // Short's shared block follows Long's own block; slot 63 is the first a shared block uses.
        const auto sharedBlock = static_cast<std::uint32_t>(0x1000 * (1 + (9 + Long.size() + 0xFFF) / 0x1000));
        const std::pair<std::uint32_t, const QByteArray *> texts[] = {{0x10FF, &Long}, {sharedBlock | 0x3F, &Short}};
        int id = 0;
        for (const auto &[place, text] : texts) {
            TParadoxRecord record = Table.NewRecord();
            Table.WriteNumber(record, 0, ++id);
            record.Bytes.replace(4, 10, text->left(10));
            PutLong(record.Bytes, 14, place);
            PutLong(record.Bytes, 18, static_cast<std::uint32_t>(text->size()));
            PutLong(record.Bytes, 22, 1, 2);
            Table.Records.push_back(record);
        }
    });
    QByteArray memo = MemoFile(Long, Short);
    if (Damage)
        Damage(memo);
    WriteAll(QDir(Folder).filePath(QStringLiteral("memo.MB")), memo);
    return ReadParadoxTable(QDir(Folder).filePath(QStringLiteral("memo.DB")), QStringLiteral("memo.DB"));
}

QByteArray Text(int Size, char First)
{
    QByteArray text(Size, '\0');
    for (int i = 0; i < Size; ++i)
        text[i] = static_cast<char>(First + i % 26);
    return text;
}

} // namespace

TEST(LegacyMemoTexts, TextsInTheMemoFileAreReadWhole)
{
    QTemporaryDir folder;
    const QByteArray longText = Text(5000, 'a'); // more than one 4 KiB block
    const QByteArray shortText = Text(200, 'A');
    const TParadoxTable table = MemoTable(folder.path(), longText, shortText);
    ASSERT_EQ(table.Records.size(), 2u);
    EXPECT_EQ(table.ReadTextBytes(table.Records[0], 1), std::optional<QByteArray>(longText));
    EXPECT_EQ(table.ReadTextBytes(table.Records[1], 1), std::optional<QByteArray>(shortText));

    // A shared block written by another library, as found in the fixture.
    const QString dataPath = SourceDir() + QStringLiteral("/tests/data/fixtures/bad-tables/memo-in-shared-block/T.DB");
    const TParadoxTable other = ReadParadoxTable(dataPath, QStringLiteral("T.DB"));
    ASSERT_EQ(other.Records.size(), 1u);
    EXPECT_EQ(other.ReadTextBytes(other.Records[0], 1), std::optional<QByteArray>(QByteArray(200, 'x')));
}

TEST(LegacyMemoTexts, ADamagedMemoFileNamesTheFieldAndWhatIsWrong)
{
    struct TCase
    {
        const char *What;
        std::function<void(QByteArray &)> Damage;
        const char16_t *Problem;
    };
    const TCase cases[] = {
        {"file cut before the blocks", [](QByteArray &M) { M.truncate(0x1000); }, u"за пределы файла"},
        {"own block of another kind", [](QByteArray &M) { M[0x1000] = 4; }, u"блок другого вида"},
        {"own block with another length", [](QByteArray &M) { PutLong(M, 0x1003, 4999); }, u"длина текста"},
        {"own block cut short", [](QByteArray &M) { M.remove(0x1000 + 4000, M.size() - 0x1000 - 4000); },
         u"за пределы"},
        {"shared slot emptied", [](QByteArray &M) { M[0x3000 + 12 + 5 * 63 + 4] = 0; }, u"удалён"},
        {"shared slot with another length", [](QByteArray &M) { M[0x3000 + 12 + 5 * 63 + 1] = 3; }, u"длина текста"},
        {"shared slot over its table", [](QByteArray &M) { M[0x3000 + 12 + 5 * 63] = 1; }, u"оглавление"},
        {"shared slot past the block", [](QByteArray &M) { M[0x3000 + 12 + 5 * 63] = static_cast<char>(0xFE); },
         u"пределы своего блока"},
    };
    for (const TCase &c : cases) {
        QTemporaryDir folder;
        const QString message = ErrorOf([&] { MemoTable(folder.path(), Text(5000, 'a'), Text(200, 'A'), c.Damage); });
        EXPECT_TRUE(message.contains(QStringLiteral("поля Note"))) << c.What << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("memo.MB"))) << c.What;
        EXPECT_TRUE(message.contains(QString::fromUtf16(c.Problem))) << c.What << ": " << message.toStdString();
    }

    QTemporaryDir folder;
    MemoTable(folder.path(), Text(5000, 'a'), Text(200, 'A'));
    QFile::remove(folder.filePath(QStringLiteral("memo.MB")));
    EXPECT_TRUE(ErrorOf([&] {
                    ReadParadoxTable(folder.filePath(QStringLiteral("memo.DB")), QStringLiteral("memo.DB"));
                }).contains(QStringLiteral("файла нет")));
}

TEST(LegacyMemoTexts, OrganizationsWhoseMemoFileHoldsNothingGiveAnErrorInsteadOfAnAbort)
{
    QTemporaryDir folder;
    CopyFixture("memo-file-all-zero", folder);
    TLegacyDataStore store(folder.path());
    TOwningList<TOrganizationSnapshot> organizations;
    const QString message = ErrorOf([&] { store.LoadOrganizations(organizations); });
    EXPECT_TRUE(message.contains(QStringLiteral("Org.DB"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("ADR_ORG"))) << message.toStdString();
    EXPECT_TRUE(organizations.empty());
}

TEST(LegacyMemoTexts, AMemoFieldShorterThanItsPointerIsRefused)
{
    QTemporaryDir folder;
    CopyFixture("short-memo-field", folder);
    TLegacyDataStore store(folder.path());
    TQuorvikSession session;
    int position = 0;
    const QString message = ErrorOf([&] { store.LoadCurrentSettings(&session, position); });
    EXPECT_TRUE(message.contains(QStringLiteral("statuquo.DB"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("меньше 10"))) << message.toStdString();
    EXPECT_FALSE(session.Modified());

    EXPECT_TRUE(ErrorOf([] {
                    NewParadoxTable(QStringLiteral("m.DB"), {Column("Note", T::Memo, 9)}, 0, 2, 1251);
                }).contains(QStringLiteral("Note")));
}

TEST(LegacyShortFiles, TablesCutAfterTheirLastRecordAreReadAndTheirIndexRebuilt)
{
    QTemporaryDir folder;
    const std::vector<TParadoxField> columns{Column("Id", T::AutoInc, 4), Column("Name", T::Alpha, 40)};
    // 2 KiB blocks hold 46 records of 44 bytes: 100 records fill two blocks and 8 of a third.
    WriteTable(folder.path(), QStringLiteral("cut.DB"), columns, 1, [](TParadoxTable &Table) {
        for (int i = 1; i <= 100; ++i) {
            TParadoxRecord record = Table.NewRecord();
            Table.WriteNumber(record, 0, i);
            Table.WriteTextBytes(record, 1, QByteArray::number(i));
            Table.Records.push_back(record);
        }
    });
    const QString data = folder.filePath(QStringLiteral("cut.DB"));
    const QString index = folder.filePath(QStringLiteral("cut.PX"));
    const QByteArray whole = ReadAll(data);
    const int headerSize = ReadHeaderWord(whole, ParadoxHeader::HeaderSize);
    const int lastRecordEnd = headerSize + 2 * 2048 + 6 + 8 * 44;
    WriteAll(data, whole.left(lastRecordEnd));
    WriteAll(index, ReadAll(index).left(ReadHeaderWord(ReadAll(index), ParadoxHeader::HeaderSize) + 100));

    TParadoxTable table = ReadParadoxTable(data, QStringLiteral("cut.DB"));
    ASSERT_EQ(table.Records.size(), 100u);
    EXPECT_EQ(table.ReadTextBytes(table.Records[99], 1), std::optional<QByteArray>("100"));

    // The next save writes both files whole; the index is checked by reading through it.
    const QString copy = folder.filePath(QStringLiteral("copy.DB"));
    WriteParadoxTable(table, copy, PrimaryIndexPath(copy));
    EXPECT_EQ(ReadAll(copy).size(), headerSize + 3 * 2048);
    EXPECT_EQ(ReadParadoxTable(copy, QStringLiteral("copy.DB")).Records.size(), 100u);

    // A record that is cut itself is missing, not read.
    WriteAll(data, whole.left(lastRecordEnd - 1));
    EXPECT_TRUE(
        ErrorOf([&] { ReadParadoxTable(data, QStringLiteral("cut.DB")); }).contains(QStringLiteral("обрывается")));
    WriteAll(data, whole.left(headerSize + 2 * 2048 + 3));
    EXPECT_TRUE(
        ErrorOf([&] { ReadParadoxTable(data, QStringLiteral("cut.DB")); }).contains(QStringLiteral("блоком 3")));
}

TEST(LegacySettingsRange, NumbersFarOutOfRangeGiveTheDefaults)
{
    QTemporaryDir folder;
    CopyFixture("statuquo-nlayers", folder);
    TLegacyDataStore fixtureStore(folder.path());
    TQuorvikSession fixtureSession;
    int position = 0;
    ASSERT_TRUE(fixtureStore.LoadCurrentSettings(&fixtureSession, position));
    EXPECT_EQ(fixtureSession.Cardboard().LayerCount, 3);

    QTemporaryDir own;
    const double huge = 3e9;
    const std::pair<const char *, double> values[] = {
        {"NLayers", huge},    {"MVR", -huge}, {"Numiter", 1e300}, {"NP", huge},
        {"TYPEBOXID", -huge}, {"LP1", huge},  {"LP2", 2100},      {"SR", std::numeric_limits<double>::infinity()},
    };
    std::vector<TParadoxField> columns;
    for (const auto &[name, value] : values)
        columns.push_back(Column(name, T::Number, 8));
    WriteTable(own.path(), QStringLiteral("statuquo.DB"), columns, 0, [&](TParadoxTable &Table) {
        TParadoxRecord record = Table.NewRecord();
        for (std::size_t i = 0; i < std::size(values); ++i)
            Table.WriteNumber(record, static_cast<int>(i), values[i].second);
        Table.Records.push_back(record);
    });
    TLegacyDataStore store(own.path());
    TQuorvikSession session;
    const TQuorvikSession defaults;
    ASSERT_TRUE(store.LoadCurrentSettings(&session, position));
    EXPECT_EQ(position, 1);
    EXPECT_EQ(session.Cardboard().LayerCount, 3);
    EXPECT_EQ(session.StandardParameters().MaxBoxVariants, defaults.StandardParameters().MaxBoxVariants);
    EXPECT_EQ(session.StandardParameters().GroupingVariantCount, defaults.StandardParameters().GroupingVariantCount);
    EXPECT_EQ(session.RandomParameters().SearchPointCount, defaults.RandomParameters().SearchPointCount);
    EXPECT_EQ(session.RandomParameters().StartRadiusMm, defaults.RandomParameters().StartRadiusMm);
    EXPECT_EQ(session.Cardboard().SheetFormatsJson, QStringLiteral("[2100]"));
}

TEST(LegacySettingsRange, PlacementCodeAndRowNumbersAtTheLimits)
{
    TProductSnapshot product;
    ApplyPlacementCode(product, false, -1e300); // taken as the largest integer, 2147483647
    EXPECT_TRUE(product.AllowBottom && product.AllowEdge && product.AllowEnd);
    ApplyPlacementCode(product, false, std::nan(""));
    EXPECT_FALSE(product.AllowBottom || product.AllowEdge || product.AllowEnd);

    QTemporaryDir folder;
    MakeDemoDatabase(folder);
    const QString items = folder.filePath(QStringLiteral("items.DB"));
    TParadoxTable table = ReadParadoxTable(items, QStringLiteral("items.DB"));
    table.SetAutoInc(std::numeric_limits<std::int32_t>::max());
    WriteParadoxTable(table, items, PrimaryIndexPath(items));
    TLegacyDataStore store(folder.path());
    TProductSnapshot fresh;
    fresh.OrganizationId = 1;
    fresh.Name = QStringLiteral("Ещё одно");
    fresh.ProductType = 1;
    EXPECT_TRUE(ErrorOf([&] { store.SaveProduct(fresh); }).contains(QStringLiteral("исчерпаны")));
    EXPECT_EQ(fresh.Id, 0);
}
