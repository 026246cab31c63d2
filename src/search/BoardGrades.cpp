#include "BoardGrades.h"

#include "model/AppPaths.h"
#include "model/FileIO.h"
#include "model/Json.h"
#include "model/QuorvikError.h"

#include <QDir>
#include <QFileInfo>

namespace Quorvik {

namespace {

QString GradeKey(const QString &Grade)
{
    QString key;
    for (const QChar c : Grade)
        if (!c.isSpace() && c != QLatin1Char('-') && c != QChar(0x2011) && c != QChar(0x2013))
            key.append(c.toUpper());
    return key;
}

double PositiveNumber(const TJsonValue &Entry, const char *Key)
{
    const TJsonValue *value = Entry.Find(QLatin1String(Key));
    if (!value || !value->IsNumber())
        return 0;
    const double number = value->AsDouble();
    return number > 0 ? number : 0;
}

QString Text(const TJsonValue &Entry, const char *Key)
{
    const TJsonValue *value = Entry.Find(QLatin1String(Key));
    return value && value->IsString() ? value->Text().trimmed() : QString();
}

std::vector<TBoardGrade> ReadFile(const QString &Path)
{
    if (!QFileInfo::exists(Path))
        return {};
    try {
        return ReadBoardGrades(ReadWholeFile(Path));
    } catch (const EQuorvikError &) {
        return {};
    }
}

// The user's figures over a shipped grade's, where the user gives them.
void LayOver(TBoardGrade &Grade, const TBoardGrade &User)
{
    if (User.Layers > 0)
        Grade.Layers = User.Layers;
    if (User.EctKnPerM > 0)
        Grade.EctKnPerM = User.EctKnPerM;
    if (User.GrammageGm2 > 0)
        Grade.GrammageGm2 = User.GrammageGm2;
    if (!User.Flutes.isEmpty())
        Grade.Flutes = User.Flutes;
    if (User.ThicknessMm > 0)
        Grade.ThicknessMm = User.ThicknessMm;
    if (User.PricePerSquareMeter > 0)
        Grade.PricePerSquareMeter = User.PricePerSquareMeter;
}

} // namespace

QString BoardGradesPath()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("data/board-grades.json"));
}

QString UserBoardGradesPath()
{
    return QDir(UserDataFolder()).filePath(QStringLiteral("board-grades.json"));
}

bool SameBoardGrade(const QString &A, const QString &B)
{
    return GradeKey(A) == GradeKey(B);
}

std::vector<TBoardGrade> ReadBoardGrades(const QByteArray &Json)
{
    TJsonValue root;
    if (!ParseJson(Json, root) || !root.IsObject())
        return {};
    const TJsonValue *list = root.Find(QStringLiteral("grades"));
    if (!list || !list->IsArray())
        return {};
    std::vector<TBoardGrade> grades;
    for (const TJsonValue &entry : list->Items()) {
        if (!entry.IsObject())
            continue;
        TBoardGrade grade;
        grade.Grade = Text(entry, "grade");
        if (GradeKey(grade.Grade).isEmpty())
            continue;
        grade.Layers = static_cast<int>(PositiveNumber(entry, "layers"));
        grade.EctKnPerM = PositiveNumber(entry, "ectKnPerM");
        grade.GrammageGm2 = PositiveNumber(entry, "grammageGm2");
        grade.Flutes = Text(entry, "flutes");
        grade.ThicknessMm = PositiveNumber(entry, "thicknessMm");
        grade.PricePerSquareMeter = PositiveNumber(entry, "pricePerSquareMeter");
        grades.push_back(grade);
    }
    return grades;
}

QByteArray WriteBoardGrades(const std::vector<TBoardGrade> &Grades)
{
    TJsonValue list = TJsonValue::Array();
    for (const TBoardGrade &grade : Grades) {
        TJsonValue entry = TJsonValue::Object();
        entry.Add(QStringLiteral("grade"), TJsonValue::String(grade.Grade));
        const auto add = [&entry](const char *Key, double Value) {
            if (Value > 0)
                entry.Add(QLatin1String(Key), TJsonValue::Number(Value));
        };
        add("layers", grade.Layers);
        add("ectKnPerM", grade.EctKnPerM);
        add("grammageGm2", grade.GrammageGm2);
        if (!grade.Flutes.isEmpty())
            entry.Add(QStringLiteral("flutes"), TJsonValue::String(grade.Flutes));
        add("thicknessMm", grade.ThicknessMm);
        add("pricePerSquareMeter", grade.PricePerSquareMeter);
        list.Append(std::move(entry));
    }
    TJsonValue root = TJsonValue::Object();
    root.Add(QStringLiteral("grades"), std::move(list));
    return WriteJson(root);
}

std::vector<TBoardGrade> MergeBoardGrades(const std::vector<TBoardGrade> &Shipped, const std::vector<TBoardGrade> &User)
{
    std::vector<TBoardGrade> merged = Shipped;
    for (const TBoardGrade &user : User) {
        bool found = false;
        for (TBoardGrade &grade : merged) {
            if (SameBoardGrade(grade.Grade, user.Grade)) {
                LayOver(grade, user);
                found = true;
                break;
            }
        }
        if (!found)
            merged.push_back(user);
    }
    return merged;
}

std::vector<TBoardGrade> LoadBoardGrades()
{
    return MergeBoardGrades(LoadShippedBoardGrades(), LoadUserBoardGrades());
}

std::vector<TBoardGrade> LoadShippedBoardGrades()
{
    return ReadFile(BoardGradesPath());
}

std::vector<TBoardGrade> LoadUserBoardGrades()
{
    return ReadFile(UserBoardGradesPath());
}

void SaveUserBoardGrades(const std::vector<TBoardGrade> &Grades)
{
    WriteWholeFile(UserBoardGradesPath(), WriteBoardGrades(Grades));
}

const TBoardGrade *FindBoardGrade(const std::vector<TBoardGrade> &Grades, const QString &Grade)
{
    for (const TBoardGrade &grade : Grades)
        if (SameBoardGrade(grade.Grade, Grade))
            return &grade;
    return nullptr;
}

} // namespace Quorvik
