#pragma once
// The standard search: every product of the session is evaluated in every box size of the
// selected standards, each product accepts a few of its cheapest sizes, and the products are
// unified into groups that share one size (StandardGrouping.h). The groups replace the session's
// standard results, in catalogue order, followed by the pseudo result "NO-SUITABLE-BOX" when
// some product fits no size at all.
//
// The search runs on the caller's thread. Once per candidate size, before its products are
// evaluated, it reports its progress; the window lets the user interface process its messages
// there, so a Stop button can set the flag that the search reads right after. A stopped search
// groups the products among the sizes evaluated so far.

#include "NoBoxReason.h"
#include "StandardCatalog.h"
#include "model/Models.h"
#include "model/QuorvikError.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Quorvik {

// The search cannot start or cannot group; the message says why.
class EStandardSearchError : public EQuorvikError
{
public:
    using EQuorvikError::EQuorvikError;
};

// Candidate CandidateNumber (from 1) of CandidateCount is about to be evaluated.
struct TStandardSearchProgress
{
    int CandidateNumber = 0;
    int CandidateCount = 0;
    const TStandardBoxCandidate *Candidate = nullptr;
};

// The progress text: the number, the count, the standard's code, the size's number and its
// length, width and height as the catalogue gives them.
inline constexpr const char *StandardSearchProgressFormat =
    "Обработано %d из %d. Текущий: ГОСТ %s, № %s, %g × %g × %g мм";
// Fills the progress format (or a translation of it) for one progress report.
QString FormatStandardSearchProgress(const TStandardSearchProgress &Progress, const QString &Template);
// The stage text after a stopped search, with the number of results kept (the pseudo result included).
inline constexpr const char *StandardSearchStoppedFormat = "Поиск остановлен. Сохранено лучших вариантов: %d";

struct TStandardSearchOptions
{
    // The size catalogue; empty for StandardCatalogPath().
    QString CatalogPath;
    // Called once per candidate before it is evaluated.
    std::function<void(const TStandardSearchProgress &)> Progress;
    // Read before each candidate and again right after its progress report: true stops the
    // evaluation.
    std::function<bool()> IsCancelled;
};

struct TStandardSearchOutcome
{
    bool Cancelled = false;    // the stop flag was set when the search ended
    int CandidateCount = 0;    // sizes of the selected standards
    int EvaluatedCount = 0;    // sizes evaluated before the end or the stop
    double TotalCriterion = 0; // of the grouping kept (0 when every product is unmatched)
    // When a search that ran to its end found a box for no product: the reason common to all of
    // them (ENoBoxReason::None otherwise).
    TNoBoxReason NoBoxReason;
    // While the board grade is chosen: the grades left out and why, or why none was chosen
    // (translated).
    QStringList BoardGradeNotes;
};

// Runs the search and replaces the session's standard results; marks the session modified.
// Raises EStandardSearchError, before changing anything, when there are no products, no
// standards, no box type, no catalogue file or no sizes for the selected standards (in this
// order), and with the results emptied when no grouping variant succeeds. An unreadable
// catalogue raises the file error. The selected standard result is left alone.
TStandardSearchOutcome RunStandardSearch(TQuorvikSession &Session, const TStandardSearchOptions &Options = {});

} // namespace Quorvik
