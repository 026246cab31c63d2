#pragma once
// The buttons of a result page that hand its box on: the report, the pallet loading program, and
// the load calculator, order cost and tech card programs. The standard result page and the final
// page carry one bar each.

#include <QWidget>
#include <array>

class QPushButton;

namespace Quorvik {

class THandOffBar : public QWidget
{
    Q_OBJECT
public:
    // The buttons are named "F" + Prefix + "ReportButton", "…GravantelButton", "…LoadButton",
    // "…OrderCostButton" and "…TechCardButton"; the last three carry their program's kind as "tag".
    THandOffBar(QWidget *Page, const char *Prefix);

    // Places the bar at the top right of a page PageWidth wide: report and pallet loading on the
    // first row, the three programs on the second.
    void LayoutBar(int PageWidth);
    // The three program buttons are enabled where there is a box and their program is installed.
    void UpdateSiblingButtons(bool HasBox);
    // The pallet loading button is enabled where there is a box and the program is installed;
    // returns whether it is installed.
    bool UpdatePalletLoadingButton(bool HasBox);

    QPushButton *ReportButton() const { return FReportButton; }

signals:
    void ReportClicked();
    void PalletLoadingClicked();
    // Kind is spLoadCalculator, spOrderCost or spTechCard.
    void SiblingClicked(int Kind);

private:
    struct TProgramButton
    {
        QPushButton *Button;
        int Kind;
    };
    std::array<TProgramButton, 3> ProgramButtons() const;

    QPushButton *FReportButton = nullptr;
    QPushButton *FGravantelButton = nullptr;
    QPushButton *FLoadButton = nullptr;
    QPushButton *FOrderCostButton = nullptr;
    QPushButton *FTechCardButton = nullptr;
};

} // namespace Quorvik
