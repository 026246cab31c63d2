// quorvik-cli show PROJECT: the content of a project file as a short report.

#include "CliCommand.h"

#include "model/Models.h"
#include "model/NumberFormat.h"
#include "model/ProjectIO.h"

namespace Quorvik {
namespace {

QString Size(double L, double W, double H)
{
    return FormatGeneralLocal(L) + QStringLiteral(" × ") + FormatGeneralLocal(W) + QStringLiteral(" × ") +
           FormatGeneralLocal(H);
}

void PrintResult(QTextStream &out, const QString &Caption, const TBoxResult *Result)
{
    if (!Result)
        return;
    out << Caption << ": " << Result->StandardName << " (" << Result->Id << "), "
        << Size(Result->LengthMm, Result->WidthMm, Result->HeightMm) << " мм, изделий " << Result->ItemCount
        << ", стоимость " << FormatPictureLocal(Result->Cost, QStringLiteral("0.00")) << ", критерий "
        << FormatPictureLocal(Result->GroupCriterion, QStringLiteral("0.####")) << '\n';
}

int RunShow(const QStringList &Args)
{
    if (Args.size() != 1) {
        CliErr() << "Usage: quorvik-cli show PROJECT\n";
        return 2;
    }
    TQuorvikSession session;
    try {
        LoadProjectFile(session, Args.first());
    } catch (const EQuorvikError &error) {
        CliErr() << error.Message() << '\n';
        return 1;
    }

    QTextStream &out = CliOut();
    out << "Проект: " << Args.first() << '\n';
    out << "Шаг: " << (session.CurrentStep() + 1) << " из " << WizardStepCount << " — "
        << WizardStepTitle(session.CurrentStep()) << '\n';
    out << "Организация: " << (session.Organization() ? session.Organization()->Name : QStringLiteral("не выбрана"))
        << '\n';
    out << "Изделия (" << session.Products().size() << "):\n";
    for (const auto &product : session.Products())
        out << "  " << product->Code << "  " << product->Name << "  [" << ProductTypeName(product->ProductType) << "] "
            << ProductDimensionText(product.get()) << '\n';
    out << "ГОСТы (" << session.Standards().size() << "):\n";
    for (const auto &standard : session.Standards())
        out << "  " << standard->Gost << "  " << standard->Name << " (размеров: " << standard->SizeCount << ")\n";
    out << "Тип ящика: "
        << (session.BoxType() ? session.BoxType()->Code + QStringLiteral(" ") + session.BoxType()->Name
                              : QStringLiteral("не выбран"))
        << '\n';
    const TCardboardParameters &board = session.Cardboard();
    out << "Картон: профиль " << board.FluteProfile << ", слоёв " << board.LayerCount << ", высота гофра "
        << FormatGeneralLocal(board.ThicknessMm) << " мм, " << FormatGeneralLocal(board.PricePerSquareMeter)
        << " $/м², брак " << FormatGeneralLocal(board.WastePercent) << " %, полотно "
        << FormatGeneralLocal(board.CorrugatorWidthMm) << " мм\n";
    out << "Результатов стандартного поиска: " << session.StandardResults().size() << '\n';
    PrintResult(out, QStringLiteral("Выбранный стандартный ящик"), session.SelectedStandardResult());
    PrintResult(out, QStringLiteral("Улучшенный ящик"), session.ImprovedResult());
    out.flush();
    return 0;
}

const TCliCommandRegistration registration("show", "show PROJECT             the content of a project file", RunShow);

} // namespace
} // namespace Quorvik
