#include "ui/widgets/ListSortModel.h"

#include "model/Localization.h"
#include "output/ResultTableModel.h"

namespace Quorvik {

namespace {

enum class ESortKind { Numbers, Text, Empty };

ESortKind KindOf(const QVariant &Value)
{
    switch (Value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::QVariantList:
        return ESortKind::Numbers;
    default:
        return Value.toString().isEmpty() ? ESortKind::Empty : ESortKind::Text;
    }
}

QList<double> NumbersOf(const QVariant &Value)
{
    QList<double> numbers;
    if (Value.typeId() == QMetaType::QVariantList) {
        for (const QVariant &number : Value.toList())
            numbers << number.toDouble();
    } else {
        numbers << Value.toDouble();
    }
    return numbers;
}

} // namespace

TListSortModel::TListSortModel(QObject *Parent) : QSortFilterProxyModel(Parent), FCollator(InterfaceLocale())
{
    FCollator.setNumericMode(true);
    FCollator.setCaseSensitivity(Qt::CaseInsensitive);
    setSortRole(SortRole);
}

int TListSortModel::Compare(const QVariant &Left, const QVariant &Right) const
{
    const ESortKind left = KindOf(Left);
    const ESortKind right = KindOf(Right);
    if (left != right)
        return left < right ? -1 : 1;
    if (left == ESortKind::Empty)
        return 0;
    if (left == ESortKind::Text)
        return FCollator.compare(Left.toString(), Right.toString());
    const QList<double> leftNumbers = NumbersOf(Left);
    const QList<double> rightNumbers = NumbersOf(Right);
    for (qsizetype i = 0; i < std::min(leftNumbers.size(), rightNumbers.size()); ++i)
        if (leftNumbers[i] != rightNumbers[i])
            return leftNumbers[i] < rightNumbers[i] ? -1 : 1;
    return int(leftNumbers.size() - rightNumbers.size());
}

void TListSortModel::sort(int Column, Qt::SortOrder Order)
{
    FCollator.setLocale(InterfaceLocale());
    QSortFilterProxyModel::sort(Column, Order);
}

bool TListSortModel::lessThan(const QModelIndex &Left, const QModelIndex &Right) const
{
    const QVariant left = Left.data(sortRole());
    const QVariant right = Right.data(sortRole());
    // The sort is stable: equal cells keep the model's order.
    return Compare(left.isValid() ? left : Left.data(), right.isValid() ? right : Right.data()) < 0;
}

} // namespace Quorvik
