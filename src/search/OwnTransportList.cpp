#include "OwnTransportList.h"

#include "TransportChecks.h"
#include "model/AppPaths.h"
#include "model/FileIO.h"
#include "model/Json.h"
#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "model/QuorvikError.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace Quorvik {

namespace {

bool InRange(double Value, double Min, double Max)
{
    return std::isfinite(Value) && Value >= Min && Value <= Max;
}

bool IsMass(double Value)
{
    return InRange(Value, 0, 1e9);
}

// The first pallet fault, untranslated; empty when there is none.
QString PalletFault(const TOwnPallet &Pallet, const std::vector<TOwnPallet> &Before)
{
    if (Pallet.Name.trimmed().isEmpty())
        return QStringLiteral("Поддоны, строка %d: укажите название.");
    for (const TOwnPallet &other : Before)
        if (other.Name.trimmed().compare(Pallet.Name.trimmed(), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Поддоны, строка %d: такое название уже есть в списке.");
    if (!IsPalletSide(Pallet.LengthMm))
        return QStringLiteral("Поддоны, строка %d: в поле «Длина, мм» должно быть целое число от 100 до 5000.");
    if (!IsPalletSide(Pallet.WidthMm))
        return QStringLiteral("Поддоны, строка %d: в поле «Ширина, мм» должно быть целое число от 100 до 5000.");
    if (!InRange(Pallet.DeckHeightMm, 0, MaxOwnPalletDeckMm))
        return QStringLiteral("Поддоны, строка %d: в поле «Высота поддона, мм» должно быть число от 0 до 1000.");
    if (!IsMass(Pallet.TareKg))
        return QStringLiteral("Поддоны, строка %d: в поле «Масса поддона, кг» должно быть число не меньше 0.");
    if (!IsMass(Pallet.PermittedLoadKg))
        return QStringLiteral("Поддоны, строка %d: в поле «Допустимая нагрузка, кг» должно быть число не меньше 0.");
    return QString();
}

QString ContainerFault(const TOwnContainer &Container, const std::vector<TOwnContainer> &Before)
{
    if (Container.Name.trimmed().isEmpty())
        return QStringLiteral("Контейнеры, строка %d: укажите название.");
    for (const TOwnContainer &other : Before)
        if (other.Name.trimmed().compare(Container.Name.trimmed(), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Контейнеры, строка %d: такое название уже есть в списке.");
    const auto side = [](double Value) { return InRange(Value, 0, MaxContainerSideMm) && Value > 0; };
    if (!side(Container.LengthMm))
        return QStringLiteral(
            "Контейнеры, строка %d: в поле «Длина внутри, мм» должно быть число больше 0 и не больше 20000.");
    if (!side(Container.WidthMm))
        return QStringLiteral(
            "Контейнеры, строка %d: в поле «Ширина внутри, мм» должно быть число больше 0 и не больше 20000.");
    if (!side(Container.HeightMm))
        return QStringLiteral(
            "Контейнеры, строка %d: в поле «Высота внутри, мм» должно быть число больше 0 и не больше 20000.");
    if (!IsMass(Container.PayloadKg))
        return QStringLiteral("Контейнеры, строка %d: в поле «Грузоподъёмность, кг» должно быть число не меньше 0.");
    return QString();
}

// Reading the file: a key of the wrong kind is a damaged file, a missing mass is not known.
class TEntryReader
{
public:
    TEntryReader(const TJsonValue &Entry, const char *List, int Row) : FEntry(Entry), FList(List), FRow(Row) {}

    QString Text(const char *Key) const
    {
        const TJsonValue *value = Find(Key, "текст");
        return value && value->IsString() ? value->Text().trimmed() : Fail(Key, "текст");
    }
    double Number(const char *Key, bool Required) const
    {
        const TJsonValue *value = FEntry.Find(QLatin1String(Key));
        if (!value || value->IsNull()) {
            if (Required)
                Fail(Key, "число");
            return 0;
        }
        if (!value->IsNumber())
            Fail(Key, "число");
        return value->AsDouble();
    }
    bool Boolean(const char *Key) const
    {
        const TJsonValue *value = FEntry.Find(QLatin1String(Key));
        if (!value || value->IsNull())
            return false;
        if (!value->IsBoolean())
            Fail(Key, "true или false");
        return value->AsBoolean();
    }

private:
    const TJsonValue *Find(const char *Key, const char *Expected) const
    {
        const TJsonValue *value = FEntry.Find(QLatin1String(Key));
        if (!value)
            Fail(Key, Expected);
        return value;
    }
    [[noreturn]] QString Fail(const char *Key, const char *Expected) const
    {
        throw EQuorvikError(TranslateFormat(
            QStringLiteral("«%s», запись %d: у ключа \"%s\" должно быть значение: %s."),
            {QString::fromLatin1(FList), FRow, QString::fromLatin1(Key), Translate(QString::fromUtf8(Expected))}));
    }

    const TJsonValue &FEntry;
    const char *FList;
    int FRow;
};

const TJsonValue &EntryList(const TJsonValue &Root, const char *Key)
{
    static const TJsonValue empty = TJsonValue::Array();
    const TJsonValue *list = Root.Find(QLatin1String(Key));
    if (!list || list->IsNull())
        return empty;
    if (!list->IsArray())
        throw EQuorvikError(
            TranslateFormat(QStringLiteral("Ключ \"%s\" должен быть списком."), {QString::fromLatin1(Key)}));
    for (const TJsonValue &entry : list->Items())
        if (!entry.IsObject())
            throw EQuorvikError(TranslateFormat(QStringLiteral("В списке \"%s\" каждая запись должна быть объектом."),
                                                {QString::fromLatin1(Key)}));
    return *list;
}

} // namespace

QString OwnTransportPath()
{
    return QDir(UserDataFolder()).filePath(QStringLiteral("own-transport.json"));
}

TOwnTransportFault CheckOwnTransport(const TOwnTransport &Transport)
{
    std::vector<TOwnPallet> pallets;
    for (const TOwnPallet &pallet : Transport.Pallets) {
        const QString fault = PalletFault(pallet, pallets);
        if (!fault.isEmpty())
            return {fault, static_cast<int>(pallets.size()) + 1, true};
        pallets.push_back(pallet);
    }
    std::vector<TOwnContainer> containers;
    for (const TOwnContainer &container : Transport.Containers) {
        const QString fault = ContainerFault(container, containers);
        if (!fault.isEmpty())
            return {fault, static_cast<int>(containers.size()) + 1, false};
        containers.push_back(container);
    }
    return {};
}

TOwnTransport ReadOwnTransport(const QByteArray &Json)
{
    TJsonValue root;
    QString error;
    if (!ParseJson(Json, root, &error))
        throw EQuorvikError(TranslateFormat(QStringLiteral("Текст не является JSON: %s"), {error}));
    if (!root.IsObject())
        throw EQuorvikError(Translate(QStringLiteral("Ожидался объект со списками \"pallets\" и \"containers\".")));
    TOwnTransport transport;
    int row = 0;
    for (const TJsonValue &entry : EntryList(root, "pallets").Items()) {
        const TEntryReader read(entry, "pallets", ++row);
        TOwnPallet pallet;
        pallet.Name = read.Text("name");
        const double length = read.Number("lengthMm", true);
        const double width = read.Number("widthMm", true);
        // A side that is no whole number of the pallet range is refused below.
        pallet.LengthMm = length == std::floor(length) && IsPalletSide(length) ? static_cast<int>(length) : 0;
        pallet.WidthMm = width == std::floor(width) && IsPalletSide(width) ? static_cast<int>(width) : 0;
        pallet.DeckHeightMm = read.Number("deckHeightMm", true);
        pallet.TareKg = read.Number("tareKg", false);
        pallet.PermittedLoadKg = read.Number("permittedLoadKg", false);
        pallet.MayStack = read.Boolean("mayStack");
        transport.Pallets.push_back(pallet);
    }
    row = 0;
    for (const TJsonValue &entry : EntryList(root, "containers").Items()) {
        const TEntryReader read(entry, "containers", ++row);
        TOwnContainer container;
        container.Name = read.Text("name");
        container.LengthMm = read.Number("lengthMm", true);
        container.WidthMm = read.Number("widthMm", true);
        container.HeightMm = read.Number("heightMm", true);
        container.PayloadKg = read.Number("payloadKg", false);
        transport.Containers.push_back(container);
    }
    const TOwnTransportFault fault = CheckOwnTransport(transport);
    if (!fault.Passed())
        throw EQuorvikError(TranslateFormat(fault.Message, {fault.Row}));
    return transport;
}

QByteArray WriteOwnTransport(const TOwnTransport &Transport)
{
    TJsonValue pallets = TJsonValue::Array();
    for (const TOwnPallet &pallet : Transport.Pallets) {
        TJsonValue entry = TJsonValue::Object();
        entry.Add(QStringLiteral("name"), TJsonValue::String(pallet.Name));
        entry.Add(QStringLiteral("lengthMm"), TJsonValue::Integer(pallet.LengthMm));
        entry.Add(QStringLiteral("widthMm"), TJsonValue::Integer(pallet.WidthMm));
        entry.Add(QStringLiteral("deckHeightMm"), TJsonValue::Number(pallet.DeckHeightMm));
        entry.Add(QStringLiteral("tareKg"), TJsonValue::Number(pallet.TareKg));
        entry.Add(QStringLiteral("permittedLoadKg"), TJsonValue::Number(pallet.PermittedLoadKg));
        entry.Add(QStringLiteral("mayStack"), TJsonValue::Boolean(pallet.MayStack));
        pallets.Append(std::move(entry));
    }
    TJsonValue containers = TJsonValue::Array();
    for (const TOwnContainer &container : Transport.Containers) {
        TJsonValue entry = TJsonValue::Object();
        entry.Add(QStringLiteral("name"), TJsonValue::String(container.Name));
        entry.Add(QStringLiteral("lengthMm"), TJsonValue::Number(container.LengthMm));
        entry.Add(QStringLiteral("widthMm"), TJsonValue::Number(container.WidthMm));
        entry.Add(QStringLiteral("heightMm"), TJsonValue::Number(container.HeightMm));
        entry.Add(QStringLiteral("payloadKg"), TJsonValue::Number(container.PayloadKg));
        containers.Append(std::move(entry));
    }
    TJsonValue root = TJsonValue::Object();
    root.Add(QStringLiteral("pallets"), std::move(pallets));
    root.Add(QStringLiteral("containers"), std::move(containers));
    return WriteJson(root);
}

TOwnTransport LoadOwnTransport()
{
    const QString path = OwnTransportPath();
    if (!QFileInfo::exists(path))
        return {};
    try {
        return ReadOwnTransport(ReadWholeFile(path));
    } catch (const EQuorvikError &error) {
        throw EQuorvikError(TranslateFormat(QStringLiteral("Файл своих поддонов и контейнеров «%s» не прочитан: %s"),
                                            {QDir::toNativeSeparators(path), error.Message()}));
    }
}

void SaveOwnTransport(const TOwnTransport &Transport)
{
    WriteWholeFile(OwnTransportPath(), WriteOwnTransport(Transport));
}

QString OwnPalletEntry(const TOwnPallet &Pallet)
{
    return QStringLiteral("%1 × %2 × %3 — %4")
        .arg(Pallet.LengthMm)
        .arg(Pallet.WidthMm)
        .arg(FormatGeneral(Pallet.DeckHeightMm), Pallet.Name.trimmed());
}

QString OwnContainerEntry(const TOwnContainer &Container)
{
    return QStringLiteral("%1 × %2 × %3 мм")
        .arg(FormatGeneral(Container.LengthMm), FormatGeneral(Container.WidthMm), FormatGeneral(Container.HeightMm));
}

const TOwnPallet *FindOwnPallet(const TOwnTransport &Transport, const QString &PalletText)
{
    for (const TOwnPallet &pallet : Transport.Pallets)
        if (OwnPalletEntry(pallet) == PalletText.trimmed())
            return &pallet;
    return nullptr;
}

const TOwnContainer *FindOwnContainer(const TOwnTransport &Transport, const QString &ContainerText)
{
    for (const TOwnContainer &container : Transport.Containers)
        if (OwnContainerEntry(container) == ContainerText.trimmed())
            return &container;
    return nullptr;
}

void AddOwnTransportEntries(QStringList *PalletItems, QStringList *ContainerItems)
{
    TOwnTransport own;
    try {
        own = LoadOwnTransport();
    } catch (const EQuorvikError &) {
        return;
    }
    if (PalletItems)
        for (const TOwnPallet &pallet : own.Pallets)
            PalletItems->append(OwnPalletEntry(pallet));
    if (ContainerItems)
        for (const TOwnContainer &container : own.Containers)
            ContainerItems->append(OwnContainerEntry(container));
}

} // namespace Quorvik
