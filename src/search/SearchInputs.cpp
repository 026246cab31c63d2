#include "SearchInputs.h"

#include "LayoutSnapshot.h"
#include "model/Json.h"
#include "model/ProjectIO.h"

#include <QCryptographicHash>
#include <algorithm>
#include <initializer_list>

namespace Quorvik {

namespace {

// The keys of the parameter records (standard and random alike) that say how boxes are loaded;
// the pallet's and the container's own values count only while that loading is optimised.
const char *const OptimizePalletKey = "optimizePallet";
const char *const OptimizeContainerKey = "optimizeContainer";
const std::initializer_list<const char *> PalletKeys = {"palletId", "maxPalletHeightMm", "palletShippingCost"};
const std::initializer_list<const char *> ContainerKeys = {"containerIds", "containerShippingCost"};
// The copy of the database or catalogue row a record was made from: the searches read the record's
// own fields, and a row read again may differ in what they never use.
const char *const SourceSnapshotKey = "sourceSnapshot";
const char *const BestLayerPatternsKey = "bestLayerPatterns";

using TKeys = std::initializer_list<const char *>;

bool IsOneOf(const QString &Key, TKeys Keys)
{
    return std::any_of(Keys.begin(), Keys.end(), [&Key](const char *Name) { return Key == QLatin1String(Name); });
}

const TJsonValue &Member(const TJsonValue &Object, const char *Key)
{
    static const TJsonValue none;
    const TJsonValue *value = Object.Find(QString::fromLatin1(Key));
    return value ? *value : none;
}

// The object without the members named.
TJsonValue Without(const TJsonValue &Object, TKeys Keys)
{
    if (!Object.IsObject())
        return Object;
    TJsonValue result = TJsonValue::Object();
    for (const TJsonValue::TMember &member : Object.Members())
        if (!IsOneOf(member.first, Keys))
            result.Add(member.first, member.second);
    return result;
}

TJsonValue WithoutTransport(const TJsonValue &Parameters)
{
    TJsonValue result = TJsonValue::Object();
    for (const TJsonValue::TMember &member : Parameters.Members())
        if (!IsOneOf(member.first, {OptimizePalletKey, OptimizeContainerKey}) && !IsOneOf(member.first, PalletKeys) &&
            !IsOneOf(member.first, ContainerKeys))
            result.Add(member.first, member.second);
    return result;
}

TJsonValue TransportPart(const TJsonValue &Parameters)
{
    const bool pallet = Member(Parameters, OptimizePalletKey).AsBoolean();
    const bool container = Member(Parameters, OptimizeContainerKey).AsBoolean();
    TJsonValue result = TJsonValue::Object();
    for (const TJsonValue::TMember &member : Parameters.Members())
        if (IsOneOf(member.first, {OptimizePalletKey, OptimizeContainerKey}) ||
            (pallet && IsOneOf(member.first, PalletKeys)) || (container && IsOneOf(member.first, ContainerKeys)))
            result.Add(member.first, member.second);
    return result;
}

// The records of a list without their source copies.
TJsonValue RecordList(const TJsonValue &List)
{
    TJsonValue result = TJsonValue::Array();
    for (const TJsonValue &item : List.Items())
        result.Append(Without(item, {SourceSnapshotKey}));
    return result;
}

// The products of the list whose ids are among Ids, in the list's order.
TJsonValue ProductsOf(const TJsonValue &Products, const std::vector<int> &Ids)
{
    TJsonValue chosen = TJsonValue::Array();
    for (const TJsonValue &item : Products.Items()) {
        const TJsonValue &id = Member(item, "id");
        if (id.IsNumber() && std::find(Ids.begin(), Ids.end(), int(id.AsDouble())) != Ids.end())
            chosen.Append(item);
    }
    return chosen;
}

TSearchInputDigest Digest(const char *Group, const TJsonValue &Value)
{
    const QByteArray hash = QCryptographicHash::hash(WriteJson(Value), QCryptographicHash::Sha1);
    return {QString::fromLatin1(Group), QString::fromLatin1(hash.toHex().left(16))};
}

} // namespace

TSearchInputs StandardSearchInputs(const TQuorvikSession &Session)
{
    const TJsonValue session = ProjectSessionJson(Session);
    const TJsonValue &parameters = Member(session, "standardParameters");
    return {
        Digest(SearchInputProducts, RecordList(Member(session, "products"))),
        Digest(SearchInputStandards, RecordList(Member(session, "standards"))),
        Digest(SearchInputBoxType, Without(Member(session, "boxType"), {SourceSnapshotKey})),
        Digest(SearchInputCardboard, Member(session, "cardboard")),
        Digest(SearchInputSearchValues, WithoutTransport(parameters)),
        Digest(SearchInputTransport, TransportPart(parameters)),
    };
}

TSearchInputs RandomSearchInputs(const TQuorvikSession &Session)
{
    const TJsonValue session = ProjectSessionJson(Session);
    const TJsonValue &parameters = Member(session, "randomParameters");
    const TJsonValue products =
        ProductsOf(RecordList(Member(session, "products")), GroupProductIds(Session.SelectedStandardResult()));
    // The random search counts its layouts with the layer patterns chosen for the task.
    TJsonValue values = WithoutTransport(parameters);
    values.Add(QString::fromLatin1(BestLayerPatternsKey),
               TJsonValue::Boolean(Session.StandardParameters().BestLayerPatterns));
    return {
        Digest(SearchInputProducts, products),
        Digest(SearchInputBoxType, Without(Member(session, "boxType"), {SourceSnapshotKey})),
        Digest(SearchInputCardboard, Member(session, "cardboard")),
        Digest(SearchInputSearchValues, values),
        Digest(SearchInputTransport, TransportPart(parameters)),
    };
}

QStringList ChangedSearchInputs(const TSearchInputs &Stored, const TSearchInputs &Current)
{
    QStringList changed;
    for (const TSearchInputDigest &stored : Stored) {
        const auto current = std::find_if(Current.begin(), Current.end(), [&stored](const TSearchInputDigest &Input) {
            return Input.Group == stored.Group;
        });
        if (current == Current.end() || current->Digest != stored.Digest)
            changed << stored.Group;
    }
    return changed;
}

QStringList ChangedStandardSearchInputs(const TQuorvikSession &Session)
{
    if (Session.StandardResults().empty())
        return {};
    return ChangedSearchInputs(Session.StandardResultsInputs(), StandardSearchInputs(Session));
}

QStringList ChangedRandomSearchInputs(const TQuorvikSession &Session)
{
    if (!Session.ImprovedResult())
        return {};
    return ChangedSearchInputs(Session.ImprovedResultInputs(), RandomSearchInputs(Session));
}

} // namespace Quorvik
