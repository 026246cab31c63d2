#include "PickerCatalog.h"

#include "model/FileIO.h"
#include "model/MessageFormat.h"
#include "model/QuorvikError.h"

#include <algorithm>

namespace Quorvik {

QString TPickerStandard::Text(const char *Member) const
{
    const TJsonValue *value = Entry.Find(QLatin1String(Member));
    return value && (value->IsString() || value->IsNumber()) ? value->Text() : QString();
}

std::vector<TPickerStandard> LoadPickerStandards(const QString &CatalogPath)
{
    TJsonValue catalog;
    if (CatalogPath.isEmpty() || !ParseJson(ReadWholeFile(CatalogPath), catalog) || !catalog.IsObject())
        throw EQuorvikError(
            FormatMessage(QStringLiteral("Не удалось прочитать каталог стандартов: %s"), {CatalogPath}));
    const TJsonValue *standards = catalog.Find(QStringLiteral("standards"));
    if (!standards || !standards->IsArray())
        throw EQuorvikError(
            FormatMessage(QStringLiteral("Не удалось прочитать каталог стандартов: %s"), {CatalogPath}));

    std::vector<TPickerStandard> result;
    for (const TJsonValue &element : standards->Items()) {
        if (!element.IsObject())
            continue;
        TPickerStandard standard;
        standard.Entry = TJsonValue::Object();
        // The sizes stay in the catalogue: the search reads them from there.
        for (const TJsonValue::TMember &member : element.Members())
            if (member.first != QLatin1String("boxes"))
                standard.Entry.Add(member.first, member.second);
        standard.Id = standard.Text("id");
        if (!standard.Id.isEmpty())
            result.push_back(std::move(standard));
    }
    return result;
}

std::vector<const TPickerStandard *> FindPickerStandards(const std::vector<TPickerStandard> &Standards,
                                                         const QStringList &Ids)
{
    for (const QString &id : Ids) {
        const bool known = std::any_of(Standards.begin(), Standards.end(),
                                       [&id](const TPickerStandard &Standard) { return Standard.Id == id; });
        if (!known)
            throw EQuorvikError(FormatMessage(QStringLiteral("Стандарт не найден в каталоге: %s"), {id}));
    }
    std::vector<const TPickerStandard *> chosen;
    for (const TPickerStandard &standard : Standards)
        if (Ids.contains(standard.Id))
            chosen.push_back(&standard);
    return chosen;
}

void WriteStandardsAnswer(const QString &AnswerPath, const std::vector<const TPickerStandard *> &Chosen)
{
    TJsonValue list = TJsonValue::Array();
    for (const TPickerStandard *standard : Chosen)
        list.Append(standard->Entry);
    TJsonValue answer = TJsonValue::Object();
    answer.Add(QStringLiteral("standards"), std::move(list));
    WriteWholeFile(AnswerPath, WriteJson(answer));
}

} // namespace Quorvik
