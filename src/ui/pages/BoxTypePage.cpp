#include "ui/pages/BoxTypePage.h"

#include "data/BoxTypeCatalog.h"
#include "model/Localization.h"
#include "model/MessageFormat.h"
#include "model/QuorvikError.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PageControls.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <algorithm>

namespace Quorvik {

namespace {

// Columns of the box-type list.
constexpr int LengthColumn = 3;
constexpr int WidthColumn = 4;

bool SameCode(const QString &Left, const QString &Right)
{
    return Left.compare(Right, Qt::CaseInsensitive) == 0;
}

QString ChosenBoxTypeText(const TBoxTypeSnapshot *BoxType)
{
    if (!BoxType)
        return Translate(QStringLiteral("Тип ящика не выбран"));
    return TranslateFormat(QStringLiteral("Выбран тип: FEFCO %s — %s"), {BoxType->Code, BoxType->Name});
}

} // namespace

TBoxTypePage::TBoxTypePage(IWizardShell &Shell, QWidget *Parent)
    : TWizardPage(Shell, wsBoxType, "FBoxTypePanel", Parent)
{
    QWidget *page = this;
    FChosenBoxTypeLabel = NewHeading(page, QStringLiteral("Тип ящика не выбран"), QRect(26, 16, 720, 28), 12, Qt::white,
                                     "FChosenBoxTypeLabel");
    FBoxTypeList = NewListView(page, "FBoxTypeList",
                               {{QStringLiteral("FEFCO"), 72},
                                {QStringLiteral("Название"), 175},
                                {QStringLiteral("Семейство"), 105},
                                {QStringLiteral("Длина заготовки"), 150},
                                {QStringLiteral("Ширина заготовки"), 150}},
                               QRect(26, 52, 400, 400));
    FBoxTypePreview = new QLabel(page);
    FBoxTypePreview->setObjectName(QStringLiteral("FBoxTypePreview"));
    FBoxTypePreview->setAlignment(Qt::AlignCenter);
    FBoxTypePreview->setGeometry(0, 52, 300, 210);
    FBoxTypeDetailsLabel = NewLabel(page, QString(), QRect(0, 278, 300, 125), "FBoxTypeDetailsLabel");
    SetWordWrap(FBoxTypeDetailsLabel);
    FChooseBoxTypeButton =
        NewButton(page, "FChooseBoxTypeButton", QStringLiteral("Выбрать тип"), QRect(0, 416, 150, 36));

    connect(FBoxTypeList, &TListView::ItemSelected, this, &TBoxTypePage::BoxTypeSelected);
    // The button and a double click choose with messages; a change of the task is saved at once.
    const auto chooseWithMessages = [this] {
        if (ApplyBoxTypeChoice(true))
            FShell.AutosaveAfterChange();
    };
    connect(FBoxTypeList, &TListView::ItemDoubleClicked, this, chooseWithMessages);
    connect(FChooseBoxTypeButton, &QPushButton::clicked, this, chooseWithMessages);
}

void TBoxTypePage::LayoutPage(const TPageSizes &Sizes)
{
    FChosenBoxTypeLabel->setGeometry(26, 16, Sizes.M, 28);
    FBoxTypeList->setGeometry(26, 52, Sizes.W - 380, std::max(MinimumListHeight, Sizes.H - 68));
    // On a low page the preview gives up height first, so that the details and the button stay in
    // view.
    const int previewHeight = std::clamp(Sizes.H - 258, 120, 210);
    FBoxTypePreview->setGeometry(Sizes.W - 330, 52, 300, previewHeight);
    FBoxTypeDetailsLabel->move(Sizes.W - 330, 52 + previewHeight + 16);
    FChooseBoxTypeButton->move(Sizes.W - 330, FBoxTypeDetailsLabel->geometry().bottom() + 1 + 13);
    ShowPreview();
}

void TBoxTypePage::FillBoxTypeList()
{
    FBoxTypeList->setUpdatesEnabled(false);
    FBoxTypeList->Clear();
    FLoadedBoxTypes.clear();
    FPreviewPicture = QPixmap();
    ShowPreview();
    FBoxTypeDetailsLabel->clear();
    FBoxTypeList->setUpdatesEnabled(true);

    const QString path = BoxTypeCatalogPath();
    if (!QFileInfo::exists(path))
        throw EQuorvikError(
            FormatMessage(QStringLiteral("Не найден каталог типов ящиков:%s%s"), {QStringLiteral("\n"), path}));

    const TBoxTypeSnapshot *chosen = Session().BoxType();
    FBoxTypeList->setUpdatesEnabled(false);
    for (TBoxTypeCatalogEntry &entry : LoadBoxTypeCatalog(path)) {
        TBoxTypeSnapshot *boxType = entry.BoxType.get();
        FLoadedBoxTypes.push_back(std::move(entry.BoxType));
        QTreeWidgetItem *item = FBoxTypeList->AddItem(
            {boxType->Code, boxType->Name, boxType->Classification, entry.LengthFormula, entry.WidthFormula}, -1,
            TListView::ObjectData(boxType));
        if (chosen && SameCode(chosen->Code, boxType->Code))
            FBoxTypeList->SetSelected(item);
    }
    if (!FBoxTypeList->Selected() && FBoxTypeList->Count() > 0) {
        const int position = std::clamp(FShell.PreferredBoxTypePosition() - 1, 0, FBoxTypeList->Count() - 1);
        FBoxTypeList->SetSelected(FBoxTypeList->Item(position));
    }
    FBoxTypeList->setUpdatesEnabled(true);
}

void TBoxTypePage::Fill()
{
    try {
        FillBoxTypeList();
        FChosenBoxTypeLabel->setText(ChosenBoxTypeText(Session().BoxType()));
    } catch (const std::exception &Error) {
        FChosenBoxTypeLabel->setText(Translate(QStringLiteral("Каталог типов ящиков недоступен")));
        ShowError(window(), ErrorText(Error));
    }
}

void TBoxTypePage::BoxTypeSelected(QTreeWidgetItem *Item)
{
    const TBoxTypeSnapshot *boxType = FBoxTypeList->ItemObject<TBoxTypeSnapshot>(Item);
    if (!boxType)
        return;

    const QString previewPath = BoxTypePreviewPath(boxType->Code);
    FPreviewPicture = QPixmap();
    if (!previewPath.isEmpty() && QFileInfo::exists(previewPath))
        FPreviewPicture.load(previewPath);
    ShowPreview();

    const QString lineBreak = QStringLiteral("\n");
    FBoxTypeDetailsLabel->setText(TranslateFormat(QStringLiteral("%s%s%s%sДлина заготовки: %s%sШирина заготовки: %s"),
                                                  {boxType->Name, lineBreak, boxType->Classification, lineBreak,
                                                   Item->text(LengthColumn), lineBreak, Item->text(WidthColumn)}));
}

void TBoxTypePage::ShowPreview()
{
    if (FPreviewPicture.isNull())
        FBoxTypePreview->clear();
    else
        FBoxTypePreview->setPixmap(
            FPreviewPicture.scaled(FBoxTypePreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool TBoxTypePage::ApplyBoxTypeChoice(bool ShowMessages)
{
    const TBoxTypeSnapshot *selected = FBoxTypeList->ItemObject<TBoxTypeSnapshot>(FBoxTypeList->Selected());
    if (!selected) {
        if (ShowMessages)
            ShowInformation(window(), Translate(QStringLiteral("Выберите тип ящика.")));
        return false;
    }
    const TBoxTypeSnapshot *current = Session().BoxType();
    if (!current || !SameCode(current->Code, selected->Code)) {
        // The session keeps a copy of its own: a later change of the catalogue leaves the task as it is.
        auto boxType = std::make_unique<TBoxTypeSnapshot>();
        boxType->Id = selected->Id;
        boxType->Code = selected->Code;
        boxType->Name = selected->Name;
        boxType->Classification = selected->Classification;
        boxType->CoefficientsJson = selected->CoefficientsJson;
        boxType->SourceSnapshotJson = selected->SourceSnapshotJson;
        Session().SetBoxType(std::move(boxType));
        Session().MarkModified();
    }
    FChosenBoxTypeLabel->setText(ChosenBoxTypeText(Session().BoxType()));
    return true;
}

} // namespace Quorvik
