#include "CliDense.h"

#include "CliArguments.h"
#include "CliJsonLines.h"

#include "geometry/DenseLayout.h"
#include "search/LayoutDetails.h"

namespace Quorvik {

double TakeDenseSecondsOption(QStringList &Args)
{
    const std::optional<QString> value = TakeValueOption(Args, QStringLiteral("--dense-seconds"));
    if (!value)
        return DefaultDenseSecondsPerLayer;
    bool ok = false;
    const double seconds = value->toDouble(&ok);
    if (!ok || !(seconds >= 0.01 && seconds <= 600))
        throw ECliInputError(QStringLiteral("--dense-seconds needs seconds from 0.01 to 600, got ") + *value);
    return seconds;
}

TDenseOptions CliDenseOptions(double Seconds)
{
    TDenseOptions options;
    options.BudgetSeconds = Seconds;
    return options;
}

void KeepDenseLayerOfBox(const TProductSnapshot &Product, const TBoxResult &Box, double Seconds)
{
    DensifyProductLayer(ToLayoutProduct(Product, ELayerPatterns::lpBest), Box.LengthMm, Box.WidthMm, Box.HeightMm,
                        CliDenseOptions(Seconds));
}

} // namespace Quorvik
