#pragma once
// How the result pages show the pallet and container figures of a box: the figures under the
// packing diagram, and the pallet diagram beside it (the lists' columns are the result tables',
// output/ResultTables.h). A box found without pallet or container loading shows none of them, so
// the pages stay as they were.

#include "model/Models.h"
#include "output/SceneRenderer.h"
#include "search/TransportTexts.h"

#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace Quorvik {

// The figures as one paragraph, after a line break; empty without figures.
QString TransportParagraph(const TBoxResult *Result, const TProductSnapshot *Product, const TQuorvikSession &Session);
// The packing diagram of Product in Result, and the pallet diagram when Result has one: under it,
// or beside it in a wide, low place. With SolidView, the filled box and the loaded pallet as
// solid pictures in that view instead.
void DrawResultDiagrams(QPainter &Painter, const QRect &Bounds, const TQuorvikSession &Session,
                        const TBoxResult *Result, const TProductSnapshot *Product,
                        const TSceneView *SolidView = nullptr);
// The least height at which those diagrams can be read in a place Width wide: with pallet figures
// in a narrow place the pallet's views take the lower half.
int LeastResultDiagramHeight(bool Pallets, int Width);

} // namespace Quorvik
