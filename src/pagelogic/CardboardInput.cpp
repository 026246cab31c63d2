#include "CardboardInput.h"

#include "model/BoardGrammage.h"
#include "model/Json.h"
#include "model/NumberFormat.h"
#include "search/TransportCatalog.h"

#include <iterator>

namespace Quorvik {

namespace {

// The layer counts the combo offers, in its order.
constexpr int LayerCounts[] = {2, 3, 4, 5, 7};
constexpr int DefaultLayerIndex = 1;
constexpr int DefaultFluteIndex = 1;

bool ReadNumber(const QString &Text, double &Value)
{
    return TryParseFieldNumber(Text.trimmed(), Value);
}

} // namespace

QStringList LayerCountItems()
{
    return {QStringLiteral("2 — двухслойный"), QStringLiteral("3 — трёхслойный"), QStringLiteral("4 — четырёхслойный"),
            QStringLiteral("5 — пятислойный"), QStringLiteral("7 — семислойный")};
}

QStringList FluteProfileItems()
{
    return {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("F")};
}

int LayerCountComboIndex(int LayerCount)
{
    for (int i = 0; i < static_cast<int>(std::size(LayerCounts)); ++i) {
        if (LayerCounts[i] == LayerCount)
            return i;
    }
    return DefaultLayerIndex;
}

int LayerCountFromComboIndex(int Index)
{
    if (Index >= 0 && Index < static_cast<int>(std::size(LayerCounts)))
        return LayerCounts[Index];
    return LayerCounts[DefaultLayerIndex];
}

int FluteProfileComboIndex(const QString &FluteProfile)
{
    const int index = static_cast<int>(FluteProfileItems().indexOf(FluteProfile));
    return index >= 0 ? index : DefaultFluteIndex;
}

QString FluteProfileHeightText(const QString &FluteProfile)
{
    // Flute heights in millimetres, written with a comma as the board page has always shown them.
    if (FluteProfile == QLatin1String("A"))
        return QStringLiteral("5");
    if (FluteProfile == QLatin1String("B"))
        return QStringLiteral("3");
    if (FluteProfile == QLatin1String("C"))
        return QStringLiteral("4");
    if (FluteProfile == QLatin1String("E"))
        return QStringLiteral("1,8");
    if (FluteProfile == QLatin1String("F"))
        return QStringLiteral("0,95");
    return QString();
}

QString SheetFormatsDisplayText(const QString &SheetFormatsJson)
{
    return JsonArrayDisplayText(SheetFormatsJson);
}

TCardboardPageInput CardboardPageTexts(const TCardboardParameters &Cardboard)
{
    TCardboardPageInput texts;
    texts.Price = FormatGeneralLocal(Cardboard.PricePerSquareMeter);
    texts.BoardGrade = Cardboard.BoardGrade;
    texts.ReturnPrice = FormatGeneralLocal(Cardboard.ReturnPricePerSquareMeter);
    texts.CorrugatorWidth = FormatGeneralLocal(Cardboard.CorrugatorWidthMm);
    texts.WastePercent = FormatGeneralLocal(Cardboard.WastePercent);
    texts.FluteHeight = FormatGeneralLocal(Cardboard.ThicknessMm);
    texts.LayerCountIndex = LayerCountComboIndex(Cardboard.LayerCount);
    texts.FluteProfile = FluteProfileItems().at(FluteProfileComboIndex(Cardboard.FluteProfile));
    texts.AutoSelectSheetFormat = Cardboard.AutoSelectSheetFormat;
    texts.SheetFormats = SheetFormatsDisplayText(Cardboard.SheetFormatsJson);
    texts.Ect = Cardboard.EctKnPerM > 0 ? FormatGeneralLocal(Cardboard.EctKnPerM) : QString();
    texts.Grammage = Cardboard.GrammageGm2 > 0 ? FormatGeneralLocal(Cardboard.GrammageGm2) : QString();
    texts.ChooseBoardGrade = Cardboard.ChooseBoardGrade;
    return texts;
}

QString UsualGrammageText(int LayerCountIndex)
{
    return FormatGeneralLocal(DefaultGrammageGm2(LayerCountFromComboIndex(LayerCountIndex)));
}

TCardboardPageResult CheckCardboardPage(const TCardboardPageInput &Input)
{
    TCardboardPageResult result;
    auto fail = [&result](const QString &Message) {
        result.Message = Message;
        return result;
    };
    TCardboardParameters &values = result.Values;
    if (!ReadNumber(Input.Price, values.PricePerSquareMeter) || values.PricePerSquareMeter < 0)
        return fail(QStringLiteral("Стоимость картона должна быть неотрицательным числом."));
    if (!ReadNumber(Input.ReturnPrice, values.ReturnPricePerSquareMeter) || values.ReturnPricePerSquareMeter < 0)
        return fail(QStringLiteral("Возвратная стоимость должна быть неотрицательным числом."));
    if (values.ReturnPricePerSquareMeter > values.PricePerSquareMeter)
        return fail(QStringLiteral("Возвратная стоимость не может быть выше стоимости картона."));
    if (!ReadNumber(Input.FluteHeight, values.ThicknessMm) || !(values.ThicknessMm > 0) || values.ThicknessMm > 20)
        return fail(QStringLiteral("Высота гофра должна быть больше 0 и не более 20 мм."));
    if (!ReadNumber(Input.CorrugatorWidth, values.CorrugatorWidthMm) || values.CorrugatorWidthMm < 100 ||
        values.CorrugatorWidthMm > 10000)
        return fail(QStringLiteral("Ширина полотна должна быть от 100 до 10000 мм."));
    if (!ReadNumber(Input.WastePercent, values.WastePercent) || values.WastePercent < 0 || values.WastePercent > 100)
        return fail(QStringLiteral("Процент брака должен быть от 0 до 100."));
    if (Input.FluteProfile.trimmed().isEmpty())
        return fail(QStringLiteral("Выберите профиль гофры."));
    if (Input.SheetFormats.trimmed().isEmpty())
        return fail(QStringLiteral("Укажите хотя бы один формат."));
    if (!Input.Ect.trimmed().isEmpty() && (!ReadNumber(Input.Ect, values.EctKnPerM) || !(values.EctKnPerM > 0)))
        return fail(QStringLiteral("ECT картона должен быть числом больше 0 (кН/м) или не заполнен."));
    if (!Input.Grammage.trimmed().isEmpty() && (!ReadNumber(Input.Grammage, values.GrammageGm2) ||
                                                !(values.GrammageGm2 > 0) || values.GrammageGm2 > MaxGrammageGm2))
        return fail(QStringLiteral("В поле «Масса картона, г/м²» должно быть число больше 0 и не больше 5000 или "
                                   "пусто (обычная масса для числа слоёв)."));

    // Every part counts, empty ones too: "2100," is a mistake, not one format.
    QString formatsText = Input.SheetFormats;
    formatsText.replace(QLatin1Char(';'), QLatin1Char(','));
    TJsonValue formats = TJsonValue::Array();
    const QStringList parts = formatsText.split(QLatin1Char(','));
    for (const QString &part : parts) {
        int format = 0;
        if (!TryParseFieldInteger(part.trimmed(), format) || format < 100 || format > 10000)
            return fail(QStringLiteral("Каждый формат должен быть целым числом от 100 до 10000 мм."));
        formats.Append(TJsonValue::String(QString::number(format)));
    }

    values.SheetFormatsJson = QString::fromUtf8(WriteJson(formats));
    values.BoardGrade = Input.BoardGrade.trimmed();
    values.LayerCount = LayerCountFromComboIndex(Input.LayerCountIndex);
    values.FluteProfile = Input.FluteProfile;
    values.AutoSelectSheetFormat = Input.AutoSelectSheetFormat;
    values.ChooseBoardGrade = Input.ChooseBoardGrade;
    return result;
}

QStringList BoardGradeItems(const std::vector<TBoardGrade> &Grades)
{
    QStringList items;
    for (const TBoardGrade &grade : Grades)
        items << grade.Grade;
    return items;
}

QString BoardGradeEctText(const std::vector<TBoardGrade> &Grades, const QString &Grade)
{
    const TBoardGrade *grade = FindBoardGrade(Grades, Grade.trimmed());
    return grade && grade->EctKnPerM > 0 ? FormatGeneralLocal(grade->EctKnPerM) : QString();
}

QString BoardStrengthNote(const std::vector<TBoardGrade> &Grades, const QString &Grade, const QString &EctText)
{
    if (!EctText.trimmed().isEmpty())
        return QString();
    if (Grade.trimmed().isEmpty())
        return QStringLiteral("ECT не задан: прочность ящика не рассчитывается.");
    if (!FindBoardGrade(Grades, Grade.trimmed()))
        return QStringLiteral("Марки «%s» нет в списке и ECT не задан: прочность ящика не рассчитывается.");
    return QStringLiteral("Для марки «%s» ECT не известен: введите измеренное значение, иначе прочность ящика не "
                          "рассчитывается.");
}

bool ApplyCardboardPage(const TCardboardPageResult &Result, TQuorvikSession &Session)
{
    if (!Result.Passed())
        return false;
    Session.Cardboard() = Result.Values;
    Session.MarkModified();
    return true;
}

} // namespace Quorvik
