#include "XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>
#include <memory>
#include <zip.h>

namespace Quorvik {

namespace {

// Excel's limits: a sheet position outside them is a broken file, not a large sheet.
constexpr int MaxSheetRow = 1048576;
constexpr int MaxSheetColumn = 16384;

class TRelationship
{
public:
    QString Type;
    QString Target; // part name inside the package, without a leading "/"
};

// The relationships of one part, by id.
using TRelationships = QHash<QString, TRelationship>;

struct TZipCloser
{
    void operator()(zip_t *Archive) const { zip_discard(Archive); }
};

struct TZipFileCloser
{
    void operator()(zip_file_t *File) const { zip_fclose(File); }
};

class TXlsxPackage
{
public:
    explicit TXlsxPackage(const QString &FileName) : FFileName(FileName)
    {
        int error = 0;
        FArchive.reset(zip_open(QFile::encodeName(FileName).constData(), ZIP_RDONLY, &error));
        if (!FArchive) {
            const bool unreadable = error == ZIP_ER_OPEN || error == ZIP_ER_READ || error == ZIP_ER_NOENT;
            // The file began like a zip, so an archive libzip refuses is a broken one.
            Fail(unreadable ? wpOpenFailed : wpDamaged);
        }
    }

    [[noreturn]] void Fail(TWorkbookProblem Problem) const { throw EWorkbookError(Problem, FFileName); }

    bool Contains(const QString &Part) const { return Locate(Part) >= 0; }

    // The whole part; a part whose data cannot be inflated or fails its checksum is damage.
    QByteArray ReadPart(const QString &Part) const
    {
        const zip_int64_t index = Locate(Part);
        if (index < 0)
            Fail(wpDamaged);
        std::unique_ptr<zip_file_t, TZipFileCloser> file(zip_fopen_index(FArchive.get(), zip_uint64_t(index), 0));
        if (!file)
            Fail(wpDamaged);
        QByteArray bytes;
        char buffer[65536];
        for (;;) {
            const zip_int64_t count = zip_fread(file.get(), buffer, sizeof buffer);
            if (count < 0)
                Fail(wpDamaged);
            if (count == 0)
                break;
            bytes.append(buffer, qsizetype(count));
        }
        return bytes;
    }

    // Runs Handler over the part's XML; a part that is not well-formed XML is damage.
    void ParsePart(const QString &Part, const std::function<void(QXmlStreamReader &)> &Handler) const
    {
        const QByteArray bytes = ReadPart(Part);
        QXmlStreamReader reader(bytes);
        Handler(reader);
        if (!reader.hasError()) {
            while (!reader.atEnd())
                reader.readNext();
        }
        if (reader.hasError())
            Fail(wpDamaged);
    }

    // The relationships of a part ("" for the package itself); none when it has no relationship part.
    TRelationships Relationships(const QString &Part) const
    {
        const qsizetype slash = Part.lastIndexOf(QLatin1Char('/'));
        const QString folder = Part.left(slash + 1);
        const QString relsPart = folder + QStringLiteral("_rels/") + Part.mid(slash + 1) + QStringLiteral(".rels");
        TRelationships result;
        if (!Contains(relsPart))
            return result;
        ParsePart(relsPart, [&](QXmlStreamReader &Reader) {
            while (!Reader.atEnd()) {
                if (Reader.readNext() != QXmlStreamReader::StartElement || Reader.name() != u"Relationship")
                    continue;
                const QXmlStreamAttributes attributes = Reader.attributes();
                if (attributes.value(QLatin1String("TargetMode")) == u"External")
                    continue;
                const QString target = attributes.value(QLatin1String("Target")).toString();
                TRelationship relationship;
                relationship.Type = attributes.value(QLatin1String("Type")).toString();
                // Targets are relative to the part's folder unless they start at the package root.
                relationship.Target =
                    QDir::cleanPath(target.startsWith(QLatin1Char('/')) ? target.mid(1) : folder + target);
                result.insert(attributes.value(QLatin1String("Id")).toString(), relationship);
            }
        });
        return result;
    }

private:
    zip_int64_t Locate(const QString &Part) const
    {
        // Part names in a package are compared without regard to case.
        return zip_name_locate(FArchive.get(), Part.toUtf8().constData(), ZIP_FL_NOCASE);
    }

    QString FFileName;
    std::unique_ptr<zip_t, TZipCloser> FArchive;
};

// Relationship types differ between the transitional and the strict namespaces; the last
// segment ("worksheet", "sharedStrings", "officeDocument") is the same in both.
bool HasType(const TRelationship &Relationship, QStringView Kind)
{
    return Relationship.Type.endsWith(QLatin1Char('/') + Kind.toString());
}

QString FirstTarget(const TRelationships &Relationships, QStringView Kind)
{
    for (const TRelationship &relationship : Relationships) {
        if (HasType(relationship, Kind))
            return relationship.Target;
    }
    return {};
}

// Characters XML cannot carry are stored as "_xHHHH_" ("_x000D_" for a carriage return,
// "_x005F_" for the underscore itself).
QString DecodeEscapes(const QString &Text)
{
    if (!Text.contains(QLatin1String("_x")))
        return Text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString result;
    qsizetype last = 0;
    for (const QRegularExpressionMatch &match : escape.globalMatch(Text)) {
        result += QStringView(Text).mid(last, match.capturedStart() - last);
        result += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        last = match.capturedEnd();
    }
    result += QStringView(Text).mid(last);
    return result;
}

// The text of a shared string item (<si>) or an inline string (<is>), the reader standing on its
// start: plain (<t>) or rich text runs (<r><t>), without the phonetic guide (<rPh>).
QString ReadStringItem(QXmlStreamReader &Reader)
{
    QString text;
    int depth = 0;
    while (!Reader.atEnd()) {
        const QXmlStreamReader::TokenType token = Reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (Reader.name() == u"t")
                text += Reader.readElementText();
            else if (Reader.name() == u"rPh")
                Reader.skipCurrentElement();
            else
                ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 0)
                break;
            --depth;
        }
    }
    return DecodeEscapes(text);
}

QStringList ReadSharedStrings(const TXlsxPackage &Package, const QString &Part)
{
    QStringList strings;
    Package.ParsePart(Part, [&](QXmlStreamReader &Reader) {
        while (!Reader.atEnd()) {
            if (Reader.readNext() == QXmlStreamReader::StartElement && Reader.name() == u"si")
                strings.append(ReadStringItem(Reader));
        }
    });
    return strings;
}

// "BC12" → column 55, row 12; false for anything else.
bool ParseCellReference(QStringView Reference, int &Row, int &Column)
{
    qsizetype i = 0;
    int column = 0;
    while (i < Reference.size() && Reference[i].isLetter() && Reference[i].unicode() < 128 &&
           column <= MaxSheetColumn) {
        column = column * 26 + (Reference[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int row = Reference.mid(i).toInt(&ok);
    if (i == 0 || !ok || Reference.mid(i).front() == QLatin1Char('+') || column > MaxSheetColumn || row < 1 ||
        row > MaxSheetRow)
        return false;
    Row = row;
    Column = column;
    return true;
}

class TSheetParser
{
public:
    TSheetParser(const TXlsxPackage &Package, const QStringList &SharedStrings)
        : FPackage(Package), FSharedStrings(SharedStrings)
    {
    }

    std::vector<TSheetCell> Parse(const QString &Part)
    {
        FPackage.ParsePart(Part, [&](QXmlStreamReader &Reader) {
            while (!Reader.atEnd()) {
                if (Reader.readNext() == QXmlStreamReader::StartElement && Reader.name() == u"sheetData") {
                    ReadSheetData(Reader);
                    return;
                }
            }
        });
        return std::move(FCells);
    }

private:
    void ReadSheetData(QXmlStreamReader &Reader)
    {
        int row = 0;
        while (Reader.readNextStartElement()) {
            if (Reader.name() != u"row") {
                Reader.skipCurrentElement();
                continue;
            }
            // Rows and cells may leave out their position; they then follow the previous one.
            const QString rowNumber = Reader.attributes().value(QLatin1String("r")).toString();
            if (rowNumber.isEmpty()) {
                ++row;
            } else {
                bool ok = false;
                row = rowNumber.toInt(&ok);
                if (!ok)
                    FPackage.Fail(wpDamaged);
            }
            if (row < 1 || row > MaxSheetRow)
                FPackage.Fail(wpDamaged);
            ReadRow(Reader, row);
        }
    }

    void ReadRow(QXmlStreamReader &Reader, int Row)
    {
        int column = 0;
        while (Reader.readNextStartElement()) {
            if (Reader.name() != u"c") {
                Reader.skipCurrentElement();
                continue;
            }
            TSheetCell cell;
            cell.Row = Row;
            const QString reference = Reader.attributes().value(QLatin1String("r")).toString();
            if (reference.isEmpty()) {
                cell.Column = column + 1;
                if (cell.Column > MaxSheetColumn)
                    FPackage.Fail(wpDamaged);
            } else if (!ParseCellReference(reference, cell.Row, cell.Column)) {
                FPackage.Fail(wpDamaged);
            }
            column = cell.Column;
            cell.Value = ReadCell(Reader);
            FCells.push_back(std::move(cell));
        }
    }

    // The reader stands on <c>; a cell without a value is present but empty (a formatted cell
    // still belongs to the used range).
    TWorkbookCell ReadCell(QXmlStreamReader &Reader)
    {
        const QString type = Reader.attributes().value(QLatin1String("t")).toString();
        QString value;
        bool hasValue = false;
        QString inlineText;
        bool hasInline = false;
        while (Reader.readNextStartElement()) {
            if (Reader.name() == u"v") {
                value = Reader.readElementText();
                hasValue = true;
            } else if (Reader.name() == u"is") {
                inlineText = ReadStringItem(Reader);
                hasInline = true;
            } else {
                Reader.skipCurrentElement();
            }
        }

        TWorkbookCell cell;
        if (type == u"inlineStr") {
            if (hasInline || hasValue) {
                cell.Kind = ckText;
                cell.Text = hasInline ? inlineText : DecodeEscapes(value);
            }
            return cell;
        }
        if (!hasValue)
            return cell;
        if (type == u"s") {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= FSharedStrings.size())
                FPackage.Fail(wpDamaged);
            cell.Kind = ckText;
            cell.Text = FSharedStrings[index];
        } else if (type == u"b") {
            const QString flag = value.trimmed();
            if (flag != u"1" && flag != u"0" && flag != u"true" && flag != u"false")
                FPackage.Fail(wpDamaged);
            cell.Kind = ckBoolean;
            cell.Number = (flag == u"1" || flag == u"true") ? 1 : 0;
        } else if (type == u"e") {
            cell.Kind = ckError;
            cell.Text = value.trimmed();
        } else if (type.isEmpty() || type == u"n") {
            if (value.trimmed().isEmpty())
                return cell;
            bool ok = false;
            cell.Number = value.toDouble(&ok); // numbers are stored with "." whatever the locale
            if (!ok || !std::isfinite(cell.Number))
                FPackage.Fail(wpDamaged);
            cell.Kind = ckNumber;
        } else {
            // "str" (a formula's text result), "d" (an ISO 8601 date) and anything newer: the text.
            cell.Kind = ckText;
            cell.Text = DecodeEscapes(value);
        }
        return cell;
    }

    const TXlsxPackage &FPackage;
    const QStringList &FSharedStrings;
    std::vector<TSheetCell> FCells;
};

// The part of the first worksheet in the workbook's sheet order.
QString FirstWorksheetPart(const TXlsxPackage &Package, const QString &WorkbookPart,
                           const TRelationships &Relationships)
{
    QString part;
    bool isWorkbook = false;
    Package.ParsePart(WorkbookPart, [&](QXmlStreamReader &Reader) {
        if (!Reader.readNextStartElement())
            return;
        isWorkbook = Reader.name() == u"workbook";
        while (isWorkbook && part.isEmpty() && !Reader.atEnd()) {
            if (Reader.readNext() != QXmlStreamReader::StartElement || Reader.name() != u"sheet")
                continue;
            // The sheet's relationship id: the attribute "id" of the relationships namespace.
            for (const QXmlStreamAttribute &attribute : Reader.attributes()) {
                if (attribute.name() != u"id" || !attribute.namespaceUri().endsWith(u"relationships"))
                    continue;
                const auto found = Relationships.constFind(attribute.value().toString());
                if (found != Relationships.constEnd() && HasType(*found, u"worksheet"))
                    part = found->Target;
            }
        }
    });
    if (!isWorkbook)
        Package.Fail(wpUnknownFormat); // another kind of office document
    if (part.isEmpty())
        Package.Fail(wpNoWorksheet);
    return part;
}

} // namespace

TWorkbookRange ReadXlsxFirstWorksheet(const QString &FileName)
{
    const TXlsxPackage package(FileName);
    const QString workbookPart = FirstTarget(package.Relationships(QString()), u"officeDocument");
    if (workbookPart.isEmpty())
        package.Fail(wpUnknownFormat); // a zip, but not an office document
    if (!package.Contains(workbookPart))
        package.Fail(wpDamaged);
    const TRelationships relationships = package.Relationships(workbookPart);
    const QString sheetPart = FirstWorksheetPart(package, workbookPart, relationships);

    QStringList sharedStrings;
    const QString sharedStringsPart = FirstTarget(relationships, u"sharedStrings");
    if (!sharedStringsPart.isEmpty())
        sharedStrings = ReadSharedStrings(package, sharedStringsPart);

    TSheetParser parser(package, sharedStrings);
    return UsedRangeOf(parser.Parse(sheetPart));
}

} // namespace Quorvik
