#include "ui/pages/RandomParametersPage.h"

#include "model/Localization.h"
#include "pagelogic/RandomParametersInput.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/widgets/GroupRows.h"
#include "ui/widgets/PageControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace Quorvik {

TRandomParametersPage::TRandomParametersPage(IWizardShell &Shell, QWidget *Parent)
    : TWizardPage(Shell, wsRandomParameters, "FRandomParametersPanel", Parent)
{
    FRandomStartBoxLabel = NewHeading(this, QString(), QRect(26, 12, 720, 24), 11, AccentColor, "FRandomStartBoxLabel");

    FRandomSearchGroup = NewGroupBox(this, "FRandomSearchGroup",
                                     QStringLiteral("Параметры поиска нестандартных ящиков"), QRect(26, 44, 760, 286));
    QGroupBox *search = FRandomSearchGroup;
    QLabel *startRadius = NewGroupLabel(search, QStringLiteral("Стартовый радиус, мм"), 20, 30, 210);
    FRandomStartRadiusEdit = NewEdit(search, "FRandomStartRadiusEdit", QRect(20, 52, 210, 27));
    QLabel *finishRadius = NewGroupLabel(search, QStringLiteral("Финишный радиус, мм"), 270, 30, 210);
    FRandomFinishRadiusEdit = NewEdit(search, "FRandomFinishRadiusEdit", QRect(270, 52, 210, 27));
    QLabel *pointCount = NewGroupLabel(search, QStringLiteral("Число точек поиска"), 520, 30, 210);
    FRandomPointCountEdit = NewEdit(search, "FRandomPointCountEdit", QRect(520, 52, 210, 27));
    QLabel *ratio = NewGroupLabel(search, QStringLiteral("Отношение длины к ширине"), 20, 98, 230);
    FRandomRatioEdit = NewEdit(search, "FRandomRatioEdit", QRect(20, 120, 210, 27));
    FRandomRatioEdit->setToolTip(Translate(QStringLiteral("0 — произвольное отношение")));
    FRandomFixHeightCheck =
        NewCheckBox(search, "FRandomFixHeightCheck", QStringLiteral("Зафиксировать высоту исходного ящика"),
                    QRect(270, 116, 300, 28));
    FRandomIntermediatePackingCheck =
        NewCheckBox(search, "FRandomIntermediatePackingCheck", QStringLiteral("Использовать промежуточную упаковку"),
                    QRect(20, 163, 310, 26));
    QLabel *ratioHint =
        NewGroupLabel(search, QStringLiteral("Для произвольного отношения длины к ширине укажите 0."), 350, 168, 380);
    // The sizes the plant can make (a new task keeps to them; a stored project without them does not).
    QLabel *sideFactor = NewGroupLabel(search, QStringLiteral("Стороны не более, × исходного ящика"), 20, 210, 240);
    FRandomMaxSideFactorEdit = NewEdit(search, "FRandomMaxSideFactorEdit", QRect(20, 232, 210, 27));
    FRandomMaxSideFactorEdit->setToolTip(Translate(QStringLiteral("0 — без предела")));
    FRandomBlankWithinSheetCheck =
        NewCheckBox(search, "FRandomBlankWithinSheetCheck", QStringLiteral("Заготовка в пределах формата листа"),
                    QRect(270, 228, 300, 28));
    FRandomSearchRows = new TGroupRows(search);
    FRandomSearchRows->AddRow({{startRadius, FRandomStartRadiusEdit},
                               {finishRadius, FRandomFinishRadiusEdit},
                               {pointCount, FRandomPointCountEdit}});
    FRandomSearchRows->AddRow({{ratio, FRandomRatioEdit}, {FRandomFixHeightCheck}});
    FRandomSearchRows->AddRow({{FRandomIntermediatePackingCheck}, {ratioHint}});
    FRandomSearchRows->AddRow({{sideFactor, FRandomMaxSideFactorEdit}, {FRandomBlankWithinSheetCheck}});
    FRandomSearchRows->AllowNarrowing(ratioHint, 160);

    FRandomTransport = new TTransportGroup(
        this, "FRandomTransportGroup", "Random",
        QStringLiteral("Параметры поддона и контейнеров учитываются в критерии каждой точки поиска."),
        QRect(26, 280, 760, 424));
}

void TRandomParametersPage::LayoutPage(const TPageSizes &Sizes)
{
    FRandomStartBoxLabel->setGeometry(26, 12, Sizes.M, 24);
    FitLabelFont(FRandomStartBoxLabel, 11);
    // The group boxes follow the page's width; on a narrow page their fields take more lines.
    FRandomSearchRows->Arrange(26, 44, Sizes.M);
    FRandomTransport->Arrange(26, FRandomSearchGroup->geometry().bottom() + 1 + 18, Sizes.M);
    // The lists take the page's width where the group has room for it.
    FRandomTransport->WidenLists(Sizes.W - 346);
}

void TRandomParametersPage::Fill()
{
    if (const TBoxResult *source = Session().SelectedStandardResult())
        FRandomStartBoxLabel->setText(
            TranslateFormat(QStringLiteral("Исходный ящик: %s — %g × %g × %g мм"),
                            {source->StandardName, source->LengthMm, source->WidthMm, source->HeightMm}));
    else
        FRandomStartBoxLabel->setText(Translate(QStringLiteral("Исходный стандартный ящик не выбран")));
    FitLabelFont(FRandomStartBoxLabel, 11);
    if (TakeRefusedInput())
        return;

    const TRandomParametersInput texts = RandomParametersPageTexts(Session());
    FRandomStartRadiusEdit->setText(texts.StartRadius);
    FRandomFinishRadiusEdit->setText(texts.FinishRadius);
    FRandomPointCountEdit->setText(texts.PointCount);
    FRandomRatioEdit->setText(texts.LengthWidthRatio);
    FRandomFixHeightCheck->setChecked(texts.FixHeight);
    FRandomIntermediatePackingCheck->setChecked(texts.IntermediatePacking);
    FRandomMaxSideFactorEdit->setText(texts.MaxSideFactor);
    FRandomBlankWithinSheetCheck->setChecked(texts.BlankWithinSheetFormat);
    FRandomTransport->Fill(texts);
}

bool TRandomParametersPage::CheckBeforeNext()
{
    // The values are stored without a source box as well (going back, saving); the search needs one.
    if (!Session().SelectedStandardResult()) {
        ShowInformation(window(), Translate(QStringLiteral("Сначала выберите исходный стандартный ящик.")));
        return false;
    }
    return Commit(true);
}

bool TRandomParametersPage::Commit(bool ShowMessages)
{
    TRandomParametersInput input;
    input.StartRadius = FRandomStartRadiusEdit->text();
    input.FinishRadius = FRandomFinishRadiusEdit->text();
    input.PointCount = FRandomPointCountEdit->text();
    input.LengthWidthRatio = FRandomRatioEdit->text();
    input.FixHeight = FRandomFixHeightCheck->isChecked();
    input.IntermediatePacking = FRandomIntermediatePackingCheck->isChecked();
    input.MaxSideFactor = FRandomMaxSideFactorEdit->text();
    input.BlankWithinSheetFormat = FRandomBlankWithinSheetCheck->isChecked();
    FRandomTransport->Read(input);

    const TRandomParametersPageResult result = CheckRandomParametersPage(input);
    const bool stored = ApplyRandomParametersPage(result, Session());
    if (!stored && ShowMessages)
        ShowInformation(window(), Translate(result.Message));
    return stored;
}

} // namespace Quorvik
