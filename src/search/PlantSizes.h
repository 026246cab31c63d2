#pragma once
// The sizes the plant can make, which the random search keeps to beside the products' own limits:
// without them a group whose products set no limits is served ever more cheaply per item by ever
// larger boxes, and the search would propose boxes metres long.
//
// - Each side of a box at most MaxSideFactor times the same side of the source box (0: no limit).
// - The blank within the largest sheet format of the board. A format is the width of the sheets
//   the corrugator web is cut into, and a blank can be laid on a sheet either way round; so a blank
//   fits when its smaller side is not above the largest format. The other side runs along the web,
//   whose length sets no limit.

#include "BoxEconomics.h"
#include "model/Models.h"

#include <QString>

namespace Quorvik {

// The largest format of a board's SheetFormatsJson: a JSON array of widths in mm, as numbers or as
// texts holding them. 0 when the text names no format above 0.
double LargestSheetFormatMm(const QString &SheetFormatsJson);

class TPlantSizes
{
public:
    // The limits the random-search parameters of the session switch on, around the source box.
    TPlantSizes(const TQuorvikSession &Session, const TBoxResult &Source);
    // Whether the box L × W × H (L ≥ W) keeps to them. Boundaries fit.
    bool Allows(double L, double W, double H) const;

private:
    double FMaxLengthMm = 0; // 0: no limit
    double FMaxWidthMm = 0;
    double FMaxHeightMm = 0;
    double FSheetFormatMm = 0; // 0: formats not used or none given
    TPreparedBoxBlank FBlank;
};

} // namespace Quorvik
