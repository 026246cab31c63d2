#include "pagelogic/ResultViews.h"

#include "model/Json.h"
#include "model/Localization.h"
#include "model/MessageFormat.h"
#include "model/NumberFormat.h"
#include "search/LayoutDetails.h"
#include "search/LayoutSnapshot.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace Quorvik {

namespace {

QString FoldLatinToLower(const QString &Text)
{
    QString folded = Text;
    for (QChar &c : folded)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return folded;
}

} // namespace

QString DisplayStandardName(const QString &StandardName)
{
    static const QString separator = QStringLiteral(" — ");
    const qsizetype at = StandardName.indexOf(separator);
    if (at < 0)
        return StandardName;
    const QString tail = FoldLatinToLower(StandardName.mid(at + separator.size()));
    return tail.contains(QStringLiteral("изд.")) ? StandardName.left(at) : StandardName;
}

QString BoxDimensionsText(const TBoxResult &Result)
{
    return FormatMessage(QStringLiteral("%g × %g × %g"), {Result.LengthMm, Result.WidthMm, Result.HeightMm});
}

int CountGroupProducts(const TBoxResult *Result)
{
    if (!Result)
        return 0;
    TJsonValue snapshot;
    if (!ParseJson(Result->LayoutSnapshotJson, snapshot) || !snapshot.IsObject())
        return 0;
    const TJsonValue *ids = snapshot.Find(QStringLiteral("productIds"));
    if (!ids)
        return 0;
    int count = 0;
    const QStringList parts = ids->Text().split(QLatin1Char(','));
    for (const QString &part : parts) {
        int id = 0;
        if (TryParseInteger(part.trimmed(), id))
            ++count;
    }
    return count;
}

std::vector<TProductSnapshot *> GroupProducts(const TQuorvikSession &Session, const TBoxResult *Result)
{
    std::vector<TProductSnapshot *> products;
    for (int id : GroupProductIds(Result)) {
        const auto found = std::find_if(Session.Products().begin(), Session.Products().end(),
                                        [id](const auto &Product) { return Product->Id == id; });
        if (found != Session.Products().end())
            products.push_back(found->get());
    }
    return products;
}

QString ItemCountText(const TProductSnapshot *Product, const TBoxResult *Box, ELayerPatterns Patterns)
{
    if (!Box)
        return QStringLiteral("—");
    int planeCount = 0;
    int layers = 0;
    QString orientation;
    return QString::number(CalculateLayoutDetails(Product, Box, planeCount, layers, orientation, Patterns));
}

QString CalculationStatusText(const QString &Text)
{
    return Translate(Text.trimmed().isEmpty() ? QStringLiteral("не рассчитывалась") : QStringLiteral("есть результат"));
}

double CriterionGainPercent(const TBoxResult &Source, const TBoxResult &Improved)
{
    if (!(Source.GroupCriterion > 0))
        return 0;
    return (Source.GroupCriterion - Improved.GroupCriterion) / Source.GroupCriterion * 100;
}

TDifferenceCells ComparisonDifference(double ImprovedValue, double StandardValue)
{
    const double difference = ImprovedValue - StandardValue;
    const double relative = std::abs(StandardValue) <= 1e-7 ? 0.0 : difference / StandardValue * 100;
    return {FormatPictureLocal(difference, QStringLiteral("+0.####;-0.####;0")),
            FormatPictureLocal(relative, QStringLiteral("+0.00;-0.00;0.00"))};
}

int RandomLayoutColumns(int Width, int Count)
{
    return std::max(1, std::min({Width / 230, Count, 3}));
}

} // namespace Quorvik
