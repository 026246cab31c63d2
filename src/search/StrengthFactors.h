#pragma once
// How the conditions of storage lower the strength of a box: the factors for the time under load,
// the air's humidity, the stacking pattern, the overhang at the pallet's edge and the print, read
// from the published tables in data/strength-factors.json. The load a box may carry is its
// compression strength times the product of the factors of the conditions given; a condition
// not given counts 1.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace Quorvik {

// One table of the file: rows of (condition, factor) in rising order of the condition.
using TFactorRows = std::vector<std::pair<double, double>>;

struct TStrengthFactorTables
{
    TFactorRows StorageDays;
    TFactorRows HumidityPercent;
    double Columns = 1;
    double Interlocked = 1;
    double OverhangLossPercentPerRootInch = 0;
    double PrintNone = 1;
    double PrintOne = 1;
    double PrintMulti = 1;
    double PrintFull = 1;
};

// data/strength-factors.json beside the executable.
QString StrengthFactorsPath();
// Reads the tables; false with Error naming the problem when the file is missing, is no JSON or
// lacks a table or a factor.
bool LoadStrengthFactorTables(const QString &Path, TStrengthFactorTables &Tables, QString &Error);

// The factor of a table for a condition: linear between two rows; before the first row and after
// the last one the nearest row holds (the tables give nothing beyond their edges).
double TableFactor(const TFactorRows &Rows, double Condition);

enum class EStacking { Columns, Interlocked };
enum class EPrinting { None, OneColour, MultiColour, Full };

// The conditions of one stack; an empty one is not counted.
struct TStrengthConditions
{
    std::optional<double> StorageDays;
    std::optional<double> HumidityPercent;
    std::optional<EStacking> Stacking;
    std::optional<double> OverhangMm;
    std::optional<EPrinting> Printing;
};

struct TStrengthFactors
{
    double Storage = 1;
    double Humidity = 1;
    double Stacking = 1;
    double Overhang = 1;
    double Printing = 1;
    double Product() const { return Storage * Humidity * Stacking * Overhang * Printing; }
};

// The overhang factor: 1 - min(sqrt(overhang in inches) x loss per root inch / 100, 1); 1 for no
// overhang.
double OverhangFactor(const TStrengthFactorTables &Tables, double OverhangMm);
TStrengthFactors ConditionFactors(const TStrengthFactorTables &Tables, const TStrengthConditions &Conditions);
// The load a box of compression strength BctN may carry under the factors.
double PermittedLoadN(double BctN, const TStrengthFactors &Factors);

} // namespace Quorvik
