#include "HandOff.h"

#include "TechCardExport.h"
#include "model/AppPaths.h"
#include "model/FileIO.h"
#include "model/NumberFormat.h"
#include "search/TransportCatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace Quorvik {

namespace {

const char *const SettingsSection = "SiblingPrograms";

struct TProgramPair
{
    QString Folder;
    QString Executable;
};

// "folder/executable; folder/executable": the last part of each pair is the executable.
QList<TProgramPair> ProgramPairs(const char *Key, const char *EnvironmentVariable, const char *Default)
{
    const QString value = ReadSetting(QString::fromLatin1(SettingsSection), QString::fromLatin1(Key),
                                      EnvironmentVariable, QString::fromUtf8(Default));
    QList<TProgramPair> pairs;
    for (const QString &part : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pair = part.trimmed();
        const qsizetype slash = pair.lastIndexOf(QLatin1Char('/'));
        if (pair.isEmpty() || slash == pair.size() - 1)
            continue;
        pairs.append({slash < 0 ? QString() : pair.left(slash), pair.mid(slash + 1)});
    }
    return pairs;
}

QString JoinPath(const QString &Base, const QString &Folder, const QString &Executable)
{
    return QDir::cleanPath(Base + QLatin1Char('/') + Folder + QLatin1Char('/') + Executable);
}

TProgramPair PalletLoadingPair()
{
    const QList<TProgramPair> pairs = ProgramPairs("PalletLoading", "QUORVIK_PALLET_LOADING", "Gravantel/gravantel");
    return pairs.isEmpty() ? TProgramPair{} : pairs.constFirst();
}

// The same number as a JSON number: the shortest general form with ".".
TJsonValue SizeNumber(double Value)
{
    return TJsonValue::Number(Value);
}

} // namespace

QString UserLocalFolder()
{
    // The data folder is this folder with "Velinor/Quorvik" appended.
    return QDir::cleanPath(UserDataFolder() + QStringLiteral("/../.."));
}

QString SystemUserName()
{
    const QString name = qEnvironmentVariable("USERNAME");
    return name.isEmpty() ? qEnvironmentVariable("USER") : name;
}

void AddProgramCandidates(const QString &FolderName, const QString &ExecutableName, QStringList &Candidates)
{
    Candidates << JoinPath(UserLocalFolder() + QStringLiteral("/Programs"), FolderName, ExecutableName);
    for (const char *variable : {"ProgramW6432", "PROGRAMFILES", "PROGRAMFILES(X86)"}) {
        const QString base = qEnvironmentVariable(variable);
        if (!base.isEmpty())
            Candidates << JoinPath(base, FolderName, ExecutableName);
    }
}

QStringList SiblingProgramCandidates(int Kind)
{
    QStringList candidates;
    QList<TProgramPair> pairs;
    switch (Kind) {
    case spLoadCalculator:
        pairs = ProgramPairs("LoadCalculator", "QUORVIK_LOAD_CALCULATOR",
                             "Velinor/LoadCalculator/velinor-load-calculator;"
                             "Velinor Load Calculator/velinor-load-calculator;VelinorLoadCalculator/load-calculator");
        break;
    case spOrderCost:
        for (const TProgramPair &local :
             ProgramPairs("OrderCostLocal", "QUORVIK_ORDER_COST_LOCAL", "VelinorOrderCost/velinor-order-cost"))
            candidates << JoinPath(UserLocalFolder(), local.Folder, local.Executable);
        pairs = ProgramPairs("OrderCost", "QUORVIK_ORDER_COST",
                             "Velinor/OrderCost/velinor-order-cost;Velinor Order Cost/velinor-order-cost;"
                             "VelinorOrderCost/order-cost");
        break;
    case spTechCard:
        pairs = ProgramPairs("TechCard", "QUORVIK_TECH_CARD",
                             "Velinor/TechCard/velinor-techcard;Velinor/TechCard/techcard;Velinor/TechCard/TechCard");
        break;
    default:
        break;
    }
    for (const TProgramPair &pair : pairs)
        AddProgramCandidates(pair.Folder, pair.Executable, candidates);
    return candidates;
}

bool LocateSiblingProgram(int Kind, QString &ExecutablePath)
{
    for (const QString &candidate : SiblingProgramCandidates(Kind)) {
        if (QFileInfo(candidate).isFile()) {
            ExecutablePath = candidate;
            return true;
        }
    }
    ExecutablePath.clear();
    return false;
}

bool LocatePalletLoadingProgram(QString &ExecutablePath)
{
    const TProgramPair pair = PalletLoadingPair();
    ExecutablePath = JoinPath(UserLocalFolder(), pair.Folder, pair.Executable);
    if (pair.Executable.isEmpty())
        return false;
    const QString settingsName =
        ReadSetting(QString::fromLatin1(SettingsSection), QStringLiteral("PalletLoadingSettings"),
                    "QUORVIK_PALLET_LOADING_SETTINGS", QStringLiteral("settings.json"));
    const QString programName = ReadSetting(QString::fromLatin1(SettingsSection), QStringLiteral("PalletLoadingName"),
                                            "QUORVIK_PALLET_LOADING_NAME", QStringLiteral("gravantel"));
    const QString settingsPath = JoinPath(UserLocalFolder(), pair.Folder, settingsName);
    if (!QFileInfo(ExecutablePath).isFile() || !QFileInfo(settingsPath).isFile())
        return false;
    QFile file(settingsPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = FoldLatinToLower(QString::fromUtf8(file.readAll()));
    if (file.error() != QFileDevice::NoError)
        return false;
    if (!text.contains(FoldLatinToLower(programName)))
        return false;
    const qsizetype key = text.indexOf(QStringLiteral("\"startup_json\""));
    return key >= 0 && text.mid(key, 40).contains(QStringLiteral("true"));
}

TJsonValue SelectedBoxJson(int Kind, const TQuorvikSession &Session, const TBoxResult &Box, const QString &UserName)
{
    const TCardboardParameters &board = Session.Cardboard();
    TJsonValue object = TJsonValue::Object();
    object.Add(QStringLiteral("length"), SizeNumber(Box.LengthMm));
    object.Add(QStringLiteral("width"), SizeNumber(Box.WidthMm));
    object.Add(QStringLiteral("height"), SizeNumber(Box.HeightMm));
    if (Session.BoxType())
        object.Add(QStringLiteral("boxType"), TJsonValue::String(Session.BoxType()->Code));
    object.Add(QStringLiteral("flute"), TJsonValue::String(board.FluteProfile));
    object.Add(QStringLiteral("profile"), TJsonValue::String(board.FluteProfile));
    object.Add(QStringLiteral("mark"), TJsonValue::String(board.BoardGrade));
    object.Add(QStringLiteral("pricePerSquareMeter"), TJsonValue::Number(board.PricePerSquareMeter));
    if (Kind == spTechCard)
        WriteTechCardFields(object, Session, Box, UserName);
    TJsonValue dimensions = TJsonValue::Object();
    dimensions.Add(QStringLiteral("length"), SizeNumber(Box.LengthMm));
    dimensions.Add(QStringLiteral("width"), SizeNumber(Box.WidthMm));
    dimensions.Add(QStringLiteral("height"), SizeNumber(Box.HeightMm));
    object.Add(QStringLiteral("dimensionsMm"), std::move(dimensions));
    return object;
}

QString SelectedBoxFilePath(const QString &DataFolder, int Kind)
{
    return DataFolder + QStringLiteral("/integrations/selected-box-") + QString::number(Kind) + QStringLiteral(".json");
}

void WriteSelectedBoxFile(const QString &Path, const TJsonValue &Object)
{
    WriteWholeFile(Path, WriteJson(Object));
}

TJsonValue PalletLoadingJson(const TQuorvikSession &Session, const TBoxResult &Box)
{
    // Built as an object rather than by filling a text template, so that any flute profile text
    // (a backslash, a control character) still gives valid JSON; the written bytes are the same.
    TJsonValue source = TJsonValue::Object();
    source.Add(QStringLiteral("application"), TJsonValue::String(QStringLiteral("Velinor Quorvik")));
    TJsonValue box = TJsonValue::Object();
    box.Add(QStringLiteral("length"), SizeNumber(Box.LengthMm));
    box.Add(QStringLiteral("width"), SizeNumber(Box.WidthMm));
    box.Add(QStringLiteral("height"), SizeNumber(Box.HeightMm));
    box.Add(QStringLiteral("quantity"), TJsonValue::Integer(1));
    box.Add(QStringLiteral("profile"), TJsonValue::String(Session.Cardboard().FluteProfile));
    box.Add(QStringLiteral("link_layers"), TJsonValue::Boolean(true));
    TJsonValue settings = TJsonValue::Object();
    settings.Add(QStringLiteral("mode"), TJsonValue::String(QStringLiteral("product")));
    settings.Add(QStringLiteral("internal_sizes"), TJsonValue::Boolean(true));

    TJsonValue object = TJsonValue::Object();
    object.Add(QStringLiteral("source"), std::move(source));
    object.Add(QStringLiteral("box"), std::move(box));
    object.Add(QStringLiteral("settings"), std::move(settings));
    const TStandardOptimizationParameters &parameters = Session.StandardParameters();
    if (const auto pallet = ParsePalletEntry(parameters.PalletId, parameters.MaxPalletHeightMm))
        object.Add(QStringLiteral("pallet"), PalletDimensionsJson(*pallet));
    return object;
}

QString PalletLoadingFilePath()
{
    return UserDataFolder() + QStringLiteral("/selected-box.json");
}

void WritePalletLoadingFile(const QString &Path, const TJsonValue &Object)
{
    WriteWholeFile(Path, QByteArray("\xEF\xBB\xBF") + WriteJson(Object));
}

int StartSiblingProgram(const QString &ExecutablePath, const QString &FilePath)
{
    const QFileInfo program(ExecutablePath);
    if (!program.isFile())
        return 2;
    if (!program.isExecutable())
        return 5;
    QProcess process;
    process.setProgram(program.absoluteFilePath());
    process.setArguments({FilePath});
    process.setWorkingDirectory(program.absolutePath());
    return process.startDetached() ? 42 : 0;
}

} // namespace Quorvik
