#include "LegacyData.h"

#include "LegacyText.h"
#include "ParadoxFile.h"
#include "ParadoxTransaction.h"
#include "model/MessageFormat.h"
#include "model/NumberFormat.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace Quorvik {

namespace {

const QString OrganizationsTable = QStringLiteral("Org.DB");
const QString ProductsTable = QStringLiteral("items.DB");
const QString SettingsTable = QStringLiteral("statuquo.DB");

constexpr double NoLimitValue = 99999;
// How often a change is tried again when another program changes the same table meanwhile.
constexpr int ChangeAttempts = 3;
// The widest integer a setting of the settings table is taken with.
constexpr int SettingsIntegerLimit = 1000000000;

// ---- The folder --------------------------------------------------------------------------

QString WithoutTrailingDelimiter(QString Path)
{
    while (Path.size() > 1 && (Path.endsWith(QLatin1Char('/')) || Path.endsWith(QLatin1Char('\\'))))
        Path.chop(1);
    return Path;
}

// Table files are looked up without regard to case, as on the system the tables come from.
QString TablePath(const QString &Folder, const QString &FileName)
{
    const QDir folder(Folder);
    QString match;
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry == FileName)
            return folder.filePath(entry);
        if (match.isEmpty() && entry.compare(FileName, Qt::CaseInsensitive) == 0)
            match = entry;
    }
    return folder.filePath(match.isEmpty() ? FileName : match);
}

// ---- Reading fields ----------------------------------------------------------------------

double ReadFloatField(const TParadoxTable &Table, const TParadoxRecord &Record, const QString &Column)
{
    return Table.ReadNumber(Record, Table.RequireField(Column)).value_or(0);
}

int ReadIntegerField(const TParadoxTable &Table, const TParadoxRecord &Record, const QString &Column)
{
    return RoundHalfEvenToInt(ReadFloatField(Table, Record, Column));
}

bool ReadLogicalField(const TParadoxTable &Table, const TParadoxRecord &Record, const QString &Column)
{
    return Table.ReadLogical(Record, Table.RequireField(Column)).value_or(false);
}

QString ReadTextField(const TParadoxTable &Table, const TParadoxRecord &Record, const QString &Column)
{
    const auto bytes = Table.ReadTextBytes(Record, Table.RequireField(Column));
    return bytes ? DecodeLegacyText(LegacyBytesToText(*bytes)) : QString();
}

// A column of the settings table that may be missing; missing or empty gives nothing.
std::optional<double> OptionalNumber(const TParadoxTable &Table, const TParadoxRecord &Record, const QString &Column)
{
    const int field = Table.FindField(Column);
    return field < 0 ? std::nullopt : Table.ReadNumber(Record, field);
}

// ---- Writing fields ----------------------------------------------------------------------

void WriteFloatField(const TParadoxTable &Table, TParadoxRecord &Record, const QString &Column, double Value)
{
    Table.WriteNumber(Record, Table.RequireField(Column), Value);
}

void WriteLogicalField(const TParadoxTable &Table, TParadoxRecord &Record, const QString &Column, bool Value)
{
    Table.WriteLogical(Record, Table.RequireField(Column), Value);
}

void WriteTextField(const TParadoxTable &Table, TParadoxRecord &Record, const QString &Column, const QString &Value)
{
    Table.WriteTextBytes(Record, Table.RequireField(Column), LegacyTextToBytes(EncodeLegacyText(Value)));
}

// The record whose key column holds the number, or null.
TParadoxRecord *FindRecord(TParadoxTable &Table, const QString &Column, int Value)
{
    const int field = Table.RequireField(Column);
    for (TParadoxRecord &record : Table.Records)
        if (Table.ReadNumber(record, field) == std::optional<double>(Value))
            return &record;
    return nullptr;
}

// The largest number in a column ("SELECT MAX(...)"), 0 for an empty table.
int MaxNumber(const TParadoxTable &Table, const QString &Column)
{
    const int field = Table.RequireField(Column);
    double largest = 0;
    bool any = false;
    for (const TParadoxRecord &record : Table.Records)
        if (const auto value = Table.ReadNumber(record, field); value && (!any || *value > largest)) {
            largest = *value;
            any = true;
        }
    return RoundHalfEvenToInt(largest);
}

[[noreturn]] void FailRowNumbers(const TParadoxTable &Table, const QString &Column)
{
    throw ELegacyDataError(
        FormatMessage(QStringLiteral("В таблице %s исчерпаны номера строк (%s)."), {Table.Name, Column}));
}

// The first of Count numbers for new rows: an autoincrement column continues from the table's
// counter (and advances it past them), any other from the largest number present. Numbers
// beyond the range of the stored integer are refused.
int ReserveRowNumbers(TParadoxTable &Table, const QString &Column, int Count)
{
    const int field = Table.RequireField(Column);
    qint64 next = static_cast<qint64>(MaxNumber(Table, Column)) + 1;
    const bool autoInc = Table.Fields[field].Type == EParadoxType::AutoInc;
    if (autoInc)
        next = std::max(next, static_cast<qint64>(Table.AutoInc()) + 1);
    const qint64 last = next + Count - 1;
    if (next < 1 || last > std::numeric_limits<std::int32_t>::max())
        FailRowNumbers(Table, Column);
    if (autoInc)
        Table.SetAutoInc(static_cast<std::int32_t>(last));
    return static_cast<int>(next);
}

// ---- Changing tables ---------------------------------------------------------------------

class TTableChanger
{
public:
    TTableChanger(const QString &Folder, const TLegacyDataStore::TStepHook &Hook) : FFolder(Folder), FHook(Hook) {}

    // Reads the named tables, lets Change alter them (it says which it changed) and writes the
    // changed ones back all or nothing. When another program changed one of them meanwhile,
    // the whole change is made again on a fresh reading.
    void Run(const QStringList &TableNames,
             const std::function<std::vector<bool>(std::vector<TParadoxTable> &Tables)> &Change) const
    {
        for (int attempt = 0; attempt < ChangeAttempts; ++attempt) {
            std::vector<TParadoxTable> tables;
            for (const QString &name : TableNames) {
                tables.push_back(ReadParadoxTable(TablePath(FFolder, name), name));
                if (FHook)
                    FHook(QStringLiteral("read:") + name);
            }
            const std::vector<bool> changed = Change(tables);
            TParadoxTransaction transaction(FHook);
            bool any = false;
            for (std::size_t i = 0; i < tables.size(); ++i)
                if (changed[i]) {
                    tables[i].SortByKey();
                    transaction.Stage(tables[i], TablePath(FFolder, TableNames[static_cast<int>(i)]));
                    any = true;
                }
            if (!any || transaction.Commit())
                return;
        }
        throw ELegacyDataError(
            FormatMessage(QStringLiteral("Таблицы %s всё время изменяет другая программа; изменения не сохранены."),
                          {TableNames.join(QStringLiteral(", "))}));
    }

    TParadoxTable Read(const QString &Name) const { return ReadParadoxTable(TablePath(FFolder, Name), Name); }

private:
    QString FFolder;
    const TLegacyDataStore::TStepHook &FHook;
};

// ---- Records -----------------------------------------------------------------------------

std::unique_ptr<TOrganizationSnapshot> ReadOrganization(const TParadoxTable &Table, const TParadoxRecord &Record)
{
    auto organization = std::make_unique<TOrganizationSnapshot>();
    organization->Id = ReadIntegerField(Table, Record, QStringLiteral("ID_ORG"));
    organization->Name = ReadTextField(Table, Record, QStringLiteral("NAME_ORG"));
    organization->Address = ReadTextField(Table, Record, QStringLiteral("ADR_ORG"));
    organization->IsProducer = ReadLogicalField(Table, Record, QStringLiteral("PROIZV"));
    organization->Phone = ReadTextField(Table, Record, QStringLiteral("Phone"));
    organization->Email = ReadTextField(Table, Record, QStringLiteral("Email"));
    organization->Internet = ReadTextField(Table, Record, QStringLiteral("Internet"));
    organization->ContactPerson = ReadTextField(Table, Record, QStringLiteral("Contact"));
    return organization;
}

void WriteOrganization(const TParadoxTable &Table, TParadoxRecord &Record, const TOrganizationSnapshot &Value)
{
    WriteTextField(Table, Record, QStringLiteral("NAME_ORG"), Value.Name);
    WriteTextField(Table, Record, QStringLiteral("ADR_ORG"), Value.Address);
    WriteLogicalField(Table, Record, QStringLiteral("PROIZV"), Value.IsProducer);
    WriteTextField(Table, Record, QStringLiteral("Phone"), Value.Phone);
    WriteTextField(Table, Record, QStringLiteral("Email"), Value.Email);
    WriteTextField(Table, Record, QStringLiteral("Internet"), Value.Internet);
    WriteTextField(Table, Record, QStringLiteral("Contact"), Value.ContactPerson);
    Table.WriteDate(Record, Table.RequireField(QStringLiteral("DATE")), QDate::currentDate());
}

std::unique_ptr<TProductSnapshot> ReadProduct(const TParadoxTable &Table, const TParadoxRecord &Record)
{
    auto number = [&](const char *Column) { return ReadFloatField(Table, Record, QLatin1String(Column)); };
    auto integer = [&](const char *Column) { return ReadIntegerField(Table, Record, QLatin1String(Column)); };
    auto upperLimit = [&](const char *Column) { return NoLimitToZero(number(Column)); };

    auto product = std::make_unique<TProductSnapshot>();
    TProductSnapshot &p = *product;
    p.Id = integer("Id");
    p.OrganizationId = integer("Orgid");
    p.Code = QString::number(p.Id);
    p.Name = ReadTextField(Table, Record, QStringLiteral("Comment"));
    p.ProductType = integer("Type");
    p.Quantity = 1;
    p.LengthMm = number("L");
    p.WidthMm = number("B");
    p.HeightMm = number("H");
    const TProductShapeTraits &shape = ProductShape(p);
    if (shape.LegacyLengthIsDiameter)
        p.DiameterMm = p.LengthMm;
    p.WeightGram = number("WT");
    if (IsBulkShape(shape)) {
        // Bulk goods keep their bulk density in kg/dm³ in L; the record holds kg/m³.
        p.WeightGram = p.LengthMm * 1000;
        p.LengthMm = p.WidthMm = p.HeightMm = p.DiameterMm = 0;
    }
    p.GapLengthMm = number("DL");
    p.GapWidthMm = number("DB");
    p.GapHeightMm = number("DH");
    p.InsertHeightMm = number("Lib");
    p.DeformationPercent = number("MaxDef");
    p.MinItemsPerBox = integer("MinN");
    p.MaxItemsPerBox = RoundHalfEvenToInt(upperLimit("MaxN"));
    p.MinBoxLengthMm = number("MinL");
    p.MaxBoxLengthMm = upperLimit("MaxL");
    p.MinBoxWidthMm = number("MinB");
    p.MaxBoxWidthMm = upperLimit("MaxB");
    p.MinBoxHeightMm = number("MinH");
    p.MaxBoxHeightMm = upperLimit("MaxH");
    p.MaxHeightGapMm = upperLimit("MaxDH");
    p.MaxBoxWeightKg = upperLimit("MaxNetto");
    p.MinBlankLengthMm = number("MinL3");
    p.MaxBlankLengthMm = upperLimit("MaxL3");
    p.MinBoxVolumeDm3 = number("MinV");
    p.MaxBoxVolumeDm3 = upperLimit("MaxV");
    p.Multiplicity = integer("Multiplicy");
    p.ReleaseFrequencyPercent = number("PW");
    p.ImportanceWeight = number("K");
    p.HeightDeltaMm = number("DeltaH");
    p.DeformationPreservesArea = std::fabs(number("Def_Sq")) > 1e-6;
    p.GridPacking = ReadLogicalField(Table, Record, QStringLiteral("Pereg"));
    ApplyPlacementCode(p, p.GridPacking, number("TP"));
    return product;
}

// The columns that saving a product sets, new or not ("UPDATE [items.DB] SET ...").
void WriteProduct(const TParadoxTable &Table, TParadoxRecord &Record, const TProductSnapshot &p)
{
    auto number = [&](const char *Column, double Value) {
        WriteFloatField(Table, Record, QLatin1String(Column), Value);
    };
    auto upperLimit = [&](const char *Column, double Value) { number(Column, ZeroToNoLimit(Value)); };
    const bool bulk = IsBulkShape(ProductShape(p));

    number("Orgid", p.OrganizationId);
    WriteTextField(Table, Record, QStringLiteral("Comment"), p.Name);
    number("Type", p.ProductType);
    // The length carries the diameter of round products; bulk goods store their density.
    number("L", bulk ? p.WeightGram / 1000 : p.LengthMm);
    number("B", bulk ? 0 : p.WidthMm);
    number("H", bulk ? 0 : p.HeightMm);
    number("WT", bulk ? 0 : p.WeightGram);
    number("DL", p.GapLengthMm);
    number("DB", p.GapWidthMm);
    number("DH", p.GapHeightMm);
    number("Lib", p.InsertHeightMm);
    number("MaxDef", p.DeformationPercent);
    number("MinN", p.MinItemsPerBox);
    number("MaxN", RoundHalfEven(ZeroToNoLimit(p.MaxItemsPerBox)));
    number("MinL", p.MinBoxLengthMm);
    upperLimit("MaxL", p.MaxBoxLengthMm);
    number("MinB", p.MinBoxWidthMm);
    upperLimit("MaxB", p.MaxBoxWidthMm);
    number("MinH", p.MinBoxHeightMm);
    upperLimit("MaxH", p.MaxBoxHeightMm);
    upperLimit("MaxDH", p.MaxHeightGapMm);
    upperLimit("MaxNetto", p.MaxBoxWeightKg);
    number("MinL3", p.MinBlankLengthMm);
    upperLimit("MaxL3", p.MaxBlankLengthMm);
    number("MinV", p.MinBoxVolumeDm3);
    upperLimit("MaxV", p.MaxBoxVolumeDm3);
    number("Multiplicy", p.Multiplicity);
    number("PW", p.ReleaseFrequencyPercent);
    number("K", p.ImportanceWeight);
    number("DeltaH", p.HeightDeltaMm);
    number("Def_Sq", p.DeformationPreservesArea ? 1 : 0);
    WriteLogicalField(Table, Record, QStringLiteral("Pereg"), p.GridPacking);
    number("TP", PlacementCode(p));
}

// The checks a product passes before it is stored.
void CheckProduct(const TProductSnapshot &Value)
{
    if (Value.OrganizationId < 1)
        throw ELegacyDataError(QStringLiteral("Для изделия не выбрана организация."));
    if (Value.Name.trimmed().isEmpty())
        throw ELegacyDataError(QStringLiteral("Название изделия не заполнено."));
    if (Value.ProductType < 1)
        throw ELegacyDataError(QStringLiteral("Не выбран тип изделия."));
}

// The row of a new product with the given number.
TParadoxRecord NewProductRecord(const TParadoxTable &Table, const TProductSnapshot &Value, int Id)
{
    TParadoxRecord record = Table.NewRecord();
    WriteFloatField(Table, record, QStringLiteral("Id"), Id);
    WriteProduct(Table, record, Value);
    WriteLogicalField(Table, record, QStringLiteral("RR"), false);
    // A new product always starts with importance weight 1.
    WriteFloatField(Table, record, QStringLiteral("K"), 1);
    return record;
}

// Raised inside a change when its progress hook asks to stop; the change is then dropped.
struct TChangeStopped
{
};

} // namespace

// ---- Conversions ---------------------------------------------------------------------------

double NoLimitToZero(double Value)
{
    return Value >= NoLimitValue ? 0 : Value;
}

double ZeroToNoLimit(double Value)
{
    return Value <= 0 ? NoLimitValue : Value;
}

int PlacementCode(const TProductSnapshot &Product)
{
    if (Product.GridPacking)
        return 3;
    return (Product.AllowBottom ? 1 : 0) + 10 * (Product.AllowEdge ? 1 : 0) + 100 * (Product.AllowEnd ? 1 : 0);
}

void ApplyPlacementCode(TProductSnapshot &Product, bool GridPacking, double Code)
{
    if (GridPacking) {
        // Products in a grid of partitions stand on their bottom, whatever the code says.
        Product.AllowBottom = true;
        Product.AllowEdge = false;
        Product.AllowEnd = false;
        return;
    }
    // The magnitude is taken before the conversion, which saturates: no overflow for any stored value.
    const int code = RoundHalfEvenToInt(std::fabs(Code));
    Product.AllowBottom = code % 10 != 0;
    Product.AllowEdge = code / 10 % 10 != 0;
    Product.AllowEnd = code / 100 % 10 != 0;
}

// ---- The store -----------------------------------------------------------------------------

TLegacyDataStore::TLegacyDataStore(const QString &DatabasePath) : FDatabasePath(WithoutTrailingDelimiter(DatabasePath))
{
}

TLegacyDataStore::~TLegacyDataStore() = default;

void TLegacyDataStore::Open()
{
    if (FOpen)
        return;
    const QFileInfo folder(FDatabasePath);
    if (FDatabasePath.isEmpty() || !folder.exists())
        throw ELegacyDataError(FormatMessage(QStringLiteral("Не найдена база MEROLT: %s"), {FDatabasePath}));
    QString problem;
    if (!folder.isDir())
        problem = FormatMessage(QStringLiteral("%s не является папкой"), {FDatabasePath});
    else if (!folder.isReadable() || !folder.isExecutable())
        problem = FormatMessage(QStringLiteral("нет доступа к папке %s"), {FDatabasePath});
    if (!problem.isEmpty())
        throw ELegacyDataError(FormatMessage(QStringLiteral("Не удалось открыть базу MEROLT: %s"), {problem}));
    FOpen = true;
}

void TLegacyDataStore::LoadOrganizations(TOwningList<TOrganizationSnapshot> &Target)
{
    Target.clear();
    Open();
    const TParadoxTable table = TTableChanger(FDatabasePath, FStepHook).Read(OrganizationsTable);
    TOwningList<TOrganizationSnapshot> loaded;
    for (const TParadoxRecord &record : table.Records)
        loaded.push_back(ReadOrganization(table, record));
    Target = std::move(loaded);
}

void TLegacyDataStore::LoadProducts(int OrganizationId, TOwningList<TProductSnapshot> &Target)
{
    Target.clear();
    Open();
    const TParadoxTable table = TTableChanger(FDatabasePath, FStepHook).Read(ProductsTable);
    const int orgField = table.RequireField(QStringLiteral("Orgid"));
    TOwningList<TProductSnapshot> loaded;
    for (const TParadoxRecord &record : table.Records)
        if (table.ReadNumber(record, orgField) == std::optional<double>(OrganizationId))
            loaded.push_back(ReadProduct(table, record));
    Target = std::move(loaded);
}

bool TLegacyDataStore::LoadCurrentSettings(TQuorvikSession *Session, int &BoxTypePosition)
{
    BoxTypePosition = 1;
    if (!Session)
        return false;
    Open();
    const TParadoxTable table = TTableChanger(FDatabasePath, FStepHook).Read(SettingsTable);
    if (table.Records.empty())
        return false;
    const TParadoxRecord &row = table.Records.front();
    // Values are checked before any arithmetic: a number that is not finite, or an integer
    // outside the range its setting can take, gives the default as a missing column does.
    auto number = [&](const char *Column, double Default) {
        const auto value = OptionalNumber(table, row, QLatin1String(Column));
        return value && std::isfinite(*value) ? *value : Default;
    };
    auto integer = [&](const char *Column, int Default, int Least = -SettingsIntegerLimit,
                       int Most = SettingsIntegerLimit) {
        const double value = number(Column, Default);
        return value >= Least && value <= Most ? RoundHalfEvenToInt(value) : Default;
    };
    auto logical = [&](const char *Column) { return number(Column, 0) != 0; };

    TStandardOptimizationParameters &standard = Session->StandardParameters();
    TRandomSearchParameters &random = Session->RandomParameters();
    TCardboardParameters &cardboard = Session->Cardboard();

    BoxTypePosition = integer("TYPEBOXID", 1);
    standard.MaxBoxVariants = integer("MVR", standard.MaxBoxVariants);
    standard.AllowedCriterionDegradationPercent = number("CDC", standard.AllowedCriterionDegradationPercent);
    standard.GroupingVariantCount = integer("Numiter", standard.GroupingVariantCount);
    standard.OptimizePallet = logical("PDN");
    standard.OptimizeContainer = logical("Contopt");
    standard.PalletId =
        FormatMessage(QStringLiteral("%g × %g × %g"), {number("PL", 1200), number("PB", 800), number("PH", 130)});

    random.StartRadiusMm = number("SR", random.StartRadiusMm);
    random.FinishRadiusMm = number("FR", random.FinishRadiusMm);
    random.SearchPointCount = integer("NP", random.SearchPointCount);
    random.LengthWidthRatio = 0;
    random.FixHeight = false;
    random.OptimizePallet = logical("PDN");
    random.OptimizeContainer = logical("Contopt");
    random.PalletId = standard.PalletId;

    cardboard.PricePerSquareMeter = number("PC", cardboard.PricePerSquareMeter);
    cardboard.ReturnPricePerSquareMeter = number("PR", cardboard.ReturnPricePerSquareMeter);
    cardboard.ThicknessMm = number("W", cardboard.ThicknessMm);
    cardboard.CorrugatorWidthMm = number("LP", cardboard.CorrugatorWidthMm);
    cardboard.WastePercent = number("BR", cardboard.WastePercent);
    const int layers = 2 * integer("NLayers", 1, 0, 3) + 1;
    cardboard.LayerCount = layers == 3 || layers == 5 || layers == 7 ? layers : 3;
    const int profileField = table.FindField(QStringLiteral("PRFL"));
    const auto profile = profileField < 0 ? std::nullopt : table.ReadTextBytes(row, profileField);
    cardboard.FluteProfile = profile ? DecodeLegacyText(LegacyBytesToText(*profile)) : QStringLiteral("B");
    cardboard.AutoSelectSheetFormat = logical("SelectLP");

    QString formats = QStringLiteral("[");
    bool first = true;
    for (int i = 1; i <= 6; ++i) {
        const int width = integer(QStringLiteral("LP%1").arg(i).toLatin1().constData(), 0);
        if (width > 0) {
            formats += (first ? QString() : QStringLiteral(",")) + QString::number(width);
            first = false;
        }
    }
    if (first)
        formats += QString::number(RoundHalfEvenToInt(cardboard.CorrugatorWidthMm));
    cardboard.SheetFormatsJson = formats + QStringLiteral("]");

    Session->MarkModified();
    return true;
}

void TLegacyDataStore::SaveOrganization(TOrganizationSnapshot &Value)
{
    if (Value.Name.trimmed().isEmpty())
        throw ELegacyDataError(QStringLiteral("Название организации не заполнено."));
    Open();
    const TTableChanger changer(FDatabasePath, FStepHook);
    changer.Run({OrganizationsTable}, [&](std::vector<TParadoxTable> &Tables) {
        TParadoxTable &table = Tables[0];
        if (Value.Id == 0) {
            TParadoxRecord record = table.NewRecord();
            WriteFloatField(table, record, QStringLiteral("ID_ORG"),
                            ReserveRowNumbers(table, QStringLiteral("ID_ORG"), 1));
            WriteOrganization(table, record, Value);
            table.Records.push_back(std::move(record));
        } else {
            TParadoxRecord *record = FindRecord(table, QStringLiteral("ID_ORG"), Value.Id);
            if (!record)
                throw ELegacyDataError(QStringLiteral("Организация больше не существует."));
            WriteOrganization(table, *record, Value);
        }
        return std::vector<bool>{true};
    });
    if (Value.Id == 0)
        Value.Id = MaxNumber(changer.Read(OrganizationsTable), QStringLiteral("ID_ORG"));
}

void TLegacyDataStore::DeleteOrganization(int OrganizationId, bool DeleteProducts)
{
    Open();
    QStringList tables;
    if (DeleteProducts)
        tables << ProductsTable;
    tables << OrganizationsTable;
    TTableChanger(FDatabasePath, FStepHook).Run(tables, [&](std::vector<TParadoxTable> &Tables) {
        std::vector<bool> changed;
        for (TParadoxTable &table : Tables) {
            const QString column = table.Name == ProductsTable ? QStringLiteral("Orgid") : QStringLiteral("ID_ORG");
            const int field = table.RequireField(column);
            const std::size_t before = table.Records.size();
            std::erase_if(table.Records, [&](const TParadoxRecord &Record) {
                return table.ReadNumber(Record, field) == std::optional<double>(OrganizationId);
            });
            changed.push_back(table.Records.size() != before);
        }
        return changed;
    });
}

void TLegacyDataStore::SaveProduct(TProductSnapshot &Value)
{
    CheckProduct(Value);
    Open();
    const TTableChanger changer(FDatabasePath, FStepHook);
    changer.Run({ProductsTable}, [&](std::vector<TParadoxTable> &Tables) {
        TParadoxTable &table = Tables[0];
        if (Value.Id != 0) {
            TParadoxRecord *record = FindRecord(table, QStringLiteral("Id"), Value.Id);
            if (!record)
                throw ELegacyDataError(QStringLiteral("Изделие больше не существует."));
            WriteProduct(table, *record, Value);
        } else {
            table.Records.push_back(NewProductRecord(table, Value, ReserveRowNumbers(table, QStringLiteral("Id"), 1)));
        }
        return std::vector<bool>{true};
    });
    if (Value.Id == 0) {
        Value.Id = MaxNumber(changer.Read(ProductsTable), QStringLiteral("Id"));
        Value.Code = QString::number(Value.Id);
    }
}

bool TLegacyDataStore::InsertProducts(std::vector<TProductSnapshot> &Values, std::vector<QString> &Refusals,
                                      const TProgressHook &Progress)
{
    Open();
    const int total = static_cast<int>(Values.size());
    std::vector<int> ids;
    try {
        TTableChanger(FDatabasePath, FStepHook).Run({ProductsTable}, [&](std::vector<TParadoxTable> &Tables) {
            TParadoxTable &table = Tables[0];
            Refusals.assign(Values.size(), QString());
            ids.assign(Values.size(), 0);
            // Numbers are taken in a row from the first free one; a refused product takes none.
            qint64 next = 0;
            bool any = false;
            for (int i = 0; i < total; ++i) {
                if (Progress && !Progress(i, total))
                    throw TChangeStopped();
                try {
                    CheckProduct(Values[i]);
                    if (next == 0)
                        next = ReserveRowNumbers(table, QStringLiteral("Id"), 1);
                    else if (next > std::numeric_limits<std::int32_t>::max())
                        FailRowNumbers(table, QStringLiteral("Id"));
                    const int id = static_cast<int>(next);
                    table.Records.push_back(NewProductRecord(table, Values[i], id));
                    ids[i] = id;
                    ++next;
                    any = true;
                } catch (const ELegacyDataError &refusal) {
                    Refusals[i] = refusal.Message();
                }
            }
            if (any && table.Fields[table.RequireField(QStringLiteral("Id"))].Type == EParadoxType::AutoInc)
                table.SetAutoInc(std::max(table.AutoInc(), static_cast<std::int32_t>(next - 1)));
            if (Progress && !Progress(total, total))
                throw TChangeStopped();
            return std::vector<bool>{any};
        });
    } catch (const TChangeStopped &) {
        Refusals.clear();
        return false;
    }
    for (int i = 0; i < total; ++i)
        if (Refusals[i].isEmpty()) {
            Values[i].Id = ids[i];
            Values[i].Code = QString::number(ids[i]);
        }
    return true;
}

void TLegacyDataStore::DeleteProduct(int ProductId)
{
    Open();
    TTableChanger(FDatabasePath, FStepHook).Run({ProductsTable}, [&](std::vector<TParadoxTable> &Tables) {
        TParadoxTable &table = Tables[0];
        const int field = table.RequireField(QStringLiteral("Id"));
        const std::size_t before = table.Records.size();
        std::erase_if(table.Records, [&](const TParadoxRecord &Record) {
            return table.ReadNumber(Record, field) == std::optional<double>(ProductId);
        });
        return std::vector<bool>{table.Records.size() != before};
    });
}

} // namespace Quorvik
