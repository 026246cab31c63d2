#include "TechCardExport.h"

#include "model/NumberFormat.h"

namespace Quorvik {

QString FoldLatinToLower(const QString &Text)
{
    QString result = Text;
    for (QChar &c : result)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return result;
}

QString TechCardConstructionCode(const TQuorvikSession &Session, const TBoxResult &Box)
{
    QString code = Box.BoxTypeCode.trimmed();
    if (code.isEmpty() && Session.BoxType())
        code = Session.BoxType()->Code.trimmed();
    if (FoldLatinToLower(code.left(5)) == QLatin1String("fefco"))
        code = code.mid(5).trimmed();
    return code;
}

QString TechCardKindWord(const TQuorvikSession &Session)
{
    const bool tray =
        Session.BoxType() && FoldLatinToLower(Session.BoxType()->Classification).contains(QStringLiteral("лоток"));
    return tray ? QStringLiteral("Лоток") : QStringLiteral("Гофроящик"); // untranslated: words of the tech card
}

QString TechCardNumber(double Value)
{
    return FormatPicture(Value, QStringLiteral("0.############"));
}

void WriteTechCardFields(TJsonValue &Object, const TQuorvikSession &Session, const TBoxResult &Box,
                         const QString &UserName)
{
    const QString length = TechCardNumber(Box.LengthMm);
    const QString width = TechCardNumber(Box.WidthMm);
    const QString height = TechCardNumber(Box.HeightMm);
    const QString code = TechCardConstructionCode(Session, Box);
    const QString times = QStringLiteral(" × ");

    Object.Add(QStringLiteral("product"), TJsonValue::String(TechCardKindWord(Session) + QLatin1Char(' ') + length +
                                                             times + width + times + height));
    Object.Add(QStringLiteral("customer"),
               TJsonValue::String(Session.Organization() ? Session.Organization()->Name : QString()));
    Object.Add(QStringLiteral("supplier"), TJsonValue::String(UserName));
    Object.Add(QStringLiteral("contract"), TJsonValue::String(QString()));
    Object.Add(QStringLiteral("logoName"), TJsonValue::String(QString()));
    Object.Add(QStringLiteral("logoData"), TJsonValue::String(QString()));
    Object.Add(QStringLiteral("designItems"), TJsonValue::Array());
    Object.Add(QStringLiteral("signs"), TJsonValue::Array());
    Object.Add(QStringLiteral("signPositions"), TJsonValue::Object());
    const QString cardPrefix = QStringLiteral("ТК-"); // untranslated: the form of the card number
    Object.Add(QStringLiteral("cardNumber"),
               TJsonValue::String(cardPrefix + code + QLatin1Char('-') + Session.OrderNumber().trimmed()));
    Object.Add(QStringLiteral("article"), TJsonValue::String(QLatin1Char('*') + code + QLatin1Char('-') + length +
                                                             QLatin1Char('-') + width + QLatin1Char('-') + height));
}

} // namespace Quorvik
