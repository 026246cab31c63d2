#include "GradeChoice.h"

#include "BoxMass.h"
#include "model/BoardGrammage.h"
#include "model/Localization.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorvik {

namespace {

bool Known(double Value)
{
    return Value > 0 && std::isfinite(Value);
}

// The board page's board with the figures of a grade where it gives them.
TBoardVariant GradeVariant(const TPreparedBoxBlank &Blank, const TTransportOptions &Transport,
                           const TCardboardParameters &Cardboard, const TBoardGrade &Grade)
{
    TBoardVariant variant{Grade.Grade, Blank, Transport};
    const double thickness = Known(Grade.ThicknessMm) ? Grade.ThicknessMm : Cardboard.ThicknessMm;
    variant.Blank.PricePerSquareMeter = Grade.PricePerSquareMeter;
    variant.Blank.ThicknessMm = thickness;
    TTransportOptions &options = variant.Transport;
    options.ThicknessMm = thickness;
    if (Known(Grade.GrammageGm2))
        options.GrammageGm2 = Grade.GrammageGm2;
    else if (Grade.Layers > 0 && !Known(Cardboard.GrammageGm2))
        options.GrammageGm2 = DefaultGrammageGm2(Grade.Layers);
    TPalletRules &rules = options.Pallet.Rules;
    rules.StrengthFactor = options.StorageFactor;
    rules.EctKnPerM = Grade.EctKnPerM;
    rules.ThicknessMm = thickness;
    options.Strength = EStrengthCheck::Checked;
    return variant;
}

} // namespace

TBoardChoice MakeBoardChoice(const TPreparedBoxBlank &Blank, const TTransportOptions &Transport,
                             const TCardboardParameters &Cardboard, const std::vector<TBoardGrade> &Grades)
{
    TBoardChoice choice;
    const auto own = [&] { choice.Variants.push_back(TBoardVariant{QString(), Blank, Transport}); };
    if (!Cardboard.ChooseBoardGrade || !Transport.OptimizePallet || !Known(Transport.StorageFactor)) {
        own();
        return choice;
    }
    std::vector<const TBoardGrade *> priced;
    for (const TBoardGrade &grade : Grades) {
        if (!Known(grade.PricePerSquareMeter))
            continue;
        if (!Known(grade.EctKnPerM)) {
            choice.Notes << TranslateFormat(QStringLiteral("Марка «%s» не подбирается: для неё не задан ECT."),
                                            {grade.Grade});
            continue;
        }
        priced.push_back(&grade);
    }
    if (priced.empty()) {
        choice.Notes << Translate(QStringLiteral("Марка картона не подбирается: в списке марок нет марки с ценой и "
                                                 "ECT. Расчёт ведётся по марке и цене страницы картона."));
        own();
        return choice;
    }
    std::stable_sort(priced.begin(), priced.end(), [](const TBoardGrade *A, const TBoardGrade *B) {
        return A->PricePerSquareMeter < B->PricePerSquareMeter;
    });
    choice.Choosing = true;
    for (const TBoardGrade *grade : priced)
        choice.Variants.push_back(GradeVariant(Blank, Transport, Cardboard, *grade));
    return choice;
}

TBoardChoice SessionBoardChoice(const TQuorvikSession &Session, const TTransportOptions &Transport)
{
    const TPreparedBoxBlank blank = PrepareBoxBlank(Session.BoxType(), Session.Cardboard());
    const bool asked = Session.Cardboard().ChooseBoardGrade && Transport.OptimizePallet;
    return MakeBoardChoice(blank, Transport, Session.Cardboard(),
                           asked ? LoadBoardGrades() : std::vector<TBoardGrade>());
}

std::vector<TSizeBoard> EvaluateSizeBoards(const TBoardChoice &Choice, double L, double W, double H)
{
    std::vector<TSizeBoard> boards;
    boards.reserve(Choice.Variants.size());
    for (const TBoardVariant &variant : Choice.Variants) {
        TSizeBoard board;
        board.Blank = CalculateBoxBlank(variant.Blank, L, W, H);
        if (board.Blank.Cost > 0)
            board.Transport = EvaluateBoxTransport(variant.Transport, L, W, H);
        boards.push_back(board);
    }
    return boards;
}

TStackCheck CheckStack(const TBoardVariant &Variant, const TSizeBoard &Board, const TStackProduct &Product, double L,
                       double W, double H)
{
    TStackCheck check;
    check.BoxesPerPallet = std::numeric_limits<qint64>::max();
    if (!Product.Product)
        return check;
    const TTransportOptions &options = Variant.Transport;
    const double mass =
        BoxGrossMassKg(*Product.Product, Product.ItemsPerBox, L, W, H, Board.Blank.BlankAreaM2, options.GrammageGm2);
    if (!Known(mass))
        return check;
    const TPalletLoad load = CalculatePalletLoad(options.Pallet, Board.Transport.OuterBox, 1, mass);
    check.Holds = load.LimitedBy != EPalletLimit::Strength;
    check.BoxesPerPallet = load.BoxesPerPallet;
    return check;
}

bool CarriesNoBoxAbove(const TBoardChoice &Choice, const std::vector<TSizeBoard> &Boards, std::size_t V,
                       const std::vector<TStackProduct> &Products, double L, double W, double H)
{
    if (V >= Boards.size() || V >= Choice.Variants.size())
        return false;
    const TTransportOptions &options = Choice.Variants[V].Transport;
    if (!options.OptimizePallet || options.Strength != EStrengthCheck::Checked)
        return false;
    for (const TStackProduct &product : Products) {
        const TStackCheck check = CheckStack(Choice.Variants[V], Boards[V], product, L, W, H);
        if (!check.Holds && check.BoxesPerPallet == 0)
            return true;
    }
    return false;
}

int ChooseSizeBoard(const TBoardChoice &Choice, const std::vector<TSizeBoard> &Boards,
                    const std::vector<TStackProduct> &Products, double L, double W, double H)
{
    if (!Choice.Choosing)
        return !Boards.empty() && Boards.front().Usable() ? 0 : -1;
    int fallback = -1;
    qint64 fallbackBoxes = -1;
    for (std::size_t v = 0; v < Boards.size() && v < Choice.Variants.size(); ++v) {
        if (!Boards[v].Usable())
            continue;
        bool holds = true;
        qint64 fewest = std::numeric_limits<qint64>::max();
        for (const TStackProduct &product : Products) {
            const TStackCheck check = CheckStack(Choice.Variants[v], Boards[v], product, L, W, H);
            holds = holds && check.Holds;
            fewest = std::min(fewest, check.BoxesPerPallet);
        }
        if (holds)
            return static_cast<int>(v);
        if (fewest > fallbackBoxes) {
            fallback = static_cast<int>(v);
            fallbackBoxes = fewest;
        }
    }
    return fallback;
}

} // namespace Quorvik
