// quorvik: the wizard window.
//
//   quorvik [PROJECT]                 opens PROJECT at start
//   quorvik --demo PROJECT            opens PROJECT only when no automatic save exists yet, so that
//                                     the task of the last run is never replaced by the demo; the
//                                     task is an unsaved copy, and saving asks for a file name
//   quorvik --screenshot STEP FILE [--size WxH] [--view 3d] [PROJECT]
//                                     draws wizard step STEP (1-12) into the PNG FILE and exits;
//                                     --view 3d shows its diagrams as solid pictures

#include "model/NumberFormat.h"
#include "search/PatternSettings.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/widgets/Resources.h"
#include "ui/widgets/SplashForm.h"
#include "ui/wizard/MainForm.h"
#include "ui/wizard/Screenshot.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <memory>

namespace {

struct TCommandLine
{
    QString Project;
    bool DemoOnly = false;
    int ScreenshotStep = 0;
    QString ScreenshotFile;
    QSize ScreenshotSize;
    bool ScreenshotSolid = false;
    QString Error;
};

TCommandLine ReadCommandLine(const QStringList &Arguments)
{
    TCommandLine line;
    for (qsizetype i = 1; i < Arguments.size(); ++i) {
        const QString &argument = Arguments.at(i);
        if (argument == QStringLiteral("--demo")) {
            line.DemoOnly = true;
        } else if (argument == QStringLiteral("--screenshot") && i + 2 < Arguments.size()) {
            bool ok = false;
            line.ScreenshotStep = Arguments.at(i + 1).toInt(&ok);
            if (!ok || line.ScreenshotStep < 1)
                line.Error = QStringLiteral("--screenshot: the step must be a number from 1 to 12");
            line.ScreenshotFile = Arguments.at(i + 2);
            i += 2;
        } else if (argument == QStringLiteral("--size") && i + 1 < Arguments.size()) {
            const QStringList parts = Arguments.at(++i).split(QLatin1Char('x'));
            if (parts.size() == 2)
                line.ScreenshotSize = QSize(parts.at(0).toInt(), parts.at(1).toInt());
            if (!line.ScreenshotSize.isValid() || line.ScreenshotSize.isEmpty())
                line.Error = QStringLiteral("--size: give the window size as WIDTHxHEIGHT");
        } else if (argument == QStringLiteral("--view") && i + 1 < Arguments.size()) {
            line.ScreenshotSolid = Arguments.at(++i) == QStringLiteral("3d");
            if (!line.ScreenshotSolid && Arguments.at(i) != QStringLiteral("flat"))
                line.Error = QStringLiteral("--view: give flat or 3d");
        } else if (argument.startsWith(QLatin1Char('-'))) {
            // Options of Qt itself (-platform, -style) are taken by QApplication.
        } else if (line.Project.isEmpty()) {
            line.Project = argument;
        }
    }
    return line;
}

int TakeScreenshot(Quorvik::TMainForm &Window, const TCommandLine &Line)
{
    QTextStream errors(stderr);
    // Nothing waits for a click: messages are printed and questions answered No.
    Quorvik::SetMessageBoxHook([&errors](Quorvik::EMessageKind, const QString &Text) {
        errors << Text << Qt::endl;
        return false;
    });
    if (!Line.Project.isEmpty())
        Window.OpenProjectFile(Line.Project);
    const QString error = Quorvik::SaveStepScreenshot(Window, Line.ScreenshotStep, Line.ScreenshotFile,
                                                      Line.ScreenshotSize, Line.ScreenshotSolid);
    if (!error.isEmpty()) {
        errors << error << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    Quorvik::InitQuorvikResources();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velinor Quorvik"));
    Quorvik::UseInvariantCNumbers();
    Quorvik::ApplyLayerPatternSettings();

    const TCommandLine line = ReadCommandLine(QApplication::arguments());
    if (!line.Error.isEmpty()) {
        QTextStream(stderr) << line.Error << Qt::endl;
        return 2;
    }

    if (line.ScreenshotStep > 0) {
        Quorvik::TMainForm window;
        return TakeScreenshot(window, line);
    }

    auto splash = std::make_unique<Quorvik::TSplashForm>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    // Read before the window starts: the window writes the automatic save itself.
    const bool hadAutosave = QFileInfo::exists(Quorvik::TMainForm::AutosavePath());
    Quorvik::TMainForm window;
    splash.reset();
    window.show();

    if (line.DemoOnly) {
        if (!line.Project.isEmpty() && !hadAutosave)
            window.OpenProjectCopy(line.Project);
    } else if (!line.Project.isEmpty()) {
        window.OpenProjectFile(line.Project);
    }

    return QApplication::exec();
}
