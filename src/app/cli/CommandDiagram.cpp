// quorvik-cli diagram: the packing diagram of one product in one box as a PNG picture, the same
// drawing the result pages and the reports show, so that a pattern can be looked at without the
// wizard, or the filled box as a solid picture (--view 3d). Products are read in the form of the project file's product
// object, boxes as
// {"lengthMm", "widthMm", "heightMm"} or L,W,H.

#include "CliArguments.h"
#include "CliCommand.h"
#include "CliDense.h"
#include "CliJsonLines.h"
#include "CliPicture.h"

#include "model/Json.h"
#include "model/Models.h"
#include "model/ProjectIO.h"
#include "output/LayoutDiagram.h"
#include "output/SceneRenderer.h"
#include "search/BoxScene.h"

#include <QImage>

namespace Quorvik {
namespace {

const char *const DiagramUsage =
    "diagram --product JSON (--box JSON | --box-size L,W,H) [--size WxH] [--patterns best|legacy|dense]\n"
    "        [--dense-seconds S] [--view flat|3d] [--turn DEG] --out FILE.png\n"
    "                           the packing diagram of a product in a box as a PNG picture (default size\n"
    "                           760x420, the report picture); product, box and patterns as for \"layout\";\n"
    "                           --view 3d draws the open box with every item in it, turned by --turn\n"
    "                           degrees around the vertical, and prints {\"drawnItems\": N}";

constexpr int DefaultWidth = 760;
constexpr int DefaultHeight = 420;
constexpr int MaxSide = 10000;

void ParsePictureSize(const QString &Text, int &Width, int &Height)
{
    const QStringList parts = Text.toLower().split(QLatin1Char('x'));
    bool widthOk = false;
    bool heightOk = false;
    if (parts.size() == 2) {
        Width = parts[0].trimmed().toInt(&widthOk);
        Height = parts[1].trimmed().toInt(&heightOk);
    }
    if (!widthOk || !heightOk || Width <= 0 || Height <= 0 || Width > MaxSide || Height > MaxSide)
        throw ECliInputError(QStringLiteral("--size needs WxH with sides from 1 to %1 pixels: ").arg(MaxSide) + Text);
}

int RunDiagram(const QStringList &Arguments)
{
    QStringList Args = Arguments;
    ELayerPatterns patterns = ELayerPatterns::lpBest;
    double denseSeconds = DefaultDenseSecondsPerLayer;
    bool solid = false;
    TSceneView view;
    try {
        patterns = TakePatternsOption(Args);
        denseSeconds = TakeDenseSecondsOption(Args);
        const QString viewText = TakeValueOption(Args, QStringLiteral("--view")).value_or(QStringLiteral("flat"));
        if (viewText != QLatin1String("flat") && viewText != QLatin1String("3d"))
            throw ECliInputError(QStringLiteral("--view needs flat or 3d, got ") + viewText);
        solid = viewText == QLatin1String("3d");
        view.TurnDeg = TakeTurnOption(Args, view.TurnDeg);
    } catch (const EQuorvikError &error) {
        CliErr() << error.Message() << '\n' << "Usage: quorvik-cli " << DiagramUsage << '\n';
        return 2;
    }
    QString productText;
    QString boxText;
    QString boxSize;
    QString sizeText;
    QString outPath;
    for (qsizetype i = 0; i < Args.size(); ++i) {
        const QString &option = Args[i];
        QString *target = option == QLatin1String("--product")    ? &productText
                          : option == QLatin1String("--box")      ? &boxText
                          : option == QLatin1String("--box-size") ? &boxSize
                          : option == QLatin1String("--size")     ? &sizeText
                          : option == QLatin1String("--out")      ? &outPath
                                                                  : nullptr;
        if (!target || i + 1 >= Args.size()) {
            CliErr() << "Usage: quorvik-cli " << DiagramUsage << '\n';
            return 2;
        }
        *target = Args[++i];
    }
    if (productText.isEmpty() || boxText.isEmpty() == boxSize.isEmpty() || outPath.isEmpty()) {
        CliErr() << "Usage: quorvik-cli " << DiagramUsage << '\n';
        return 2;
    }
    try {
        int width = DefaultWidth;
        int height = DefaultHeight;
        if (!sizeText.isEmpty())
            ParsePictureSize(sizeText, width, height);
        const TProductSnapshot product =
            ReadProductObject(ParseObjectArgument(productText, QStringLiteral("--product")), EReadMode::Strict);
        const TBoxResult box = boxSize.isEmpty() ? ReadBoxObject(ParseObjectArgument(boxText, QStringLiteral("--box")))
                                                 : ParseBoxSizeArgument(boxSize);
        if (patterns == ELayerPatterns::lpDense)
            KeepDenseLayerOfBox(product, box, denseSeconds);
        if (!solid)
            return WritePngFile(RenderLayoutDiagram(&product, &box, width, height, patterns), outPath) ? 0 : 1;
        int drawn = 0;
        const QImage picture = RenderScene(BuildBoxScene(&product, &box, patterns), view, width, height, &drawn);
        if (!WritePngFile(picture, outPath))
            return 1;
        TJsonValue answer = TJsonValue::Object();
        answer.Add(QStringLiteral("drawnItems"), TJsonValue::Integer(drawn));
        WriteJsonLine(answer);
    } catch (const EQuorvikError &error) {
        CliErr() << error.Message() << '\n';
        return 1;
    }
    return 0;
}

const TCliCommandRegistration registration("diagram", DiagramUsage, RunDiagram, true);

} // namespace
} // namespace Quorvik
