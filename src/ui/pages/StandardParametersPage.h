#pragma once
// The standard search parameters step: the limits of the standard search and grouping, and the
// pallet and container loading options.

#include "ui/widgets/TransportGroup.h"
#include "ui/wizard/WizardPage.h"

namespace Quorvik {

class TStandardParametersPage : public TWizardPage
{
    Q_OBJECT
public:
    TStandardParametersPage(IWizardShell &Shell, QWidget *Parent);

    void Fill() override;
    bool Commit(bool ShowMessages) override;
    void LayoutPage(const TPageSizes &Sizes) override;

private:
    QGroupBox *FStandardSearchGroup = nullptr;
    TGroupRows *FStandardSearchRows = nullptr;
    TTransportGroup *FStandardTransport = nullptr;
    QLineEdit *FMaxVariantsEdit = nullptr;
    QLineEdit *FAllowedDegradationEdit = nullptr;
    QLineEdit *FGroupingCountEdit = nullptr;
    QCheckBox *FIntermediatePackingCheck = nullptr;
    QCheckBox *FBestLayerPatternsCheck = nullptr;
};

} // namespace Quorvik
