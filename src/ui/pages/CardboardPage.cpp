#include "ui/pages/CardboardPage.h"

#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "pagelogic/CardboardInput.h"
#include "ui/dialogs/BoardGradesDialog.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/widgets/GroupRows.h"
#include "ui/widgets/PageControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Quorvik {

TCardboardPage::TCardboardPage(IWizardShell &Shell, QWidget *Parent)
    : TWizardPage(Shell, wsCardboard, "FCardboardPanel", Parent)
{
    QWidget *page = this;

    FCardboardPriceGroup =
        NewGroupBox(page, "FCardboardPriceGroup", QStringLiteral("Стоимость и тип картона"), QRect(26, 18, 760, 226));
    QGroupBox *price = FCardboardPriceGroup;
    QLabel *priceLabel = NewGroupLabel(price, QStringLiteral("Стоимость, $/м²"), 20, 28, 185);
    FCardboardPriceEdit = NewEdit(price, "FCardboardPriceEdit", QRect(20, 50, 170, 27));
    QLabel *returnPriceLabel = NewGroupLabel(price, QStringLiteral("Возвратная стоимость, $/м²"), 210, 28, 220);
    FCardboardReturnPriceEdit = NewEdit(price, "FCardboardReturnPriceEdit", QRect(210, 50, 170, 27));
    QLabel *layerCountLabel = NewGroupLabel(price, QStringLiteral("Число слоёв"), 400, 28, 135);
    FLayerCountCombo = NewDropDownList(price, "FLayerCountCombo", LayerCountItems(), QRect(400, 50, 140, 27));
    QLabel *gradeLabel = NewGroupLabel(price, QStringLiteral("Марка картона"), 560, 28, 165);
    FBoardGradeCombo = NewEditableCombo(price, "FBoardGradeCombo", {}, QRect(560, 50, 170, 27));
    FBoardGradeEdit = FBoardGradeCombo->lineEdit();
    FBoardGradeEdit->setObjectName(QStringLiteral("FBoardGradeEdit"));
    QLabel *ectLabel = NewGroupLabel(price, QStringLiteral("ECT, кН/м"), 20, 101, 170);
    FEctEdit = NewEdit(price, "FEctEdit", QRect(20, 123, 170, 27));
    FBoardGradesButton =
        NewButton(price, "FBoardGradesButton", QStringLiteral("Марки картона..."), QRect(210, 121, 170, 30));
    // Room for the longest note on three lines.
    FEctNoteLabel = NewGroupLabel(price, QString(), 400, 101, 330);
    FEctNoteLabel->setObjectName(QStringLiteral("FEctNoteLabel"));
    FEctNoteLabel->setWordWrap(true);
    FEctNoteLabel->setGeometry(400, 101, 330, 50);
    // An empty field shows the usual grammage of the chosen layer count, which is then taken.
    QLabel *grammageLabel = NewGroupLabel(price, QStringLiteral("Масса картона, г/м²"), 20, 162, 170);
    FGrammageEdit = NewEdit(price, "FGrammageEdit", QRect(20, 184, 170, 27));
    FGrammageEdit->setToolTip(Translate(QStringLiteral("Пусто — обычная масса для числа слоёв")));
    FChooseBoardGradeCheck = NewCheckBox(price, "FChooseBoardGradeCheck", QStringLiteral("Подбирать марку картона"),
                                         QRect(210, 186, 240, 24));
    FChooseBoardGradeCheck->setToolTip(
        Translate(QStringLiteral("При загрузке поддона и учёте прочности ящика поиск берёт для каждого размера "
                                 "самую дешёвую марку с ценой из списка марок, ящик из которой выдерживает штабель.")));
    QLabel *priceHint =
        NewGroupLabel(price, QStringLiteral("Стоимость отходов вычитается из стоимости заготовки."), 460, 188, 270);
    FCardboardPriceRows = new TGroupRows(price);
    FCardboardPriceRows->AddRow({{priceLabel, FCardboardPriceEdit},
                                 {returnPriceLabel, FCardboardReturnPriceEdit},
                                 {layerCountLabel, FLayerCountCombo},
                                 {gradeLabel, FBoardGradeCombo}});
    FCardboardPriceRows->AddRow({{ectLabel, FEctEdit}, {FBoardGradesButton}, {FEctNoteLabel}});
    FCardboardPriceRows->AddRow({{grammageLabel, FGrammageEdit}, {FChooseBoardGradeCheck}, {priceHint}});
    FCardboardPriceRows->AllowNarrowing(priceHint, 160);
    FCardboardPriceRows->AllowNarrowing(FEctNoteLabel, 160);

    FFluteProfileGroup =
        NewGroupBox(page, "FFluteProfileGroup", QStringLiteral("Профиль гофры"), QRect(26, 177, 760, 112));
    QGroupBox *flute = FFluteProfileGroup;
    QLabel *profileLabel = NewGroupLabel(flute, QStringLiteral("Профиль"), 20, 28, 120);
    FFluteProfileCombo = NewDropDownList(flute, "FFluteProfileCombo", FluteProfileItems(), QRect(20, 50, 170, 27));
    QLabel *fluteHeightLabel = NewGroupLabel(flute, QStringLiteral("Высота гофра, мм"), 220, 28, 190);
    FFluteHeightEdit = NewEdit(flute, "FFluteHeightEdit", QRect(220, 50, 170, 27));
    // The first letter after "Профили" is the Cyrillic А, as the older program's form wrote it.
    QLabel *fluteHint =
        NewGroupLabel(flute, QStringLiteral("Профили А, B, C, E, F и их высоты взяты из формы MEROLT."), 420, 42, 310);
    FFluteProfileRows = new TGroupRows(flute);
    FFluteProfileRows->AddRow({{profileLabel, FFluteProfileCombo}, {fluteHeightLabel, FFluteHeightEdit}, {fluteHint}});
    FFluteProfileRows->AllowNarrowing(fluteHint, 160);

    FCorrugatorGroup =
        NewGroupBox(page, "FCorrugatorGroup", QStringLiteral("Гофроагрегат и форматы"), QRect(26, 303, 760, 170));
    QGroupBox *corrugator = FCorrugatorGroup;
    QLabel *webWidthLabel = NewGroupLabel(corrugator, QStringLiteral("Ширина рабочего полотна, мм"), 20, 28, 245);
    FCorrugatorWidthEdit = NewEdit(corrugator, "FCorrugatorWidthEdit", QRect(20, 50, 210, 27));
    QLabel *wasteLabel = NewGroupLabel(corrugator, QStringLiteral("Процент брака, %"), 255, 28, 170);
    FWastePercentEdit = NewEdit(corrugator, "FWastePercentEdit", QRect(255, 50, 170, 27));
    QLabel *formatsLabel =
        NewGroupLabel(corrugator, QStringLiteral("Доступные форматы, мм (через запятую)"), 450, 28, 285);
    FSheetFormatsEdit = NewEdit(corrugator, "FSheetFormatsEdit", QRect(450, 50, 280, 27));
    FAutoSelectFormatCheck = NewCheckBox(corrugator, "FAutoSelectFormatCheck",
                                         QStringLiteral("Подбирать оптимальный формат"), QRect(20, 105, 330, 24));
    QLabel *corrugatorHint = NewGroupLabel(
        corrugator, QStringLiteral("Форматы и ширина полотна используются при раскрое заготовки."), 365, 108, 365);
    FCorrugatorRows = new TGroupRows(corrugator);
    FCorrugatorRows->AddRow(
        {{webWidthLabel, FCorrugatorWidthEdit}, {wasteLabel, FWastePercentEdit}, {formatsLabel, FSheetFormatsEdit}});
    FCorrugatorRows->AddRow({{FAutoSelectFormatCheck}, {corrugatorHint}});
    FCorrugatorRows->AllowNarrowing(corrugatorHint, 160);

    connect(FFluteProfileCombo, &QComboBox::currentIndexChanged, this, &TCardboardPage::ApplyFluteProfileHeight);
    connect(FBoardGradeCombo, &QComboBox::activated, this, &TCardboardPage::ApplyBoardGradeEct);
    connect(FBoardGradeEdit, &QLineEdit::textChanged, this, &TCardboardPage::ShowStrengthNote);
    connect(FEctEdit, &QLineEdit::textChanged, this, &TCardboardPage::ShowStrengthNote);
    connect(FBoardGradesButton, &QPushButton::clicked, this, &TCardboardPage::EditBoardGrades);
    connect(FLayerCountCombo, &QComboBox::currentIndexChanged, this, &TCardboardPage::ShowUsualGrammage);
    FillBoardGradeList();
}

void TCardboardPage::FillBoardGradeList()
{
    // The list changes, the typed grade stays.
    const QString typed = FBoardGradeEdit->text();
    const QSignalBlocker blocker(FBoardGradeCombo);
    FBoardGradeCombo->clear();
    FBoardGrades = LoadBoardGrades();
    FBoardGradeCombo->addItems(BoardGradeItems(FBoardGrades));
    FBoardGradeCombo->setCurrentIndex(-1);
    FBoardGradeEdit->setText(typed);
    ShowStrengthNote();
}

void TCardboardPage::ApplyBoardGradeEct()
{
    const QString ect = BoardGradeEctText(FBoardGrades, FBoardGradeEdit->text());
    if (!ect.isEmpty())
        FEctEdit->setText(ect);
    ShowStrengthNote();
}

void TCardboardPage::ShowStrengthNote()
{
    const QString grade = FBoardGradeEdit->text().trimmed();
    const QString note = BoardStrengthNote(FBoardGrades, grade, FEctEdit->text());
    FEctNoteLabel->setText(note.contains(QLatin1String("%s")) ? TranslateFormat(note, {grade}) : Translate(note));
}

void TCardboardPage::EditBoardGrades()
{
    if (EditBoardGradesDialog(window()))
        FillBoardGradeList();
}

void TCardboardPage::LayoutPage(const TPageSizes &Sizes)
{
    // The group boxes follow the page's width; on a narrow page their fields take more lines.
    int top = 18;
    for (TGroupRows *rows : {FCardboardPriceRows, FFluteProfileRows, FCorrugatorRows}) {
        rows->Arrange(26, top, Sizes.M);
        top = rows->Group()->geometry().bottom() + 1 + 14;
    }
}

void TCardboardPage::Fill()
{
    if (TakeRefusedInput())
        return;
    const TCardboardPageInput texts = CardboardPageTexts(Session().Cardboard());
    FCardboardPriceEdit->setText(texts.Price);
    FBoardGradeEdit->setText(texts.BoardGrade);
    FCardboardReturnPriceEdit->setText(texts.ReturnPrice);
    FCorrugatorWidthEdit->setText(texts.CorrugatorWidth);
    FWastePercentEdit->setText(texts.WastePercent);
    FFluteHeightEdit->setText(texts.FluteHeight);
    FLayerCountCombo->setCurrentIndex(texts.LayerCountIndex);
    {
        // Showing the stored profile keeps the stored flute height; only the user's choice
        // of another profile puts in the profile's height.
        const QSignalBlocker blocker(FFluteProfileCombo);
        FFluteProfileCombo->setCurrentIndex(FluteProfileComboIndex(Session().Cardboard().FluteProfile));
    }
    FAutoSelectFormatCheck->setChecked(texts.AutoSelectSheetFormat);
    FSheetFormatsEdit->setText(texts.SheetFormats);
    FEctEdit->setText(texts.Ect);
    FGrammageEdit->setText(texts.Grammage);
    FChooseBoardGradeCheck->setChecked(texts.ChooseBoardGrade);
    ShowStrengthNote();
    ShowUsualGrammage();
}

void TCardboardPage::ShowUsualGrammage()
{
    FGrammageEdit->setPlaceholderText(UsualGrammageText(FLayerCountCombo->currentIndex()));
}

void TCardboardPage::ApplyFluteProfileHeight()
{
    // The heights are written with a comma; under settings with another decimal separator the
    // edit shows that one, so that the page can read back what it put in.
    QString height = FluteProfileHeightText(FFluteProfileCombo->currentText());
    if (!height.isEmpty())
        FFluteHeightEdit->setText(height.replace(QLatin1Char(','), LocaleDecimalSeparator()));
}

bool TCardboardPage::Commit(bool ShowMessages)
{
    TCardboardPageInput input;
    input.Price = FCardboardPriceEdit->text();
    input.BoardGrade = FBoardGradeEdit->text();
    input.ReturnPrice = FCardboardReturnPriceEdit->text();
    input.CorrugatorWidth = FCorrugatorWidthEdit->text();
    input.WastePercent = FWastePercentEdit->text();
    input.FluteHeight = FFluteHeightEdit->text();
    input.LayerCountIndex = FLayerCountCombo->currentIndex();
    input.FluteProfile = FFluteProfileCombo->currentIndex() >= 0 ? FFluteProfileCombo->currentText() : QString();
    input.AutoSelectSheetFormat = FAutoSelectFormatCheck->isChecked();
    input.SheetFormats = FSheetFormatsEdit->text();
    input.Ect = FEctEdit->text();
    input.Grammage = FGrammageEdit->text();
    input.ChooseBoardGrade = FChooseBoardGradeCheck->isChecked();

    const TCardboardPageResult result = CheckCardboardPage(input);
    if (!ApplyCardboardPage(result, Session())) {
        if (ShowMessages)
            ShowInformation(window(), Translate(result.Message));
        return false;
    }
    return true;
}

} // namespace Quorvik
