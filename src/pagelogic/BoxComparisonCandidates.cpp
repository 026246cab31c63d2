#include "BoxComparisonCandidates.h"

#include "model/BoxComparisonChoice.h"
#include "model/Localization.h"
#include "output/ResultTables.h"
#include "search/LayoutSnapshot.h"

namespace Quorvik {

std::vector<TComparisonCandidate> ComparisonCandidates(const TQuorvikSession &Session)
{
    std::vector<TComparisonCandidate> candidates;
    std::vector<bool> offered(Session.ComparedBoxes().size(), false);
    const auto add = [&](const TBoxResult *Box, ECandidateSource Source, int Number) {
        const int ticked = FindComparedBox(Session, *Box);
        if (ticked >= 0)
            offered[std::size_t(ticked)] = true;
        candidates.push_back({Box, Source, Number, ticked});
    };
    int number = 0;
    for (const auto &result : Session.StandardResults()) {
        ++number;
        // A group without a box has nothing to compare.
        if (!IsNoSuitableBoxResult(result.get()))
            add(result.get(), ECandidateSource::StandardSearch, number);
    }
    if (Session.ImprovedResult())
        add(Session.ImprovedResult(), ECandidateSource::Improved, 1);
    number = 0;
    for (const auto &box : Session.RandomSearchBoxes())
        add(box.get(), ECandidateSource::RandomSearch, ++number);
    number = 0;
    for (std::size_t i = 0; i < offered.size(); ++i)
        if (!offered[i])
            candidates.push_back({Session.ComparedBoxes()[i].get(), ECandidateSource::TickedEarlier, ++number, int(i)});
    return candidates;
}

QString CandidateSourceText(ECandidateSource Source)
{
    switch (Source) {
    case ECandidateSource::StandardSearch:
        return QStringLiteral("Стандартный поиск");
    case ECandidateSource::Improved:
        return QStringLiteral("Улучшенный ящик");
    case ECandidateSource::RandomSearch:
        return QStringLiteral("Случайный поиск");
    case ECandidateSource::TickedEarlier:
        break;
    }
    return QStringLiteral("Отмечен ранее");
}

QString CandidateSizeText(const TBoxResult &Box)
{
    return TranslateFormat(QStringLiteral("%g × %g × %g мм"), {Box.LengthMm, Box.WidthMm, Box.HeightMm});
}

QString ComparedBoxCaption(const TQuorvikSession &Session, int Index)
{
    const auto &boxes = Session.ComparedBoxes();
    if (Index < 0 || Index >= int(boxes.size()))
        return QString();
    const TBoxResult &box = *boxes[std::size_t(Index)];
    return QString::number(Index + 1) + QStringLiteral(". ") + DisplayStandardName(box.StandardName) +
           QStringLiteral(" — ") + CandidateSizeText(box);
}

} // namespace Quorvik
