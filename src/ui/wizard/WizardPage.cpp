#include "ui/wizard/WizardPage.h"

#include "ui/widgets/PageControls.h"

#include <QScrollArea>
#include <QStyle>
#include <algorithm>

namespace Quorvik {

namespace {
// The room kept beyond the controls of a page that is larger than the content panel.
constexpr int PageMargin = 12;
} // namespace

TWizardPage::TWizardPage(IWizardShell &Shell, TQuorvikWizardStep Step, const char *Name, QWidget *Parent)
    : QWidget(nullptr), FShell(Shell), FStep(Step)
{
    setObjectName(QString::fromLatin1(Name));
    SetBackgroundColor(this, WindowColor);
    FScrollArea = new QScrollArea(Parent);
    FScrollArea->setObjectName(QString::fromLatin1(Name) + QStringLiteral("Scroll"));
    FScrollArea->setFrameShape(QFrame::NoFrame);
    FScrollArea->setWidgetResizable(false);
    SetBackgroundColor(FScrollArea->viewport(), WindowColor);
    FScrollArea->setWidget(this);
    FScrollArea->setGeometry(Parent->rect());
    FScrollArea->hide();
}

QWidget *TWizardPage::Frame()
{
    return FScrollArea;
}

void TWizardPage::Arrange(const TPageSizes &Panel)
{
    FPanel = Panel;
    FScrollArea->setGeometry(0, 0, Panel.W, Panel.H);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Lays the page out at Width × Height, or, where its controls reach beyond that, as large as
    // they reach with a margin (a page whose controls follow its size is laid out again for it).
    TPageSizes sizes;
    auto layOut = [&](int Width, int Height) {
        sizes.W = Width;
        sizes.H = Height;
        for (int round = 0;; ++round) {
            sizes.M = sizes.W - 52;
            sizes.S = std::clamp((sizes.W - 68) / 2, 360, 520);
            resize(sizes.W, sizes.H);
            LayoutPage(sizes);
            const QRect reach = childrenRect();
            const int right = reach.right() + 1;
            const int bottom = reach.bottom() + 1;
            if ((right <= sizes.W && bottom <= sizes.H) || round == 2)
                break;
            if (right > sizes.W)
                sizes.W = right + PageMargin;
            if (bottom > sizes.H)
                sizes.H = bottom + PageMargin;
        }
    };
    // Each scroll bar takes its breadth from the other direction.
    int width = Panel.W;
    int height = Panel.H;
    layOut(width, height);
    for (int round = 0; round < 2; ++round) {
        const int nextWidth = Panel.W - (sizes.H > height ? bar : 0);
        const int nextHeight = Panel.H - (sizes.W > width ? bar : 0);
        if (nextWidth == width && nextHeight == height)
            break;
        width = nextWidth;
        height = nextHeight;
        layOut(width, height);
    }
}

void TWizardPage::Rearrange()
{
    if (FPanel.W > 0)
        Arrange(FPanel);
}

} // namespace Quorvik
