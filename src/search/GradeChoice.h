#pragma once
// The board a search makes its boxes of. With the choice of the grade on the board page, the
// pallet loading optimised and the strength of the boxes checked, every box size is tried with
// each grade of the user's list that has a price, cheapest first, and a box keeps the cheapest
// grade that holds its stack: the strength of the box (of that grade's ECT and thickness) does
// not cut the layers the height and the mass of the pallet allow. Where no grade holds it, the
// box gets the grade that loads the most boxes, and its pallet shows the cut as the strength
// check shows it. Otherwise the board page's grade and price are the one board tried, as before.

#include "BoardGrades.h"
#include "BoxEconomics.h"
#include "BoxTransport.h"
#include "model/Models.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace Quorvik {

// One board a box may be made of: its blank's figures and the loads it is counted with.
struct TBoardVariant
{
    QString Grade; // empty: the board page's board
    TPreparedBoxBlank Blank;
    TTransportOptions Transport;
};

struct TBoardChoice
{
    bool Choosing = false;               // the grade is chosen among Variants
    std::vector<TBoardVariant> Variants; // cheapest first; never empty
    QStringList Notes;                   // translated: the grades left out and why
};

// The boards to try for the blank and the loads of the board page: the grades of Grades with a
// price and an ECT, cheapest first (a grade without an ECT is left out with a note), each with its
// own thickness and grammage where it gives them, else those of the board page. Without the
// choice, the pallet loading or the strength check, or without a grade to try (with a note),
// the board page's own board alone.
TBoardChoice MakeBoardChoice(const TPreparedBoxBlank &Blank, const TTransportOptions &Transport,
                             const TCardboardParameters &Cardboard, const std::vector<TBoardGrade> &Grades);
// The same with the user's grade list (LoadBoardGrades), read only when the grade is chosen.
TBoardChoice SessionBoardChoice(const TQuorvikSession &Session, const TTransportOptions &Transport);

// One board for one box size: its blank and its loads (those only for a blank that can be made).
struct TSizeBoard
{
    TBoxBlank Blank;
    TBoxTransport Transport;
    bool Usable() const { return Blank.Cost > 0 && Transport.Usable; }
    // The box's cost with its shares of the pallet and the container.
    double BoxCost() const { return Blank.Cost + Transport.CostPerBox; }
};

// Every board of the choice for the box of inner sizes L × W × H (L ≥ W), in the choice's order.
std::vector<TSizeBoard> EvaluateSizeBoards(const TBoardChoice &Choice, double L, double W, double H);

// A product in the box with its items.
struct TStackProduct
{
    const TProductSnapshot *Product = nullptr;
    int ItemsPerBox = 0;
};

// The boxes a pallet takes of the box of Board filled with Product, and whether its stack holds:
// the strength does not cut the layers. A box whose mass is not known holds.
struct TStackCheck
{
    bool Holds = true;
    qint64 BoxesPerPallet = 0;
};
TStackCheck CheckStack(const TBoardVariant &Variant, const TSizeBoard &Board, const TStackProduct &Product, double L,
                       double W, double H);

// Whether the strength of the boxes is checked and the box of board V (L × W × H) cannot carry even
// one box above it filled with one of the products: such a box is not used.
bool CarriesNoBoxAbove(const TBoardChoice &Choice, const std::vector<TSizeBoard> &Boards, std::size_t V,
                       const std::vector<TStackProduct> &Products, double L, double W, double H);

// The board of the box L × W × H for the products: without the choice the one board, with it the
// first usable board whose stack holds for every product, and where none holds, the usable one
// that loads the most boxes of the product it loads fewest of (the cheapest of equals). -1 when
// no board is usable.
int ChooseSizeBoard(const TBoardChoice &Choice, const std::vector<TSizeBoard> &Boards,
                    const std::vector<TStackProduct> &Products, double L, double W, double H);

} // namespace Quorvik
