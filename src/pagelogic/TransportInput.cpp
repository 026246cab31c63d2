#include "TransportInput.h"

#include "geometry/PackableSizes.h"
#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "search/OwnTransportList.h"
#include "search/TransportCatalog.h"
#include "search/TransportChecks.h"

#include <cmath>

namespace Quorvik {

namespace {

// The pallet as the page shows it: one of the user's own entries as it is, even where a built-in
// entry has its length and width; any other text as PalletDisplayText shows it.
QString ShownPallet(const QString &StoredText)
{
    QStringList own;
    AddOwnTransportEntries(&own, nullptr);
    return own.contains(StoredText.trimmed()) ? StoredText.trimmed() : PalletDisplayText(StoredText);
}

// The storage conditions of the strength check; an empty field counts as a new task's condition.
// The message names the first field that fails.
QString CheckStrengthInput(const TTransportInput &Input, TTransportSettings &Values)
{
    const TTransportSettings newTask;
    const auto number = [](const QString &Text, double &Value) {
        return Text.trimmed().isEmpty() || (TryParseFieldNumber(Text.trimmed(), Value) && std::isfinite(Value));
    };
    Values.StorageDays = newTask.StorageDays;
    Values.HumidityPercent = newTask.HumidityPercent;
    if (!number(Input.StorageDays, Values.StorageDays) || Values.StorageDays < 0)
        return QStringLiteral("В поле «Срок хранения, сут» должно быть число не меньше 0.");
    if (!number(Input.HumidityPercent, Values.HumidityPercent) || Values.HumidityPercent < 0 ||
        Values.HumidityPercent > 100)
        return QStringLiteral("В поле «Влажность воздуха, %» должно быть число от 0 до 100.");
    bool ok = Input.WarehousePallets.trimmed().isEmpty();
    const int pallets = ok ? newTask.WarehousePallets : Input.WarehousePallets.trimmed().toInt(&ok);
    if (!ok || pallets < 1)
        return QStringLiteral("В поле «Поддонов друг на друге на складе» должно быть целое число не меньше 1.");
    Values.WarehousePallets = pallets;
    Values.CheckBoxStrength = Input.CheckBoxStrength;
    return QString();
}

} // namespace

void FillTransportTexts(const TTransportSettings &Settings, TTransportInput &Texts)
{
    Texts.OptimizePallet = Settings.OptimizePallet;
    Texts.PalletId = ShownPallet(Settings.PalletId);
    Texts.MaxPalletHeight = FormatGeneralLocal(Settings.MaxPalletHeightMm);
    Texts.OptimizeContainer = Settings.OptimizeContainer;
    Texts.PalletShippingCost = FormatGeneralLocal(Settings.PalletShippingCost);
    Texts.ContainerShippingCost = FormatGeneralLocal(Settings.ContainerShippingCost);
    Texts.ContainerIds = JsonArrayDisplayText(Settings.ContainerIdsJson);
    Texts.PalletOverhangLength = FormatGeneralLocal(Settings.PalletOverhangLengthMm);
    Texts.PalletOverhangWidth = FormatGeneralLocal(Settings.PalletOverhangWidthMm);
    Texts.InterlockedStacking = Settings.PalletStacking == EPalletStacking::Interlocked;
    Texts.MaxPalletMass = Settings.MaxPalletMassKg > 0 ? FormatGeneralLocal(Settings.MaxPalletMassKg) : QString();
    Texts.PartialTopLayer = Settings.PartialTopLayer;
    Texts.StackPallets = Settings.StackPallets;
    Texts.CheckBoxStrength = Settings.CheckBoxStrength;
    Texts.StorageDays = FormatGeneralLocal(Settings.StorageDays);
    Texts.HumidityPercent = FormatGeneralLocal(Settings.HumidityPercent);
    Texts.WarehousePallets = QString::number(Settings.WarehousePallets);
}

QString PalletDeckLabelText(const QString &PalletText)
{
    const double deck = PalletDeckHeightMm(PalletText);
    if (!(deck <= MaxPackableSizeMm))
        return TranslateFormat(QStringLiteral("Высота поддона: больше %s мм"),
                               {FormatPictureLocal(MaxPackableSizeMm, QStringLiteral("0.#"))});
    return TranslateFormat(QStringLiteral("Высота поддона: %s мм"), {FormatPictureLocal(deck, QStringLiteral("0.#"))});
}

QString CheckPalletRules(const TTransportInput &Input, TTransportSettings &Values)
{
    // An empty field counts as 0: no overhang, no mass limit.
    const auto read = [](const QString &Text, double &Value) {
        Value = 0;
        return Text.trimmed().isEmpty() || (TryParseFieldNumber(Text.trimmed(), Value) && std::isfinite(Value));
    };
    const auto overhang = [&read](const QString &Text, double &Value) {
        return read(Text, Value) && std::abs(Value) <= MaxPalletOverhangMm;
    };
    if (!overhang(Input.PalletOverhangLength, Values.PalletOverhangLengthMm))
        return QStringLiteral("В поле «Свес по длине, мм» должно быть число от -200 до 200.");
    if (!overhang(Input.PalletOverhangWidth, Values.PalletOverhangWidthMm))
        return QStringLiteral("В поле «Свес по ширине, мм» должно быть число от -200 до 200.");
    if (!read(Input.MaxPalletMass, Values.MaxPalletMassKg) || Values.MaxPalletMassKg < 0)
        return QStringLiteral("В поле «Наибольшая масса поддона с грузом, кг» должно быть число не меньше 0 (0 или "
                              "пусто — без предела).");
    const QString strength = CheckStrengthInput(Input, Values);
    if (!strength.isEmpty())
        return strength;
    Values.PalletStacking = Input.InterlockedStacking ? EPalletStacking::Interlocked : EPalletStacking::Columns;
    Values.PartialTopLayer = Input.PartialTopLayer;
    Values.StackPallets = Input.StackPallets;
    return QString();
}

QString CheckTransportInput(const TTransportInput &Input, TTransportSettings &Values)
{
    const QString choice =
        CheckTransportChoice(Input.OptimizePallet, Input.PalletId, Input.OptimizeContainer, Input.ContainerIds);
    if (!choice.isEmpty())
        return choice;
    const QString costs = CheckShippingCosts(Input.PalletShippingCost, Input.ContainerShippingCost,
                                             Values.PalletShippingCost, Values.ContainerShippingCost);
    if (!costs.isEmpty())
        return costs;
    const QString rules = CheckPalletRules(Input, Values);
    if (!rules.isEmpty())
        return rules;
    Values.OptimizePallet = Input.OptimizePallet;
    return QString();
}

void ReadTransportValues(const TTransportInput &Input, TTransportSettings &Values, TParametersPageChecks &Checks)
{
    bool heightIsNumber = false;
    Checks.Message = CheckPalletHeight(Input.MaxPalletHeight, Values.MaxPalletHeightMm, heightIsNumber);
    Checks.StorePalletHeight = heightIsNumber;
    if (!Checks.Message.isEmpty())
        return;
    Checks.Message = CheckPalletDeck(Input.OptimizePallet, Input.PalletId, Values.MaxPalletHeightMm);
    if (!Checks.Message.isEmpty())
        return;
    Values.PalletId = Input.PalletId.trimmed();
    Values.OptimizeContainer = Input.OptimizeContainer;
    Values.ContainerIdsJson = ListTextToJsonArray(Input.ContainerIds);
    Checks.StoreTransport = true;
}

void ApplyTransportValues(const TParametersPageChecks &Checks, const TTransportSettings &Values,
                          TTransportSettings &Target)
{
    if (Checks.StoreSearchValues) {
        Target.OptimizePallet = Values.OptimizePallet;
        Target.PalletShippingCost = Values.PalletShippingCost;
        Target.ContainerShippingCost = Values.ContainerShippingCost;
        Target.PalletOverhangLengthMm = Values.PalletOverhangLengthMm;
        Target.PalletOverhangWidthMm = Values.PalletOverhangWidthMm;
        Target.PalletStacking = Values.PalletStacking;
        Target.MaxPalletMassKg = Values.MaxPalletMassKg;
        Target.PartialTopLayer = Values.PartialTopLayer;
        Target.StackPallets = Values.StackPallets;
        Target.CheckBoxStrength = Values.CheckBoxStrength;
        Target.StorageDays = Values.StorageDays;
        Target.HumidityPercent = Values.HumidityPercent;
        Target.WarehousePallets = Values.WarehousePallets;
    }
    if (Checks.StorePalletHeight)
        Target.MaxPalletHeightMm = Values.MaxPalletHeightMm;
    if (Checks.StoreTransport) {
        // A pallet shown as the list entry of its length and width and left as shown keeps the
        // stored text: "1200 × 800 × 144" would otherwise lose its deck height to the entry's.
        if (Values.PalletId != PalletDisplayText(Target.PalletId))
            Target.PalletId = Values.PalletId;
        Target.OptimizeContainer = Values.OptimizeContainer;
        Target.ContainerIdsJson = Values.ContainerIdsJson;
    }
}

} // namespace Quorvik
