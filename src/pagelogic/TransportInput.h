#pragma once
// The pallet and container loading group that both search parameter pages carry: the texts its
// controls show, its checks and how its values are stored. Messages are the untranslated Russian
// texts, but for those that name a pallet or containers, which come translated
// (CheckTransportDimensions); the window passes them through its translation.

#include "model/TransportSettings.h"

#include <QString>

namespace Quorvik {

// What the group's controls hold (texts as typed, untrimmed).
struct TTransportInput
{
    bool OptimizePallet = false;
    QString PalletId;
    QString MaxPalletHeight; // "Макс. высота с поддоном, мм"
    bool OptimizeContainer = false;
    QString PalletShippingCost;    // "Стоимость перевозки поддона"; empty counts as 0
    QString ContainerShippingCost; // "Стоимость перевозки контейнера"; empty counts as 0
    QString ContainerIds;          // "№1: …, №4: …"
    // What the warehouse accepts of a loaded pallet.
    QString PalletOverhangLength; // "Свес по длине, мм"; per side, negative: underhang; empty counts as 0
    QString PalletOverhangWidth;  // "Свес по ширине, мм"
    bool InterlockedStacking = false; // "Укладка слоёв": "Вперевязку" rather than "Колоннами"
    QString MaxPalletMass; // "Наибольшая масса поддона с грузом, кг"; empty or 0: no limit
    bool PartialTopLayer = false; // "Неполный верхний слой по массе"
    bool StackPallets = false;    // "Поддоны в два яруса в контейнере"
    // The strength check of the boxes and its storage conditions.
    bool CheckBoxStrength = false; // "Учитывать прочность ящика"
    QString StorageDays;           // "Срок хранения, сут"; empty: those of a new task (the three)
    QString HumidityPercent;       // "Влажность воздуха, %"
    QString WarehousePallets;      // "Поддонов друг на друге на складе"
};

// The control texts for the stored settings: the pallet as PalletDisplayText (one of the user's own
// pallets as it is), the containers joined by ", ", the numbers in the locale's form.
void FillTransportTexts(const TTransportSettings &Settings, TTransportInput &Texts);

// What the checks of a parameter page found, and which groups of its values may be stored. A
// pallet height of 150 mm or less is rejected only after the page's search values have been
// accepted: those stay stored (and so does the rejected height when it was a number), while the
// pallet and container choice is not.
struct TParametersPageChecks
{
    QString Message;                // the first failed check; empty when all passed
    bool StoreSearchValues = false; // the page's own values, OptimizePallet, the costs and the pallet rules
    bool StorePalletHeight = false; // MaxPalletHeightMm
    bool StoreTransport = false;    // PalletId, OptimizeContainer, ContainerIdsJson
    bool Passed() const { return Message.isEmpty(); }
};

// The label under the pallet: its deck height (PalletDeckHeightMm of the pallet text), translated;
// a deck above the largest size the packers take (PackableSizes.h) is not written out in full.
QString PalletDeckLabelText(const QString &PalletText);

// Reads the warehouse's pallet rules: each overhang a number from -MaxPalletOverhangMm to
// MaxPalletOverhangMm, the mass a number of at least 0 (empty: no limit), and the storage
// conditions of the strength check: the days a number of at least 0, the humidity one from 0 to
// 100, the pallets stacked in the warehouse a whole number of at least 1 (checked whether or not
// the check box is on, so that nothing wrong is stored). The message names the first field that
// fails; empty when all pass, and then the rules are in Values.
QString CheckPalletRules(const TTransportInput &Input, TTransportSettings &Values);

// Checked with the page's search values: the pallet and container choice (CheckTransportChoice),
// then the shipping costs (CheckShippingCosts), then the pallet rules (CheckPalletRules). The
// message of the first failure, empty when all pass; then OptimizePallet, the costs and the rules
// are in Values.
QString CheckTransportInput(const TTransportInput &Input, TTransportSettings &Values);

// Read after the page's search values have been accepted: the pallet height (kept when it is a
// number, even when too low), then whether the pallet leaves room under that height
// (CheckPalletDeck), then the pallet and the containers (kept only when both passed). Fills the
// rest of Values, and Checks' message and flags.
void ReadTransportValues(const TTransportInput &Input, TTransportSettings &Values, TParametersPageChecks &Checks);

// Stores the groups of Values that Checks flags into Target. A pallet text equal to what the page
// shows for Target's pallet (PalletDisplayText) leaves Target's text as stored.
void ApplyTransportValues(const TParametersPageChecks &Checks, const TTransportSettings &Values,
                          TTransportSettings &Target);

} // namespace Quorvik
