#pragma once
// The solid view of a diagram surface: a "3D" button in its top-right corner turns the packing
// and pallet diagrams drawn on it into solid pictures; then dragging turns the picture around the
// vertical axis, the wheel zooms, a double click returns to the first view, and two more buttons
// cut the box open (or close it) and lift the top layer off. The surface's owner reads the view
// when it paints (SolidViewOf).

#include "output/SceneRenderer.h"

#include <QObject>
#include <QPoint>

class QToolButton;
class QWidget;

namespace Quorvik {

class TSceneViewControls : public QObject
{
    Q_OBJECT
public:
    // Puts the buttons on Surface and follows its mouse; owned by Surface.
    explicit TSceneViewControls(QWidget *Surface);

    bool IsSolid() const { return FSolid; }
    void SetSolid(bool Solid);
    const TSceneView &View() const { return FView; }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void PlaceButtons();
    void Changed();

    QWidget *FSurface = nullptr;
    QToolButton *FSolidButton = nullptr;
    QToolButton *FOpenButton = nullptr;
    QToolButton *FLiftButton = nullptr;
    TSceneView FView;
    bool FSolid = false;
    bool FDragging = false;
    QPoint FDragStart;
    double FDragStartTurn = 0;
};

// The solid view that Surface shows, or nullptr while it shows the flat diagrams (or has no
// controls).
const TSceneView *SolidViewOf(const QWidget *Surface);

} // namespace Quorvik
