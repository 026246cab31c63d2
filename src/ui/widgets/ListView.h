#pragma once
// A list view that shows its rows either as a table with columns (report view) or as large
// icons with wrapped captions (icon view), like the product lists of the wizard. Both views
// show the same items and share one selection; the caption of an item is the text of its first
// column, and its check box and large icon belong to the first column too.

#include <QIcon>
#include <QStackedWidget>
#include <QStringList>
#include <QTreeWidget>

class QListView;

namespace Quorvik {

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

    explicit TListView(QWidget *Parent = nullptr);

    void SetColumns(const QList<TColumn> &Columns);
    // Keeps the first BaseCount columns and puts Extra after them; a list that already has just
    // these columns keeps them as they are (with the widths the user gave them).
    void SetExtraColumns(int BaseCount, const QList<TColumn> &Extra);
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

    // Items. Texts are the caption and the sub-items; ImageIndex points into the large images
    // (-1 for none); Data is what the item carries for its owner.
    QTreeWidgetItem *AddItem(const QStringList &Texts, int ImageIndex = -1, const QVariant &Data = QVariant());
    void Clear();
    int Count() const;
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

    QTreeWidget *ReportView() const { return FReport; }
    QListView *IconView() const { return FIcons; }

signals:
    // An item became the selected one (null when the selection was cleared).
    void ItemSelected(QTreeWidgetItem *Item);
    void ItemClicked(QTreeWidgetItem *Item);
    void ItemDoubleClicked(QTreeWidgetItem *Item);
    // The user checked or unchecked an item.
    void ItemCheckChanged(QTreeWidgetItem *Item);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QTreeWidgetItem *ItemAt(const QModelIndex &Index) const;
    void ScheduleFitColumns();

    QTreeWidget *FReport;
    QListView *FIcons;
    QList<QIcon> FLargeImages;
    QSize FLargeImageSize{72, 60};
    EViewStyle FViewStyle = vsReport;
    bool FCheckBoxes = false;
    bool FFilling = false;
    // The widths the columns were given, and whether the user has changed one since.
    QList<int> FGivenWidths;
    bool FFittingColumns = false;
    bool FFitScheduled = false;
    bool FUserSizedColumns = false;
};

} // namespace Quorvik
