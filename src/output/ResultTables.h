#pragma once
// The result lists that the window, the command line and the reports show: the groups of the
// standard search, the products of a group and the comparison of the standard and the improved
// box. Each list is made of columns described once (key, caption, unit, how each output writes
// its numbers, and the getter of the value), and each output builds the same list into cell
// texts: the pages through a table model (ResultTableModel.h), the command line as a text table,
// the reports as HTML.
//
// A new column of box results or products is one descriptor in ResultTables.cpp and its key in
// the lists that show it there; its caption needs a line in lang/English.lng.

#include "geometry/LayerPatterns.h"
#include "model/Models.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace Quorvik {

// ---- Cell texts shared by the lists and the pages ---------------------------------------------

// The caption of a group: the standard's name without a tail " — …изд.…" that repeats the item
// count (Latin letters of the tail folded to lower case; Cyrillic ones compared as they stand).
QString DisplayStandardName(const QString &StandardName);

// The number of product ids in the result's snapshot, read as JSON; 0 when it is not an object
// with "productIds".
int CountGroupProducts(const TBoxResult *Result);

// The products of the group in the written order of its ids: the first session product carrying
// each id; ids without a product are skipped.
std::vector<TProductSnapshot *> GroupProducts(const TQuorvikSession &Session, const TBoxResult *Result);

// The first session product with the id, or null.
TProductSnapshot *FindSessionProduct(const TQuorvikSession &Session, int Id);
// The standard result at the index of the session's list, or null.
TBoxResult *FindStandardResult(const TQuorvikSession &Session, int Index);

// The caption of a product in the icon view of a list: "№12 Name" and its size on a second line.
QString ProductIconCaption(const TProductSnapshot &Product);

// The difference and relative difference cells of a numeric comparison row: improved − standard
// with its sign ("0" for none), and the same in per cent of the standard value ("0.00" when the
// standard value is about 0).
struct TDifferenceCells
{
    QString Difference;
    QString Relative;
};
TDifferenceCells ComparisonDifference(double ImprovedValue, double StandardValue);

// Items per layer, layers, items in the box and orientation of a product in a box.
struct TLayoutFigures
{
    int PlaneCount = 0;
    int Layers = 0;
    int Count = 0;
    QString Orientation;
};
TLayoutFigures LayoutFigures(const TProductSnapshot *Product, const TBoxResult *Box, ELayerPatterns Patterns);

// ---- Columns ----------------------------------------------------------------------------------

// Who writes the list: the window's pages (texts in the interface language), the command line
// and the reports (the program's own Russian, as the reports are Russian documents).
enum class ETableOutput { Window, CommandLine, Report };
inline constexpr std::size_t TableOutputCount = 3;

// What a getter gives for a cell: nothing (the pseudo result has no box), a text, or numbers:
// one, or the three of a size.
struct TCellValue
{
    enum class EKind { None, Text, Numbers };
    EKind Kind = EKind::None;
    QString Text;
    std::vector<double> Numbers;

    static TCellValue Nothing() { return {}; }
    static TCellValue OfText(const QString &Text) { return {EKind::Text, Text, {}}; }
    static TCellValue OfNumber(double Value) { return {EKind::Numbers, QString(), {Value}}; }
    static TCellValue OfSize(double Length, double Width, double Height)
    {
        return {EKind::Numbers, QString(), {Length, Width, Height}};
    }
};

// How one output writes the cells of a column: the number format (a FormatPictureLocal picture
// such as "0.0000", or a FormatMessage format with %d and %g, such as "%g × %g × %g"), and the text
// of a cell without a value.
struct TCellFormat
{
    QString Format;
    QString Missing;
};

// Some columns belong to a way of finding boxes: a list shows them only when a box of it was found
// with the pallet (or the container) loading, with the warehouse's rules of a loaded pallet
// (UsesWarehouseRules in TransportTexts.h), with the strength of the boxes checked, or with the
// board grade chosen by the search.
enum class EColumnScope { Always, Pallet, Container, PalletRules, Strength, BoardGrade };

// The scopes some box of a list was found with.
struct TColumnScopes
{
    bool Pallet = false;
    bool Container = false;
    bool PalletRules = false;
    bool Strength = false;
    bool BoardGrade = false;
    bool Shows(EColumnScope Scope) const;
    void Add(const TBoxResult *Box); // a null box adds nothing
};

template <typename TRow> struct TTableColumn
{
    QString Key;
    QString Caption;
    QString Unit; // after the caption and a comma in the heading; may be empty
    std::array<TCellFormat, TableOutputCount> Formats;
    TCellValue (*Value)(const TRow &Row) = nullptr;
    EColumnScope Scope = EColumnScope::Always;
    // The unit of the numbers where the lists' heading leaves it out (the cost, in the currency of
    // the board price); the exported lists add it to the heading.
    QString ValueUnit = QString();
    // A number below it is marked as a warning (the safety margin of a box below 1); 0: none.
    double WarnBelow = 0;

    QString Heading() const { return Unit.isEmpty() ? Caption : Caption + QStringLiteral(", ") + Unit; }
    // The heading a list shows (its own caption, or Heading()) with the unit of the numbers.
    QString ExportHeading(const QString &Shown) const
    {
        return ValueUnit.isEmpty() ? Shown : Shown + QStringLiteral(", ") + ValueUnit;
    }
};

// The text of a value as an output writes it with the format. Several numbers written with a picture
// (one per product of a group) are joined by " / "; one that is not a number (a product without the
// figure) is "—".
QString CellText(const TCellValue &Value, const TCellFormat &Format);
// Whether any number of the value is below Threshold (never for a threshold of 0).
bool WarnsBelow(const TCellValue &Value, double Threshold);
// The picture a single number is shown with in that format, for the exports that keep numbers as
// numbers ("0.00"; "0" for a whole number written with %d); empty for a size or a text.
QString NumberPicture(const TCellFormat &Format);

// A box result as a row of a list, or as one side of a comparison.
struct TBoxRow
{
    const TBoxResult *Result = nullptr;
    int Number = 0; // from 1, in the order of the list
    const TQuorvikSession *Session = nullptr;
    const TProductSnapshot *Product = nullptr; // the product chosen on the page, for the fill
};

// A product of a group with the box it is packed in (none for the pseudo result), and in the
// improvement report the improved box beside it.
struct TProductRow
{
    const TProductSnapshot *Product = nullptr;
    const TBoxResult *Box = nullptr;
    ELayerPatterns Patterns = ELayerPatterns::lpLegacy;
    const TBoxResult *Improved = nullptr;
    const TQuorvikSession *Session = nullptr; // for the board of the box's outer sizes
};

// ---- Built lists ------------------------------------------------------------------------------

// One row as an output writes it. Key names the record for the window: the index of the result
// in the session's list, or the product's id. Image is the product picture (type − 1, -1 for
// none), IconCaption the caption of the row in the icon view. Values are the cells' values as the
// getters give them (a list sorts and exports by them); a cell without one (a text made by the
// list itself, a figure out of the box's scope) has none. Pictures are those the numbers of the
// cells are shown with (NumberPicture), for the exports.
struct TTableRow
{
    QStringList Cells;
    std::vector<TCellValue> Values;
    QStringList Pictures;
    int Key = -1;
    int Image = -1;
    QString IconCaption;
    // The cells that hold the best value of a comparison row (shown marked); none in other lists.
    QList<int> BestCells;
    // The cells whose figure warns (a box that will not hold its stack): shown in red.
    QList<int> WarningCells;
};

// Title names the list in an exported file (a sheet of a workbook); ExportHeadings are the
// headings with the units of the numbers (the list's own where they carry them already).
struct TTable
{
    QString Title;
    QStringList Headings;
    QStringList ExportHeadings;
    QList<int> Widths; // the window's column widths
    std::vector<TTableRow> Rows;
};

// The lists. Each gives the headings even without rows.
// The groups of the standard search: the search page, the command line and the report's overview.
TTable StandardSearchTable(const TQuorvikSession &Session, ETableOutput Output);
// The groups on the standard result page and on the improvement page.
TTable ResultGroupsTable(const TQuorvikSession &Session);
TTable ImprovementGroupsTable(const TQuorvikSession &Session);
// The products of Group with their counts in Box (none: "—"), as the page of List shows them (the
// improvement page without size and mass).
enum class EGroupProductsList { StandardResult, Improvement, FinalResult };
TTable GroupProductsTable(const TQuorvikSession &Session, EGroupProductsList List, const TBoxResult *Group,
                          const TBoxResult *Box);
// The products of a result in the unification report, with their layout in its box.
TTable ReportGroupProductsTable(const TQuorvikSession &Session, const TBoxResult &Result);
// The products of the improved group in the improvement report, with their counts in both boxes:
// those the improved box names, or the standard box's when it names none.
TTable ReportImprovementProductsTable(const TQuorvikSession &Session, const TBoxResult &Standard,
                                      const TBoxResult &Improved);
// The standard box against the improved one: one row per figure; without both boxes the headings
// only. The window's rows have the differences and the fill of the box by Product (chosen on the
// page; none: "—").
TTable ComparisonTable(const TQuorvikSession &Session, const TBoxResult *Standard, const TBoxResult *Improved,
                       ETableOutput Output, const TProductSnapshot *Product = nullptr);

// The strength of the boxes of a result for the report: one row per product with the box's
// compression strength, the factor of the conditions, the permitted load, the load on a bottom box,
// the margin and the limit that set the layers. No rows unless the strength was checked.
TTable ReportStrengthTable(const TQuorvikSession &Session, const TBoxResult &Result);

// A column of the box results by its key, for lists built elsewhere (BoxComparison.h).
const TTableColumn<TBoxRow> &BoxResultColumn(const char *Key);

// The whole table as lines of cells, the headings first (the command line's table printer).
std::vector<QStringList> TableLines(const TTable &Table);

} // namespace Quorvik
