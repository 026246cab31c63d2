#pragma once
// The board and corrugator step: board price and grade, flute profile and height, corrugator web
// and sheet formats.

#include "ui/wizard/WizardPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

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
    QLineEdit *FBoardGradeEdit = nullptr;
    QComboBox *FFluteProfileCombo = nullptr;
    QLineEdit *FFluteHeightEdit = nullptr;
    QLineEdit *FCorrugatorWidthEdit = nullptr;
    QLineEdit *FWastePercentEdit = nullptr;
    QLineEdit *FSheetFormatsEdit = nullptr;
    QCheckBox *FAutoSelectFormatCheck = nullptr;
};

} // namespace Quorvik
