#include "BoxEconomics.h"

#include "GradeChoice.h"
#include "LayoutDetails.h"
#include "LayoutSnapshot.h"
#include "geometry/ProductLayout.h"
#include "model/Json.h"
#include "model/NumberFormat.h"
#include "model/QuorvikError.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace Quorvik {

namespace {

// A minimum is in force above 0, a maximum only between 0 and 99999; boundaries pass.
bool WithinLimits(double Value, double Minimum, double Maximum)
{
    if (Minimum > 0 && Value < Minimum)
        return false;
    if (IsLimitSet(Maximum) && Value > Maximum)
        return false;
    return true;
}

} // namespace

TBlankFormula ParseBlankFormula(const QString &FormulaText)
{
    TBlankFormula formula;
    // Strictly at "|": blanks are no separators and empty parts count.
    const QStringList parts = FormulaText.split(QLatin1Char('|'));
    if (parts.size() < 5)
        return formula;
    // The formulas are written with "."; they are read like a number the user typed.
    const QChar separator = LocaleDecimalSeparator();
    for (int i = 0; i < 5; ++i) {
        QString part = parts[i];
        part.replace(QLatin1Char('.'), separator);
        if (!TryParseLocalNumber(part, formula.K[i]))
            return TBlankFormula();
    }
    formula.Valid = true;
    return formula;
}

double EvaluateBlankFormula(const TBlankFormula &Formula, double L, double W, double H, double T)
{
    if (!Formula.Valid)
        return 0;
    const double *k = Formula.K;
    return k[0] * L + k[1] * W + k[2] * H + k[3] * T + k[4];
}

double EvaluateBlankFormula(const QString &FormulaText, double L, double W, double H, double T)
{
    return EvaluateBlankFormula(ParseBlankFormula(FormulaText), L, W, H, T);
}

TPreparedBoxBlank PrepareBoxBlank(const TBoxTypeSnapshot *BoxType, const TCardboardParameters &Cardboard)
{
    TPreparedBoxBlank prepared;
    prepared.ThicknessMm = Cardboard.ThicknessMm;
    prepared.PricePerSquareMeter = Cardboard.PricePerSquareMeter;
    prepared.ReturnPricePerSquareMeter = Cardboard.ReturnPricePerSquareMeter;
    prepared.WastePercent = Cardboard.WastePercent;
    prepared.CorrugatorWidthMm = Cardboard.CorrugatorWidthMm;
    TJsonValue coefficients;
    if (BoxType && ParseJson(BoxType->CoefficientsJson, coefficients) && coefficients.IsObject()) {
        const TJsonValue *length = coefficients.Find(QStringLiteral("length"));
        const TJsonValue *width = coefficients.Find(QStringLiteral("width"));
        prepared.LengthFormula = ParseBlankFormula(length ? length->Text() : QString());
        prepared.WidthFormula = ParseBlankFormula(width ? width->Text() : QString());
    }
    return prepared;
}

TBoxBlank CalculateBoxBlank(const TPreparedBoxBlank &Prepared, double L, double W, double H)
{
    TBoxBlank blank;
    blank.BlankLengthMm = EvaluateBlankFormula(Prepared.LengthFormula, L, W, H, Prepared.ThicknessMm);
    blank.BlankWidthMm = EvaluateBlankFormula(Prepared.WidthFormula, L, W, H, Prepared.ThicknessMm);
    if (blank.BlankLengthMm <= 0 || blank.BlankWidthMm <= 0) {
        // The regular slotted box: four panels and the glue flap around, flaps of half the width.
        blank.BlankLengthMm = 2 * (L + W) + 40;
        blank.BlankWidthMm = H + W;
    }
    blank.BlankAreaM2 = blank.BlankLengthMm * blank.BlankWidthMm / 1000000.0;
    blank.Cost =
        CalculateBlankCost(blank.BlankAreaM2, blank.BlankWidthMm, Prepared.PricePerSquareMeter,
                           Prepared.ReturnPricePerSquareMeter, Prepared.WastePercent, Prepared.CorrugatorWidthMm);
    return blank;
}

TBoxBlank CalculateBoxBlank(const TQuorvikSession &Session, double L, double W, double H)
{
    return CalculateBoxBlank(PrepareBoxBlank(Session.BoxType(), Session.Cardboard()), L, W, H);
}

double CalculateBlankCost(double AreaM2, double BlankWidthMm, double PricePerSquareMeter,
                          double ReturnPricePerSquareMeter, double WastePercent, double CorrugatorWidthMm)
{
    // A blank wider than the web cannot be made.
    if (AreaM2 <= 0 || BlankWidthMm <= 0 || CorrugatorWidthMm < BlankWidthMm)
        return 0;
    const double across = CorrugatorWidthMm / BlankWidthMm;
    const double count = std::trunc(across);
    if (count <= 0)
        return 0;
    // The strip left at the web's edge is shared by the blanks that run side by side.
    const double trimShare = (across - count) / count;
    return PricePerSquareMeter * AreaM2 * (1 + WastePercent / 100) +
           AreaM2 * trimShare * (PricePerSquareMeter - ReturnPricePerSquareMeter);
}

bool FitsProductDimensionLimits(const TProductSnapshot &Product, double L, double W, double H, double VolumeDm3,
                                double BlankLengthMm)
{
    return WithinLimits(L, Product.MinBoxLengthMm, Product.MaxBoxLengthMm) &&
           WithinLimits(W, Product.MinBoxWidthMm, Product.MaxBoxWidthMm) &&
           WithinLimits(H, Product.MinBoxHeightMm, Product.MaxBoxHeightMm) &&
           WithinLimits(VolumeDm3, Product.MinBoxVolumeDm3, Product.MaxBoxVolumeDm3) &&
           WithinLimits(BlankLengthMm, Product.MinBlankLengthMm, Product.MaxBlankLengthMm);
}

bool FitsProductLimits(const TProductSnapshot &Product, double L, double W, double H, double VolumeDm3,
                       double BlankLengthMm)
{
    if (IsBulkShape(ProductShape(Product))) {
        // Bulk goods fill the box: its mass is the density (kg/m³) times the volume in m³.
        return !(IsLimitSet(Product.MaxBoxWeightKg) && Product.WeightGram > 0 &&
                 Product.WeightGram * VolumeDm3 / 1000 > Product.MaxBoxWeightKg);
    }
    return FitsProductDimensionLimits(Product, L, W, H, VolumeDm3, BlankLengthMm);
}

int CountProductItems(const TProductSnapshot *Product, double L, double W, double H, ELayerPatterns Patterns)
{
    TBoxResult box;
    box.LengthMm = L;
    box.WidthMm = W;
    box.HeightMm = H;
    int planeCount = 0;
    int layers = 0;
    QString orientation;
    return CalculateLayoutDetails(Product, &box, planeCount, layers, orientation, Patterns);
}

int CountProductItems(const TLayoutProduct &Product, double L, double W, double H)
{
    return LayOutProductInBox(&Product, L, W, H).Count;
}

TProductBoxMetric EvaluateProductBoxMetric(const TProductSnapshot &Product, const TLayoutProduct &Layout, double L,
                                           double W, double H, const TBoxBlank &Blank, double TransportCostPerBox)
{
    TProductBoxMetric metric;
    if (Blank.Cost <= 0)
        return metric;
    const double volume = L * W * H / 1000000.0;
    if (!FitsProductLimits(Product, L, W, H, volume, Blank.BlankLengthMm))
        return metric;
    const int count = CountProductItems(Layout, L, W, H);
    if (count <= 0)
        return metric;
    metric.Valid = true;
    metric.ItemCount = count;
    metric.Criterion = (Blank.Cost + TransportCostPerBox) / count;
    return metric;
}

std::vector<double> StandardSearchWeights(const TOwningList<TProductSnapshot> &Products,
                                          const std::vector<bool> &Matched)
{
    const std::size_t count = Products.size();
    std::vector<double> weights(count, 0.0);
    auto isMatched = [&](std::size_t i) { return i < Matched.size() && Matched[i]; };
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (isMatched(i)) {
            weights[i] = std::max(0.0, Products[i]->ImportanceWeight);
            sum += weights[i];
        }
    }
    if (sum <= 0) {
        sum = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (isMatched(i)) {
                weights[i] = 1;
                sum += 1;
            }
        }
    }
    if (sum > 0) {
        for (double &weight : weights)
            weight /= sum;
    }
    return weights;
}

TGroupBoxEvaluator::TGroupBoxEvaluator(const TQuorvikSession &Session, const TBoxResult *Source,
                                       TTransportOptions Transport)
    : FUsable(Source != nullptr && Session.BoxType() != nullptr),
      FChoice(std::make_shared<const TBoardChoice>(SessionBoardChoice(Session, Transport)))
{
    const auto &products = Session.Products();
    for (const auto &product : products) {
        if (product->ImportanceWeight > 0)
            FWeightSum += product->ImportanceWeight;
    }
    if (FWeightSum <= 0)
        FWeightSum = static_cast<double>(products.size());
    // When the positive weights add up to exactly the number of products, every product counts alike.
    FEqualWeights = FWeightSum == static_cast<double>(products.size());

    if (!Source)
        return;
    const std::vector<int> ids = GroupProductIds(Source);
    for (const auto &product : products) {
        if (std::find(ids.begin(), ids.end(), product->Id) != ids.end()) {
            FGroup.push_back(product.get());
            FGroupLayouts.push_back(ToLayoutProduct(*product, SessionLayerPatterns(Session)));
        }
    }
}

TGroupBoxEvaluation TGroupBoxEvaluator::Evaluate(double L, double W, double H) const
{
    TGroupBoxEvaluation result;
    if (!FUsable || !(L > 0) || !(W > 0) || !(H > 0) || W > L)
        return result;
    const std::vector<TSizeBoard> boards = EvaluateSizeBoards(*FChoice, L, W, H);
    // While the grade is chosen, the cheapest board that makes a usable box stands for the size
    // until the products' stacks are known.
    std::size_t v = 0;
    for (std::size_t i = 0; FChoice->Choosing && i < boards.size(); ++i)
        if (boards[i].Usable()) {
            v = i;
            break;
        }
    const TBoxBlank &blank = boards[v].Blank;
    result.Cost = blank.Cost;
    result.BlankAreaM2 = blank.BlankAreaM2;
    if (blank.Cost <= 0 || FWeightSum <= 0)
        return result;
    if (!boards[v].Transport.Usable)
        return result;

    const double volume = L * W * H / 1000000.0;
    std::vector<TStackProduct> stack;
    for (std::size_t i = 0; i < FGroup.size(); ++i) {
        const TProductSnapshot *product = FGroup[i];
        // The bulk mass limit is left to the layout's own count.
        if (!IsBulkShape(ProductShape(*product)) &&
            !FitsProductDimensionLimits(*product, L, W, H, volume, blank.BlankLengthMm))
            return result;
        const int count = CountProductItems(FGroupLayouts[i], L, W, H);
        if (count <= 0)
            return result;
        stack.push_back({product, count});
    }
    if (FGroup.empty())
        return result;
    if (FChoice->Choosing) {
        v = static_cast<std::size_t>(std::max(ChooseSizeBoard(*FChoice, boards, stack, L, W, H), static_cast<int>(v)));
        result.Cost = boards[v].Blank.Cost;
        result.BlankAreaM2 = boards[v].Blank.BlankAreaM2;
        result.BoardGrade = FChoice->Variants[v].Grade;
    }
    if (CarriesNoBoxAbove(*FChoice, boards, v, stack, L, W, H))
        return result;
    const double boxCost = boards[v].BoxCost();
    double criterion = 0;
    int itemCount = 0;
    for (std::size_t i = 0; i < FGroup.size(); ++i) {
        const int count = stack[i].ItemsPerBox;
        itemCount += count;
        const double weight = FEqualWeights ? 1.0 : std::max(0.0, FGroup[i]->ImportanceWeight);
        criterion += (boxCost / count) * weight / FWeightSum;
    }
    result.Valid = true;
    result.Criterion = criterion;
    result.ItemCount = itemCount;
    return result;
}

TTransportFigures TGroupBoxEvaluator::TransportFigures(double L, double W, double H) const
{
    if (!FChoice->Variants.front().Transport.IsActive())
        return TTransportFigures();
    std::vector<TStackProduct> stack;
    for (std::size_t i = 0; i < FGroup.size(); ++i)
        stack.push_back({FGroup[i], CountProductItems(FGroupLayouts[i], L, W, H)});
    std::size_t v = 0;
    if (FChoice->Choosing)
        v = static_cast<std::size_t>(
            std::max(ChooseSizeBoard(*FChoice, EvaluateSizeBoards(*FChoice, L, W, H), stack, L, W, H), 0));
    const TBoardVariant &variant = FChoice->Variants[v];
    const double blankArea = CalculateBoxBlank(variant.Blank, L, W, H).BlankAreaM2;
    std::vector<TProductCargo> cargo;
    for (const TStackProduct &product : stack)
        cargo.push_back(MakeProductCargo(variant.Transport, *product.Product, product.ItemsPerBox, L, W, H, blankArea));
    return MakeTransportFigures(variant.Transport, EvaluateBoxTransport(variant.Transport, L, W, H), cargo);
}

bool TGroupBoxEvaluator::IsTransportable(double L, double W, double H) const
{
    for (const TBoardVariant &variant : FChoice->Variants)
        if (EvaluateBoxTransport(variant.Transport, L, W, H).Usable)
            return true;
    return false;
}

TGroupBoxEvaluation EvaluateGroupBox(const TQuorvikSession &Session, const TBoxResult *Source, double L, double W,
                                     double H)
{
    TTransportOptions transport;
    try {
        transport = RandomTransportOptions(Session);
    } catch (const EQuorvikError &) {
        return TGroupBoxEvaluation();
    }
    return TGroupBoxEvaluator(Session, Source, std::move(transport)).Evaluate(L, W, H);
}

} // namespace Quorvik
