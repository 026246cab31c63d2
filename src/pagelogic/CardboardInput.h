#pragma once
// The board and corrugator step: the texts its controls show, the flute heights by profile, the
// checks of what the user typed, and how the checked values are stored. The window's page only
// fills its controls from TCardboardPageInput and hands them back to CheckCardboardPage.
// Messages are the untranslated Russian texts; the window passes them through its translation.

#include "model/Models.h"
#include "search/BoardGrades.h"

#include <QString>
#include <QStringList>

namespace Quorvik {

// What the page's controls hold (texts as typed, untrimmed).
struct TCardboardPageInput
{
    QString Price;           // "Стоимость, $/м²"
    QString BoardGrade;      // "Марка картона"
    QString ReturnPrice;     // "Возвратная стоимость, $/м²"
    QString CorrugatorWidth; // "Ширина рабочего полотна, мм"
    QString WastePercent;    // "Процент брака, %"
    QString FluteHeight;     // "Высота гофра, мм"
    int LayerCountIndex = 1; // index in LayerCountItems()
    QString FluteProfile;    // the flute-profile combo's text; empty when none is chosen
    bool AutoSelectSheetFormat = false;
    QString SheetFormats;          // "2100, 1700"
    QString Ect;                   // "ECT, кН/м"; empty when not known
    QString Grammage;              // "Масса картона, г/м²"; empty: the usual grammage of the layer count
    bool ChooseBoardGrade = false; // "Подбирать марку картона"
};

// The layer-count combo items ("2 — двухслойный" …) and the flute-profile combo items ("A" … "F").
QStringList LayerCountItems();
QStringList FluteProfileItems();
// Combo index for a layer count: 0 for 2, 2 for 4, 3 for 5, 4 for 7, 1 for anything else.
int LayerCountComboIndex(int LayerCount);
// Layer count for a combo index: 2, 4, 5, 7 for 0, 2, 3, 4 and 3 otherwise.
int LayerCountFromComboIndex(int Index);
// Index of the profile in FluteProfileItems(); 1 ("B") when it is none of them.
int FluteProfileComboIndex(const QString &FluteProfile);
// The flute height text for a profile ("A" "5", "B" "3", "C" "4", "E" "1,8", "F" "0,95");
// empty for any other text, which leaves the height edit unchanged.
QString FluteProfileHeightText(const QString &FluteProfile);
// The usual grammage of the layer count of a combo index (DefaultGrammageGm2), shown in the empty
// grammage field.
QString UsualGrammageText(int LayerCountIndex);
// The sheet formats of a JSON array as "1700, 1400"; empty when the text is not an array.
QString SheetFormatsDisplayText(const QString &SheetFormatsJson);

// The control texts for the stored parameters (numbers in the locale's general format).
TCardboardPageInput CardboardPageTexts(const TCardboardParameters &Cardboard);

inline constexpr double MaxGrammageGm2 = 5000;

struct TCardboardPageResult
{
    QString Message;             // the first failed check; empty when all passed
    TCardboardParameters Values; // complete when all passed
    bool Passed() const { return Message.isEmpty(); }
};

// The grade names of the list of "Марка картона", in the list's order.
QStringList BoardGradeItems(const std::vector<TBoardGrade> &Grades);
// The ECT text the page puts in for a chosen grade (the locale's general format); empty when the
// grade is not in the list or has no ECT, which leaves the field as it is.
QString BoardGradeEctText(const std::vector<TBoardGrade> &Grades, const QString &Grade);
// The note under the ECT field: empty when an ECT is typed; otherwise why the strength of the box
// is not counted (untranslated; a "%s" stands for the grade).
QString BoardStrengthNote(const std::vector<TBoardGrade> &Grades, const QString &Grade, const QString &EctText);

// Checks in the page's order and converts; SheetFormatsJson becomes an array of strings. An empty
// ECT is not known (0); a typed one must be a number above 0. An empty grammage is the usual one of
// the layer count (0); a typed one must be a number above 0 and at most MaxGrammageGm2.
TCardboardPageResult CheckCardboardPage(const TCardboardPageInput &Input);
// Stores a passed result into the session's cardboard and marks the session modified; a failed
// result stores nothing. Returns Passed().
bool ApplyCardboardPage(const TCardboardPageResult &Result, TQuorvikSession &Session);

} // namespace Quorvik
