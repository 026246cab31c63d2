// The window on a machine whose Russian locale is installed: Qt sets the C library's locale from
// the environment, and every file must still read and write as under "C".

#include "MainFormFixture.h"
#include "ui/widgets/ListView.h"

#include <QDir>
#include <QRegularExpression>

using namespace QuorvikUiTest;

TEST_F(MainFormTest, UnderADecimalCommaLocaleTheDemoOpensSavesAndComesBack)
{
    QuorvikTest::TCNumericLocaleGuard russianNumbers("ru_RU.UTF-8");
    const QString demo = QuorvikTest::SourceDir() + QStringLiteral("/examples/demo.quorvik.json");

    // The demonstration database is made from its description at the first start.
    TMainForm &window = Start();
    EXPECT_TRUE(FMessages.empty()) << (FMessages.empty() ? std::string() : FMessages.front().Text.toStdString());
    EXPECT_GT(window.findChild<TListView *>(QStringLiteral("FOrganizationList"))->Count(), 0);

    window.OpenProjectFile(demo);
    EXPECT_TRUE(FMessages.empty()) << (FMessages.empty() ? std::string() : FMessages.front().Text.toStdString());
    ASSERT_EQ(Session().Products().size(), 9u);
    EXPECT_DOUBLE_EQ(Session().Cardboard().PricePerSquareMeter, 0.42);
    EXPECT_DOUBLE_EQ(Session().StandardParameters().AllowedCriterionDegradationPercent, 15.4);
    EXPECT_DOUBLE_EQ(Session().Products()[4]->GapLengthMm, 0.5);

    // Saved under the locale, the file is the demo's own bytes but for the time of writing.
    ASSERT_TRUE(QDir().mkpath(TempPath(QStringLiteral("projects"))));
    FFileAnswer = TempPath(QStringLiteral("projects/copy"));
    ASSERT_TRUE(Window().SaveProject(true));
    const QRegularExpression savedAt(QStringLiteral("\"savedAtLocal\":\"[^\"]*\""));
    const auto withoutTime = [&](const QString &Path) {
        return QString::fromUtf8(QuorvikTest::ReadAll(Path)).replace(savedAt, QString());
    };
    const QString saved = withoutTime(TempPath(QStringLiteral("projects/copy.quorvik.json")));
    EXPECT_TRUE(saved.contains(QStringLiteral("\"pricePerSquareMeter\":0.42"))) << saved.left(300).toStdString();
    EXPECT_EQ(saved.mid(saved.indexOf(QStringLiteral("\"products\""))),
              withoutTime(demo).mid(withoutTime(demo).indexOf(QStringLiteral("\"products\""))));

    // The automatic save brings the task back at the next start, on its step.
    GoToStep(wsStandards);
    Start();
    EXPECT_TRUE(FMessages.empty()) << (FMessages.empty() ? std::string() : FMessages.front().Text.toStdString());
    EXPECT_EQ(Session().CurrentStep(), wsStandards);
    ASSERT_EQ(Session().Products().size(), 9u);
    EXPECT_DOUBLE_EQ(Session().Cardboard().PricePerSquareMeter, 0.42);
}
