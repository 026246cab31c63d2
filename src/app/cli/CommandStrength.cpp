// quorvik-cli strength: the compression strength of one box and the load it may carry in storage.

#include "CliArguments.h"
#include "CliCommand.h"
#include "CliJsonLines.h"

#include "data/BoxTypeCatalog.h"
#include "search/BoxStrength.h"
#include "search/StrengthFactors.h"

#include <QFileInfo>

namespace Quorvik {
namespace {

const char *const StrengthUsage =
    "strength --box L,W,H --ect KN_PER_M --thickness MM [--style CODE] [--storage-days N] [--humidity PCT]\n"
    "                           [--stacking columns|interlocked] [--overhang MM] [--printing none|one|multi|full]\n"
    "                           the compression strength of a box of the inner sizes L,W,H (mm, \".\" before a\n"
    "                           fraction) by McKee's formula on its outer sizes, and the load it may carry:\n"
    "                           {\"bctN\",\"styleFactor\",\"factors\":{...},\"permittedLoadN\",...}; --ect: the "
    "board's\n"
    "                           edge crush resistance, --thickness: the board's (0 to 20 mm), --style: a FEFCO\n"
    "                           code of the box-type catalogue (its strength factor, else 1); the conditions\n"
    "                           follow data/strength-factors.json, one not given counts 1";

struct TStrengthRequest
{
    TBoxSizes Box;
    double EctKnPerM = 0;
    double ThicknessMm = 0;
    QString Style;
    double StyleFactor = 1;
    TStrengthConditions Conditions;
};

double NumberOption(const TCommandLine &CommandLine, const char *Option)
{
    const QString name = QLatin1String(Option);
    return ParseRealArgument(CommandLine.Value(name), name);
}

bool Given(const TCommandLine &CommandLine, const char *Option)
{
    return CommandLine.Values.count(QLatin1String(Option)) > 0;
}

double StyleFactorOf(const QString &Code)
{
    const QString path = BoxTypeCatalogPath();
    if (!QFileInfo::exists(path))
        throw ECliInputError(QStringLiteral("--style needs the box-type catalogue, which is missing: ") + path);
    const std::vector<TBoxTypeCatalogEntry> catalogue = LoadBoxTypeCatalog(path);
    const TBoxTypeCatalogEntry *entry = FindBoxTypeCatalogEntry(catalogue, Code);
    if (!entry)
        throw ECliInputError(QStringLiteral("--style: the box-type catalogue has no construction ") + Code);
    return BoxStyleStrengthFactor(entry);
}

TStrengthRequest ReadRequest(const QStringList &Args)
{
    TCommandLine commandLine;
    QString error;
    if (!ParseCommandLine(Args,
                          {QStringLiteral("--box"), QStringLiteral("--ect"), QStringLiteral("--thickness"),
                           QStringLiteral("--style"), QStringLiteral("--storage-days"), QStringLiteral("--humidity"),
                           QStringLiteral("--stacking"), QStringLiteral("--overhang"), QStringLiteral("--printing")},
                          {}, commandLine, error))
        throw ECliInputError(error);
    if (!commandLine.Positional.isEmpty())
        throw ECliInputError(QStringLiteral("Unexpected argument: ") + commandLine.Positional.first());
    if (!Given(commandLine, "--box") || !Given(commandLine, "--ect") || !Given(commandLine, "--thickness"))
        throw ECliInputError(QStringLiteral("--box, --ect and --thickness are required."));

    TStrengthRequest request;
    const QString boxText = commandLine.Value(QStringLiteral("--box"));
    const TBoxResult box = ParseBoxSizeArgument(boxText, QStringLiteral("--box"));
    request.Box = {box.LengthMm, box.WidthMm, box.HeightMm};
    if (!(box.LengthMm > 0) || !(box.WidthMm > 0) || !(box.HeightMm > 0))
        throw ECliInputError(QStringLiteral("--box needs sides above 0: ") + boxText);
    request.EctKnPerM = NumberOption(commandLine, "--ect");
    if (!(request.EctKnPerM > 0))
        throw ECliInputError(QStringLiteral("--ect must be above 0 kN/m."));
    request.ThicknessMm = NumberOption(commandLine, "--thickness");
    if (!(request.ThicknessMm > 0) || request.ThicknessMm > 20)
        throw ECliInputError(QStringLiteral("--thickness must be above 0 and at most 20 mm."));
    if (Given(commandLine, "--style")) {
        request.Style = commandLine.Value(QStringLiteral("--style")).trimmed();
        request.StyleFactor = StyleFactorOf(request.Style);
    }

    TStrengthConditions &conditions = request.Conditions;
    if (Given(commandLine, "--storage-days")) {
        conditions.StorageDays = NumberOption(commandLine, "--storage-days");
        if (*conditions.StorageDays < 0)
            throw ECliInputError(QStringLiteral("--storage-days must not be below 0."));
    }
    if (Given(commandLine, "--humidity")) {
        conditions.HumidityPercent = NumberOption(commandLine, "--humidity");
        if (*conditions.HumidityPercent < 0 || *conditions.HumidityPercent > 100)
            throw ECliInputError(QStringLiteral("--humidity must be from 0 to 100 %."));
    }
    if (Given(commandLine, "--stacking")) {
        const QString stacking = commandLine.Value(QStringLiteral("--stacking"));
        if (stacking == QLatin1String("columns"))
            conditions.Stacking = EStacking::Columns;
        else if (stacking == QLatin1String("interlocked"))
            conditions.Stacking = EStacking::Interlocked;
        else
            throw ECliInputError(QStringLiteral("--stacking must be columns or interlocked: ") + stacking);
    }
    if (Given(commandLine, "--overhang")) {
        conditions.OverhangMm = NumberOption(commandLine, "--overhang");
        if (*conditions.OverhangMm < 0)
            throw ECliInputError(QStringLiteral("--overhang must not be below 0."));
    }
    if (Given(commandLine, "--printing")) {
        const QString printing = commandLine.Value(QStringLiteral("--printing"));
        const std::pair<const char *, EPrinting> kinds[] = {{"none", EPrinting::None},
                                                            {"one", EPrinting::OneColour},
                                                            {"multi", EPrinting::MultiColour},
                                                            {"full", EPrinting::Full}};
        for (const auto &[name, kind] : kinds)
            if (printing == QLatin1String(name))
                conditions.Printing = kind;
        if (!conditions.Printing)
            throw ECliInputError(QStringLiteral("--printing must be none, one, multi or full: ") + printing);
    }
    return request;
}

TJsonValue StrengthAnswer(const TStrengthRequest &Request, const TStrengthFactorTables &Tables)
{
    const TBoxSizes outer = OuterBoxSizes(Request.Box, Request.ThicknessMm);
    const double bct =
        BoxCompressionStrengthN(Request.Box, Request.ThicknessMm, Request.EctKnPerM, Request.StyleFactor);
    const TStrengthFactors factors = ConditionFactors(Tables, Request.Conditions);
    TJsonValue answer = TJsonValue::Object();
    const auto add = [](TJsonValue &Object, const char *Key, double Value) {
        Object.Add(QLatin1String(Key), TJsonValue::Number(Value));
    };
    add(answer, "outerLengthMm", outer.LengthMm);
    add(answer, "outerWidthMm", outer.WidthMm);
    add(answer, "outerHeightMm", outer.HeightMm);
    add(answer, "ectKnPerM", Request.EctKnPerM);
    add(answer, "thicknessMm", Request.ThicknessMm);
    if (!Request.Style.isEmpty())
        answer.Add(QStringLiteral("style"), TJsonValue::String(Request.Style));
    add(answer, "styleFactor", Request.StyleFactor);
    add(answer, "bctN", bct);
    TJsonValue list = TJsonValue::Object();
    add(list, "storage", factors.Storage);
    add(list, "humidity", factors.Humidity);
    add(list, "stacking", factors.Stacking);
    add(list, "overhang", factors.Overhang);
    add(list, "printing", factors.Printing);
    answer.Add(QStringLiteral("factors"), std::move(list));
    add(answer, "factorProduct", factors.Product());
    add(answer, "permittedLoadN", PermittedLoadN(bct, factors));
    return answer;
}

int RunStrength(const QStringList &Args)
{
    TStrengthRequest request;
    try {
        request = ReadRequest(Args);
    } catch (const EQuorvikError &error) {
        CliErr() << error.Message() << "\nUsage: quorvik-cli " << StrengthUsage << '\n';
        return 2;
    }
    TStrengthFactorTables tables;
    QString error;
    if (!LoadStrengthFactorTables(StrengthFactorsPath(), tables, error)) {
        CliErr() << error << '\n';
        return 1;
    }
    WriteJsonLine(StrengthAnswer(request, tables));
    return 0;
}

const TCliCommandRegistration registration("strength", StrengthUsage, RunStrength);

} // namespace
} // namespace Quorvik
