#include "output/SceneRenderer.h"

#include "model/Localization.h"
#include "output/DiagramCanvas.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <queue>

namespace Quorvik {

namespace {

constexpr int Margin = 12;
// Two points closer than this along an axis count as touching, not as overlapping.
constexpr double TouchMm = 1e-6;

struct TVector
{
    double X = 0;
    double Y = 0;
    double Z = 0;
};

TVector Minus(const TScenePoint &A, const TScenePoint &B)
{
    return {A.X - B.X, A.Y - B.Y, A.Z - B.Z};
}

double Dot(const TVector &A, const TVector &B)
{
    return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}

TVector Normalized(const TVector &A)
{
    const double length = std::sqrt(Dot(A, A));
    return length > 0 ? TVector{A.X / length, A.Y / length, A.Z / length} : A;
}

// The camera: the scene's centre on the centre of the bounds, turned and tilted.
class TProjection
{
public:
    TProjection(const TSceneView &View, const TSceneBounds &Bounds, const QRect &Target)
    {
        const double turn = View.TurnDeg * std::numbers::pi / 180;
        const double elevation = std::clamp(View.ElevationDeg, 0.0, 90.0) * std::numbers::pi / 180;
        FCosT = std::cos(turn);
        FSinT = std::sin(turn);
        FCosE = std::cos(elevation);
        FSinE = std::sin(elevation);
        FCenter = {(Bounds.Min.X + Bounds.Max.X) / 2, (Bounds.Min.Y + Bounds.Max.Y) / 2,
                   (Bounds.Min.Z + Bounds.Max.Z) / 2};
        // Fitted to the circle around the footprint, so that turning keeps the size.
        const double radius = std::hypot(Bounds.Max.X - Bounds.Min.X, Bounds.Max.Y - Bounds.Min.Y) / 2;
        const double width = 2 * radius;
        const double height = (Bounds.Max.Z - Bounds.Min.Z) * FCosE + 2 * radius * FSinE;
        const double fit = std::min(width > 0 ? (Target.width() - 2 * Margin) / width : 1.0,
                                    height > 0 ? (Target.height() - 2 * Margin) / height : 1.0);
        FScale = std::max(fit, 1e-6) * std::max(View.Zoom, 1e-3);
        FScreenCenter = QPointF(Target.left() + Target.width() / 2.0, Target.top() + Target.height() / 2.0);
        // Into the scene, from the viewer.
        Sight = {FSinT * FCosE, FCosT * FCosE, -FSinE};
        // The light falls from above, from the viewer's left and a little from the front.
        const TVector right{FCosT, -FSinT, 0};
        const TVector forward{FSinT, FCosT, 0};
        ToLight = Normalized({-0.5 * right.X - 0.6 * forward.X, -0.5 * right.Y - 0.6 * forward.Y, 1.0});
    }

    QPointF Screen(const TScenePoint &P) const
    {
        const double dx = P.X - FCenter.X;
        const double dy = P.Y - FCenter.Y;
        const double dz = P.Z - FCenter.Z;
        const double across = dx * FCosT - dy * FSinT;
        const double back = dx * FSinT + dy * FCosT;
        return {FScreenCenter.x() + FScale * across, FScreenCenter.y() - FScale * (dz * FCosE + back * FSinE)};
    }

    double Depth(const TScenePoint &P) const { return Dot({P.X, P.Y, P.Z}, Sight); }

    TVector Sight;
    TVector ToLight;

private:
    double FCosT = 1;
    double FSinT = 0;
    double FCosE = 1;
    double FSinE = 0;
    double FScale = 1;
    TScenePoint FCenter;
    QPointF FScreenCenter;
};

TVector WallNormal(EWallSide Side)
{
    switch (Side) {
    case EWallSide::Left:
        return {-1, 0, 0};
    case EWallSide::Right:
        return {1, 0, 0};
    case EWallSide::Front:
        return {0, -1, 0};
    case EWallSide::Back:
        return {0, 1, 0};
    case EWallSide::Bottom:
        return {0, 0, -1};
    case EWallSide::Top:
        return {0, 0, 1};
    case EWallSide::None:
        break;
    }
    return {};
}

QColor SolidColor(const TSceneSolid &Solid)
{
    const bool odd = Solid.Layer % 2 == 1;
    switch (Solid.Role) {
    case ESolidRole::Item:
        return odd ? QColor(126, 172, 222) : QColor(84, 136, 200);
    case ESolidRole::BoxWall:
        return QColor(200, 162, 110);
    case ESolidRole::Pallet:
        return QColor(160, 116, 72);
    case ESolidRole::LoadedBox:
        return odd ? QColor(222, 190, 140) : QColor(206, 168, 114);
    }
    return Qt::gray;
}

bool IsCounted(const TSceneSolid &Solid)
{
    return Solid.Role == ESolidRole::Item || Solid.Role == ESolidRole::LoadedBox;
}

// One solid ready to draw: its corners (lifted where the view lifts them), where they fall on
// the screen, and what the ordering reads.
struct TPlacedSolid
{
    const TSceneSolid *Solid = nullptr;
    std::vector<TScenePoint> Corners;
    std::vector<QPointF> Screen;
    TSceneBounds Bounds;
    QRectF ScreenBounds;
    double Depth = 0;
    bool Lifted = false;
};

// Whether A lies behind B for a viewer looking along Sight, told by an axis on which their bounds
// are apart; 0 when no axis tells, 1 when A is behind, −1 when B is.
int BehindByBounds(const TPlacedSolid &A, const TPlacedSolid &B, const TVector &Sight)
{
    const double sight[] = {Sight.X, Sight.Y, Sight.Z};
    const double aMin[] = {A.Bounds.Min.X, A.Bounds.Min.Y, A.Bounds.Min.Z};
    const double aMax[] = {A.Bounds.Max.X, A.Bounds.Max.Y, A.Bounds.Max.Z};
    const double bMin[] = {B.Bounds.Min.X, B.Bounds.Min.Y, B.Bounds.Min.Z};
    const double bMax[] = {B.Bounds.Max.X, B.Bounds.Max.Y, B.Bounds.Max.Z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(sight[axis]) < 1e-9)
            continue;
        // A before B along the axis: A is behind when the sight runs towards lower values.
        if (aMax[axis] <= bMin[axis] + TouchMm)
            return sight[axis] < 0 ? 1 : -1;
        if (bMax[axis] <= aMin[axis] + TouchMm)
            return sight[axis] < 0 ? -1 : 1;
    }
    return 0;
}

// The items (or boxes) of a scene go layer by layer along the axis the layers follow, and within a
// layer by their depth alone, so that their order has no rings; a lifted layer and everything
// else go by their bounds where these tell. 1 when A is behind B, −1 when B is, 0 for the depth.
int LayerOrder(const TPlacedSolid &A, const TPlacedSolid &B, const TVector &Sight)
{
    const TSceneSolid &a = *A.Solid;
    const TSceneSolid &b = *B.Solid;
    if (!IsCounted(a) || !IsCounted(b) || a.Axis != b.Axis || A.Lifted != B.Lifted)
        return BehindByBounds(A, B, Sight);
    if (a.Layer == b.Layer)
        return 0;
    const double along = a.Axis == 0 ? Sight.X : a.Axis == 1 ? Sight.Y : Sight.Z;
    if (std::abs(along) < 1e-9)
        return 0;
    // The layers follow each other towards higher values along the axis.
    return (a.Layer < b.Layer) == (along < 0) ? 1 : -1;
}

// The order to draw in: whenever two solids cover each other on the screen, the one behind comes
// first; otherwise the farther first.
std::vector<size_t> DrawingOrder(const std::vector<TPlacedSolid> &Solids, const TVector &Sight)
{
    const size_t n = Solids.size();
    std::vector<size_t> byDepth(n);
    for (size_t i = 0; i < n; ++i)
        byDepth[i] = i;
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [&](size_t a, size_t b) { return Solids[a].Depth > Solids[b].Depth; });
    std::vector<size_t> rank(n);
    for (size_t i = 0; i < n; ++i)
        rank[byDepth[i]] = i;

    // Pairs that cover each other on the screen, found by a sweep across the screen.
    std::vector<size_t> byLeft = byDepth;
    std::sort(byLeft.begin(), byLeft.end(),
              [&](size_t a, size_t b) { return Solids[a].ScreenBounds.left() < Solids[b].ScreenBounds.left(); });
    std::vector<std::vector<size_t>> before(n); // before[a]: the solids to draw after a
    std::vector<int> waiting(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const TPlacedSolid &a = Solids[byLeft[i]];
        for (size_t j = i + 1; j < n; ++j) {
            const TPlacedSolid &b = Solids[byLeft[j]];
            if (b.ScreenBounds.left() >= a.ScreenBounds.right())
                break;
            if (b.ScreenBounds.top() >= a.ScreenBounds.bottom() || a.ScreenBounds.top() >= b.ScreenBounds.bottom())
                continue;
            int behind = LayerOrder(a, b, Sight);
            if (behind == 0)
                behind = rank[byLeft[i]] < rank[byLeft[j]] ? 1 : -1;
            const size_t first = behind > 0 ? byLeft[i] : byLeft[j];
            const size_t second = behind > 0 ? byLeft[j] : byLeft[i];
            before[first].push_back(second);
            ++waiting[second];
        }
    }

    // The farthest solid free to go goes next; a ring of solids each behind the next (which bounds
    // alone cannot untie) is broken at its farthest.
    std::priority_queue<size_t, std::vector<size_t>, std::greater<>> ready;
    for (size_t i = 0; i < n; ++i)
        if (waiting[byDepth[i]] == 0)
            ready.push(i);
    std::vector<bool> drawn(n, false);
    std::vector<size_t> order;
    order.reserve(n);
    size_t next = 0;
    while (order.size() < n) {
        size_t chosen = 0;
        if (!ready.empty()) {
            chosen = byDepth[ready.top()];
            ready.pop();
            if (drawn[chosen])
                continue;
        } else {
            while (drawn[byDepth[next]])
                ++next;
            chosen = byDepth[next];
        }
        drawn[chosen] = true;
        order.push_back(chosen);
        for (size_t after : before[chosen])
            if (--waiting[after] == 0 && !drawn[after])
                ready.push(rank[after]);
    }
    return order;
}

// The faces of a solid: its two ends and a side face between each pair of neighbouring corners.
void DrawSolid(QPainter &Painter, const TPlacedSolid &Placed, const TProjection &Projection)
{
    const TSceneSolid &solid = *Placed.Solid;
    const size_t corners = solid.Base.size();
    if (corners < 3 || solid.Cap.size() != corners)
        return;
    TScenePoint centre;
    for (const TScenePoint &p : Placed.Corners) {
        centre.X += p.X / Placed.Corners.size();
        centre.Y += p.Y / Placed.Corners.size();
        centre.Z += p.Z / Placed.Corners.size();
    }
    const QColor colour = SolidColor(solid);
    const QColor edge = colour.darker(190);
    std::vector<size_t> face;
    QPolygonF polygon;
    const auto drawFace = [&](bool Side) {
        // Newell's normal, turned outwards.
        TVector normal;
        TScenePoint middle;
        for (size_t i = 0; i < face.size(); ++i) {
            const TScenePoint &a = Placed.Corners[face[i]];
            const TScenePoint &b = Placed.Corners[face[(i + 1) % face.size()]];
            normal.X += (a.Y - b.Y) * (a.Z + b.Z);
            normal.Y += (a.Z - b.Z) * (a.X + b.X);
            normal.Z += (a.X - b.X) * (a.Y + b.Y);
            middle.X += a.X / face.size();
            middle.Y += a.Y / face.size();
            middle.Z += a.Z / face.size();
        }
        if (Dot(normal, normal) < 1e-18)
            return;
        normal = Normalized(normal);
        if (Dot(normal, Minus(middle, centre)) < 0)
            normal = {-normal.X, -normal.Y, -normal.Z};
        if (Dot(normal, Projection.Sight) >= 0)
            return;
        const double light = 0.55 + 0.45 * std::max(0.0, Dot(normal, Projection.ToLight));
        const QColor shade =
            QColor::fromRgbF(static_cast<float>(colour.redF() * light), static_cast<float>(colour.greenF() * light),
                             static_cast<float>(colour.blueF() * light));
        polygon.clear();
        for (size_t index : face)
            polygon.append(Placed.Screen[index]);
        // The sides of a round solid join without edges; the pen of their own colour closes the seams.
        Painter.setPen(QPen(Side && solid.Smooth ? shade : edge, 1));
        Painter.setBrush(shade);
        Painter.drawPolygon(polygon);
    };
    for (size_t i = 0; i < corners; ++i) {
        face = {i, (i + 1) % corners, corners + (i + 1) % corners, corners + i};
        drawFace(true);
    }
    face.resize(corners);
    for (size_t i = 0; i < corners; ++i)
        face[i] = i;
    drawFace(false);
    for (size_t i = 0; i < corners; ++i)
        face[i] = corners + i;
    drawFace(false);
}

// The largest height of the load: a dashed red outline of the footprint at that height.
void DrawHeightLimit(QPainter &Painter, const TScene &Scene, const TProjection &Projection)
{
    if (!(Scene.HeightLimitMm > 0) || !(Scene.FootprintLengthMm > 0) || !(Scene.FootprintWidthMm > 0))
        return;
    const double z = Scene.HeightLimitMm;
    const double l = Scene.FootprintLengthMm;
    const double w = Scene.FootprintWidthMm;
    QPolygonF outline;
    for (const TScenePoint &p :
         {TScenePoint{0, 0, z}, TScenePoint{l, 0, z}, TScenePoint{l, w, z}, TScenePoint{0, w, z}})
        outline.append(Projection.Screen(p));
    Painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
    Painter.setFont(DiagramFont());
    Painter.setBrush(Qt::NoBrush);
    Painter.drawPolygon(outline);
    const QRectF around = outline.boundingRect();
    Painter.drawText(QPointF(around.left(), around.top() - 4), TranslateFormat(QStringLiteral("%g мм"), {z}));
}

} // namespace

double TopLayerLift(const TScene &Scene)
{
    const TSceneBounds bounds = SceneBounds(Scene);
    return 0.6 * (bounds.Max.Z - bounds.Min.Z);
}

int DrawScene(QPainter &Painter, const QRect &Bounds, const TScene &Scene, const TSceneView &View)
{
    Painter.save();
    Painter.fillRect(Bounds, Qt::white);
    Painter.setRenderHint(QPainter::Antialiasing, true);
    const double lift = View.LiftTopLayer && Scene.Layers > 1 ? TopLayerLift(Scene) : 0;

    TSceneBounds bounds = SceneBounds(Scene);
    bounds.Max.Z = std::max(bounds.Max.Z + lift, Scene.HeightLimitMm);
    const TProjection projection(View, bounds, Bounds);

    std::vector<TPlacedSolid> placed;
    placed.reserve(Scene.Solids.size());
    for (const TSceneSolid &solid : Scene.Solids) {
        // An open box shows the walls facing away from the viewer and its bottom.
        if (View.CutOpen && solid.Role == ESolidRole::BoxWall && Dot(WallNormal(solid.Wall), projection.Sight) < 0)
            continue;
        TPlacedSolid p;
        p.Solid = &solid;
        p.Corners = SolidCorners(solid);
        p.Lifted = lift > 0 && IsCounted(solid) && solid.Layer == Scene.Layers - 1;
        if (p.Lifted)
            for (TScenePoint &corner : p.Corners)
                corner.Z += lift;
        p.Bounds = {p.Corners.front(), p.Corners.front()};
        p.Screen.reserve(p.Corners.size());
        for (const TScenePoint &c : p.Corners) {
            p.Bounds.Min = {std::min(p.Bounds.Min.X, c.X), std::min(p.Bounds.Min.Y, c.Y),
                            std::min(p.Bounds.Min.Z, c.Z)};
            p.Bounds.Max = {std::max(p.Bounds.Max.X, c.X), std::max(p.Bounds.Max.Y, c.Y),
                            std::max(p.Bounds.Max.Z, c.Z)};
            p.Screen.push_back(projection.Screen(c));
        }
        p.ScreenBounds = QPolygonF(QList<QPointF>(p.Screen.begin(), p.Screen.end())).boundingRect();
        p.Depth = projection.Depth({(p.Bounds.Min.X + p.Bounds.Max.X) / 2, (p.Bounds.Min.Y + p.Bounds.Max.Y) / 2,
                                    (p.Bounds.Min.Z + p.Bounds.Max.Z) / 2});
        placed.push_back(std::move(p));
    }

    int drawnItems = 0;
    for (size_t index : DrawingOrder(placed, projection.Sight)) {
        DrawSolid(Painter, placed[index], projection);
        if (IsCounted(*placed[index].Solid))
            ++drawnItems;
    }
    DrawHeightLimit(Painter, Scene, projection);
    Painter.restore();
    return drawnItems;
}

QImage RenderScene(const TScene &Scene, const TSceneView &View, int Width, int Height, int *DrawnItems, double Scale)
{
    if (Width <= 0 || Height <= 0)
        return {};
    const double scale = Scale > 1 ? Scale : 1.0;
    QImage image(static_cast<int>(std::lround(Width * scale)), static_cast<int>(std::lround(Height * scale)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    int drawn = 0;
    {
        QPainter painter(&image);
        drawn = DrawScene(painter, QRect(0, 0, Width, Height), Scene, View);
    }
    if (DrawnItems)
        *DrawnItems = drawn;
    return image;
}

} // namespace Quorvik
