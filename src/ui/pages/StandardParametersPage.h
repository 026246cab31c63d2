#pragma once
// The standard search parameters step: the limits of the standard search and grouping, and the
// pallet and container loading options.

#include "ui/widgets/TransportGroup.h"
#include "ui/wizard/WizardPage.h"

class QLabel;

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
    TTransportControls Transport() const;

    QGroupBox *FStandardSearchGroup = nullptr;
    QGroupBox *FStandardTransportGroup = nullptr;
    TGroupRows *FStandardSearchRows = nullptr;
    TGroupRows *FStandardTransportRows = nullptr;
    QLineEdit *FMaxVariantsEdit = nullptr;
    QLineEdit *FAllowedDegradationEdit = nullptr;
    QLineEdit *FGroupingCountEdit = nullptr;
    QCheckBox *FIntermediatePackingCheck = nullptr;
    QCheckBox *FBestLayerPatternsCheck = nullptr;
    QCheckBox *FOptimizePalletCheck = nullptr;
    QComboBox *FPalletIdEdit = nullptr;
    QLineEdit *FMaxPalletHeightEdit = nullptr;
    QCheckBox *FOptimizeContainerCheck = nullptr;
    QComboBox *FContainerIdsEdit = nullptr;
    QLabel *FPalletDeckLabel = nullptr;
    QLineEdit *FPalletShippingCostEdit = nullptr;
    QLineEdit *FContainerShippingCostEdit = nullptr;
};

} // namespace Quorvik
