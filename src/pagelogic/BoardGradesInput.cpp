#include "BoardGradesInput.h"

#include "model/NumberFormat.h"

namespace Quorvik {

namespace {

QString FigureText(double Value)
{
    return Value > 0 ? FormatGeneralLocal(Value) : QString();
}

// An empty text is not known (0); false for a text that is no number above 0.
bool ReadFigure(const QString &Text, double &Value)
{
    Value = 0;
    if (Text.trimmed().isEmpty())
        return true;
    return TryParseFieldNumber(Text.trimmed(), Value) && Value > 0;
}

double Differing(double Typed, double Published)
{
    return Typed > 0 && Typed != Published ? Typed : 0;
}

} // namespace

std::vector<TBoardGradeRow> BoardGradeRows(const std::vector<TBoardGrade> &Grades)
{
    std::vector<TBoardGradeRow> rows;
    for (const TBoardGrade &grade : Grades)
        rows.push_back({grade.Grade, FigureText(grade.EctKnPerM), FigureText(grade.GrammageGm2),
                        FigureText(grade.PricePerSquareMeter)});
    return rows;
}

TBoardGradeRowsResult CheckBoardGradeRows(const std::vector<TBoardGrade> &Shipped,
                                          const std::vector<TBoardGrade> &PreviousUser,
                                          const std::vector<TBoardGradeRow> &Rows)
{
    TBoardGradeRowsResult result;
    std::vector<TBoardGrade> read;
    for (const TBoardGradeRow &row : Rows) {
        const QString name = row.Grade.trimmed();
        if (name.isEmpty() && row.Ect.trimmed().isEmpty() && row.Grammage.trimmed().isEmpty() &&
            row.Price.trimmed().isEmpty())
            continue;
        if (name.isEmpty()) {
            result.Message = QStringLiteral("Укажите марку картона в каждой строке.");
            return result;
        }
        if (FindBoardGrade(read, name)) {
            result.Message = QStringLiteral("Марка «%s» указана дважды.");
            result.Grade = name;
            return result;
        }
        TBoardGrade grade;
        grade.Grade = name;
        if (!ReadFigure(row.Ect, grade.EctKnPerM) || !ReadFigure(row.Grammage, grade.GrammageGm2) ||
            !ReadFigure(row.Price, grade.PricePerSquareMeter)) {
            result.Message = QStringLiteral("Для марки «%s» ECT, масса и цена должны быть числами больше 0.");
            result.Grade = name;
            return result;
        }
        read.push_back(grade);
    }

    for (TBoardGrade grade : read) {
        if (const TBoardGrade *published = FindBoardGrade(Shipped, grade.Grade)) {
            TBoardGrade own;
            own.Grade = published->Grade;
            own.EctKnPerM = Differing(grade.EctKnPerM, published->EctKnPerM);
            own.GrammageGm2 = Differing(grade.GrammageGm2, published->GrammageGm2);
            own.PricePerSquareMeter = Differing(grade.PricePerSquareMeter, published->PricePerSquareMeter);
            if (own.EctKnPerM > 0 || own.GrammageGm2 > 0 || own.PricePerSquareMeter > 0)
                result.User.push_back(own);
            continue;
        }
        if (const TBoardGrade *previous = FindBoardGrade(PreviousUser, grade.Grade)) {
            grade.Layers = previous->Layers;
            grade.Flutes = previous->Flutes;
            grade.ThicknessMm = previous->ThicknessMm;
        }
        result.User.push_back(grade);
    }
    return result;
}

} // namespace Quorvik
