#pragma once
// The dialog of the user's own pallets and containers: one row per entry as typed, read into the
// entries of the user's file (OwnTransportList.h). Messages are the untranslated Russian texts,
// "%d" for the row of the table.

#include "search/OwnTransportList.h"

#include <QString>
#include <vector>

namespace Quorvik {

struct TOwnPalletRow
{
    QString Name;          // "Название"
    QString Length;        // "Длина, мм"
    QString Width;         // "Ширина, мм"
    QString DeckHeight;    // "Высота поддона, мм"
    QString Tare;          // "Масса поддона, кг"; empty: not known
    QString PermittedLoad; // "Допустимая нагрузка, кг"; empty: not known
    bool MayStack = false; // "В два яруса"
};

struct TOwnContainerRow
{
    QString Name;    // "Название"
    QString Length;  // "Длина внутри, мм"
    QString Width;   // "Ширина внутри, мм"
    QString Height;  // "Высота внутри, мм"
    QString Payload; // "Грузоподъёмность, кг"; empty: not known
};

// The rows of the stored entries (numbers in the locale's general format; masses not known empty).
std::vector<TOwnPalletRow> OwnPalletRows(const TOwnTransport &Transport);
std::vector<TOwnContainerRow> OwnContainerRows(const TOwnTransport &Transport);

struct TOwnTransportRowsResult
{
    QString Message;      // the first fault; empty when the rows are good
    int Row = -1;         // the table row it names, counted from 1
    bool Pallets = false; // whether that row is in the pallet table
    TOwnTransport Values; // the entries when the rows are good
    bool Passed() const { return Message.isEmpty(); }
};

// Reads the rows: blank rows are skipped; every other row must make a good entry
// (CheckOwnTransport), a text that is no number failing as a number out of range would.
TOwnTransportRowsResult CheckOwnTransportRows(const std::vector<TOwnPalletRow> &Pallets,
                                              const std::vector<TOwnContainerRow> &Containers);

} // namespace Quorvik
