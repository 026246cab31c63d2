#include "OwnTransportInput.h"

#include "model/NumberFormat.h"

#include <cmath>
#include <limits>

namespace Quorvik {

namespace {

QString MassText(double Value)
{
    return Value > 0 ? FormatGeneralLocal(Value) : QString();
}

// A typed number; an empty text is Empty, a text that is no number NaN (which no check passes).
double Figure(const QString &Text, double Empty)
{
    if (Text.trimmed().isEmpty())
        return Empty;
    double value = 0;
    return TryParseFieldNumber(Text.trimmed(), value) ? value : std::numeric_limits<double>::quiet_NaN();
}

// A whole number of millimetres, else 0 (which no pallet side passes).
int WholeSide(const QString &Text)
{
    const double value = Figure(Text, 0);
    return std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e6 ? static_cast<int>(value) : 0;
}

bool IsBlank(const TOwnPalletRow &Row)
{
    for (const QString *text : {&Row.Name, &Row.Length, &Row.Width, &Row.DeckHeight, &Row.Tare, &Row.PermittedLoad})
        if (!text->trimmed().isEmpty())
            return false;
    return true;
}

bool IsBlank(const TOwnContainerRow &Row)
{
    for (const QString *text : {&Row.Name, &Row.Length, &Row.Width, &Row.Height, &Row.Payload})
        if (!text->trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

std::vector<TOwnPalletRow> OwnPalletRows(const TOwnTransport &Transport)
{
    std::vector<TOwnPalletRow> rows;
    for (const TOwnPallet &pallet : Transport.Pallets)
        rows.push_back({pallet.Name, QString::number(pallet.LengthMm), QString::number(pallet.WidthMm),
                        FormatGeneralLocal(pallet.DeckHeightMm), MassText(pallet.TareKg),
                        MassText(pallet.PermittedLoadKg), pallet.MayStack});
    return rows;
}

std::vector<TOwnContainerRow> OwnContainerRows(const TOwnTransport &Transport)
{
    std::vector<TOwnContainerRow> rows;
    for (const TOwnContainer &container : Transport.Containers)
        rows.push_back({container.Name, FormatGeneralLocal(container.LengthMm), FormatGeneralLocal(container.WidthMm),
                        FormatGeneralLocal(container.HeightMm), MassText(container.PayloadKg)});
    return rows;
}

TOwnTransportRowsResult CheckOwnTransportRows(const std::vector<TOwnPalletRow> &Pallets,
                                              const std::vector<TOwnContainerRow> &Containers)
{
    TOwnTransportRowsResult result;
    // The table row of each entry, counted from 1.
    std::vector<int> palletRows;
    std::vector<int> containerRows;
    const double missing = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 0; i < Pallets.size(); ++i) {
        const TOwnPalletRow &row = Pallets[i];
        if (IsBlank(row))
            continue;
        result.Values.Pallets.push_back({row.Name.trimmed(), WholeSide(row.Length), WholeSide(row.Width),
                                         Figure(row.DeckHeight, missing), Figure(row.Tare, 0),
                                         Figure(row.PermittedLoad, 0), row.MayStack});
        palletRows.push_back(static_cast<int>(i) + 1);
    }
    for (std::size_t i = 0; i < Containers.size(); ++i) {
        const TOwnContainerRow &row = Containers[i];
        if (IsBlank(row))
            continue;
        result.Values.Containers.push_back({row.Name.trimmed(), Figure(row.Length, missing), Figure(row.Width, missing),
                                            Figure(row.Height, missing), Figure(row.Payload, 0)});
        containerRows.push_back(static_cast<int>(i) + 1);
    }
    const TOwnTransportFault fault = CheckOwnTransport(result.Values);
    if (!fault.Passed()) {
        result.Pallets = fault.Pallet;
        const std::vector<int> &rows = result.Pallets ? palletRows : containerRows;
        result.Message = fault.Message;
        result.Row = rows[static_cast<std::size_t>(fault.Row - 1)];
        result.Values = TOwnTransport();
    }
    return result;
}

} // namespace Quorvik
