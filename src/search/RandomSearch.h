#pragma once
// The random search for an improved box: starting from the standard box chosen for improvement,
// boxes of any whole-millimetre size are sampled on a sphere of radius R around the current
// centre in (length, width, height). A pass that improves the group criterion moves the centre
// to the best box; a pass without improvement shrinks R by a quarter. The search ends when R
// falls below the finish radius or when it is stopped; its best box becomes the session's
// improved result "RANDOM-" + time stamp. Where the parameters ask for it, a box outside the sizes
// the plant can make (PlantSizes.h) is no improvement.
//
// It runs on the caller's thread and reports its progress every 20 points and at the end of
// every pass; the window lets the user interface process its messages there. The stop flag is
// read before every point.

#include "model/Models.h"
#include "model/QuorvikError.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

namespace Quorvik {

// The search cannot start; the message says why.
class ERandomSearchError : public EQuorvikError
{
public:
    using EQuorvikError::EQuorvikError;
};

// Uniform random integers: each integer from Low to High (inclusive) equally likely.
using TUniformIntegerSource = std::function<int(int Low, int High)>;
// A Mersenne twister started from Seed; the same seed gives the same draws on every platform.
TUniformIntegerSource SeededUniformIntegers(std::uint32_t Seed);
// A seed taken from the clock.
std::uint32_t ClockSeed();

// The state shown while the search runs.
struct TRandomSearchProgress
{
    double BestLengthMm = 0;
    double BestWidthMm = 0;
    double BestHeightMm = 0;
    double SourceCriterion = 0; // the source box judged like every point
    double BestCriterion = 0;
    int Points = 0;
    double RadiusMm = 0;
    int Passes = 0;
    // The share of the search done, within 0 to 99: the passes that shrink the radius from the start
    // to below the finish radius are counted, with the points of the current pass.
    int ProgressPosition = 0;
};

inline constexpr const char *RandomSearchBestFormat = "Текущий лучший ящик: %g × %g × %g мм";
inline constexpr const char *RandomSearchMetricsFormat =
    "Исходный критерий: %s    Текущий: %s    От исходного: %s%%    Улучшение: %s%%";
inline constexpr const char *RandomSearchProgressFormat = "Исследовано точек: %d. Радиус: %s мм. Проход: %d.";
inline constexpr const char *RandomSearchStoppedFormat = "Поиск остановлен. Исследовано точек: %d.";
inline constexpr const char *RandomSearchFinishedFormat = "Поиск завершён. Исследовано точек: %d.";

// The texts of the progress report, from the formats above or their translations; numbers in
// the user's locale.
QString FormatRandomSearchBest(const TRandomSearchProgress &Progress, const QString &Template);
// The two criteria in "0.0000", the best as a percentage of the source and the improvement in
// "0.00" (both 0 when the source criterion is not above 0). Also used after the search with the
// two results' group criteria.
QString FormatRandomSearchMetrics(double SourceCriterion, double BestCriterion, const QString &Template);
QString FormatRandomSearchProgress(const TRandomSearchProgress &Progress, const QString &Template);

struct TRandomSearchOptions
{
    // The generator; empty for one seeded from the clock when the search starts.
    TUniformIntegerSource Random;
    // Every 20 points and after the last point of every pass.
    std::function<void(const TRandomSearchProgress &)> Progress;
    // Read before every point and before every pass: true stops the search.
    std::function<bool()> IsCancelled;
    // The moment the search ends, for the identifier; empty for the current local time.
    std::function<QDateTime()> Now;
};

struct TRandomSearchOutcome
{
    bool Cancelled = false;
    int Points = 0;
    int Passes = 0;
    double SourceCriterion = 0;
    double BestCriterion = 0;
};

// Runs the search from the session's selected standard result and hands the improved result to
// the session (replacing the previous one), with up to four next best distinct boxes it judged
// valid as the session's random search boxes (for the comparison of boxes; the source box is not
// among them); marks the session modified. A stopped search still
// gives the best box found so far, possibly the source box itself. Raises ERandomSearchError
// without changing anything when there is no source, when the pallet or the containers of the
// parameters cannot be read while their loading is optimised, when the source box loads no pallet
// or no container that is optimised, when the source box fails the limits of its products, or when
// the finish radius is not above 0 (the radius would never fall below it).
TRandomSearchOutcome RunRandomSearch(TQuorvikSession &Session, const TRandomSearchOptions &Options = {});

} // namespace Quorvik
