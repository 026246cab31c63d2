#include "LayoutSnapshot.h"

#include "model/NumberFormat.h"

#include <QStringList>

namespace Quorvik {

namespace {
const QString &ProductIdsMarker()
{
    static const QString marker = QStringLiteral("\"productIds\":\"");
    return marker;
}
} // namespace

bool IsNoSuitableBoxResult(const TBoxResult *Result)
{
    return Result && Result->Id.compare(QLatin1String(NoSuitableBoxId), Qt::CaseInsensitive) == 0;
}

QString LayoutSnapshotText(const QString &Method, const QString &ProductIdsText)
{
    return QStringLiteral("{\"method\":\"") + Method + QStringLiteral("\",\"productIds\":\"") + ProductIdsText +
           QStringLiteral("\"}");
}

QString JoinProductIds(const std::vector<int> &Ids)
{
    QStringList parts;
    parts.reserve(static_cast<qsizetype>(Ids.size()));
    for (int id : Ids)
        parts.append(QString::number(id));
    return parts.join(QStringLiteral(", "));
}

QString SnapshotProductIdsText(const QString &LayoutSnapshotJson)
{
    const qsizetype start = LayoutSnapshotJson.indexOf(ProductIdsMarker());
    if (start < 0)
        return QString();
    const qsizetype from = start + ProductIdsMarker().size();
    const qsizetype end = LayoutSnapshotJson.indexOf(QLatin1Char('"'), from);
    return end < 0 ? LayoutSnapshotJson.mid(from) : LayoutSnapshotJson.mid(from, end - from);
}

std::vector<int> GroupProductIds(const TBoxResult *Result)
{
    std::vector<int> ids;
    if (!Result || !Result->LayoutSnapshotJson.contains(ProductIdsMarker()))
        return ids;
    const QStringList parts = SnapshotProductIdsText(Result->LayoutSnapshotJson).split(QLatin1Char(','));
    for (const QString &part : parts) {
        int id = 0;
        if (TryParseInteger(part.trimmed(), id))
            ids.push_back(id);
    }
    return ids;
}

} // namespace Quorvik
