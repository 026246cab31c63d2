#include "DateTimeFormat.h"

#include <QLocale>

namespace Quorvik {

namespace {
// The time separator of the user's locale, read off its short time format (a colon as a rule).
QString LocaleTimeSeparator()
{
    const QString format = QLocale().timeFormat(QLocale::ShortFormat);
    for (const QChar c : format)
        if (!c.isLetter() && !c.isSpace())
            return QString(c);
    return QStringLiteral(":");
}
} // namespace

QString FormatProjectTimestamp(const QDateTime &Local)
{
    const QString sep = LocaleTimeSeparator();
    return Local.toString(QStringLiteral("yyyy-MM-dd'T'HH")) + sep + Local.toString(QStringLiteral("mm")) + sep +
           Local.toString(QStringLiteral("ss"));
}

QString FormatCompactTimestamp(const QDateTime &Local)
{
    return Local.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString FormatReportDateTime(const QDateTime &Local)
{
    return Local.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString FormatIsoDate(const QDate &Date)
{
    return Date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace Quorvik
