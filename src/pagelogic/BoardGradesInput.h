#pragma once
// The list of board grades the user keeps: one row per grade with its ECT, grammage and price per
// m² as typed, and which of them go into the user's file. A shipped grade keeps its published
// figures; the user's file holds only what the user typed beyond them, and the user's own grades.
// Messages are the untranslated Russian texts ("%s" for a grade).

#include "search/BoardGrades.h"

#include <QString>
#include <vector>

namespace Quorvik {

struct TBoardGradeRow
{
    QString Grade;
    QString Ect;      // "ECT, кН/м"
    QString Grammage; // "Масса, г/м²"
    QString Price;    // "Цена, $/м²"
};

// The rows of the merged grades (numbers in the locale's general format, empty when not known).
std::vector<TBoardGradeRow> BoardGradeRows(const std::vector<TBoardGrade> &Grades);

struct TBoardGradeRowsResult
{
    QString Message;               // the first fault; empty when the rows are good
    QString Grade;                 // the grade the message names
    std::vector<TBoardGrade> User; // the user's file when the rows are good
    bool Passed() const { return Message.isEmpty(); }
};

// Reads the rows: blank rows are skipped; a row needs a grade, a grade comes once, and each
// figure is empty or a number above 0. Shipped grades give the figures that differ from the
// published ones; the other grades are the user's own, keeping what PreviousUser held of them
// beyond the rows' columns (layers, flutes, thickness).
TBoardGradeRowsResult CheckBoardGradeRows(const std::vector<TBoardGrade> &Shipped,
                                          const std::vector<TBoardGrade> &PreviousUser,
                                          const std::vector<TBoardGradeRow> &Rows);

} // namespace Quorvik
