#pragma once
// JSON in and out for the calculator commands: reading typed values from objects and command-line
// arguments, and the batch mode that answers one JSON line per JSON line of standard input.

#include "geometry/Rectangles.h"
#include "model/Json.h"
#include "model/Models.h"
#include "model/QuorvikError.h"

#include <functional>

namespace Quorvik {

// Input that a command cannot use; the message names the offending value.
class ECliInputError : public EQuorvikError
{
public:
    using EQuorvikError::EQuorvikError;
};

// Members of an object: an absent member or null gives Default; a value of the wrong kind raises
// ECliInputError. Reals also accept a string with a number written with ".".
double JsonRealMember(const TJsonValue &Object, const char *Key, double Default = 0);
bool JsonBooleanMember(const TJsonValue &Object, const char *Key, bool Default = false);

// A number: a JSON number or a string with a number written with "."; What names it in errors.
double JsonReal(const TJsonValue &Value, const QString &What);
// A command-line number written with ".".
double ParseRealArgument(const QString &Text, const QString &What);
// A command-line JSON object.
TJsonValue ParseObjectArgument(const QString &Text, const QString &What);

// The inner sides of a box from {"lengthMm", "widthMm", "heightMm"} (missing members 0).
TBoxResult ReadBoxObject(const TJsonValue &Object);
// The sides of a box from the command-line form "L,W,H" (numbers written with "."); Option names
// the argument in errors.
TBoxResult ParseBoxSizeArgument(const QString &Text, const QString &Option = QStringLiteral("--box-size"));

// Placed rectangles as [{"x","y","width","height"}, ...].
TJsonValue RectanglesJson(const TMeroltRectangles &Rectangles);

// Writes Value as one compact line on standard output.
void WriteJsonLine(const TJsonValue &Value);

// Reads standard input line by line; each non-blank line must be a JSON object, which Handle turns
// into the answer line. A line that is not such an object, or that Handle rejects with an
// EQuorvikError, is answered with {"line":N,"error":"line N: …"} and the batch goes on.
// Returns the exit code: 0 when every line was answered, 1 when any failed.
int RunJsonLineBatch(const std::function<TJsonValue(const TJsonValue &)> &Handle);

} // namespace Quorvik
