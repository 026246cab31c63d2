// quorvik-cli pallet: how boxes of one outer size load a pallet, as the searches count it.

#include "CliArguments.h"
#include "CliCommand.h"
#include "CliJsonLines.h"
#include "CliPicture.h"

#include "geometry/PackableSizes.h"
#include "output/SceneRenderer.h"
#include "search/PalletLoad.h"
#include "search/PalletScene.h"
#include "search/TransportCatalog.h"
#include "search/TransportChecks.h"

#include <algorithm>

namespace Quorvik {
namespace {

const char *const PalletUsage =
    "pallet --box L,W,H --pallet TEXT [--max-height MM] [--deck MM] [--items N] [--placements]\n"
    "                           boxes of the outer sizes L,W,H (mm, \".\" before a fraction) upright on a\n"
    "                           pallet: {\"boxesPerLayer\",\"layers\",\"boxesPerPallet\",\"areaUsePercent\",\n"
    "                           \"volumeUsePercent\",...}; the layer in the best known pattern, no overhang;\n"
    "                           TEXT as on the parameter pages (\"1200 × 800\", a list entry, \"1200 × 800 × 144\"\n"
    "                           with its deck height; length and width from 100 to 5000), --max-height: the\n"
    "                           largest height with the pallet (default 1800, above 150, at most 100000 and\n"
    "                           above the deck), --deck: the pallet's own height (default the third number of\n"
    "                           TEXT, else 150), --items: items per box, --placements adds the boxes of one\n"
    "                           layer; box sides from 0.1 to 100000, at most 2000 boxes along the pallet; --png FILE\n"
    "                           [--turn DEG] also draws the loaded pallet (760x420, turned by DEG degrees)\n"
    "                           and adds \"drawnItems\"";

// The largest height with the pallet of a new task on the parameter pages.
constexpr double DefaultMaxHeightMm = DefaultMaxPalletHeightMm;

// What the command line asks for.
struct TPalletRequest
{
    TPallet Pallet;
    TBoxSizes Box;
    int ItemsPerBox = 0;
    bool HasItems = false;
    bool Placements = false;
};

TPalletRequest ReadRequest(const QStringList &Args)
{
    TCommandLine commandLine;
    QString error;
    if (!ParseCommandLine(Args,
                          {QStringLiteral("--box"), QStringLiteral("--pallet"), QStringLiteral("--max-height"),
                           QStringLiteral("--deck"), QStringLiteral("--items")},
                          {QStringLiteral("--placements")}, commandLine, error))
        throw ECliInputError(error);
    if (!commandLine.Positional.isEmpty())
        throw ECliInputError(QStringLiteral("Unexpected argument: ") + commandLine.Positional.first());
    const QString boxText = commandLine.Value(QStringLiteral("--box"));
    const QString palletText = commandLine.Value(QStringLiteral("--pallet"));
    if (boxText.isEmpty() || palletText.trimmed().isEmpty())
        throw ECliInputError(QStringLiteral("--box and --pallet are required."));

    TPalletRequest request;
    const TBoxResult box = ParseBoxSizeArgument(boxText, QStringLiteral("--box"));
    request.Box = {box.LengthMm, box.WidthMm, box.HeightMm};
    if (!(box.LengthMm > 0) || !(box.WidthMm > 0) || !(box.HeightMm > 0))
        throw ECliInputError(QStringLiteral("--box needs sides above 0: ") + boxText);
    CheckSizeArgument(box.LengthMm, QStringLiteral("box length"));
    CheckSizeArgument(box.WidthMm, QStringLiteral("box width"));
    CheckSizeArgument(box.HeightMm, QStringLiteral("box height"));

    double maxHeight = DefaultMaxHeightMm;
    if (commandLine.Values.count(QStringLiteral("--max-height")))
        maxHeight =
            ParseRealArgument(commandLine.Value(QStringLiteral("--max-height")), QStringLiteral("--max-height"));
    if (!(maxHeight > 150) || maxHeight > MaxPackableSizeMm)
        throw ECliInputError(QStringLiteral("--max-height must be above 150 mm and at most %1 mm, got %2")
                                 .arg(MaxPackableSizeMm)
                                 .arg(maxHeight));
    const auto pallet = ReadPallet(palletText, maxHeight);
    if (!pallet)
        throw ECliInputError(QStringLiteral("--pallet needs the length and width in whole mm, as \"1200 × 800\": ") +
                             palletText);
    if (!IsPalletSide(pallet->LengthMm) || !IsPalletSide(pallet->WidthMm))
        throw ECliInputError(QStringLiteral("The pallet \"%1\" is %2 × %3 mm: the length and width of a pallet must "
                                            "be from %4 to %5 mm.")
                                 .arg(palletText.trimmed())
                                 .arg(pallet->LengthMm)
                                 .arg(pallet->WidthMm)
                                 .arg(MinPalletSideMm)
                                 .arg(MaxPalletSideMm));
    request.Pallet = *pallet;
    if (commandLine.Values.count(QStringLiteral("--deck"))) {
        request.Pallet.DeckHeightMm =
            ParseRealArgument(commandLine.Value(QStringLiteral("--deck")), QStringLiteral("--deck"));
        if (request.Pallet.DeckHeightMm < 0)
            throw ECliInputError(QStringLiteral("--deck must not be below 0."));
    }
    if (!HasLoadSpace(request.Pallet))
        throw ECliInputError(QStringLiteral("The pallet \"%1\" is %2 mm high, not below the largest height with the "
                                            "pallet (--max-height %3 mm): no box can stand on it.")
                                 .arg(palletText.trimmed(), QString::number(request.Pallet.DeckHeightMm, 'g', 15),
                                      QString::number(maxHeight, 'g', 15)));
    if (commandLine.Values.count(QStringLiteral("--items"))) {
        const QString items = commandLine.Value(QStringLiteral("--items"));
        bool ok = false;
        request.ItemsPerBox = items.trimmed().toInt(&ok);
        if (!ok || request.ItemsPerBox < 0)
            throw ECliInputError(QStringLiteral("--items needs a whole number from 0: ") + items);
        request.HasItems = true;
    }
    CheckLayerArguments(request.Pallet.LengthMm, request.Pallet.WidthMm, std::min(box.LengthMm, box.WidthMm));
    request.Placements = commandLine.Has(QStringLiteral("--placements"));
    return request;
}

TJsonValue PalletAnswer(const TPalletRequest &Request)
{
    // The items are counted here, so that a count beyond 64 bits is refused with its reason.
    TPalletLoad load = CalculatePalletLoad(Request.Pallet, Request.Box, 0);
    const std::optional<qint64> items = MultiplyCounts(load.BoxesPerPallet, Request.ItemsPerBox);
    if (!items)
        throw ECliInputError(QStringLiteral("--items %1: the items of %2 boxes are more than a count holds.")
                                 .arg(Request.ItemsPerBox)
                                 .arg(load.BoxesPerPallet));
    load.ItemsPerPallet = *items;
    TJsonValue answer = TJsonValue::Object();
    const auto add = [&answer](const char *Key, TJsonValue Value) { answer.Add(QLatin1String(Key), std::move(Value)); };
    add("palletLengthMm", TJsonValue::Number(Request.Pallet.LengthMm));
    add("palletWidthMm", TJsonValue::Number(Request.Pallet.WidthMm));
    add("deckHeightMm", TJsonValue::Number(Request.Pallet.DeckHeightMm));
    add("maxHeightMm", TJsonValue::Number(Request.Pallet.MaxLoadHeightMm));
    add("boxLengthMm", TJsonValue::Number(Request.Box.LengthMm));
    add("boxWidthMm", TJsonValue::Number(Request.Box.WidthMm));
    add("boxHeightMm", TJsonValue::Number(Request.Box.HeightMm));
    add("boxesPerLayer", TJsonValue::Integer(load.BoxesPerLayer));
    add("layers", TJsonValue::Integer(load.Layers));
    add("boxesPerPallet", TJsonValue::Integer(load.BoxesPerPallet));
    if (Request.HasItems)
        add("itemsPerPallet", TJsonValue::Integer(load.ItemsPerPallet));
    add("loadHeightMm", TJsonValue::Number(load.LoadHeightMm));
    add("areaUsePercent", TJsonValue::Number(load.AreaUsePercent));
    add("volumeUsePercent", TJsonValue::Number(load.VolumeUsePercent));
    if (Request.Placements) {
        TMeroltRectangles layer;
        if (load.BoxesPerLayer > 0)
            BuildPalletLayer(layer, Request.Pallet, Request.Box);
        add("placements", RectanglesJson(layer));
    }
    return answer;
}

// The picture of the loaded pallet that --png asks for.
struct TPalletPicture
{
    QString Path; // empty: none
    TSceneView View;
};

TPalletPicture TakePictureOptions(QStringList &Args)
{
    TPalletPicture picture;
    picture.Path = TakeValueOption(Args, QStringLiteral("--png")).value_or(QString());
    picture.View.TurnDeg = TakeTurnOption(Args, picture.View.TurnDeg);
    return picture;
}

// Writes the picture and adds the number of boxes drawn to the answer; false when it cannot be written.
bool WritePalletPicture(const TPalletPicture &Picture, const TPalletRequest &Request, TJsonValue &Answer)
{
    int drawn = 0;
    const QImage image = RenderScene(BuildPalletScene({Request.Pallet, Request.Box}), Picture.View, 760, 420, &drawn);
    if (!WritePngFile(image, Picture.Path))
        return false;
    Answer.Add(QStringLiteral("drawnItems"), TJsonValue::Integer(drawn));
    return true;
}

int RunPallet(const QStringList &Arguments)
{
    QStringList Args = Arguments;
    TPalletRequest request;
    TPalletPicture picture;
    TJsonValue answer;
    try {
        picture = TakePictureOptions(Args);
        request = ReadRequest(Args);
        answer = PalletAnswer(request);
    } catch (const EQuorvikError &error) {
        CliErr() << error.Message() << "\nUsage: quorvik-cli " << PalletUsage << '\n';
        return 2;
    }
    if (!picture.Path.isEmpty() && !WritePalletPicture(picture, request, answer))
        return 1;
    WriteJsonLine(answer);
    return 0;
}

const TCliCommandRegistration registration("pallet", PalletUsage, RunPallet, true);

} // namespace
} // namespace Quorvik
