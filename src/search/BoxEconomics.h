#pragma once
// The economic yardstick of both searches: the flat blank of a box of the chosen construction,
// its area and cost, the product's own limits on the box, the item count, and the criterion
// (cost of the box per item; smaller is better everywhere).
//
// Box dimensions L, W, H are inner millimetres with L ≥ W, ordered by the caller. Nothing here
// throws: missing or bad data gives a zero blank, a zero cost or an invalid evaluation.
//
// The searches call these for every product in every candidate box, so the blank formulas of
// the box type and the products of a group can be prepared once per search (TPreparedBoxBlank,
// TGroupBoxEvaluator); the session-taking forms prepare and evaluate in one call.

#include "BoxTransport.h"
#include "geometry/ProductLayout.h"
#include "model/Models.h"

#include <QString>
#include <memory>
#include <vector>

namespace Quorvik {

// ---- Blank formulas ------------------------------------------------------------------------

// One blank formula "k0|k1|k2|k3|k4" (at least five numbers written with "."; later ones are
// ignored): blank dimension = k0·L + k1·W + k2·H + k3·T + k4, T the flute height.
struct TBlankFormula
{
    bool Valid = false;
    double K[5] = {0, 0, 0, 0, 0};
};

// Reads a formula text; an invalid text (fewer than five parts, a part that is no number)
// gives Valid false.
TBlankFormula ParseBlankFormula(const QString &FormulaText);
// Value of a prepared formula; 0 for an invalid one.
double EvaluateBlankFormula(const TBlankFormula &Formula, double L, double W, double H, double T);
// Value of a formula text; 0 when the text is not a valid formula.
double EvaluateBlankFormula(const QString &FormulaText, double L, double W, double H, double T);

// ---- Blank and cost -----------------------------------------------------------------------

// The blank of one box and the cost of making it.
struct TBoxBlank
{
    double BlankLengthMm = 0; // along the corrugator's running direction
    double BlankWidthMm = 0;  // across the corrugator web
    double BlankAreaM2 = 0;
    double Cost = 0; // 0 marks a box that cannot be made (the searches skip it)
};

// The box type's two blank formulas ("length" and "width" of CoefficientsJson) and the board
// figures the cost reads, taken once so that a search does not re-read the JSON per box.
struct TPreparedBoxBlank
{
    TBlankFormula LengthFormula; // both invalid when there is no box type or no usable JSON
    TBlankFormula WidthFormula;
    double ThicknessMm = 0;
    double PricePerSquareMeter = 0;
    double ReturnPricePerSquareMeter = 0;
    double WastePercent = 0;
    double CorrugatorWidthMm = 0;
};

// BoxType may be null (then every box gets the default blank of a regular slotted box).
TPreparedBoxBlank PrepareBoxBlank(const TBoxTypeSnapshot *BoxType, const TCardboardParameters &Cardboard);

// Blank and cost of the box L × W × H. When a formula is missing or gives a length or width
// not above 0, both dimensions fall back to the regular slotted box: 2·(L + W) + 40 by H + W.
TBoxBlank CalculateBoxBlank(const TPreparedBoxBlank &Prepared, double L, double W, double H);
// The same for the session's box type and cardboard.
TBoxBlank CalculateBoxBlank(const TQuorvikSession &Session, double L, double W, double H);

// Cost of one blank of AreaM2 and BlankWidthMm on a web of CorrugatorWidthMm: board with the
// reject allowance, plus the blank's share of the trim strip left at the web's edge (charged at
// the price less the return value of the waste). 0 when the blank cannot be made.
double CalculateBlankCost(double AreaM2, double BlankWidthMm, double PricePerSquareMeter,
                          double ReturnPricePerSquareMeter, double WastePercent, double CorrugatorWidthMm);

// ---- Product limits and item count ----------------------------------------------------------

// Whether the box keeps within the product's own limits: bulk goods only the mass of the filled box;
// every other type the box dimensions, volume (dm³) and blank length. Boundaries fit.
bool FitsProductLimits(const TProductSnapshot &Product, double L, double W, double H, double VolumeDm3,
                       double BlankLengthMm);
// The dimension, volume and blank-length limits alone (the bulk mass limit is not looked at).
bool FitsProductDimensionLimits(const TProductSnapshot &Product, double L, double W, double H, double VolumeDm3,
                                double BlankLengthMm);

// Items of the product in the box L × W × H by its layout; 0 when it does not fit or breaks a
// limit the layout checks (item limits, multiplicity, gaps, weight).
int CountProductItems(const TProductSnapshot *Product, double L, double W, double H,
                      ELayerPatterns Patterns = ELayerPatterns::lpLegacy);
// The same for a product's layout record prepared once (ToLayoutProduct): the searches count
// every product in every candidate box, so they convert each product only once.
int CountProductItems(const TLayoutProduct &Product, double L, double W, double H);

// ---- Criterion ------------------------------------------------------------------------------

// One product in one candidate box of the standard search. Never filled: Valid false.
struct TProductBoxMetric
{
    bool Valid = false;
    int ItemCount = 0;
    double Criterion = 0; // cost of the box per item
};

// The metric of a product in a candidate box whose blank (with Cost > 0) is known.
// Layout is Product's prepared layout record. TransportCostPerBox, the pallet and container cost
// shares of one box (BoxTransport.h), is added to the box cost before it is shared by the items.
TProductBoxMetric EvaluateProductBoxMetric(const TProductSnapshot &Product, const TLayoutProduct &Layout, double L,
                                           double W, double H, const TBoxBlank &Blank, double TransportCostPerBox = 0);

// Normalised weights of the products in the standard search, one per product in list order.
// Matched[i] tells whether product i had a valid metric in some candidate. Raw weight: the
// ImportanceWeight (negative counts 0); unmatched products weigh 0; when the raw weights of the
// matched products add up to nothing, each matched product weighs alike. The weights of the
// matched products then add up to 1.
std::vector<double> StandardSearchWeights(const TOwningList<TProductSnapshot> &Products,
                                          const std::vector<bool> &Matched);

// A box of any size judged for the products of the group of a standard result (random search).
struct TGroupBoxEvaluation
{
    bool Valid = false;
    double Criterion = 0;
    int ItemCount = 0;
    double Cost = 0;        // kept even when a later check makes the box invalid
    double BlankAreaM2 = 0; // likewise
    QString BoardGrade;     // the grade chosen for the box; empty: the board page's board
};

struct TBoardChoice;

// Prepared once per random search: the blank formulas, the weight sum over all products of the
// session, the group's products (session order) found from the source's product ids, and the
// pallet and container loading the criterion takes in (none by default).
// Holds pointers into the session's product list: the session must not change while it is used.
class TGroupBoxEvaluator
{
public:
    // Source may be null (every evaluation is then invalid).
    TGroupBoxEvaluator(const TQuorvikSession &Session, const TBoxResult *Source,
                       TTransportOptions Transport = TTransportOptions());
    TGroupBoxEvaluation Evaluate(double L, double W, double H) const;
    // The pallet and container figures of the box for the group's products; empty figures without
    // pallet or container loading.
    TTransportFigures TransportFigures(double L, double W, double H) const;
    // Whether the box loads the pallet and a container as far as their loading is optimised.
    bool IsTransportable(double L, double W, double H) const;

private:
    bool FUsable = false; // a source and a box type exist
    // The boards a box may be made of (GradeChoice.h): the board page's alone unless the grade is
    // chosen.
    std::shared_ptr<const TBoardChoice> FChoice;
    double FWeightSum = 0;      // divisor of every product's share
    bool FEqualWeights = false; // the weight sum equals the number of products: each weighs 1
    std::vector<const TProductSnapshot *> FGroup;
    std::vector<TLayoutProduct> FGroupLayouts; // FGroup's layout records, in the same order
};

// The evaluation of one box in one call (prepares and evaluates), with the pallet and container
// loading of the session's random-search parameters; invalid when their pallet or containers
// cannot be read.
TGroupBoxEvaluation EvaluateGroupBox(const TQuorvikSession &Session, const TBoxResult *Source, double L, double W,
                                     double H);

} // namespace Quorvik
