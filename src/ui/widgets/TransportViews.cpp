#include "ui/widgets/TransportViews.h"

#include "output/LayoutDiagram.h"
#include "output/PalletDiagram.h"
#include "search/LayoutDetails.h"
#include "search/TransportTexts.h"
#include "ui/widgets/PageControls.h"

#include <QPainter>
#include <algorithm>

namespace Quorvik {

namespace {

// From this width on, the pallet's views may stand beside the packing diagram.
constexpr int SideBySideWidth = 340;

} // namespace

QString TransportParagraph(const TBoxResult *Result, const TProductSnapshot *Product, const TQuorvikSession &Session)
{
    if (!Result)
        return QString();
    const QStringList lines = TransportFigureLines(*Result, Product, &Session);
    return lines.isEmpty() ? QString() : QStringLiteral("\n") + lines.join(QStringLiteral("; ")) + QLatin1Char('.');
}

int LeastResultDiagramHeight(bool Pallets, int Width)
{
    return Pallets && Width < SideBySideWidth ? 2 * MinimumDiagramHeight : MinimumDiagramHeight;
}

void DrawResultDiagrams(QPainter &Painter, const QRect &Bounds, const TQuorvikSession &Session,
                        const TBoxResult *Result, const TProductSnapshot *Product)
{
    if (!Result || !Result->Transport.HasPallet) {
        DrawLayoutDiagram(Painter, Bounds, Result, Product, SessionLayerPatterns(Session));
        return;
    }
    // The box and its pallet (whose top and side views stand side by side): the pallet below the
    // box, or beside it where its views come out larger so (a wide, low place).
    const int width = Bounds.width();
    const int height = Bounds.height();
    const bool beside = std::min(width / 4, height) > std::min(width / 2, height / 2);
    QRect box;
    QRect pallet;
    if (beside) {
        const int split = Bounds.left() + width / 2;
        box = QRect(Bounds.topLeft(), QPoint(split - 3, Bounds.bottom()));
        pallet = QRect(QPoint(split + 3, Bounds.top()), Bounds.bottomRight());
    } else {
        const int split = Bounds.top() + height / 2;
        box = QRect(Bounds.topLeft(), QPoint(Bounds.right(), split - 3));
        pallet = QRect(QPoint(Bounds.left(), split + 3), Bounds.bottomRight());
    }
    Painter.fillRect(Bounds, Qt::white);
    DrawLayoutDiagram(Painter, box, Result, Product, SessionLayerPatterns(Session));
    DrawPalletDiagram(Painter, pallet, Session, Result);
}

} // namespace Quorvik
