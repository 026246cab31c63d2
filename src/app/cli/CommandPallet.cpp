// quorvik-cli pallet: how boxes of one outer size load a pallet, as the searches count it.

#include "CliArguments.h"
#include "CliCommand.h"
#include "CliJsonLines.h"
#include "CliPicture.h"

#include "geometry/PackableSizes.h"
#include "output/SceneRenderer.h"
#include "search/BoxTransport.h"
#include "search/OrderQuantities.h"
#include "search/PalletLoad.h"
#include "search/PalletScene.h"
#include "search/StrengthFactors.h"
#include "search/TransportCatalog.h"
#include "search/TransportChecks.h"

#include <algorithm>
#include <cmath>

namespace Quorvik {
namespace {

const char *const PalletUsage =
    "pallet --box L,W,H --pallet TEXT [--max-height MM] [--deck MM] [--items N] [--placements]\n"
    "       [--overhang L,W] [--stacking columns|interlocked] [--box-mass KG] [--max-pallet-mass KG]\n"
    "       [--tare KG] [--partial-top] [--order BOXES] [--ect KN_PER_M --thickness MM]\n"
    "       [--storage-days N] [--humidity PCT] [--warehouse-stack N]\n"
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
    "                           and adds \"drawnItems\"; the warehouse's rules: --overhang L,W (mm per side\n"
    "                           along the length and the width, negative: underhang), --stacking\n"
    "                           columns|interlocked (adds \"bond\", \"interlock\", and with --placements the\n"
    "                           \"alternatePlacements\" of the layers between), --box-mass KG (a filled box;\n"
    "                           adds \"palletGrossKg\") with --max-pallet-mass KG (the loaded pallet with its\n"
    "                           tare: --tare KG, default that of the pallet list, else 25) and --partial-top (a\n"
    "                           top layer cut by the mass is loaded in part); \"limitedBy\" tells what set the\n"
    "                           layers (height|mass|strength); --order BOXES adds \"fullPallets\" and\n"
    "                           \"lastPalletBoxes\"; --ect KN_PER_M (the board's edge crush resistance, with\n"
    "                           --thickness MM of the board) with --box-mass caps the layers by the strength of\n"
    "                           the boxes under --storage-days N (default 30), --humidity PCT (0-100, default 50)\n"
    "                           and --warehouse-stack N (loaded pallets standing on each other, default 1), the\n"
    "                           stacking and the overhang, and adds \"bctN\", \"permittedLoadN\", \"bottomLoadN\"";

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
    double BoxMassKg = 0; // 0: not given
    qint64 OrderBoxes = 0;
    bool HasOrder = false;
};

// A mass option in kg: from 0 (above 0 when Positive) up to a bound no load reaches.
double ReadMassOption(const TCommandLine &CommandLine, const QString &Option, bool Positive)
{
    const QString text = CommandLine.Value(Option);
    const double value = ParseRealArgument(text, Option);
    if ((Positive ? !(value > 0) : !(value >= 0)) || value > 1e9)
        throw ECliInputError(QStringLiteral("%1 needs a mass in kg %2 and at most 1e9: %3")
                                 .arg(Option, Positive ? QStringLiteral("above 0") : QStringLiteral("from 0"), text));
    return value;
}

// The warehouse's rules from the options; the pallet's tare from the list unless --tare gives it.
void ReadRules(const TCommandLine &CommandLine, const QString &PalletText, TPalletRequest &Request)
{
    TPalletRules &rules = Request.Pallet.Rules;
    if (CommandLine.Values.count(QStringLiteral("--overhang"))) {
        const QString text = CommandLine.Value(QStringLiteral("--overhang"));
        const QStringList parts = text.split(QLatin1Char(','));
        if (parts.size() != 2)
            throw ECliInputError(QStringLiteral("--overhang needs L,W (mm per side along the length and the width): ") +
                                 text);
        rules.OverhangLengthMm = ParseRealArgument(parts[0].trimmed(), QStringLiteral("--overhang length"));
        rules.OverhangWidthMm = ParseRealArgument(parts[1].trimmed(), QStringLiteral("--overhang width"));
        const double length = PalletLayerLengthMm(Request.Pallet);
        const double width = PalletLayerWidthMm(Request.Pallet);
        if (!IsPackableSize(length) || !IsPackableSize(width))
            throw ECliInputError(QStringLiteral("--overhang %1 leaves a layer of %2 × %3 mm on the pallet: it must be "
                                                "from %4 to %5 mm each way.")
                                     .arg(text, QString::number(length, 'g', 15), QString::number(width, 'g', 15))
                                     .arg(MinPackableSizeMm)
                                     .arg(MaxPackableSizeMm));
    }
    if (CommandLine.Values.count(QStringLiteral("--stacking"))) {
        const QString stacking = CommandLine.Value(QStringLiteral("--stacking")).trimmed();
        if (stacking == QStringLiteral("interlocked"))
            rules.Stacking = EPalletStacking::Interlocked;
        else if (stacking != QStringLiteral("columns"))
            throw ECliInputError(QStringLiteral("--stacking must be columns or interlocked, got ") + stacking);
    }
    if (CommandLine.Values.count(QStringLiteral("--box-mass")))
        Request.BoxMassKg = ReadMassOption(CommandLine, QStringLiteral("--box-mass"), true);
    if (CommandLine.Values.count(QStringLiteral("--max-pallet-mass"))) {
        rules.MaxGrossKg = ReadMassOption(CommandLine, QStringLiteral("--max-pallet-mass"), false);
        if (rules.MaxGrossKg > 0 && !(Request.BoxMassKg > 0))
            throw ECliInputError(QStringLiteral("--max-pallet-mass needs --box-mass: the mass of a filled box."));
    }
    Request.Pallet.TareKg = CommandLine.Values.count(QStringLiteral("--tare"))
                                ? ReadMassOption(CommandLine, QStringLiteral("--tare"), false)
                                : PalletTareKg(PalletText);
    rules.PartialTopLayer = CommandLine.Has(QStringLiteral("--partial-top"));
    if (rules.PartialTopLayer && !(rules.MaxGrossKg > 0))
        throw ECliInputError(
            QStringLiteral("--partial-top needs --max-pallet-mass: only the mass limit cuts a layer."));
    if (CommandLine.Values.count(QStringLiteral("--order"))) {
        const QString order = CommandLine.Value(QStringLiteral("--order"));
        bool ok = false;
        Request.OrderBoxes = order.trimmed().toLongLong(&ok);
        if (!ok || Request.OrderBoxes < 0)
            throw ECliInputError(QStringLiteral("--order needs a whole number of boxes from 0: ") + order);
        Request.HasOrder = true;
    }
}

// A real option within [Least, Most], or Default when it is not given.
double ReadRangeOption(const TCommandLine &CommandLine, const QString &Option, double Default, double Least,
                       double Most, const QString &What)
{
    if (!CommandLine.Values.count(Option))
        return Default;
    const QString text = CommandLine.Value(Option);
    const double value = ParseRealArgument(text, Option);
    if (!(value >= Least) || !(value <= Most))
        throw ECliInputError(QStringLiteral("%1 needs %2: %3").arg(Option, What, text));
    return value;
}

// The strength check of the boxes: with --ect, the board's thickness, the storage conditions and
// the factor tables beside the program.
void ReadStrength(const TCommandLine &CommandLine, TPalletRequest &Request)
{
    const bool hasEct = CommandLine.Values.count(QStringLiteral("--ect")) > 0;
    for (const char *option : {"--thickness", "--storage-days", "--humidity", "--warehouse-stack"})
        if (!hasEct && CommandLine.Values.count(QLatin1String(option)))
            throw ECliInputError(QStringLiteral("%1 needs --ect: the board's edge crush resistance in kN/m.")
                                     .arg(QLatin1String(option)));
    if (!hasEct)
        return;
    if (!(Request.BoxMassKg > 0))
        throw ECliInputError(QStringLiteral("--ect needs --box-mass: the mass of a filled box."));
    if (!CommandLine.Values.count(QStringLiteral("--thickness")))
        throw ECliInputError(QStringLiteral("--ect needs --thickness: the board's thickness in mm."));
    TPalletRules &rules = Request.Pallet.Rules;
    rules.EctKnPerM = ReadRangeOption(CommandLine, QStringLiteral("--ect"), 0, 0.01, 1000,
                                      QStringLiteral("an edge crush resistance in kN/m from 0.01 to 1000"));
    rules.ThicknessMm = ReadRangeOption(CommandLine, QStringLiteral("--thickness"), 0, 0.1, 100,
                                        QStringLiteral("a board thickness in mm from 0.1 to 100"));
    TTransportSettings conditions;
    conditions.PalletOverhangLengthMm = rules.OverhangLengthMm;
    conditions.PalletOverhangWidthMm = rules.OverhangWidthMm;
    conditions.PalletStacking = rules.Stacking;
    conditions.StorageDays = ReadRangeOption(CommandLine, QStringLiteral("--storage-days"), DefaultStorageDays, 0,
                                             36500, QStringLiteral("a number of days from 0 to 36500"));
    conditions.HumidityPercent = ReadRangeOption(CommandLine, QStringLiteral("--humidity"), DefaultHumidityPercent, 0,
                                                 100, QStringLiteral("a relative humidity from 0 to 100 %"));
    const double stack = ReadRangeOption(CommandLine, QStringLiteral("--warehouse-stack"), DefaultWarehousePallets, 1,
                                         100, QStringLiteral("a whole number of pallets from 1 to 100"));
    if (stack != std::floor(stack))
        throw ECliInputError(QStringLiteral("--warehouse-stack needs a whole number of pallets from 1 to 100: ") +
                             CommandLine.Value(QStringLiteral("--warehouse-stack")));
    rules.WarehousePallets = static_cast<int>(stack);
    TStrengthFactorTables tables;
    QString error;
    if (!LoadStrengthFactorTables(StrengthFactorsPath(), tables, error))
        throw ECliInputError(error);
    rules.StrengthFactor = StorageStrengthFactor(tables, conditions);
}

TPalletRequest ReadRequest(const QStringList &Args)
{
    TCommandLine commandLine;
    QString error;
    if (!ParseCommandLine(Args,
                          {QStringLiteral("--box"), QStringLiteral("--pallet"), QStringLiteral("--max-height"),
                           QStringLiteral("--deck"), QStringLiteral("--items"), QStringLiteral("--overhang"),
                           QStringLiteral("--stacking"), QStringLiteral("--box-mass"),
                           QStringLiteral("--max-pallet-mass"), QStringLiteral("--tare"), QStringLiteral("--order"),
                           QStringLiteral("--ect"), QStringLiteral("--thickness"), QStringLiteral("--storage-days"),
                           QStringLiteral("--humidity"), QStringLiteral("--warehouse-stack")},
                          {QStringLiteral("--placements"), QStringLiteral("--partial-top")}, commandLine, error))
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
    ReadRules(commandLine, palletText, request);
    ReadStrength(commandLine, request);
    CheckLayerArguments(PalletLayerLengthMm(request.Pallet), PalletLayerWidthMm(request.Pallet),
                        std::min(box.LengthMm, box.WidthMm));
    request.Placements = commandLine.Has(QStringLiteral("--placements"));
    return request;
}

TJsonValue PalletAnswer(const TPalletRequest &Request)
{
    // The items are counted here, so that a count beyond 64 bits is refused with its reason.
    TPalletLoad load = CalculatePalletLoad(Request.Pallet, Request.Box, 0, Request.BoxMassKg);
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
    // The warehouse's figures, each when its option is given.
    const TPalletRules &rules = Request.Pallet.Rules;
    if (rules.OverhangLengthMm != 0 || rules.OverhangWidthMm != 0) {
        add("overhangLengthMm", TJsonValue::Number(rules.OverhangLengthMm));
        add("overhangWidthMm", TJsonValue::Number(rules.OverhangWidthMm));
    }
    if (rules.Stacking == EPalletStacking::Interlocked) {
        add("bond", TJsonValue::Number(load.BondPercent));
        add("interlock", TJsonValue::Boolean(load.InterlockExists));
    }
    add("limitedBy", TJsonValue::String(QString::fromUtf8(PalletLimitName(load.LimitedBy))));
    if (load.TopLayerBoxes > 0)
        add("topLayerBoxes", TJsonValue::Integer(load.TopLayerBoxes));
    if (Request.BoxMassKg > 0) {
        add("tareKg", TJsonValue::Number(Request.Pallet.TareKg));
        add("palletGrossKg", TJsonValue::Number(load.GrossMassKg));
    }
    if (rules.StrengthFactor > 0) {
        add("bctN", TJsonValue::Number(load.BctN));
        add("permittedLoadN", TJsonValue::Number(load.PermittedLoadN));
        add("bottomLoadN", TJsonValue::Number(load.BottomLoadN));
    }
    if (Request.HasOrder) {
        const TOrderQuantities order = SplitOrder(Request.OrderBoxes, load.BoxesPerPallet, 0, 0);
        add("fullPallets", TJsonValue::Integer(order.FullPallets));
        add("lastPalletBoxes", TJsonValue::Integer(order.LastPalletBoxes));
    }
    if (Request.Placements) {
        TPalletLayers layers;
        if (load.BoxesPerLayer > 0)
            layers = BuildPalletLayers(Request.Pallet, Request.Box);
        add("placements", RectanglesJson(layers.Layer));
        if (rules.Stacking == EPalletStacking::Interlocked)
            add("alternatePlacements", RectanglesJson(layers.Alternate));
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
