#include "ui/wizard/Screenshot.h"
#include "ui/widgets/SceneViewControls.h"

#include "model/Localization.h"
#include "model/QuorvikError.h"
#include "search/LayoutSnapshot.h"
#include "search/RandomSearch.h"
#include "ui/pages/RandomSearchPage.h"
#include "ui/pages/StandardSearchPage.h"
#include "ui/wizard/MainForm.h"

#include <QApplication>
#include <QPixmap>

namespace Quorvik {

namespace {

void SettleWindow()
{
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

// The first group of the standard result that has a box: the one the random search improves.
const TBoxResult *FirstBoxGroup(TQuorvikSession &Session)
{
    for (const auto &result : Session.StandardResults())
        if (!IsNoSuitableBoxResult(result.get()))
            return result.get();
    return nullptr;
}

} // namespace

QString SaveStepScreenshot(TMainForm &Window, int StepNumber, const QString &FileName, QSize Size, bool SolidViews)
{
    if (StepNumber < 1 || StepNumber > WizardStepCount)
        return QStringLiteral("The step must be a number from 1 to %1.").arg(WizardStepCount);
    const auto step = TQuorvikWizardStep(StepNumber - 1);
    TQuorvikSession &session = Window.Session();

    if (Size.isValid())
        Window.resize(Size.expandedTo(Window.minimumSize()));
    Window.show();
    SettleWindow();

    if (step >= wsStandardSearch && session.StandardResults().empty()) {
        // A task the search refuses (no products chosen, no standard) has no picture of its results.
        try {
            Window.FindPage<TStandardSearchPage>()->RunStandardSearch();
        } catch (const std::exception &Error) {
            return QStringLiteral("The standard search cannot run: %1").arg(ErrorText(Error));
        }
    }
    if (step >= wsRandomParameters && !session.SelectedStandardResult()) {
        const TBoxResult *source = FirstBoxGroup(session);
        if (!source)
            return QStringLiteral("The standard search found no box to improve.");
        session.SetSelectedStandardResult(source->Clone());
    }
    if (step >= wsRandomSearch && !session.ImprovedResult()) {
        // A fixed seed: the same task gives the same picture.
        Window.SetRandomSearchSource(SeededUniformIntegers(7));
        Window.FindPage<TRandomSearchPage>()->RunRandomSearch();
    }

    session.SetCurrentStep(step);
    Window.ShowCurrentStep();
    if (SolidViews)
        for (TSceneViewControls *controls : Window.findChildren<TSceneViewControls *>())
            controls->SetSolid(true);
    SettleWindow();
    if (!Window.grab().save(FileName, "PNG"))
        return QStringLiteral("Cannot write %1.").arg(FileName);
    return QString();
}

} // namespace Quorvik
