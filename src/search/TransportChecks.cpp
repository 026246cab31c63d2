#include "TransportChecks.h"

#include "model/NumberFormat.h"

namespace Quorvik {

QString CheckTransportChoice(bool OptimizePallet, const QString &PalletText, bool OptimizeContainer,
                             const QString &ContainersText)
{
    if (OptimizePallet && PalletText.trimmed().isEmpty())
        return QStringLiteral("Укажите код или размеры поддона.");
    if (OptimizeContainer && ContainersText.trimmed().isEmpty())
        return QStringLiteral("Укажите хотя бы один контейнер.");
    return QString();
}

QString CheckPalletHeight(const QString &Text, double &HeightMm, bool &IsNumber)
{
    IsNumber = TryParseLocalNumber(Text.trimmed(), HeightMm);
    if (!IsNumber || !(HeightMm > 150))
        return QStringLiteral("Высота укладки с поддоном должна быть больше 150 мм.");
    return QString();
}

} // namespace Quorvik
