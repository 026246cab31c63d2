#include "ui/dialogs/OrganizationDialog.h"

#include "model/Localization.h"
#include "ui/dialogs/DialogControls.h"
#include "ui/dialogs/ModalDialogs.h"
#include "ui/widgets/LocalizationWidgets.h"

#include <QDialog>
#include <QLineEdit>

namespace Quorvik {

bool EditOrganizationDialog(TOrganizationSnapshot &Value, QWidget *Owner)
{
    QDialog dialog(DialogOwner(Owner));
    SetUpDialog(dialog, "TOrganizationDialog", QStringLiteral("Организация"), QSize(650, 165), 10);
    QLineEdit *name = AddLabeledEdit(&dialog, QStringLiteral("Название"), Value.Name, 20, 18, 610);
    name->setObjectName(QStringLiteral("FNameEdit"));
    AddSaveCancelButtons(dialog, &dialog, QRect(410, 110, 105, 34), QRect(525, 110, 105, 34));
    TranslateControlTree(&dialog);
    if (RunModalDialog(dialog) != QDialog::Accepted)
        return false;

    const QString text = name->text().trimmed();
    if (text.isEmpty())
        throw EEditDialogError(Translate(QStringLiteral("Введите название организации.")));
    Value.Name = text;
    Value.IsProducer = false;
    return true;
}

} // namespace Quorvik
