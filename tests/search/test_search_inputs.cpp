// What the results of a search were found with: which changes of the task make them out of date,
// and which leave them as they are.

#include "SearchFixtures.h"

#include "model/ProjectIO.h"
#include "search/SearchInputs.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Quorvik;
using QuorvikTest::MakeBottle;

namespace {

// Two bottles; the source box of the random search holds bottle 12 only.
void PrepareTask(TQuorvikSession &Session)
{
    // Reset first, because the test of results without inputs calls this twice on one session, and
    // the products would otherwise be appended to the earlier ones.
    Session.Reset();
    Session.Products().push_back(MakeBottle(12, 50, 40, 100));
    Session.Products().push_back(MakeBottle(7, 300, 300, 50));
    QuorvikTest::SelectStandard(Session, QStringLiteral("9142"));
    QuorvikTest::SelectSlottedBox(Session);
    auto source = std::make_unique<TBoxResult>();
    source->Id = QStringLiteral("9142-1");
    source->LengthMm = 200;
    source->WidthMm = 160;
    source->HeightMm = 100;
    // The snapshot names product 12 as the whole group of the source box, so the random search
    // reads product 12 and ignores product 7.
    source->LayoutSnapshotJson = QStringLiteral("{\"method\":\"MEROLT grouping\",\"productIds\":\"12\"}");
    // A clone goes into the standard results and the original becomes the selected result, so the
    // standard results list is not empty; the test that clears that list depends on this.
    Session.StandardResults().push_back(source->Clone());
    Session.SetSelectedStandardResult(std::move(source));
    // An empty improved result still counts as a result to compare against; setting it to null
    // instead is what makes the random comparison report nothing.
    Session.SetImprovedResult(std::make_unique<TBoxResult>());
    // Inputs are recorded only after every setting is in place, so an unchanged session reports no
    // changed groups for either search.
    Session.StandardResultsInputs() = StandardSearchInputs(Session);
    Session.ImprovedResultInputs() = RandomSearchInputs(Session);
}

// One row per change: the edit to apply to a freshly prepared session, and the input groups each
// comparison must report, in that order.
struct TChangeCase
{
    const char *Name;
    std::function<void(TQuorvikSession &)> Change;
    QStringList Standard; // the groups the standard results name as changed
    QStringList Random;   // and the improved result
};

} // namespace

TEST(SearchInputs, EachChangeNamesTheGroupsOfTheSearchesThatReadIt)
{
    // Expectations use the library's own group-name constants, so the test does not depend on
    // their text.
    const QString products = QString::fromLatin1(SearchInputProducts);
    const QString standards = QString::fromLatin1(SearchInputStandards);
    const QString boxType = QString::fromLatin1(SearchInputBoxType);
    const QString cardboard = QString::fromLatin1(SearchInputCardboard);
    const QString values = QString::fromLatin1(SearchInputSearchValues);
    const QString transport = QString::fromLatin1(SearchInputTransport);
    const std::vector<TChangeCase> cases = {
        {"nothing", [](TQuorvikSession &) {}, {}, {}},
        // What the searches never read.
        {"step and order number",
         [](TQuorvikSession &S) {
             // Neither the current step nor the order number is among the inputs of either search.
             S.SetCurrentStep(wsFinalResult);
             S.SetOrderNumber(QStringLiteral("З-1"));
         },
         {},
         {}},
        {"a product's database row copy",
         [](TQuorvikSession &S) { S.Products().front()->SourceSnapshotJson = QStringLiteral("{\"x\":1}"); },
         {},
         {}},
        {"the pallet while the pallet loading is off",
         [](TQuorvikSession &S) {
             // Pallet values count only while pallet loading is on; the test of a loading in use
             // shows the same height change being reported once it is switched on.
             S.StandardParameters().PalletId = QStringLiteral("1200 × 800");
             S.RandomParameters().MaxPalletHeightMm = 1500;
         },
         {},
         {}},
        // A product outside the source box's group concerns the standard search only.
        {"product outside the group", [](TQuorvikSession &S) { S.Products().back()->LengthMm = 310; }, {products}, {}},
        {"product of the group",
         [](TQuorvikSession &S) { S.Products().front()->LengthMm = 55; },
         {products},
         {products}},
        {"standards", [](TQuorvikSession &S) { QuorvikTest::SelectStandard(S, QStringLiteral("2")); }, {standards}, {}},
        {"box type", [](TQuorvikSession &S) { S.BoxType()->Code = QStringLiteral("0203"); }, {boxType}, {boxType}},
        {"board price", [](TQuorvikSession &S) { S.Cardboard().PricePerSquareMeter = 99; }, {cardboard}, {cardboard}},
        {"standard search values", [](TQuorvikSession &S) { S.StandardParameters().MaxBoxVariants = 9; }, {values}, {}},
        {"layer patterns",
         [](TQuorvikSession &S) {
             // Flipping the flag guarantees a change whatever its default is; both searches read
             // it under their search-values group.
             S.StandardParameters().BestLayerPatterns = !S.StandardParameters().BestLayerPatterns;
         },
         {values},
         {values}},
        {"random search values", [](TQuorvikSession &S) { S.RandomParameters().SearchPointCount = 7; }, {}, {values}},
        {"pallet loading switched on",
         [](TQuorvikSession &S) {
             // Switching loading on for each search changes its transport group.
             S.StandardParameters().OptimizePallet = true;
             S.RandomParameters().OptimizeContainer = true;
         },
         {transport},
         {transport}},
        {"board and shipping cost",
         [](TQuorvikSession &S) {
             S.Cardboard().WastePercent = 3;
             S.StandardParameters().ContainerShippingCost = 40; // the container loading is off
             // Intermediate packing is a random search value, so the random list carries two
             // groups, with cardboard before values.
             S.RandomParameters().IntermediatePacking = !S.RandomParameters().IntermediatePacking;
         },
         {cardboard},
         {cardboard, values}},
    };
    // Each case starts from a new session, so one case's edit cannot leak into the next.
    for (const TChangeCase &c : cases) {
        TQuorvikSession session;
        PrepareTask(session);
        c.Change(session);
        EXPECT_EQ(ChangedStandardSearchInputs(session), c.Standard) << c.Name;
        EXPECT_EQ(ChangedRandomSearchInputs(session), c.Random) << c.Name;
    }
}

// Pallet loading is switched on before the inputs are recorded again, so the switch itself is not
// the change; only the pallet height differs afterwards.
TEST(SearchInputs, TheValuesOfALoadingInUseCount)
{
    TQuorvikSession session;
    PrepareTask(session);
    session.StandardParameters().OptimizePallet = true;
    session.StandardResultsInputs() = StandardSearchInputs(session);
    session.StandardParameters().MaxPalletHeightMm += 100;
    EXPECT_EQ(ChangedStandardSearchInputs(session), QStringList{QString::fromLatin1(SearchInputTransport)});
}

TEST(SearchInputs, ResultsWithoutTheirInputsOrNoResultsAreNeverOutOfDate)
{
    TQuorvikSession session;
    PrepareTask(session);
    session.Cardboard().PricePerSquareMeter = 99;
    // Asserting that the price change is seen first shows that the empty lists below come from the
    // missing inputs, not from an undetected change.
    ASSERT_FALSE(ChangedStandardSearchInputs(session).isEmpty());

    // A project stored before the inputs were kept.
    session.StandardResultsInputs().clear();
    session.ImprovedResultInputs().clear();
    EXPECT_TRUE(ChangedStandardSearchInputs(session).isEmpty());
    EXPECT_TRUE(ChangedRandomSearchInputs(session).isEmpty());

    // Inputs left behind by results that were removed since.
    PrepareTask(session);
    session.Cardboard().PricePerSquareMeter = 99;
    // The recorded inputs stay while both kinds of results are removed; with nothing to be out of
    // date, both lists must be empty.
    session.StandardResults().clear();
    session.SetImprovedResult(nullptr);
    EXPECT_TRUE(ChangedStandardSearchInputs(session).isEmpty());
    EXPECT_TRUE(ChangedRandomSearchInputs(session).isEmpty());
}

TEST(SearchInputs, AProjectReadBackHasTheSameInputs)
{
    TQuorvikSession session;
    PrepareTask(session);
    // A fractional price and a pallet identifier with non-ASCII characters check that numbers and
    // text survive the save and load unchanged.
    session.Cardboard().PricePerSquareMeter = 12.345;
    session.StandardParameters().OptimizePallet = true;
    session.StandardParameters().PalletId = QStringLiteral("1200 × 800 — плоский");
    session.StandardResultsInputs() = StandardSearchInputs(session);
    session.ImprovedResultInputs() = RandomSearchInputs(session);

    // The temporary folder and the project file in it are removed when the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("task.quorvik.json"));
    SaveProjectFile(session, path);
    TQuorvikSession read;
    LoadProjectFile(read, path);
    EXPECT_EQ(read.StandardResultsInputs(), session.StandardResultsInputs());
    EXPECT_EQ(read.ImprovedResultInputs(), session.ImprovedResultInputs());
    // The read-back project must also compare equal to its own current settings.
    EXPECT_TRUE(ChangedStandardSearchInputs(read).isEmpty());
    EXPECT_TRUE(ChangedRandomSearchInputs(read).isEmpty());
}
