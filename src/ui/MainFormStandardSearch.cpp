// The standard search step: progress of the search over the sizes of the chosen standards and
// the groups it found.

#include "ListView.h"
#include "MainForm.h"
#include "PageControls.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace Quorvik {

void TMainForm::BuildStandardSearchPage()
{
    FStandardSearchPanel = NewPage("FStandardSearchPanel");
    QWidget *page = FStandardSearchPanel;
    FSearchStageLabel = NewHeading(page, QStringLiteral("Поиск ещё не запущен"), QRect(26, 18, 720, 24), 11, Qt::white,
                                   "FSearchStageLabel");
    FSearchCurrentBoxLabel = NewLabel(page, QString(), QRect(26, 49, 720, 20), "FSearchCurrentBoxLabel");
    FSearchProgress = NewProgressBar(page, "FSearchProgress", QRect(26, 77, 720, 24));
    FSearchBestLabel = NewColorLabel(page, QStringLiteral("Лучший вариант: нет"), QRect(26, 111, 720, 24), AccentColor,
                                     "FSearchBestLabel");
    FStartSearchButton = NewButton(page, "FStartSearchButton", QStringLiteral("Начать поиск"), QRect(26, 143, 150, 36));
    FStopSearchButton = NewButton(page, "FStopSearchButton", QStringLiteral("Остановить"), QRect(188, 143, 135, 36));
    FStopSearchButton->setEnabled(false);
    FSearchResultsList = NewListView(page, "FSearchResultsList",
                                     {{QStringLiteral("ГОСТ / номер"), 175},
                                      {QStringLiteral("Размеры, мм"), 140},
                                      {QStringLiteral("Типоразмеров"), 105},
                                      {QStringLiteral("Изделий"), 75},
                                      {QStringLiteral("Площадь, м²"), 95},
                                      {QStringLiteral("Стоимость"), 85},
                                      {QStringLiteral("Критерий"), 90}},
                                     QRect(26, 195, 720, 300));
}

void TMainForm::LayoutStandardSearchPage(const TPageSizes &Sizes)
{
    FSearchStageLabel->setGeometry(26, 18, Sizes.M, 24);
    FSearchCurrentBoxLabel->setGeometry(26, 49, Sizes.M, 20);
    FSearchProgress->setGeometry(26, 77, Sizes.M, 24);
    FSearchBestLabel->setGeometry(26, 111, Sizes.M, 24);
    FSearchResultsList->setGeometry(26, 195, Sizes.M, Sizes.H - 211);
}

} // namespace Quorvik
