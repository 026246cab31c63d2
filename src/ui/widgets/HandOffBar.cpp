#include "ui/widgets/HandOffBar.h"

#include "output/HandOff.h"
#include "ui/widgets/PageControls.h"

#include <QPushButton>

namespace Quorvik {

namespace {

constexpr int BarWidth = 500;
constexpr int BarHeight = 74;
constexpr int BarRight = 26; // the bar ends this far from the page's right edge

QPushButton *NewBarButton(QWidget *Bar, const char *Prefix, const char *Name, const QString &Caption,
                          const QRect &Place)
{
    return NewButton(Bar, (QByteArray("F") + Prefix + Name).constData(), Caption, Place);
}

} // namespace

THandOffBar::THandOffBar(QWidget *Page, const char *Prefix) : QWidget(Page)
{
    setObjectName(QStringLiteral("F") + QString::fromLatin1(Prefix) + QStringLiteral("HandOffBar"));
    resize(BarWidth, BarHeight);
    FReportButton = NewBarButton(this, Prefix, "ReportButton", QStringLiteral("Отчет"), QRect(192, 0, 110, 34));
    FGravantelButton =
        NewBarButton(this, Prefix, "GravantelButton", QStringLiteral("Укладка на поддон"), QRect(314, 0, 186, 34));
    FLoadButton =
        NewBarButton(this, Prefix, "LoadButton", QStringLiteral("Максимальная нагрузка"), QRect(0, 40, 166, 34));
    FOrderCostButton = NewBarButton(this, Prefix, "OrderCostButton", QStringLiteral("Рассчитать стоимость заказа"),
                                    QRect(176, 40, 210, 34));
    FTechCardButton = NewBarButton(this, Prefix, "TechCardButton", QStringLiteral("Техкарта"), QRect(396, 40, 104, 34));

    connect(FReportButton, &QPushButton::clicked, this, &THandOffBar::ReportClicked);
    connect(FGravantelButton, &QPushButton::clicked, this, &THandOffBar::PalletLoadingClicked);
    for (const TProgramButton &program : ProgramButtons()) {
        program.Button->setProperty("tag", program.Kind);
        const int kind = program.Kind;
        connect(program.Button, &QPushButton::clicked, this, [this, kind] { emit SiblingClicked(kind); });
    }
}

std::array<THandOffBar::TProgramButton, 3> THandOffBar::ProgramButtons() const
{
    return {{{FLoadButton, spLoadCalculator}, {FOrderCostButton, spOrderCost}, {FTechCardButton, spTechCard}}};
}

void THandOffBar::LayoutBar(int PageWidth)
{
    move(PageWidth - BarRight - BarWidth, 10);
}

void THandOffBar::UpdateSiblingButtons(bool HasBox)
{
    for (const TProgramButton &program : ProgramButtons()) {
        QString path;
        const bool found = LocateSiblingProgram(program.Kind, path);
        program.Button->setEnabled(HasBox && found);
    }
}

bool THandOffBar::UpdatePalletLoadingButton(bool HasBox)
{
    QString program;
    const bool available = LocatePalletLoadingProgram(program);
    FGravantelButton->setEnabled(HasBox && available);
    return available;
}

} // namespace Quorvik
