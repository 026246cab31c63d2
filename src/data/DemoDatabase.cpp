#include "DemoDatabase.h"

#include "LegacyData.h"
#include "LegacyText.h"
#include "ParadoxFile.h"
#include "model/AppPaths.h"
#include "model/FileIO.h"
#include "model/Json.h"
#include "model/MessageFormat.h"
#include "model/ProjectIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace Quorvik {

namespace {

using T = EParadoxType;

// The columns of the three tables as the older program lays them out: numbers as reals,
// counts and codes as integers, flags as logicals, Russian texts as code page 1251 alpha.
const std::vector<TParadoxField> OrganizationColumns = {
    {QStringLiteral("ID_ORG"), T::AutoInc, 4},  {QStringLiteral("NAME_ORG"), T::Alpha, 120},
    {QStringLiteral("ADR_ORG"), T::Alpha, 160}, {QStringLiteral("PROIZV"), T::Logical, 1},
    {QStringLiteral("Phone"), T::Alpha, 40},    {QStringLiteral("Email"), T::Alpha, 60},
    {QStringLiteral("Internet"), T::Alpha, 60}, {QStringLiteral("Contact"), T::Alpha, 80},
    {QStringLiteral("DATE"), T::Date, 4},
};

std::vector<TParadoxField> ProductColumns()
{
    std::vector<TParadoxField> columns = {
        {QStringLiteral("Id"), T::AutoInc, 4},
        {QStringLiteral("Orgid"), T::Long, 4},
        {QStringLiteral("Comment"), T::Alpha, 120},
        {QStringLiteral("Type"), T::Short, 2},
    };
    auto reals = [&](std::initializer_list<const char *> Names) {
        for (const char *name : Names)
            columns.push_back({QLatin1String(name), T::Number, 8});
    };
    auto longs = [&](std::initializer_list<const char *> Names) {
        for (const char *name : Names)
            columns.push_back({QLatin1String(name), T::Long, 4});
    };
    reals({"L", "B", "H", "WT", "DL", "DB", "DH", "Lib", "MaxDef"});
    longs({"MinN", "MaxN"});
    reals({"MinL", "MaxL", "MinB", "MaxB", "MinH", "MaxH", "MaxDH", "MaxNetto", "MinL3", "MaxL3", "MinV", "MaxV"});
    longs({"Multiplicy"});
    reals({"PW", "K", "DeltaH", "Def_Sq"});
    columns.push_back({QStringLiteral("Pereg"), T::Logical, 1});
    columns.push_back({QStringLiteral("TP"), T::Short, 2});
    columns.push_back({QStringLiteral("RR"), T::Logical, 1});
    return columns;
}

std::vector<TParadoxField> SettingsColumns()
{
    std::vector<TParadoxField> columns = {
        {QStringLiteral("TYPEBOXID"), T::Short, 2}, {QStringLiteral("MVR"), T::Short, 2},
        {QStringLiteral("CDC"), T::Number, 8},      {QStringLiteral("Numiter"), T::Short, 2},
        {QStringLiteral("PDN"), T::Logical, 1},     {QStringLiteral("Contopt"), T::Logical, 1},
    };
    for (const char *name : {"PL", "PB", "PH", "SR", "FR"})
        columns.push_back({QLatin1String(name), T::Number, 8});
    columns.push_back({QStringLiteral("NP"), T::Long, 4});
    for (const char *name : {"PC", "PR", "W", "LP", "BR"})
        columns.push_back({QLatin1String(name), T::Number, 8});
    columns.push_back({QStringLiteral("NLayers"), T::Short, 2});
    columns.push_back({QStringLiteral("PRFL"), T::Alpha, 4});
    columns.push_back({QStringLiteral("SelectLP"), T::Logical, 1});
    for (int i = 1; i <= 6; ++i)
        columns.push_back({QStringLiteral("LP%1").arg(i), T::Long, 4});
    return columns;
}

constexpr int DemoBlockSizeKiB = 2;
constexpr int DemoCodePage = 1251;

// ---- The description -----------------------------------------------------------------------

[[noreturn]] void FailFixture(const QString &Path, const QString &Detail)
{
    throw ELegacyDataError(
        FormatMessage(QStringLiteral("Описание демонстрационной базы %s неверно: %s"), {Path, Detail}));
}

// A product in the key form of a project file; a product without a multiplicity is packed singly.
TProductSnapshot ReadFixtureProduct(const TJsonValue &Object, const QString &Path)
{
    if (!Object.IsObject())
        FailFixture(Path, QStringLiteral("изделие должно быть объектом"));
    try {
        TProductSnapshot product = ReadProductObject(Object, EReadMode::Strict);
        if (!Object.Find(QStringLiteral("multiplicity")))
            product.Multiplicity = 1;
        return product;
    } catch (const EQuorvikProjectError &error) {
        FailFixture(Path, error.Message());
    }
}

QString TextMember(const TJsonValue &Object, const char *Key)
{
    const TJsonValue *value = Object.Find(QLatin1String(Key));
    return value ? value->Text() : QString();
}

// The settings row: each member names a column of statuquo.DB.
void WriteSettingsRow(TParadoxTable &Table, const TJsonValue &Settings, const QString &Path)
{
    if (!Settings.IsObject())
        FailFixture(Path, QStringLiteral("«settings» должен быть объектом"));
    TParadoxRecord record = Table.NewRecord();
    for (const auto &[column, value] : Settings.Members()) {
        const int field = Table.FindField(column);
        if (field < 0)
            FailFixture(Path, FormatMessage(QStringLiteral("в таблице %s нет поля %s"), {Table.Name, column}));
        if (value.IsBoolean())
            Table.WriteLogical(record, field, value.AsBoolean());
        else if (value.IsNumber())
            Table.WriteNumber(record, field, value.AsDouble());
        else if (value.IsString())
            Table.WriteTextBytes(record, field, LegacyTextToBytes(EncodeLegacyText(value.Text())));
        else
            FailFixture(Path, FormatMessage(QStringLiteral("неверное значение поля %s"), {column}));
    }
    Table.Records.push_back(std::move(record));
}

QStringList TableFiles(const QString &Folder, const QString &DataName)
{
    const QString data = QDir(Folder).filePath(DataName);
    QStringList files{data};
    if (QFileInfo::exists(PrimaryIndexPath(data)))
        files << PrimaryIndexPath(data);
    return files;
}

void MoveInto(const QString &Source, const QString &Folder)
{
    const QString target = QDir(Folder).filePath(QFileInfo(Source).fileName());
    if (std::rename(QFile::encodeName(Source).constData(), QFile::encodeName(target).constData()) != 0)
        throw ELegacyDataError(FormatMessage(QStringLiteral("Не удалось записать файл %s"), {target}));
}

} // namespace

QString DemoDatabaseFolder()
{
    return UserDataFolder() + QStringLiteral("/demo-database");
}

QString DemoDatabaseFixturePath()
{
    return ProgramFolder() + QStringLiteral("/data/demo-database.json");
}

QString LegacyDatabaseFolder()
{
    return ReadSetting(QStringLiteral("Paths"), QStringLiteral("LegacyDatabase"), "QUORVIK_LEGACY_DB",
                       DemoDatabaseFolder());
}

QString EnsureLegacyDatabaseFolder(const QString &FixturePath)
{
    const QString folder = LegacyDatabaseFolder();
    if (folder == DemoDatabaseFolder() && !QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Org.DB"))))
        CreateDemoDatabase(folder, FixturePath);
    return folder;
}

int CreateDemoDatabase(const QString &Folder, const QString &FixturePath)
{
    TJsonValue fixture;
    QString parseError;
    if (!ParseJson(ReadWholeFile(FixturePath), fixture, &parseError) || !fixture.IsObject())
        FailFixture(FixturePath, parseError.isEmpty() ? QStringLiteral("ожидался объект JSON") : parseError);
    if (QFileInfo::exists(QDir(Folder).filePath(QStringLiteral("Org.DB"))))
        throw ELegacyDataError(
            FormatMessage(QStringLiteral("В папке %s уже есть база; демонстрационная база не создаётся."), {Folder}));
    if (!QDir().mkpath(Folder))
        throw ELegacyDataError(FormatMessage(QStringLiteral("Не удалось создать папку %s"), {Folder}));

    // Built in a scratch folder beside the target, so the files can be moved in whole.
    QTemporaryDir scratch(QDir(Folder).filePath(QStringLiteral(".demo-XXXXXX")));
    if (!scratch.isValid())
        throw ELegacyDataError(FormatMessage(QStringLiteral("Не удалось создать папку в %s"), {Folder}));
    const QString work = scratch.path();
    auto writeEmpty = [&](const QString &Name, const std::vector<TParadoxField> &Columns, int KeyFields) {
        TParadoxTable table = NewParadoxTable(Name, Columns, KeyFields, DemoBlockSizeKiB, DemoCodePage);
        const QString path = QDir(work).filePath(Name);
        WriteParadoxTable(table, path, PrimaryIndexPath(path));
        return table;
    };
    writeEmpty(QStringLiteral("Org.DB"), OrganizationColumns, 1);
    writeEmpty(QStringLiteral("items.DB"), ProductColumns(), 1);
    TParadoxTable settings =
        NewParadoxTable(QStringLiteral("statuquo.DB"), SettingsColumns(), 0, DemoBlockSizeKiB, DemoCodePage);
    if (const TJsonValue *row = fixture.Find(QStringLiteral("settings")))
        WriteSettingsRow(settings, *row, FixturePath);
    WriteParadoxTable(settings, QDir(work).filePath(settings.Name), QString());

    // The rows go in through the store, with the same conversions as every later save.
    TLegacyDataStore store(work);
    int products = 0;
    const TJsonValue *organizations = fixture.Find(QStringLiteral("organizations"));
    if (!organizations || !organizations->IsArray())
        FailFixture(FixturePath, QStringLiteral("нет списка «organizations»"));
    for (const TJsonValue &item : organizations->Items()) {
        TOrganizationSnapshot organization;
        organization.Name = TextMember(item, "name");
        organization.Address = TextMember(item, "address");
        organization.Phone = TextMember(item, "phone");
        organization.Email = TextMember(item, "email");
        organization.Internet = TextMember(item, "internet");
        organization.ContactPerson = TextMember(item, "contact");
        const TJsonValue *producer = item.Find(QStringLiteral("producer"));
        organization.IsProducer = producer && producer->AsBoolean();
        store.SaveOrganization(organization);
        const TJsonValue *items = item.Find(QStringLiteral("products"));
        if (!items)
            continue;
        for (const TJsonValue &productItem : items->Items()) {
            TProductSnapshot product = ReadFixtureProduct(productItem, FixturePath);
            product.OrganizationId = organization.Id;
            const double weight = product.ImportanceWeight;
            store.SaveProduct(product);
            if (weight != 1) {
                // A new row starts with weight 1; the description may give another.
                product.ImportanceWeight = weight;
                store.SaveProduct(product);
            }
            ++products;
        }
    }

    // Org.DB last: its presence marks a complete database.
    for (const QString &name : {QStringLiteral("statuquo.DB"), QStringLiteral("items.DB"), QStringLiteral("Org.DB")})
        for (const QString &file : TableFiles(work, name))
            MoveInto(file, Folder);
    return products;
}

} // namespace Quorvik
