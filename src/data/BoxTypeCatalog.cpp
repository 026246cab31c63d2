#include "BoxTypeCatalog.h"

#include "model/AppPaths.h"
#include "model/IniFile.h"
#include "model/Json.h"
#include "model/NumberFormat.h"

#include <QFileInfo>
#include <algorithm>

namespace Quorvik {

namespace {

// Integers and logicals are read as integers: a missing key or a value that is no integer gives
// the default.
int ReadInteger(const TIniFile &Catalog, const QString &Section, const QString &Key, int Default)
{
    int value = 0;
    return TryParseInteger(Catalog.Value(Section, Key), value) ? value : Default;
}

bool ReadLogical(const TIniFile &Catalog, const QString &Section, const QString &Key, bool Default)
{
    return ReadInteger(Catalog, Section, Key, Default ? 1 : 0) != 0;
}

QString LogicalText(bool Value)
{
    return Value ? QStringLiteral("True") : QStringLiteral("False");
}

QString CompactJson(const TJsonValue &Value)
{
    return QString::fromUtf8(WriteJson(Value));
}

// The indexes of the sections "Type.<n>" with 0 <= n < Count that the file holds, ascending.
// Looking at the sections present gives the same as asking for every index up to Count, without
// a loop as long as a wrong Count.
std::vector<int> TypeSectionIndexes(const TIniFile &Catalog, int Count)
{
    std::vector<int> indexes;
    const QString prefix = QStringLiteral("Type.");
    for (const QString &name : Catalog.Sections()) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString number = name.mid(prefix.size());
        bool ok = false;
        const int index = number.toInt(&ok);
        // Only the form the catalogue writes ("Type.7", not "Type.07" or "Type.+7") names a section.
        if (ok && index >= 0 && index < Count && number == QString::number(index))
            indexes.push_back(index);
    }
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

TBoxTypeCatalogEntry ReadEntry(const TIniFile &Catalog, const QString &Section, const QString &Code)
{
    const QString name = Catalog.Value(Section, QStringLiteral("Name"), Code);
    const bool isBox = ReadLogical(Catalog, Section, QStringLiteral("IsBox"), true);
    const QString family = Catalog.Value(Section, QStringLiteral("Family"));
    const QString length = Catalog.Value(Section, QStringLiteral("Length"));
    const QString width = Catalog.Value(Section, QStringLiteral("Width"));
    const QString alternativeWidth = Catalog.Value(Section, QStringLiteral("AlternativeWidth"));
    const bool variableWidth = ReadLogical(Catalog, Section, QStringLiteral("VariableWidth"), false);
    // The kind is data of the snapshot (the tech card looks for the word "лоток"), not a shown text.
    const QString classification = family + (isBox ? QStringLiteral(" · ящик") : QStringLiteral(" · лоток"));

    TJsonValue coefficients = TJsonValue::Object();
    coefficients.Add(QStringLiteral("length"), TJsonValue::String(length));
    coefficients.Add(QStringLiteral("width"), TJsonValue::String(width));
    coefficients.Add(QStringLiteral("alternativeWidth"), TJsonValue::String(alternativeWidth));
    coefficients.Add(QStringLiteral("variableWidth"), TJsonValue::String(LogicalText(variableWidth)));
    coefficients.Add(QStringLiteral("isBox"), TJsonValue::String(LogicalText(isBox)));

    TJsonValue source = TJsonValue::Object();
    source.Add(QStringLiteral("id"), TJsonValue::String(Code));
    source.Add(QStringLiteral("code"), TJsonValue::String(Code));
    source.Add(QStringLiteral("name"), TJsonValue::String(name));
    source.Add(QStringLiteral("classification"), TJsonValue::String(classification));
    for (const TJsonValue::TMember &member : coefficients.Members())
        source.Add(member.first, member.second);

    TBoxTypeCatalogEntry entry;
    entry.BoxType = std::make_unique<TBoxTypeSnapshot>();
    entry.BoxType->Id = Code;
    entry.BoxType->Code = Code;
    entry.BoxType->Name = name;
    entry.BoxType->Classification = classification;
    entry.BoxType->CoefficientsJson = CompactJson(coefficients);
    entry.BoxType->SourceSnapshotJson = CompactJson(source);
    entry.LengthFormula = length;
    entry.WidthFormula = width;
    // The construction's strength against the regular slotted box, where the catalogue gives one.
    double strengthFactor = 0;
    if (TryParseInvariantNumber(Catalog.Value(Section, QStringLiteral("StrengthFactor")).trimmed(), strengthFactor) &&
        strengthFactor > 0)
        entry.StrengthFactor = strengthFactor;
    return entry;
}

} // namespace

QString BoxTypeCatalogPath()
{
    return ReadSetting(QStringLiteral("Paths"), QStringLiteral("BoxTypeCatalog"), "QUORVIK_BOX_TYPE_CATALOG",
                       ProgramFolder() + QStringLiteral("/data/box-types.ini"));
}

QString BoxTypePreviewFolder()
{
    return ReadSetting(QStringLiteral("Paths"), QStringLiteral("BoxTypePreviews"), "QUORVIK_BOX_TYPE_PREVIEWS",
                       QFileInfo(BoxTypeCatalogPath()).absolutePath() + QStringLiteral("/box-type-previews"));
}

QString BoxTypePreviewPath(const QString &Code)
{
    const QString fileName = Code + QStringLiteral(".png");
    if (Code.isEmpty() || Code.contains(QLatin1Char('/')) || Code.contains(QLatin1Char('\\')) ||
        Code == QStringLiteral(".") || Code == QStringLiteral(".."))
        return QString();
    return BoxTypePreviewFolder() + QLatin1Char('/') + fileName;
}

std::vector<TBoxTypeCatalogEntry> LoadBoxTypeCatalog(const QString &Path)
{
    return ReadBoxTypeCatalog(TIniFile::Load(Path));
}

std::vector<TBoxTypeCatalogEntry> ReadBoxTypeCatalog(const TIniFile &Catalog)
{
    std::vector<TBoxTypeCatalogEntry> entries;
    const int count = ReadInteger(Catalog, QStringLiteral("Catalog"), QStringLiteral("Count"), 0);
    for (const int index : TypeSectionIndexes(Catalog, count)) {
        const QString section = QStringLiteral("Type.%1").arg(index);
        const QString code = Catalog.Value(section, QStringLiteral("Code"));
        if (code.isEmpty())
            continue;
        entries.push_back(ReadEntry(Catalog, section, code));
    }
    return entries;
}

const TBoxTypeCatalogEntry *FindBoxTypeCatalogEntry(const std::vector<TBoxTypeCatalogEntry> &Catalog,
                                                    const QString &Code)
{
    for (const TBoxTypeCatalogEntry &entry : Catalog)
        if (entry.BoxType->Code.compare(Code.trimmed(), Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

double BoxStyleStrengthFactor(const TBoxTypeCatalogEntry *Entry)
{
    return Entry && Entry->StrengthFactor > 0 ? Entry->StrengthFactor : 1;
}

} // namespace Quorvik
