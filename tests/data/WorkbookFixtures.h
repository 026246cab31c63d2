#pragma once
// Small workbooks made by the tests themselves: an .xlsx package written part by part with
// libzip, and an .xls workbook (BIFF8 records in an OLE compound file) written byte by byte.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>
#include <zip.h>

namespace QuorvikTest {

// --- .xlsx ---

class TXlsxBuilder
{
public:
    void AddPart(const QString &Name, const QByteArray &Content) { FParts.emplace_back(Name, Content); }

    void Write(const QString &Path) const
    {
        int error = 0;
        zip_t *archive = zip_open(Path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!archive)
            throw std::runtime_error("cannot create the test zip");
        for (const auto &[name, content] : FParts) {
            // The buffer must stay alive until zip_close; FParts keeps it.
            zip_source_t *source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
            if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
                zip_source_free(source);
                zip_discard(archive);
                throw std::runtime_error("cannot add a part to the test zip");
            }
        }
        if (zip_close(archive) != 0) {
            zip_discard(archive);
            throw std::runtime_error("cannot write the test zip");
        }
    }

    // A package with one worksheet (xl/worksheets/sheet1.xml holding SheetData inside
    // <sheetData>, after an optional <dimension ref="...">) and, when given, shared strings.
    static TXlsxBuilder OneSheet(const QByteArray &SheetData, const QStringList &SharedStrings = {},
                                 const QByteArray &Dimension = {})
    {
        TXlsxBuilder builder;
        builder.AddPackageParts(SharedStrings.isEmpty() ? QByteArray() : SharedStringsPart(SharedStrings));
        builder.AddPart(QStringLiteral("xl/workbook.xml"),
                        WorkbookPart(R"(<sheet name="Изделия" sheetId="1" r:id="rId1"/>)"));
        QByteArray relationships =
            R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)";
        if (!SharedStrings.isEmpty())
            relationships +=
                R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
        builder.AddPart(QStringLiteral("xl/_rels/workbook.xml.rels"), Relationships(relationships));
        builder.AddPart(QStringLiteral("xl/worksheets/sheet1.xml"), SheetPart(SheetData, Dimension));
        return builder;
    }

    // [Content_Types].xml and the package relationships pointing at xl/workbook.xml, and
    // xl/sharedStrings.xml when SharedStrings is not empty.
    void AddPackageParts(const QByteArray &SharedStrings = {})
    {
        AddPart(QStringLiteral("[Content_Types].xml"), R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
</Types>)");
        AddPart(
            QStringLiteral("_rels/.rels"),
            Relationships(
                R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"));
        if (!SharedStrings.isEmpty())
            AddPart(QStringLiteral("xl/sharedStrings.xml"), SharedStrings);
    }

    static QByteArray Relationships(const QByteArray &Items)
    {
        return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
               Items + "</Relationships>";
    }

    static QByteArray WorkbookPart(const QByteArray &Sheets)
    {
        return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)" +
               Sheets + "</sheets></workbook>";
    }

    static QByteArray SheetPart(const QByteArray &SheetData, const QByteArray &Dimension = {})
    {
        QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)";
        if (!Dimension.isEmpty())
            xml += R"(<dimension ref=")" + Dimension + R"("/>)";
        return xml + "<sheetData>" + SheetData + "</sheetData></worksheet>";
    }

    static QByteArray SharedStringsPart(const QStringList &Strings)
    {
        QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
        for (const QString &text : Strings)
            xml += "<si><t xml:space=\"preserve\">" + text.toHtmlEscaped().toUtf8() + "</t></si>";
        return xml + "</sst>";
    }

private:
    std::vector<std::pair<QString, QByteArray>> FParts;
};

// --- .xls ---

inline void PutU16(QByteArray &Bytes, quint16 Value)
{
    char buffer[2];
    qToLittleEndian(Value, buffer);
    Bytes.append(buffer, 2);
}

inline void PutU32(QByteArray &Bytes, quint32 Value)
{
    char buffer[4];
    qToLittleEndian(Value, buffer);
    Bytes.append(buffer, 4);
}

inline void PutDouble(QByteArray &Bytes, double Value)
{
    quint64 bits;
    std::memcpy(&bits, &Value, sizeof bits);
    char buffer[8];
    qToLittleEndian(bits, buffer);
    Bytes.append(buffer, 8);
}

// An OLE compound file (version 3, 512-byte sectors) holding one stream. By default the stream
// is padded to 4096 bytes so that it lives in ordinary sectors; InMiniStream keeps a stream below
// 4096 bytes at its size, in 64-byte sectors of the mini stream, as Excel writes small workbooks.
inline QByteArray CompoundFile(const QString &StreamName, QByteArray Stream, bool InMiniStream = false)
{
    const quint32 freeSector = 0xFFFFFFFF, endOfChain = 0xFFFFFFFE, fatSector = 0xFFFFFFFD;
    if (InMiniStream && Stream.size() >= 4096)
        throw std::invalid_argument("a mini stream holds less than 4096 bytes");
    const quint32 streamSize =
        InMiniStream ? quint32(Stream.size()) : quint32(std::max<qsizetype>(Stream.size(), 4096));
    const quint32 unit = InMiniStream ? 64 : 512;
    Stream.append(QByteArray(qsizetype((streamSize + unit - 1) / unit * unit) - Stream.size(), '\0'));
    const quint32 streamUnits = quint32(Stream.size() / unit);

    QByteArray header;
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(QByteArray(16, '\0')); // class id
    PutU16(header, 0x003E);              // minor version
    PutU16(header, 0x0003);              // major version
    PutU16(header, 0xFFFE);              // byte order
    PutU16(header, 9);                   // sector size 512
    PutU16(header, 6);                   // mini sector size 64
    header.append(QByteArray(6, '\0'));
    PutU32(header, 0);                             // directory sectors (always 0 in version 3)
    PutU32(header, 1);                             // FAT sectors
    PutU32(header, 1);                             // first directory sector
    PutU32(header, 0);                             // transaction signature
    PutU32(header, 4096);                          // mini stream cutoff
    PutU32(header, InMiniStream ? 2 : endOfChain); // first mini FAT sector
    PutU32(header, InMiniStream ? 1 : 0);          // mini FAT sectors
    PutU32(header, endOfChain);                    // first DIFAT sector
    PutU32(header, 0);                             // DIFAT sectors
    PutU32(header, 0);                             // the FAT is sector 0
    for (int i = 1; i < 109; ++i)
        PutU32(header, freeSector);

    // Sector 0: the FAT; sector 1: the directory; then the mini FAT (one sector) when the stream
    // is in the mini stream; then the stream's sectors (or the mini stream's).
    const quint32 firstData = InMiniStream ? 3 : 2;
    const quint32 dataSectors = InMiniStream ? quint32((Stream.size() + 511) / 512) : streamUnits;
    QByteArray fat;
    PutU32(fat, fatSector);
    PutU32(fat, endOfChain);
    if (InMiniStream)
        PutU32(fat, endOfChain);
    for (quint32 i = 0; i < dataSectors; ++i)
        PutU32(fat, i + 1 < dataSectors ? firstData + i + 1 : endOfChain);
    while (fat.size() < 512)
        PutU32(fat, freeSector);

    auto entry = [&](const QString &Name, quint8 Type, quint32 Child, quint32 Start, quint32 Size) {
        QByteArray bytes;
        QByteArray name(reinterpret_cast<const char *>(Name.utf16()), Name.size() * 2);
        name.append(2, '\0');
        bytes.append(name);
        bytes.append(QByteArray(64 - name.size(), '\0'));
        PutU16(bytes, quint16(Name.isEmpty() ? 0 : name.size()));
        bytes.append(char(Type));
        bytes.append(char(1));     // black
        PutU32(bytes, freeSector); // left sibling
        PutU32(bytes, freeSector); // right sibling
        PutU32(bytes, Child);
        bytes.append(QByteArray(16 + 4 + 16, '\0')); // class id, state bits, times
        PutU32(bytes, Start);
        PutU32(bytes, Size);
        PutU32(bytes, 0);
        return bytes;
    };
    QByteArray directory = (InMiniStream ? entry(QStringLiteral("Root Entry"), 5, 1, firstData, quint32(Stream.size()))
                                         : entry(QStringLiteral("Root Entry"), 5, 1, endOfChain, 0)) +
                           entry(StreamName, 2, freeSector, InMiniStream ? 0 : firstData, streamSize) +
                           entry(QString(), 0, freeSector, 0, 0) + entry(QString(), 0, freeSector, 0, 0);
    QByteArray miniFat;
    if (InMiniStream) {
        for (quint32 i = 0; i < streamUnits; ++i)
            PutU32(miniFat, i + 1 < streamUnits ? i + 1 : endOfChain);
        while (miniFat.size() < 512)
            PutU32(miniFat, freeSector);
        Stream.append(QByteArray(qsizetype(dataSectors) * 512 - Stream.size(), '\0'));
    }
    return header + fat + directory + miniFat + Stream;
}

// A BIFF8 workbook with one worksheet, its cells given as records.
class TBiffBuilder
{
public:
    static void Record(QByteArray &Bytes, quint16 Type, const QByteArray &Data)
    {
        PutU16(Bytes, Type);
        PutU16(Bytes, quint16(Data.size()));
        Bytes.append(Data);
    }

    static QByteArray CellHead(int Row, int Column)
    {
        QByteArray data;
        PutU16(data, quint16(Row - 1));
        PutU16(data, quint16(Column - 1));
        PutU16(data, 15); // the default cell format
        return data;
    }

    // Row and Column from 1, as on the sheet.
    void Number(int Row, int Column, double Value)
    {
        QByteArray data = CellHead(Row, Column);
        PutDouble(data, Value);
        Record(FCells, 0x0203, data);
    }

    void Text(int Row, int Column, const QString &Value)
    {
        FStrings.append(Value);
        QByteArray data = CellHead(Row, Column);
        PutU32(data, quint32(FStrings.size() - 1));
        Record(FCells, 0x00FD, data);
    }

    void Boolean(int Row, int Column, bool Value)
    {
        QByteArray data = CellHead(Row, Column);
        data.append(char(Value ? 1 : 0));
        data.append(char(0));
        Record(FCells, 0x0205, data);
    }

    // Formula cells with their cached results: a number, a text (in the STRING record that
    // follows), a boolean or an error code.
    void FormulaNumber(int Row, int Column, double Value)
    {
        QByteArray data = CellHead(Row, Column);
        PutDouble(data, Value);
        Record(FCells, 0x0006, data + FormulaTail());
    }

    void FormulaText(int Row, int Column, const QString &Value)
    {
        Record(FCells, 0x0006, CellHead(Row, Column) + FormulaMarker(0, 0) + FormulaTail());
        QByteArray text;
        PutU16(text, quint16(Value.size()));
        text.append(char(1));
        text.append(reinterpret_cast<const char *>(Value.utf16()), Value.size() * 2);
        Record(FCells, 0x0207, text);
    }

    void FormulaBoolean(int Row, int Column, bool Value)
    {
        Record(FCells, 0x0006, CellHead(Row, Column) + FormulaMarker(1, Value ? 1 : 0) + FormulaTail());
    }

    void FormulaError(int Row, int Column, quint8 Code)
    {
        Record(FCells, 0x0006, CellHead(Row, Column) + FormulaMarker(2, Code) + FormulaTail());
    }

    // A number in the RK form (Rk as stored), and a row of them in one MULRK record.
    void Rk(int Row, int Column, quint32 Rk)
    {
        QByteArray data = CellHead(Row, Column);
        PutU32(data, Rk);
        Record(FCells, 0x027E, data);
    }

    void MulRk(int Row, int FirstColumn, const std::vector<quint32> &Values)
    {
        QByteArray data;
        PutU16(data, quint16(Row - 1));
        PutU16(data, quint16(FirstColumn - 1));
        for (const quint32 value : Values) {
            PutU16(data, 15);
            PutU32(data, value);
        }
        PutU16(data, quint16(FirstColumn - 1 + int(Values.size()) - 1));
        Record(FCells, 0x00BD, data);
    }

    // A text stored in the cell record itself rather than in the shared string table.
    void Label(int Row, int Column, const QString &Value)
    {
        QByteArray data = CellHead(Row, Column);
        PutU16(data, quint16(Value.size()));
        data.append(char(1));
        data.append(reinterpret_cast<const char *>(Value.utf16()), Value.size() * 2);
        Record(FCells, 0x0204, data);
    }

    // A formatted cell without a value.
    void Blank(int Row, int Column) { Record(FCells, 0x0201, CellHead(Row, Column)); }

    // Any record among the cells, as given.
    void Raw(quint16 Type, const QByteArray &Data) { Record(FCells, Type, Data); }

    // The shared string table is cut into records of at most this many data bytes, a string's
    // characters running on into CONTINUE records (Excel cuts at 8224).
    void SetSstRecordLimit(int Bytes) { FSstLimit = Bytes; }

    void Dimension(int FirstRow, int LastRow, int FirstColumn, int LastColumn)
    {
        FDimension = {FirstRow, LastRow, FirstColumn, LastColumn};
    }

    // Marks the workbook as encrypted, as a workbook saved with a password to open is.
    void SetPasswordProtected() { FPassword = true; }

    QByteArray WorkbookStream() const
    {
        QByteArray globals;
        Record(globals, 0x0809, Bof(0x0005));
        if (FPassword) {
            QByteArray filePass;
            PutU16(filePass, 1); // RC4
            filePass.append(QByteArray(52, '\x11'));
            Record(globals, 0x002F, filePass);
        }
        QByteArray codePage;
        PutU16(codePage, 1200);
        Record(globals, 0x0042, codePage);
        QByteArray dateMode;
        PutU16(dateMode, 0);
        Record(globals, 0x0022, dateMode);
        for (int i = 0; i < 16; ++i)
            Record(globals, 0x00E0, Xf(i < 15));
        const QString sheetName = QStringLiteral("Sheet1");
        QByteArray boundSheet;
        PutU32(boundSheet, 0); // patched below: where the sheet's BOF starts
        boundSheet.append(char(0));
        boundSheet.append(char(0));
        boundSheet.append(char(sheetName.size()));
        boundSheet.append(char(0)); // compressed 8-bit characters
        boundSheet.append(sheetName.toLatin1());
        const qsizetype boundSheetAt = globals.size() + 4;
        Record(globals, 0x0085, boundSheet);
        const std::vector<QByteArray> sst = SstRecords();
        for (size_t i = 0; i < sst.size(); ++i)
            Record(globals, i == 0 ? 0x00FC : 0x003C, sst[i]);
        Record(globals, 0x000A, {});
        qToLittleEndian(quint32(globals.size()), globals.data() + boundSheetAt);

        QByteArray sheet;
        Record(sheet, 0x0809, Bof(0x0010));
        QByteArray dimension;
        PutU32(dimension, quint32(FDimension[0] - 1));
        PutU32(dimension, quint32(FDimension[1]));
        PutU16(dimension, quint16(FDimension[2] - 1));
        PutU16(dimension, quint16(FDimension[3]));
        PutU16(dimension, 0);
        Record(sheet, 0x0200, dimension);
        sheet.append(FCells);
        Record(sheet, 0x000A, {});
        return globals + sheet;
    }

private:
    // The table's data cut at FSstLimit: a string's head (count and options) stays whole in one
    // record; its characters may move on, the next record then starting with the options byte.
    // Texts of Latin-1 characters are stored with one byte per character, others with two.
    std::vector<QByteArray> SstRecords() const
    {
        std::vector<QByteArray> records(1);
        PutU32(records[0], quint32(FStrings.size()));
        PutU32(records[0], quint32(FStrings.size()));
        for (const QString &text : FStrings) {
            const bool wide = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
            const char options = wide ? 1 : 0;
            if (records.back().size() + 3 > FSstLimit)
                records.emplace_back();
            PutU16(records.back(), quint16(text.size()));
            records.back().append(options);
            for (const QChar c : text) {
                if (records.back().size() + (wide ? 2 : 1) > FSstLimit) {
                    records.emplace_back();
                    records.back().append(options);
                }
                if (wide)
                    PutU16(records.back(), c.unicode());
                else
                    records.back().append(char(c.unicode()));
            }
        }
        return records;
    }

    static QByteArray FormulaMarker(quint8 Kind, quint8 Value)
    {
        QByteArray data;
        data.append(char(Kind));
        data.append(char(0));
        data.append(char(Value));
        data.append(QByteArray(3, '\0'));
        PutU16(data, 0xFFFF);
        return data;
    }

    // Options, the cache field and the formula =1 (one integer token).
    static QByteArray FormulaTail()
    {
        QByteArray data;
        PutU16(data, 0);
        PutU32(data, 0);
        PutU16(data, 3);
        data.append(char(0x1E));
        PutU16(data, 1);
        return data;
    }

    static QByteArray Bof(quint16 Kind)
    {
        QByteArray data;
        PutU16(data, 0x0600);
        PutU16(data, Kind);
        PutU16(data, 0x0DBB);
        PutU16(data, 0x07CC);
        PutU32(data, 0);
        PutU32(data, 0x0006);
        return data;
    }

    // A cell format with the general number format; the first fifteen are style formats.
    static QByteArray Xf(bool Style)
    {
        QByteArray data;
        PutU16(data, 0); // font
        PutU16(data, 0); // number format: General
        PutU16(data, Style ? 0xFFF5 : 0x0001);
        data.append(QByteArray(20 - 6, '\0'));
        return data;
    }

    QByteArray FCells;
    QStringList FStrings;
    std::array<int, 4> FDimension{1, 1, 1, 1};
    bool FPassword = false;
    int FSstLimit = 8224;
};

} // namespace QuorvikTest
