#pragma once
// The records of one unification task and the wizard session that owns them.
// Records are plain classes with public fields; a fresh record has every number 0,
// every boolean false and every text empty.

#include "TransportSettings.h"
#include "geometry/ProductShapes.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <vector>

namespace Quorvik {

enum TQuorvikWizardStep : std::uint8_t {
    wsOrganization = 0,
    wsProducts,
    wsStandards,
    wsStandardParameters,
    wsBoxType,
    wsCardboard,
    wsStandardSearch,
    wsStandardResult,
    wsImprovementChoice,
    wsRandomParameters,
    wsRandomSearch,
    wsFinalResult,
};
constexpr int WizardStepCount = 12;

class TOrganizationSnapshot
{
public:
    int Id = 0;
    QString Name;
    QString Address;
    QString ContactPerson;
    QString Phone;
    QString Email;
    QString Internet;
    bool IsProducer = false;
    QString SourceSnapshotJson;

    void Assign(const TOrganizationSnapshot &Source);
    std::unique_ptr<TOrganizationSnapshot> Clone() const;
};

class TProductSnapshot
{
public:
    int Id = 0;
    int OrganizationId = 0;
    QString Code;
    QString Name;
    int ProductType = 0; // the stored number of the shape (geometry/ProductShapes.h)
    int Quantity = 0;
    double LengthMm = 0;
    double WidthMm = 0;
    double HeightMm = 0;
    double DiameterMm = 0;
    double WeightGram = 0;
    double GapLengthMm = 0;
    double GapWidthMm = 0;
    double GapHeightMm = 0;
    double InsertHeightMm = 0;
    double DeformationPercent = 0;
    bool AllowBottom = false;
    bool AllowEdge = false;
    bool AllowEnd = false;
    bool GridPacking = false;
    int MinItemsPerBox = 0;
    int MaxItemsPerBox = 0;
    double MinBoxLengthMm = 0;
    double MaxBoxLengthMm = 0;
    double MinBoxWidthMm = 0;
    double MaxBoxWidthMm = 0;
    double MinBoxHeightMm = 0;
    double MaxBoxHeightMm = 0;
    double MaxHeightGapMm = 0;
    double MaxBoxWeightKg = 0;
    double MinBlankLengthMm = 0;
    double MaxBlankLengthMm = 0;
    double MinBoxVolumeDm3 = 0;
    double MaxBoxVolumeDm3 = 0;
    int Multiplicity = 0;
    double ReleaseFrequencyPercent = 0;
    double ImportanceWeight = 0;
    double HeightDeltaMm = 0;
    bool DeformationPreservesArea = false;
    QString SourceSnapshotJson;

    void Assign(const TProductSnapshot &Source);
    std::unique_ptr<TProductSnapshot> Clone() const;
};

class TStandardSnapshot
{
public:
    QString Id;
    QString Gost;
    QString Name;
    QString ProductCategory;
    QString Status;
    int SizeCount = 0;
    QString SourceSnapshotJson;
};

class TBoxTypeSnapshot
{
public:
    QString Id;
    QString Code;
    QString Name;
    QString Classification;
    QString CoefficientsJson;
    QString SourceSnapshotJson;
};

class TCardboardParameters
{
public:
    double PricePerSquareMeter = 0;
    double ReturnPricePerSquareMeter = 0;
    double ThicknessMm = 0;
    double CorrugatorWidthMm = 0;
    double WastePercent = 0;
    int LayerCount = 0;
    QString FluteProfile;
    QString BoardGrade;
    QString SheetFormatsJson;
    bool AutoSelectSheetFormat = false;
    // The board's edge crush resistance along the flutes, kN/m ("ECT, кН/м"): from the grade or the
    // plant's measurement; 0 when not set, and then the strength of a box is not counted.
    double EctKnPerM = 0;
    // The board's mass per area, g/m²: the blank's share of a filled box's mass; 0 when not set,
    // and then the usual grammage of the layer count is taken (DefaultGrammageGm2, BoardGrammage.h).
    double GrammageGm2 = 0;
    // Both searches choose, for every box size, the cheapest grade with a price in the user's grade
    // list whose box holds the stack (while the pallet loading and the strength check are on),
    // instead of the single grade and price above. Off for a project stored before it.
    bool ChooseBoardGrade = false;
};

// The standard search's values and its pallet and container loading options.
class TStandardOptimizationParameters : public TTransportSettings
{
public:
    int MaxBoxVariants = 0;
    double AllowedCriterionDegradationPercent = 0;
    int GroupingVariantCount = 0;
    bool IntermediatePacking = false;
    // The packers of rectangles, circles and hexagons count the best known layer patterns
    // (never fewer than the legacy packers); off for the projects stored before the option.
    bool BestLayerPatterns = false;
};

// The random search's values and its own pallet and container loading options.
// A new task lets each side of a box grow to one and a half times the source box's side.
inline constexpr double DefaultMaxSideFactor = 1.5;
class TRandomSearchParameters : public TTransportSettings
{
public:
    double StartRadiusMm = 0;
    double FinishRadiusMm = 0;
    int SearchPointCount = 0;
    double LengthWidthRatio = 0;
    bool FixHeight = false;
    bool IntermediatePacking = false;
    // The sizes the plant can make, for products that set no limits of their own: each side of a
    // sampled box at most this many times the source box's side (0: no limit), and the blank within
    // the largest sheet format of the board. Both off for the projects stored before the options.
    double MaxSideFactor = 0;
    bool BlankWithinSheetFormat = false;
};

// The items of one product of a group on one pallet and in one container.
struct TProductTransportItems
{
    int ProductId = 0;
    qint64 ItemsPerPallet = 0;
    qint64 ItemsPerContainer = 0;

    // The product's own load, where its mass differs from that of the other products of the group:
    // the gross mass of a box filled with it and of the loaded pallet (0: not counted), its boxes
    // per pallet under the mass limit, whether the mass set the layers, and its boxes of a partial
    // top layer.
    double BoxGrossKg = 0;
    double PalletGrossKg = 0;
    qint64 BoxesPerPallet = 0; // 0: those of the figures (no mass limit)
    bool LimitedByMass = false;
    int TopLayerBoxes = 0;
    // While the strength of the boxes is checked: whether it set the layers (with no boxes per
    // pallet: the box does not carry one layer above it), the compression strength of the box,
    // the load it may carry under the conditions and the load on a bottom box, in newtons (0: not
    // checked).
    bool LimitedByStrength = false;
    double BctN = 0;
    double PermittedLoadN = 0;
    double BottomLoadN = 0;
    // The order of the product's quantity (0: no quantity given): the boxes for it, the full
    // pallets and the boxes of the last, partly loaded one, and the containers needed.
    qint64 OrderBoxes = 0;
    qint64 FullPallets = 0;
    qint64 LastPalletBoxes = 0;
    qint64 Containers = 0;

    bool operator==(const TProductTransportItems &) const = default;
};

// Whether the layers of a pallet were capped by the strength of the boxes: not asked, checked, or
// asked but skipped as the board's ECT is not known.
enum class EStrengthCheck { Off, Checked, NoEct };

// How a found box loads a pallet and a container, for the searches run with the pallet or the
// container loading optimised. Each half is present only when its loading was optimised.
struct TTransportFigures
{
    bool HasPallet = false;
    int BoxesPerLayer = 0;
    int Layers = 0;
    qint64 BoxesPerPallet = 0;
    double AreaUsePercent = 0;
    double VolumeUsePercent = 0;
    QString Pallet;               // the pallet text the load was counted on
    double MaxPalletHeightMm = 0; // and the largest height with the pallet
    // The warehouse's rules the load was counted with (all off for a plain load), and of
    // interlocked layers the share of boxes bonded and whether any interlock exists.
    double OverhangLengthMm = 0;
    double OverhangWidthMm = 0;
    EPalletStacking Stacking = EPalletStacking::Columns;
    double BondPercent = 0;
    bool InterlockExists = false;
    double MaxPalletMassKg = 0; // 0: no limit
    bool PartialTopLayer = false;
    double PalletTareKg = 0; // the empty pallet's mass that the gross masses hold
    EStrengthCheck Strength = EStrengthCheck::Off;

    bool HasContainer = false;
    QString Container;           // the text of the container chosen, as the list gives it
    int PalletsPerContainer = 0; // 0 when the boxes are loaded directly
    qint64 BoxesPerContainer = 0;
    int Tiers = 0; // while pallets may stand on each other: 2 when they do, else 1; otherwise 0

    std::vector<TProductTransportItems> Products; // the products of the group, in group order

    bool IsEmpty() const { return !HasPallet && !HasContainer; }
    bool operator==(const TTransportFigures &) const = default;
};

class TBoxResult
{
public:
    QString Id;
    QString StandardId;
    QString StandardName;
    QString BoxTypeCode;
    double LengthMm = 0;
    double WidthMm = 0;
    double HeightMm = 0;
    int ItemCount = 0;
    double EffectiveVolumeDm3 = 0;
    double BlankAreaM2 = 0;
    double Cost = 0;
    double IndividualCriterion = 0;
    double GroupCriterion = 0;
    QString PalletResultJson;
    QString ContainerResultJson;
    QString LayoutSnapshotJson;
    TTransportFigures Transport;
    // The board grade the search chose for this box; empty when the board page's grade was used.
    QString BoardGrade;

    // A null source leaves the result unchanged.
    void Assign(const TBoxResult *Source);
    std::unique_ptr<TBoxResult> Clone() const;
};

template <typename T> using TOwningList = std::vector<std::unique_ptr<T>>;

// A short digest of one group of the inputs a search ran on (its products, standards, board …),
// kept beside the results, so that a later change of the group shows the results out of date.
struct TSearchInputDigest
{
    QString Group;  // the group's key, as the project file names it
    QString Digest; // hexadecimal
    bool operator==(const TSearchInputDigest &) const = default;
};
using TSearchInputs = std::vector<TSearchInputDigest>;

// The wizard session: owns every record it points to. The four optional records are
// replaced only through their setters, which free the previous object and take the new one.
class TQuorvikSession
{
public:
    TQuorvikSession();
    ~TQuorvikSession();
    TQuorvikSession(const TQuorvikSession &) = delete;
    TQuorvikSession &operator=(const TQuorvikSession &) = delete;

    // Empties the session; the choices that stored projects lack (the best known layer patterns,
    // the plant's sizes in the random search, the pallet mass limit) stay off, as in a project read from a file without
    // them.
    void Reset();
    // Reset for a task the user starts anew: the best known layer patterns are switched on, and the
    // random search keeps to the plant's sizes (sides up to DefaultMaxSideFactor times the source
    // box's, the blank within the largest sheet format), and a loaded pallet weighs at most
    // DefaultMaxPalletMassKg.
    void StartNewTask();
    void MarkModified() { FModified = true; }

    TOrganizationSnapshot *Organization() const { return FOrganization.get(); }
    void SetOrganization(std::unique_ptr<TOrganizationSnapshot> Value);
    TBoxTypeSnapshot *BoxType() const { return FBoxType.get(); }
    void SetBoxType(std::unique_ptr<TBoxTypeSnapshot> Value);
    TBoxResult *SelectedStandardResult() const { return FSelectedStandardResult.get(); }
    void SetSelectedStandardResult(std::unique_ptr<TBoxResult> Value);
    TBoxResult *ImprovedResult() const { return FImprovedResult.get(); }
    // A new improved result also drops the random search's other boxes found with the previous one.
    void SetImprovedResult(std::unique_ptr<TBoxResult> Value);

    TOwningList<TProductSnapshot> &Products() { return FProducts; }
    const TOwningList<TProductSnapshot> &Products() const { return FProducts; }
    TOwningList<TStandardSnapshot> &Standards() { return FStandards; }
    const TOwningList<TStandardSnapshot> &Standards() const { return FStandards; }
    TOwningList<TBoxResult> &StandardResults() { return FStandardResults; }
    const TOwningList<TBoxResult> &StandardResults() const { return FStandardResults; }

    TCardboardParameters &Cardboard() { return *FCardboard; }
    const TCardboardParameters &Cardboard() const { return *FCardboard; }
    TStandardOptimizationParameters &StandardParameters() { return *FStandardParameters; }
    const TStandardOptimizationParameters &StandardParameters() const { return *FStandardParameters; }
    TRandomSearchParameters &RandomParameters() { return *FRandomParameters; }
    const TRandomSearchParameters &RandomParameters() const { return *FRandomParameters; }

    // What the standard results and the improved result were found with; empty when that is not
    // known (results of projects stored before it was kept).
    TSearchInputs &StandardResultsInputs() { return FStandardResultsInputs; }
    const TSearchInputs &StandardResultsInputs() const { return FStandardResultsInputs; }
    TSearchInputs &ImprovedResultInputs() { return FImprovedResultInputs; }
    const TSearchInputs &ImprovedResultInputs() const { return FImprovedResultInputs; }

    // The random search's next best distinct boxes after the improved result, best first.
    TOwningList<TBoxResult> &RandomSearchBoxes() { return FRandomSearchBoxes; }
    const TOwningList<TBoxResult> &RandomSearchBoxes() const { return FRandomSearchBoxes; }
    // The boxes ticked for the comparison, as they were when ticked (BoxComparisonChoice.h), and
    // the one of them kept as the final result (-1: none; then FinalResultKind holds).
    TOwningList<TBoxResult> &ComparedBoxes() { return FComparedBoxes; }
    const TOwningList<TBoxResult> &ComparedBoxes() const { return FComparedBoxes; }
    int KeptComparedBox() const { return FKeptComparedBox; }
    void SetKeptComparedBox(int Value) { FKeptComparedBox = Value; }

    // The final variant the user kept ("standard", "improved"; empty: not chosen yet).
    const QString &FinalResultKind() const { return FFinalResultKind; }
    void SetFinalResultKind(const QString &Value) { FFinalResultKind = Value; }
    TQuorvikWizardStep CurrentStep() const { return FCurrentStep; }
    void SetCurrentStep(TQuorvikWizardStep Value) { FCurrentStep = Value; }
    // The project file the task was last opened from or saved to; empty for none.
    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &Value) { FFileName = Value; }
    // The order number of the tech card.
    const QString &OrderNumber() const { return FOrderNumber; }
    void SetOrderNumber(const QString &Value) { FOrderNumber = Value; }
    // The task has changes that no project file holds.
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }

private:
    QString FFinalResultKind;
    TQuorvikWizardStep FCurrentStep = wsOrganization;
    QString FFileName;
    QString FOrderNumber;
    bool FModified = false;
    TSearchInputs FStandardResultsInputs;
    TSearchInputs FImprovedResultInputs;
    int FKeptComparedBox = -1;

    // Members are declared so that destruction frees them in the order of the task:
    // improved result, selected result, box type, organization, the three parameter
    // objects, then the results, standards and products lists.
    TOwningList<TProductSnapshot> FProducts;
    TOwningList<TStandardSnapshot> FStandards;
    TOwningList<TBoxResult> FStandardResults;
    std::unique_ptr<TCardboardParameters> FCardboard;
    std::unique_ptr<TStandardOptimizationParameters> FStandardParameters;
    std::unique_ptr<TRandomSearchParameters> FRandomParameters;
    std::unique_ptr<TOrganizationSnapshot> FOrganization;
    std::unique_ptr<TBoxTypeSnapshot> FBoxType;
    std::unique_ptr<TBoxResult> FSelectedStandardResult;
    std::unique_ptr<TBoxResult> FImprovedResult;
    TOwningList<TBoxResult> FRandomSearchBoxes;
    TOwningList<TBoxResult> FComparedBoxes;
};

// The name of the shape of a stored type number ("банка" for 1), "не указан" for a number of no shape.
QString ProductTypeName(int ProductType);
// The shape of a product: the row of its stored type number (geometry/ProductShapes.h).
const TProductShapeTraits &ProductShape(const TProductSnapshot &Product);
// The short size text of a product ("Ø80 × 120"), numbers in the user's locale; empty for none.
QString ProductDimensionText(const TProductSnapshot *Product);
QString WizardStepTitle(TQuorvikWizardStep Step);
QString WizardStepDescription(TQuorvikWizardStep Step);

} // namespace Quorvik
