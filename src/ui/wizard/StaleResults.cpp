#include "ui/wizard/StaleResults.h"

#include "model/Localization.h"
#include "search/SearchInputs.h"

#include <QStringList>

namespace Quorvik {

namespace {

// The name of a group of a search's inputs, as the notes list it.
QString InputGroupName(const QString &Group)
{
    const struct
    {
        const char *Group;
        const char *Name;
    } names[] = {
        {SearchInputProducts, "изделия"},
        {SearchInputStandards, "выбор ГОСТов"},
        {SearchInputBoxType, "тип ящика"},
        {SearchInputCardboard, "картон"},
        {SearchInputSearchValues, "параметры поиска"},
        {SearchInputTransport, "транспортная укладка"},
    };
    for (const auto &name : names)
        if (Group == QLatin1String(name.Group))
            return Translate(QString::fromUtf8(name.Name));
    return Group;
}

QString InputGroupNames(const QStringList &Groups)
{
    QStringList names;
    for (const QString &group : Groups)
        names << InputGroupName(group);
    return names.join(QStringLiteral(", "));
}

} // namespace

TStaleResultsNotes StaleResultsNotes(const TQuorvikSession &Session)
{
    TStaleResultsNotes notes;
    const QStringList standard = ChangedStandardSearchInputs(Session);
    const QStringList improved = ChangedRandomSearchInputs(Session);
    if (!standard.isEmpty())
        notes.StandardResults = TranslateFormat(
            QStringLiteral("Результаты стандартного поиска устарели (изменено: %s). Запустите поиск снова."),
            {InputGroupNames(standard)});
    if (!improved.isEmpty())
        notes.ImprovedResult = TranslateFormat(
            QStringLiteral("Результаты случайного поиска устарели (изменено: %s). Запустите поиск снова."),
            {InputGroupNames(improved)});
    QStringList all = standard;
    for (const QString &group : improved)
        if (!all.contains(group))
            all << group;
    if (!all.isEmpty())
        notes.Status = TranslateFormat(QStringLiteral("Результаты устарели (изменено: %s)."), {InputGroupNames(all)});
    return notes;
}

} // namespace Quorvik
