#include "ui/widgets/ListView.h"

#include "output/ResultTableModel.h"
#include "ui/widgets/ListExport.h"
#include "ui/widgets/ListSortModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace Quorvik {

namespace {

// The width a caption needs on two lines: split at the blank that leaves the longer half shortest.
int TwoLineWidth(const QFontMetrics &Metrics, const QString &Caption)
{
    int best = Metrics.horizontalAdvance(Caption);
    for (qsizetype at = Caption.indexOf(QLatin1Char(' ')); at > 0; at = Caption.indexOf(QLatin1Char(' '), at + 1))
        best = std::min(best, std::max(Metrics.horizontalAdvance(Caption.left(at)),
                                       Metrics.horizontalAdvance(Caption.mid(at + 1))));
    return best;
}

// Draws the large picture of an item in the icon view; the report view shows no pictures.
class TLargeIconDelegate : public QStyledItemDelegate
{
public:
    TLargeIconDelegate(const QList<QIcon> *Images, const QSize *Size, QObject *Parent)
        : QStyledItemDelegate(Parent), FImages(Images), FSize(Size)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const override
    {
        QStyledItemDelegate::initStyleOption(Option, Index);
        const QVariant image = Index.data(ImageIndexRole);
        const int number = image.isValid() ? image.toInt() : -1;
        if (number >= 0 && number < FImages->size()) {
            Option->icon = FImages->at(number);
            Option->features |= QStyleOptionViewItem::HasDecoration;
            Option->decorationSize = *FSize;
        }
        // A model may caption its rows in the icon view otherwise than in the table.
        const QVariant caption = Index.data(IconCaptionRole);
        if (caption.isValid())
            Option->text = caption.toString();
        Option->features |= QStyleOptionViewItem::WrapText;
        Option->textElideMode = Qt::ElideNone;
    }

private:
    const QList<QIcon> *FImages;
    const QSize *FSize;
};

} // namespace

TListView::TListView(QWidget *Parent, QAbstractItemModel *Model)
    : QStackedWidget(Parent), FTable(nullptr), FIcons(new QListView(this))
{
    if (Model) {
        FTable = new QTreeView(this);
        FSorted = new TListSortModel(this);
        FSorted->setSourceModel(Model);
        FTable->setModel(FSorted);
        // A click on a heading sorts by its column, a second one reverses; until then the rows
        // stand in the model's order.
        FTable->header()->setSortIndicator(-1, Qt::AscendingOrder);
        FTable->setSortingEnabled(true);
    } else {
        FReport = new QTreeWidget(this);
        FTable = FReport;
    }
    FTable->setRootIsDecorated(false);
    FTable->setItemsExpandable(false);
    FTable->setUniformRowHeights(true);
    FTable->setSelectionMode(QAbstractItemView::SingleSelection);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTable->setAllColumnsShowFocus(true);
    FTable->header()->setStretchLastSection(false);
    FTable->header()->setSectionsMovable(false);
    FTable->header()->setSectionResizeMode(QHeaderView::Interactive);
    // A caption narrower than its column breaks into lines rather than losing its end.
    FTable->header()->setDefaultAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap));
    FTable->header()->setTextElideMode(Qt::ElideNone);
    FTable->viewport()->installEventFilter(this);
    connect(FTable->header(), &QHeaderView::sectionResized, this, [this] {
        if (!FFittingColumns)
            FUserSizedColumns = true;
    });

    FIcons->setModel(FTable->model());
    FIcons->setSelectionModel(FTable->selectionModel());
    FIcons->setViewMode(QListView::IconMode);
    FIcons->setResizeMode(QListView::Adjust);
    FIcons->setMovement(QListView::Static);
    FIcons->setWrapping(true);
    FIcons->setWordWrap(true);
    FIcons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FIcons->setSelectionMode(QAbstractItemView::SingleSelection);
    FIcons->setIconSize(FLargeImageSize);
    FIcons->setItemDelegate(new TLargeIconDelegate(&FLargeImages, &FLargeImageSize, FIcons));

    addWidget(FTable);
    addWidget(FIcons);
    setCurrentWidget(FTable);

    connect(FTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (FFilling)
            return;
        FReportedRow = SelectedRow();
        emit RowSelected(FReportedRow);
        if (FReport)
            emit ItemSelected(Selected());
    });
    // Among several selected rows the current one is read: a move of the current row alone (Shift
    // with an arrow key) may choose another.
    connect(FTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (FFilling || !FSorted || SelectedRow() == FReportedRow)
            return;
        FReportedRow = SelectedRow();
        emit RowSelected(FReportedRow);
    });
    connect(FTable, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &Index) { emit RowDoubleClicked(ModelRow(Index)); });
    connect(FIcons, &QListView::doubleClicked, this,
            [this](const QModelIndex &Index) { emit RowDoubleClicked(ModelRow(Index)); });
    if (Model) {
        connect(Model, &QAbstractItemModel::modelAboutToBeReset, this, &TListView::KeepColumnWidths);
        connect(Model, &QAbstractItemModel::modelReset, this, &TListView::RestoreColumnWidths);
        ApplyWidths({});
        if (IsResultList())
            for (QAbstractItemView *view :
                 {static_cast<QAbstractItemView *>(FTable), static_cast<QAbstractItemView *>(FIcons)}) {
                view->setSelectionMode(QAbstractItemView::ExtendedSelection);
                view->setContextMenuPolicy(Qt::CustomContextMenu);
                view->installEventFilter(this);
                connect(view, &QWidget::customContextMenuRequested, this,
                        [this, view](const QPoint &Position) { ShowContextMenu(view, Position); });
            }
        return;
    }
    connect(FReport, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *Item, int) { emit ItemClicked(Item); });
    connect(FReport, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *Item, int) { emit ItemDoubleClicked(Item); });
    connect(FIcons, &QListView::clicked, this, [this](const QModelIndex &Index) {
        if (QTreeWidgetItem *item = ItemAt(Index))
            emit ItemClicked(item);
    });
    connect(FIcons, &QListView::doubleClicked, this, [this](const QModelIndex &Index) {
        if (QTreeWidgetItem *item = ItemAt(Index))
            emit ItemDoubleClicked(item);
    });
    connect(FReport, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *Item, int Column) {
        if (!FFilling && FCheckBoxes && Column == 0)
            emit ItemCheckChanged(Item);
    });
}

QStringList TListView::ColumnCaptions() const
{
    QStringList captions;
    const QAbstractItemModel *model = FTable->model();
    for (int i = 0; i < model->columnCount(); ++i)
        captions << model->headerData(i, Qt::Horizontal).toString();
    return captions;
}

void TListView::ApplyWidths(const QList<int> &Widths)
{
    // The widths the model gives, unless others are kept.
    QList<int> given = Widths;
    if (given.isEmpty())
        for (int i = 0; i < FTable->model()->columnCount(); ++i)
            given << FTable->model()->headerData(i, Qt::Horizontal, ColumnWidthRole).toInt();
    FFittingColumns = true;
    for (int i = 0; i < given.size(); ++i)
        FTable->setColumnWidth(i, given[i]);
    FFittingColumns = false;
    if (Widths.isEmpty()) {
        FGivenWidths = given;
        FUserSizedColumns = false;
    }
    ScheduleFitColumns();
}

void TListView::KeepColumnWidths()
{
    FKeptCaptions = ColumnCaptions();
    FKeptWidths.clear();
    for (int i = 0; i < FKeptCaptions.size(); ++i)
        FKeptWidths << FTable->columnWidth(i);
}

void TListView::RestoreColumnWidths()
{
    ApplyWidths(ColumnCaptions() == FKeptCaptions ? FKeptWidths : QList<int>());
}

void TListView::SetColumns(const QList<TColumn> &Columns)
{
    FReport->setColumnCount(int(Columns.size()));
    QStringList captions;
    for (const TColumn &column : Columns)
        captions << column.Caption;
    FReport->setHeaderLabels(captions);
    FFittingColumns = true;
    FGivenWidths.clear();
    for (int i = 0; i < Columns.size(); ++i) {
        FReport->setColumnWidth(i, Columns[i].Width);
        FGivenWidths << Columns[i].Width;
    }
    FFittingColumns = false;
    FUserSizedColumns = false;
    ScheduleFitColumns();
}

bool TListView::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FTable->viewport() && Event->type() == QEvent::Resize)
        ScheduleFitColumns();
    // The views copy only the current cell themselves; a list of results copies its selected rows.
    if ((Watched == FTable || Watched == FIcons) && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(Event)->matches(QKeySequence::Copy)) {
        CopyListRows(*this);
        return true;
    }
    return QStackedWidget::eventFilter(Watched, Event);
}

void TListView::ShowContextMenu(QAbstractItemView *View, const QPoint &Position)
{
    QMenu *menu = NewListExportMenu(*this, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(View->viewport()->mapToGlobal(Position));
}

bool TListView::IsResultList() const
{
    return FSorted && qobject_cast<const TResultTableModel *>(FSorted->sourceModel());
}

TExportTable TListView::ExportRows(bool SelectedOnly) const
{
    const auto *model = FSorted ? qobject_cast<const TResultTableModel *>(FSorted->sourceModel()) : nullptr;
    if (!model)
        return TExportTable();
    std::vector<int> rows;
    const QItemSelectionModel *selection = FTable->selectionModel();
    for (int position = 0; position < FSorted->rowCount(); ++position) {
        const QModelIndex shown = FSorted->index(position, 0);
        if (!SelectedOnly || selection->isRowSelected(position, QModelIndex()))
            rows.push_back(FSorted->mapToSource(shown).row());
    }
    return ExportTable(model->Table(), rows);
}

void TListView::ScheduleFitColumns()
{
    if (FFitScheduled)
        return;
    FFitScheduled = true;
    QTimer::singleShot(0, this, [this] {
        FFitScheduled = false;
        FitColumns();
    });
}

void TListView::FitColumns()
{
    const int count = int(FGivenWidths.size());
    if (FUserSizedColumns || count < 2)
        return;
    const int available = FTable->viewport()->width();
    int given = 0;
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        given += FGivenWidths[i];
        if (FGivenWidths[i] > FGivenWidths[widest])
            widest = i;
    }
    QHeaderView *header = FTable->header();
    const QFontMetrics metrics = header->fontMetrics();
    const QStringList captions = ColumnCaptions();
    // The width a column's caption needs on one line, and on two.
    auto captionWidth = [&](int Column, bool TwoLines) {
        const QString caption = captions.value(Column);
        const int margins = header->sectionSizeHint(Column) - metrics.horizontalAdvance(caption);
        return (TwoLines ? TwoLineWidth(metrics, caption) : metrics.horizontalAdvance(caption)) + margins;
    };
    QList<int> widths = FGivenWidths;
    if (given > available) {
        // What each column needs: its caption (on two lines where need be) and its cells, plus
        // the margins of a cell.
        int others = 0;
        for (int i = 0; i < count; ++i) {
            if (i == widest)
                continue;
            const int needed =
                std::max(captionWidth(i, true), static_cast<const QAbstractItemView *>(FTable)->sizeHintForColumn(i)) +
                4;
            widths[i] = std::min(FGivenWidths[i], needed);
            others += widths[i];
        }
        const int minimum = std::min(FGivenWidths[widest], 80);
        widths[widest] = std::clamp(available - others, minimum, FGivenWidths[widest]);
    }
    FFittingColumns = true;
    bool twoLines = false;
    for (int i = 0; i < count; ++i) {
        if (FTable->columnWidth(i) != widths[i])
            FTable->setColumnWidth(i, widths[i]);
        twoLines = twoLines || widths[i] < captionWidth(i, false);
    }
    FFittingColumns = false;
    // The header takes the height of two lines while a caption is broken.
    header->setMinimumHeight(twoLines ? header->sizeHint().height() + metrics.lineSpacing() : 0);
}

void TListView::SetCheckBoxes(bool Value)
{
    FCheckBoxes = Value;
}

void TListView::SetLargeImages(const QList<QIcon> &Images, const QSize &Size)
{
    FLargeImages = Images;
    FLargeImageSize = Size;
    FIcons->setIconSize(Size);
}

void TListView::SetHideSelection(bool Value)
{
    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(FTable), static_cast<QAbstractItemView *>(FIcons)}) {
        QPalette palette = view->palette();
        if (Value) {
            palette.setColor(QPalette::Inactive, QPalette::Highlight,
                             palette.color(QPalette::Inactive, QPalette::Base));
            palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                             palette.color(QPalette::Inactive, QPalette::Text));
        } else {
            palette.setColor(QPalette::Inactive, QPalette::Highlight,
                             palette.color(QPalette::Active, QPalette::Highlight));
            palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                             palette.color(QPalette::Active, QPalette::HighlightedText));
        }
        view->setPalette(palette);
    }
}

void TListView::SetViewStyle(EViewStyle Style)
{
    FViewStyle = Style;
    setCurrentWidget(Style == vsIcon ? static_cast<QWidget *>(FIcons) : static_cast<QWidget *>(FTable));
}

void TListView::SetIconSpacing(const QSize &Spacing)
{
    FIcons->setGridSize(Spacing);
}

QTreeWidgetItem *TListView::AddItem(const QStringList &Texts, int ImageIndex, const QVariant &Data)
{
    FFilling = true;
    auto *item = new QTreeWidgetItem(FReport, Texts);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                   (FCheckBoxes ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
    if (FCheckBoxes)
        item->setCheckState(0, Qt::Unchecked);
    if (ImageIndex >= 0)
        item->setData(0, ImageIndexRole, ImageIndex);
    item->setData(0, Qt::UserRole, Data);
    FFilling = false;
    ScheduleFitColumns();
    return item;
}

void TListView::Clear()
{
    FFilling = true;
    FReport->clear();
    FFilling = false;
    ScheduleFitColumns();
}

int TListView::ModelRow(const QModelIndex &Index) const
{
    if (!Index.isValid())
        return -1;
    return FSorted ? FSorted->mapToSource(Index).row() : Index.row();
}

QModelIndex TListView::ShownIndex(int Row, int Column) const
{
    if (!FSorted)
        return FTable->model()->index(Row, Column);
    return FSorted->mapFromSource(FSorted->sourceModel()->index(Row, Column));
}

int TListView::Count() const
{
    return FTable->model()->rowCount();
}

QString TListView::Text(int Row, int Column) const
{
    return ShownIndex(Row, Column).data().toString();
}

int TListView::ShownRow(int Position) const
{
    return ModelRow(FTable->model()->index(Position, 0));
}

int TListView::SelectedRow() const
{
    // Of several selected rows, the one clicked last.
    const QItemSelectionModel *selection = FTable->selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isRowSelected(current.row(), current.parent()))
        return ModelRow(current);
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : ModelRow(rows.constFirst());
}

void TListView::SelectRow(int Row)
{
    const QModelIndex index = ShownIndex(Row, 0);
    if (index.isValid()) {
        FTable->setCurrentIndex(index);
        FTable->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        FTable->scrollTo(index);
    } else {
        FTable->clearSelection();
        FTable->setCurrentIndex(QModelIndex());
    }
}

QTreeWidgetItem *TListView::Item(int Index) const
{
    return FReport->topLevelItem(Index);
}

QVariant TListView::ItemData(const QTreeWidgetItem *Item) const
{
    return Item ? Item->data(0, Qt::UserRole) : QVariant();
}

void TListView::SetItemCaption(QTreeWidgetItem *Item, const QString &Caption)
{
    if (!Item)
        return;
    FFilling = true;
    Item->setText(0, Caption);
    FFilling = false;
}

bool TListView::IsChecked(const QTreeWidgetItem *Item) const
{
    return Item && FCheckBoxes && Item->checkState(0) == Qt::Checked;
}

void TListView::SetChecked(QTreeWidgetItem *Item, bool Value)
{
    if (!Item || !FCheckBoxes)
        return;
    FFilling = true;
    Item->setCheckState(0, Value ? Qt::Checked : Qt::Unchecked);
    FFilling = false;
}

QTreeWidgetItem *TListView::Selected() const
{
    const QList<QTreeWidgetItem *> items = FReport->selectedItems();
    return items.isEmpty() ? nullptr : items.constFirst();
}

void TListView::SetSelected(QTreeWidgetItem *Item)
{
    if (Item) {
        FReport->setCurrentItem(Item);
        Item->setSelected(true);
        FReport->scrollToItem(Item);
    } else {
        FReport->clearSelection();
        FReport->setCurrentItem(nullptr);
    }
}

QTreeWidgetItem *TListView::ItemAt(const QModelIndex &Index) const
{
    return Index.isValid() ? FReport->topLevelItem(Index.row()) : nullptr;
}

} // namespace Quorvik
