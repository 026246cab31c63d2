#include "ui/pages/TransportViews.h"

#include "output/LayoutDiagram.h"
#include "output/PalletDiagram.h"
#include "search/LayoutDetails.h"
#include "search/TransportTexts.h"
#include "ui/widgets/ListView.h"

#include <QPainter>

namespace Quorvik {

namespace {

// The width of a pallet column when the list has room.
constexpr int PalletColumnWidth = 110;

} // namespace

void ShowPalletColumns(TListView *List, int BaseCount, bool Show)
{
    QList<TListView::TColumn> extra;
    if (Show)
        for (const QString &caption : PalletColumnCaptions())
            extra.append({caption, PalletColumnWidth});
    List->SetExtraColumns(BaseCount, extra);
}

QStringList PalletCells(const TBoxResult *Result, const TProductSnapshot *Product)
{
    if (!Result || !Result->Transport.HasPallet)
        return {};
    const TPalletColumns cells = PalletColumnTexts(*Result, Product);
    return {cells.BoxesPerPallet, cells.ItemsPerPallet, cells.AreaUsePercent};
}

QString TransportParagraph(const TBoxResult *Result, const TProductSnapshot *Product, const TQuorvikSession &Session)
{
    if (!Result)
        return QString();
    const QStringList lines = TransportFigureLines(*Result, Product, &Session);
    return lines.isEmpty() ? QString() : QStringLiteral("\n") + lines.join(QStringLiteral("; ")) + QLatin1Char('.');
}

void DrawResultDiagrams(QPainter &Painter, const QRect &Bounds, const TQuorvikSession &Session,
                        const TBoxResult *Result, const TProductSnapshot *Product)
{
    if (!Result || !Result->Transport.HasPallet) {
        DrawLayoutDiagram(Painter, Bounds, Result, Product, SessionLayerPatterns(Session));
        return;
    }
    // The box above, its pallet (top and side view side by side) below it.
    const int split = Bounds.top() + Bounds.height() / 2;
    const QRect box(Bounds.topLeft(), QPoint(Bounds.right(), split - 3));
    const QRect pallet(QPoint(Bounds.left(), split + 3), Bounds.bottomRight());
    Painter.fillRect(Bounds, Qt::white);
    DrawLayoutDiagram(Painter, box, Result, Product, SessionLayerPatterns(Session));
    DrawPalletDiagram(Painter, pallet, Session, Result);
}

} // namespace Quorvik
