#include "ParadoxFile.h"

#include "LegacyData.h"
#include "ParadoxMemo.h"
#include "model/MessageFormat.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unistd.h>

namespace Quorvik {

namespace {

using namespace ParadoxHeader;

// ---- pxlib documents -------------------------------------------------------------------

struct TPxErrors
{
    QString First;
};

extern "C" void CollectPxError(pxdoc_t *, int Level, const char *Message, void *Data)
{
    auto *errors = static_cast<TPxErrors *>(Data);
    if (Level != PX_Warning && errors && errors->First.isEmpty())
        errors->First = QString::fromLocal8Bit(Message).trimmed();
}

// A pxlib document that reports its errors here and is freed with its owner.
class TPxDocument
{
public:
    TPxDocument() : FDoc(PX_new3(CollectPxError, nullptr, nullptr, nullptr, &FErrors))
    {
        if (!FDoc)
            throw ELegacyDataError(QStringLiteral("Не удалось подготовить чтение таблиц Paradox."));
    }
    ~TPxDocument()
    {
        if (FDoc)
            PX_delete(FDoc);
    }
    TPxDocument(const TPxDocument &) = delete;
    TPxDocument &operator=(const TPxDocument &) = delete;

    pxdoc_t *Get() const { return FDoc; }
    // Hands the document over to pxlib's own bookkeeping (a primary index attached to a table).
    pxdoc_t *Release() { return std::exchange(FDoc, nullptr); }
    QString Error() const
    {
        return FErrors.First.isEmpty() ? QStringLiteral("ошибка библиотеки pxlib") : FErrors.First;
    }

private:
    TPxErrors FErrors;
    pxdoc_t *FDoc;
};

// ---- Messages ----------------------------------------------------------------------------

[[noreturn]] void FailNotParadox(const QString &Path, const QString &Detail)
{
    throw ELegacyDataError(FormatMessage(QStringLiteral("Файл %s не является таблицей Paradox (%s)."), {Path, Detail}));
}

[[noreturn]] void FailDamaged(const QString &TableName, const QString &Detail)
{
    throw ELegacyDataError(FormatMessage(QStringLiteral("Таблица %s повреждена: %s."), {TableName, Detail}));
}

// ---- Files -------------------------------------------------------------------------------

QByteArray ReadFileBytes(const QString &Path, const QString &TableName)
{
    QFile file(Path);
    if (!file.exists())
        throw ELegacyDataError(FormatMessage(QStringLiteral("Не найдена таблица %s: %s"), {TableName, Path}));
    if (!file.open(QIODevice::ReadOnly))
        throw ELegacyDataError(
            FormatMessage(QStringLiteral("Не удалось прочитать таблицу %s: %s"), {TableName, file.errorString()}));
    return file.readAll();
}

void WriteFileBytes(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(Bytes) != Bytes.size() || !file.flush() ||
        ::fsync(file.handle()) != 0)
        throw ELegacyDataError(
            FormatMessage(QStringLiteral("Не удалось записать файл %s: %s"), {Path, file.errorString()}));
}

QByteArray HashOf(const QByteArray &Bytes)
{
    return QCryptographicHash::hash(Bytes, QCryptographicHash::Sha256);
}

// ---- Header checks -----------------------------------------------------------------------

// What an index entry holds after the key: the block number, the number of records and a last word.
constexpr int IndexEntryExtra = 6;

bool HasDataHeader(const QByteArray &Header)
{
    // Tables of format version 4 and later carry a second header part with the code page.
    const int type = static_cast<unsigned char>(Header.at(FileType));
    const int version = static_cast<unsigned char>(Header.at(FileVersion));
    return type != PrimaryIndex && version >= 5;
}

int FieldInfoOffset(const QByteArray &Header)
{
    return HasDataHeader(Header) ? FieldInfo : CommonSize;
}

struct TLayout
{
    int HeaderSize = 0;
    int RecordSize = 0;
    int BlockSize = 0;
    int FileBlocks = 0;
    int FirstBlock = 0;
    std::vector<std::pair<EParadoxType, int>> FieldTypes;
};

// Checks what pxlib would otherwise take on trust, so that a stray or damaged file gives a
// message instead of undefined reads.
TLayout CheckLayout(const QByteArray &Bytes, const QString &Path, std::uint8_t ExpectedKind)
{
    if (Bytes.size() < CommonSize)
        FailNotParadox(Path, QStringLiteral("файл слишком короткий"));
    TLayout layout;
    const int type = static_cast<unsigned char>(Bytes.at(FileType));
    const bool isIndex = type == PrimaryIndex;
    if (ExpectedKind == PrimaryIndex ? !isIndex : (type != KeyedTable && type != UnkeyedTable))
        FailNotParadox(Path, FormatMessage(QStringLiteral("тип файла %d"), {type}));
    const int blockCode = static_cast<unsigned char>(Bytes.at(BlockSizeCode));
    if (blockCode < 1 || blockCode > 32)
        FailNotParadox(Path, FormatMessage(QStringLiteral("размер блока %d"), {blockCode}));
    const int version = static_cast<unsigned char>(Bytes.at(FileVersion));
    if (version < 3 || version > 12)
        FailNotParadox(Path, FormatMessage(QStringLiteral("версия формата %d"), {version}));
    layout.HeaderSize = ReadHeaderWord(Bytes, HeaderSize);
    layout.RecordSize = ReadHeaderWord(Bytes, RecordSize);
    layout.BlockSize = blockCode * 0x400;
    layout.FileBlocks = ReadHeaderWord(Bytes, FileBlocks);
    layout.FirstBlock = ReadHeaderWord(Bytes, FirstBlock);
    const int fieldCount = ReadHeaderWord(Bytes, ParadoxHeader::FieldCount);
    const int infoOffset = FieldInfoOffset(Bytes);
    if (layout.HeaderSize < infoOffset || layout.HeaderSize > Bytes.size())
        FailNotParadox(Path, QStringLiteral("неверный размер заголовка"));
    if (fieldCount < 1 || fieldCount > 255 || infoOffset + 2 * fieldCount > layout.HeaderSize)
        FailNotParadox(Path, QStringLiteral("неверное число полей"));
    if (layout.RecordSize < 1 || layout.RecordSize + DataBlockHeaderSize > layout.BlockSize)
        FailNotParadox(Path, QStringLiteral("неверный размер записи"));
    int sum = 0;
    for (int i = 0; i < fieldCount; ++i) {
        const auto fieldType = static_cast<EParadoxType>(static_cast<unsigned char>(Bytes.at(infoOffset + 2 * i)));
        int length = static_cast<unsigned char>(Bytes.at(infoOffset + 2 * i + 1));
        if (fieldType == EParadoxType::Bcd)
            length = 17;
        if (length < 1)
            FailNotParadox(Path, QStringLiteral("поле нулевой длины"));
        layout.FieldTypes.emplace_back(fieldType, length);
        sum += length;
    }
    if (sum + (isIndex ? IndexEntryExtra : 0) != layout.RecordSize)
        FailNotParadox(Path, QStringLiteral("длины полей не сходятся с длиной записи"));
    // The last block may be cut short after its last record (tables written by some programs
    // are), so the blocks are not required to be whole here: WalkBlocks checks every record.
    if (layout.FirstBlock > layout.FileBlocks)
        FailNotParadox(Path, QStringLiteral("неверный номер первого блока"));
    return layout;
}

// The stored records (or index entries) of one block. A block may end early where the file
// ends, as long as every record it holds is whole.
std::vector<QByteArray> BlockRecords(const QByteArray &Bytes, const TLayout &Layout, int Block,
                                     const QString &TableName)
{
    const qint64 position = Layout.HeaderSize + static_cast<qint64>(Block - 1) * Layout.BlockSize;
    if (position + DataBlockHeaderSize > Bytes.size())
        FailDamaged(TableName, FormatMessage(QStringLiteral("файл обрывается перед блоком %d"), {Block}));
    const auto lastOffset = static_cast<std::int16_t>(ReadHeaderWord(Bytes, static_cast<int>(position) + 4));
    const int count = lastOffset / Layout.RecordSize + 1;
    if (lastOffset % Layout.RecordSize != 0 || count < 0 ||
        count * Layout.RecordSize > Layout.BlockSize - DataBlockHeaderSize)
        FailDamaged(TableName, QStringLiteral("неверная длина блока"));
    if (position + DataBlockHeaderSize + static_cast<qint64>(count) * Layout.RecordSize > Bytes.size())
        FailDamaged(TableName, FormatMessage(QStringLiteral("файл обрывается посреди записей блока %d"), {Block}));
    std::vector<QByteArray> records;
    for (int i = 0; i < count; ++i)
        records.push_back(Bytes.mid(position + DataBlockHeaderSize + i * Layout.RecordSize, Layout.RecordSize));
    return records;
}

// Follows the chain of data blocks from the first one and gives the stored records in chain
// order.
std::vector<QByteArray> WalkBlocks(const QByteArray &Bytes, const TLayout &Layout, const QString &TableName)
{
    std::vector<QByteArray> records;
    std::set<int> seen;
    int block = Layout.FirstBlock;
    while (block != 0) {
        if (block < 1 || block > Layout.FileBlocks || !seen.insert(block).second)
            FailDamaged(TableName, QStringLiteral("нарушена цепочка блоков"));
        const std::vector<QByteArray> inBlock = BlockRecords(Bytes, Layout, block, TableName);
        records.insert(records.end(), inBlock.begin(), inBlock.end());
        block = ReadHeaderWord(Bytes,
                               static_cast<int>(Layout.HeaderSize + static_cast<qint64>(block - 1) * Layout.BlockSize));
    }
    return records;
}

// More levels than an index of the largest table (32767 blocks) can have.
constexpr int MaxIndexLevels = 16;

struct TIndexTree
{
    std::vector<TPrimaryIndexEntry> Entries; // the bottom level
    QByteArray EntryTail;                    // the last two bytes of the entries
};

// Walks a primary index from the root block named in its header down to the bottom level. The
// engine need not keep the root in the first block (it links it into the chain where it split),
// so the chain of blocks is not followed here.
TIndexTree WalkIndex(const QByteArray &Bytes, const TLayout &Layout, const QString &TableName)
{
    TIndexTree tree;
    const int root = ReadHeaderWord(Bytes, IndexRoot);
    const int levels = static_cast<unsigned char>(Bytes.at(IndexLevels));
    if (ReadHeaderLong(Bytes, RecordCount) == 0 && root == 0)
        return tree; // the index of an empty table
    if (root < 1 || root > Layout.FileBlocks || levels < 1 || levels > MaxIndexLevels)
        FailDamaged(TableName, QStringLiteral("неверный корень первичного индекса"));
    const int keyLength = Layout.RecordSize - IndexEntryExtra;
    std::set<int> seen;
    const std::function<void(int, int)> walk = [&](int Block, int Level) {
        if (Block < 1 || Block > Layout.FileBlocks || !seen.insert(Block).second)
            FailDamaged(TableName, QStringLiteral("нарушено дерево первичного индекса"));
        for (const QByteArray &entry : BlockRecords(Bytes, Layout, Block, TableName)) {
            const auto below = DecodeParadoxInteger(entry.constData() + keyLength, 2);
            const auto records = DecodeParadoxInteger(entry.constData() + keyLength + 2, 2);
            if (!below || *below < 1 || !records || *records < 0)
                FailDamaged(TableName, QStringLiteral("неверная запись первичного индекса"));
            if (tree.EntryTail.isEmpty())
                tree.EntryTail = entry.right(2);
            if (Level > 1)
                walk(*below, Level - 1);
            else
                tree.Entries.push_back({entry.left(keyLength), *below, *records});
        }
    };
    walk(root, levels);
    return tree;
}

void CheckEncryption(const QByteArray &Bytes, const QString &TableName)
{
    const auto first = static_cast<std::uint32_t>(ReadHeaderLong(Bytes, Encryption));
    std::uint32_t second = 0;
    if (HasDataHeader(Bytes) && Bytes.size() >= FieldInfo)
        second = static_cast<std::uint32_t>(ReadHeaderLong(Bytes, 0x5C));
    if ((first != 0 && first != 0xFF00FF00u) || (first == 0xFF00FF00u && second != 0))
        throw ELegacyDataError(FormatMessage(
            QStringLiteral("Таблица %s защищена паролем; программа не может её прочитать."), {TableName}));
}

// ---- Companion files ---------------------------------------------------------------------

// A file that belongs to a table ("Org.DB" → "Org.PX"): an existing one is found without regard
// to case, as on the system the tables come from; a new one follows the case of the .DB name.
QString CompanionPath(const QString &DataPath, const QString &Extension)
{
    const QFileInfo data(DataPath);
    const QString wanted = data.completeBaseName() + QLatin1Char('.') + Extension;
    const QDir folder = data.dir();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    const QString suffix = data.suffix();
    const bool lower = !suffix.isEmpty() && suffix == suffix.toLower();
    return folder.filePath(data.completeBaseName() + QLatin1Char('.') + (lower ? Extension.toLower() : Extension));
}

// ---- Reading -----------------------------------------------------------------------------

bool IsMemoField(const TParadoxField &Field)
{
    return Field.Type == EParadoxType::Memo || Field.Type == EParadoxType::FormattedMemo;
}

// A memo field keeps the place and length of its text in its last ten bytes; a shorter one
// would have them before its own start.
void CheckMemoFields(const std::vector<TParadoxField> &Fields, const QString &TableName)
{
    for (const TParadoxField &field : Fields)
        if (IsMemoField(field) && field.Length < MemoPointerSize)
            FailDamaged(TableName, FormatMessage(QStringLiteral("у поля %s типа «мемо» длина %d байт, меньше %d"),
                                                 {field.Name, field.Length, MemoPointerSize}));
}

// Texts longer than their leader are read from the .MB file (read once, when the first one
// is needed).
void ReadMemoTexts(TParadoxTable &Table, const QString &DataPath)
{
    std::optional<QByteArray> memoFile;
    QString memoPath;
    for (std::size_t r = 0; r < Table.Records.size(); ++r) {
        TParadoxRecord &record = Table.Records[r];
        for (std::size_t f = 0; f < Table.Fields.size(); ++f) {
            const TParadoxField &field = Table.Fields[f];
            if (!IsMemoField(field))
                continue;
            const TMemoPointer pointer = ReadMemoPointer(record.Bytes.constData() + field.Offset, field.Length);
            if (pointer.Length <= static_cast<std::uint32_t>(field.Length - MemoPointerSize))
                continue;
            auto fail = [&](const QString &Problem) {
                FailDamaged(Table.Name, FormatMessage(QStringLiteral("не читается текст поля %s в записи %d (%s: %s)"),
                                                      {field.Name, static_cast<int>(r) + 1,
                                                       QFileInfo(memoPath).fileName(), Problem}));
            };
            if (!memoFile) {
                memoPath = MemoFilePath(DataPath);
                QFile file(memoPath);
                if (!file.open(QIODevice::ReadOnly))
                    fail(file.exists() ? file.errorString() : QStringLiteral("файла нет"));
                memoFile = file.readAll();
            }
            QString problem;
            const auto text = ReadMemoText(*memoFile, pointer, problem);
            if (!text)
                fail(problem);
            record.MemoTexts.insert(static_cast<int>(f), *text);
        }
    }
}

void ReadIndexHeader(TParadoxTable &Table, const QString &DataPath)
{
    const QString indexPath = PrimaryIndexPath(DataPath);
    if (!QFileInfo::exists(indexPath))
        return;
    const QByteArray bytes = ReadFileBytes(indexPath, Table.Name);
    // The file as it is on disk, readable or not: a change made meanwhile by another program is
    // still seen.
    Table.Signature.IndexHash = HashOf(bytes);
    try {
        const TLayout layout = CheckLayout(bytes, indexPath, PrimaryIndex);
        if (static_cast<int>(layout.FieldTypes.size()) != Table.KeyFieldCount() ||
            layout.RecordSize != Table.KeyLength() + IndexEntryExtra)
            FailDamaged(Table.Name, QStringLiteral("первичный индекс не соответствует ключу таблицы"));
        const TIndexTree tree = WalkIndex(bytes, layout, Table.Name);
        Table.IndexHeader = bytes.left(layout.HeaderSize);
        // The last two bytes of an entry as this table's own index writes them.
        Table.IndexEntryTail = tree.EntryTail;
    } catch (const ELegacyDataError &) {
        // The index is not needed for reading: the table is read as one whose index is missing,
        // and the next save writes a whole one in its place.
        Table.IndexHeader.clear();
        Table.IndexEntryTail.clear();
    }
}

// ---- Writing -----------------------------------------------------------------------------

// Block numbers and record counts of index entries; a count beyond the range of the stored
// integer (an upper-level entry of a very large table) is kept at its largest value.
QByteArray EncodeIndexWord(int Value)
{
    return EncodeParadoxShort(static_cast<std::int16_t>(std::min(Value, 32767)));
}

// Index entries name blocks by stored short integers.
constexpr int MaxBlocksInFile = 32767;

// Lays records out in consecutive blocks chained 1 → 2 → …, PerBlock of them in a block (as
// many as fit when 0), and returns the blocks.
std::vector<QByteArray> BuildBlocks(const std::vector<QByteArray> &Records, int RecordSize, int BlockSize,
                                    int PerBlock = 0)
{
    const int perBlock = PerBlock > 0 ? PerBlock : (BlockSize - DataBlockHeaderSize) / RecordSize;
    std::vector<QByteArray> blocks;
    const int count = static_cast<int>(Records.size());
    const int blockCount = (count + perBlock - 1) / perBlock;
    for (int b = 0; b < blockCount; ++b) {
        QByteArray block(BlockSize, '\0');
        const int first = b * perBlock;
        const int inBlock = std::min(perBlock, count - first);
        WriteHeaderWord(block, 0, b + 1 < blockCount ? b + 2 : 0);
        WriteHeaderWord(block, 2, b > 0 ? b : 0);
        WriteHeaderWord(block, 4, (inBlock - 1) * RecordSize);
        for (int i = 0; i < inBlock; ++i)
            std::memcpy(block.data() + DataBlockHeaderSize + i * RecordSize, Records[first + i].constData(),
                        static_cast<std::size_t>(RecordSize));
        blocks.push_back(block);
    }
    return blocks;
}

void PatchBlockCounts(QByteArray &Header, int RecordCount, int Blocks)
{
    const int oldBlocks = ReadHeaderWord(Header, FileBlocks);
    // Tables written by Paradox itself keep this equal to the number of blocks; follow it
    // only where the table did.
    if (ReadHeaderWord(Header, MaxBlocks) == oldBlocks)
        WriteHeaderWord(Header, MaxBlocks, Blocks);
    WriteHeaderLong(Header, ParadoxHeader::RecordCount, RecordCount);
    WriteHeaderWord(Header, NextBlock, Blocks);
    WriteHeaderWord(Header, FileBlocks, Blocks);
    WriteHeaderWord(Header, FirstBlock, Blocks > 0 ? 1 : 0);
    WriteHeaderWord(Header, LastBlock, Blocks);
}

struct TIndexImage
{
    QByteArray Bytes;
    std::vector<QByteArray> Entries; // in file order
};

// The primary index: one entry per data block (the key of its first record, the block number,
// the records in it); when those entries fill more than one index block, a root block in front
// holds one entry per index block with the number of records below it.
TIndexImage BuildIndex(const TParadoxTable &Table, const QByteArray &IndexHeaderTemplate,
                       const std::vector<QByteArray> &DataBlocks)
{
    QByteArray header = IndexHeaderTemplate;
    const int entrySize = ReadHeaderWord(header, RecordSize);
    const int blockSize = static_cast<unsigned char>(header.at(BlockSizeCode)) * 0x400;
    const int keyLength = Table.KeyLength();
    // The engine leaves one entry free in every index block it fills (203 of the 204 entries of
    // a 4-byte key in a 2 KiB block), and so does this index.
    const int perBlock = std::max(1, (blockSize - DataBlockHeaderSize) / entrySize - 1);
    const QByteArray tail = Table.IndexEntryTail.size() == 2 ? Table.IndexEntryTail : EncodeIndexWord(0);
    const int recordSize = Table.RecordSize();

    std::vector<QByteArray> level1;
    std::vector<int> level1Counts;
    for (std::size_t b = 0; b < DataBlocks.size(); ++b) {
        const int count = static_cast<std::int16_t>(ReadHeaderWord(DataBlocks[b], 4)) / recordSize + 1;
        level1.push_back(DataBlocks[b].mid(DataBlockHeaderSize, keyLength) + EncodeIndexWord(static_cast<int>(b) + 1) +
                         EncodeIndexWord(count) + tail);
        level1Counts.push_back(count);
    }

    TIndexImage image;
    int levels = 0;
    int root = 0;
    if (!level1.empty() && static_cast<int>(level1.size()) <= perBlock) {
        levels = 1;
        root = 1;
        image.Entries = level1;
    } else if (!level1.empty()) {
        const int leafBlocks = (static_cast<int>(level1.size()) + perBlock - 1) / perBlock;
        if (leafBlocks > perBlock)
            throw ELegacyDataError(
                FormatMessage(QStringLiteral("Таблица %s слишком велика для её первичного индекса."), {Table.Name}));
        levels = 2;
        root = 1;
        for (int leaf = 0; leaf < leafBlocks; ++leaf) {
            int records = 0;
            for (int i = leaf * perBlock; i < std::min<int>((leaf + 1) * perBlock, level1.size()); ++i)
                records += level1Counts[i];
            image.Entries.push_back(level1[leaf * perBlock].left(keyLength) + EncodeIndexWord(leaf + 2) +
                                    EncodeIndexWord(records) + tail);
        }
        image.Entries.insert(image.Entries.end(), level1.begin(), level1.end());
    }

    // Root first (block 1), then the leaf blocks; one chain through all of them.
    std::vector<QByteArray> blocks;
    if (levels == 2) {
        const int rootEntries = static_cast<int>(image.Entries.size() - level1.size());
        blocks = BuildBlocks(std::vector<QByteArray>(image.Entries.begin(), image.Entries.begin() + rootEntries),
                             entrySize, blockSize, perBlock);
        const auto leaves = BuildBlocks(level1, entrySize, blockSize, perBlock);
        blocks.insert(blocks.end(), leaves.begin(), leaves.end());
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            WriteHeaderWord(blocks[b], 0, b + 1 < blocks.size() ? static_cast<int>(b) + 2 : 0);
            WriteHeaderWord(blocks[b], 2, static_cast<int>(b));
        }
    } else {
        blocks = BuildBlocks(image.Entries, entrySize, blockSize, perBlock);
    }

    PatchBlockCounts(header, static_cast<int>(image.Entries.size()), static_cast<int>(blocks.size()));
    WriteHeaderWord(header, IndexRoot, root);
    header[IndexLevels] = static_cast<char>(levels);
    // As the engine writes an index: the keys in the table's sort order, the table's change count
    // that the index is up to date with, and no referential integrity (a header made by pxlib
    // says 'ANSI Intl', a count of its own and whatever its memory held there).
    header[ParadoxHeader::SortOrder] = Table.Header.at(ParadoxHeader::SortOrder);
    header[IndexChangeCount] = Table.Header.at(ParadoxHeader::ChangeCount);
    header[RefIntegrity] = 0;
    image.Bytes = header;
    for (const QByteArray &block : blocks)
        image.Bytes += block;
    return image;
}

// ---- Checking what was written -----------------------------------------------------------

void CheckFieldsMatch(const TParadoxTable &Table, pxdoc_t *Doc, const QString &Path)
{
    if (PX_get_num_fields(Doc) != static_cast<int>(Table.Fields.size()))
        FailDamaged(Path, QStringLiteral("число полей записанной таблицы не совпадает"));
    for (std::size_t i = 0; i < Table.Fields.size(); ++i) {
        const pxfield_t *field = PX_get_field(Doc, static_cast<int>(i));
        if (!field || static_cast<EParadoxType>(static_cast<unsigned char>(field->px_ftype)) != Table.Fields[i].Type ||
            field->px_flen != Table.Fields[i].Length || QString::fromLatin1(field->px_fname) != Table.Fields[i].Name)
            FailDamaged(Path, QStringLiteral("поля записанной таблицы не совпадают"));
    }
}

void CheckRecords(const TParadoxTable &Table, pxdoc_t *Doc, const QString &Path)
{
    if (PX_get_num_records(Doc) != static_cast<int>(Table.Records.size()))
        FailDamaged(Path, QStringLiteral("число записей не совпадает"));
    QByteArray buffer(Table.RecordSize(), '\0');
    for (std::size_t i = 0; i < Table.Records.size(); ++i) {
        if (!PX_get_record(Doc, static_cast<int>(i), buffer.data()) || buffer != Table.Records[i].Bytes)
            FailDamaged(Path, FormatMessage(QStringLiteral("запись %d прочитана не так, как записана"),
                                            {static_cast<int>(i) + 1}));
    }
}

void CheckIndex(const TParadoxTable &Table, TPxDocument &Data, const QString &IndexPath,
                const std::vector<QByteArray> &Entries)
{
    TPxDocument index;
    if (PX_open_file(index.Get(), QFile::encodeName(IndexPath).constData()) < 0)
        FailDamaged(IndexPath, index.Error());
    if (PX_get_num_records(index.Get()) != static_cast<int>(Entries.size()) ||
        PX_get_num_fields(index.Get()) != Table.KeyFieldCount())
        FailDamaged(IndexPath, QStringLiteral("заголовок индекса не совпадает"));
    if (Entries.empty())
        return; // nothing to attach; pxlib cannot read an index without entries
    const int entrySize = PX_get_recordsize(index.Get());
    QByteArray buffer(entrySize, '\0');
    for (std::size_t i = 0; i < Entries.size(); ++i)
        if (!PX_get_record(index.Get(), static_cast<int>(i), buffer.data()) || buffer != Entries[i])
            FailDamaged(IndexPath, QStringLiteral("запись индекса прочитана не так, как записана"));

    if (PX_read_primary_index(index.Get()) < 0)
        FailDamaged(IndexPath, index.Error());
    // pxlib keeps a copy of every entry's key and never frees them itself.
    pxdoc_t *indexDoc = index.Get();
    auto *entries = static_cast<pxpindex_t *>(indexDoc->px_data);
    struct TKeyCopies
    {
        pxdoc_t *Doc;
        pxpindex_t *Entries;
        int Count;
        ~TKeyCopies()
        {
            for (int i = 0; i < Count; ++i)
                if (Entries[i].data)
                    Doc->free(Doc, Entries[i].data);
        }
    } keyCopies{indexDoc, entries, indexDoc->px_datalen};

    // The index must lead pxlib to the same records in the same order as the block chain did.
    void *ownIndex = Data.Get()->px_indexdata;
    if (PX_add_primary_index(Data.Get(), indexDoc) < 0)
        FailDamaged(IndexPath, Data.Error());
    // The table document now points into the index document, which is freed on its own below.
    struct TDetachIndex
    {
        pxdoc_t *Doc;
        ~TDetachIndex()
        {
            Doc->px_pindex = nullptr;
            Doc->px_indexdata = nullptr;
            Doc->px_indexdatalen = 0;
        }
    } detach{Data.Get()};
    if (ownIndex && ownIndex != Data.Get()->px_indexdata)
        Data.Get()->free(Data.Get(), ownIndex);
    CheckRecords(Table, Data.Get(), IndexPath);
}

std::vector<TParadoxField> FieldsWithOffsets(const std::vector<std::pair<EParadoxType, int>> &Types,
                                             const QStringList &Names)
{
    std::vector<TParadoxField> fields;
    int offset = 0;
    for (std::size_t i = 0; i < Types.size(); ++i) {
        fields.push_back({Names.value(static_cast<int>(i)), Types[i].first, Types[i].second, offset});
        offset += Types[i].second;
    }
    return fields;
}

// pxlib takes ownership of the field list it creates a file with and frees it with free().
pxfield_t *NewPxFields(const std::vector<TParadoxField> &Fields, int Count)
{
    auto *fields = static_cast<pxfield_t *>(std::calloc(static_cast<std::size_t>(Count), sizeof(pxfield_t)));
    if (!fields)
        throw ELegacyDataError(QStringLiteral("Недостаточно памяти."));
    for (int i = 0; i < Count; ++i) {
        fields[i].px_fname = strdup(Fields[i].Name.toLatin1().constData());
        fields[i].px_ftype = static_cast<char>(Fields[i].Type);
        fields[i].px_flen = Fields[i].Length;
        fields[i].px_fdc = 0;
    }
    return fields;
}

QByteArray CreateHeaderWithPxlib(const QString &Path, const QString &TableName,
                                 const std::vector<TParadoxField> &Fields, int FieldCount, int KeyFieldCount, int Type)
{
    {
        TPxDocument document;
        pxfield_t *fields = NewPxFields(Fields, FieldCount);
        if (PX_create_file(document.Get(), fields, FieldCount, QFile::encodeName(Path).constData(), Type) < 0) {
            for (int i = 0; i < FieldCount; ++i)
                std::free(fields[i].px_fname);
            std::free(fields);
            throw ELegacyDataError(document.Error());
        }
        PX_set_parameter(document.Get(), "tablename", TableName.toLatin1().constData());
        if (Type != pxfFileTypPrimIndex && KeyFieldCount > 0)
            PX_set_value(document.Get(), "numprimkeys", static_cast<float>(KeyFieldCount));
    }
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        throw ELegacyDataError(file.errorString());
    const QByteArray bytes = file.readAll();
    return bytes.left(ReadHeaderWord(bytes, HeaderSize));
}

} // namespace

QString PrimaryIndexPath(const QString &DataPath)
{
    return CompanionPath(DataPath, QStringLiteral("PX"));
}

QString MemoFilePath(const QString &DataPath)
{
    return CompanionPath(DataPath, QStringLiteral("MB"));
}

QStringList SecondaryIndexFiles(const QString &DataPath)
{
    const QFileInfo data(DataPath);
    static const QRegularExpression secondary(QStringLiteral("^[XY](G?[0-9A-F]{1,2})$"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList files;
    const QStringList entries = data.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        const QFileInfo info(entry);
        if (info.completeBaseName().compare(data.completeBaseName(), Qt::CaseInsensitive) == 0 &&
            secondary.match(info.suffix()).hasMatch())
            files << entry;
    }
    return files;
}

TParadoxTable ReadParadoxTable(const QString &DataPath, const QString &TableName)
{
    const QByteArray bytes = ReadFileBytes(DataPath, TableName);
    const TLayout layout = CheckLayout(bytes, DataPath, KeyedTable);
    CheckEncryption(bytes, TableName);
    const std::vector<QByteArray> stored = WalkBlocks(bytes, layout, TableName);
    const int recordCount = static_cast<int>(stored.size());
    if (recordCount != ReadHeaderLong(bytes, RecordCount))
        FailDamaged(TableName, QStringLiteral("число записей не совпадает с заголовком"));

    TPxDocument document;
    if (PX_open_file(document.Get(), QFile::encodeName(DataPath).constData()) < 0)
        FailNotParadox(DataPath, document.Error());
    if (PX_get_num_fields(document.Get()) != static_cast<int>(layout.FieldTypes.size()) ||
        PX_get_num_records(document.Get()) != recordCount)
        FailDamaged(TableName, QStringLiteral("заголовок прочитан неоднозначно"));
    QStringList names;
    for (int i = 0; i < PX_get_num_fields(document.Get()); ++i) {
        const pxfield_t *field = PX_get_field(document.Get(), i);
        names << QString::fromLatin1(field && field->px_fname ? field->px_fname : "");
    }

    TParadoxTable table;
    table.Name = TableName;
    table.Header = bytes.left(layout.HeaderSize);
    table.Fields = FieldsWithOffsets(layout.FieldTypes, names);
    table.Signature.DataHash = HashOf(bytes);
    table.Records.reserve(static_cast<std::size_t>(recordCount));
    for (int i = 0; i < recordCount; ++i) {
        TParadoxRecord record;
        record.Bytes = QByteArray(layout.RecordSize, '\0');
        if (!PX_get_record(document.Get(), i, record.Bytes.data()))
            FailDamaged(TableName, document.Error());
        // pxlib and the block chain must agree on every record.
        if (record.Bytes != stored[static_cast<std::size_t>(i)])
            FailDamaged(TableName, FormatMessage(QStringLiteral("запись %d читается неоднозначно"), {i + 1}));
        table.Records.push_back(std::move(record));
    }
    CheckMemoFields(table.Fields, TableName);
    ReadMemoTexts(table, DataPath);
    if (table.IsKeyed())
        ReadIndexHeader(table, DataPath);
    return table;
}

std::vector<TPrimaryIndexEntry> ReadPrimaryIndex(const QString &IndexPath, const QString &TableName)
{
    const QByteArray bytes = ReadFileBytes(IndexPath, TableName);
    return WalkIndex(bytes, CheckLayout(bytes, IndexPath, PrimaryIndex), TableName).Entries;
}

TTableSignature ReadTableSignature(const QString &DataPath)
{
    TTableSignature signature;
    QFile data(DataPath);
    if (data.open(QIODevice::ReadOnly))
        signature.DataHash = HashOf(data.readAll());
    QFile index(PrimaryIndexPath(DataPath));
    if (index.open(QIODevice::ReadOnly))
        signature.IndexHash = HashOf(index.readAll());
    return signature;
}

void WriteParadoxTable(const TParadoxTable &Table, const QString &DataPath, const QString &IndexPath)
{
    std::vector<QByteArray> records;
    records.reserve(Table.Records.size());
    for (const TParadoxRecord &record : Table.Records)
        records.push_back(record.Bytes);
    const std::vector<QByteArray> blocks = BuildBlocks(records, Table.RecordSize(), Table.BlockSize());
    if (static_cast<int>(blocks.size()) > MaxBlocksInFile)
        throw ELegacyDataError(FormatMessage(QStringLiteral("Таблица %s слишком велика."), {Table.Name}));

    QByteArray header = Table.Header;
    PatchBlockCounts(header, static_cast<int>(records.size()), static_cast<int>(blocks.size()));
    // Every record is in a chained block now: no free blocks are left behind.
    WriteHeaderWord(header, FirstFreeBlock, 0);
    QByteArray bytes = header;
    for (const QByteArray &block : blocks)
        bytes += block;
    WriteFileBytes(DataPath, bytes);

    TIndexImage index;
    if (Table.IsKeyed()) {
        QByteArray indexHeader = Table.IndexHeader;
        if (indexHeader.isEmpty()) {
            // A keyed table whose index file went missing gets one laid out as pxlib does.
            QTemporaryDir folder;
            indexHeader = CreateHeaderWithPxlib(folder.filePath(QStringLiteral("index.PX")), Table.Name, Table.Fields,
                                                Table.KeyFieldCount(), 0, pxfFileTypPrimIndex);
            indexHeader[BlockSizeCode] = Table.Header.at(BlockSizeCode);
        }
        index = BuildIndex(Table, indexHeader, blocks);
        WriteFileBytes(IndexPath, index.Bytes);
    }

    TPxDocument written;
    if (PX_open_file(written.Get(), QFile::encodeName(DataPath).constData()) < 0)
        FailDamaged(DataPath, written.Error());
    CheckFieldsMatch(Table, written.Get(), DataPath);
    CheckRecords(Table, written.Get(), DataPath);
    if (Table.IsKeyed())
        CheckIndex(Table, written, IndexPath, index.Entries);
}

TParadoxTable NewParadoxTable(const QString &TableName, const std::vector<TParadoxField> &Fields, int KeyFieldCount,
                              int BlockSizeKiB, int DosCodePage)
{
    CheckMemoFields(Fields, TableName);
    QTemporaryDir folder;
    if (!folder.isValid())
        throw ELegacyDataError(QStringLiteral("Не удалось создать временную папку."));
    TParadoxTable table;
    table.Name = TableName;
    const int count = static_cast<int>(Fields.size());
    table.Header = CreateHeaderWithPxlib(folder.filePath(QStringLiteral("table.DB")), TableName, Fields, count,
                                         KeyFieldCount, KeyFieldCount > 0 ? pxfFileTypIndexDB : pxfFileTypNonIndexDB);
    table.Header[BlockSizeCode] = static_cast<char>(BlockSizeKiB);
    if (HasDataHeader(table.Header))
        WriteHeaderWord(table.Header, ParadoxHeader::CodePage, DosCodePage);
    if (KeyFieldCount > 0) {
        table.IndexHeader = CreateHeaderWithPxlib(folder.filePath(QStringLiteral("table.PX")), TableName, Fields,
                                                  KeyFieldCount, 0, pxfFileTypPrimIndex);
        table.IndexHeader[BlockSizeCode] = static_cast<char>(BlockSizeKiB);
    }
    int offset = 0;
    for (const TParadoxField &field : Fields) {
        table.Fields.push_back({field.Name, field.Type, field.Length, offset});
        offset += field.Length;
    }
    return table;
}

} // namespace Quorvik
