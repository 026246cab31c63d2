#pragma once
// Draws a solid scene (geometry/Scene.h) with QPainter in an axonometric view: turned around the
// vertical axis, seen from above at a fixed elevation, each face in one shade of its solid's
// colour by its slant to the light. Solids are drawn back to front, each showing only its faces
// towards the viewer, so the nearer ones hide the farther ones. The same drawing serves the
// window, the picture files and the reports; it needs no graphics hardware.

#include "geometry/Scene.h"

#include <QImage>
#include <QRect>

class QPainter;

namespace Quorvik {

struct TSceneView
{
    double TurnDeg = 30;      // around the vertical axis; 0 looks along +Y at the front side
    double ElevationDeg = 30; // of the line of sight above the horizontal
    double Zoom = 1;          // 1 fits the scene at every turn
    bool CutOpen = true;      // the walls of a box that face the viewer and its top are left out
    bool LiftTopLayer = false;
};

// The distance the top layer is lifted by when the view lifts it.
double TopLayerLift(const TScene &Scene);

// Draws Scene into Bounds on white and returns the number of items and loaded boxes drawn.
int DrawScene(QPainter &Painter, const QRect &Bounds, const TScene &Scene, const TSceneView &View);

// The scene as a Width × Height RGB32 image; an empty image when either side is not positive.
// DrawnItems, when given, receives the return value of DrawScene. A Scale above 1 draws the same
// picture Scale times finer for print (Scale image pixels to a pixel of Width × Height).
QImage RenderScene(const TScene &Scene, const TSceneView &View, int Width, int Height, int *DrawnItems = nullptr,
                   double Scale = 1);

} // namespace Quorvik
