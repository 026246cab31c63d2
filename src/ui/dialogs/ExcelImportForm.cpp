#include "ui/dialogs/ExcelImportForm.h"

#include "data/LegacyData.h"
#include "model/Localization.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/dialogs/ModalDialogs.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/LocalizationWidgets.h"
#include "ui/widgets/PageControls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>

namespace Quorvik {

namespace {

// Caption, place and object name of each field's column list, in field order.
struct TColumnListPlace
{
    const char16_t *Caption;
    int Left;
    int Top;
    const char *Name;
};

const TColumnListPlace ColumnListPlaces[ExcelImportFieldCount] = {
    {u"Название *", 18, 42, "FNameColumn"},  {u"Тип *", 210, 42, "FTypeColumn"},
    {u"L / диаметр *", 402, 42, "FLColumn"}, {u"B", 594, 42, "FBColumn"},
    {u"H *", 786, 42, "FHColumn"},           {u"Масса, г", 18, 96, "FWeightColumn"},
    {u"Зазор L", 210, 96, "FDLColumn"},      {u"Зазор B", 402, 96, "FDBColumn"},
    {u"Зазор H", 594, 96, "FDHColumn"},
};

constexpr int ErrorColumn = 5;

} // namespace

TExcelImportForm::TExcelImportForm(QWidget *Owner, TLegacyDataStore &Store, int OrganizationId, const QString &FileName,
                                   TWorkbookRange Data)
    : QDialog(Owner), FStore(Store), FOrganizationId(OrganizationId), FData(std::move(Data))
{
    setObjectName(QStringLiteral("TExcelImportForm"));
    setWindowTitle(QStringLiteral("Импорт изделий из Excel"));
    setFont(UiFont(9));
    resize(980, 690);
    if (Owner)
        move(Owner->geometry().center() - rect().center());

    FFileLabel = new QLabel(FileName, this);
    FFileLabel->setObjectName(QStringLiteral("FFileLabel"));
    FFileLabel->setTextFormat(Qt::PlainText);
    FFileLabel->setGeometry(18, 12, 920, 18);

    const QStringList entries =
        ExcelColumnEntries(FData, Translate(QStringLiteral("<не задано>")), Translate(QStringLiteral("Столбец ")));
    const TExcelColumns guess = GuessExcelColumns(ExcelColumnEntries(FData));
    for (int field = 0; field < ExcelImportFieldCount; ++field) {
        const TColumnListPlace &place = ColumnListPlaces[field];
        auto *label = new QLabel(QString::fromUtf16(place.Caption), this);
        label->setGeometry(place.Left, place.Top, 175, 18);
        auto *list = new QComboBox(this);
        list->setObjectName(QString::fromLatin1(place.Name));
        list->setGeometry(place.Left, place.Top + 19, 175, 25);
        list->addItems(entries);
        list->setCurrentIndex(guess[field]);
        FColumnLists[field] = list;
    }

    FRefreshButton = new QPushButton(QStringLiteral("Обновить просмотр"), this);
    FRefreshButton->setObjectName(QStringLiteral("FRefreshButton"));
    FRefreshButton->setGeometry(786, 104, 155, 32);
    FPreview = NewListView(this, "FPreview",
                           {{QStringLiteral("Строка"), 65},
                            {QStringLiteral("Название"), 220},
                            {QStringLiteral("Тип"), 125},
                            {QStringLiteral("Размеры"), 190},
                            {QStringLiteral("Масса"), 80},
                            {QStringLiteral("Ошибка"), 290}},
                           QRect(18, 158, 923, 430));
    FImportButton = new QPushButton(QStringLiteral("Импортировать корректные строки"), this);
    FImportButton->setObjectName(QStringLiteral("FImportButton"));
    FImportButton->setGeometry(600, 605, 220, 34);
    FCancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    FCancelButton->setObjectName(QStringLiteral("FCancelButton"));
    FCancelButton->setGeometry(832, 605, 110, 34);
    for (QPushButton *button : {FRefreshButton, FImportButton, FCancelButton})
        button->setAutoDefault(false);
    FProgress = new QProgressBar(this);
    FProgress->setObjectName(QStringLiteral("FProgress"));
    FProgress->setGeometry(18, 610, 560, 24);
    FProgress->hide();

    connect(FRefreshButton, &QPushButton::clicked, this, &TExcelImportForm::RefreshPreview);
    connect(FImportButton, &QPushButton::clicked, this, &TExcelImportForm::ImportClick);
    connect(FCancelButton, &QPushButton::clicked, this, &TExcelImportForm::reject);

    TranslateControlTree(this);
    RefreshPreview();
}

void TExcelImportForm::resizeEvent(QResizeEvent *Event)
{
    QDialog::resizeEvent(Event);
    // The preview follows every side, the two buttons the bottom right corner.
    const int dw = width() - 980;
    const int dh = height() - 690;
    FPreview->setGeometry(18, 158, 923 + dw, 430 + dh);
    FImportButton->move(600 + dw, 605 + dh);
    FCancelButton->move(832 + dw, 605 + dh);
    FProgress->setGeometry(18, 610 + dh, 560 + dw, 24);
}

void TExcelImportForm::reject()
{
    if (FImporting) {
        FImportCancelled = true;
        return;
    }
    QDialog::reject();
}

void TExcelImportForm::SetImporting(bool Importing)
{
    FImporting = Importing;
    FImportCancelled = false;
    if (Importing)
        FProgress->setValue(0);
    FProgress->setVisible(Importing);
    FImportButton->setEnabled(!Importing);
    FRefreshButton->setEnabled(!Importing);
    for (QComboBox *list : FColumnLists)
        list->setEnabled(!Importing);
}

bool TExcelImportForm::ShowImportProgress(int Done, int Total)
{
    // The window is kept alive every few rows, not for each one.
    constexpr int RowsPerUpdate = 20;
    if (Done % RowsPerUpdate == 0 || Done == Total) {
        FProgress->setMaximum(std::max(Total, 1));
        FProgress->setValue(Done);
        QCoreApplication::processEvents();
    }
    return !FImportCancelled;
}

TExcelColumns TExcelImportForm::ChosenColumns() const
{
    TExcelColumns columns{};
    for (int field = 0; field < ExcelImportFieldCount; ++field)
        columns[field] = std::max(0, FColumnLists[field]->currentIndex());
    return columns;
}

void TExcelImportForm::RefreshPreview()
{
    FPreview->setUpdatesEnabled(false);
    FPreview->Clear();
    for (const TExcelPreviewRow &row : ExcelPreviewRows(FData, ChosenColumns(), FOrganizationId)) {
        FPreview->AddItem({QString::number(row.Row), row.Name, Translate(row.TypeName), row.Dimensions, row.Mass,
                           Translate(row.Error)});
    }
    FPreview->setUpdatesEnabled(true);
}

void TExcelImportForm::ImportClick()
{
    if (FImporting)
        return;
    TExcelImportResult result;
    SetImporting(true);
    try {
        result = ImportExcelRows(FData, ChosenColumns(), FOrganizationId, FStore,
                                 [this](int Done, int Total) { return ShowImportProgress(Done, Total); });
    } catch (const std::exception &Error) {
        // A failure that is no refusal of one row ends the import; nothing was stored and the
        // dialog stays open.
        SetImporting(false);
        ShowError(this, Translate(QStringLiteral("Ошибка импорта Excel: ")) + ErrorText(Error));
        return;
    }
    SetImporting(false);
    if (result.Cancelled) {
        ShowInformation(this, Translate(QStringLiteral("Импорт отменён; база данных не изменена.")));
        return;
    }
    for (const TExcelRowRefusal &refusal : result.Refusals) {
        // Preview items stand for the data rows 2, 3, … in order.
        if (QTreeWidgetItem *item = FPreview->Item(refusal.Row - 2))
            item->setText(ErrorColumn, refusal.Message);
    }
    ShowInformation(this, TranslateFormat(QStringLiteral("Импортировано: %d. Строк с ошибками: %d."),
                                          {result.StoredCount, result.FaultyCount}));
    if (result.StoredCount > 0) {
        FImportedCount = result.StoredCount;
        accept();
    }
}

int ImportProductsFromExcel(QWidget *Owner, TLegacyDataStore &Store, int OrganizationId)
{
    const QString fileName =
        AskOpenFileName(Owner, Translate(QStringLiteral("Книги Excel (*.xlsx;*.xls)|*.xlsx;*.xls")));
    if (fileName.isEmpty())
        return 0;
    TExcelImportForm form(Owner, Store, OrganizationId, fileName, ReadImportWorkbook(fileName));
    if (RunModalDialog(form) != QDialog::Accepted)
        return 0;
    return form.ImportedCount();
}

} // namespace Quorvik
