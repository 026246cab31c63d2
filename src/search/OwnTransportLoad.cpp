#include "OwnTransportLoad.h"

#include "TransportCatalog.h"
#include "model/QuorvikError.h"

#include <algorithm>
#include <cmath>

namespace Quorvik {

void ApplyPalletEntry(TTransportOptions &Options, const TOwnTransport &Own)
{
    if (!Options.OptimizePallet)
        return;
    const TOwnPallet *own = FindOwnPallet(Own, Options.PalletText);
    Options.Pallet.TareKg = own && own->TareKg > 0 ? own->TareKg : PalletTareKg(Options.PalletText);
    if (!own)
        return;
    if (own->PermittedLoadKg > 0 && std::isfinite(own->PermittedLoadKg)) {
        const double carried = Options.Pallet.TareKg + own->PermittedLoadKg;
        double &limit = Options.Pallet.Rules.MaxGrossKg;
        limit = limit > 0 ? std::min(limit, carried) : carried;
    }
    if (!own->MayStack)
        Options.StackPallets = false;
}

void ApplyOwnContainers(TTransportOptions &Options, const TOwnTransport &Own)
{
    for (TContainer &container : Options.Containers) {
        const TOwnContainer *own = FindOwnContainer(Own, container.Text);
        if (!own)
            continue;
        if (own->PayloadKg > 0)
            container.PayloadKg = own->PayloadKg;
        if (!own->Name.trimmed().isEmpty())
            container.Text += QStringLiteral(" — ") + own->Name.trimmed();
    }
}

TOwnTransport OwnTransportForLoading()
{
    try {
        return LoadOwnTransport();
    } catch (const EQuorvikError &) {
        return {};
    }
}

} // namespace Quorvik
