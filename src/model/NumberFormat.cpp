#include "NumberFormat.h"

#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace Quorvik {

namespace {

// A positive decimal number as digits and the position of the point: value = 0.d1d2… × 10^Point.
struct TDecimal
{
    std::string Digits; // no leading zeros; empty for zero
    int Point = 0;
};

// The value's magnitude rounded to 15 significant digits, trailing zeros dropped.
TDecimal ToDecimal15(double Magnitude)
{
    TDecimal result;
    if (Magnitude == 0 || !std::isfinite(Magnitude))
        return result;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Magnitude, std::chars_format::scientific, 14);
    (void)ec;
    const std::string text(buffer, end); // d.dddddddddddddde±XX
    const auto ePos = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    const int exponent = std::stoi(text.substr(ePos + 1));
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    result.Digits = digits;
    result.Point = exponent + 1;
    return result;
}

// Rounds to the given number of decimals, halves away from zero.
void RoundDecimals(TDecimal &Number, int Decimals)
{
    const int keep = Number.Point + Decimals;
    if (keep >= static_cast<int>(Number.Digits.size()))
        return;
    if (keep < 0) {
        Number.Digits.clear();
        return;
    }
    const bool up = Number.Digits[keep] >= '5';
    Number.Digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && Number.Digits[i] == '9') {
            Number.Digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++Number.Digits[i];
        } else {
            Number.Digits.insert(Number.Digits.begin(), '1');
            ++Number.Point;
        }
    }
    while (!Number.Digits.empty() && Number.Digits.back() == '0')
        Number.Digits.pop_back();
}

QString DigitsAt(const TDecimal &Number, int From, int To) // digits of positions [From, To), zeros outside
{
    QString text;
    for (int i = From; i < To; ++i)
        text +=
            (i >= 0 && i < static_cast<int>(Number.Digits.size())) ? QLatin1Char(Number.Digits[i]) : QLatin1Char('0');
    return text;
}

struct TPictureSection
{
    QString Prefix;
    QString Suffix;
    int MinIntegerDigits = 0;
    int RequiredDecimals = 0;
    int OptionalDecimals = 0;
};

TPictureSection ParseSection(const QString &Text)
{
    TPictureSection section;
    int first = -1;
    int last = -1;
    for (int i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        section.Prefix = Text;
        return section;
    }
    section.Prefix = Text.left(first);
    section.Suffix = Text.mid(last + 1);
    bool afterPoint = false;
    for (int i = first; i <= last; ++i) {
        const QChar c = Text[i];
        if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char('0')) {
            ++(afterPoint ? section.RequiredDecimals : section.MinIntegerDigits);
        } else if (c == QLatin1Char('#') && afterPoint) {
            ++section.OptionalDecimals;
        }
    }
    return section;
}

QString FormatWithSection(const TDecimal &Rounded, const TPictureSection &Section, QChar Separator)
{
    QString integer = Rounded.Point > 0 ? DigitsAt(Rounded, 0, Rounded.Point) : QString();
    while (integer.size() < Section.MinIntegerDigits)
        integer.prepend(QLatin1Char('0'));
    const int decimals = Section.RequiredDecimals + Section.OptionalDecimals;
    QString fraction = DigitsAt(Rounded, Rounded.Point, Rounded.Point + decimals);
    while (fraction.size() > Section.RequiredDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString text = Section.Prefix + integer;
    if (!fraction.isEmpty())
        text += Separator + fraction;
    return text + Section.Suffix;
}

const QRegularExpression &InvariantNumberPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    return pattern;
}

} // namespace

QChar LocaleDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

QString FormatGeneral(double Value, QChar DecimalSeparator)
{
    if (std::isnan(Value))
        return QStringLiteral("NAN");
    if (std::isinf(Value))
        return Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const TDecimal number = ToDecimal15(std::fabs(Value));
    if (number.Digits.empty())
        return QStringLiteral("0");
    QString text = Value < 0 ? QStringLiteral("-") : QString();
    const int digitCount = static_cast<int>(number.Digits.size());
    // Fixed notation while the integer part has at most 15 digits and the value is at least 1E-5.
    if (number.Point > 15 || number.Point < -4) {
        text += QLatin1Char(number.Digits[0]);
        if (digitCount > 1)
            text += DecimalSeparator + DigitsAt(number, 1, digitCount);
        return text + QLatin1Char('E') + QString::number(number.Point - 1);
    }
    if (number.Point <= 0) {
        text += QLatin1Char('0');
        text += DecimalSeparator;
        return text + DigitsAt(number, number.Point, digitCount);
    }
    text += DigitsAt(number, 0, number.Point);
    if (digitCount > number.Point)
        text += DecimalSeparator + DigitsAt(number, number.Point, digitCount);
    return text;
}

QString FormatGeneralLocal(double Value)
{
    return FormatGeneral(Value, LocaleDecimalSeparator());
}

QString FormatPicture(double Value, const QString &Picture, QChar DecimalSeparator)
{
    const QStringList texts = Picture.split(QLatin1Char(';'));
    const TPictureSection positive = ParseSection(texts.value(0));
    const bool hasNegative = texts.size() >= 2 && !texts[1].isEmpty();
    const bool hasZero = texts.size() >= 3 && !texts[2].isEmpty();
    const bool negative = Value < 0;
    const TPictureSection &chosen = (negative && hasNegative) ? ParseSection(texts[1]) : positive;
    TPictureSection section = chosen;

    TDecimal rounded = ToDecimal15(std::fabs(Value));
    RoundDecimals(rounded, section.RequiredDecimals + section.OptionalDecimals);
    if (rounded.Digits.empty()) {
        if (hasZero)
            return FormatWithSection(rounded, ParseSection(texts[2]), DecimalSeparator);
        return FormatWithSection(rounded, positive, DecimalSeparator);
    }
    QString text = FormatWithSection(rounded, section, DecimalSeparator);
    if (negative && !hasNegative)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString FormatPictureLocal(double Value, const QString &Picture)
{
    return FormatPicture(Value, Picture, LocaleDecimalSeparator());
}

bool TryParseInvariantNumber(const QString &Text, double &Value)
{
    const QString trimmed = Text.trimmed();
    if (!InvariantNumberPattern().match(trimmed).hasMatch())
        return false;
    bool ok = false;
    const double parsed = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    Value = parsed;
    return true;
}

bool TryParseLocalNumber(const QString &Text, double &Value)
{
    const QChar separator = LocaleDecimalSeparator();
    QString text = Text.trimmed();
    if (separator != QLatin1Char('.')) {
        if (text.contains(QLatin1Char('.')))
            return false;
        text.replace(separator, QLatin1Char('.'));
    }
    return TryParseInvariantNumber(text, Value);
}

namespace {

bool AnyDecimalMarkOn = false;

// The typed text without its group blanks and with "." for its mark; empty when the blanks do not
// part groups of three digits or there is more than one mark.
QString UngroupTyped(const QString &Text)
{
    static const QRegularExpression grouped(
        QStringLiteral(R"(^([+-]?)(\d{1,3}(?:[ \x{00A0}\x{202F}]\d{3})+)([.,]\d*)?$)"));
    static const QRegularExpression blanks(QStringLiteral(R"([ \x{00A0}\x{202F}])"));
    QString text = Text.trimmed();
    if (text.contains(blanks)) {
        if (!grouped.match(text).hasMatch())
            return QString();
        text.remove(blanks);
    }
    if (text.count(QLatin1Char(',')) + text.count(QLatin1Char('.')) > 1)
        return QString();
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

bool TryParseTypedNumber(const QString &Text, double &Value)
{
    return TryParseInvariantNumber(UngroupTyped(Text), Value);
}

bool TryParseTypedInteger(const QString &Text, int &Value)
{
    const QString text = UngroupTyped(Text);
    return !text.contains(QLatin1Char('.')) && TryParseInteger(text, Value);
}

void SetAnyDecimalMark(bool On)
{
    AnyDecimalMarkOn = On;
}

bool AnyDecimalMark()
{
    return AnyDecimalMarkOn;
}

bool TryParseFieldNumber(const QString &Text, double &Value)
{
    return AnyDecimalMarkOn ? TryParseTypedNumber(Text, Value) : TryParseLocalNumber(Text, Value);
}

bool TryParseFieldInteger(const QString &Text, int &Value)
{
    return AnyDecimalMarkOn ? TryParseTypedInteger(Text, Value) : TryParseInteger(Text, Value);
}

bool TryParseInteger(const QString &Text, int &Value)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[+-]?\d+$)"));
    const QString trimmed = Text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return false;
    bool ok = false;
    const int parsed = trimmed.toInt(&ok);
    if (!ok)
        return false;
    Value = parsed;
    return true;
}

double RoundHalfEven(double Value)
{
    if (!std::isfinite(Value))
        return Value;
    const double nearest = std::round(Value); // halves away from zero
    if (std::fabs(Value - std::trunc(Value)) == 0.5)
        return 2.0 * std::round(Value / 2.0);
    return nearest;
}

int RoundHalfEvenToInt(double Value)
{
    const double rounded = RoundHalfEven(Value);
    if (std::isnan(rounded))
        return 0;
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

void UseInvariantCNumbers()
{
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace Quorvik
