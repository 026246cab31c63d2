#include "ui/wizard/MainForm.h"

#include "data/DemoDatabase.h"
#include "data/Integration.h"
#include "data/LegacyData.h"
#include "model/AppPaths.h"
#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "model/QuorvikError.h"
#include "search/StandardCatalog.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/pages/BoxTypePage.h"
#include "ui/pages/CardboardPage.h"
#include "ui/pages/FinalResultPage.h"
#include "ui/pages/ImprovementPage.h"
#include "ui/pages/OrganizationPage.h"
#include "ui/pages/ProductsPage.h"
#include "ui/pages/RandomParametersPage.h"
#include "ui/pages/RandomSearchPage.h"
#include "ui/pages/StandardParametersPage.h"
#include "ui/pages/StandardResultPage.h"
#include "ui/pages/StandardSearchPage.h"
#include "ui/pages/StandardsPage.h"
#include "ui/widgets/LocalizationWidgets.h"
#include "ui/widgets/PageControls.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/SplashForm.h"
#include "ui/wizard/QtTranslations.h"
#include "ui/wizard/ReportCommands.h"
#include "ui/wizard/StaleResults.h"
#include "ui/wizard/WindowPlacement.h"
#include "ui/wizard/WizardPage.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorvik {

namespace {

// The step list paints its items itself: the step's icon at 4 pixels from the left, centred
// vertically, and the title at 46 pixels, centred on the height of "Ag".
class TStepListDelegate : public QStyledItemDelegate
{
public:
    TStepListDelegate(const QList<QPixmap> *Images, QObject *Parent) : QStyledItemDelegate(Parent), FImages(Images) {}

    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(Option, Index).width(), 40);
    }

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        const QRect rect = Option.rect;
        const bool selected = Option.state & QStyle::State_Selected;
        Painter->save();
        Painter->fillRect(rect, selected ? Option.palette.color(QPalette::Active, QPalette::Highlight) : StepListColor);
        const int row = Index.row();
        if (row >= 0 && row < FImages->size()) {
            const QPixmap &icon = FImages->at(row);
            Painter->drawPixmap(rect.left() + 4, rect.top() + (rect.height() - icon.height()) / 2, icon);
        }
        Painter->setFont(Option.font);
        Painter->setPen(selected ? Option.palette.color(QPalette::Active, QPalette::HighlightedText) : DimTextColor);
        const QFontMetrics metrics(Option.font);
        const int top = rect.top() + (rect.height() - metrics.height()) / 2;
        const QRect textRect(rect.left() + 46, top, rect.width() - 46, metrics.height());
        Painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Index.data().toString());
        Painter->restore();
    }

private:
    const QList<QPixmap> *FImages;
};

// The notes on out-of-date results: amber on the dark panels.
const QColor StaleNoteColor(255, 193, 94);
const QColor StaleNotePanelColor(52, 40, 16);

} // namespace

TMainForm::TMainForm(QWidget *Parent) : QMainWindow(Parent)
{
    // The language comes first, so that every text below is created translated.
    FPreferredBoxTypePosition = 1;
    InitLanguage();
    SetAnyDecimalMark(ReadAnyDecimalMarkSetting());

    FSession = std::make_unique<TQuorvikSession>();
    FSession->StartNewTask();
    FLegacyData = std::make_unique<TLegacyDataStore>(LegacyDatabaseFolder());
    FIntegration = std::make_unique<TVelinorIntegration>(StandardsPickerPath(), BoxTypePickerPath());

    setWindowTitle(Translate(QStringLiteral("Velinor Quorvik")));
    resize(1120, 720);
    setMinimumSize(920, 600);
    SetBackgroundColor(this, WindowColor);
    setFont(UiFont(10));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Where the window stood at the end of the last run, as far as the screen has room for it.
    RestoreWindowPlacement(*this);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("FClientPanel"));
    setCentralWidget(client);
    auto *rows = new QVBoxLayout(client);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    BuildHeader();
    BuildMenu();
    BuildStepList();
    BuildContent();
    BuildPages();
    BuildNavigationBar();

    auto *contentColumn = new QVBoxLayout();
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    contentColumn->addWidget(FStaleResultsLabel);
    contentColumn->addWidget(FContentPanel, 1);
    auto *middle = new QHBoxLayout();
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(FStepList);
    middle->addLayout(contentColumn, 1);
    rows->addWidget(FHeaderPanel);
    rows->addLayout(middle, 1);
    rows->addWidget(FNavigationPanel);

    FillStepList();
    RunStartupBlock();

    ShowCurrentStep();
    // The window is not shown yet: settle its layout now so that the pages get their sizes.
    layout()->activate();
    centralWidget()->layout()->activate();
    LayoutPages();
    ApplyInterfaceLanguage();
}

TMainForm::~TMainForm()
{
    // The pages hold pointers into the session and the database's records: they go first.
    qDeleteAll(FPages);
    FPages.clear();
    FLegacyData.reset();
    FSession.reset();
}

void TMainForm::RunStartupBlock()
{
    try {
        // On a machine without the older program's database the demonstration one is made first.
        EnsureLegacyDatabaseFolder();
        FLegacyData->Open();
        RestoreAutosave();
        ImportLegacySettingsOnce();
        for (TWizardPage *page : FPages)
            page->Start();
    } catch (const std::exception &Error) {
        ShowError(this, ErrorText(Error));
    }
}

void TMainForm::BuildHeader()
{
    FHeaderPanel = NewPanel(centralWidget(), "FHeaderPanel", PanelColor);
    FHeaderPanel->setFixedHeight(118);
    FHeaderImage = new QLabel(FHeaderPanel);
    FHeaderImage->setObjectName(QStringLiteral("FHeaderImage"));
    FHeaderImage->setScaledContents(true);
    FHeaderImage->setPixmap(HeaderPicture(QSize(1120, HeaderPictureHeight)));
    FHeaderImage->setGeometry(0, 0, 1120, 118);
    FHeaderPanel->installEventFilter(this);

    FStepLabel = NewHeading(FHeaderPanel, QString(), QRect(28, 16, 800, 22), 10, AccentColor, "FStepLabel");
    FTitleLabel = NewHeading(FHeaderPanel, QString(), QRect(28, 39, 900, 38), 21, Qt::white, "FTitleLabel");
    FDescriptionLabel = NewLabel(FHeaderPanel, QString(), QRect(30, 80, 1000, 25), "FDescriptionLabel");
}

void TMainForm::BuildMenu()
{
    FMainMenu = menuBar();
    FMainMenu->setObjectName(QStringLiteral("FMainMenu"));
    // The menu keeps the system's colours, not the window's dark ones.
    const QPalette system = QApplication::palette(FMainMenu);
    QPalette menuPalette;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            menuPalette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                                 system.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
    FMainMenu->setPalette(menuPalette);
    FMainMenu->setAutoFillBackground(true);

    FFileMenu = FMainMenu->addMenu(Translate(QStringLiteral("Файл")));
    FFileMenu->setObjectName(QStringLiteral("FFileMenu"));
    FNewMenuItem = FFileMenu->addAction(Translate(QStringLiteral("Новый проект")), this, &TMainForm::NewProject);
    FNewMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    FOpenMenuItem = FFileMenu->addAction(Translate(QStringLiteral("Открыть...")), this, &TMainForm::OpenProject);
    FOpenMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    FSaveMenuItem = FFileMenu->addAction(Translate(QStringLiteral("Сохранить")), this, [this] { SaveProject(false); });
    FSaveMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    FSaveAsMenuItem =
        FFileMenu->addAction(Translate(QStringLiteral("Сохранить как...")), this, [this] { SaveProject(true); });
    FExitMenuItem = FFileMenu->addAction(Translate(QStringLiteral("Выход")), this, &QWidget::close);
    // Quitting goes through closing the window, which writes the automatic save.
    const QKeySequence quit(QKeySequence::Quit);
    FExitMenuItem->setShortcut(quit.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Q) : quit);

    FLanguageMenu = FMainMenu->addMenu(Translate(QStringLiteral("Язык")));
    FLanguageMenu->setObjectName(QStringLiteral("FLanguageMenu"));
    FLanguageMenu->menuAction()->setStatusTip(QString::fromLatin1(LanguageMenuHint));
    FLanguageGroup = new QActionGroup(this);
    FLanguageGroup->setExclusive(true);
    BuildLanguageMenu();

    FHelpMenu = FMainMenu->addMenu(Translate(QStringLiteral("Помощь")));
    FHelpMenu->setObjectName(QStringLiteral("FHelpMenu"));
    FUserGuideMenuItem =
        FHelpMenu->addAction(Translate(QStringLiteral("Руководство пользователя")), this, &TMainForm::OpenUserGuide);
    FUserGuideMenuItem->setShortcut(QKeySequence(Qt::Key_F1));
    FAboutMenuItem = FHelpMenu->addAction(Translate(QStringLiteral("О программе")), this, &TMainForm::ShowAboutBox);

    for (QAction *item : {FNewMenuItem, FOpenMenuItem, FSaveMenuItem, FSaveAsMenuItem, FExitMenuItem,
                          FUserGuideMenuItem, FAboutMenuItem})
        item->setShortcutContext(Qt::WindowShortcut);
}

void TMainForm::BuildLanguageMenu()
{
    for (QAction *item : FLanguageGroup->actions()) {
        FLanguageGroup->removeAction(item);
        FLanguageMenu->removeAction(item);
        item->deleteLater();
    }
    for (const TQuorvikLanguageInfo &language : ListLanguages()) {
        QAction *item = FLanguageMenu->addAction(language.DisplayName);
        item->setStatusTip(language.FileName);
        item->setCheckable(true);
        item->setActionGroup(FLanguageGroup);
        const QString fileName = language.FileName;
        connect(item, &QAction::triggered, this, [this, fileName] { LanguageMenuClick(fileName); });
    }
}

void TMainForm::BuildStepList()
{
    FStepList = new QListWidget(centralWidget());
    FStepList->setObjectName(QStringLiteral("FStepList"));
    FStepList->setFixedWidth(265);
    FStepList->setFrameShape(QFrame::NoFrame);
    FStepList->setFont(UiFont(10));
    FStepList->setUniformItemSizes(true);
    FStepList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = FStepList->palette();
    palette.setColor(QPalette::Base, StepListColor);
    palette.setColor(QPalette::Text, DimTextColor);
    FStepList->setPalette(palette);
    for (int step = 0; step < WizardStepCount; ++step)
        FStepImages.append(StepIcon(TQuorvikWizardStep(step), StepIconSize));
    FStepList->setItemDelegate(new TStepListDelegate(&FStepImages, FStepList));
    connect(FStepList, &QListWidget::currentRowChanged, this, [this](int Row) {
        if (!FStepListUpdating)
            StepListClick(Row);
    });
}

void TMainForm::BuildContent()
{
    FContentPanel = NewPanel(centralWidget(), "FContentPanel", WindowColor);
    FContentPanel->installEventFilter(this);

    FStaleResultsLabel = NewColorLabel(centralWidget(), QString(), QRect(), StaleNoteColor, "FStaleResultsLabel");
    FStaleResultsLabel->setFont(UiFont(10, true));
    FStaleResultsLabel->setWordWrap(true);
    FStaleResultsLabel->setContentsMargins(26, 6, 26, 6);
    FStaleResultsLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    SetBackgroundColor(FStaleResultsLabel, StaleNotePanelColor);
    FStaleResultsLabel->hide();
}

void TMainForm::BuildPages()
{
    // One line per step, in step order.
    auto *organizations = new TOrganizationPage(*this, FContentPanel);
    AddPage(organizations);
    auto *products = new TProductsPage(*this, FContentPanel);
    AddPage(products);
    AddPage(new TStandardsPage(*this, FContentPanel));
    AddPage(new TStandardParametersPage(*this, FContentPanel));
    AddPage(new TBoxTypePage(*this, FContentPanel));
    AddPage(new TCardboardPage(*this, FContentPanel));
    AddPage(new TStandardSearchPage(*this, FContentPanel));
    AddPage(new TStandardResultPage(*this, FContentPanel));
    AddPage(new TImprovementPage(*this, FContentPanel));
    AddPage(new TRandomParametersPage(*this, FContentPanel));
    AddPage(new TRandomSearchPage(*this, FContentPanel));
    AddPage(new TFinalResultPage(*this, FContentPanel));

    // The products of an organization chosen on the first page are read at once.
    connect(organizations, &TOrganizationPage::OrganizationChosen, this, [this, products] {
        try {
            products->Fill();
        } catch (const std::exception &Error) {
            ShowError(this, ErrorText(Error));
        }
    });
}

void TMainForm::AddPage(TWizardPage *Page)
{
    Q_ASSERT(int(Page->Step()) == int(FPages.size()));
    FPages.push_back(Page);
}

TWizardPage *TMainForm::Page(TQuorvikWizardStep Step) const
{
    return FPages.at(std::size_t(Step));
}

void TMainForm::BuildNavigationBar()
{
    FNavigationPanel = NewPanel(centralWidget(), "FNavigationPanel", PanelColor);
    FNavigationPanel->setFixedHeight(72);
    FNavigationPanel->installEventFilter(this);
    FCancelButton = NewButton(FNavigationPanel, "FCancelButton", QStringLiteral("Сброс"), QRect(20, 19, 110, 36));
    FNextButton = NewButton(FNavigationPanel, "FNextButton", QStringLiteral("Далее >"), QRect(970, 19, 120, 36));
    FNextButton->setDefault(true);
    FBackButton = NewButton(FNavigationPanel, "FBackButton", QStringLiteral("< Назад"), QRect(838, 19, 120, 36));
    FStatusLabel = NewColorLabel(FNavigationPanel, QString(), QRect(150, 8, 530, 56), StaleNoteColor, "FStatusLabel");
    FStatusLabel->setWordWrap(true);
    FStatusLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(FCancelButton, &QPushButton::clicked, this, &TMainForm::ResetTask);
    connect(FNextButton, &QPushButton::clicked, this, &TMainForm::GoNext);
    connect(FBackButton, &QPushButton::clicked, this, &TMainForm::GoBack);

    // "Далее >" is the window's default button: Enter goes forward unless a button has the focus
    // (that button is pressed instead) or a list or combo box takes the key itself.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (auto *button = qobject_cast<QAbstractButton *>(focusWidget()))
                button->click();
            else if (FNextButton->isEnabled())
                FNextButton->click();
        });
    }
}

bool TMainForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::Resize) {
        if (Watched == FHeaderPanel)
            FHeaderImage->setGeometry(FHeaderPanel->rect());
        else if (Watched == FContentPanel || Watched == FNavigationPanel)
            LayoutPages();
    }
    return QMainWindow::eventFilter(Watched, Event);
}

void TMainForm::LayoutPages()
{
    if (!FNavigationPanel || !FNextButton)
        return;
    const int barWidth = FNavigationPanel->width();
    FNextButton->move(barWidth - 140, 18);
    FBackButton->move(barWidth - 272, 18);
    FStatusLabel->setGeometry(150, 8, std::max(0, barWidth - 272 - 16 - 150), 56);

    TPageSizes panel;
    panel.W = FContentPanel->width();
    panel.H = FContentPanel->height();
    if (panel.W < 100)
        return;
    panel.M = panel.W - 52;
    panel.S = std::clamp((panel.W - 68) / 2, 360, 520);
    for (TWizardPage *page : FPages)
        page->Arrange(panel);
}

void TMainForm::FillStepList()
{
    FStepListUpdating = true;
    FStepList->clear();
    for (int step = 0; step < WizardStepCount; ++step)
        FStepList->addItem(Translate(WizardStepTitle(TQuorvikWizardStep(step))));
    FStepListUpdating = false;
}

void TMainForm::ApplyInterfaceLanguage()
{
    InstallQtTranslations(CurrentLanguageFile());
    FillStepList();
    ShowCurrentStep();
    TranslateControlTree(this);
    TranslateMenu(FMainMenu);
    FLanguageMenu->setTitle(QString::fromLatin1(LanguageMenuHint));
    const QString current = CurrentLanguageFile();
    for (QAction *item : FLanguageGroup->actions())
        item->setChecked(item->statusTip().compare(current, Qt::CaseInsensitive) == 0);
    SetApplicationTitle(windowTitle());
    // The texts of the new language take more or less room.
    LayoutPages();
}

void TMainForm::LanguageMenuClick(const QString &FileName)
{
    const QString previous = CurrentLanguageFile();
    if (!LoadLanguage(FileName)) {
        // The language in force stays: its dictionary is read again and the texts stay as shown.
        LoadLanguage(previous);
        ShowError(this, Translate(QStringLiteral("Не удалось загрузить словарь: ")) + FileName + QLatin1Char('.'));
        return;
    }
    SaveLanguageChoice(FileName);
    ApplyInterfaceLanguage();
}

QString TMainForm::UserGuidePath()
{
    return ProgramFolder() + QStringLiteral("/help/manual-") + QFileInfo(CurrentLanguageFile()).completeBaseName() +
           QStringLiteral(".html");
}

void TMainForm::OpenUserGuide()
{
    const QString path = UserGuidePath();
    if (!QFileInfo::exists(path)) {
        ShowError(this, Translate(QStringLiteral("Файл руководства пользователя не найден.")));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ShowError(this, TranslateFormat(QStringLiteral("Не удалось открыть руководство пользователя «%s»: нет "
                                                       "программы для просмотра таких файлов."),
                                        {path}));
}

void TMainForm::WriteStandardReport()
{
    WriteReportOfKind(this, *FSession, false);
}

void TMainForm::WriteImprovementReport()
{
    WriteReportOfKind(this, *FSession, true);
}

void TMainForm::ShowAboutBox()
{
    TSplashForm about(this);
    about.exec();
}

void TMainForm::NotifyPages(ETaskChange Change)
{
    for (TWizardPage *page : FPages) {
        if (Change == ETaskChange::Replaced)
            page->DropRefusedInput();
        page->TaskChanged(Change);
    }
}

bool TMainForm::SearchRunning() const
{
    return std::any_of(FPages.begin(), FPages.end(), [](const TWizardPage *Page) { return Page->Busy(); });
}

void TMainForm::SearchStateChanged()
{
    const bool running = SearchRunning();
    FBackButton->setEnabled(!running);
    FNextButton->setEnabled(!running);
    UpdateSearchLock();
    UpdateStaleResultsMarks();
}

void TMainForm::UpdateSearchLock()
{
    // The search reads the task and keeps pointers into it: nothing may replace the session or
    // change its products, standards, box type, board or parameters until it has ended.
    const bool unlocked = !SearchRunning();
    FStepList->setEnabled(unlocked);
    FCancelButton->setEnabled(unlocked);
    for (QAction *item : {FNewMenuItem, FOpenMenuItem, FSaveMenuItem, FSaveAsMenuItem})
        item->setEnabled(unlocked);
    FLanguageMenu->menuAction()->setEnabled(unlocked);
    FLanguageGroup->setEnabled(unlocked);
}

bool TMainForm::HoldCloseWhileSearching()
{
    if (!SearchRunning())
        return false;
    // The search stops at its next check; the window closes when its handler has finished.
    for (TWizardPage *page : FPages)
        if (page->Busy())
            page->StopWork();
    FCloseAfterSearch = true;
    return true;
}

void TMainForm::FinishHeldClose()
{
    if (!FCloseAfterSearch)
        return;
    FCloseAfterSearch = false;
    close();
}

void TMainForm::closeEvent(QCloseEvent *Event)
{
    if (HoldCloseWhileSearching()) {
        Event->ignore();
        return;
    }
    KeepWindowPlacement(*this);
    try {
        WriteAutosave();
        Event->accept();
    } catch (const std::exception &Error) {
        const QString message = ErrorText(Error);
        const bool closeAnyway =
            AskConfirmation(this, Translate(QStringLiteral("Не удалось сохранить состояние программы: ")) + message +
                                      QLatin1Char('\n') + Translate(QStringLiteral("Всё равно закрыть?")));
        if (closeAnyway)
            Event->accept();
        else
            Event->ignore();
    }
}

} // namespace Quorvik
