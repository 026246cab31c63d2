#include "support/TestSupport.h"

#include "pagelogic/CardboardInput.h"
#include "pagelogic/RandomParametersInput.h"
#include "pagelogic/StandardParametersInput.h"
#include "pagelogic/TransportInput.h"

#include "model/NumberFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace Quorvik;
using QuorvikTest::TLocaleGuard;

namespace {

class ParameterPagesTest : public ::testing::Test
{
protected:
    TLocaleGuard FLocale{QLocale::English};
    TQuorvikSession FSession;
};

// One row of a table of checks: a change to valid page texts and the message it must give.
template <typename TInput> struct TCheckCase
{
    const char *Name;
    std::function<void(TInput &)> Change;
    const char *Message; // "" when the texts pass
};

} // namespace

// ---- Board and corrugator -------------------------------------------------------------------

TEST_F(ParameterPagesTest, CardboardTextsOfTheDefaultsPassAndStoreTheSameValues)
{
    const TCardboardPageInput texts = CardboardPageTexts(FSession.Cardboard());
    EXPECT_EQ(texts.Price, QStringLiteral("12"));
    EXPECT_EQ(texts.CorrugatorWidth, QStringLiteral("1345"));
    EXPECT_EQ(texts.LayerCountIndex, 1);
    EXPECT_EQ(texts.FluteProfile, QStringLiteral("B"));
    EXPECT_EQ(texts.SheetFormats, QStringLiteral("1700, 1400"));

    const TCardboardPageResult result = CheckCardboardPage(texts);
    ASSERT_TRUE(result.Passed()) << result.Message.toStdString();
    EXPECT_TRUE(ApplyCardboardPage(result, FSession));
    EXPECT_TRUE(FSession.Modified());
    const TCardboardParameters &stored = FSession.Cardboard();
    EXPECT_DOUBLE_EQ(stored.PricePerSquareMeter, 12);
    EXPECT_DOUBLE_EQ(stored.ThicknessMm, 3);
    EXPECT_DOUBLE_EQ(stored.CorrugatorWidthMm, 1345);
    EXPECT_DOUBLE_EQ(stored.WastePercent, 1);
    EXPECT_EQ(stored.LayerCount, 3);
    EXPECT_EQ(stored.FluteProfile, QStringLiteral("B"));
    EXPECT_EQ(stored.SheetFormatsJson, QStringLiteral(R"(["1700","1400"])"));
}

TEST_F(ParameterPagesTest, CardboardChecksReportTheFirstFailure)
{
    using TCase = TCheckCase<TCardboardPageInput>;
    const TCase cases[] = {
        {"price negative", [](auto &t) { t.Price = "-1"; }, "Стоимость картона должна быть неотрицательным числом."},
        {"price empty", [](auto &t) { t.Price = " "; }, "Стоимость картона должна быть неотрицательным числом."},
        {"price and return bad",
         [](auto &t) {
             t.Price = "x";
             t.ReturnPrice = "x";
         },
         "Стоимость картона должна быть неотрицательным числом."},
        {"return negative", [](auto &t) { t.ReturnPrice = "-0.5"; },
         "Возвратная стоимость должна быть неотрицательным числом."},
        {"return above price", [](auto &t) { t.ReturnPrice = "12.01"; },
         "Возвратная стоимость не может быть выше стоимости картона."},
        {"return equal to price", [](auto &t) { t.ReturnPrice = "12"; }, ""},
        {"flute zero", [](auto &t) { t.FluteHeight = "0"; }, "Высота гофра должна быть больше 0 и не более 20 мм."},
        {"flute above 20", [](auto &t) { t.FluteHeight = "20.5"; },
         "Высота гофра должна быть больше 0 и не более 20 мм."},
        {"flute 20", [](auto &t) { t.FluteHeight = "20"; }, ""},
        {"web 99", [](auto &t) { t.CorrugatorWidth = "99"; }, "Ширина полотна должна быть от 100 до 10000 мм."},
        {"web 10001", [](auto &t) { t.CorrugatorWidth = "10001"; }, "Ширина полотна должна быть от 100 до 10000 мм."},
        {"web bounds", [](auto &t) { t.CorrugatorWidth = "100"; }, ""},
        {"reject 101", [](auto &t) { t.WastePercent = "101"; }, "Процент брака должен быть от 0 до 100."},
        {"reject negative and no profile",
         [](auto &t) {
             t.WastePercent = "-1";
             t.FluteProfile.clear();
         },
         "Процент брака должен быть от 0 до 100."},
        {"no profile", [](auto &t) { t.FluteProfile.clear(); }, "Выберите профиль гофры."},
        {"no formats", [](auto &t) { t.SheetFormats = "  "; }, "Укажите хотя бы один формат."},
        {"format too small", [](auto &t) { t.SheetFormats = "2100, 90"; },
         "Каждый формат должен быть целым числом от 100 до 10000 мм."},
        {"empty format part", [](auto &t) { t.SheetFormats = "2100,"; },
         "Каждый формат должен быть целым числом от 100 до 10000 мм."},
        {"fractional format", [](auto &t) { t.SheetFormats = "2100.5"; },
         "Каждый формат должен быть целым числом от 100 до 10000 мм."},
        {"format 10001", [](auto &t) { t.SheetFormats = "10001"; },
         "Каждый формат должен быть целым числом от 100 до 10000 мм."},
    };
    const TCardboardPageInput valid = CardboardPageTexts(FSession.Cardboard());
    for (const TCase &c : cases) {
        TCardboardPageInput texts = valid;
        c.Change(texts);
        const TCardboardPageResult result = CheckCardboardPage(texts);
        EXPECT_EQ(result.Message, QString::fromUtf8(c.Message)) << c.Name;
        // A failed check stores nothing.
        TQuorvikSession session;
        session.Cardboard().CorrugatorWidthMm = 777;
        EXPECT_EQ(ApplyCardboardPage(result, session), result.Passed()) << c.Name;
        EXPECT_EQ(session.Modified(), result.Passed()) << c.Name;
        EXPECT_EQ(session.Cardboard().CorrugatorWidthMm == 777, !result.Passed()) << c.Name;
    }
}

TEST_F(ParameterPagesTest, CardboardStoresTrimmedTextsAndTheChosenItems)
{
    TCardboardPageInput texts = CardboardPageTexts(FSession.Cardboard());
    texts.Price = " 14.5 ";
    texts.BoardGrade = "  Т-23 ";
    texts.LayerCountIndex = 4;
    texts.FluteProfile = "E";
    texts.FluteHeight = FluteProfileHeightText(texts.FluteProfile);
    texts.AutoSelectSheetFormat = true;
    texts.SheetFormats = "2100; 1700 , +1400";
    EXPECT_FALSE(texts.ChooseBoardGrade);
    texts.ChooseBoardGrade = true;
    {
        TLocaleGuard russian(QLocale::Russian);
        texts.Price = " 14,5 ";
        const TCardboardPageResult result = CheckCardboardPage(texts);
        ASSERT_TRUE(result.Passed()) << result.Message.toStdString();
        ASSERT_TRUE(ApplyCardboardPage(result, FSession));
    }
    const TCardboardParameters &stored = FSession.Cardboard();
    EXPECT_DOUBLE_EQ(stored.PricePerSquareMeter, 14.5);
    EXPECT_EQ(stored.BoardGrade, QStringLiteral("Т-23"));
    EXPECT_EQ(stored.LayerCount, 7);
    EXPECT_EQ(stored.FluteProfile, QStringLiteral("E"));
    EXPECT_DOUBLE_EQ(stored.ThicknessMm, 1.8);
    EXPECT_TRUE(stored.AutoSelectSheetFormat);
    EXPECT_TRUE(stored.ChooseBoardGrade);
    EXPECT_TRUE(CardboardPageTexts(stored).ChooseBoardGrade);
    EXPECT_EQ(stored.SheetFormatsJson, QStringLiteral(R"(["2100","1700","1400"])"));

    // Under a point locale the comma of the flute table is not a number.
    texts.Price = "14.5";
    EXPECT_EQ(CheckCardboardPage(texts).Message, QStringLiteral("Высота гофра должна быть больше 0 и не более 20 мм."));
}

TEST_F(ParameterPagesTest, CardboardComboItemsAndFluteHeights)
{
    EXPECT_EQ(LayerCountItems().value(2), QStringLiteral("4 — четырёхслойный"));
    EXPECT_EQ(FluteProfileItems().join(QString()), QStringLiteral("ABCEF"));
    const std::pair<int, int> layers[] = {{2, 0}, {3, 1}, {4, 2}, {5, 3}, {7, 4}, {6, 1}, {0, 1}};
    for (const auto &[count, index] : layers)
        EXPECT_EQ(LayerCountComboIndex(count), index) << count;
    const std::pair<int, int> indexes[] = {{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 7}, {-1, 3}, {5, 3}};
    for (const auto &[index, count] : indexes)
        EXPECT_EQ(LayerCountFromComboIndex(index), count) << index;

    const std::pair<const char *, const char *> heights[] = {{"A", "5"},    {"B", "3"}, {"C", "4"}, {"E", "1,8"},
                                                             {"F", "0,95"}, {"e", ""},  {"", ""}};
    for (const auto &[profile, height] : heights)
        EXPECT_EQ(FluteProfileHeightText(QString::fromUtf8(profile)), QString::fromUtf8(height)) << profile;
    EXPECT_EQ(FluteProfileComboIndex(QStringLiteral("F")), 4);
    EXPECT_EQ(FluteProfileComboIndex(QStringLiteral("BC")), 1);

    TCardboardParameters odd;
    odd.SheetFormatsJson = QStringLiteral("1700,1400");
    odd.LayerCount = 7;
    const TCardboardPageInput texts = CardboardPageTexts(odd);
    EXPECT_EQ(texts.SheetFormats, QString());
    EXPECT_EQ(texts.LayerCountIndex, 4);
    EXPECT_EQ(texts.FluteProfile, QStringLiteral("B"));
}

// ---- Standard search parameters -------------------------------------------------------------

TEST_F(ParameterPagesTest, StandardParametersChecksReportTheFirstFailure)
{
    using TCase = TCheckCase<TStandardParametersInput>;
    const char *variants = "Максимальное число вариантов должно быть от 1 до 10000.";
    const char *degradation = "Допустимое ухудшение критерия не может быть отрицательным.";
    const char *grouping = "Число вариантов группировки должно быть от 1 до 100.";
    const char *pallet = "Укажите код или размеры поддона.";
    const char *container = "Укажите хотя бы один контейнер.";
    const char *height = "Высота укладки с поддоном должна быть больше 150 мм.";
    const TCase cases[] = {
        {"variants 0", [](auto &t) { t.MaxVariants = "0"; }, variants},
        {"variants 10001", [](auto &t) { t.MaxVariants = "10001"; }, variants},
        {"variants fraction", [](auto &t) { t.MaxVariants = "2.5"; }, variants},
        {"variants first",
         [](auto &t) {
             t.MaxVariants = "";
             t.GroupingCount = "0";
         },
         variants},
        {"variants bounds",
         [](auto &t) {
             t.MaxVariants = "10000";
             t.GroupingCount = "100";
         },
         ""},
        {"degradation negative", [](auto &t) { t.AllowedDegradation = "-0.1"; }, degradation},
        {"degradation text", [](auto &t) { t.AllowedDegradation = "много"; }, degradation},
        {"degradation zero", [](auto &t) { t.AllowedDegradation = "0"; }, ""},
        {"grouping 101", [](auto &t) { t.GroupingCount = "101"; }, grouping},
        {"grouping 0", [](auto &t) { t.GroupingCount = "0"; }, grouping},
        {"pallet missing",
         [](auto &t) {
             t.OptimizePallet = true;
             t.PalletId = "  ";
         },
         pallet},
        {"pallet off",
         [](auto &t) {
             t.OptimizePallet = false;
             t.PalletId.clear();
         },
         ""},
        {"containers missing",
         [](auto &t) {
             t.OptimizeContainer = true;
             t.ContainerIds.clear();
         },
         container},
        {"pallet before containers",
         [](auto &t) {
             t.OptimizePallet = true;
             t.OptimizeContainer = true;
         },
         pallet},
        {"height 150", [](auto &t) { t.MaxPalletHeight = "150"; }, height},
        {"height text", [](auto &t) { t.MaxPalletHeight = "высоко"; }, height},
        {"height 150.5", [](auto &t) { t.MaxPalletHeight = "150.5"; }, ""},
    };
    const TStandardParametersInput valid = StandardParametersPageTexts(FSession.StandardParameters());
    for (const TCase &c : cases) {
        TStandardParametersInput texts = valid;
        c.Change(texts);
        EXPECT_EQ(CheckStandardParametersPage(texts).Message, QString::fromUtf8(c.Message)) << c.Name;
    }
}

TEST_F(ParameterPagesTest, StandardParametersStoreEverythingWhenAllPass)
{
    TStandardParametersInput texts = StandardParametersPageTexts(FSession.StandardParameters());
    EXPECT_EQ(texts.AllowedDegradation, QStringLiteral("15.4"));
    EXPECT_EQ(texts.MaxPalletHeight, QStringLiteral("1800"));
    EXPECT_EQ(texts.ContainerIds, QString());
    texts.MaxVariants = " 12 ";
    texts.OptimizePallet = true;
    texts.PalletId = " 1200 × 800 — плоский ГОСТ 9078-84 ";
    texts.OptimizeContainer = true;
    texts.ContainerIds = "№1: 2000 × 1200 × 2200 мм; №4: 5850 × 2300 × 2200 мм";
    texts.MaxPalletHeight = "1650";
    const TStandardParametersPageResult result = CheckStandardParametersPage(texts);
    ASSERT_TRUE(result.Passed()) << result.Message.toStdString();
    EXPECT_TRUE(ApplyStandardParametersPage(result, FSession));
    EXPECT_TRUE(FSession.Modified());

    const TStandardOptimizationParameters &stored = FSession.StandardParameters();
    EXPECT_EQ(stored.MaxBoxVariants, 12);
    EXPECT_DOUBLE_EQ(stored.AllowedCriterionDegradationPercent, 15.4);
    EXPECT_TRUE(stored.OptimizePallet);
    EXPECT_EQ(stored.PalletId, QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84"));
    EXPECT_DOUBLE_EQ(stored.MaxPalletHeightMm, 1650);
    EXPECT_TRUE(stored.OptimizeContainer);
    // Page texts made from the stored values show the same choice again.
    const TStandardParametersInput again = StandardParametersPageTexts(stored);
    EXPECT_EQ(again.PalletId, QStringLiteral("1200 × 800 — плоский ГОСТ 9078-84"));
    EXPECT_EQ(again.ContainerIds, QStringLiteral("№1: 2000 × 1200 × 2200 мм, №4: 5850 × 2300 × 2200 мм"));
}

TEST_F(ParameterPagesTest, StandardParametersCarryTheChoiceOfLayerPatterns)
{
    // On for a new task; the page shows it and stores what the check box holds.
    FSession.StartNewTask();
    TStandardParametersInput texts = StandardParametersPageTexts(FSession.StandardParameters());
    EXPECT_TRUE(texts.BestLayerPatterns);
    texts.BestLayerPatterns = false;
    ASSERT_TRUE(ApplyStandardParametersPage(CheckStandardParametersPage(texts), FSession));
    EXPECT_FALSE(FSession.StandardParameters().BestLayerPatterns);
    EXPECT_FALSE(StandardParametersPageTexts(FSession.StandardParameters()).BestLayerPatterns);
    texts.BestLayerPatterns = true;
    ASSERT_TRUE(ApplyStandardParametersPage(CheckStandardParametersPage(texts), FSession));
    EXPECT_TRUE(FSession.StandardParameters().BestLayerPatterns);
}

TEST_F(ParameterPagesTest, StandardParametersKeepTheSearchValuesWhenOnlyThePalletHeightFails)
{
    FSession.StandardParameters().PalletId = QStringLiteral("old pallet");
    TStandardParametersInput texts = StandardParametersPageTexts(FSession.StandardParameters());
    texts.MaxVariants = "7";
    texts.GroupingCount = "3";
    texts.PalletId = "1240 × 840";
    texts.OptimizeContainer = true;
    texts.ContainerIds = "№2: 2500 × 1900 × 2150 мм";
    texts.MaxPalletHeight = "150";
    const TStandardParametersPageResult rejected = CheckStandardParametersPage(texts);
    EXPECT_FALSE(ApplyStandardParametersPage(rejected, FSession));
    const TStandardOptimizationParameters &stored = FSession.StandardParameters();
    EXPECT_EQ(stored.MaxBoxVariants, 7);
    EXPECT_EQ(stored.GroupingVariantCount, 3);
    EXPECT_DOUBLE_EQ(stored.MaxPalletHeightMm, 150); // the rejected height was a number
    EXPECT_EQ(stored.PalletId, QStringLiteral("old pallet"));
    EXPECT_FALSE(stored.OptimizeContainer);
    EXPECT_EQ(stored.ContainerIdsJson, QStringLiteral("[]"));
    EXPECT_FALSE(FSession.Modified());

    texts.MaxPalletHeight = "?";
    texts.MaxVariants = "8";
    EXPECT_FALSE(ApplyStandardParametersPage(CheckStandardParametersPage(texts), FSession));
    EXPECT_EQ(stored.MaxBoxVariants, 8);
    EXPECT_DOUBLE_EQ(stored.MaxPalletHeightMm, 150);

    texts.MaxVariants = "0"; // an earlier failure stores nothing at all
    texts.MaxPalletHeight = "100";
    EXPECT_FALSE(ApplyStandardParametersPage(CheckStandardParametersPage(texts), FSession));
    EXPECT_EQ(stored.MaxBoxVariants, 8);
    EXPECT_DOUBLE_EQ(stored.MaxPalletHeightMm, 150);
}

// ---- Random search parameters ---------------------------------------------------------------

TEST_F(ParameterPagesTest, RandomParametersChecksReportTheFirstFailure)
{
    using TCase = TCheckCase<TRandomParametersInput>;
    const char *start = "Стартовый радиус должен быть больше нуля.";
    const char *finish = "Финишный радиус должен быть больше нуля.";
    const char *order = "Финишный радиус не может быть больше стартового.";
    const char *points = "Число точек поиска должно быть от 1 до 10000000.";
    const char *ratio = "Отношение длины к ширине должно быть неотрицательным; 0 означает произвольное.";
    const char *sides = "Предел сторон должен быть 0 (без предела) или не меньше 1.";
    const TCase cases[] = {
        {"start 0", [](auto &t) { t.StartRadius = "0"; }, start},
        {"start text", [](auto &t) { t.StartRadius = "far"; }, start},
        {"finish 0", [](auto &t) { t.FinishRadius = "0"; }, finish},
        {"finish above start", [](auto &t) { t.FinishRadius = "311.5"; }, order},
        {"finish equal to start", [](auto &t) { t.FinishRadius = "311"; }, ""},
        {"points 0", [](auto &t) { t.PointCount = "0"; }, points},
        {"points 10000001", [](auto &t) { t.PointCount = "10000001"; }, points},
        {"points 10000000", [](auto &t) { t.PointCount = "10000000"; }, ""},
        {"ratio negative", [](auto &t) { t.LengthWidthRatio = "-0.5"; }, ratio},
        {"ratio empty", [](auto &t) { t.LengthWidthRatio = ""; }, ratio},
        {"ratio 1.5", [](auto &t) { t.LengthWidthRatio = "1.5"; }, ""},
        {"side factor negative", [](auto &t) { t.MaxSideFactor = "-1.5"; }, sides},
        {"side factor below 1", [](auto &t) { t.MaxSideFactor = "0.99"; }, sides},
        {"side factor empty", [](auto &t) { t.MaxSideFactor = " "; }, sides},
        {"side factor text", [](auto &t) { t.MaxSideFactor = "1.5x"; }, sides},
        {"side factor 0", [](auto &t) { t.MaxSideFactor = "0"; }, ""},
        {"side factor 1", [](auto &t) { t.MaxSideFactor = "1"; }, ""},
        {"side factor 1.5", [](auto &t) { t.MaxSideFactor = " 1.5 "; }, ""},
        {"pallet missing", [](auto &t) { t.OptimizePallet = true; }, "Укажите код или размеры поддона."},
        {"containers missing", [](auto &t) { t.OptimizeContainer = true; }, "Укажите хотя бы один контейнер."},
        {"height 150", [](auto &t) { t.MaxPalletHeight = "150"; },
         "Высота укладки с поддоном должна быть больше 150 мм."},
    };
    // No source box is chosen: the page's values are checked without one (going on needs it, the
    // window asks for it then).
    ASSERT_EQ(FSession.SelectedStandardResult(), nullptr);
    const TRandomParametersInput valid = RandomParametersPageTexts(FSession);
    EXPECT_EQ(valid.StartRadius, QStringLiteral("311"));
    EXPECT_EQ(valid.PointCount, QStringLiteral("500"));
    for (const TCase &c : cases) {
        TRandomParametersInput texts = valid;
        c.Change(texts);
        EXPECT_EQ(CheckRandomParametersPage(texts).Message, QString::fromUtf8(c.Message)) << c.Name;
    }
}

TEST_F(ParameterPagesTest, RandomParametersStoreAllOrTheSearchValuesOnly)
{
    FSession.SetSelectedStandardResult(std::make_unique<TBoxResult>());
    FSession.SetModified(false);
    TRandomParametersInput texts = RandomParametersPageTexts(FSession);
    texts.StartRadius = "200";
    texts.FinishRadius = "2";
    texts.FixHeight = true;
    texts.OptimizeContainer = true;
    texts.ContainerIds = "№39: 13800 × 2600 × 2700 мм";
    texts.MaxPalletHeight = "120";
    EXPECT_FALSE(ApplyRandomParametersPage(CheckRandomParametersPage(texts), FSession));
    const TRandomSearchParameters &stored = FSession.RandomParameters();
    EXPECT_DOUBLE_EQ(stored.StartRadiusMm, 200);
    EXPECT_TRUE(stored.FixHeight);
    EXPECT_DOUBLE_EQ(stored.MaxPalletHeightMm, 120);
    EXPECT_FALSE(stored.OptimizeContainer);
    EXPECT_FALSE(FSession.Modified());

    texts.MaxPalletHeight = "1900";
    texts.PalletId = " 1200x1000 ";
    EXPECT_TRUE(ApplyRandomParametersPage(CheckRandomParametersPage(texts), FSession));
    EXPECT_DOUBLE_EQ(stored.FinishRadiusMm, 2);
    EXPECT_DOUBLE_EQ(stored.MaxPalletHeightMm, 1900);
    EXPECT_EQ(stored.PalletId, QStringLiteral("1200x1000"));
    EXPECT_TRUE(stored.OptimizeContainer);
    EXPECT_EQ(stored.ContainerIdsJson.count(QStringLiteral("13800")), 1);
    EXPECT_TRUE(FSession.Modified());
    EXPECT_EQ(RandomParametersPageTexts(FSession).PalletId, QStringLiteral("1200 × 1000 — плоский ГОСТ 9078-84"));
}

TEST_F(ParameterPagesTest, RandomParametersShowAndStoreThePlantSizes)
{
    // A stored project without them shows no limit; a new task the limits it starts with.
    TRandomParametersInput texts = RandomParametersPageTexts(FSession);
    EXPECT_EQ(texts.MaxSideFactor, QStringLiteral("0"));
    EXPECT_FALSE(texts.BlankWithinSheetFormat);
    FSession.StartNewTask();
    texts = RandomParametersPageTexts(FSession);
    EXPECT_EQ(texts.MaxSideFactor, QStringLiteral("1.5"));
    EXPECT_TRUE(texts.BlankWithinSheetFormat);

    texts.MaxSideFactor = "2.25";
    texts.BlankWithinSheetFormat = false;
    ASSERT_TRUE(ApplyRandomParametersPage(CheckRandomParametersPage(texts), FSession));
    EXPECT_EQ(FSession.RandomParameters().MaxSideFactor, 2.25);
    EXPECT_FALSE(FSession.RandomParameters().BlankWithinSheetFormat);

    // A refused factor stores nothing of the search values.
    texts.MaxSideFactor = "0.5";
    texts.BlankWithinSheetFormat = true;
    EXPECT_FALSE(ApplyRandomParametersPage(CheckRandomParametersPage(texts), FSession));
    EXPECT_EQ(FSession.RandomParameters().MaxSideFactor, 2.25);
    EXPECT_FALSE(FSession.RandomParameters().BlankWithinSheetFormat);

    // Under a decimal-comma language the factor is shown and read with its comma.
    const QuorvikTest::TLocaleGuard russian(QLocale::Russian);
    FSession.RandomParameters().MaxSideFactor = 1.5;
    texts = RandomParametersPageTexts(FSession);
    EXPECT_EQ(texts.MaxSideFactor, QStringLiteral("1,5"));
    texts.MaxSideFactor = "1,75";
    ASSERT_TRUE(ApplyRandomParametersPage(CheckRandomParametersPage(texts), FSession));
    EXPECT_EQ(FSession.RandomParameters().MaxSideFactor, 1.75);
}

// The option of the number fields, for one test.
class TAnyDecimalMark
{
public:
    explicit TAnyDecimalMark(bool On) { SetAnyDecimalMark(On); }
    ~TAnyDecimalMark() { SetAnyDecimalMark(false); }
    TAnyDecimalMark(const TAnyDecimalMark &) = delete;
    TAnyDecimalMark &operator=(const TAnyDecimalMark &) = delete;
};

TEST_F(ParameterPagesTest, NumberFieldsTakeEitherDecimalMarkOnlyWithTheOption)
{
    // A field of each page, typed as people type: with the option off only the interface
    // language's mark; with it on either mark and blanks between groups of three digits.
    struct TField
    {
        const char *Name;
        std::function<QString(const QString &)> Check; // the message for the typed text
        std::function<double()> Stored;
    };
    auto random = [this](std::function<void(TRandomParametersInput &)> Type) {
        TRandomParametersInput texts = RandomParametersPageTexts(FSession);
        Type(texts);
        const TRandomParametersPageResult result = CheckRandomParametersPage(texts);
        ApplyRandomParametersPage(result, FSession);
        return result.Message;
    };
    auto standard = [this](std::function<void(TStandardParametersInput &)> Type) {
        TStandardParametersInput texts = StandardParametersPageTexts(FSession.StandardParameters());
        Type(texts);
        const TStandardParametersPageResult result = CheckStandardParametersPage(texts);
        ApplyStandardParametersPage(result, FSession);
        return result.Message;
    };
    const TField fields[] = {
        {"start radius", [&](const QString &T) { return random([&](auto &t) { t.StartRadius = T; }); },
         [this] { return FSession.RandomParameters().StartRadiusMm; }},
        {"pallet height", [&](const QString &T) { return random([&](auto &t) { t.MaxPalletHeight = T; }); },
         [this] { return FSession.RandomParameters().MaxPalletHeightMm; }},
        {"allowed degradation", [&](const QString &T) { return standard([&](auto &t) { t.AllowedDegradation = T; }); },
         [this] { return FSession.StandardParameters().AllowedCriterionDegradationPercent; }},
        {"board price",
         [this](const QString &T) {
             TCardboardPageInput texts = CardboardPageTexts(FSession.Cardboard());
             texts.Price = T;
             const TCardboardPageResult result = CheckCardboardPage(texts);
             ApplyCardboardPage(result, FSession);
             return result.Message;
         },
         [this] { return FSession.Cardboard().PricePerSquareMeter; }},
    };
    struct TInput
    {
        const char16_t *Typed;
        double Value;
        bool Russian; // taken with the option off under Russian settings
        bool English; // and under English settings
    };
    const TInput inputs[] = {
        {u"1212,5", 1212.5, true, false},
        {u"1212.5", 1212.5, false, true},
        {u"1 212,5", 1212.5, false, false},
        {u"1 212.5", 1212.5, false, false},
    };
    for (const bool on : {false, true}) {
        const TAnyDecimalMark option(on);
        for (const QLocale::Language language : {QLocale::Russian, QLocale::English}) {
            const QuorvikTest::TLocaleGuard locale(language);
            for (const TField &field : fields) {
                for (const TInput &input : inputs) {
                    FSession.Reset();
                    const QString typed = QString::fromUtf16(input.Typed);
                    const bool taken = on || (language == QLocale::Russian ? input.Russian : input.English);
                    const std::string where = std::string(field.Name) + (on ? " on " : " off ") + typed.toStdString();
                    EXPECT_EQ(field.Check(typed).isEmpty(), taken) << where << ' ' << language;
                    if (taken) {
                        EXPECT_DOUBLE_EQ(field.Stored(), input.Value) << where;
                    }
                }
            }
            // Whole numbers take group blanks only with the option.
            EXPECT_EQ(random([](auto &t) { t.PointCount = QStringLiteral("1 000"); }).isEmpty(), on);
            TCardboardPageInput board = CardboardPageTexts(FSession.Cardboard());
            board.SheetFormats = QStringLiteral("2 100; 1 700");
            EXPECT_EQ(CheckCardboardPage(board).Passed(), on);
        }
    }
}

TEST_F(ParameterPagesTest, BothPagesCheckTheShippingCostsAndTheTransportSizes)
{
    const char *palletCost = "В поле «Стоимость перевозки поддона» должно быть число не меньше 0.";
    const char *containerCost = "В поле «Стоимость перевозки контейнера» должно быть число не меньше 0.";
    struct TCase
    {
        const char *Name;
        bool OptimizePallet;
        const char *PalletId;
        bool OptimizeContainer;
        const char *Containers;
        const char *PalletCost;
        const char *ContainerCost;
        const char *Message; // "" when the texts pass
    };
    const TCase cases[] = {
        {"costs given", true, "1200 × 800", true, "№4; 2400 × 1600 × 2000", "1250.5", "0", ""},
        {"empty costs count as 0", false, "", false, "", "", " ", ""},
        {"negative pallet cost", false, "", false, "", "-1", "5", palletCost},
        {"container cost no number", false, "", false, "", "5", "дорого", containerCost},
        {"pallet that cannot be read", true, "EUR", false, "", "0", "0",
         "Не удаётся прочитать размеры поддона «EUR». Укажите поддон из списка или его длину и ширину в мм."},
        {"container that cannot be read", false, "", true, "№4; большой", "0", "0",
         "Не удаётся прочитать размеры контейнеров: «большой». Укажите контейнер из списка или внутренние размеры "
         "Д × Ш × В в мм."},
    };
    FSession.SetSelectedStandardResult(std::make_unique<TBoxResult>());
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TStandardParametersInput standard = StandardParametersPageTexts(FSession.StandardParameters());
        TRandomParametersInput random = RandomParametersPageTexts(FSession);
        EXPECT_EQ(standard.PalletShippingCost, QStringLiteral("0"));
        EXPECT_EQ(random.ContainerShippingCost, QStringLiteral("0"));
        const auto change = [&c](auto &Texts) {
            Texts.OptimizePallet = c.OptimizePallet;
            Texts.PalletId = QString::fromUtf8(c.PalletId);
            Texts.OptimizeContainer = c.OptimizeContainer;
            Texts.ContainerIds = QString::fromUtf8(c.Containers);
            Texts.PalletShippingCost = QString::fromUtf8(c.PalletCost);
            Texts.ContainerShippingCost = QString::fromUtf8(c.ContainerCost);
        };
        change(standard);
        change(random);
        EXPECT_EQ(CheckStandardParametersPage(standard).Message, QString::fromUtf8(c.Message));
        EXPECT_EQ(CheckRandomParametersPage(random).Message, QString::fromUtf8(c.Message));
    }

    // The costs are stored with the search values and shown again.
    TStandardParametersInput standard = StandardParametersPageTexts(FSession.StandardParameters());
    standard.PalletShippingCost = "1250.5";
    standard.ContainerShippingCost = "90000";
    ASSERT_TRUE(ApplyStandardParametersPage(CheckStandardParametersPage(standard), FSession));
    EXPECT_DOUBLE_EQ(FSession.StandardParameters().PalletShippingCost, 1250.5);
    EXPECT_DOUBLE_EQ(FSession.StandardParameters().ContainerShippingCost, 90000);
    EXPECT_EQ(StandardParametersPageTexts(FSession.StandardParameters()).PalletShippingCost, QStringLiteral("1250.5"));
    TRandomParametersInput random = RandomParametersPageTexts(FSession);
    random.PalletShippingCost = "7";
    ASSERT_TRUE(ApplyRandomParametersPage(CheckRandomParametersPage(random), FSession));
    EXPECT_DOUBLE_EQ(FSession.RandomParameters().PalletShippingCost, 7);
    EXPECT_DOUBLE_EQ(FSession.StandardParameters().PalletShippingCost, 1250.5) << "each search has its own";
}

TEST_F(ParameterPagesTest, BothPagesRefuseAPalletThatLeavesNoRoomUnderTheHeight)
{
    const auto refused = [](const char *Pallet, const char *Deck, const char *Height) {
        return QStringLiteral("Поддон «%1» высотой %2 мм не ниже макс. высоты с поддоном %3 мм: на него не встанет ни "
                              "один ящик. Укажите высоту поддона меньше или увеличьте макс. высоту с поддоном.")
            .arg(QString::fromUtf8(Pallet), QString::fromUtf8(Deck), QString::fromUtf8(Height));
    };
    struct TCase
    {
        const char *Name;
        bool OptimizePallet;
        const char *PalletId;
        const char *MaxPalletHeight;
        QString Message; // empty when the texts pass
    };
    const TCase cases[] = {
        {"deck above the height", true, " 1200 x 800 x 2000 ", "1800", refused("1200 x 800 x 2000", "2000", "1800")},
        {"deck at the height", true, "1200 × 800 × 1800", "1800", refused("1200 × 800 × 1800", "1800", "1800")},
        {"deck just below", true, "1200 × 800 × 1799.5", "1800", QString()},
        {"higher limit", true, "1200 x 800 x 2000", "2100", QString()},
        {"list entry with its standard's number", true, "1200 × 800 — плоский ГОСТ 9078-84", "200", QString()},
        {"pallet loading off", false, "1200 x 800 x 2000", "1800", QString()},
    };
    FSession.SetSelectedStandardResult(std::make_unique<TBoxResult>());
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TStandardParametersInput standard = StandardParametersPageTexts(FSession.StandardParameters());
        TRandomParametersInput random = RandomParametersPageTexts(FSession);
        const auto change = [&c](auto &Texts) {
            Texts.OptimizePallet = c.OptimizePallet;
            Texts.PalletId = QString::fromUtf8(c.PalletId);
            Texts.MaxPalletHeight = QString::fromUtf8(c.MaxPalletHeight);
        };
        change(standard);
        change(random);
        EXPECT_EQ(CheckStandardParametersPage(standard).Message, c.Message);
        EXPECT_EQ(CheckRandomParametersPage(random).Message, c.Message);
    }

    // Refused, the page keeps its search values and the height, but not the pallet.
    FSession.SetModified(false);
    TStandardParametersInput texts = StandardParametersPageTexts(FSession.StandardParameters());
    texts.MaxVariants = "9";
    texts.OptimizePallet = true;
    texts.PalletId = "1200 x 800 x 2000";
    texts.MaxPalletHeight = "1800";
    EXPECT_FALSE(ApplyStandardParametersPage(CheckStandardParametersPage(texts), FSession));
    const TStandardOptimizationParameters &stored = FSession.StandardParameters();
    EXPECT_EQ(stored.MaxBoxVariants, 9);
    EXPECT_DOUBLE_EQ(stored.MaxPalletHeightMm, 1800);
    EXPECT_NE(stored.PalletId, QStringLiteral("1200 x 800 x 2000"));
    EXPECT_FALSE(FSession.Modified());
}

TEST_F(ParameterPagesTest, BothPagesStoreAndShowTheLoadingGroupAlike)
{
    const auto shown = [](const TTransportInput &Texts) {
        return std::make_tuple(Texts.OptimizePallet, Texts.PalletId, Texts.MaxPalletHeight, Texts.OptimizeContainer,
                               Texts.ContainerIds, Texts.PalletShippingCost, Texts.ContainerShippingCost);
    };
    const auto stored = [](const TTransportSettings &Settings) {
        return std::make_tuple(Settings.OptimizePallet, Settings.PalletId, Settings.MaxPalletHeightMm,
                               Settings.OptimizeContainer, Settings.ContainerIdsJson, Settings.PalletShippingCost,
                               Settings.ContainerShippingCost);
    };
    TTransportInput typed;
    typed.OptimizePallet = true;
    typed.PalletId = " 1200x1000 ";
    typed.MaxPalletHeight = " 1650.5 ";
    typed.OptimizeContainer = true;
    typed.ContainerIds = "№4; 2400 × 1600 × 2000";
    typed.PalletShippingCost = "1250.5";
    typed.ContainerShippingCost = " 90000 ";

    FSession.SetSelectedStandardResult(std::make_unique<TBoxResult>());
    TStandardParametersInput standard = StandardParametersPageTexts(FSession.StandardParameters());
    TRandomParametersInput random = RandomParametersPageTexts(FSession);
    static_cast<TTransportInput &>(standard) = typed;
    static_cast<TTransportInput &>(random) = typed;
    ASSERT_TRUE(ApplyStandardParametersPage(CheckStandardParametersPage(standard), FSession));
    ASSERT_TRUE(ApplyRandomParametersPage(CheckRandomParametersPage(random), FSession));

    EXPECT_EQ(stored(FSession.StandardParameters()), stored(FSession.RandomParameters()));
    EXPECT_EQ(stored(FSession.RandomParameters()),
              std::make_tuple(true, QStringLiteral("1200x1000"), 1650.5, true,
                              QStringLiteral(R"(["\u21164","2400 \u00D7 1600 \u00D7 2000"])"), 1250.5, 90000.0));
    const TTransportInput expected = [] {
        TTransportInput texts;
        texts.OptimizePallet = true;
        texts.PalletId = "1200 × 1000 — плоский ГОСТ 9078-84";
        texts.MaxPalletHeight = "1650.5";
        texts.OptimizeContainer = true;
        texts.ContainerIds = "№4, 2400 × 1600 × 2000";
        texts.PalletShippingCost = "1250.5";
        texts.ContainerShippingCost = "90000";
        return texts;
    }();
    EXPECT_EQ(shown(StandardParametersPageTexts(FSession.StandardParameters())), shown(expected));
    EXPECT_EQ(shown(RandomParametersPageTexts(FSession)), shown(expected));
}

TEST_F(ParameterPagesTest, BothPagesKeepAStoredPalletWithItsDeckWhenItsShownEntryIsLeftAsIs)
{
    FSession.SetSelectedStandardResult(std::make_unique<TBoxResult>());
    for (TTransportSettings *settings : {static_cast<TTransportSettings *>(&FSession.StandardParameters()),
                                         static_cast<TTransportSettings *>(&FSession.RandomParameters())}) {
        settings->OptimizePallet = true;
        settings->PalletId = "1200 × 800 × 144";
    }
    const TStandardParametersInput standard = StandardParametersPageTexts(FSession.StandardParameters());
    const TRandomParametersInput random = RandomParametersPageTexts(FSession);
    ASSERT_EQ(standard.PalletId, "1200 × 800 — плоский ГОСТ 9078-84");
    ASSERT_EQ(random.PalletId, standard.PalletId);
    ASSERT_TRUE(ApplyStandardParametersPage(CheckStandardParametersPage(standard), FSession));
    ASSERT_TRUE(ApplyRandomParametersPage(CheckRandomParametersPage(random), FSession));
    EXPECT_EQ(FSession.StandardParameters().PalletId, "1200 × 800 × 144");
    EXPECT_EQ(FSession.RandomParameters().PalletId, "1200 × 800 × 144");

    // A pallet the user picks is stored as picked.
    TStandardParametersInput picked = StandardParametersPageTexts(FSession.StandardParameters());
    picked.PalletId = "1200 × 1000 — плоский ГОСТ 9078-84";
    ASSERT_TRUE(ApplyStandardParametersPage(CheckStandardParametersPage(picked), FSession));
    EXPECT_EQ(FSession.StandardParameters().PalletId, "1200 × 1000 — плоский ГОСТ 9078-84");
}

TEST_F(ParameterPagesTest, BothPagesRefusePalletTextsThatReadAsNonsense)
{
    const auto sides = [](const char *Pallet, const char *Length, const char *Width) {
        return QStringLiteral("Поддон «%1» размером %2 × %3 мм: длина и ширина поддона должны быть от 100 до 5000 мм.")
            .arg(QString::fromUtf8(Pallet), QString::fromUtf8(Length), QString::fromUtf8(Width));
    };
    const auto deck = [](const char *Pallet, const char *Deck) {
        return QStringLiteral(
                   "Поддон «%1» высотой %2 мм не ниже макс. высоты с поддоном 1800 мм: на него не встанет ни "
                   "один ящик. Укажите высоту поддона меньше или увеличьте макс. высоту с поддоном.")
            .arg(QString::fromUtf8(Pallet), QString::fromUtf8(Deck));
    };
    const QString height = QStringLiteral("Высота укладки с поддоном должна быть больше 150 мм.");
    struct TCase
    {
        const char *PalletId;
        const char *MaxPalletHeight;
        QString Message; // empty when the texts pass
    };
    const TCase cases[] = {
        {"1200 × 800 × 1e308", "1800", deck("1200 × 800 × 1e308", "1E308")}, // once a deck of 1 mm
        {"1200 × 800 × 1e999", "1800", deck("1200 × 800 × 1e999", "INF")},
        {"1200 × 800 × 1e2", "1800", QString()},
        {"50 × 800", "1800", sides("50 × 800", "50", "800")},
        {"1200 × 99", "1800", sides("1200 × 99", "1200", "99")},
        {"8672 × 6316", "1800", sides("8672 × 6316", "8672", "6316")},
        {"5000 × 100", "1800", QString()},
        {"1200 × 800", "1e999", height},
        {"1200 × 800", "inf", height},
        {"1200 × 800", "100000", QString()},
    };
    FSession.SetSelectedStandardResult(std::make_unique<TBoxResult>());
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.PalletId << " up to " << c.MaxPalletHeight);
        TStandardParametersInput standard = StandardParametersPageTexts(FSession.StandardParameters());
        TRandomParametersInput random = RandomParametersPageTexts(FSession);
        const auto change = [&c](auto &Texts) {
            Texts.OptimizePallet = true;
            Texts.PalletId = QString::fromUtf8(c.PalletId);
            Texts.MaxPalletHeight = QString::fromUtf8(c.MaxPalletHeight);
        };
        change(standard);
        change(random);
        EXPECT_EQ(CheckStandardParametersPage(standard).Message, c.Message);
        EXPECT_EQ(CheckRandomParametersPage(random).Message, c.Message);
    }

    // A height that is no finite number is not stored, as any other text that is no number.
    TStandardParametersInput texts = StandardParametersPageTexts(FSession.StandardParameters());
    texts.MaxPalletHeight = "1e999";
    const TStandardParametersPageResult checks = CheckStandardParametersPage(texts);
    EXPECT_EQ(checks.Message, height);
    EXPECT_FALSE(checks.StorePalletHeight);
}

TEST_F(ParameterPagesTest, TheDeckLabelNeverWritesOutAHugeDeck)
{
    struct TCase
    {
        const char *PalletId;
        const char *Label;
    };
    const TCase cases[] = {
        {"1200 × 800", "Высота поддона: 150 мм"},
        {"1200 × 800 × 144,5", "Высота поддона: 144.5 мм"},
        {"1200 × 800 × 100000", "Высота поддона: 100000 мм"},
        {"1200 × 800 × 100000000000000000000", "Высота поддона: больше 100000 мм"},
        {"1200 × 800 × 1e308", "Высота поддона: больше 100000 мм"},
        {"1200 × 800 × 1e999", "Высота поддона: больше 100000 мм"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(PalletDeckLabelText(QString::fromUtf8(c.PalletId)), QString::fromUtf8(c.Label)) << c.PalletId;
}
