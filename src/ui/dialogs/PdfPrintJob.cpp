#include "ui/dialogs/PdfPrintJob.h"

#include "model/Localization.h"
#include "output/PdfPrinter.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/dialogs/ModalDialogs.h"

#include <QProgressDialog>

namespace Quorvik {

void RunPdfPrint(QWidget *Parent, TPdfPrintJob &Job)
{
    // No range: the bar shows that work goes on, as the browser tells nothing of its progress.
    QProgressDialog box(Translate(QStringLiteral("Формирование PDF...")), Translate(QStringLiteral("Отмена")), 0, 0,
                        Parent);
    box.setObjectName(QStringLiteral("FPdfPrintProgress"));
    box.setWindowTitle(ApplicationTitle());
    box.setAutoClose(false);
    box.setAutoReset(false);
    QObject::connect(&Job, &TPdfPrintJob::Finished, &box, &QDialog::accept);
    Job.Start();
    // The box ends accepted when the print has finished; any other end is the user stopping it.
    if (!Job.IsFinished() && RunModalDialog(box) != QDialog::Accepted)
        Job.Cancel();
    Job.WaitForFinished();
}

} // namespace Quorvik
