#include "Models.h"

#include "NumberFormat.h"

#include <array>

namespace Quorvik {

void TOrganizationSnapshot::Assign(const TOrganizationSnapshot &Source)
{
    *this = Source;
}

std::unique_ptr<TOrganizationSnapshot> TOrganizationSnapshot::Clone() const
{
    auto copy = std::make_unique<TOrganizationSnapshot>();
    copy->Assign(*this);
    return copy;
}

void TProductSnapshot::Assign(const TProductSnapshot &Source)
{
    *this = Source;
}

std::unique_ptr<TProductSnapshot> TProductSnapshot::Clone() const
{
    auto copy = std::make_unique<TProductSnapshot>();
    copy->Assign(*this);
    return copy;
}

void TBoxResult::Assign(const TBoxResult *Source)
{
    if (Source)
        *this = *Source;
}

std::unique_ptr<TBoxResult> TBoxResult::Clone() const
{
    auto copy = std::make_unique<TBoxResult>();
    copy->Assign(this);
    return copy;
}

TQuorvikSession::TQuorvikSession()
    : FCardboard(std::make_unique<TCardboardParameters>()),
      FStandardParameters(std::make_unique<TStandardOptimizationParameters>()),
      FRandomParameters(std::make_unique<TRandomSearchParameters>())
{
    Reset();
}

TQuorvikSession::~TQuorvikSession() = default;

namespace {
// A setter frees the object it held and owns the new one; handing back the held object is a no-op.
template <typename T> void ReplaceOwned(std::unique_ptr<T> &Slot, std::unique_ptr<T> Value, TQuorvikSession &Session)
{
    if (Value.get() == Slot.get()) {
        (void)Value.release(); // the object already held (or null again): it stays where it is
        return;
    }
    Slot = std::move(Value);
    Session.MarkModified();
}
} // namespace

void TQuorvikSession::SetOrganization(std::unique_ptr<TOrganizationSnapshot> Value)
{
    ReplaceOwned(FOrganization, std::move(Value), *this);
}

void TQuorvikSession::SetBoxType(std::unique_ptr<TBoxTypeSnapshot> Value)
{
    ReplaceOwned(FBoxType, std::move(Value), *this);
}

void TQuorvikSession::SetSelectedStandardResult(std::unique_ptr<TBoxResult> Value)
{
    ReplaceOwned(FSelectedStandardResult, std::move(Value), *this);
}

void TQuorvikSession::SetImprovedResult(std::unique_ptr<TBoxResult> Value)
{
    const bool replaced = Value.get() != FImprovedResult.get();
    ReplaceOwned(FImprovedResult, std::move(Value), *this);
    if (replaced)
        FRandomSearchBoxes.clear();
}

void TQuorvikSession::Reset()
{
    FOrganization.reset();
    FBoxType.reset();
    FSelectedStandardResult.reset();
    FImprovedResult.reset();

    FProducts.clear();
    FStandards.clear();
    FStandardResults.clear();
    FStandardResultsInputs.clear();
    FImprovedResultInputs.clear();
    FRandomSearchBoxes.clear();
    FComparedBoxes.clear();
    FKeptComparedBox = -1;

    FCurrentStep = wsOrganization;
    FFinalResultKind.clear();
    FFileName.clear();
    FOrderNumber.clear();

    TStandardOptimizationParameters &standard = *FStandardParameters;
    standard.MaxBoxVariants = 45;
    standard.AllowedCriterionDegradationPercent = 15.4;
    standard.GroupingVariantCount = 2;
    standard.IntermediatePacking = false;
    standard.BestLayerPatterns = false;
    ResetTransportSettings(standard);

    TRandomSearchParameters &random = *FRandomParameters;
    random.StartRadiusMm = 311;
    random.FinishRadiusMm = 1;
    random.SearchPointCount = 500;
    random.LengthWidthRatio = 0;
    random.FixHeight = false;
    random.IntermediatePacking = false;
    random.MaxSideFactor = 0;
    random.BlankWithinSheetFormat = false;
    ResetTransportSettings(random);

    TCardboardParameters &board = *FCardboard;
    board.PricePerSquareMeter = 12;
    board.ReturnPricePerSquareMeter = 0;
    board.ThicknessMm = 3;
    board.CorrugatorWidthMm = 1345;
    board.WastePercent = 1;
    board.LayerCount = 3;
    board.FluteProfile = QStringLiteral("B");
    board.BoardGrade.clear();
    board.SheetFormatsJson = QStringLiteral("[1700,1400]");
    board.AutoSelectSheetFormat = false;
    board.EctKnPerM = 0;
    board.GrammageGm2 = 0;
    board.ChooseBoardGrade = false;

    FModified = false;
}

void TQuorvikSession::StartNewTask()
{
    Reset();
    FStandardParameters->BestLayerPatterns = true;
    FRandomParameters->MaxSideFactor = DefaultMaxSideFactor;
    FRandomParameters->BlankWithinSheetFormat = true;
    FStandardParameters->MaxPalletMassKg = DefaultMaxPalletMassKg;
    FRandomParameters->MaxPalletMassKg = DefaultMaxPalletMassKg;
    FStandardParameters->CheckBoxStrength = true;
    FRandomParameters->CheckBoxStrength = true;
}

QString ProductTypeName(int ProductType)
{
    return QString::fromUtf8(ShapeTraits(ProductType).Name);
}

const TProductShapeTraits &ProductShape(const TProductSnapshot &Product)
{
    return ShapeTraits(Product.ProductType);
}

QString ProductDimensionText(const TProductSnapshot *Product)
{
    if (!Product)
        return {};
    const TProductSnapshot &p = *Product;
    auto g = [](double value) { return FormatGeneralLocal(value); };
    const QString times = QStringLiteral(" \u00D7 ");
    const QString diameter = QStringLiteral("\u00D8");
    switch (ProductShape(p).DimensionText) {
    case EDimensionText::Empty:
        return {};
    case EDimensionText::DiameterHeight:
        return diameter + g(p.DiameterMm > 0 ? p.DiameterMm : p.LengthMm) + times + g(p.HeightMm);
    case EDimensionText::LengthHeight:
        return g(p.LengthMm) + times + g(p.HeightMm);
    case EDimensionText::Lens:
        return g(p.LengthMm) + times + g(p.WidthMm) + QLatin1Char('/') + g(p.InsertHeightMm) + times + g(p.HeightMm);
    case EDimensionText::TwoDiameters:
        return diameter + g(p.LengthMm) + QLatin1Char('/') + diameter + g(p.WidthMm) + times + g(p.HeightMm);
    case EDimensionText::LengthWidthHeight:
        break;
    }
    return g(p.LengthMm) + times + g(p.WidthMm) + times + g(p.HeightMm);
}

namespace {
struct TStepTexts
{
    const char *Title;
    const char *Description;
};

const std::array<TStepTexts, WizardStepCount> &StepTexts()
{
    static const std::array<TStepTexts, WizardStepCount> texts = {{
        {"Организация", "Выберите организацию из существующей базы MEROLT."},
        {"Изделия", "Выберите изделия организации для совместной унификации."},
        {"ГОСТы", "Выберите один или несколько стандартов через Talvira."},
        {"Параметры оптимизации", "Задайте ограничения стандартного поиска, группировки, поддонов и контейнеров."},
        {"Тип ящика", "Выберите конструкцию через Dorsenka."},
        {"Картон и гофроагрегат", "Задайте картон, профиль гофры, форматы и параметры гофроагрегата."},
        {"Стандартный поиск", "Выполните подбор и унификацию стандартных ящиков."},
        {"Стандартный результат", "Проверьте варианты, укладки и показатели стандартного решения."},
        {"Выбор улучшения", "Выберите стандартный ящик как начальную точку улучшения."},
        {"Параметры случайного поиска", "Настройте радиусы, число точек и дополнительные ограничения поиска."},
        {"Случайный поиск", "Выполните поиск нестандартного ящика с возможностью остановки."},
        {"Финальный результат", "Сравните стандартный и улучшенный варианты и сохраните результат."},
    }};
    return texts;
}
} // namespace

QString WizardStepTitle(TQuorvikWizardStep Step)
{
    return Step < WizardStepCount ? QString::fromUtf8(StepTexts()[Step].Title) : QString();
}

QString WizardStepDescription(TQuorvikWizardStep Step)
{
    return Step < WizardStepCount ? QString::fromUtf8(StepTexts()[Step].Description) : QString();
}

} // namespace Quorvik
