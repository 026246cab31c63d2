#pragma once
// A list view that shows its rows either as a table with columns (report view) or as large
// icons with wrapped captions (icon view), like the product lists of the wizard. Both views
// show the same items and share one selection; the caption of an item is the text of its first
// column, and its check box and large icon belong to the first column too.
//
// The list holds its own items (AddItem and the item functions), or shows the rows of a model
// given when it is made (the result lists, output/ResultTableModel.h): the model then gives the
// column captions, the widths the columns are given, the large pictures' numbers and the captions
// of the icon view, and the list is read by rows (Count, Text, SelectedRow, SelectRow). A click on
// a heading of such a list sorts the rows by the column (ListSortModel.h); the rows the list is
// read by stay the model's rows whatever order they are shown in, so that a sort changes no
// choice.
//
// A list of results (over a result table model) lets several rows be selected, and has a context
// menu that copies the selected rows (also Ctrl+C) and exports the list as it is shown to a CSV file
// or an Excel workbook (ListExport.h). The row the list is read by is then the current one, the
// last row clicked.

#include "output/TableExport.h"

#include <QIcon>
#include <QStackedWidget>
#include <QStringList>
#include <QTreeWidget>

class QAbstractItemModel;
class QListView;
class QTreeView;

namespace Quorvik {

class TListSortModel;

class TListView : public QStackedWidget
{
    Q_OBJECT
public:
    enum EViewStyle { vsReport, vsIcon };
    struct TColumn
    {
        QString Caption;
        int Width = 0;
    };

    explicit TListView(QWidget *Parent = nullptr, QAbstractItemModel *Model = nullptr);

    void SetColumns(const QList<TColumn> &Columns);
    // Items carry check boxes.
    void SetCheckBoxes(bool Value);
    // Large pictures for the icon view, and the size they are shown at.
    void SetLargeImages(const QList<QIcon> &Images, const QSize &Size);
    // The selection stays visible when the list loses the focus (the default).
    void SetHideSelection(bool Value);

    EViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(EViewStyle Style);
    // Distance between icon centres in the icon view.
    void SetIconSpacing(const QSize &Spacing);

    // Rows, in both kinds of list: their number, the text of a cell, and the selected row (-1 for
    // none; selecting -1 clears the selection). Rows are the model's rows.
    int Count() const;
    QString Text(int Row, int Column) const;
    // The row shown at a position from the top.
    int ShownRow(int Position) const;
    int SelectedRow() const;
    void SelectRow(int Row);
    QStringList ColumnCaptions() const;

    // A list of results: its rows as the exports write them, in the order they are shown; only
    // the selected ones when asked. Nothing for a list of other rows.
    bool IsResultList() const;
    TExportTable ExportRows(bool SelectedOnly) const;

    // Items of a list that holds its own. Texts are the caption and the sub-items; ImageIndex
    // points into the large images (-1 for none); Data is what the item carries for its owner.
    QTreeWidgetItem *AddItem(const QStringList &Texts, int ImageIndex = -1, const QVariant &Data = QVariant());
    void Clear();
    QTreeWidgetItem *Item(int Index) const;
    QVariant ItemData(const QTreeWidgetItem *Item) const;
    void SetItemCaption(QTreeWidgetItem *Item, const QString &Caption);
    bool IsChecked(const QTreeWidgetItem *Item) const;
    void SetChecked(QTreeWidgetItem *Item, bool Value);

    QTreeWidgetItem *Selected() const;
    void SetSelected(QTreeWidgetItem *Item);

    // An object an item carries (owned elsewhere), as item data. The data keeps the object's type:
    // asked for another type, an item gives null.
    template <typename T> static QVariant ObjectData(T *Object) { return QVariant::fromValue(Object); }
    template <typename T> T *ItemObject(const QTreeWidgetItem *Item) const
    {
        const QVariant data = ItemData(Item);
        return data.metaType() == QMetaType::fromType<T *>() ? data.value<T *>() : nullptr;
    }

    // Columns that together are wider than the list share its width: every column but the widest
    // keeps the width its caption and cells need (at most the width it was given), and the widest
    // takes the rest, so that the figures stay in view. Once the user has resized a column himself
    // his widths stand.
    void FitColumns();

    // The table of either kind of list; the tree widget of a list that holds its own items (null
    // for a list over a model).
    QTreeView *TableView() const { return FTable; }
    QTreeWidget *ReportView() const { return FReport; }
    QListView *IconView() const { return FIcons; }

signals:
    // A row became the selected one (-1 when the selection was cleared), and a row was double
    // clicked; in both kinds of list.
    void RowSelected(int Row);
    void RowDoubleClicked(int Row);
    // An item became the selected one (null when the selection was cleared).
    void ItemSelected(QTreeWidgetItem *Item);
    void ItemClicked(QTreeWidgetItem *Item);
    void ItemDoubleClicked(QTreeWidgetItem *Item);
    // The user checked or unchecked an item.
    void ItemCheckChanged(QTreeWidgetItem *Item);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ShowContextMenu(QAbstractItemView *View, const QPoint &Position);
    QTreeWidgetItem *ItemAt(const QModelIndex &Index) const;
    // The model's row of a shown cell, and the shown cell of the model's row.
    int ModelRow(const QModelIndex &Index) const;
    QModelIndex ShownIndex(int Row, int Column) const;
    void ScheduleFitColumns();
    void ApplyWidths(const QList<int> &Widths);
    // Before and after the model is reset: the columns keep the widths they had while the captions
    // stay the same, and take the widths the model gives when they change.
    void KeepColumnWidths();
    void RestoreColumnWidths();

    QTreeWidget *FReport = nullptr;
    TListSortModel *FSorted = nullptr;
    QTreeView *FTable;
    QListView *FIcons;
    QList<QIcon> FLargeImages;
    QSize FLargeImageSize{72, 60};
    EViewStyle FViewStyle = vsReport;
    bool FCheckBoxes = false;
    bool FFilling = false;
    // The row last reported as the selected one.
    int FReportedRow = -1;
    // The widths the columns were given, and whether the user has changed one since.
    QList<int> FGivenWidths;
    bool FFittingColumns = false;
    bool FFitScheduled = false;
    bool FUserSizedColumns = false;
    QStringList FKeptCaptions;
    QList<int> FKeptWidths;
};

} // namespace Quorvik
