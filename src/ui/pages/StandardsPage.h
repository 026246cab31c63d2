#pragma once
// The standards step: the standards chosen in the standards catalogue program.

#include "ui/wizard/WizardPage.h"

class QPushButton;

namespace Quorvik {

class TListView;

class TStandardsPage : public TWizardPage
{
    Q_OBJECT
public:
    TStandardsPage(IWizardShell &Shell, QWidget *Parent);

    void Fill() override { FillStandardsList(); }
    bool CheckBeforeNext() override;
    void LayoutPage(const TPageSizes &Sizes) override;

    void ChooseStandardsClick();
    void RemoveStandardClick();
    void FillStandardsList();

private:
    QPushButton *FChooseStandardsButton = nullptr;
    QPushButton *FRemoveStandardButton = nullptr;
    TListView *FStandardsList = nullptr;
};

} // namespace Quorvik
