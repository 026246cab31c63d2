// The warehouse's pallet rules on both parameter pages, the board grammage on the board page, and
// the rows of the dialog of the user's own pallets and containers.

#include "TransportPagesFixture.h"

#include "pagelogic/CardboardInput.h"
#include "pagelogic/OwnTransportInput.h"
#include "pagelogic/RandomParametersInput.h"
#include "pagelogic/StandardParametersInput.h"

#include "model/BoardGrammage.h"
#include "model/NumberFormat.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace Quorvik;

namespace {

class PalletRulesInputTest : public QuorvikTest::TTransportPagesTest
{
};

auto Rules(const TTransportSettings &Settings)
{
    return std::make_tuple(Settings.PalletOverhangLengthMm, Settings.PalletOverhangWidthMm, Settings.PalletStacking,
                           Settings.MaxPalletMassKg, Settings.PartialTopLayer, Settings.StackPallets);
}

auto ShownRules(const TTransportInput &Texts)
{
    return std::make_tuple(Texts.PalletOverhangLength, Texts.PalletOverhangWidth, Texts.InterlockedStacking,
                           Texts.MaxPalletMass, Texts.PartialTopLayer, Texts.StackPallets);
}

const char *const LengthMessage = "В поле «Свес по длине, мм» должно быть число от -200 до 200.";
const char *const WidthMessage = "В поле «Свес по ширине, мм» должно быть число от -200 до 200.";
const char *const MassMessage =
    "В поле «Наибольшая масса поддона с грузом, кг» должно быть число не меньше 0 (0 или пусто — без предела).";

} // namespace

TEST_F(PalletRulesInputTest, ANewTaskShowsItsMassLimitAndTheOtherRulesOff)
{
    for (const TTransportInput &texts :
         {static_cast<TTransportInput>(StandardParametersPageTexts(FSession.StandardParameters())),
          static_cast<TTransportInput>(RandomParametersPageTexts(FSession))})
        EXPECT_EQ(ShownRules(texts), std::make_tuple(QStringLiteral("0"), QStringLiteral("0"), false,
                                                     QStringLiteral("1000"), false, false));
    FSession.Reset();
    EXPECT_EQ(StandardParametersPageTexts(FSession.StandardParameters()).MaxPalletMass, QString())
        << "no limit shows an empty field";
}

TEST_F(PalletRulesInputTest, BothPagesRefuseABadValueInEveryRuleFieldAndNameIt)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TTransportInput &)> Change;
        const char *Message; // "" when the texts pass
    };
    const TCase cases[] = {
        {"overhang along the length no number", [](TTransportInput &T) { T.PalletOverhangLength = "много"; },
         LengthMessage},
        {"overhang along the length too large", [](TTransportInput &T) { T.PalletOverhangLength = "200.5"; },
         LengthMessage},
        {"underhang along the length too deep", [](TTransportInput &T) { T.PalletOverhangLength = "-201"; },
         LengthMessage},
        {"overhang along the length not finite", [](TTransportInput &T) { T.PalletOverhangLength = "nan"; },
         LengthMessage},
        {"overhang along the width no number", [](TTransportInput &T) { T.PalletOverhangWidth = "20 мм"; },
         WidthMessage},
        {"overhang along the width too large", [](TTransportInput &T) { T.PalletOverhangWidth = "1e3"; }, WidthMessage},
        {"underhang along the width too deep", [](TTransportInput &T) { T.PalletOverhangWidth = "-250"; },
         WidthMessage},
        {"negative mass", [](TTransportInput &T) { T.MaxPalletMass = "-1"; }, MassMessage},
        {"mass no number", [](TTransportInput &T) { T.MaxPalletMass = "тонна"; }, MassMessage},
        {"mass not finite", [](TTransportInput &T) { T.MaxPalletMass = "inf"; }, MassMessage},
        {"the ends of the overhang range",
         [](TTransportInput &T) {
             T.PalletOverhangLength = "200";
             T.PalletOverhangWidth = "-200";
         },
         ""},
        {"empty fields count as 0",
         [](TTransportInput &T) {
             T.PalletOverhangLength = " ";
             T.PalletOverhangWidth = "";
             T.MaxPalletMass = "";
         },
         ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TStandardParametersInput standard = StandardParametersPageTexts(FSession.StandardParameters());
        TRandomParametersInput random = RandomParametersPageTexts(FSession);
        c.Change(standard);
        c.Change(random);
        const TStandardParametersPageResult standardResult = CheckStandardParametersPage(standard);
        const TRandomParametersPageResult randomResult = CheckRandomParametersPage(random);
        EXPECT_EQ(standardResult.Message, QString::fromUtf8(c.Message));
        EXPECT_EQ(randomResult.Message, QString::fromUtf8(c.Message));
        // A refused page stores none of its values.
        const auto before = Rules(FSession.StandardParameters());
        FSession.SetModified(false);
        EXPECT_EQ(ApplyStandardParametersPage(standardResult, FSession), *c.Message == 0);
        EXPECT_EQ(ApplyRandomParametersPage(randomResult, FSession), *c.Message == 0);
        if (*c.Message != 0) {
            EXPECT_EQ(Rules(FSession.StandardParameters()), before);
            EXPECT_FALSE(FSession.Modified());
        }
        StartAgain();
    }
}

TEST_F(PalletRulesInputTest, BothPagesStoreTheRulesAndShowThemAgain)
{
    TTransportInput typed;
    typed.MaxPalletHeight = "1800";
    typed.PalletOverhangLength = " 25 ";
    typed.PalletOverhangWidth = "-12.5";
    typed.InterlockedStacking = true;
    typed.MaxPalletMass = "850.5";
    typed.PartialTopLayer = true;
    typed.StackPallets = true;
    TStandardParametersInput standard = StandardParametersPageTexts(FSession.StandardParameters());
    TRandomParametersInput random = RandomParametersPageTexts(FSession);
    static_cast<TTransportInput &>(standard) = typed;
    static_cast<TTransportInput &>(random) = typed;
    ASSERT_TRUE(ApplyStandardParametersPage(CheckStandardParametersPage(standard), FSession));
    ASSERT_TRUE(ApplyRandomParametersPage(CheckRandomParametersPage(random), FSession));

    const auto expected = std::make_tuple(25.0, -12.5, EPalletStacking::Interlocked, 850.5, true, true);
    EXPECT_EQ(Rules(FSession.StandardParameters()), expected);
    EXPECT_EQ(Rules(FSession.RandomParameters()), expected);
    const auto shown =
        std::make_tuple(QStringLiteral("25"), QStringLiteral("-12.5"), true, QStringLiteral("850.5"), true, true);
    EXPECT_EQ(ShownRules(StandardParametersPageTexts(FSession.StandardParameters())), shown);
    EXPECT_EQ(ShownRules(RandomParametersPageTexts(FSession)), shown);

    // Back to columns, no limit and the check boxes off.
    standard = StandardParametersPageTexts(FSession.StandardParameters());
    standard.InterlockedStacking = false;
    standard.MaxPalletMass = "0";
    standard.PartialTopLayer = false;
    standard.StackPallets = false;
    ASSERT_TRUE(ApplyStandardParametersPage(CheckStandardParametersPage(standard), FSession));
    EXPECT_EQ(Rules(FSession.StandardParameters()),
              std::make_tuple(25.0, -12.5, EPalletStacking::Columns, 0.0, false, false));
    EXPECT_EQ(Rules(FSession.RandomParameters()), expected) << "each search has its own";
}

// ---- The board grammage ---------------------------------------------------------------------

TEST_F(PalletRulesInputTest, TheBoardPageReadsTheGrammageOrLeavesTheUsualOne)
{
    const char *refused = "В поле «Масса картона, г/м²» должно быть число больше 0 и не больше 5000 или пусто "
                          "(обычная масса для числа слоёв).";
    struct TCase
    {
        const char *Text;
        const char *Message; // "" when it passes
        double Stored;
    };
    const TCase cases[] = {
        {"", "", 0},         {"  ", "", 0},         {" 450 ", "", 450},     {"5000", "", 5000},
        {"0", refused, 0},   {"-300", refused, 0},  {"5000.5", refused, 0}, {"лёгкий", refused, 0},
        {"nan", refused, 0}, {"450 г", refused, 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text);
        TCardboardPageInput texts = CardboardPageTexts(FSession.Cardboard());
        EXPECT_EQ(texts.Grammage, QString()) << "not set: the field is empty";
        texts.Grammage = QString::fromUtf8(c.Text);
        const TCardboardPageResult result = CheckCardboardPage(texts);
        EXPECT_EQ(result.Message, QString::fromUtf8(c.Message));
        if (result.Passed()) {
            EXPECT_EQ(result.Values.GrammageGm2, c.Stored);
        }
    }

    TCardboardPageInput texts = CardboardPageTexts(FSession.Cardboard());
    texts.Grammage = "612.5";
    ASSERT_TRUE(ApplyCardboardPage(CheckCardboardPage(texts), FSession));
    EXPECT_EQ(FSession.Cardboard().GrammageGm2, 612.5);
    EXPECT_EQ(CardboardPageTexts(FSession.Cardboard()).Grammage, QStringLiteral("612.5"));

    // The empty field shows the usual grammage of the chosen layer count.
    for (int index = 0; index < LayerCountItems().size(); ++index)
        EXPECT_EQ(UsualGrammageText(index), FormatGeneralLocal(DefaultGrammageGm2(LayerCountFromComboIndex(index))));
    EXPECT_NE(UsualGrammageText(0), UsualGrammageText(3)) << "a double-wall board weighs more than a single-face one";
}

// ---- The rows of the own pallets and containers ---------------------------------------------

TEST_F(PalletRulesInputTest, OwnTransportRowsNameTheRowAndTheFieldThatFails)
{
    const TOwnPalletRow pallet{"Мой поддон", "1140", "1140", "150", "25", "1500", true};
    const TOwnContainerRow container{"Склад 1", "5000", "2000", "2100.5", ""};
    struct TCase
    {
        const char *Name;
        std::function<void(std::vector<TOwnPalletRow> &, std::vector<TOwnContainerRow> &)> Change;
        const char *Message; // "" when the rows pass
        int Row;
        bool Pallets;
    };
    using P = std::vector<TOwnPalletRow>;
    using C = std::vector<TOwnContainerRow>;
    const TCase cases[] = {
        {"good rows", [](P &, C &) {}, "", -1, false},
        {"blank rows are skipped",
         [](P &Pallets, C &Containers) {
             Pallets.insert(Pallets.begin(), TOwnPalletRow{" ", "", "", "", "", "", true});
             Containers.push_back({});
         },
         "", -1, false},
        {"pallet without a name", [](P &Pallets, C &) { Pallets[0].Name = " "; },
         "Поддоны, строка %d: укажите название.", 1, true},
        {"a name twice",
         [&pallet](P &Pallets, C &) {
             Pallets.push_back(pallet);
             Pallets[1].Name = "мой поддон";
         },
         "Поддоны, строка %d: такое название уже есть в списке.", 2, true},
        {"pallet length with a fraction", [](P &Pallets, C &) { Pallets[0].Length = "1140.5"; },
         "Поддоны, строка %d: в поле «Длина, мм» должно быть целое число от 100 до 5000.", 1, true},
        {"pallet width too small, after a blank row",
         [](P &Pallets, C &) {
             Pallets.insert(Pallets.begin(), TOwnPalletRow{});
             Pallets[1].Width = "99";
         },
         "Поддоны, строка %d: в поле «Ширина, мм» должно быть целое число от 100 до 5000.", 2, true},
        {"deck no number", [](P &Pallets, C &) { Pallets[0].DeckHeight = "высокий"; },
         "Поддоны, строка %d: в поле «Высота поддона, мм» должно быть число от 0 до 1000.", 1, true},
        {"deck missing", [](P &Pallets, C &) { Pallets[0].DeckHeight = ""; },
         "Поддоны, строка %d: в поле «Высота поддона, мм» должно быть число от 0 до 1000.", 1, true},
        {"negative tare", [](P &Pallets, C &) { Pallets[0].Tare = "-1"; },
         "Поддоны, строка %d: в поле «Масса поддона, кг» должно быть число не меньше 0.", 1, true},
        {"load no number", [](P &Pallets, C &) { Pallets[0].PermittedLoad = "x"; },
         "Поддоны, строка %d: в поле «Допустимая нагрузка, кг» должно быть число не меньше 0.", 1, true},
        {"container without a name", [](P &, C &Containers) { Containers[0].Name.clear(); },
         "Контейнеры, строка %d: укажите название.", 1, false},
        {"container length 0", [](P &, C &Containers) { Containers[0].Length = "0"; },
         "Контейнеры, строка %d: в поле «Длина внутри, мм» должно быть число больше 0 и не больше 20000.", 1, false},
        {"container width no number", [](P &, C &Containers) { Containers[0].Width = "широкий"; },
         "Контейнеры, строка %d: в поле «Ширина внутри, мм» должно быть число больше 0 и не больше 20000.", 1, false},
        {"container too high", [](P &, C &Containers) { Containers[0].Height = "20001"; },
         "Контейнеры, строка %d: в поле «Высота внутри, мм» должно быть число больше 0 и не больше 20000.", 1, false},
        {"negative payload", [](P &, C &Containers) { Containers[0].Payload = "-5"; },
         "Контейнеры, строка %d: в поле «Грузоподъёмность, кг» должно быть число не меньше 0.", 1, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        P pallets{pallet};
        C containers{container};
        c.Change(pallets, containers);
        const TOwnTransportRowsResult result = CheckOwnTransportRows(pallets, containers);
        EXPECT_EQ(result.Message, QString::fromUtf8(c.Message));
        EXPECT_EQ(result.Row, c.Row);
        if (!result.Passed()) {
            EXPECT_EQ(result.Pallets, c.Pallets);
            EXPECT_TRUE(result.Values.Pallets.empty() && result.Values.Containers.empty());
        }
    }

    const TOwnTransportRowsResult good = CheckOwnTransportRows({pallet}, {container});
    ASSERT_TRUE(good.Passed());
    const TOwnTransport expected{{{"Мой поддон", 1140, 1140, 150, 25, 1500, true}},
                                 {{"Склад 1", 5000, 2000, 2100.5, 0}}};
    EXPECT_EQ(good.Values, expected);
    // The stored entries show as the rows they were read from.
    const std::vector<TOwnPalletRow> palletRows = OwnPalletRows(good.Values);
    ASSERT_EQ(palletRows.size(), 1u);
    EXPECT_EQ(std::tie(palletRows[0].Name, palletRows[0].Length, palletRows[0].DeckHeight, palletRows[0].Tare),
              std::tie(pallet.Name, pallet.Length, pallet.DeckHeight, pallet.Tare));
    EXPECT_EQ(OwnContainerRows(good.Values)[0].Height, QStringLiteral("2100.5"));
    EXPECT_EQ(OwnContainerRows(good.Values)[0].Payload, QString()) << "a payload not known shows empty";
}

TEST_F(PalletRulesInputTest, BothPagesShowAnOwnPalletAsItIsWhereABuiltInOneHasItsSides)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QuorvikTest::TEnvironmentGuard environment;
    environment.Set("LOCALAPPDATA", folder.path());
    const TOwnPallet own{QStringLiteral("Финский 2"), 1200, 1000, 144.5, 20, 0, false};
    SaveOwnTransport({{own}, {}});
    const QString entry = OwnPalletEntry(own);

    for (const QString &stored : {entry, QStringLiteral("1200 × 1000 × 130")}) {
        SCOPED_TRACE(stored.toStdString());
        FSession.StandardParameters().PalletId = stored;
        FSession.RandomParameters().PalletId = stored;
        const QString shown = stored == entry ? entry : QStringLiteral("1200 × 1000 — плоский ГОСТ 9078-84");
        TStandardParametersInput standard = StandardParametersPageTexts(FSession.StandardParameters());
        TRandomParametersInput random = RandomParametersPageTexts(FSession);
        EXPECT_EQ(standard.PalletId, shown);
        EXPECT_EQ(random.PalletId, shown);
        standard.OptimizePallet = true;
        random.OptimizePallet = true;
        ASSERT_TRUE(ApplyStandardParametersPage(CheckStandardParametersPage(standard), FSession));
        ASSERT_TRUE(ApplyRandomParametersPage(CheckRandomParametersPage(random), FSession));
        EXPECT_EQ(FSession.StandardParameters().PalletId, stored) << "left as shown, the stored pallet stays";
        EXPECT_EQ(FSession.RandomParameters().PalletId, stored);
    }
}
