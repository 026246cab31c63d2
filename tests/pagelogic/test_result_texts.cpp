// The texts of the result pages for box results: group captions, product counts and the
// difference cells of the final comparison.

#include "model/Models.h"
#include "pagelogic/ResultViews.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <vector>

using namespace Quorvik;

TEST(ResultViewTexts, CaptionsCountsAndDifferences)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    struct TNameCase
    {
        QString Name;
        QString Caption;
    };
    const std::vector<TNameCase> names = {
        {QStringLiteral("ГОСТ 9142 / № 3 — 24 изд."), QStringLiteral("ГОСТ 9142 / № 3")},
        {QStringLiteral("ГОСТ 9142 / № 3 — A изд. B"), QStringLiteral("ГОСТ 9142 / № 3")},
        {QStringLiteral("ГОСТ 9142 / № 3 — 24 шт."), QStringLiteral("ГОСТ 9142 / № 3 — 24 шт.")},
        {QStringLiteral("ГОСТ 9142 / № 3 изд."), QStringLiteral("ГОСТ 9142 / № 3 изд.")},
        {QStringLiteral("Нестандартный ящик"), QStringLiteral("Нестандартный ящик")},
    };
    for (const TNameCase &c : names)
        EXPECT_EQ(DisplayStandardName(c.Name), c.Caption) << c.Name.toStdString();

    TBoxResult result;
    result.LayoutSnapshotJson = QStringLiteral("{\"method\":\"MEROLT grouping\",\"productIds\":\"12, 7, x, 3\"}");
    EXPECT_EQ(CountGroupProducts(&result), 3);
    result.LayoutSnapshotJson = QStringLiteral("not json");
    EXPECT_EQ(CountGroupProducts(&result), 0);
    EXPECT_EQ(CountGroupProducts(nullptr), 0);

    struct TDifferenceCase
    {
        double Improved;
        double Standard;
        QString Difference;
        QString Relative;
    };
    const std::vector<TDifferenceCase> differences = {
        {280, 300, QStringLiteral("-20"), QStringLiteral("-6,67")},
        {300, 300, QStringLiteral("0"), QStringLiteral("0,00")},
        {5, 0, QStringLiteral("+5"), QStringLiteral("0,00")},
        {1.5, 1.2, QStringLiteral("+0,3"), QStringLiteral("+25,00")},
    };
    for (const TDifferenceCase &c : differences) {
        const TDifferenceCells cells = ComparisonDifference(c.Improved, c.Standard);
        EXPECT_EQ(cells.Difference, c.Difference) << c.Improved;
        EXPECT_EQ(cells.Relative, c.Relative) << c.Improved;
    }
    QLocale::setDefault(previous);
}
