#include "ResultNames.h"

#include "model/Localization.h"

#include <QRegularExpression>

namespace Quorvik {

QString StandardNameText(const QString &StoredName)
{
    // The form the standard search writes: the standard's code and the size's number.
    static const QRegularExpression standardSize(QStringLiteral("^ГОСТ (.+) / № (.+)$"));
    const QRegularExpressionMatch match = standardSize.match(StoredName);
    if (match.hasMatch())
        return TranslateFormat(QStringLiteral("ГОСТ %s / № %s"), {match.captured(1), match.captured(2)});
    if (StoredName == QStringLiteral("Нет подходящего ящика") || StoredName == QStringLiteral("Нестандартный ящик"))
        return Translate(StoredName);
    return StoredName;
}

} // namespace Quorvik
