#include "Json.h"

#include "NumberFormat.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace Quorvik {

TJsonValue TJsonValue::Boolean(bool Value)
{
    TJsonValue v;
    v.FKind = EKind::Boolean;
    v.FBoolean = Value;
    return v;
}

TJsonValue TJsonValue::NumberLiteral(const QString &Literal)
{
    TJsonValue v;
    v.FKind = EKind::Number;
    v.FText = Literal;
    return v;
}

TJsonValue TJsonValue::Number(double Value)
{
    // A value that is not finite has no JSON number; null keeps the text readable.
    return std::isfinite(Value) ? NumberLiteral(FormatGeneral(Value)) : Null();
}

TJsonValue TJsonValue::Integer(qint64 Value)
{
    return NumberLiteral(QString::number(Value));
}

TJsonValue TJsonValue::String(const QString &Value)
{
    TJsonValue v;
    v.FKind = EKind::String;
    v.FText = Value;
    return v;
}

TJsonValue TJsonValue::Array()
{
    TJsonValue v;
    v.FKind = EKind::Array;
    return v;
}

TJsonValue TJsonValue::Object()
{
    TJsonValue v;
    v.FKind = EKind::Object;
    return v;
}

double TJsonValue::AsDouble() const
{
    if (FKind != EKind::Number)
        return 0;
    double value = 0;
    return TryParseInvariantNumber(FText, value) ? value : 0;
}

TJsonValue &TJsonValue::Append(TJsonValue Value)
{
    FItems.push_back(std::move(Value));
    return FItems.back();
}

const TJsonValue *TJsonValue::Find(const QString &Key) const
{
    for (const TMember &member : FMembers)
        if (member.first == Key)
            return &member.second;
    return nullptr;
}

TJsonValue *TJsonValue::Find(const QString &Key)
{
    return const_cast<TJsonValue *>(std::as_const(*this).Find(Key));
}

TJsonValue &TJsonValue::Add(const QString &Key, TJsonValue Value)
{
    FMembers.emplace_back(Key, std::move(Value));
    return FMembers.back().second;
}

namespace {

// The parser hands over a number's text with its decimal point replaced by the one of the C
// library's numeric locale (a comma under ru_RU.UTF-8 once Qt has set the locale from the
// environment). A JSON number has no other character than digits, signs, exponent marks and that
// one point, so whatever else stands in the text is the point and goes back to ".".
QString InvariantNumberToken(const std::string &Token)
{
    QString text;
    text.reserve(static_cast<qsizetype>(Token.size()));
    bool pointWritten = false;
    for (char c : Token) {
        const bool numberChar = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (numberChar) {
            text += QLatin1Char(c);
        } else if (!pointWritten) {
            // A multi-byte point is one character of the text: its further bytes are dropped.
            text += QLatin1Char('.');
            pointWritten = true;
        }
    }
    return text;
}

// Builds the ordered value from the parser's events. Containers under construction live on a
// stack; a finished one is moved into its parent. Nesting is bounded so that a hostile file
// cannot exhaust the stack when the value is later written or freed.
class TJsonBuilder : public nlohmann::json_sax<nlohmann::json>
{
public:
    static constexpr std::size_t MaxDepth = 512;

    bool null() override { return Put(TJsonValue::Null()); }
    bool boolean(bool val) override { return Put(TJsonValue::Boolean(val)); }
    bool number_integer(number_integer_t val) override { return Put(TJsonValue::Integer(val)); }
    bool number_unsigned(number_unsigned_t val) override
    {
        return Put(TJsonValue::NumberLiteral(QString::number(static_cast<qulonglong>(val))));
    }
    bool number_float(number_float_t, const string_t &s) override
    {
        return Put(TJsonValue::NumberLiteral(InvariantNumberToken(s)));
    }
    bool string(string_t &val) override { return Put(TJsonValue::String(QString::fromStdString(val))); }
    bool binary(binary_t &) override { return false; }
    bool start_object(std::size_t) override { return Open(TJsonValue::Object()); }
    bool key(string_t &val) override
    {
        FKeys.back() = QString::fromStdString(val);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(TJsonValue::Array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string &, const nlohmann::detail::exception &ex) override
    {
        FError = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(ex.what())).arg(position);
        return false;
    }

    bool HasResult() const { return FHasResult; }
    TJsonValue TakeResult() { return std::move(FResult); }
    const QString &Error() const { return FError; }

private:
    bool Put(TJsonValue Value)
    {
        if (FStack.empty()) {
            FResult = std::move(Value);
            FHasResult = true;
        } else if (FStack.back().IsObject()) {
            FStack.back().Add(FKeys.back(), std::move(Value));
        } else {
            FStack.back().Append(std::move(Value));
        }
        return true;
    }
    bool Open(TJsonValue Container)
    {
        if (FStack.size() >= MaxDepth) {
            FError = QStringLiteral("JSON nesting too deep");
            return false;
        }
        FStack.push_back(std::move(Container));
        FKeys.emplace_back();
        return true;
    }
    bool Close()
    {
        TJsonValue done = std::move(FStack.back());
        FStack.pop_back();
        FKeys.pop_back();
        return Put(std::move(done));
    }

    std::vector<TJsonValue> FStack;
    std::vector<QString> FKeys;
    TJsonValue FResult;
    bool FHasResult = false;
    QString FError;
};

void AppendQuoted(QByteArray &Out, const QString &Text)
{
    static const char hex[] = "0123456789ABCDEF";
    Out += '"';
    for (const QChar c : Text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '"':
            Out += "\\\"";
            break;
        case '\\':
            Out += "\\\\";
            break;
        case '/':
            Out += "\\/";
            break;
        case '\b':
            Out += "\\b";
            break;
        case '\t':
            Out += "\\t";
            break;
        case '\n':
            Out += "\\n";
            break;
        case '\f':
            Out += "\\f";
            break;
        case '\r':
            Out += "\\r";
            break;
        default:
            if (u < 32 || u > 127) {
                Out += "\\u";
                Out += hex[(u >> 12) & 0xF];
                Out += hex[(u >> 8) & 0xF];
                Out += hex[(u >> 4) & 0xF];
                Out += hex[u & 0xF];
            } else {
                Out += static_cast<char>(u);
            }
        }
    }
    Out += '"';
}

void AppendValue(QByteArray &Out, const TJsonValue &Value)
{
    switch (Value.Kind()) {
    case TJsonValue::EKind::Null:
        Out += "null";
        break;
    case TJsonValue::EKind::Boolean:
        Out += Value.AsBoolean() ? "true" : "false";
        break;
    case TJsonValue::EKind::Number:
        Out += Value.Text().toLatin1();
        break;
    case TJsonValue::EKind::String:
        AppendQuoted(Out, Value.Text());
        break;
    case TJsonValue::EKind::Array: {
        Out += '[';
        bool first = true;
        for (const TJsonValue &item : Value.Items()) {
            if (!first)
                Out += ',';
            first = false;
            AppendValue(Out, item);
        }
        Out += ']';
        break;
    }
    case TJsonValue::EKind::Object: {
        Out += '{';
        bool first = true;
        for (const TJsonValue::TMember &member : Value.Members()) {
            if (!first)
                Out += ',';
            first = false;
            AppendQuoted(Out, member.first);
            Out += ':';
            AppendValue(Out, member.second);
        }
        Out += '}';
        break;
    }
    }
}

} // namespace

bool ParseJson(const QByteArray &Utf8, TJsonValue &Value, QString *Error)
{
    TJsonBuilder builder;
    const bool ok = nlohmann::json::sax_parse(Utf8.constBegin(), Utf8.constEnd(), &builder);
    if (!ok || !builder.HasResult()) {
        if (Error)
            *Error = builder.Error();
        return false;
    }
    Value = builder.TakeResult();
    return true;
}

bool ParseJson(const QString &Text, TJsonValue &Value, QString *Error)
{
    return ParseJson(Text.toUtf8(), Value, Error);
}

QByteArray WriteJson(const TJsonValue &Value)
{
    QByteArray out;
    AppendValue(out, Value);
    return out;
}

QByteArray JsonQuote(const QString &Text)
{
    QByteArray out;
    AppendQuoted(out, Text);
    return out;
}

} // namespace Quorvik
