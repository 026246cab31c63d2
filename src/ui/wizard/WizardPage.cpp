#include "ui/wizard/WizardPage.h"

#include "ui/widgets/PageControls.h"

#include <QScrollArea>

namespace Quorvik {

TWizardPage::TWizardPage(IWizardShell &Shell, TQuorvikWizardStep Step, const char *Name, QWidget *Parent, EFrame Kind)
    : QWidget(Kind == EFrame::fPlain ? Parent : nullptr), FShell(Shell), FStep(Step)
{
    setObjectName(QString::fromLatin1(Name));
    SetBackgroundColor(this, WindowColor);
    if (Kind == EFrame::fScrolling) {
        FScrollArea = new QScrollArea(Parent);
        FScrollArea->setObjectName(QString::fromLatin1(Name) + QStringLiteral("Scroll"));
        FScrollArea->setFrameShape(QFrame::NoFrame);
        FScrollArea->setWidgetResizable(false);
        SetBackgroundColor(FScrollArea->viewport(), WindowColor);
        FScrollArea->setWidget(this);
    } else {
        setGeometry(Parent->rect());
    }
    Frame()->hide();
}

QWidget *TWizardPage::Frame()
{
    return FScrollArea ? static_cast<QWidget *>(FScrollArea) : this;
}

} // namespace Quorvik
