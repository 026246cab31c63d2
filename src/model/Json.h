#pragma once
// A small ordered JSON value shared by every file format of the program. Objects keep their
// pairs in order (lookup finds the first of duplicate keys); numbers keep their literal text.
// Parsing uses a maintained parser; writing is compact and escapes every character outside
// printable ASCII as \uXXXX (upper-case hex), so the text is plain ASCII.

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace Quorvik {

class TJsonValue
{
public:
    enum class EKind { Null, Boolean, Number, String, Array, Object };
    using TMember = std::pair<QString, TJsonValue>;

    TJsonValue() = default;
    static TJsonValue Null() { return {}; }
    static TJsonValue Boolean(bool Value);
    // A number from its literal text ("15.4", "1E-6"), kept as it stands.
    static TJsonValue NumberLiteral(const QString &Literal);
    // A number written in the general format with "." (up to 15 significant digits).
    static TJsonValue Number(double Value);
    static TJsonValue Integer(qint64 Value);
    static TJsonValue String(const QString &Value);
    static TJsonValue Array();
    static TJsonValue Object();

    EKind Kind() const { return FKind; }
    bool IsNull() const { return FKind == EKind::Null; }
    bool IsBoolean() const { return FKind == EKind::Boolean; }
    bool IsNumber() const { return FKind == EKind::Number; }
    bool IsString() const { return FKind == EKind::String; }
    bool IsArray() const { return FKind == EKind::Array; }
    bool IsObject() const { return FKind == EKind::Object; }

    bool AsBoolean() const { return FBoolean; }
    // The text of a string, the literal of a number.
    const QString &Text() const { return FText; }
    // The value of a number (0 for anything else or an unreadable literal).
    double AsDouble() const;

    // Arrays.
    const std::vector<TJsonValue> &Items() const { return FItems; }
    TJsonValue &Append(TJsonValue Value);
    // Objects.
    const std::vector<TMember> &Members() const { return FMembers; }
    // The first member with this exact name, or null when there is none.
    const TJsonValue *Find(const QString &Key) const;
    TJsonValue *Find(const QString &Key);
    // Adds a member at the end (a duplicate name is kept as a second pair).
    TJsonValue &Add(const QString &Key, TJsonValue Value);

private:
    EKind FKind = EKind::Null;
    bool FBoolean = false;
    QString FText;
    std::vector<TJsonValue> FItems;
    std::vector<TMember> FMembers;
};

// Parses standard JSON; false (and Value untouched) when the text is not JSON.
bool ParseJson(const QByteArray &Utf8, TJsonValue &Value, QString *Error = nullptr);
bool ParseJson(const QString &Text, TJsonValue &Value, QString *Error = nullptr);
// Compact JSON text, plain ASCII.
QByteArray WriteJson(const TJsonValue &Value);
// A string literal with its quotes, escaped as WriteJson does.
QByteArray JsonQuote(const QString &Text);

} // namespace Quorvik
