#include "ProjectIO.h"

#include "DateTimeFormat.h"
#include "FileIO.h"
#include "Json.h"
#include "Localization.h"
#include "Models.h"
#include "NumberFormat.h"
#include "ProjectVersions.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>
#include <vector>

namespace Quorvik {

namespace {

const char *const ProjectFormatName = "Velinor.Quorvik.Project";
const QByteArray ByteOrderMark("\xEF\xBB\xBF");
// The key of the standard parameters' choice of layer patterns.
const char *const BestLayerPatternsKey = "bestLayerPatterns";
// The keys of the random search's keeping to the plant's sizes; written only when in use, after
// the other random parameters, so the files of projects without them stay exactly as they were.
const char *const MaxSideFactorKey = "maxSideFactor";
const char *const BlankWithinSheetFormatKey = "blankWithinSheetFormat";
// The keys of the shipping costs of both parameter records and of the transport figures of a box
// result. They follow the other keys and are written only when in use, so the files of projects
// without pallet and container loading stay exactly as they were.
const char *const PalletShippingCostKey = "palletShippingCost";
const char *const ContainerShippingCostKey = "containerShippingCost";
const char *const PalletLoadKey = "palletLoad";
const char *const ContainerLoadKey = "containerLoad";
// The digests of what the results were found with; written only beside results that have them,
// so the files of earlier projects stay exactly as they were.
// The board's ECT; written only when set, after the other keys of the board, so the files of
// projects without it stay exactly as they were.
const char *const EctKey = "ectKnPerM";
// The board's grammage; written only when set, after the ECT.
const char *const GrammageKey = "grammageGm2";
// The choice of the board grade by the searches; written only when on, after the grammage.
const char *const ChooseBoardGradeKey = "chooseBoardGrade";
// The grade chosen for a found box; written only when set, after every other key of the box.
const char *const ChosenBoardGradeKey = "chosenBoardGrade";
// What a warehouse accepts of a loaded pallet, in both parameter records after the shipping
// costs; each written only when in use, so the files of projects without them stay as they were.
const char *const PalletOverhangLengthKey = "palletOverhangLengthMm";
const char *const PalletOverhangWidthKey = "palletOverhangWidthMm";
const char *const PalletStackingKey = "palletStacking";
const char *const InterlockedStacking = "interlocked";
const char *const MaxPalletMassKey = "maxPalletMassKg";
const char *const PartialTopLayerKey = "partialTopLayer";
const char *const StackPalletsKey = "stackPallets";
// The strength check of the boxes and its storage conditions, after the pallet rules; the
// conditions written when the check is on or they differ from those of a new task.
const char *const CheckBoxStrengthKey = "checkBoxStrength";
const char *const StorageDaysKey = "storageDays";
const char *const HumidityPercentKey = "humidityPercent";
const char *const WarehousePalletsKey = "warehousePallets";
const char *const StandardResultsInputsKey = "standardResultsInputs";
const char *const ImprovedResultInputsKey = "improvedResultInputs";

// One key of a record in the file: its name and the field it holds. The kind in the file
// (text, integer, real, boolean) follows from the field's type.
template <typename T> struct TField
{
    using TMember = std::variant<QString T::*, int T::*, double T::*, bool T::*>;
    const char *Key;
    TMember Member;
};

template <typename T> using TFieldList = std::vector<TField<T>>;

const TFieldList<TOrganizationSnapshot> &OrganizationFields()
{
    using R = TOrganizationSnapshot;
    static const TFieldList<R> fields = {
        {"id", &R::Id},
        {"name", &R::Name},
        {"address", &R::Address},
        {"contactPerson", &R::ContactPerson},
        {"phone", &R::Phone},
        {"email", &R::Email},
        {"internet", &R::Internet},
        {"isProducer", &R::IsProducer},
        {"sourceSnapshot", &R::SourceSnapshotJson},
    };
    return fields;
}

const TFieldList<TProductSnapshot> &ProductFields()
{
    using R = TProductSnapshot;
    static const TFieldList<R> fields = {
        {"id", &R::Id},
        {"organizationId", &R::OrganizationId},
        {"code", &R::Code},
        {"name", &R::Name},
        {"productType", &R::ProductType},
        {"quantity", &R::Quantity},
        {"lengthMm", &R::LengthMm},
        {"widthMm", &R::WidthMm},
        {"heightMm", &R::HeightMm},
        {"diameterMm", &R::DiameterMm},
        {"weightGram", &R::WeightGram},
        {"gapLengthMm", &R::GapLengthMm},
        {"gapWidthMm", &R::GapWidthMm},
        {"gapHeightMm", &R::GapHeightMm},
        {"insertHeightMm", &R::InsertHeightMm},
        {"deformationPercent", &R::DeformationPercent},
        {"allowBottom", &R::AllowBottom},
        {"allowEdge", &R::AllowEdge},
        {"allowEnd", &R::AllowEnd},
        {"gridPacking", &R::GridPacking},
        {"minItemsPerBox", &R::MinItemsPerBox},
        {"maxItemsPerBox", &R::MaxItemsPerBox},
        {"minBoxLengthMm", &R::MinBoxLengthMm},
        {"maxBoxLengthMm", &R::MaxBoxLengthMm},
        {"minBoxWidthMm", &R::MinBoxWidthMm},
        {"maxBoxWidthMm", &R::MaxBoxWidthMm},
        {"minBoxHeightMm", &R::MinBoxHeightMm},
        {"maxBoxHeightMm", &R::MaxBoxHeightMm},
        {"maxHeightGapMm", &R::MaxHeightGapMm},
        {"maxBoxWeightKg", &R::MaxBoxWeightKg},
        {"minBlankLengthMm", &R::MinBlankLengthMm},
        {"maxBlankLengthMm", &R::MaxBlankLengthMm},
        {"minBoxVolumeDm3", &R::MinBoxVolumeDm3},
        {"maxBoxVolumeDm3", &R::MaxBoxVolumeDm3},
        {"multiplicity", &R::Multiplicity},
        {"releaseFrequencyPercent", &R::ReleaseFrequencyPercent},
        {"importanceWeight", &R::ImportanceWeight},
        {"heightDeltaMm", &R::HeightDeltaMm},
        {"deformationPreservesArea", &R::DeformationPreservesArea},
        {"sourceSnapshot", &R::SourceSnapshotJson},
    };
    return fields;
}

const TFieldList<TStandardSnapshot> &StandardFields()
{
    using R = TStandardSnapshot;
    static const TFieldList<R> fields = {
        {"id", &R::Id},
        {"gost", &R::Gost},
        {"name", &R::Name},
        {"productCategory", &R::ProductCategory},
        {"status", &R::Status},
        {"sizeCount", &R::SizeCount},
        {"sourceSnapshot", &R::SourceSnapshotJson},
    };
    return fields;
}

const TFieldList<TBoxTypeSnapshot> &BoxTypeFields()
{
    using R = TBoxTypeSnapshot;
    static const TFieldList<R> fields = {
        {"id", &R::Id},
        {"code", &R::Code},
        {"name", &R::Name},
        {"classification", &R::Classification},
        {"coefficients", &R::CoefficientsJson},
        {"sourceSnapshot", &R::SourceSnapshotJson},
    };
    return fields;
}

const TFieldList<TCardboardParameters> &CardboardFields()
{
    using R = TCardboardParameters;
    static const TFieldList<R> fields = {
        {"pricePerSquareMeter", &R::PricePerSquareMeter},
        {"returnPricePerSquareMeter", &R::ReturnPricePerSquareMeter},
        {"thicknessMm", &R::ThicknessMm},
        {"corrugatorWidthMm", &R::CorrugatorWidthMm},
        {"wastePercent", &R::WastePercent},
        {"layerCount", &R::LayerCount},
        {"fluteProfile", &R::FluteProfile},
        {"boardGrade", &R::BoardGrade},
        {"sheetFormats", &R::SheetFormatsJson},
        {"autoSelectSheetFormat", &R::AutoSelectSheetFormat},
    };
    return fields;
}

// The pallet and container loading keys of both parameter records, after each record's own keys.
// Their shipping costs follow the whole record (AddShippingCosts).
const TFieldList<TTransportSettings> &TransportFields()
{
    using R = TTransportSettings;
    static const TFieldList<R> fields = {
        {"optimizePallet", &R::OptimizePallet},       {"palletId", &R::PalletId},
        {"maxPalletHeightMm", &R::MaxPalletHeightMm}, {"optimizeContainer", &R::OptimizeContainer},
        {"containerIds", &R::ContainerIdsJson},
    };
    return fields;
}

// The own keys of a parameter record followed by the transport keys.
template <typename R> TFieldList<R> WithTransportFields(TFieldList<R> Fields)
{
    for (const TField<TTransportSettings> &field : TransportFields())
        Fields.push_back(
            {field.Key, std::visit([](auto Member) { return typename TField<R>::TMember(Member); }, field.Member)});
    return Fields;
}

const TFieldList<TStandardOptimizationParameters> &StandardParameterFields()
{
    using R = TStandardOptimizationParameters;
    static const TFieldList<R> fields = WithTransportFields<R>({
        {"maxBoxVariants", &R::MaxBoxVariants},
        {"allowedCriterionDegradationPercent", &R::AllowedCriterionDegradationPercent},
        {"groupingVariantCount", &R::GroupingVariantCount},
        {"intermediatePacking", &R::IntermediatePacking},
    });
    return fields;
}

const TFieldList<TRandomSearchParameters> &RandomParameterFields()
{
    using R = TRandomSearchParameters;
    static const TFieldList<R> fields = WithTransportFields<R>({
        {"startRadiusMm", &R::StartRadiusMm},
        {"finishRadiusMm", &R::FinishRadiusMm},
        {"searchPointCount", &R::SearchPointCount},
        {"lengthWidthRatio", &R::LengthWidthRatio},
        {"fixHeight", &R::FixHeight},
        {"intermediatePacking", &R::IntermediatePacking},
    });
    return fields;
}

const TFieldList<TBoxResult> &BoxResultFields()
{
    using R = TBoxResult;
    static const TFieldList<R> fields = {
        {"id", &R::Id},
        {"standardId", &R::StandardId},
        {"standardName", &R::StandardName},
        {"boxTypeCode", &R::BoxTypeCode},
        {"lengthMm", &R::LengthMm},
        {"widthMm", &R::WidthMm},
        {"heightMm", &R::HeightMm},
        {"itemCount", &R::ItemCount},
        {"effectiveVolumeDm3", &R::EffectiveVolumeDm3},
        {"blankAreaM2", &R::BlankAreaM2},
        {"cost", &R::Cost},
        {"individualCriterion", &R::IndividualCriterion},
        {"groupCriterion", &R::GroupCriterion},
        {"palletResult", &R::PalletResultJson},
        {"containerResult", &R::ContainerResultJson},
        {"layoutSnapshot", &R::LayoutSnapshotJson},
    };
    return fields;
}

// ---- writing -------------------------------------------------------------------------------

template <typename T> TJsonValue RecordToJson(const T &Record, const TFieldList<T> &Fields)
{
    TJsonValue object = TJsonValue::Object();
    for (const TField<T> &field : Fields) {
        const QString key = QString::fromLatin1(field.Key);
        std::visit(
            [&](auto member) {
                using V = std::remove_cvref_t<decltype(Record.*member)>;
                const V &value = Record.*member;
                if constexpr (std::is_same_v<V, QString>) {
                    if (!value.isEmpty()) // empty texts are left out altogether
                        object.Add(key, TJsonValue::String(value));
                } else if constexpr (std::is_same_v<V, int>) {
                    object.Add(key, TJsonValue::Integer(value));
                } else if constexpr (std::is_same_v<V, double>) {
                    object.Add(key, TJsonValue::Number(value));
                } else {
                    object.Add(key, TJsonValue::Boolean(value));
                }
            },
            field.Member);
    }
    return object;
}

template <typename T> TJsonValue OptionalToJson(const T *Record, const TFieldList<T> &Fields)
{
    return Record ? RecordToJson(*Record, Fields) : TJsonValue::Null();
}

template <typename T> TJsonValue ListToJson(const TOwningList<T> &List, const TFieldList<T> &Fields)
{
    TJsonValue array = TJsonValue::Array();
    for (const auto &item : List)
        array.Append(RecordToJson(*item, Fields));
    return array;
}

void AddText(TJsonValue &Object, const char *Key, const QString &Text)
{
    if (!Text.isEmpty())
        Object.Add(QString::fromLatin1(Key), TJsonValue::String(Text));
}

QString Key(const char *Name)
{
    return QString::fromLatin1(Name);
}

// The shipping costs after the other parameters: each when its loading is optimised or the cost is set.
void AddShippingCosts(TJsonValue &Object, const TTransportSettings &Parameters)
{
    if (Parameters.OptimizePallet || Parameters.PalletShippingCost != 0)
        Object.Add(Key(PalletShippingCostKey), TJsonValue::Number(Parameters.PalletShippingCost));
    if (Parameters.OptimizeContainer || Parameters.ContainerShippingCost != 0)
        Object.Add(Key(ContainerShippingCostKey), TJsonValue::Number(Parameters.ContainerShippingCost));
}

// The warehouse's pallet rules after the shipping costs, each when in use.
void AddPalletRules(TJsonValue &Object, const TTransportSettings &Parameters)
{
    if (Parameters.PalletOverhangLengthMm != 0)
        Object.Add(Key(PalletOverhangLengthKey), TJsonValue::Number(Parameters.PalletOverhangLengthMm));
    if (Parameters.PalletOverhangWidthMm != 0)
        Object.Add(Key(PalletOverhangWidthKey), TJsonValue::Number(Parameters.PalletOverhangWidthMm));
    if (Parameters.PalletStacking == EPalletStacking::Interlocked)
        Object.Add(Key(PalletStackingKey), TJsonValue::String(Key(InterlockedStacking)));
    if (Parameters.MaxPalletMassKg != 0)
        Object.Add(Key(MaxPalletMassKey), TJsonValue::Number(Parameters.MaxPalletMassKg));
    if (Parameters.PartialTopLayer)
        Object.Add(Key(PartialTopLayerKey), TJsonValue::Boolean(true));
    if (Parameters.StackPallets)
        Object.Add(Key(StackPalletsKey), TJsonValue::Boolean(true));
    const bool strength = Parameters.CheckBoxStrength;
    if (strength)
        Object.Add(Key(CheckBoxStrengthKey), TJsonValue::Boolean(true));
    if (strength || Parameters.StorageDays != DefaultStorageDays)
        Object.Add(Key(StorageDaysKey), TJsonValue::Number(Parameters.StorageDays));
    if (strength || Parameters.HumidityPercent != DefaultHumidityPercent)
        Object.Add(Key(HumidityPercentKey), TJsonValue::Number(Parameters.HumidityPercent));
    if (strength || Parameters.WarehousePallets != DefaultWarehousePallets)
        Object.Add(Key(WarehousePalletsKey), TJsonValue::Integer(Parameters.WarehousePallets));
}

// The plant's sizes of the random search after its other parameters, each when in use.
void AddPlantSizes(TJsonValue &Object, const TRandomSearchParameters &Parameters)
{
    if (Parameters.MaxSideFactor != 0)
        Object.Add(Key(MaxSideFactorKey), TJsonValue::Number(Parameters.MaxSideFactor));
    if (Parameters.BlankWithinSheetFormat)
        Object.Add(Key(BlankWithinSheetFormatKey), TJsonValue::Boolean(true));
}

// The figures of one product after its items, each only when counted: its masses and mass-limited
// load on the pallet entry, the order on the pallet entry (on the container entry without a
// pallet), the containers of the order on the container entry.
void AddProductLoad(TJsonValue &Item, const TTransportFigures &Figures, const TProductTransportItems &Product,
                    bool Container)
{
    const auto addCount = [&Item](const char *Key, qint64 Value) {
        if (Value > 0)
            Item.Add(QLatin1String(Key), TJsonValue::Integer(Value));
    };
    if (!Container) {
        if (Product.BoxGrossKg > 0)
            Item.Add(QStringLiteral("boxGrossKg"), TJsonValue::Number(Product.BoxGrossKg));
        if (Product.PalletGrossKg > 0)
            Item.Add(QStringLiteral("palletGrossKg"), TJsonValue::Number(Product.PalletGrossKg));
        addCount("boxesPerPallet", Product.BoxesPerPallet);
        if (Product.LimitedByMass)
            Item.Add(QStringLiteral("limitedBy"), TJsonValue::String(QStringLiteral("mass")));
        else if (Product.LimitedByStrength)
            Item.Add(QStringLiteral("limitedBy"), TJsonValue::String(QStringLiteral("strength")));
        addCount("topLayerBoxes", Product.TopLayerBoxes);
        if (Product.BctN > 0) {
            Item.Add(QStringLiteral("bctN"), TJsonValue::Number(Product.BctN));
            Item.Add(QStringLiteral("permittedLoadN"), TJsonValue::Number(Product.PermittedLoadN));
            Item.Add(QStringLiteral("bottomLoadN"), TJsonValue::Number(Product.BottomLoadN));
        }
    }
    if (Container == !Figures.HasPallet) {
        addCount("orderBoxes", Product.OrderBoxes);
        addCount("fullPallets", Product.FullPallets);
        addCount("lastPalletBoxes", Product.LastPalletBoxes);
    }
    if (Container)
        addCount("containers", Product.Containers);
}

// The warehouse's rules of a pallet load after its other keys, each when in use.
void AddPalletRules(TJsonValue &Pallet, const TTransportFigures &Figures)
{
    if (Figures.OverhangLengthMm != 0)
        Pallet.Add(QStringLiteral("overhangLengthMm"), TJsonValue::Number(Figures.OverhangLengthMm));
    if (Figures.OverhangWidthMm != 0)
        Pallet.Add(QStringLiteral("overhangWidthMm"), TJsonValue::Number(Figures.OverhangWidthMm));
    if (Figures.Stacking == EPalletStacking::Interlocked) {
        Pallet.Add(QStringLiteral("stacking"), TJsonValue::String(QStringLiteral("interlocked")));
        Pallet.Add(QStringLiteral("bondPercent"), TJsonValue::Number(Figures.BondPercent));
        Pallet.Add(QStringLiteral("interlock"), TJsonValue::Boolean(Figures.InterlockExists));
    }
    if (Figures.MaxPalletMassKg > 0)
        Pallet.Add(QStringLiteral("maxPalletMassKg"), TJsonValue::Number(Figures.MaxPalletMassKg));
    if (Figures.PartialTopLayer)
        Pallet.Add(QStringLiteral("partialTopLayer"), TJsonValue::Boolean(true));
    if (Figures.PalletTareKg > 0)
        Pallet.Add(QStringLiteral("palletTareKg"), TJsonValue::Number(Figures.PalletTareKg));
    if (Figures.Strength != EStrengthCheck::Off)
        Pallet.Add(QStringLiteral("strength"),
                   TJsonValue::String(Figures.Strength == EStrengthCheck::NoEct ? QStringLiteral("noEct")
                                                                                : QStringLiteral("checked")));
}

// [{"productId":…,"<ItemsKey>":…}, …] of the products of a group.
TJsonValue ProductItemsToJson(const TTransportFigures &Figures, bool Container)
{
    TJsonValue items = TJsonValue::Array();
    for (const TProductTransportItems &product : Figures.Products) {
        TJsonValue item = TJsonValue::Object();
        item.Add(QStringLiteral("productId"), TJsonValue::Integer(product.ProductId));
        item.Add(Container ? QStringLiteral("itemsPerContainer") : QStringLiteral("itemsPerPallet"),
                 TJsonValue::Integer(Container ? product.ItemsPerContainer : product.ItemsPerPallet));
        AddProductLoad(item, Figures, product, Container);
        items.Append(item);
    }
    return items;
}

TJsonValue BoxResultToJson(const TBoxResult &Result)
{
    TJsonValue object = RecordToJson(Result, BoxResultFields());
    const TTransportFigures &figures = Result.Transport;
    if (figures.HasPallet) {
        TJsonValue pallet = TJsonValue::Object();
        pallet.Add(QStringLiteral("boxesPerLayer"), TJsonValue::Integer(figures.BoxesPerLayer));
        pallet.Add(QStringLiteral("layers"), TJsonValue::Integer(figures.Layers));
        pallet.Add(QStringLiteral("boxesPerPallet"), TJsonValue::Integer(figures.BoxesPerPallet));
        pallet.Add(QStringLiteral("areaUsePercent"), TJsonValue::Number(figures.AreaUsePercent));
        pallet.Add(QStringLiteral("volumeUsePercent"), TJsonValue::Number(figures.VolumeUsePercent));
        pallet.Add(QStringLiteral("pallet"), TJsonValue::String(figures.Pallet));
        pallet.Add(QStringLiteral("maxPalletHeightMm"), TJsonValue::Number(figures.MaxPalletHeightMm));
        pallet.Add(QStringLiteral("products"), ProductItemsToJson(figures, false));
        AddPalletRules(pallet, figures);
        object.Add(Key(PalletLoadKey), pallet);
    }
    if (figures.HasContainer) {
        TJsonValue container = TJsonValue::Object();
        container.Add(QStringLiteral("container"), TJsonValue::String(figures.Container));
        container.Add(QStringLiteral("palletsPerContainer"), TJsonValue::Integer(figures.PalletsPerContainer));
        container.Add(QStringLiteral("boxesPerContainer"), TJsonValue::Integer(figures.BoxesPerContainer));
        container.Add(QStringLiteral("products"), ProductItemsToJson(figures, true));
        if (figures.Tiers != 0)
            container.Add(QStringLiteral("tiers"), TJsonValue::Integer(figures.Tiers));
        object.Add(Key(ContainerLoadKey), container);
    }
    if (!Result.BoardGrade.isEmpty())
        object.Add(Key(ChosenBoardGradeKey), TJsonValue::String(Result.BoardGrade));
    return object;
}

TJsonValue OptionalResultToJson(const TBoxResult *Result)
{
    return Result ? BoxResultToJson(*Result) : TJsonValue::Null();
}

// {"<group>":"<digest>",…} after the results it belongs to, when both are there.
void AddSearchInputs(TJsonValue &Object, const char *Name, const TSearchInputs &Inputs, bool HasResults)
{
    if (!HasResults || Inputs.empty())
        return;
    TJsonValue digests = TJsonValue::Object();
    for (const TSearchInputDigest &input : Inputs)
        digests.Add(input.Group, TJsonValue::String(input.Digest));
    Object.Add(Key(Name), digests);
}

// The random search's other boxes, the boxes ticked for the comparison and the kept one: written
// only when there are some, after every other key, so the files of projects without them stay
// exactly as they were.
void AddComparedBoxes(TJsonValue &Object, const TQuorvikSession &Session)
{
    const auto addList = [&Object](const char *Name, const TOwningList<TBoxResult> &Boxes) {
        if (Boxes.empty())
            return;
        TJsonValue list = TJsonValue::Array();
        for (const auto &box : Boxes)
            list.Append(BoxResultToJson(*box));
        Object.Add(QString::fromLatin1(Name), list);
    };
    addList("randomSearchBoxes", Session.RandomSearchBoxes());
    addList("comparedBoxes", Session.ComparedBoxes());
    const int kept = Session.KeptComparedBox();
    if (kept >= 0 && kept < int(Session.ComparedBoxes().size()))
        Object.Add(QStringLiteral("keptComparedBox"), TJsonValue::Integer(kept));
}

TJsonValue SessionToJson(const TQuorvikSession &Session)
{
    TJsonValue session = TJsonValue::Object();
    session.Add(QStringLiteral("currentStep"), TJsonValue::Integer(Session.CurrentStep()));
    AddText(session, "orderNumber", Session.OrderNumber());
    session.Add(QStringLiteral("organization"), OptionalToJson(Session.Organization(), OrganizationFields()));
    session.Add(QStringLiteral("products"), ListToJson(Session.Products(), ProductFields()));
    session.Add(QStringLiteral("standards"), ListToJson(Session.Standards(), StandardFields()));
    session.Add(QStringLiteral("boxType"), OptionalToJson(Session.BoxType(), BoxTypeFields()));
    TJsonValue cardboard = RecordToJson(Session.Cardboard(), CardboardFields());
    if (Session.Cardboard().EctKnPerM > 0)
        cardboard.Add(Key(EctKey), TJsonValue::Number(Session.Cardboard().EctKnPerM));
    if (Session.Cardboard().GrammageGm2 > 0)
        cardboard.Add(Key(GrammageKey), TJsonValue::Number(Session.Cardboard().GrammageGm2));
    if (Session.Cardboard().ChooseBoardGrade)
        cardboard.Add(Key(ChooseBoardGradeKey), TJsonValue::Boolean(true));
    session.Add(QStringLiteral("cardboard"), cardboard);
    TJsonValue standardParameters = RecordToJson(Session.StandardParameters(), StandardParameterFields());
    // Written only when on, after the other keys: a project without it keeps the legacy patterns,
    // so the files of such projects stay exactly as they were.
    if (Session.StandardParameters().BestLayerPatterns)
        standardParameters.Add(QString::fromLatin1(BestLayerPatternsKey), TJsonValue::Boolean(true));
    AddShippingCosts(standardParameters, Session.StandardParameters());
    AddPalletRules(standardParameters, Session.StandardParameters());
    session.Add(QStringLiteral("standardParameters"), standardParameters);
    TJsonValue results = TJsonValue::Array();
    for (const auto &result : Session.StandardResults())
        results.Append(BoxResultToJson(*result));
    session.Add(QStringLiteral("standardResults"), results);
    AddSearchInputs(session, StandardResultsInputsKey, Session.StandardResultsInputs(),
                    !Session.StandardResults().empty());
    session.Add(QStringLiteral("selectedStandardResult"), OptionalResultToJson(Session.SelectedStandardResult()));
    TJsonValue randomParameters = RecordToJson(Session.RandomParameters(), RandomParameterFields());
    AddPlantSizes(randomParameters, Session.RandomParameters());
    AddShippingCosts(randomParameters, Session.RandomParameters());
    AddPalletRules(randomParameters, Session.RandomParameters());
    session.Add(QStringLiteral("randomParameters"), randomParameters);
    session.Add(QStringLiteral("improvedResult"), OptionalResultToJson(Session.ImprovedResult()));
    AddSearchInputs(session, ImprovedResultInputsKey, Session.ImprovedResultInputs(),
                    Session.ImprovedResult() != nullptr);
    AddText(session, "finalResultKind", Session.FinalResultKind());
    AddComparedBoxes(session, Session);
    return session;
}

// ---- reading -------------------------------------------------------------------------------

// An error while reading the values of a parsed file; reported inside the general message.
class EProjectValueError : public EQuorvikError
{
public:
    using EQuorvikError::EQuorvikError;
};

// Any value read as text: strings give their content, numbers their literal, booleans their word.
QString ValueText(const TJsonValue *Value, const QString &Default)
{
    if (!Value)
        return Default;
    switch (Value->Kind()) {
    case TJsonValue::EKind::String:
    case TJsonValue::EKind::Number:
        return Value->Text();
    case TJsonValue::EKind::Boolean:
        return Value->AsBoolean() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return Default;
    }
}

int ReadInteger(const TJsonValue *Value, int Default)
{
    int result = Default;
    if (Value && Value->IsNumber()) {
        if (!TryParseInteger(Value->Text(), result))
            throw EProjectValueError(
                TranslateFormat(QStringLiteral("\"%s\" не является целым числом."), {Value->Text()}));
        return result;
    }
    return TryParseInteger(ValueText(Value, QString()), result) ? result : Default;
}

double ReadReal(const TJsonValue *Value, double Default)
{
    if (Value && Value->IsNumber()) {
        double result = 0;
        if (TryParseInvariantNumber(Value->Text(), result))
            return result;
        throw EProjectValueError(TranslateFormat(QStringLiteral("\"%s\" не является числом."), {Value->Text()}));
    }
    double result = Default;
    return TryParseLocalNumber(ValueText(Value, QString()), result) ? result : Default;
}

bool ReadBoolean(const TJsonValue *Value, bool Default)
{
    const QString text = ValueText(Value, QString()).toLower();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return Default;
}

// Typed input must give each present key a value of its kind: a string for texts, a number for
// numbers, true or false for booleans.
template <typename V> void CheckValueKind(const char *Key, const TJsonValue *Value)
{
    if (!Value || Value->IsNull())
        return;
    bool fits = false;
    const char *expected = "";
    if constexpr (std::is_same_v<V, QString>) {
        fits = Value->IsString();
        expected = "текст";
    } else if constexpr (std::is_same_v<V, bool>) {
        fits = Value->IsBoolean();
        expected = "true или false";
    } else {
        fits = Value->IsNumber();
        expected = "число";
    }
    if (!fits)
        throw EProjectValueError(TranslateFormat(QStringLiteral("Ключ \"%s\": ожидается %s."),
                                                 {QString::fromLatin1(Key), Translate(QString::fromUtf8(expected))}));
}

// Fills Record from Object; every key that is absent or unreadable takes its value from Defaults.
template <typename T>
void ReadRecord(const TJsonValue &Object, T &Record, const TFieldList<T> &Fields, const T &Defaults,
                EReadMode Mode = EReadMode::Lenient)
{
    if (Mode == EReadMode::Strict)
        for (const TJsonValue::TMember &member : Object.Members())
            if (std::none_of(Fields.begin(), Fields.end(),
                             [&](const TField<T> &field) { return member.first == QLatin1String(field.Key); }))
                throw EProjectValueError(TranslateFormat(QStringLiteral("Неизвестный ключ \"%s\"."), {member.first}));
    for (const TField<T> &field : Fields) {
        const TJsonValue *value = Object.Find(QString::fromLatin1(field.Key));
        std::visit(
            [&](auto member) {
                using V = std::remove_cvref_t<decltype(Record.*member)>;
                if (Mode == EReadMode::Strict)
                    CheckValueKind<V>(field.Key, value);
                if constexpr (std::is_same_v<V, QString>)
                    Record.*member = ValueText(value, Defaults.*member);
                else if constexpr (std::is_same_v<V, int>)
                    Record.*member = ReadInteger(value, Defaults.*member);
                else if constexpr (std::is_same_v<V, double>)
                    Record.*member = ReadReal(value, Defaults.*member);
                else
                    Record.*member = ReadBoolean(value, Defaults.*member);
            },
            field.Member);
    }
}

const TJsonValue *FindObject(const TJsonValue &Parent, const char *Key)
{
    const TJsonValue *value = Parent.Find(QString::fromLatin1(Key));
    return value && value->IsObject() ? value : nullptr;
}

template <typename T>
std::unique_ptr<T> ReadOptional(const TJsonValue &Parent, const char *Key, const TFieldList<T> &Fields,
                                const T &Defaults = T())
{
    const TJsonValue *object = FindObject(Parent, Key);
    if (!object)
        return nullptr;
    auto record = std::make_unique<T>();
    ReadRecord(*object, *record, Fields, Defaults);
    return record;
}

template <typename T>
void ReadList(const TJsonValue &Parent, const char *Key, TOwningList<T> &List, const TFieldList<T> &Fields,
              const T &Defaults = T())
{
    const TJsonValue *array = Parent.Find(QString::fromLatin1(Key));
    if (!array || !array->IsArray())
        return;
    for (const TJsonValue &item : array->Items()) {
        if (!item.IsObject())
            continue;
        auto record = std::make_unique<T>();
        ReadRecord(item, *record, Fields, Defaults);
        List.push_back(std::move(record));
    }
}

template <typename T>
void ReadInto(const TJsonValue &Parent, const char *Key, T &Record, const TFieldList<T> &Fields, const T &Defaults)
{
    if (const TJsonValue *object = FindObject(Parent, Key))
        ReadRecord(*object, Record, Fields, Defaults);
}

TProductSnapshot ProductDefaults()
{
    TProductSnapshot defaults;
    defaults.ImportanceWeight = 1;
    return defaults;
}

TCardboardParameters CardboardDefaults()
{
    TCardboardParameters defaults;
    defaults.LayerCount = 3;
    defaults.SheetFormatsJson = QStringLiteral("[]");
    return defaults;
}

TStandardOptimizationParameters StandardParameterDefaults()
{
    TStandardOptimizationParameters defaults;
    defaults.MaxBoxVariants = 45;
    defaults.AllowedCriterionDegradationPercent = 15.4;
    defaults.GroupingVariantCount = 2;
    ResetTransportSettings(defaults);
    return defaults;
}

TRandomSearchParameters RandomParameterDefaults()
{
    TRandomSearchParameters defaults;
    defaults.StartRadiusMm = 311;
    defaults.FinishRadiusMm = 1;
    defaults.SearchPointCount = 500;
    ResetTransportSettings(defaults);
    return defaults;
}

qint64 ReadInteger64(const TJsonValue *Value)
{
    bool ok = false;
    const qint64 result = ValueText(Value, QString()).toLongLong(&ok);
    return ok ? result : 0;
}

// A project without the keys keeps to no plant sizes: its search finds what it found before.
void ReadPlantSizes(const TJsonValue &Parent, TRandomSearchParameters &Parameters)
{
    const TJsonValue *object = FindObject(Parent, "randomParameters");
    Parameters.MaxSideFactor = object ? ReadReal(object->Find(Key(MaxSideFactorKey)), 0) : 0;
    Parameters.BlankWithinSheetFormat = object && ReadBoolean(object->Find(Key(BlankWithinSheetFormatKey)), false);
}

void ReadShippingCosts(const TJsonValue &Parent, const char *ObjectKey, TTransportSettings &Parameters)
{
    const TJsonValue *object = FindObject(Parent, ObjectKey);
    Parameters.PalletShippingCost = object ? ReadReal(object->Find(Key(PalletShippingCostKey)), 0) : 0;
    Parameters.ContainerShippingCost = object ? ReadReal(object->Find(Key(ContainerShippingCostKey)), 0) : 0;
}

// A project without the keys, or with values that are no such rule (not a number, a mass below 0,
// an overhang beyond MaxPalletOverhangMm), reads with the rules off.
void ReadPalletRules(const TJsonValue &Parent, const char *ObjectKey, TTransportSettings &Parameters)
{
    const TJsonValue *object = FindObject(Parent, ObjectKey);
    const auto real = [object](const char *Name) {
        const double value = object ? ReadReal(object->Find(Key(Name)), 0) : 0;
        return std::isfinite(value) ? value : 0;
    };
    const auto overhang = [&real](const char *Name) {
        const double value = real(Name);
        return std::abs(value) <= MaxPalletOverhangMm ? value : 0;
    };
    Parameters.PalletOverhangLengthMm = overhang(PalletOverhangLengthKey);
    Parameters.PalletOverhangWidthMm = overhang(PalletOverhangWidthKey);
    Parameters.PalletStacking =
        object && ValueText(object->Find(Key(PalletStackingKey)), QString()) == QLatin1String(InterlockedStacking)
            ? EPalletStacking::Interlocked
            : EPalletStacking::Columns;
    const double mass = real(MaxPalletMassKey);
    Parameters.MaxPalletMassKg = mass > 0 ? mass : 0;
    Parameters.PartialTopLayer = object && ReadBoolean(object->Find(Key(PartialTopLayerKey)), false);
    Parameters.StackPallets = object && ReadBoolean(object->Find(Key(StackPalletsKey)), false);
    // Conditions that are none (days below 0, a humidity beyond 0-100 %, fewer than one pallet)
    // read as those of a new task.
    Parameters.CheckBoxStrength = object && ReadBoolean(object->Find(Key(CheckBoxStrengthKey)), false);
    const double days = object ? ReadReal(object->Find(Key(StorageDaysKey)), DefaultStorageDays) : DefaultStorageDays;
    Parameters.StorageDays = std::isfinite(days) && days >= 0 ? days : DefaultStorageDays;
    const double humidity =
        object ? ReadReal(object->Find(Key(HumidityPercentKey)), DefaultHumidityPercent) : DefaultHumidityPercent;
    Parameters.HumidityPercent =
        std::isfinite(humidity) && humidity >= 0 && humidity <= 100 ? humidity : DefaultHumidityPercent;
    const int pallets =
        object ? ReadInteger(object->Find(Key(WarehousePalletsKey)), DefaultWarehousePallets) : DefaultWarehousePallets;
    Parameters.WarehousePallets = pallets >= 1 ? pallets : DefaultWarehousePallets;
}

// The product entry of the figures for ProductId, appended when there is none yet.
TProductTransportItems &ProductItems(TTransportFigures &Figures, int ProductId)
{
    for (TProductTransportItems &items : Figures.Products)
        if (items.ProductId == ProductId)
            return items;
    Figures.Products.push_back({ProductId, 0, 0});
    return Figures.Products.back();
}

// The figures AddProductLoad writes; absent keys leave them as they are.
void ReadProductLoad(const TJsonValue &Item, TProductTransportItems &Entry)
{
    const auto readReal = [&Item](const char *Key, double &Value) {
        if (const TJsonValue *value = Item.Find(QLatin1String(Key)))
            Value = ReadReal(value, 0);
    };
    const auto readCount = [&Item](const char *Key, qint64 &Value) {
        if (const TJsonValue *value = Item.Find(QLatin1String(Key)))
            Value = ReadInteger64(value);
    };
    readReal("boxGrossKg", Entry.BoxGrossKg);
    readReal("palletGrossKg", Entry.PalletGrossKg);
    readCount("boxesPerPallet", Entry.BoxesPerPallet);
    if (const TJsonValue *limit = Item.Find(QStringLiteral("limitedBy"))) {
        Entry.LimitedByMass = ValueText(limit, QString()) == QStringLiteral("mass");
        Entry.LimitedByStrength = ValueText(limit, QString()) == QStringLiteral("strength");
    }
    readReal("bctN", Entry.BctN);
    readReal("permittedLoadN", Entry.PermittedLoadN);
    readReal("bottomLoadN", Entry.BottomLoadN);
    qint64 top = Entry.TopLayerBoxes;
    readCount("topLayerBoxes", top);
    Entry.TopLayerBoxes = static_cast<int>(std::clamp<qint64>(top, 0, std::numeric_limits<int>::max()));
    readCount("orderBoxes", Entry.OrderBoxes);
    readCount("fullPallets", Entry.FullPallets);
    readCount("lastPalletBoxes", Entry.LastPalletBoxes);
    readCount("containers", Entry.Containers);
}

void ReadProductItems(const TJsonValue &Object, TTransportFigures &Figures, bool Container)
{
    const TJsonValue *products = Object.Find(QStringLiteral("products"));
    if (!products || !products->IsArray())
        return;
    for (const TJsonValue &item : products->Items()) {
        if (!item.IsObject())
            continue;
        TProductTransportItems &entry = ProductItems(Figures, ReadInteger(item.Find(QStringLiteral("productId")), 0));
        if (Container)
            entry.ItemsPerContainer = ReadInteger64(item.Find(QStringLiteral("itemsPerContainer")));
        else
            entry.ItemsPerPallet = ReadInteger64(item.Find(QStringLiteral("itemsPerPallet")));
        ReadProductLoad(item, entry);
    }
}

// The transport figures of a box result object; absent keys leave them empty.
void ReadTransportFigures(const TJsonValue &Object, TBoxResult &Result)
{
    TTransportFigures &figures = Result.Transport;
    if (const TJsonValue *pallet = FindObject(Object, PalletLoadKey)) {
        figures.HasPallet = true;
        figures.BoxesPerLayer = ReadInteger(pallet->Find(QStringLiteral("boxesPerLayer")), 0);
        figures.Layers = ReadInteger(pallet->Find(QStringLiteral("layers")), 0);
        figures.BoxesPerPallet = ReadInteger64(pallet->Find(QStringLiteral("boxesPerPallet")));
        figures.AreaUsePercent = ReadReal(pallet->Find(QStringLiteral("areaUsePercent")), 0);
        figures.VolumeUsePercent = ReadReal(pallet->Find(QStringLiteral("volumeUsePercent")), 0);
        figures.Pallet = ValueText(pallet->Find(QStringLiteral("pallet")), QString());
        figures.MaxPalletHeightMm = ReadReal(pallet->Find(QStringLiteral("maxPalletHeightMm")), 0);
        ReadProductItems(*pallet, figures, false);
        figures.OverhangLengthMm = ReadReal(pallet->Find(QStringLiteral("overhangLengthMm")), 0);
        figures.OverhangWidthMm = ReadReal(pallet->Find(QStringLiteral("overhangWidthMm")), 0);
        figures.Stacking =
            ValueText(pallet->Find(QStringLiteral("stacking")), QString()) == QStringLiteral("interlocked")
                ? EPalletStacking::Interlocked
                : EPalletStacking::Columns;
        figures.BondPercent = ReadReal(pallet->Find(QStringLiteral("bondPercent")), 0);
        figures.InterlockExists = ReadBoolean(pallet->Find(QStringLiteral("interlock")), false);
        figures.MaxPalletMassKg = ReadReal(pallet->Find(QStringLiteral("maxPalletMassKg")), 0);
        figures.PartialTopLayer = ReadBoolean(pallet->Find(QStringLiteral("partialTopLayer")), false);
        figures.PalletTareKg = ReadReal(pallet->Find(QStringLiteral("palletTareKg")), 0);
        const QString strength = ValueText(pallet->Find(QStringLiteral("strength")), QString());
        figures.Strength = strength == QStringLiteral("checked") ? EStrengthCheck::Checked
                           : strength == QStringLiteral("noEct") ? EStrengthCheck::NoEct
                                                                 : EStrengthCheck::Off;
    }
    if (const TJsonValue *container = FindObject(Object, ContainerLoadKey)) {
        figures.HasContainer = true;
        figures.Container = ValueText(container->Find(QStringLiteral("container")), QString());
        figures.PalletsPerContainer = ReadInteger(container->Find(QStringLiteral("palletsPerContainer")), 0);
        figures.BoxesPerContainer = ReadInteger64(container->Find(QStringLiteral("boxesPerContainer")));
        ReadProductItems(*container, figures, true);
        figures.Tiers = ReadInteger(container->Find(QStringLiteral("tiers")), 0);
    }
}

std::unique_ptr<TBoxResult> ReadBoxResult(const TJsonValue &Object)
{
    auto result = std::make_unique<TBoxResult>();
    ReadRecord(Object, *result, BoxResultFields(), TBoxResult());
    ReadTransportFigures(Object, *result);
    result->BoardGrade = ValueText(Object.Find(Key(ChosenBoardGradeKey)), QString()).trimmed();
    return result;
}

void ReadResultList(const TJsonValue &Parent, const char *Key, TOwningList<TBoxResult> &Boxes)
{
    Boxes.clear();
    if (const TJsonValue *list = Parent.Find(QString::fromLatin1(Key)); list && list->IsArray())
        for (const TJsonValue &item : list->Items())
            if (item.IsObject())
                Boxes.push_back(ReadBoxResult(item));
}

// After the improved result, which drops the random search's other boxes when it is set.
void ReadComparedBoxes(const TJsonValue &Object, TQuorvikSession &Session)
{
    ReadResultList(Object, "randomSearchBoxes", Session.RandomSearchBoxes());
    ReadResultList(Object, "comparedBoxes", Session.ComparedBoxes());
    const int kept = ReadInteger(Object.Find(QStringLiteral("keptComparedBox")), -1);
    Session.SetKeptComparedBox(kept >= 0 && kept < int(Session.ComparedBoxes().size()) ? kept : -1);
}

std::unique_ptr<TBoxResult> ReadOptionalResult(const TJsonValue &Parent, const char *Key)
{
    const TJsonValue *object = FindObject(Parent, Key);
    return object ? ReadBoxResult(*object) : nullptr;
}

// The digests of an object of texts; anything else gives none.
TSearchInputs ReadSearchInputs(const TJsonValue &Parent, const char *Key)
{
    TSearchInputs inputs;
    if (const TJsonValue *object = FindObject(Parent, Key))
        for (const TJsonValue::TMember &member : object->Members())
            if (member.second.IsString())
                inputs.push_back({member.first, member.second.Text()});
    return inputs;
}

// Reads the session object into a session that has just been reset.
void ReadSession(const TJsonValue &Object, TQuorvikSession &Session)
{
    Session.SetOrganization(ReadOptional(Object, "organization", OrganizationFields()));
    ReadList(Object, "products", Session.Products(), ProductFields(), ProductDefaults());
    ReadList(Object, "standards", Session.Standards(), StandardFields());
    Session.SetBoxType(ReadOptional(Object, "boxType", BoxTypeFields()));
    ReadInto(Object, "cardboard", Session.Cardboard(), CardboardFields(), CardboardDefaults());
    const TJsonValue *cardboard = FindObject(Object, "cardboard");
    const double ect = cardboard ? ReadReal(cardboard->Find(Key(EctKey)), 0) : 0;
    Session.Cardboard().EctKnPerM = ect > 0 ? ect : 0;
    const double grammage = cardboard ? ReadReal(cardboard->Find(Key(GrammageKey)), 0) : 0;
    Session.Cardboard().GrammageGm2 = grammage > 0 && std::isfinite(grammage) ? grammage : 0;
    Session.Cardboard().ChooseBoardGrade = cardboard && ReadBoolean(cardboard->Find(Key(ChooseBoardGradeKey)), false);
    ReadInto(Object, "standardParameters", Session.StandardParameters(), StandardParameterFields(),
             StandardParameterDefaults());
    const TJsonValue *standardParameters = FindObject(Object, "standardParameters");
    Session.StandardParameters().BestLayerPatterns =
        standardParameters && ReadBoolean(standardParameters->Find(QString::fromLatin1(BestLayerPatternsKey)), false);
    ReadShippingCosts(Object, "standardParameters", Session.StandardParameters());
    ReadPalletRules(Object, "standardParameters", Session.StandardParameters());
    if (const TJsonValue *results = Object.Find(QStringLiteral("standardResults")); results && results->IsArray())
        for (const TJsonValue &item : results->Items())
            if (item.IsObject())
                Session.StandardResults().push_back(ReadBoxResult(item));
    Session.StandardResultsInputs() = ReadSearchInputs(Object, StandardResultsInputsKey);
    Session.SetSelectedStandardResult(ReadOptionalResult(Object, "selectedStandardResult"));
    ReadInto(Object, "randomParameters", Session.RandomParameters(), RandomParameterFields(),
             RandomParameterDefaults());
    ReadPlantSizes(Object, Session.RandomParameters());
    ReadShippingCosts(Object, "randomParameters", Session.RandomParameters());
    ReadPalletRules(Object, "randomParameters", Session.RandomParameters());
    Session.SetImprovedResult(ReadOptionalResult(Object, "improvedResult"));
    Session.ImprovedResultInputs() = ReadSearchInputs(Object, ImprovedResultInputsKey);
    Session.SetFinalResultKind(ValueText(Object.Find(QStringLiteral("finalResultKind")), QString()));
    ReadComparedBoxes(Object, Session);
    Session.SetOrderNumber(ValueText(Object.Find(QStringLiteral("orderNumber")), QString()));
    const int step = ReadInteger(Object.Find(QStringLiteral("currentStep")), 0);
    Session.SetCurrentStep((step >= 0 && step < WizardStepCount) ? static_cast<TQuorvikWizardStep>(step)
                                                                 : wsOrganization);
}

} // namespace

TJsonValue ProjectSessionJson(const TQuorvikSession &Session)
{
    return SessionToJson(Session);
}

QByteArray ProjectFileBytes(const TQuorvikSession &Session)
{
    TJsonValue root = TJsonValue::Object();
    root.Add(QStringLiteral("format"), TJsonValue::String(QString::fromLatin1(ProjectFormatName)));
    root.Add(QStringLiteral("version"), TJsonValue::Integer(CurrentProjectVersion));
    root.Add(QStringLiteral("savedAtLocal"), TJsonValue::String(FormatProjectTimestamp(QDateTime::currentDateTime())));
    root.Add(QStringLiteral("session"), SessionToJson(Session));
    return ByteOrderMark + WriteJson(root);
}

void SaveProjectFile(TQuorvikSession &Session, const QString &Path)
{
    WriteWholeFile(QFileInfo(Path).absoluteFilePath(), ProjectFileBytes(Session));
    Session.SetFileName(Path);
    Session.SetModified(false);
}

TJsonValue ProductToJson(const TProductSnapshot &Product)
{
    return RecordToJson(Product, ProductFields());
}

TJsonValue OrganizationToJson(const TOrganizationSnapshot &Organization)
{
    return RecordToJson(Organization, OrganizationFields());
}

TProductSnapshot ReadProductObject(const TJsonValue &Object, EReadMode Mode)
{
    TProductSnapshot product;
    try {
        ReadRecord(Object, product, ProductFields(), ProductDefaults(), Mode);
    } catch (const EProjectValueError &error) {
        throw EQuorvikProjectError(error.Message());
    }
    return product;
}

TOrganizationSnapshot ReadOrganizationObject(const TJsonValue &Object)
{
    TOrganizationSnapshot organization;
    try {
        ReadRecord(Object, organization, OrganizationFields(), TOrganizationSnapshot());
    } catch (const EProjectValueError &error) {
        throw EQuorvikProjectError(error.Message());
    }
    return organization;
}

void LoadProjectFile(TQuorvikSession &Session, const QString &Path)
{
    QByteArray bytes = ReadWholeFile(Path);
    // The program's own files always start with the byte-order mark; a file without it is read as it is.
    if (bytes.startsWith(ByteOrderMark))
        bytes.remove(0, ByteOrderMark.size());

    TJsonValue root;
    if (!ParseJson(QString::fromUtf8(bytes), root) || !root.IsObject())
        throw EQuorvikProjectError(Translate(QStringLiteral("Файл не содержит объект проекта.")));
    if (ValueText(root.Find(QStringLiteral("format")), QString()) != QLatin1String(ProjectFormatName))
        throw EQuorvikProjectError(Translate(QStringLiteral("Файл имеет неизвестный формат.")));
    try {
        const int version = ReadInteger(root.Find(QStringLiteral("version")), 0);
        if (!MigrateProjectRoot(root, version, ProjectMigrations()))
            throw EQuorvikProjectError(
                TranslateFormat(QStringLiteral("Версия проекта %d не поддерживается."), {version}));
        const TJsonValue *sessionObject = FindObject(root, "session");
        if (!sessionObject)
            throw EQuorvikProjectError(Translate(QStringLiteral("В проекте отсутствует состояние сеанса.")));

        Session.Reset();
        ReadSession(*sessionObject, Session);
    } catch (const EQuorvikProjectError &) {
        throw;
    } catch (const EQuorvikError &error) {
        throw EQuorvikProjectError(TranslateFormat(QStringLiteral("Не удалось открыть проект: %s"), {error.Message()}));
    }
    Session.SetFileName(Path);
    Session.SetModified(false);
}

} // namespace Quorvik
