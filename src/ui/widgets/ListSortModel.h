#pragma once
// The order a list over a model shows its rows in, after a click on a column's heading: the cells'
// sort values (SortRole of output/ResultTableModel.h) with numbers compared as numbers (a size by
// its length, then its width, then its height) and texts in the order of the interface's language.
// Numbers come before texts, and cells without a value last. With no column chosen the rows keep
// the model's order.

#include <QCollator>
#include <QSortFilterProxyModel>

namespace Quorvik {

class TListSortModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit TListSortModel(QObject *Parent = nullptr);

    // Negative, zero or positive as the left value goes before, with or after the right one.
    int Compare(const QVariant &Left, const QVariant &Right) const;
    // Sorts in the order of the language in force now.
    void sort(int Column, Qt::SortOrder Order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex &Left, const QModelIndex &Right) const override;

private:
    QCollator FCollator;
};

} // namespace Quorvik
