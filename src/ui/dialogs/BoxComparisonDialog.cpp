#include "ui/dialogs/BoxComparisonDialog.h"

#include "model/BoxComparisonChoice.h"
#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "output/BoxComparison.h"
#include "output/BoxComparisonReport.h"
#include "output/ReportWriter.h"
#include "output/ResultTableModel.h"
#include "pagelogic/BoxComparisonCandidates.h"
#include "ui/dialogs/DialogControls.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/dialogs/ModalDialogs.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/LocalizationWidgets.h"
#include "ui/widgets/PageControls.h"
#include "ui/wizard/ReportCommands.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace Quorvik {

namespace {

class TBoxComparisonForm
{
public:
    TBoxComparisonForm(QWidget *Owner, TQuorvikSession &Session);
    int Run() { return RunModalDialog(FDialog); }
    bool Changed() const { return FChanged; }

private:
    void FillCandidates();
    void FillComparison();
    void CandidateChecked(QTreeWidgetItem *Item);
    void KeepClicked();

    TQuorvikSession &FSession;
    QDialog FDialog;
    TListView *FCandidates = nullptr;
    TResultTableModel *FComparisonModel = nullptr;
    TListView *FComparison = nullptr;
    QComboBox *FKeptCombo = nullptr;
    QPushButton *FReportButton = nullptr;
    std::vector<TComparisonCandidate> FCandidateList;
    double FStyleFactor = 1;
    bool FFilling = false;
    bool FChanged = false;
};

TBoxComparisonForm::TBoxComparisonForm(QWidget *Owner, TQuorvikSession &Session)
    : FSession(Session), FDialog(DialogOwner(Owner)), FStyleFactor(SessionStyleStrengthFactor(Session))
{
    SetUpDialog(FDialog, "TBoxComparisonDialog", QStringLiteral("Сравнение ящиков"), QSize(1000, 660), 10);
    NewLabel(&FDialog,
             TranslateFormat(QStringLiteral("Отметьте ящики для сравнения (не больше %d):"), {MaxComparedBoxes}),
             QRect(12, 10, 976, 20), "FComparisonHint");
    FCandidates = NewListView(&FDialog, "FComparisonCandidatesList",
                              {{QStringLiteral("Ящик"), 330},
                               {QStringLiteral("Откуда"), 170},
                               {QStringLiteral("Размеры, мм"), 170},
                               {QStringLiteral("Критерий"), 110},
                               {QStringLiteral("Стоимость"), 110}},
                              QRect(12, 34, 976, 190));
    FCandidates->SetCheckBoxes(true);
    NewLabel(&FDialog, QStringLiteral("Отмеченные ящики; лучшие значения выделены:"), QRect(12, 234, 976, 20),
             "FComparisonTableLabel");
    FComparisonModel = new TResultTableModel(&FDialog);
    FComparison = NewListView(&FDialog, "FComparisonList", FComparisonModel, QRect(12, 258, 976, 340));
    NewLabel(&FDialog, QStringLiteral("Итоговый ящик:"), QRect(12, 616, 120, 24), "FComparisonKeptLabel");
    FKeptCombo = NewDropDownList(&FDialog, "FComparisonKeptCombo", {}, QRect(134, 612, 390, 30));
    QPushButton *keep = NewDialogButton(&FDialog, "FComparisonKeepButton", QStringLiteral("Оставить как итог"),
                                        QRect(534, 612, 170, 32));
    FReportButton =
        NewDialogButton(&FDialog, "FComparisonReportButton", QStringLiteral("Отчёт PDF…"), QRect(714, 612, 150, 32));
    QPushButton *close =
        NewDialogButton(&FDialog, "FComparisonCloseButton", QStringLiteral("Закрыть"), QRect(874, 612, 114, 32));
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, &FDialog, &QDialog::accept);
    QObject::connect(keep, &QPushButton::clicked, &FDialog, [this] { KeepClicked(); });
    QObject::connect(FReportButton, &QPushButton::clicked, &FDialog,
                     [this] { WriteReport(&FDialog, FSession, EReportKind::Comparison); });
    QObject::connect(FCandidates, &TListView::ItemCheckChanged, &FDialog,
                     [this](QTreeWidgetItem *Item) { CandidateChecked(Item); });
    TranslateControlTree(&FDialog);
    FillCandidates();
    FillComparison();
}

void TBoxComparisonForm::FillCandidates()
{
    FFilling = true;
    FCandidateList = ComparisonCandidates(FSession);
    FCandidates->Clear();
    for (std::size_t i = 0; i < FCandidateList.size(); ++i) {
        const TComparisonCandidate &candidate = FCandidateList[i];
        const TBoxResult &box = *candidate.Box;
        QTreeWidgetItem *item = FCandidates->AddItem(
            {QString::number(candidate.Number) + QStringLiteral(". ") + DisplayStandardName(box.StandardName),
             Translate(CandidateSourceText(candidate.Source)), CandidateSizeText(box),
             FormatPictureLocal(box.GroupCriterion, QStringLiteral("0.0000")),
             FormatPictureLocal(box.Cost, QStringLiteral("0.00"))},
            -1, int(i));
        FCandidates->SetChecked(item, candidate.Ticked >= 0);
    }
    FFilling = false;
}

void TBoxComparisonForm::FillComparison()
{
    FComparisonModel->SetTable(BoxComparisonTable(FSession, ComparedBoxList(FSession), FSession.KeptComparedBox(),
                                                  ETableOutput::Window, FStyleFactor));
    FKeptCombo->clear();
    FKeptCombo->addItem(Translate(QStringLiteral("— стандартный или улучшенный, как на странице")), -1);
    for (int i = 0; i < int(FSession.ComparedBoxes().size()); ++i)
        FKeptCombo->addItem(ComparedBoxCaption(FSession, i), i);
    FKeptCombo->setCurrentIndex(FSession.KeptComparedBox() + 1);
    FReportButton->setEnabled(!FSession.ComparedBoxes().empty());
}

void TBoxComparisonForm::CandidateChecked(QTreeWidgetItem *Item)
{
    if (FFilling || !Item)
        return;
    const int index = FCandidates->ItemData(Item).toInt();
    if (index < 0 || index >= int(FCandidateList.size()))
        return;
    const TBoxResult &box = *FCandidateList[std::size_t(index)].Box;
    if (FCandidates->IsChecked(Item)) {
        if (!TickComparedBox(FSession, box)) {
            ShowInformation(&FDialog,
                            TranslateFormat(QStringLiteral("Сравнить можно не больше %d ящиков."), {MaxComparedBoxes}));
            FFilling = true;
            FCandidates->SetChecked(Item, false);
            FFilling = false;
            return;
        }
    } else {
        UntickComparedBox(FSession, FindComparedBox(FSession, box));
    }
    FChanged = true;
    // A box ticked earlier that is unticked leaves the list.
    if (FCandidateList[std::size_t(index)].Source == ECandidateSource::TickedEarlier)
        FillCandidates();
    else
        FCandidateList = ComparisonCandidates(FSession);
    FillComparison();
}

void TBoxComparisonForm::KeepClicked()
{
    const int kept = FKeptCombo->currentData().toInt();
    if (kept == FSession.KeptComparedBox())
        return;
    FSession.SetKeptComparedBox(kept);
    FSession.MarkModified();
    FChanged = true;
    FillComparison();
}

} // namespace

bool ShowBoxComparisonDialog(QWidget *Owner, TQuorvikSession &Session)
{
    TBoxComparisonForm form(Owner, Session);
    form.Run();
    return form.Changed();
}

} // namespace Quorvik
