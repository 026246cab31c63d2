#pragma once
// The board and corrugator step: board price and grade, flute profile and height, corrugator web
// and sheet formats.

#include "search/BoardGrades.h"
#include "ui/wizard/WizardPage.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Quorvik {

class TGroupRows;

class TCardboardPage : public TWizardPage
{
    Q_OBJECT
public:
    TCardboardPage(IWizardShell &Shell, QWidget *Parent);

    void Fill() override;
    bool Commit(bool ShowMessages) override;
    void LayoutPage(const TPageSizes &Sizes) override;

    // Puts the height of the chosen flute profile into the height field.
    void ApplyFluteProfileHeight();
    // Puts the ECT of the grade chosen from the list into the ECT field, where the list knows one.
    void ApplyBoardGradeEct();
    // Opens the list of grades; the grade list of the page follows what was saved.
    void EditBoardGrades();

private:
    QGroupBox *FCardboardPriceGroup = nullptr;
    QGroupBox *FFluteProfileGroup = nullptr;
    QGroupBox *FCorrugatorGroup = nullptr;
    TGroupRows *FCardboardPriceRows = nullptr;
    TGroupRows *FFluteProfileRows = nullptr;
    TGroupRows *FCorrugatorRows = nullptr;
    QLineEdit *FCardboardPriceEdit = nullptr;
    QLineEdit *FCardboardReturnPriceEdit = nullptr;
    QComboBox *FLayerCountCombo = nullptr;
    // "Марка картона": an editable list of the grades; its edit box is FBoardGradeEdit.
    QComboBox *FBoardGradeCombo = nullptr;
    QLineEdit *FBoardGradeEdit = nullptr;
    QLineEdit *FEctEdit = nullptr;
    QPushButton *FBoardGradesButton = nullptr;
    QLabel *FEctNoteLabel = nullptr;
    // "Масса картона, г/м²": empty shows the usual grammage of the layer count as its placeholder.
    QLineEdit *FGrammageEdit = nullptr;
    // "Подбирать марку картона": the searches choose the cheapest grade with a price that holds the
    // stack.
    QCheckBox *FChooseBoardGradeCheck = nullptr;
    QComboBox *FFluteProfileCombo = nullptr;
    QLineEdit *FFluteHeightEdit = nullptr;
    QLineEdit *FCorrugatorWidthEdit = nullptr;
    QLineEdit *FWastePercentEdit = nullptr;
    QLineEdit *FSheetFormatsEdit = nullptr;
    QCheckBox *FAutoSelectFormatCheck = nullptr;

    std::vector<TBoardGrade> FBoardGrades; // the grades of the list, read when it is filled

    void FillBoardGradeList();
    void ShowStrengthNote();
    void ShowUsualGrammage();
};

} // namespace Quorvik
