#include "TransportSettings.h"

namespace Quorvik {

void ResetTransportSettings(TTransportSettings &Settings)
{
    Settings = TTransportSettings();
    Settings.MaxPalletHeightMm = DefaultMaxPalletHeightMm;
    Settings.ContainerIdsJson = QStringLiteral("[]");
}

} // namespace Quorvik
