#include "TransportCatalog.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <cmath>
#include <limits>

namespace Quorvik {

namespace {

// Length × width in millimetres, then the kind of pallet and its standard.
const QStringList &PalletList()
{
    static const QStringList list = {
        QStringLiteral("1200 × 1000 — плоский ГОСТ 9078-84"),
        QStringLiteral("1600 × 1200 — плоский ГОСТ 9078-84"),
        QStringLiteral("1800 × 1200 — плоский ГОСТ 9078-84"),
        QStringLiteral("1240 × 835 — ящичный/стоечный ГОСТ 9570-84"),
        QStringLiteral("1240 × 840 — ящичный/стоечный ГОСТ 9570-84"),
        QStringLiteral("1240 × 1040 — ящичный/стоечный ГОСТ 9570-84"),
        QStringLiteral("1640 × 1240 — ящичный/стоечный ГОСТ 9570-84"),
        QStringLiteral("1840 × 1240 — ящичный/стоечный ГОСТ 9570-84"),
        QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84"),
    };
    return list;
}

// The masses of empty pallets of the list, by length × width, in kg: the wooden flat pallets of
// the EPAL sizes (the Euro pallet 1200 × 800 about 25 kg, the 1200 × 1000 one about 33 kg, as
// EPAL gives them for its EPAL 1 and EPAL 2 pallets). The box and post pallets and the larger flat
// ones differ too much by make to give one figure.
struct TPalletTare
{
    int LengthMm;
    int WidthMm;
    double TareKg;
};
constexpr TPalletTare PalletTares[] = {{1200, 800, 25}, {1200, 1000, 33}};

// The payloads of the ISO freight containers of the list, in kg: the largest gross mass of ISO 668
// for the 20- and 40-foot series 1 containers (30 480 kg) less the usual tare of a steel general
// purpose container (about 2 300 kg for 20 feet, 3 750 kg for 40 feet), as the carriers' tables
// give them: 20 feet about 28 200 kg, 40 feet about 26 700 kg. The other entries (small
// containers, 30-foot ones and road trailers) vary too much by make: no figure.
struct TContainerPayload
{
    int Number;
    double PayloadKg;
};
constexpr TContainerPayload ContainerPayloads[] = {{4, 28200},  {5, 28200}, {12, 28200},
                                                   {13, 28200}, {8, 26700}, {9, 26700}};

// Number, then the inside length × width × height in millimetres. The numbers are those of the
// container catalogue and are not consecutive; №21 and №22 are the same size.
const QStringList &ContainerList()
{
    static const QStringList list = {
        QStringLiteral("№1: 2000 × 1200 × 2200 мм"),   QStringLiteral("№2: 2500 × 1900 × 2150 мм"),
        QStringLiteral("№3: 2500 × 1900 × 2350 мм"),   QStringLiteral("№4: 5850 × 2300 × 2200 мм"),
        QStringLiteral("№5: 5850 × 2300 × 2400 мм"),   QStringLiteral("№8: 11988 × 2330 × 2350 мм"),
        QStringLiteral("№9: 11988 × 2330 × 2197 мм"),  QStringLiteral("№10: 8931 × 2330 × 2350 мм"),
        QStringLiteral("№11: 8931 × 2330 × 2197 мм"),  QStringLiteral("№12: 5867 × 2330 × 2350 мм"),
        QStringLiteral("№13: 5867 × 2330 × 2197 мм"),  QStringLiteral("№14: 2802 × 2330 × 2197 мм"),
        QStringLiteral("№15: 1950 × 2515 × 2128 мм"),  QStringLiteral("№17: 1980 × 1216 × 2128 мм"),
        QStringLiteral("№18: 1980 × 1225 × 2380 мм"),  QStringLiteral("№19: 1720 × 960 × 1820 мм"),
        QStringLiteral("№20: 1070 × 910 × 1520 мм"),   QStringLiteral("№21: 1950 × 2515 × 2310 мм"),
        QStringLiteral("№22: 1950 × 2515 × 2310 мм"),  QStringLiteral("№23: 1950 × 2515 × 2128 мм"),
        QStringLiteral("№24: 1980 × 1225 × 2380 мм"),  QStringLiteral("№25: 1980 × 1225 × 2128 мм"),
        QStringLiteral("№38: 3056 × 1943 × 1450 мм"),  QStringLiteral("№39: 13800 × 2600 × 2700 мм"),
        QStringLiteral("№56: 13200 × 2500 × 2300 мм"), QStringLiteral("№64: 13400 × 2400 × 2500 мм"),
    };
    return list;
}

bool IsAsciiDigit(QChar C)
{
    return C >= QLatin1Char('0') && C <= QLatin1Char('9');
}

// What may stand between the numbers of a size text such as "1200 × 800 × 144".
bool IsSizeSeparator(QChar C)
{
    return C.isSpace() || C == QChar(0x00D7) || C == QLatin1Char('x') || C == QLatin1Char('X') || C == QLatin1Char('*');
}

// Where a run of ASCII digits starts and where it ends (one past its last digit).
struct TDigitRun
{
    qsizetype Start = 0;
    qsizetype End = 0;
};

// The first MaxCount numbers of a pallet text: only ASCII digits make up numbers; "×", letters,
// the decimal separators and every other character separate them.
QList<TDigitRun> DigitRuns(const QString &Text, qsizetype MaxCount)
{
    QList<TDigitRun> runs;
    qsizetype i = 0;
    while (i < Text.size() && runs.size() < MaxCount) {
        if (!IsAsciiDigit(Text[i])) {
            ++i;
            continue;
        }
        TDigitRun run;
        run.Start = i;
        while (i < Text.size() && IsAsciiDigit(Text[i]))
            ++i;
        run.End = i;
        runs.append(run);
    }
    return runs;
}

} // namespace

void FillTransportLists(QStringList *PalletItems, QStringList *ContainerItems)
{
    if (PalletItems)
        *PalletItems = PalletList();
    if (ContainerItems)
        *ContainerItems = ContainerList();
}

std::unique_ptr<TPalletDimensions> ParsePalletEntry(const QString &Text, double HeightMm)
{
    const QList<TDigitRun> runs = DigitRuns(Text, 2);
    std::array<int, 2> numbers{};
    for (qsizetype i = 0; i < runs.size(); ++i) {
        bool ok = false;
        numbers[static_cast<std::size_t>(i)] = Text.mid(runs[i].Start, runs[i].End - runs[i].Start).toInt(&ok);
        if (!ok)
            return nullptr;
    }
    if (runs.size() != 2 || numbers[0] <= 0 || numbers[1] <= 0 || !(HeightMm > 150))
        return nullptr;
    auto pallet = std::make_unique<TPalletDimensions>();
    pallet->LengthMm = numbers[0];
    pallet->WidthMm = numbers[1];
    pallet->HeightMm = HeightMm;
    pallet->IncludePallet = true;
    return pallet;
}

double PalletDeckHeightMm(const QString &Text)
{
    const QList<TDigitRun> runs = DigitRuns(Text, 3);
    if (runs.size() != 3)
        return DefaultPalletDeckHeightMm;
    for (qsizetype i = runs[1].End; i < runs[2].Start; ++i)
        if (!IsSizeSeparator(Text[i]))
            return DefaultPalletDeckHeightMm;
    // A fraction after "." or "," belongs to the height ("1200 × 800 × 144,5"), and so does an
    // exponent ("1200 × 800 × 1e308" is that high, not 1 mm).
    qsizetype end = runs[2].End;
    const auto digitsFrom = [&Text](qsizetype At) {
        qsizetype after = At;
        while (after < Text.size() && IsAsciiDigit(Text[after]))
            ++after;
        return after;
    };
    if (end + 1 < Text.size() && (Text[end] == QLatin1Char('.') || Text[end] == QLatin1Char(',')) &&
        IsAsciiDigit(Text[end + 1]))
        end = digitsFrom(end + 1);
    if (end + 1 < Text.size() && (Text[end] == QLatin1Char('e') || Text[end] == QLatin1Char('E'))) {
        const qsizetype sign = Text[end + 1] == QLatin1Char('+') || Text[end + 1] == QLatin1Char('-') ? 1 : 0;
        if (end + 1 + sign < Text.size() && IsAsciiDigit(Text[end + 1 + sign]))
            end = digitsFrom(end + 1 + sign);
    }
    QString number = Text.mid(runs[2].Start, end - runs[2].Start);
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double deck = number.toDouble(&ok);
    if (ok && std::isfinite(deck))
        return deck;
    // Beyond the range of the reals: below it a deck of 0, above it one higher than any limit (not
    // the default one).
    return number.contains(QLatin1String("e-"), Qt::CaseInsensitive) ? 0.0 : std::numeric_limits<double>::infinity();
}

TJsonValue PalletDimensionsJson(const TPalletDimensions &Pallet)
{
    TJsonValue object = TJsonValue::Object();
    object.Add(QStringLiteral("length"), TJsonValue::Integer(Pallet.LengthMm));
    object.Add(QStringLiteral("width"), TJsonValue::Integer(Pallet.WidthMm));
    object.Add(QStringLiteral("height"), TJsonValue::Number(Pallet.HeightMm));
    object.Add(QStringLiteral("include_pallet"), TJsonValue::Boolean(Pallet.IncludePallet));
    return object;
}

double PalletTareKg(const QString &PalletText)
{
    const auto pallet = ParsePalletEntry(PalletText, DefaultMaxPalletHeightMm);
    if (pallet)
        for (const TPalletTare &tare : PalletTares)
            if (tare.LengthMm == pallet->LengthMm && tare.WidthMm == pallet->WidthMm)
                return tare.TareKg;
    return DefaultPalletTareKg;
}

double ContainerPayloadKg(const QString &ContainerText)
{
    static const QRegularExpression numberPattern(QStringLiteral("^\\s*№\\s*(\\d+)\\s*(?::|$)"));
    const QRegularExpressionMatch match = numberPattern.match(ContainerText);
    if (!match.hasMatch())
        return 0;
    const int number = match.captured(1).toInt();
    for (const TContainerPayload &payload : ContainerPayloads)
        if (payload.Number == number)
            return payload.PayloadKg;
    return 0;
}

QString PalletDisplayText(const QString &StoredText)
{
    // Any valid stack height compares the sizes.
    const auto stored = ParsePalletEntry(StoredText, DefaultMaxPalletHeightMm);
    if (!stored)
        return StoredText;
    const QByteArray storedJson = WriteJson(PalletDimensionsJson(*stored));
    for (const QString &entry : PalletList()) {
        const auto listed = ParsePalletEntry(entry, DefaultMaxPalletHeightMm);
        if (listed && WriteJson(PalletDimensionsJson(*listed)) == storedJson)
            return entry;
    }
    return StoredText;
}

QString JsonArrayDisplayText(const QString &JsonText)
{
    TJsonValue array;
    if (!ParseJson(JsonText, array) || !array.IsArray())
        return QString();
    QStringList texts;
    for (const TJsonValue &item : array.Items())
        texts.append(item.Text());
    return texts.join(QStringLiteral(", "));
}

QString ListTextToJsonArray(const QString &Text)
{
    QString text = Text;
    text.replace(QLatin1Char(';'), QLatin1Char(','));
    TJsonValue array = TJsonValue::Array();
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            array.Append(TJsonValue::String(trimmed));
    }
    return QString::fromUtf8(WriteJson(array));
}

} // namespace Quorvik
