#include "ui/pages/RandomSearchPage.h"
#include "ui/widgets/TransportViews.h"

#include "model/Localization.h"
#include "model/MessageFormat.h"
#include "model/NumberFormat.h"
#include "output/LayoutDiagram.h"
#include "output/SceneRenderer.h"
#include "pagelogic/ResultViews.h"
#include "search/BoxScene.h"
#include "search/LayoutDetails.h"
#include "search/RandomSearch.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/widgets/PageControls.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/SceneViewControls.h"
#include "ui/wizard/ReportCommands.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace Quorvik {

namespace {
// The layouts stand in cells this high at least; the box shows the most of one row of them.
constexpr int LeastLayoutCellHeight = 200;
constexpr int LeastRandomLayoutsHeight = 150;
// The seed's line stands in the strip between the buttons and the diagrams.
constexpr int SeedLineTop = 238;
constexpr int SeedLineHeight = 18;
constexpr int SeedLabelWidth = 220;
constexpr int SeedCheckLeft = 26 + SeedLabelWidth + 12;
} // namespace

TRandomSearchPage::TRandomSearchPage(IWizardShell &Shell, QWidget *Parent)
    : TWizardPage(Shell, wsRandomSearch, "FRandomSearchPanel", Parent)
{
    QWidget *page = this;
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
    FRandomSeedLabel =
        NewLabel(page, QString(), QRect(26, SeedLineTop, SeedLabelWidth, SeedLineHeight), "FRandomSeedLabel");
    FRepeatSeedCheck = NewCheckBox(page, "FRepeatSeedCheck", QStringLiteral("Повторить с тем же начальным числом"),
                                   QRect(SeedCheckLeft, SeedLineTop, 360, SeedLineHeight));
    FRepeatSeedCheck->setEnabled(false);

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
    new TSceneViewControls(FRandomSearchPaintBox);
    FRandomLayoutsScrollBox->setWidget(FRandomSearchPaintBox);

    FRandomSearchInfoLabel = NewLabel(page, QString(), QRect(26, 384, 720, 54), "FRandomSearchInfoLabel");
    SetWordWrap(FRandomSearchInfoLabel);

    connect(FStartRandomSearchButton, &QPushButton::clicked, this, &TRandomSearchPage::StartRandomSearchClick);
    connect(FStopRandomSearchButton, &QPushButton::clicked, this, &TRandomSearchPage::StopRandomSearchClick);
    connect(FRandomSearchReportButton, &QPushButton::clicked, this,
            [this] { WriteReportOfKind(window(), Session(), true); });
    FRandomSearchPaintBox->SetOnPaint(
        [this](QPainter &Painter, const QRect &ClientRect) { PaintRandomLayouts(Painter, ClientRect); });
}

void TRandomSearchPage::LayoutPage(const TPageSizes &Sizes)
{
    const int M = Sizes.M;
    FRandomSearchSourceLabel->setGeometry(26, 16, M, 24);
    FRandomSearchBestLabel->setGeometry(26, 48, M, 24);
    FRandomSearchMetricsLabel->setGeometry(26, 82, M, 54);
    FRandomSearchProgressLabel->setGeometry(26, 140, M, 20);
    FRandomSearchProgress->setGeometry(26, 164, M, 24);
    FRandomSearchReportButton->move(Sizes.W - 146, 202);
    FRepeatSeedCheck->setGeometry(SeedCheckLeft, SeedLineTop, std::min(360, M + 26 - SeedCheckLeft), SeedLineHeight);
    // The text under the diagrams takes the lines it needs; the diagrams the rest, though not less
    // than the most of one row of them (the page then grows and scrolls).
    const int infoHeight = std::max(54, FRandomSearchInfoLabel->heightForWidth(M));
    FRandomLayoutsScrollBox->setGeometry(26, 256, M, std::max(LeastRandomLayoutsHeight, Sizes.H - 272 - infoHeight));
    ArrangeRandomLayouts();
    const int infoTop = FRandomLayoutsScrollBox->geometry().bottom() + 1 + 8;
    FRandomSearchInfoLabel->setGeometry(26, infoTop, M, infoHeight);
}

bool TRandomSearchPage::CheckBeforeNext()
{
    if (Session().ImprovedResult())
        return true;
    ShowInformation(window(), Translate(QStringLiteral("Сначала выполните случайный поиск.")));
    return false;
}

void TRandomSearchPage::TaskChanged(ETaskChange Change)
{
    if (Change != ETaskChange::Replaced && Change != ETaskChange::SourceBoxChosen)
        return;
    FRandomSearchEndPoints = -1;
    FRandomSearchEndStopped = false;
    FLastSeed.reset();
    FRepeatSeedCheck->setChecked(false);
}

void TRandomSearchPage::Fill()
{
    const TBoxResult *source = Session().SelectedStandardResult();
    const TBoxResult *improved = Session().ImprovedResult();
    if (source) {
        FRandomSearchSourceLabel->setText(TranslateFormat(QStringLiteral("Исходный стандартный ящик: %g × %g × %g мм"),
                                                          {source->LengthMm, source->WidthMm, source->HeightMm}));
        FRandomSearchBestLabel->setText(
            improved ? TranslateFormat(QString::fromUtf8(RandomSearchBestFormat),
                                       {improved->LengthMm, improved->WidthMm, improved->HeightMm})
                     : Translate(QStringLiteral("Текущий лучший ящик: поиск ещё не запущен")));
    } else {
        FRandomSearchSourceLabel->setText(Translate(QStringLiteral("Исходный стандартный ящик не выбран")));
        FRandomSearchBestLabel->setText(Translate(QStringLiteral("Поиск недоступен")));
    }
    if (source && improved) {
        FRandomSearchMetricsLabel->setText(FormatRandomSearchMetrics(
            source->GroupCriterion, improved->GroupCriterion, Translate(QString::fromUtf8(RandomSearchMetricsFormat))));
        FRandomSearchInfoLabel->setText(
            TranslateFormat(
                QStringLiteral("Площадь заготовки: %s м²; стоимость: %s. Показаны укладки всех изделий группы."),
                {FormatPictureLocal(improved->BlankAreaM2, QStringLiteral("0.0000")),
                 FormatPictureLocal(improved->Cost, QStringLiteral("0.00"))}) +
            TransportParagraph(improved, nullptr, Session()));
    } else {
        FRandomSearchMetricsLabel->setText(Translate(
            QStringLiteral("После запуска здесь появятся исходный и текущий критерии, процент и улучшение.")));
        FRandomSearchInfoLabel->setText(
            Translate(QStringLiteral("Поиск начинается от размеров выбранного стандартного ящика.")));
    }
    if (!FRandomSearchRunning) {
        FStartRandomSearchButton->setEnabled(source != nullptr);
        FStopRandomSearchButton->setEnabled(false);
        // The line says how the last search of this source box ended, in the language in force.
        const bool ended = improved && FRandomSearchEndPoints >= 0;
        FRandomSearchProgressLabel->setText(
            ended ? TranslateFormat(QString::fromUtf8(FRandomSearchEndStopped ? RandomSearchStoppedFormat
                                                                              : RandomSearchFinishedFormat),
                                    {FRandomSearchEndPoints})
                  : QString());
        FRandomSearchProgress->setValue(ended ? 100 : 0);
    }
    FRandomSearchReportButton->setEnabled(source && improved && !FRandomSearchRunning);
    // The same seed with the same parameters gives the same box again, here and with
    // "quorvik-cli search --improve --seed".
    FRandomSeedLabel->setText(
        FLastSeed ? TranslateFormat(QStringLiteral("Начальное число: %s"), {QString::number(*FLastSeed)}) : QString());
    FRepeatSeedCheck->setEnabled(FLastSeed.has_value() && !FRandomSearchRunning);
    if (!FLastSeed)
        FRepeatSeedCheck->setChecked(false);
    Rearrange();
    FRandomSearchPaintBox->update();
}

void TRandomSearchPage::StartRandomSearchClick()
{
    if (FShell.SearchRunning())
        return;
    try {
        RunRandomSearch();
        Fill();
        FShell.AutosaveAfterChange();
    } catch (const std::exception &Error) {
        ShowError(window(),
                  Translate(QStringLiteral("Не удалось выполнить случайный поиск: ")) + Translate(ErrorText(Error)));
    }
    FShell.FinishHeldClose();
}

void TRandomSearchPage::StopRandomSearchClick()
{
    FRandomSearchCancelled = true;
    FStopRandomSearchButton->setEnabled(false);
}

void TRandomSearchPage::RunRandomSearch()
{
    FRandomSearchCancelled = false;
    FRandomSearchRunning = true;
    FStartRandomSearchButton->setEnabled(false);
    FStopRandomSearchButton->setEnabled(true);
    FRandomSearchProgress->setValue(0);
    FRepeatSeedCheck->setEnabled(false);
    FShell.SearchStateChanged();
    // However the search ends, the page and the wizard become usable again.
    const auto restore = qScopeGuard([this] {
        FRandomSearchRunning = false;
        FStartRandomSearchButton->setEnabled(true);
        FStopRandomSearchButton->setEnabled(false);
        FRepeatSeedCheck->setEnabled(FLastSeed.has_value());
        FShell.SearchStateChanged();
    });

    const QString bestFormat = Translate(QString::fromUtf8(RandomSearchBestFormat));
    const QString metricsFormat = Translate(QString::fromUtf8(RandomSearchMetricsFormat));
    const QString progressFormat = Translate(QString::fromUtf8(RandomSearchProgressFormat));
    TRandomSearchOptions options;
    // The window's own generator, where one is set, stands for the seeded one (its seed is unknown).
    options.Random = FShell.RandomSearchSource();
    std::optional<std::uint32_t> seed;
    if (!options.Random) {
        seed = FRepeatSeedCheck->isChecked() && FLastSeed ? *FLastSeed : ClockSeed();
        options.Random = SeededUniformIntegers(*seed);
    }
    options.IsCancelled = [this] { return FRandomSearchCancelled; };
    options.Progress = [&, this](const TRandomSearchProgress &Progress) {
        FRandomSearchBestLabel->setText(FormatRandomSearchBest(Progress, bestFormat));
        FRandomSearchMetricsLabel->setText(
            FormatRandomSearchMetrics(Progress.SourceCriterion, Progress.BestCriterion, metricsFormat));
        FRandomSearchProgressLabel->setText(FormatRandomSearchProgress(Progress, progressFormat));
        FRandomSearchProgress->setValue(Progress.ProgressPosition);
        QCoreApplication::processEvents();
    };
    const TRandomSearchOutcome outcome = Quorvik::RunRandomSearch(Session(), options);
    FLastSeed = seed;

    Session().MarkModified();
    FRandomSearchEndPoints = outcome.Points;
    FRandomSearchEndStopped = outcome.Cancelled || FRandomSearchCancelled;
    FRandomSearchProgress->setValue(100);
    FRandomSearchProgressLabel->setText(TranslateFormat(
        QString::fromUtf8(FRandomSearchEndStopped ? RandomSearchStoppedFormat : RandomSearchFinishedFormat),
        {outcome.Points}));
}

void TRandomSearchPage::ArrangeRandomLayouts()
{
    if (!FRandomLayoutsScrollBox || !FRandomSearchPaintBox)
        return;
    const int count = CountGroupProducts(Session().SelectedStandardResult());
    const int scrollBarWidth = FRandomLayoutsScrollBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int available = std::max(100, FRandomLayoutsScrollBox->width() - scrollBarWidth);
    const int columns = RandomLayoutColumns(available, count);
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int cellHeight = std::clamp(3 * (available / columns) / 4, LeastLayoutCellHeight, 300);
    // The scroll box keeps the paint box at minus its scroll position.
    FRandomSearchPaintBox->resize(available,
                                  std::max(rows * cellHeight, FRandomLayoutsScrollBox->viewport()->height()));
}

void TRandomSearchPage::PaintRandomLayouts(QPainter &Painter, const QRect &ClientRect)
{
    Painter.fillRect(ClientRect, Qt::white);
    const TBoxResult *source = Session().SelectedStandardResult();
    if (!source)
        return;
    const TBoxResult *shown = Session().ImprovedResult() ? Session().ImprovedResult() : source;
    const std::vector<TProductSnapshot *> products = GroupProducts(Session(), source);
    if (products.empty())
        return;
    const int count = int(products.size());
    const int clientWidth = ClientRect.width();
    const int clientHeight = ClientRect.height();
    const int columns = RandomLayoutColumns(clientWidth, count);
    const int rows = (count + columns - 1) / columns;
    const int cellWidth = std::max(120, clientWidth / columns);
    const int cellHeight = std::max(100, clientHeight / rows);
    Painter.setFont(UiFont(9));
    const TSceneView *solidView = SolidViewOf(FRandomSearchPaintBox);
    const ELayerPatterns patterns = SessionLayerPatterns(Session());
    for (int i = 0; i < count; ++i) {
        const TProductSnapshot *product = products[std::size_t(i)];
        const int column = i % columns;
        const int row = i / columns;
        const int left = column * cellWidth + 5;
        const int top = row * cellHeight + 5;
        const int right = std::min((column + 1) * cellWidth - 5, clientWidth - 5);
        const int bottom = std::min((row + 1) * cellHeight - 5, clientHeight - 5);
        const QRect cell(QPoint(left, top), QPoint(right - 1, bottom - 1));
        QImage diagram(std::max(1, cell.width()), std::max(1, cell.height() - 25), QImage::Format_RGB32);
        {
            QPainter canvas(&diagram);
            if (solidView && !IsBulkShape(ShapeTraits(product->ProductType)))
                DrawScene(canvas, diagram.rect(),
                          BuildBoxScene(product, shown, patterns, Session().Cardboard().ThicknessMm), *solidView);
            else
                DrawLayoutDiagram(canvas, diagram.rect(), shown, product, patterns);
        }
        Painter.drawImage(cell.topLeft(), diagram);
        const QRect captionRect(left, bottom - 20, cell.width(), 20);
        const QString caption = FormatMessage(QStringLiteral("№%d %s"), {product->Id, product->Name});
        Painter.setPen(Qt::black);
        Painter.drawText(captionRect, Qt::AlignCenter | Qt::TextSingleLine,
                         Painter.fontMetrics().elidedText(caption, Qt::ElideRight, captionRect.width()));
    }
}

} // namespace Quorvik
