#include "XlsReader.h"

#include "BiffRecords.h"
#include "CompoundFile.h"
#include "LegacyText.h"

#include <QFile>
#include <array>
#include <cmath>
#include <optional>

namespace Quorvik {

namespace {

constexpr quint16 Biff5Version = 0x0500;
constexpr quint16 BofGlobals = 0x0005;
constexpr quint16 BofWorksheet = 0x0010;
// The kinds of sheet the sheet list names: worksheets, and the macro sheets, chart sheets and
// Visual Basic modules that the used range skips.
constexpr quint8 SheetKindWorksheet = 0;
constexpr quint8 SheetKindMacro = 1;
constexpr quint8 SheetKindChart = 2;
constexpr quint8 SheetKindModule = 6;
constexpr quint16 CodePageCyrillic = 1251;
constexpr quint16 CodePageWestern = 1252;

// Code page 1252 at bytes 0x80 to 0x9F, where it differs from Latin-1; the five bytes it leaves
// undefined keep their own code.
constexpr std::array<char16_t, 32> Cp1252Controls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The 8-bit texts of a BIFF5 workbook in its code page: 1251 (Cyrillic), 1252 (Western), and
// Latin-1 for any other.
QString DecodeCodePageText(const QByteArray &Bytes, quint16 CodePage)
{
    if (CodePage == CodePageCyrillic)
        return DecodeLegacyText(LegacyBytesToText(Bytes));
    QString text = QString::fromLatin1(Bytes);
    if (CodePage == CodePageWestern)
        for (QChar &c : text)
            if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
                c = QChar(Cp1252Controls[c.unicode() - 0x80]);
    return text;
}

void Require(bool Condition)
{
    if (!Condition)
        throw EBiffDamage();
}

struct TSheetEntry
{
    quint32 Offset = 0; // where the sheet's records begin in the stream
    quint8 Kind = SheetKindWorksheet;
};

// What the workbook globals say about the workbook.
struct TWorkbookGlobals
{
    bool Biff8 = true;
    bool Encrypted = false;
    quint16 CodePage = 1252;
    QStringList SharedStrings;
    std::vector<TSheetEntry> Sheets; // in sheet order
};

TWorkbookGlobals ReadGlobals(const QByteArray &Stream)
{
    TWorkbookGlobals globals;
    TBiffRecordReader records(Stream);
    TBiffRecord record;
    Require(records.Next(record) && record.Type == brBof && record.U16(2) == BofGlobals);
    globals.Biff8 = record.U16(0) != Biff5Version;
    while (records.Next(record) && record.Type != brEof) {
        switch (record.Type) {
        case brFilePass: // everything after it is encrypted
            globals.Encrypted = true;
            return globals;
        case brCodePage:
            globals.CodePage = record.U16(0);
            break;
        case brBoundSheet:
            globals.Sheets.push_back({record.U32(0), record.U8(5)});
            break;
        case brSst: {
            TBiffContinuedData data(record, records);
            data.U32(); // references to the strings in the whole workbook
            const quint32 unique = data.U32();
            // Each string takes at least three bytes, so a damaged count ends at the data's end.
            for (quint32 i = 0; i < unique; ++i)
                globals.SharedStrings.append(data.Biff8String(false, true));
            break;
        }
        default:
            break;
        }
    }
    return globals;
}

// The error values of cells as Excel shows them.
QString ErrorText(quint8 Code)
{
    switch (Code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    case 0x2B:
        return QStringLiteral("#GETTING_DATA");
    default:
        throw EBiffDamage();
    }
}

TWorkbookCell NumberCell(double Value)
{
    Require(std::isfinite(Value));
    TWorkbookCell cell;
    cell.Kind = ckNumber;
    cell.Number = Value;
    return cell;
}

TWorkbookCell TextCell(const QString &Text)
{
    TWorkbookCell cell;
    cell.Kind = ckText;
    cell.Text = Text;
    return cell;
}

TWorkbookCell BooleanOrErrorCell(quint8 Value, bool IsError)
{
    TWorkbookCell cell;
    if (IsError) {
        cell.Kind = ckError;
        cell.Text = ErrorText(Value);
    } else {
        Require(Value <= 1);
        cell.Kind = ckBoolean;
        cell.Number = Value;
    }
    return cell;
}

// The cells of one worksheet, record by record.
class TSheetReader
{
public:
    TSheetReader(const QByteArray &Stream, const TWorkbookGlobals &Globals) : FStream(Stream), FGlobals(Globals) {}

    std::vector<TSheetCell> Read(quint32 Offset)
    {
        Require(Offset < quint32(FStream.size()));
        TBiffRecordReader records(FStream, qsizetype(Offset));
        TBiffRecord record;
        Require(records.Next(record) && record.Type == brBof);
        int depth = 1; // charts embedded in the sheet bring their own BOF … EOF
        while (depth > 0 && records.Next(record)) {
            if (record.Type == brBof)
                ++depth;
            else if (record.Type == brEof)
                --depth;
            else if (depth == 1)
                ReadRecord(record, records);
        }
        return std::move(FCells);
    }

private:
    void ReadRecord(const TBiffRecord &Record, TBiffRecordReader &Records)
    {
        if (Record.Type == brString) {
            // The text result of the formula just before it.
            if (FPendingText)
                FCells[*FPendingText].Value.Text = ReadString(Record, 0, Records);
            FPendingText.reset();
            return;
        }
        switch (Record.Type) {
        case brNumber:
            Add(Record, NumberCell(Record.Double(6)));
            break;
        case brRk:
            Add(Record, NumberCell(DecodeRk(Record.U32(6))));
            break;
        case brMulRk: {
            // Column of the first, then (format, RK) pairs, then the column of the last.
            Require(Record.Size >= 6 + 6);
            const qsizetype count = (Record.Size - 6) / 6;
            for (qsizetype i = 0; i < count; ++i)
                Add(Record.U16(0), Record.U16(2) + int(i), NumberCell(DecodeRk(Record.U32(4 + 6 * i + 2))));
            break;
        }
        case brLabelSst: {
            const quint32 index = Record.U32(6);
            Require(index < quint32(FGlobals.SharedStrings.size()));
            Add(Record, TextCell(FGlobals.SharedStrings[qsizetype(index)]));
            break;
        }
        case brLabel:
        case brRString:
            Add(Record, TextCell(ReadString(Record, 6, Records)));
            break;
        case brBoolErr:
            Add(Record, BooleanOrErrorCell(Record.U8(6), Record.U8(7) != 0));
            break;
        case brFormula:
            ReadFormula(Record);
            break;
        case brBlank: // a formatted empty cell still belongs to the used range
            Add(Record, TWorkbookCell());
            break;
        case brMulBlank: {
            Require(Record.Size >= 6 + 2);
            const qsizetype count = (Record.Size - 6) / 2;
            for (qsizetype i = 0; i < count; ++i)
                Add(Record.U16(0), Record.U16(2) + int(i), TWorkbookCell());
            break;
        }
        default:
            break;
        }
    }

    // The cached result of the formula: a number, or a marker of another kind whose text, when it
    // is a text, follows in a STRING record.
    void ReadFormula(const TBiffRecord &Record)
    {
        if (Record.U16(12) != 0xFFFF) {
            Add(Record, NumberCell(Record.Double(6)));
            return;
        }
        switch (Record.U8(6)) {
        case 0:
            Add(Record, TextCell(QString()));
            FPendingText = FCells.size() - 1;
            break;
        case 1:
            Add(Record, BooleanOrErrorCell(Record.U8(8), false));
            break;
        case 2:
            Add(Record, BooleanOrErrorCell(Record.U8(8), true));
            break;
        case 3: // an empty text
            Add(Record, TextCell(QString()));
            break;
        default:
            throw EBiffDamage();
        }
    }

    // A text of a LABEL or STRING record from offset From: BIFF8 Unicode (possibly run on into
    // CONTINUE records), or BIFF5 bytes of the workbook's code page.
    QString ReadString(const TBiffRecord &Record, qsizetype From, TBiffRecordReader &Records) const
    {
        const TBiffRecord text = Record.Tail(From);
        if (FGlobals.Biff8) {
            TBiffContinuedData data(text, Records);
            return data.Biff8String(false, false);
        }
        const quint16 count = text.U16(0);
        Require(2 + qsizetype(count) <= text.Size);
        return DecodeCodePageText(QByteArray(text.Data + 2, count), FGlobals.CodePage);
    }

    void Add(const TBiffRecord &Record, TWorkbookCell Value) { Add(Record.U16(0), Record.U16(2), std::move(Value)); }

    // Row and Column from 0, as the records store them.
    void Add(int Row, int Column, TWorkbookCell Value)
    {
        FPendingText.reset();
        TSheetCell cell;
        cell.Row = Row + 1;
        cell.Column = Column + 1;
        cell.Value = std::move(Value);
        FCells.push_back(std::move(cell));
    }

    const QByteArray &FStream;
    const TWorkbookGlobals &FGlobals;
    std::vector<TSheetCell> FCells;
    std::optional<size_t> FPendingText;
};

// The first worksheet of the list. A sheet of a kind the list does not know counts when its own
// first record says it is a worksheet, as some programs other than Excel write them.
const TSheetEntry *FirstWorksheet(const QByteArray &Stream, const TWorkbookGlobals &Globals)
{
    for (const TSheetEntry &sheet : Globals.Sheets) {
        if (sheet.Kind == SheetKindWorksheet)
            return &sheet;
        if (sheet.Kind == SheetKindMacro || sheet.Kind == SheetKindChart || sheet.Kind == SheetKindModule ||
            sheet.Offset >= quint32(Stream.size()))
            continue;
        TBiffRecordReader records(Stream, qsizetype(sheet.Offset));
        TBiffRecord bof;
        if (records.Next(bof) && bof.Type == brBof && bof.Size >= 4 && bof.U16(2) == BofWorksheet)
            return &sheet;
    }
    return nullptr;
}

} // namespace

TWorkbookRange ReadXlsWorkbookStream(const QByteArray &Stream, const QString &FileName)
{
    try {
        const TWorkbookGlobals globals = ReadGlobals(Stream);
        if (globals.Encrypted)
            throw EWorkbookError(wpPasswordProtected, FileName);
        const TSheetEntry *sheet = FirstWorksheet(Stream, globals);
        if (!sheet)
            throw EWorkbookError(wpNoWorksheet, FileName);
        return UsedRangeOf(TSheetReader(Stream, globals).Read(sheet->Offset));
    } catch (const EBiffDamage &) {
        throw EWorkbookError(wpDamaged, FileName);
    }
}

TWorkbookRange ReadXlsFirstWorksheet(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EWorkbookError(wpOpenFailed, FileName);
    const QByteArray bytes = file.readAll();
    QStringList names;
    if (!ReadCompoundFileNames(bytes, names))
        throw EWorkbookError(wpDamaged, FileName);
    if (names.contains(QStringLiteral("EncryptedPackage"), Qt::CaseInsensitive))
        throw EWorkbookError(wpPasswordProtected, FileName);
    // "Workbook" in Excel 97 and later, "Book" in Excel 5/95.
    for (const QString &name : {QStringLiteral("Workbook"), QStringLiteral("Book")}) {
        if (!names.contains(name, Qt::CaseInsensitive))
            continue;
        QByteArray stream;
        if (!ReadCompoundFileStream(bytes, name, stream))
            throw EWorkbookError(wpDamaged, FileName);
        return ReadXlsWorkbookStream(stream, FileName);
    }
    throw EWorkbookError(wpUnknownFormat, FileName);
}

} // namespace Quorvik
