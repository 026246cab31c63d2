#include "MessageFormat.h"

#include "NumberFormat.h"

namespace Quorvik {

namespace {
QString ArgumentText(QChar Conversion, const QVariant &Value)
{
    const bool isReal = Value.typeId() == QMetaType::Double;
    switch (Conversion.unicode()) {
    case 'd':
        return QString::number(isReal ? static_cast<qint64>(RoundHalfEven(Value.toDouble())) : Value.toLongLong());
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
        } else if ((conversion == QLatin1Char('s') || conversion == QLatin1Char('d') || conversion == QLatin1Char('g'))
                   && next < Args.size()) {
            result += ArgumentText(conversion, Args[next++].Value());
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

QString FormatMessage(const QString &Template, std::initializer_list<TFormatArg> Args)
{
    return FormatMessage(Template, QList<TFormatArg>(Args));
}

} // namespace Quorvik
