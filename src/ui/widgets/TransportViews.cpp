#include "ui/widgets/TransportViews.h"

#include "output/LayoutDiagram.h"
#include "output/PalletDiagram.h"
#include "output/SceneRenderer.h"
#include "search/BoxScene.h"
#include "search/LayoutDetails.h"
#include "search/PalletScene.h"
#include "search/TransportTexts.h"
#include "ui/widgets/PageControls.h"

#include <QPainter>
#include <algorithm>

namespace Quorvik {

namespace {

// From this width on, the pallet's views may stand beside the packing diagram.
constexpr int SideBySideWidth = 340;

// The packing diagram, or the filled box as a solid picture; the flat diagram's caption where
// there is nothing to stand in a box.
void DrawBoxDiagram(QPainter &Painter, const QRect &Bounds, const TQuorvikSession &Session, const TBoxResult *Result,
                    const TProductSnapshot *Product, const TSceneView *SolidView)
{
    const ELayerPatterns patterns = SessionLayerPatterns(Session);
    if (!SolidView || !Result || !Product || IsBulkShape(ShapeTraits(Product->ProductType))) {
        DrawLayoutDiagram(Painter, Bounds, Result, Product, patterns);
        return;
    }
    DrawScene(Painter, Bounds, BuildBoxScene(Product, Result, patterns, Session.Cardboard().ThicknessMm), *SolidView);
}

void DrawPallet(QPainter &Painter, const QRect &Bounds, const TQuorvikSession &Session, const TBoxResult *Result,
                const TSceneView *SolidView)
{
    const std::optional<TPalletScene> scene = SolidView && Result ? ResultPalletScene(Session, *Result) : std::nullopt;
    if (!scene) {
        DrawPalletDiagram(Painter, Bounds, Session, Result);
        return;
    }
    // The pallet is seen whole: an open box has no meaning on it.
    TSceneView view = *SolidView;
    view.CutOpen = false;
    DrawScene(Painter, Bounds, BuildPalletScene(*scene), view);
}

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
                        const TBoxResult *Result, const TProductSnapshot *Product, const TSceneView *SolidView)
{
    if (!Result || !Result->Transport.HasPallet) {
        DrawBoxDiagram(Painter, Bounds, Session, Result, Product, SolidView);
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
    DrawBoxDiagram(Painter, box, Session, Result, Product, SolidView);
    DrawPallet(Painter, pallet, Session, Result, SolidView);
}

} // namespace Quorvik
