#pragma once
// A Paradox table held in memory: its header exactly as stored, its field definitions and its
// records as stored bytes. Changes are made on this copy; ParadoxFile.h writes it back as new
// files. Values are read from and written to the record bytes here, so an empty field stays
// empty (all bytes zero) and fields nobody touched keep their bytes.

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace Quorvik {

// The Paradox field type codes.
enum class EParadoxType : std::uint8_t {
    Alpha = 0x01,
    Date = 0x02,
    Short = 0x03,
    Long = 0x04,
    Currency = 0x05,
    Number = 0x06,
    Logical = 0x09,
    Memo = 0x0C,
    Blob = 0x0D,
    FormattedMemo = 0x0E,
    Ole = 0x0F,
    Graphic = 0x10,
    Time = 0x14,
    Timestamp = 0x15,
    AutoInc = 0x16,
    Bcd = 0x17,
    Bytes = 0x18,
};

struct TParadoxField
{
    QString Name;
    EParadoxType Type = EParadoxType::Alpha;
    int Length = 0; // bytes in the record (for BCD the stored length, 17)
    int Offset = 0; // of the field in the record
};

struct TParadoxRecord
{
    QByteArray Bytes;
    // Full texts of memo fields whose text lies in the blob file, by field index.
    QHash<int, QByteArray> MemoTexts;
};

// What a table's files looked like when they were read; a different signature means that
// another program changed the table since.
struct TTableSignature
{
    QByteArray DataHash;
    QByteArray IndexHash; // empty when there is no primary index file
    bool operator==(const TTableSignature &Other) const = default;
};

// Offsets of the header fields that a rewrite keeps up to date.
namespace ParadoxHeader {
constexpr int RecordSize = 0x00;
constexpr int HeaderSize = 0x02;
constexpr int FileType = 0x04;
constexpr int BlockSizeCode = 0x05;
constexpr int RecordCount = 0x06;
constexpr int NextBlock = 0x0A;
constexpr int FileBlocks = 0x0C;
constexpr int FirstBlock = 0x0E;
constexpr int LastBlock = 0x10;
constexpr int IndexRoot = 0x1E;
constexpr int IndexLevels = 0x20;
constexpr int FieldCount = 0x21;
constexpr int KeyFieldCount = 0x23;
constexpr int Encryption = 0x25;
constexpr int SortOrder = 0x29;        // the language driver's sort order of the keys
constexpr int IndexChangeCount = 0x2C; // of a primary index: the table's change count it was built for
constexpr int ChangeCount = 0x2D;
constexpr int FileVersion = 0x39;
constexpr int MaxBlocks = 0x3A;
constexpr int AutoInc = 0x49;
constexpr int FirstFreeBlock = 0x4D;
constexpr int RefIntegrity = 0x55;
constexpr int CodePage = 0x6A;   // tables of version 4 and later
constexpr int FieldInfo = 0x78;  // tables of version 4 and later
constexpr int CommonSize = 0x58; // the part every Paradox file has
constexpr int DataBlockHeaderSize = 6;
constexpr std::uint8_t KeyedTable = 0;
constexpr std::uint8_t PrimaryIndex = 1;
constexpr std::uint8_t UnkeyedTable = 2;
} // namespace ParadoxHeader

class TParadoxTable
{
public:
    // The table's file name as the store names it ("items.DB"); used in messages.
    QString Name;
    // The .DB header block exactly as read; a rewrite patches only the counters in it.
    QByteArray Header;
    // The .PX header block as read, or empty when the table has no primary index file.
    QByteArray IndexHeader;
    // The last two bytes of an index entry as the table's own index writes them.
    QByteArray IndexEntryTail;
    std::vector<TParadoxField> Fields;
    std::vector<TParadoxRecord> Records;
    TTableSignature Signature;

    int RecordSize() const;
    int BlockSize() const;
    std::uint8_t FileType() const;
    bool IsKeyed() const { return FileType() == ParadoxHeader::KeyedTable; }
    int KeyFieldCount() const;
    int KeyLength() const;
    std::int32_t AutoInc() const;
    void SetAutoInc(std::int32_t Value);

    // Field index by name without regard to case, or -1.
    int FindField(const QString &FieldName) const;
    // Field index by name; a missing field raises ELegacyDataError naming table and field.
    int RequireField(const QString &FieldName) const;
    // Empty records (every field empty) with the table's record size.
    TParadoxRecord NewRecord() const;

    // Reading: nothing when the field is empty.
    std::optional<double> ReadNumber(const TParadoxRecord &Record, int Field) const;
    std::optional<bool> ReadLogical(const TParadoxRecord &Record, int Field) const;
    // The stored bytes of a text field (alpha or memo), without the padding.
    std::optional<QByteArray> ReadTextBytes(const TParadoxRecord &Record, int Field) const;

    // Writing converts to the field's type; a value that the field cannot hold raises
    // ELegacyDataError naming the field.
    void WriteNumber(TParadoxRecord &Record, int Field, double Value) const;
    void WriteLogical(TParadoxRecord &Record, int Field, bool Value) const;
    void WriteTextBytes(TParadoxRecord &Record, int Field, const QByteArray &Value) const;
    void WriteDate(TParadoxRecord &Record, int Field, const QDate &Value) const;

    // The key bytes of a record (the first KeyFieldCount fields).
    QByteArray KeyOf(const TParadoxRecord &Record) const;
    // Sorts a keyed table's records by key (the stored key bytes sort as the values do);
    // raises ELegacyDataError on a duplicate key or a key that cannot be ordered by its bytes.
    void SortByKey();

private:
    [[noreturn]] void Fail(const QString &Template, int Field) const;
    void RequireMemoPointer(int Field) const;
};

// The stored form of the numeric types: big-endian with the sign bit flipped (integers) or
// every bit flipped for negative reals, so the bytes sort as the values; all zero is empty.
QByteArray EncodeParadoxShort(std::int16_t Value);
QByteArray EncodeParadoxLong(std::int32_t Value);
QByteArray EncodeParadoxDouble(double Value);
std::optional<std::int32_t> DecodeParadoxInteger(const char *Data, int Length);
std::optional<double> DecodeParadoxDouble(const char *Data);
// Days since 1 January of the year 1 (that day is 1), as Paradox stores dates.
std::int32_t ParadoxDateFromDate(const QDate &Date);

// Little-endian header integers.
int ReadHeaderWord(const QByteArray &Header, int Offset);
std::int32_t ReadHeaderLong(const QByteArray &Header, int Offset);
void WriteHeaderWord(QByteArray &Header, int Offset, int Value);
void WriteHeaderLong(QByteArray &Header, int Offset, std::int32_t Value);

} // namespace Quorvik
