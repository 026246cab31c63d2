#include "ui/pages/StandardParametersPage.h"

#include "model/Localization.h"
#include "pagelogic/StandardParametersInput.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/widgets/GroupRows.h"
#include "ui/widgets/PageControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace Quorvik {

TStandardParametersPage::TStandardParametersPage(IWizardShell &Shell, QWidget *Parent)
    : TWizardPage(Shell, wsStandardParameters, "FStandardParametersPanel", Parent)
{
    FStandardSearchGroup = NewGroupBox(this, "FStandardSearchGroup",
                                       QStringLiteral("Параметры поиска стандартных ящиков"), QRect(26, 18, 760, 180));
    QGroupBox *search = FStandardSearchGroup;
    QLabel *maxVariants = NewGroupLabel(search, QStringLiteral("Максимальное число вариантов ящиков"), 20, 30, 225);
    FMaxVariantsEdit = NewEdit(search, "FMaxVariantsEdit", QRect(20, 52, 210, 27));
    QLabel *degradation = NewGroupLabel(search, QStringLiteral("Допустимое ухудшение критерия, %"), 270, 30, 220);
    FAllowedDegradationEdit = NewEdit(search, "FAllowedDegradationEdit", QRect(270, 52, 210, 27));
    QLabel *groupingCount = NewGroupLabel(search, QStringLiteral("Число вариантов группировки"), 520, 30, 210);
    FGroupingCountEdit = NewEdit(search, "FGroupingCountEdit", QRect(520, 52, 210, 27));
    FIntermediatePackingCheck =
        NewCheckBox(search, "FIntermediatePackingCheck", QStringLiteral("Использовать промежуточную упаковку"),
                    QRect(20, 101, 310, 24));
    FBestLayerPatternsCheck = NewCheckBox(search, "FBestLayerPatternsCheck",
                                          QStringLiteral("Лучшие известные схемы укладки"), QRect(370, 101, 360, 24));
    QLabel *hint = NewGroupLabel(
        search, QStringLiteral("Меньшее значение критерия считается лучшим; процент задаёт допустимое отклонение."), 20,
        137, 700);
    FStandardSearchRows = new TGroupRows(search);
    FStandardSearchRows->AddRow(
        {{maxVariants, FMaxVariantsEdit}, {degradation, FAllowedDegradationEdit}, {groupingCount, FGroupingCountEdit}});
    FStandardSearchRows->AddRow({{FIntermediatePackingCheck}, {FBestLayerPatternsCheck}});
    FStandardSearchRows->AddRow({{hint}});
    FStandardSearchRows->AllowNarrowing(hint, 160);

    FStandardTransport =
        new TTransportGroup(this, "FStandardTransportGroup", "",
                            QStringLiteral("Если транспортная оптимизация не нужна, оставьте оба флажка выключенными."),
                            QRect(26, 216, 760, 424));
}

void TStandardParametersPage::LayoutPage(const TPageSizes &Sizes)
{
    // The group boxes follow the page's width; on a narrow page their fields take more lines.
    FStandardSearchRows->Arrange(26, 18, Sizes.M);
    FStandardTransport->Arrange(26, FStandardSearchGroup->geometry().bottom() + 1 + 18, Sizes.M);
}

void TStandardParametersPage::Fill()
{
    if (TakeRefusedInput())
        return;
    const TStandardParametersInput texts = StandardParametersPageTexts(Session().StandardParameters());
    FMaxVariantsEdit->setText(texts.MaxVariants);
    FAllowedDegradationEdit->setText(texts.AllowedDegradation);
    FGroupingCountEdit->setText(texts.GroupingCount);
    FIntermediatePackingCheck->setChecked(texts.IntermediatePacking);
    FBestLayerPatternsCheck->setChecked(texts.BestLayerPatterns);
    FStandardTransport->Fill(texts);
}

bool TStandardParametersPage::Commit(bool ShowMessages)
{
    TStandardParametersInput input;
    input.MaxVariants = FMaxVariantsEdit->text();
    input.AllowedDegradation = FAllowedDegradationEdit->text();
    input.GroupingCount = FGroupingCountEdit->text();
    input.IntermediatePacking = FIntermediatePackingCheck->isChecked();
    input.BestLayerPatterns = FBestLayerPatternsCheck->isChecked();
    FStandardTransport->Read(input);

    const TStandardParametersPageResult result = CheckStandardParametersPage(input);
    const bool stored = ApplyStandardParametersPage(result, Session());
    if (!stored && ShowMessages)
        ShowInformation(window(), Translate(result.Message));
    return stored;
}

} // namespace Quorvik
