// quorvik-cli layout: how many items of one product go into one box, per layer, in how many
// layers and in which orientation. Products are read in the form of the project file's product
// object, boxes as {"lengthMm", "widthMm", "heightMm"}.

#include "CliArguments.h"
#include "CliCommand.h"
#include "CliDense.h"
#include "CliJsonLines.h"

#include "model/Models.h"
#include "model/ProjectIO.h"
#include "search/LayoutDetails.h"

namespace Quorvik {
namespace {

const char *const LayoutUsage =
    "layout --product JSON (--box JSON | --box-size L,W,H) [--patterns best|legacy|dense] [--dense-seconds S]\n"
    "       | layout --batch [--patterns …]\n"
    "                           items of a product in a box: {\"items\",\"planeCount\",\"layers\",\"orientation\"};\n"
    "                           the product as in a project file (\"productType\", \"lengthMm\", ...; missing\n"
    "                           keys 0 or false), the box as {\"lengthMm\",\"widthMm\",\"heightMm\"}; --batch reads\n"
    "                           {\"product\":{...},\"box\":{...}} lines from standard input, one answer line each;\n"
    "                           --patterns best (default): the best known layer patterns of rectangles, circles\n"
    "                           and hexagons, legacy: the legacy packers alone, dense: the best ones and the layer\n"
    "                           of round items or hexagons placed freely for S seconds (default 2)";

TJsonValue LayoutAnswer(const TProductSnapshot &Product, const TBoxResult &Box, ELayerPatterns Patterns,
                        double DenseSeconds)
{
    if (Patterns == ELayerPatterns::lpDense)
        KeepDenseLayerOfBox(Product, Box, DenseSeconds);
    int planeCount = 0;
    int layers = 0;
    QString orientation;
    const int items = CalculateLayoutDetails(&Product, &Box, planeCount, layers, orientation, Patterns);
    TJsonValue answer = TJsonValue::Object();
    answer.Add(QStringLiteral("items"), TJsonValue::Integer(items));
    answer.Add(QStringLiteral("planeCount"), TJsonValue::Integer(planeCount));
    answer.Add(QStringLiteral("layers"), TJsonValue::Integer(layers));
    answer.Add(QStringLiteral("orientation"), TJsonValue::String(orientation));
    return answer;
}

const TJsonValue &RequiredObject(const TJsonValue &Request, const char *Key)
{
    const TJsonValue *value = Request.Find(QLatin1String(Key));
    if (!value || !value->IsObject())
        throw ECliInputError(QStringLiteral("\"%1\" must be a JSON object").arg(QLatin1String(Key)));
    return *value;
}

TJsonValue AnswerBatchLine(const TJsonValue &Request, ELayerPatterns Patterns, double DenseSeconds)
{
    return LayoutAnswer(ReadProductObject(RequiredObject(Request, "product"), EReadMode::Strict),
                        ReadBoxObject(RequiredObject(Request, "box")), Patterns, DenseSeconds);
}

int RunLayout(const QStringList &Arguments)
{
    QStringList Args = Arguments;
    ELayerPatterns patterns = ELayerPatterns::lpBest;
    double denseSeconds = DefaultDenseSecondsPerLayer;
    try {
        patterns = TakePatternsOption(Args);
        denseSeconds = TakeDenseSecondsOption(Args);
    } catch (const EQuorvikError &error) {
        CliErr() << error.Message() << '\n' << "Usage: quorvik-cli " << LayoutUsage << '\n';
        return 2;
    }
    if (Args == QStringList{QStringLiteral("--batch")})
        return RunJsonLineBatch([patterns, denseSeconds](const TJsonValue &Request) {
            return AnswerBatchLine(Request, patterns, denseSeconds);
        });
    QString productText;
    QString boxText;
    QString boxSize;
    for (qsizetype i = 0; i < Args.size(); ++i) {
        const QString &option = Args[i];
        QString *target = option == QLatin1String("--product")    ? &productText
                          : option == QLatin1String("--box")      ? &boxText
                          : option == QLatin1String("--box-size") ? &boxSize
                                                                  : nullptr;
        if (!target || i + 1 >= Args.size()) {
            CliErr() << "Usage: quorvik-cli " << LayoutUsage << '\n';
            return 2;
        }
        *target = Args[++i];
    }
    if (productText.isEmpty() || boxText.isEmpty() == boxSize.isEmpty()) {
        CliErr() << "Usage: quorvik-cli " << LayoutUsage << '\n';
        return 2;
    }
    try {
        const TProductSnapshot product =
            ReadProductObject(ParseObjectArgument(productText, QStringLiteral("--product")), EReadMode::Strict);
        const TBoxResult box = boxSize.isEmpty() ? ReadBoxObject(ParseObjectArgument(boxText, QStringLiteral("--box")))
                                                 : ParseBoxSizeArgument(boxSize);
        WriteJsonLine(LayoutAnswer(product, box, patterns, denseSeconds));
    } catch (const EQuorvikError &error) {
        CliErr() << error.Message() << '\n';
        return 1;
    }
    return 0;
}

const TCliCommandRegistration registration("layout", LayoutUsage, RunLayout);

} // namespace
} // namespace Quorvik
