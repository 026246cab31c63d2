#pragma once
// The grades of corrugated board the board page offers: the grades of the national standard
// shipped in data/board-grades.json, and the user's own grades and measured values kept in
// board-grades.json in the per-user data folder. A user's entry takes the place of the figures of
// a shipped grade of the same name where it gives them, and a grade of its own is added.

#include <QByteArray>
#include <QString>
#include <vector>

namespace Quorvik {

struct TBoardGrade
{
    QString Grade;                  // "Т23"
    int Layers = 0;                 // 0: not known
    double EctKnPerM = 0;           // minimum edge crush resistance along the flutes; 0: not known
    double GrammageGm2 = 0;         // 0: not known
    QString Flutes;                 // usual flute profiles, "B, C"; empty: not known
    double ThicknessMm = 0;         // 0: not known
    double PricePerSquareMeter = 0; // the user's price; 0: not set
};

// data/board-grades.json beside the executable.
QString BoardGradesPath();
// board-grades.json in the per-user data folder.
QString UserBoardGradesPath();

// Grade names compared without regard to case, spaces and hyphens: "т-23" is "Т23".
bool SameBoardGrade(const QString &A, const QString &B);

// The grades of {"grades": [{"grade", "layers", "ectKnPerM", "grammageGm2", "flutes",
// "thicknessMm", "pricePerSquareMeter"}, ...]}; entries without a name, and figures that are no
// number above 0, are left out. Text that is not such an object gives no grades.
std::vector<TBoardGrade> ReadBoardGrades(const QByteArray &Json);
// The user's grades in that form (figures not known are not written).
QByteArray WriteBoardGrades(const std::vector<TBoardGrade> &Grades);

// The shipped grades with the user's entries laid over them, in the shipped order, then the
// user's own grades in theirs.
std::vector<TBoardGrade> MergeBoardGrades(const std::vector<TBoardGrade> &Shipped,
                                          const std::vector<TBoardGrade> &User);
// Both files merged; a missing or unreadable file gives no grades.
std::vector<TBoardGrade> LoadBoardGrades();
// The shipped grades alone.
std::vector<TBoardGrade> LoadShippedBoardGrades();
// The user's entries alone.
std::vector<TBoardGrade> LoadUserBoardGrades();
// Writes the user's file; throws EQuorvikFileError.
void SaveUserBoardGrades(const std::vector<TBoardGrade> &Grades);

// The grade of that name in the list, or null.
const TBoardGrade *FindBoardGrade(const std::vector<TBoardGrade> &Grades, const QString &Grade);

} // namespace Quorvik
