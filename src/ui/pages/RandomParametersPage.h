#pragma once
// The random search parameters step: radii, points, the length-to-width ratio, the sizes the plant
// can make, and the loading options of the improved box.

#include "ui/widgets/TransportGroup.h"
#include "ui/wizard/WizardPage.h"

class QLabel;

namespace Quorvik {

class TRandomParametersPage : public TWizardPage
{
    Q_OBJECT
public:
    TRandomParametersPage(IWizardShell &Shell, QWidget *Parent);

    void Fill() override;
    bool Commit(bool ShowMessages) override;
    bool CheckBeforeNext() override;
    void LayoutPage(const TPageSizes &Sizes) override;

private:
    QLabel *FRandomStartBoxLabel = nullptr;
    QGroupBox *FRandomSearchGroup = nullptr;
    TGroupRows *FRandomSearchRows = nullptr;
    TTransportGroup *FRandomTransport = nullptr;
    QLineEdit *FRandomStartRadiusEdit = nullptr;
    QLineEdit *FRandomFinishRadiusEdit = nullptr;
    QLineEdit *FRandomPointCountEdit = nullptr;
    QLineEdit *FRandomRatioEdit = nullptr;
    QCheckBox *FRandomFixHeightCheck = nullptr;
    QCheckBox *FRandomIntermediatePackingCheck = nullptr;
    QLineEdit *FRandomMaxSideFactorEdit = nullptr;
    QCheckBox *FRandomBlankWithinSheetCheck = nullptr;
};

} // namespace Quorvik
