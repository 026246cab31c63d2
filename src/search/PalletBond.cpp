#include "PalletBond.h"

#include "geometry/PatternRectangles.h"
#include "geometry/TwoBlockLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quorvik {

namespace {

// Sizes that are multiples of each other stay whole despite rounding errors.
constexpr double Tolerance = 1e-9;

// The boxes of a layer sorted into square cells as large as the largest box side, so that the
// boxes under an upper box are looked for in the few cells around it only.
class TLayerCells
{
public:
    explicit TLayerCells(const TMeroltRectangles &Layer) : FLayer(Layer)
    {
        for (const TMeroltRectangle &r : Layer) {
            FCell = std::max({FCell, r.Width, r.Height});
            FMinX = std::min(FMinX, r.X);
            FMinY = std::min(FMinY, r.Y);
        }
        double maxX = FMinX;
        double maxY = FMinY;
        for (const TMeroltRectangle &r : Layer) {
            maxX = std::max(maxX, r.X);
            maxY = std::max(maxY, r.Y);
        }
        FColumns = Layer.empty() ? 0 : static_cast<int>((maxX - FMinX) / FCell) + 1;
        FRows = Layer.empty() ? 0 : static_cast<int>((maxY - FMinY) / FCell) + 1;
        FStart.assign(static_cast<std::size_t>(FColumns) * static_cast<std::size_t>(FRows) + 1, 0);
        for (const TMeroltRectangle &r : Layer)
            ++FStart[CellOf(r.X, r.Y) + 1];
        for (std::size_t i = 1; i < FStart.size(); ++i)
            FStart[i] += FStart[i - 1];
        FBoxes.resize(Layer.size());
        std::vector<std::size_t> next(FStart.begin(), FStart.end() - 1);
        for (std::size_t i = 0; i < Layer.size(); ++i)
            FBoxes[next[CellOf(Layer[i].X, Layer[i].Y)]++] = i;
    }

    // The boxes of the layer that carry at least MinSupportShare of the box Upper, counted up to Enough.
    int Supports(const TMeroltRectangle &Upper, int Enough) const
    {
        if (FLayer.empty())
            return 0;
        const double needed = MinSupportShare * Upper.Width * Upper.Height * (1 - 1e-9);
        const int fromColumn = std::max(0, Index(Upper.X - FCell - FMinX));
        const int toColumn = std::min(FColumns - 1, Index(Upper.X + Upper.Width - FMinX));
        const int fromRow = std::max(0, Index(Upper.Y - FCell - FMinY));
        const int toRow = std::min(FRows - 1, Index(Upper.Y + Upper.Height - FMinY));
        int supports = 0;
        for (int row = fromRow; row <= toRow; ++row)
            for (int column = fromColumn; column <= toColumn; ++column) {
                const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(FColumns) +
                                         static_cast<std::size_t>(column);
                for (std::size_t k = FStart[cell]; k < FStart[cell + 1]; ++k) {
                    const TMeroltRectangle &lower = FLayer[FBoxes[k]];
                    const double alongX =
                        std::min(Upper.X + Upper.Width, lower.X + lower.Width) - std::max(Upper.X, lower.X);
                    const double alongY =
                        std::min(Upper.Y + Upper.Height, lower.Y + lower.Height) - std::max(Upper.Y, lower.Y);
                    if (alongX > 0 && alongY > 0 && alongX * alongY >= needed && ++supports >= Enough)
                        return supports;
                }
            }
        return supports;
    }

private:
    int Index(double Offset) const { return static_cast<int>(std::floor(Offset / FCell)); }
    std::size_t CellOf(double X, double Y) const
    {
        const auto column = static_cast<std::size_t>(std::clamp(Index(X - FMinX), 0, FColumns - 1));
        const auto row = static_cast<std::size_t>(std::clamp(Index(Y - FMinY), 0, FRows - 1));
        return row * static_cast<std::size_t>(FColumns) + column;
    }

    const TMeroltRectangles &FLayer;
    double FCell = 0;
    double FMinX = 0;
    double FMinY = 0;
    int FColumns = 0;
    int FRows = 0;
    std::vector<std::size_t> FStart; // the first box of each cell in FBoxes, and one past the last
    std::vector<std::size_t> FBoxes; // indices into the layer, cell by cell
};

double BondPercentOver(const TLayerCells &Lower, const TMeroltRectangles &Upper)
{
    if (Upper.empty())
        return 0;
    std::size_t bonded = 0;
    for (const TMeroltRectangle &box : Upper)
        if (Lower.Supports(box, 2) >= 2)
            ++bonded;
    return 100.0 * static_cast<double>(bonded) / static_cast<double>(Upper.size());
}

// The layer turned by 180° about (CentreX, CentreY), or mirrored across the line through it
// along the width (the length flips) or along the length (the width flips).
TMeroltRectangles Transformed(const TMeroltRectangles &Layer, double CentreX, double CentreY, bool FlipX, bool FlipY)
{
    TMeroltRectangles result = Layer;
    for (TMeroltRectangle &r : result) {
        if (FlipX)
            r.X = 2 * CentreX - r.X - r.Width;
        if (FlipY)
            r.Y = 2 * CentreY - r.Y - r.Height;
    }
    return result;
}

// A row of boxes across the area: Count boxes of Along × Across, centred along X, at Y.
void AppendRow(TMeroltRectangles &Layer, double X, double Y, int Count, double Along, double Across)
{
    const double start = (X - Count * Along) / 2;
    for (int i = 0; i < Count; ++i)
        Layer.push_back({start + i * Along, Y, Along, Across});
}

// Layers of Count boxes in straight rows along X stacked along Y: a rows of boxes lying along X
// (W deep) and b rows of boxes turned (L deep), in several orders, so that the turned rows of one
// layer bridge the joints of the rows of the other.
void AppendRowLayers(std::vector<TMeroltRectangles> &Candidates, double X, double Y, double L, double W, int Count)
{
    const int plainPerRow = static_cast<int>(std::floor(X / L + Tolerance));
    const int turnedPerRow = static_cast<int>(std::floor(X / W + Tolerance));
    if (plainPerRow <= 0 || turnedPerRow <= 0 || L == W)
        return;
    int mixes = 0;
    for (int a = 1; a * W <= Y * (1 + Tolerance) && a * plainPerRow < Count && mixes < 4; ++a) {
        const int rest = Count - a * plainPerRow;
        if (rest % turnedPerRow != 0)
            continue;
        const int b = rest / turnedPerRow;
        if (a * W + b * L > Y * (1 + Tolerance))
            continue;
        ++mixes;
        // The orders, as sequences of rows: true for a turned row.
        std::vector<std::vector<bool>> orders(4);
        orders[0].insert(orders[0].end(), static_cast<std::size_t>(b / 2), true);
        orders[0].insert(orders[0].end(), static_cast<std::size_t>(a), false);
        orders[0].insert(orders[0].end(), static_cast<std::size_t>(b - b / 2), true);
        orders[1].insert(orders[1].end(), static_cast<std::size_t>(a / 2), false);
        orders[1].insert(orders[1].end(), static_cast<std::size_t>(b), true);
        orders[1].insert(orders[1].end(), static_cast<std::size_t>(a - a / 2), false);
        for (int first = 0; first < 2; ++first) {
            int turned = b;
            int plain = a;
            bool nextTurned = first == 0;
            while (turned + plain > 0) {
                const bool take = (nextTurned && turned > 0) || plain == 0;
                orders[static_cast<std::size_t>(2 + first)].push_back(take);
                (take ? turned : plain)--;
                nextTurned = !take;
            }
        }
        for (const std::vector<bool> &order : orders) {
            TMeroltRectangles layer;
            double y = 0;
            for (const bool turnedRow : order) {
                AppendRow(layer, X, y, turnedRow ? turnedPerRow : plainPerRow, turnedRow ? W : L, turnedRow ? L : W);
                y += turnedRow ? L : W;
            }
            Candidates.push_back(std::move(layer));
        }
    }
}

// The same with the rows along Y, stacked along X.
void AppendColumnLayers(std::vector<TMeroltRectangles> &Candidates, double X, double Y, double L, double W, int Count)
{
    const std::size_t first = Candidates.size();
    AppendRowLayers(Candidates, Y, X, L, W, Count);
    for (std::size_t i = first; i < Candidates.size(); ++i)
        for (TMeroltRectangle &r : Candidates[i])
            r = {r.Y, r.X, r.Height, r.Width};
}

// The other layers of Count boxes in X × Y (their corner at 0, 0) than the counted one.
std::vector<TMeroltRectangles> OtherPatterns(double X, double Y, double L, double W, int Count)
{
    std::vector<TMeroltRectangles> candidates;
    TMeroltRectangles layer;
    PackRectangles(layer, X, Y, L, W);
    if (static_cast<int>(layer.size()) == Count)
        candidates.push_back(layer);
    // The pattern builder has solved this area while the layer was counted unless the legacy
    // layer reached the bound, so its pattern is at hand.
    if (RectangleUpperBound(X, Y, L, W) > Count) {
        BuildPatternRectangles(layer, X, Y, L, W);
        if (static_cast<int>(layer.size()) == Count)
            candidates.push_back(layer);
    }
    BuildTwoBlockRectangles(layer, X, Y, L, W);
    if (static_cast<int>(layer.size()) == Count)
        candidates.push_back(layer);
    AppendRowLayers(candidates, X, Y, L, W, Count);
    AppendColumnLayers(candidates, X, Y, L, W, Count);
    return candidates;
}

} // namespace

double BondPercent(const TMeroltRectangles &Lower, const TMeroltRectangles &Upper)
{
    return BondPercentOver(TLayerCells(Lower), Upper);
}

void CentreLayer(TMeroltRectangles &Layer, double CentreX, double CentreY)
{
    if (Layer.empty())
        return;
    double minX = Layer.front().X;
    double minY = Layer.front().Y;
    double maxX = minX;
    double maxY = minY;
    for (const TMeroltRectangle &r : Layer) {
        minX = std::min(minX, r.X);
        minY = std::min(minY, r.Y);
        maxX = std::max(maxX, r.X + r.Width);
        maxY = std::max(maxY, r.Y + r.Height);
    }
    const double dx = CentreX - (minX + maxX) / 2;
    const double dy = CentreY - (minY + maxY) / 2;
    for (TMeroltRectangle &r : Layer) {
        r.X += dx;
        r.Y += dy;
    }
}

TInterlock ChooseInterlock(const TMeroltRectangles &Layer, double OriginX, double OriginY, double X, double Y, double L,
                           double W)
{
    TInterlock best;
    best.Alternate = Layer;
    if (Layer.empty() || Layer.size() > MaxInterlockLayerBoxes)
        return best;
    const double centreX = OriginX + X / 2;
    const double centreY = OriginY + Y / 2;
    const TLayerCells layerCells(Layer);
    double bestSum = 0;
    // Both ways count: the alternate layer on the layer, and the next layer on the alternate one.
    const auto consider = [&](TMeroltRectangles Candidate) {
        const double up = BondPercentOver(layerCells, Candidate);
        if (up <= 0 || up < best.BondPercent)
            return;
        const double down = BondPercentOver(TLayerCells(Candidate), Layer);
        const double least = std::min(up, down);
        if (least > best.BondPercent || (least == best.BondPercent && up + down > bestSum)) {
            best.BondPercent = least;
            best.Exists = least > 0;
            bestSum = up + down;
            best.Alternate = std::move(Candidate);
        }
    };
    const auto considerTurns = [&](const TMeroltRectangles &Candidate, bool WithItself) {
        if (WithItself)
            consider(Candidate);
        consider(Transformed(Candidate, centreX, centreY, true, true));
        consider(Transformed(Candidate, centreX, centreY, true, false));
        consider(Transformed(Candidate, centreX, centreY, false, true));
    };
    considerTurns(Layer, false);
    if (best.BondPercent >= 100)
        return best;
    for (TMeroltRectangles &other : OtherPatterns(X, Y, L, W, static_cast<int>(Layer.size()))) {
        CentreLayer(other, centreX, centreY);
        considerTurns(other, true);
        if (best.BondPercent >= 100)
            break;
    }
    if (!best.Exists) {
        best.Alternate = Layer;
        best.BondPercent = 0;
    }
    return best;
}

} // namespace Quorvik
