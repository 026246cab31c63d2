#pragma once
// The box type step: the constructions of the box-type catalogue with a preview and details.

#include "ui/wizard/WizardPage.h"

#include <QPixmap>

class QLabel;
class QPushButton;
class QTreeWidgetItem;

namespace Quorvik {

class TListView;

class TBoxTypePage : public TWizardPage
{
    Q_OBJECT
public:
    TBoxTypePage(IWizardShell &Shell, QWidget *Parent);

    void Fill() override;
    bool Commit(bool ShowMessages) override { return ApplyBoxTypeChoice(ShowMessages); }
    void LayoutPage(const TPageSizes &Sizes) override;

    void FillBoxTypeList();
    void BoxTypeSelected(QTreeWidgetItem *Item);
    bool ApplyBoxTypeChoice(bool ShowMessages);

private:
    // The preview picture of the selected type, fitted into the preview's size.
    void ShowPreview();

    TOwningList<TBoxTypeSnapshot> FLoadedBoxTypes;
    QPixmap FPreviewPicture;
    QLabel *FChosenBoxTypeLabel = nullptr;
    TListView *FBoxTypeList = nullptr;
    QLabel *FBoxTypePreview = nullptr;
    QLabel *FBoxTypeDetailsLabel = nullptr;
    QPushButton *FChooseBoxTypeButton = nullptr;
};

} // namespace Quorvik
