#pragma once
// The message templates of the program: "%s" takes a text, "%d" an integer, "%g" a number in
// the general format of the user's locale, "%%" a percent sign. Arguments are used in order.

#include <QString>
#include <QVariant>
#include <initializer_list>

namespace Quorvik {

// A template argument: a text, an integer or a real number.
class TFormatArg
{
public:
    TFormatArg(const QString &Text) : FValue(Text) {}
    TFormatArg(const char *Text) : FValue(QString::fromUtf8(Text)) {}
    TFormatArg(int Value) : FValue(Value) {}
    TFormatArg(qint64 Value) : FValue(Value) {}
    TFormatArg(double Value) : FValue(Value) {}
    const QVariant &Value() const { return FValue; }

private:
    QVariant FValue;
};

// Fills the template. A placeholder without an argument is left as it stands;
// an argument of another kind is converted ("%d" of a real rounds half to even).
QString FormatMessage(const QString &Template, std::initializer_list<TFormatArg> Args);
QString FormatMessage(const QString &Template, const QList<TFormatArg> &Args);

// The plural choices of a template, made for its arguments: a group "{form|form}" or
// "{form|form|form}" whose nearest placeholder before it is a "%d" becomes the form for that
// argument's number; the rest is left for FormatMessage. Two forms are the singular (for 1) and
// the plural (English, German and the like); three follow the Russian rule (1, 21, 31 ...; 2 to 4,
// 22 to 24 ...; the rest). Any other group (after "%s" or "%g", before any placeholder, with one or
// more than three forms, with "%" or braces inside) stays as it stands. Language files use it
// ("%d сл.=%d {layer|layers}"), so that a translation chooses its own forms.
QString ChoosePluralForms(const QString &Template, const QList<TFormatArg> &Args);

// The placeholders of a template in order, as their letters ("%g × %d" gives "gd"; "%%" is none).
QString TemplatePlaceholders(const QString &Template);

} // namespace Quorvik
