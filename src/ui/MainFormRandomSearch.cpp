// The random search step: progress of the search for a cheaper box of free size around the chosen
// standard box, and the packing diagrams of every product of its group.

#include "MainForm.h"
#include "PageControls.h"
#include "PaintBox.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace Quorvik {

void TMainForm::BuildRandomSearchPage()
{
    FRandomSearchPanel = NewPage("FRandomSearchPanel");
    QWidget *page = FRandomSearchPanel;
    FRandomSearchSourceLabel =
        NewHeading(page, QString(), QRect(26, 16, 720, 24), 11, Qt::white, "FRandomSearchSourceLabel");
    FRandomSearchBestLabel =
        NewHeading(page, QString(), QRect(26, 48, 720, 24), 11, AccentColor, "FRandomSearchBestLabel");
    FRandomSearchMetricsLabel = NewLabel(page, QString(), QRect(26, 82, 720, 54), "FRandomSearchMetricsLabel");
    SetWordWrap(FRandomSearchMetricsLabel);
    FRandomSearchProgressLabel = NewLabel(page, QString(), QRect(26, 140, 720, 20), "FRandomSearchProgressLabel");
    FRandomSearchProgress = NewProgressBar(page, "FRandomSearchProgress", QRect(26, 164, 720, 24));
    FStartRandomSearchButton =
        NewButton(page, "FStartRandomSearchButton", QStringLiteral("Начать поиск"), QRect(26, 202, 150, 36));
    FStopRandomSearchButton =
        NewButton(page, "FStopRandomSearchButton", QStringLiteral("Остановить"), QRect(188, 202, 150, 36));
    FStopRandomSearchButton->setEnabled(false);
    FRandomSearchReportButton =
        NewButton(page, "FRandomSearchReportButton", QStringLiteral("Отчет"), QRect(0, 202, 120, 36));
    FRandomSearchReportButton->setEnabled(false);

    FRandomLayoutsScrollBox = new QScrollArea(page);
    FRandomLayoutsScrollBox->setObjectName(QStringLiteral("FRandomLayoutsScrollBox"));
    FRandomLayoutsScrollBox->setFrameShape(QFrame::NoFrame);
    FRandomLayoutsScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FRandomLayoutsScrollBox->verticalScrollBar()->setTracking(true);
    FRandomLayoutsScrollBox->setWidgetResizable(false);
    SetBackgroundColor(FRandomLayoutsScrollBox->viewport(), Qt::white);
    FRandomLayoutsScrollBox->setGeometry(26, 256, 720, 120);
    FRandomSearchPaintBox = new TPaintBox();
    FRandomSearchPaintBox->setObjectName(QStringLiteral("FRandomSearchPaintBox"));
    FRandomSearchPaintBox->setGeometry(0, 0, 740, 210);
    FRandomLayoutsScrollBox->setWidget(FRandomSearchPaintBox);

    FRandomSearchInfoLabel = NewLabel(page, QString(), QRect(26, 384, 720, 54), "FRandomSearchInfoLabel");
    SetWordWrap(FRandomSearchInfoLabel);
}

void TMainForm::LayoutRandomSearchPage(const TPageSizes &Sizes)
{
    const int M = Sizes.M;
    FRandomSearchSourceLabel->setGeometry(26, 16, M, 24);
    FRandomSearchBestLabel->setGeometry(26, 48, M, 24);
    FRandomSearchMetricsLabel->setGeometry(26, 82, M, 54);
    FRandomSearchProgressLabel->setGeometry(26, 140, M, 20);
    FRandomSearchProgress->setGeometry(26, 164, M, 24);
    FRandomSearchReportButton->move(Sizes.W - 146, 202);
    FRandomLayoutsScrollBox->setGeometry(26, 256, M, std::max(120, Sizes.H - 326));
    // The diagrams are arranged in the scroll box by the random search page itself.
    FRandomSearchInfoLabel->setGeometry(26, FRandomLayoutsScrollBox->geometry().bottom() + 1 + 8, M, 54);
}

} // namespace Quorvik
