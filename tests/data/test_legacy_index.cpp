// The primary index (.PX) as the Paradox engine writes it: two indexes of the engine's own, read
// from the root their header names, and the index the store writes laid beside them block by
// block.

#include "LegacyFixtures.h"
#include "data/LegacyData.h"
#include "data/ParadoxFile.h"

#include <gtest/gtest.h>

using namespace Quorvik;
using namespace QuorvikTest;
using namespace Quorvik::ParadoxHeader;
using T = EParadoxType;

namespace {

QString IndexFixture(const char *Name)
{
    return SourceDir() + QStringLiteral("/tests/data/fixtures/paradox-index/") + QLatin1String(Name);
}

// The start of block Block (counted from 1) of a table or index file.
int BlockStart(const QByteArray &File, int Block)
{
    return ReadHeaderWord(File, HeaderSize) + (Block - 1) * static_cast<unsigned char>(File.at(BlockSizeCode)) * 0x400;
}

// The six bytes in front of a block: the next and the previous block, the offset of the last entry.
std::array<int, 3> BlockHead(const QByteArray &File, int Block)
{
    const int start = BlockStart(File, Block);
    return {ReadHeaderWord(File, start), ReadHeaderWord(File, start + 2), ReadHeaderWord(File, start + 4)};
}

// A table of Records rows keyed by a 4-byte number, with rows of 204 bytes: ten fill a 2 KiB data
// block, so the number of data blocks is the number of rows over ten.
QString WriteTableOfTenPerBlock(const QTemporaryDir &Folder, int Records)
{
    WriteTable(Folder.path(), QStringLiteral("wide.DB"), {Column("Id", T::AutoInc, 4), Column("Text", T::Alpha, 200)},
               1, [&](TParadoxTable &Table) {
                   for (int i = 1; i <= Records; ++i) {
                       TParadoxRecord record = Table.NewRecord();
                       Table.WriteNumber(record, 0, i);
                       Table.Records.push_back(record);
                   }
               });
    return Folder.filePath(QStringLiteral("wide.PX"));
}

} // namespace

TEST(LegacyIndex, EngineIndexWithItsRootBetweenTheLeavesIsFollowedFromTheHeader)
{
    const QString dataPath = IndexFixture("ZIPCODES.DB");
    const QString indexPath = IndexFixture("ZIPCODES.PX");
    const QByteArray index = ReadAll(indexPath);
    ASSERT_EQ(ReadHeaderWord(index, IndexRoot), 3); // not the first block: reading from there finds a leaf
    ASSERT_EQ(ReadHeaderWord(index, FirstBlock), 1);

    const TParadoxTable table = ReadParadoxTable(dataPath, QStringLiteral("ZIPCODES.DB"));
    ASSERT_EQ(table.Records.size(), 43185u);
    EXPECT_FALSE(table.IndexHeader.isEmpty()) << "the index was passed over";

    // The index agrees with the table: one entry per data block in the order of the records,
    // each with the block's first key and its number of records.
    const std::vector<TPrimaryIndexEntry> entries = ReadPrimaryIndex(indexPath, QStringLiteral("ZIPCODES.DB"));
    const QByteArray data = ReadAll(dataPath);
    ASSERT_EQ(static_cast<int>(entries.size()), ReadHeaderWord(data, FileBlocks));
    const int keyLength = table.KeyLength();
    std::size_t first = 0;
    for (const TPrimaryIndexEntry &entry : entries) {
        ASSERT_LT(first, table.Records.size());
        EXPECT_EQ(entry.Key, table.KeyOf(table.Records[first])) << "record " << first;
        EXPECT_EQ(entry.Key, data.mid(BlockStart(data, entry.Block) + DataBlockHeaderSize, keyLength));
        EXPECT_EQ(entry.Records, BlockHead(data, entry.Block)[2] / table.RecordSize() + 1) << "block " << entry.Block;
        first += static_cast<std::size_t>(entry.Records);
    }
    EXPECT_EQ(first, table.Records.size());
}

TEST(LegacyIndex, StoreLaysItsTwoLevelIndexOutAsTheEngineDoes)
{
    // The engine's index of 634 data blocks: a root in block 1 over four leaves of 203, 203, 203
    // and 25 entries, each full leaf one entry short of the 204 that fit.
    const QByteArray engine = ReadAll(IndexFixture("tblZCode.PX"));
    const std::vector<TPrimaryIndexEntry> engineEntries =
        ReadPrimaryIndex(IndexFixture("tblZCode.PX"), QStringLiteral("tblZCode.DB"));
    ASSERT_EQ(engineEntries.size(), 634u);
    for (std::size_t i = 0; i < engineEntries.size(); ++i)
        ASSERT_EQ(engineEntries[i].Block, static_cast<int>(i) + 1);

    QTemporaryDir folder;
    const QString ownPath = WriteTableOfTenPerBlock(folder, 6340);
    const QByteArray own = ReadAll(ownPath);
    ASSERT_EQ(own.size(), engine.size());
    for (int word : {NextBlock, FileBlocks, FirstBlock, LastBlock, IndexRoot, MaxBlocks})
        EXPECT_EQ(ReadHeaderWord(own, word), ReadHeaderWord(engine, word)) << "header word " << word;
    EXPECT_EQ(ReadHeaderLong(own, RecordCount), ReadHeaderLong(engine, RecordCount));
    EXPECT_EQ(own.at(IndexLevels), engine.at(IndexLevels));
    EXPECT_EQ(own.at(RefIntegrity), engine.at(RefIntegrity));
    const int entrySize = ReadHeaderWord(own, RecordSize);
    ASSERT_EQ(entrySize, ReadHeaderWord(engine, RecordSize));
    for (int block = 1; block <= ReadHeaderWord(engine, FileBlocks); ++block) {
        ASSERT_EQ(BlockHead(own, block), BlockHead(engine, block)) << "block " << block;
        // The entries name the same blocks below them.
        for (int offset = 0; offset <= BlockHead(own, block)[2]; offset += entrySize) {
            const int at = BlockStart(own, block) + DataBlockHeaderSize + offset + 4;
            EXPECT_EQ(own.mid(at, 2), engine.mid(at, 2)) << "block " << block << " entry at " << offset;
        }
    }
    EXPECT_EQ(ReadPrimaryIndex(ownPath, QStringLiteral("wide.DB")).size(), 634u);

    // The keys are ordered by the table's sort order, and the index says which change of the
    // table it is up to date with.
    const QByteArray data = ReadAll(folder.filePath(QStringLiteral("wide.DB")));
    EXPECT_EQ(own.at(SortOrder), data.at(SortOrder));
    EXPECT_EQ(own.at(IndexChangeCount), data.at(ChangeCount));
}

TEST(LegacyIndex, OneIndexBlockHoldsUpTo203DataBlocksThenARootSplitsThem)
{
    struct TCase
    {
        int DataBlocks;
        int Levels;
        std::vector<int> EntriesPerBlock; // in file order, the root first
    };
    const TCase cases[] = {{203, 1, {203}}, {204, 2, {2, 203, 1}}, {406, 2, {2, 203, 203}}, {407, 2, {3, 203, 203, 1}}};
    for (const TCase &test : cases) {
        QTemporaryDir folder;
        const QString path = WriteTableOfTenPerBlock(folder, test.DataBlocks * 10);
        const QByteArray index = ReadAll(path);
        EXPECT_EQ(index.at(IndexLevels), test.Levels) << test.DataBlocks;
        ASSERT_EQ(ReadHeaderWord(index, FileBlocks), static_cast<int>(test.EntriesPerBlock.size())) << test.DataBlocks;
        for (std::size_t b = 0; b < test.EntriesPerBlock.size(); ++b)
            EXPECT_EQ(BlockHead(index, static_cast<int>(b) + 1)[2] / 10 + 1, test.EntriesPerBlock[b])
                << test.DataBlocks << " block " << b + 1;
        EXPECT_EQ(ReadPrimaryIndex(path, QStringLiteral("wide.DB")).size(), static_cast<std::size_t>(test.DataBlocks));
    }
}
