#include "support/TestSupport.h"

#include "geometry/PatternRectangles.h"
#include "search/PatternSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Quorvik;

// The work budget of one rectangle pattern call comes from the environment, else from the
// program's settings.ini, else the default; what is no number above 0 keeps the default.
TEST(PatternSettings, TheRectangleBudgetIsReadFromTheEnvironmentOrTheSettingsFile)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QuorvikTest::TEnvironmentGuard environment;
    environment.Set("LOCALAPPDATA", root.path());
    const QString folder = root.filePath(QStringLiteral("Velinor/Quorvik"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const double defaultBudget = [] {
        SetRectanglePatternBudgetMs(0);
        return RectanglePatternBudgetMs();
    }();

    struct TCase
    {
        const char *Environment;  // null: not set
        const char *SettingsFile; // null: no file
        double Expected;          // 0: the default
    };
    const TCase cases[] = {
        {nullptr, nullptr, 0},
        {"35", nullptr, 35},
        {nullptr, "[Patterns]\r\nRectangleBudgetMs=7.5\r\n", 7.5},
        {"12", "[Patterns]\r\nRectangleBudgetMs=7.5\r\n", 12},
        {nullptr, "[patterns]\r\nrectanglebudgetms=40\r\n", 40},
        {"abc", nullptr, 0},
        {nullptr, "[Patterns]\r\nRectangleBudgetMs=-3\r\n", 0},
        {nullptr, "[Patterns]\r\nRectangleBudgetMs=0\r\n", 0},
    };
    for (const TCase &c : cases) {
        environment.Set("QUORVIK_PATTERN_BUDGET_MS", c.Environment ? QString::fromLatin1(c.Environment) : QString());
        QFile::remove(folder + QStringLiteral("/settings.ini"));
        if (c.SettingsFile)
            QuorvikTest::WriteAll(folder + QStringLiteral("/settings.ini"), QByteArray(c.SettingsFile));
        SetRectanglePatternBudgetMs(1234); // something else, to see that the settings are applied
        ApplyLayerPatternSettings();
        EXPECT_DOUBLE_EQ(RectanglePatternBudgetMs(), c.Expected > 0 ? c.Expected : defaultBudget)
            << (c.Environment ? c.Environment : "-") << " / " << (c.SettingsFile ? c.SettingsFile : "-");
    }
    SetRectanglePatternBudgetMs(0);
}
