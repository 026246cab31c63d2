// quorvik-cli pack KIND ARGS: one packer of one layer, with the items the diagram would draw.

#include "CommandPack.h"

#include "CliArguments.h"
#include "CliCommand.h"
#include "CliDense.h"
#include "CliJsonLines.h"

#include "geometry/Buckets.h"
#include "geometry/Circles.h"
#include "geometry/DenseLayers.h"
#include "geometry/DensePlacement.h"
#include "geometry/Ellipses.h"
#include "geometry/Hexagons.h"
#include "geometry/LayerPatterns.h"
#include "geometry/Lenses.h"
#include "geometry/ProfileLayout.h"
#include "geometry/Rectangles.h"
#include "geometry/Tubes.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Quorvik {
namespace {

const char *const PackUsage =
    "pack KIND ARGS [--placements] [--patterns best|legacy|dense] [--dense-seconds S] | pack --batch [--patterns …]\n"
    "                           one layer of one packer: {\"count\",\"method\",\"angle\"} (where the packer has\n"
    "                           them), --placements adds the items the diagram draws. KIND and ARGS (mm):\n"
    "                           circles X Y D | rectangles X Y L W | lenses X Y L Wmax Wmin |\n"
    "                           hexagons X Y side insert | buckets X Y D d H insert | ellipses X Y EL EW gL gW |\n"
    "                           tubes X Y D; --batch reads {\"kind\",\"args\":[...],\"placements\":true} lines;\n"
    "                           --patterns best (default): circles, rectangles and hexagons in the best known\n"
    "                           layer pattern (never fewer than the legacy packer; a hexagon pattern of the\n"
    "                           pattern engine has method 0), legacy: the legacy packers alone, dense: circles and\n"
    "                           hexagons placed freely from the best pattern for S seconds (default 2), never fewer";

struct TPackKind
{
    const char *Name;
    // What each argument is: 'b' a side of the layer, 's' a side of the item, 'o' a gap, insert or
    // flat width that may be 0 or negative.
    const char *Roles;
    TJsonValue (*Run)(const std::vector<double> &A, bool Placements, ELayerPatterns Patterns);
};

void AddNumber(TJsonValue &Object, const char *Key, double Value)
{
    Object.Add(QLatin1String(Key), TJsonValue::Number(Value));
}

TJsonValue Answer(int Count)
{
    TJsonValue answer = TJsonValue::Object();
    answer.Add(QStringLiteral("count"), TJsonValue::Integer(Count));
    return answer;
}

TJsonValue Answer(int Count, int Method, double Angle)
{
    TJsonValue answer = Answer(Count);
    answer.Add(QStringLiteral("method"), TJsonValue::Integer(Method));
    AddNumber(answer, "angle", Angle);
    return answer;
}

TJsonValue ProfilePlacementsJson(const TMeroltProfilePlacements &Placements, bool WithInverted)
{
    TJsonValue list = TJsonValue::Array();
    for (const TMeroltProfilePlacement &p : Placements) {
        TJsonValue item = TJsonValue::Object();
        AddNumber(item, "centerX", p.CenterX);
        AddNumber(item, "centerY", p.CenterY);
        AddNumber(item, "angle", p.Angle);
        if (WithInverted)
            item.Add(QStringLiteral("inverted"), TJsonValue::Boolean(p.Inverted));
        list.Append(std::move(item));
    }
    return list;
}

TJsonValue PackCircles(const std::vector<double> &A, bool Placements, ELayerPatterns Patterns)
{
    const int count = CountLayerCircles(Patterns, A[0], A[1], A[2]);
    TJsonValue answer = Answer(count);
    if (Placements) {
        TMeroltCirclePlacements placements;
        BuildLayerCircles(Patterns, count, placements, A[0], A[1], A[2]);
        TJsonValue list = TJsonValue::Array();
        for (const TMeroltCirclePlacement &p : placements) {
            TJsonValue item = TJsonValue::Object();
            AddNumber(item, "centerX", p.CenterX);
            AddNumber(item, "centerY", p.CenterY);
            list.Append(std::move(item));
        }
        answer.Add(QStringLiteral("placements"), std::move(list));
    }
    return answer;
}

TJsonValue PackRectanglesKind(const std::vector<double> &A, bool Placements, ELayerPatterns Patterns)
{
    TMeroltRectangles rectangles;
    BuildLayerRectangles(Patterns, rectangles, A[0], A[1], A[2], A[3]);
    TJsonValue answer = Answer(static_cast<int>(rectangles.size()));
    if (Placements)
        answer.Add(QStringLiteral("placements"), RectanglesJson(rectangles));
    return answer;
}

TJsonValue PackLensesKind(const std::vector<double> &A, bool Placements, ELayerPatterns)
{
    const TProfileLayout layout = PackLenses(A[0], A[1], A[2], A[3], A[4]);
    TJsonValue answer = Answer(layout.Count, MethodCode(layout.Method), layout.Angle);
    if (Placements) {
        TMeroltProfilePlacements placements;
        GenerateProfilePlacements(layout, layout.Count, placements, A[0], A[1], A[2], A[3]);
        answer.Add(QStringLiteral("placements"), ProfilePlacementsJson(placements, false));
    }
    return answer;
}

TJsonValue PackHexagonsKind(const std::vector<double> &A, bool Placements, ELayerPatterns Patterns)
{
    const TProfileLayout layout = PackHexagons(A[0], A[1], A[2], A[3]);
    const int count = CountLayerHexagons(Patterns, A[0], A[1], A[2], A[3]);
    // A pattern of the engine is no legacy method: method 0, the angle of its first item. The
    // items are built only where they are shown or give that angle.
    const bool engine = count > layout.Count;
    TMeroltProfilePlacements placements;
    if (Placements || engine)
        BuildLayerHexagons(Patterns, count, placements, A[0], A[1], A[2], A[3]);
    TJsonValue answer = Answer(count, engine ? 0 : MethodCode(layout.Method),
                               engine ? (placements.empty() ? 0 : placements.front().Angle) : layout.Angle);
    if (Placements)
        answer.Add(QStringLiteral("placements"), ProfilePlacementsJson(placements, false));
    return answer;
}

TJsonValue PackBucketsKind(const std::vector<double> &A, bool Placements, ELayerPatterns)
{
    const TProfileLayout layout = PackBuckets(A[0], A[1], A[2], A[3], A[4], A[5]);
    TJsonValue answer = Answer(layout.Count, MethodCode(layout.Method), layout.Angle);
    if (Placements) {
        TMeroltProfilePlacements placements;
        BuildBucketPlacements(layout.Count, placements, A[0], A[1], A[2], A[3], A[4], A[5]);
        answer.Add(QStringLiteral("placements"), ProfilePlacementsJson(placements, true));
    }
    return answer;
}

TJsonValue PackEllipsesKind(const std::vector<double> &A, bool Placements, ELayerPatterns)
{
    const TEllipseLayer layer = PackEllipses(A[0], A[1], A[2], A[3], A[4], A[5]);
    TJsonValue answer = Answer(layer.Count, MethodCode(layer.Method), layer.Angle);
    if (Placements) {
        TMeroltEllipsePlacements placements;
        BuildEllipsePlacements(layer.Method, layer.Count, placements, A[0], A[1], A[2], A[3], A[4], A[5], layer.Angle);
        TJsonValue list = TJsonValue::Array();
        for (const TMeroltEllipsePlacement &p : placements) {
            TJsonValue item = TJsonValue::Object();
            AddNumber(item, "centerX", p.CenterX);
            AddNumber(item, "centerY", p.CenterY);
            AddNumber(item, "width", p.Width);
            AddNumber(item, "height", p.Height);
            AddNumber(item, "angle", p.Angle);
            list.Append(std::move(item));
        }
        answer.Add(QStringLiteral("placements"), std::move(list));
    }
    return answer;
}

TJsonValue PackTubesKind(const std::vector<double> &A, bool Placements, ELayerPatterns)
{
    const TTubeLayer layer = PackTubes(A[0], A[1], A[2]);
    TJsonValue answer = Answer(layer.Count);
    AddNumber(answer, "angle", layer.Angle);
    if (Placements) {
        TMeroltProfilePlacements placements;
        BuildTubePlacements(layer.Count, placements, A[0], A[1], A[2], layer.Angle);
        answer.Add(QStringLiteral("placements"), ProfilePlacementsJson(placements, false));
    }
    return answer;
}

constexpr TPackKind Kinds[] = {
    {"circles", "bbs", PackCircles},        {"rectangles", "bbss", PackRectanglesKind},
    {"lenses", "bbsso", PackLensesKind},    {"hexagons", "bbso", PackHexagonsKind},
    {"buckets", "bbsoso", PackBucketsKind}, {"ellipses", "bbssoo", PackEllipsesKind},
    {"tubes", "bbs", PackTubesKind},
};

int ArgumentCount(const TPackKind &Kind)
{
    return static_cast<int>(std::strlen(Kind.Roles));
}

// The sizes as the packers accept them, or the reason why not.
void CheckSizes(const TPackKind &Kind, const std::vector<double> &Numbers)
{
    std::vector<double> itemSides;
    for (int i = 0; i < ArgumentCount(Kind); ++i) {
        const double value = Numbers[std::size_t(i)];
        const QString what = QStringLiteral("argument %1").arg(i + 1);
        if (Kind.Roles[i] == 'o') {
            CheckOffsetArgument(value, what);
            continue;
        }
        CheckSizeArgument(value, what);
        if (Kind.Roles[i] == 's')
            itemSides.push_back(value);
    }
    CheckLayerArguments(Numbers[0], Numbers[1], *std::min_element(itemSides.begin(), itemSides.end()));
}

// The free placement of a layer of circles or hexagons, kept for the count and the placements.
void KeepDenseLayer(const TPackKind &Kind, const std::vector<double> &A, double DenseSeconds)
{
    const TDenseOptions options = CliDenseOptions(DenseSeconds);
    if (Kind.Run == PackCircles)
        KeepDenseCircles(A[0], A[1], A[2], DenseLayerCircles(A[0], A[1], A[2], options).Placements);
    else if (Kind.Run == PackHexagonsKind)
        KeepDenseHexagons(A[0], A[1], A[2], A[3], DenseLayerHexagons(A[0], A[1], A[2], A[3], options).Placements);
}

TJsonValue RunKind(const TPackKind &Kind, const std::vector<double> &Numbers, bool Placements, ELayerPatterns Patterns,
                   double DenseSeconds)
{
    CheckSizes(Kind, Numbers);
    if (Patterns == ELayerPatterns::lpDense)
        KeepDenseLayer(Kind, Numbers, DenseSeconds);
    return Kind.Run(Numbers, Placements, Patterns);
}

const TPackKind &FindKind(const QString &Name)
{
    for (const TPackKind &kind : Kinds)
        if (Name == QLatin1String(kind.Name))
            return kind;
    throw ECliInputError(QStringLiteral("unknown kind: ") + Name);
}

void CheckArgumentCount(const TPackKind &Kind, qsizetype Count)
{
    if (Count != ArgumentCount(Kind))
        throw ECliInputError(QStringLiteral("%1 needs %2 numbers, got %3")
                                 .arg(QLatin1String(Kind.Name))
                                 .arg(ArgumentCount(Kind))
                                 .arg(Count));
}

int RunPack(const QStringList &Args)
{
    QStringList positional = Args;
    try {
        const ELayerPatterns patterns = TakePatternsOption(positional);
        const double denseSeconds = TakeDenseSecondsOption(positional);
        if (positional == QStringList{QStringLiteral("--batch")})
            return RunJsonLineBatch([patterns, denseSeconds](const TJsonValue &Request) {
                return AnswerPackBatchLine(Request, patterns, denseSeconds);
            });
        const bool placements = positional.removeAll(QStringLiteral("--placements")) > 0;
        if (positional.isEmpty()) {
            CliErr() << "Usage: quorvik-cli " << PackUsage << '\n';
            return 2;
        }
        const TPackKind &kind = FindKind(positional.takeFirst());
        CheckArgumentCount(kind, positional.size());
        std::vector<double> numbers;
        for (qsizetype i = 0; i < positional.size(); ++i)
            numbers.push_back(ParseRealArgument(positional[i], QStringLiteral("argument %1").arg(i + 1)));
        WriteJsonLine(RunKind(kind, numbers, placements, patterns, denseSeconds));
    } catch (const EQuorvikError &error) {
        CliErr() << error.Message() << '\n';
        CliErr() << "Usage: quorvik-cli " << PackUsage << '\n';
        return 2;
    }
    return 0;
}

const TCliCommandRegistration registration("pack", PackUsage, RunPack);

} // namespace

TJsonValue AnswerPackBatchLine(const TJsonValue &Request, ELayerPatterns Patterns, double DenseSeconds)
{
    const TJsonValue *kindValue = Request.Find(QStringLiteral("kind"));
    if (!kindValue || !kindValue->IsString())
        throw ECliInputError(QStringLiteral("\"kind\" must be a string"));
    const TPackKind &kind = FindKind(kindValue->Text());
    const TJsonValue *args = Request.Find(QStringLiteral("args"));
    if (!args || !args->IsArray())
        throw ECliInputError(QStringLiteral("\"args\" must be an array of numbers"));
    CheckArgumentCount(kind, static_cast<qsizetype>(args->Items().size()));
    std::vector<double> numbers;
    for (std::size_t i = 0; i < args->Items().size(); ++i)
        numbers.push_back(JsonReal(args->Items()[i], QStringLiteral("argument %1").arg(i + 1)));
    return RunKind(kind, numbers, JsonBooleanMember(Request, "placements"), Patterns, DenseSeconds);
}

} // namespace Quorvik
