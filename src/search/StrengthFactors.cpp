#include "StrengthFactors.h"

#include "model/AppPaths.h"
#include "model/FileIO.h"
#include "model/Json.h"
#include "model/QuorvikError.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace Quorvik {

namespace {

constexpr double MillimetresPerInch = 25.4;

const TJsonValue *Member(const TJsonValue &Object, const char *Key)
{
    return Object.IsObject() ? Object.Find(QLatin1String(Key)) : nullptr;
}

bool ReadFactor(const TJsonValue &Object, const char *Key, double &Factor)
{
    const TJsonValue *value = Member(Object, Key);
    if (!value || !value->IsNumber())
        return false;
    Factor = value->AsDouble();
    return Factor >= 0;
}

// [[condition, factor], ...] with the conditions rising.
bool ReadRows(const TJsonValue *Table, TFactorRows &Rows)
{
    const TJsonValue *rows = Table ? Member(*Table, "rows") : nullptr;
    if (!rows || !rows->IsArray() || rows->Items().empty())
        return false;
    Rows.clear();
    for (const TJsonValue &row : rows->Items()) {
        if (!row.IsArray() || row.Items().size() != 2 || !row.Items()[0].IsNumber() || !row.Items()[1].IsNumber())
            return false;
        const double condition = row.Items()[0].AsDouble();
        if (!Rows.empty() && !(condition > Rows.back().first))
            return false;
        Rows.emplace_back(condition, row.Items()[1].AsDouble());
    }
    return true;
}

} // namespace

QString StrengthFactorsPath()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("data/strength-factors.json"));
}

bool LoadStrengthFactorTables(const QString &Path, TStrengthFactorTables &Tables, QString &Error)
{
    if (!QFileInfo::exists(Path)) {
        Error = QStringLiteral("The table of strength factors is missing: ") + Path;
        return false;
    }
    TJsonValue root;
    try {
        if (!ParseJson(ReadWholeFile(Path), root, &Error) || !root.IsObject()) {
            Error = QStringLiteral("The table of strength factors is not a JSON object: ") + Path;
            return false;
        }
    } catch (const EQuorvikError &error) {
        Error = error.Message();
        return false;
    }
    TStrengthFactorTables tables;
    const TJsonValue *stacking = Member(root, "stacking");
    const TJsonValue *overhang = Member(root, "overhang");
    const TJsonValue *printing = Member(root, "printing");
    const bool complete =
        ReadRows(Member(root, "storageDays"), tables.StorageDays) &&
        ReadRows(Member(root, "humidityPercent"), tables.HumidityPercent) && stacking &&
        ReadFactor(*stacking, "columns", tables.Columns) && ReadFactor(*stacking, "interlocked", tables.Interlocked) &&
        overhang && ReadFactor(*overhang, "lossPercentPerRootInch", tables.OverhangLossPercentPerRootInch) &&
        printing && ReadFactor(*printing, "none", tables.PrintNone) && ReadFactor(*printing, "one", tables.PrintOne) &&
        ReadFactor(*printing, "multi", tables.PrintMulti) && ReadFactor(*printing, "full", tables.PrintFull);
    if (!complete) {
        Error = QStringLiteral("The table of strength factors lacks a table or a factor: ") + Path;
        return false;
    }
    Tables = tables;
    return true;
}

double TableFactor(const TFactorRows &Rows, double Condition)
{
    if (Rows.empty())
        return 1;
    if (Condition <= Rows.front().first)
        return Rows.front().second;
    if (Condition >= Rows.back().first)
        return Rows.back().second;
    const auto upper = std::upper_bound(Rows.begin(), Rows.end(), Condition,
                                        [](double Value, const auto &Row) { return Value < Row.first; });
    const auto lower = upper - 1;
    const double share = (Condition - lower->first) / (upper->first - lower->first);
    return lower->second + share * (upper->second - lower->second);
}

double OverhangFactor(const TStrengthFactorTables &Tables, double OverhangMm)
{
    if (!(OverhangMm > 0))
        return 1;
    const double loss = std::sqrt(OverhangMm / MillimetresPerInch) * Tables.OverhangLossPercentPerRootInch / 100;
    return 1 - std::min(loss, 1.0);
}

TStrengthFactors ConditionFactors(const TStrengthFactorTables &Tables, const TStrengthConditions &Conditions)
{
    TStrengthFactors factors;
    if (Conditions.StorageDays)
        factors.Storage = TableFactor(Tables.StorageDays, *Conditions.StorageDays);
    if (Conditions.HumidityPercent)
        factors.Humidity = TableFactor(Tables.HumidityPercent, *Conditions.HumidityPercent);
    if (Conditions.Stacking)
        factors.Stacking = *Conditions.Stacking == EStacking::Interlocked ? Tables.Interlocked : Tables.Columns;
    if (Conditions.OverhangMm)
        factors.Overhang = OverhangFactor(Tables, *Conditions.OverhangMm);
    if (Conditions.Printing) {
        switch (*Conditions.Printing) {
        case EPrinting::None:
            factors.Printing = Tables.PrintNone;
            break;
        case EPrinting::OneColour:
            factors.Printing = Tables.PrintOne;
            break;
        case EPrinting::MultiColour:
            factors.Printing = Tables.PrintMulti;
            break;
        case EPrinting::Full:
            factors.Printing = Tables.PrintFull;
            break;
        }
    }
    return factors;
}

double PermittedLoadN(double BctN, const TStrengthFactors &Factors)
{
    return BctN > 0 ? BctN * Factors.Product() : 0;
}

} // namespace Quorvik
