#include "search/LayoutDetails.h"

#include "geometry/Volume.h"
#include "model/Localization.h"
#include "model/MessageFormat.h"

namespace Quorvik {

ELayerPatterns SessionLayerPatterns(const TQuorvikSession &Session)
{
    return Session.StandardParameters().BestLayerPatterns ? ELayerPatterns::lpBest : ELayerPatterns::lpLegacy;
}

TLayoutProduct ToLayoutProduct(const TProductSnapshot &Product, ELayerPatterns Patterns)
{
    TLayoutProduct layout;
    layout.ProductType = Product.ProductType;
    layout.LengthMm = Product.LengthMm;
    layout.WidthMm = Product.WidthMm;
    layout.HeightMm = Product.HeightMm;
    layout.DiameterMm = Product.DiameterMm;
    layout.WeightGram = Product.WeightGram;
    layout.GapLengthMm = Product.GapLengthMm;
    layout.GapWidthMm = Product.GapWidthMm;
    layout.GapHeightMm = Product.GapHeightMm;
    layout.InsertHeightMm = Product.InsertHeightMm;
    layout.AllowBottom = Product.AllowBottom;
    layout.AllowEdge = Product.AllowEdge;
    layout.AllowEnd = Product.AllowEnd;
    layout.GridPacking = Product.GridPacking;
    layout.MinItemsPerBox = Product.MinItemsPerBox;
    layout.MaxItemsPerBox = Product.MaxItemsPerBox;
    layout.MaxHeightGapMm = Product.MaxHeightGapMm;
    layout.MaxBoxWeightKg = Product.MaxBoxWeightKg;
    layout.Multiplicity = Product.Multiplicity;
    layout.Patterns = Patterns;
    return layout;
}

QString OrientationString(ELayoutOrientation Orientation)
{
    return QString::fromUtf8(OrientationText(Orientation));
}

int CalculateLayoutDetails(const TProductSnapshot *Product, const TBoxResult *ResultBox, int &PlaneCount, int &Layers,
                           QString &Orientation, ELayerPatterns Patterns)
{
    PlaneCount = 0;
    Layers = 0;
    Orientation.clear();
    if (!Product || !ResultBox)
        return 0;
    const TLayoutProduct product = ToLayoutProduct(*Product, Patterns);
    const TLayoutDetails details =
        LayOutProductInBox(&product, ResultBox->LengthMm, ResultBox->WidthMm, ResultBox->HeightMm);
    PlaneCount = details.PlaneCount;
    Layers = details.Layers;
    Orientation = OrientationString(details.Orientation);
    return details.Count;
}

QString LayerBoundText(const TProductSnapshot *Product, const TBoxResult *ResultBox, ELayerPatterns Patterns,
                       bool Translated)
{
    if (Patterns != ELayerPatterns::lpBest || !Product || !ResultBox)
        return QString();
    const TLayoutProduct product = ToLayoutProduct(*Product, Patterns);
    const TLayoutDetails details =
        LayOutProductInBox(&product, ResultBox->LengthMm, ResultBox->WidthMm, ResultBox->HeightMm);
    if (details.Count <= 0 || details.PlaneCount <= 0)
        return QString();
    const int bound =
        LayerUpperBound(&product, ResultBox->LengthMm, ResultBox->WidthMm, ResultBox->HeightMm, details.Orientation);
    if (bound <= 0)
        return QString();
    // Sizes finer than the bound's units may leave it a hair below a layer that fits.
    const QString proven = QStringLiteral("Слой: %d шт., доказано наилучшее.");
    const QString above = QStringLiteral("Слой: %d шт., верхняя граница %d.");
    const bool best = bound <= details.PlaneCount;
    const QString &text = best ? proven : above;
    QList<TFormatArg> args{details.PlaneCount};
    if (!best)
        args.append(bound);
    return Translated ? TranslateFormat(text, args) : FormatMessage(text, args);
}

double ProductVolume(const TProductSnapshot *Product)
{
    if (!Product)
        return 0;
    const TLayoutProduct product = ToLayoutProduct(*Product);
    return ProductVolume(&product);
}

double EffectiveFillPercent(const TProductSnapshot *Product, int ItemCount, const TBoxResult *ResultBox)
{
    if (!Product || !ResultBox)
        return 0;
    const TLayoutProduct product = ToLayoutProduct(*Product);
    return EffectiveFillPercent(&product, ItemCount, ResultBox->LengthMm, ResultBox->WidthMm, ResultBox->HeightMm);
}

} // namespace Quorvik
