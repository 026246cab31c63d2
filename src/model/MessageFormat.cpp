#include "MessageFormat.h"

#include "NumberFormat.h"

#include <QStringList>
#include <cmath>

namespace Quorvik {

namespace {
QString ArgumentText(QChar Conversion, const QVariant &Value)
{
    const bool isReal = Value.typeId() == QMetaType::Double;
    switch (Conversion.unicode()) {
    case 'd': {
        if (!isReal)
            return QString::number(Value.toLongLong());
        // A real beyond the 64-bit integers (or not finite) is written as a number in full.
        const double rounded = RoundHalfEven(Value.toDouble());
        if (!(std::fabs(rounded) < 9e18))
            return FormatGeneralLocal(rounded);
        return QString::number(static_cast<qint64>(rounded));
    }
    case 'g':
        return FormatGeneralLocal(Value.toDouble());
    default: // 's'
        return isReal ? FormatGeneralLocal(Value.toDouble()) : Value.toString();
    }
}
} // namespace

QString FormatMessage(const QString &Template, const QList<TFormatArg> &Args)
{
    QString result;
    result.reserve(Template.size() + 16);
    qsizetype next = 0;
    for (qsizetype i = 0; i < Template.size(); ++i) {
        const QChar c = Template[i];
        if (c != QLatin1Char('%') || i + 1 >= Template.size()) {
            result += c;
            continue;
        }
        const QChar conversion = Template[i + 1];
        if (conversion == QLatin1Char('%')) {
            result += QLatin1Char('%');
            ++i;
        } else if ((conversion == QLatin1Char('s') || conversion == QLatin1Char('d') ||
                    conversion == QLatin1Char('g')) &&
                   next < Args.size()) {
            result += ArgumentText(conversion, Args[next++].Value());
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

namespace {

// The position (0, 1, 2) of the form for N among Count forms.
int PluralFormIndex(qint64 N, qsizetype Count)
{
    const qint64 n = N < 0 ? -N : N;
    if (Count == 2)
        return n == 1 ? 0 : 1;
    if (n % 10 == 1 && n % 100 != 11)
        return 0;
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
        return 1;
    return 2;
}

qint64 WholeNumber(const QVariant &Value)
{
    if (Value.typeId() != QMetaType::Double)
        return Value.toLongLong();
    const double rounded = RoundHalfEven(Value.toDouble());
    return std::fabs(rounded) < 9e18 ? static_cast<qint64>(rounded) : 0;
}

} // namespace

QString ChoosePluralForms(const QString &Template, const QList<TFormatArg> &Args)
{
    QString result;
    result.reserve(Template.size());
    qsizetype next = 0;       // the argument of the next placeholder
    qsizetype lastWhole = -1; // the argument of the last placeholder when that is a "%d"
    for (qsizetype i = 0; i < Template.size(); ++i) {
        const QChar c = Template[i];
        if (c == QLatin1Char('%') && i + 1 < Template.size()) {
            const QChar conversion = Template[i + 1];
            const bool argument =
                conversion == QLatin1Char('s') || conversion == QLatin1Char('d') || conversion == QLatin1Char('g');
            if (argument) {
                lastWhole = conversion == QLatin1Char('d') ? next : -1;
                ++next;
            }
            if (argument || conversion == QLatin1Char('%')) {
                result += c;
                result += conversion;
                ++i;
                continue;
            }
        }
        if (c == QLatin1Char('{') && lastWhole >= 0 && lastWhole < Args.size()) {
            const qsizetype close = Template.indexOf(QLatin1Char('}'), i + 1);
            const QString inside = close < 0 ? QString() : Template.mid(i + 1, close - i - 1);
            const QStringList forms = inside.split(QLatin1Char('|'));
            if (close >= 0 && (forms.size() == 2 || forms.size() == 3) && !inside.contains(QLatin1Char('{')) &&
                !inside.contains(QLatin1Char('%'))) {
                result += forms[PluralFormIndex(WholeNumber(Args[lastWhole].Value()), forms.size())];
                i = close;
                continue;
            }
        }
        result += c;
    }
    return result;
}

QString TemplatePlaceholders(const QString &Template)
{
    QString letters;
    for (qsizetype i = 0; i + 1 < Template.size(); ++i) {
        if (Template[i] != QLatin1Char('%'))
            continue;
        const QChar conversion = Template[i + 1];
        if (conversion == QLatin1Char('s') || conversion == QLatin1Char('d') || conversion == QLatin1Char('g')) {
            letters += conversion;
            ++i;
        } else if (conversion == QLatin1Char('%')) {
            ++i;
        }
    }
    return letters;
}

QString FormatMessage(const QString &Template, std::initializer_list<TFormatArg> Args)
{
    return FormatMessage(Template, QList<TFormatArg>(Args));
}

} // namespace Quorvik
