#include "ui/dialogs/FileDialogs.h"

#include "model/Localization.h"
#include "ui/dialogs/MessageBoxes.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace Quorvik {

namespace {

TFileDialogHook &Hook()
{
    static TFileDialogHook hook;
    return hook;
}

// The name with the default extension, by the dialog's rule: only a name without any dot gets it.
QString WithDefaultExtension(const QString &Name, const QString &DefaultExtension)
{
    if (Name.isEmpty() || DefaultExtension.isEmpty() || QFileInfo(Name).fileName().contains(QLatin1Char('.')))
        return Name;
    return Name + QLatin1Char('.') + DefaultExtension;
}

// Shows why a file cannot be saved where it was named, when its folder does not exist.
bool FolderOfFileExists(QWidget *Parent, const QString &FileName)
{
    const QFileInfo folder(QFileInfo(FileName).absolutePath());
    if (folder.isDir())
        return true;
    ShowError(Parent, TranslateFormat(QStringLiteral("Папка «%s» не существует. Выберите существующую папку."),
                                      {QDir::toNativeSeparators(folder.filePath())}));
    return false;
}

// A save dialog that keeps itself open on a name in a missing folder, so the user can correct it.
// A system dialog has closed already when it hands over its answer, which is then checked after it.
class TSaveFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const bool systemDialog = testAttribute(Qt::WA_DontShowOnScreen);
        const QStringList files = selectedFiles();
        if (!systemDialog && !files.isEmpty() && !FolderOfFileExists(this, files.constFirst()))
            return;
        QFileDialog::accept();
    }
};

} // namespace

QString DialogFilterText(const QString &Filter)
{
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
        // Qt reads the patterns from the brackets of the description, separated by blanks ("*.xlsx;*.xls"
        // would be one pattern that no file matches); add them when it has none.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0) {
            for (qsizetype at = open; at < description.size() && description.at(at) != QLatin1Char(')'); ++at)
                if (description.at(at) == QLatin1Char(';'))
                    description[at] = QLatin1Char(' ');
            filters << description;
        } else
            filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString AskOpenFileName(QWidget *Parent, const QString &Filter)
{
    if (Hook())
        return Hook()(false, Filter);
    return QFileDialog::getOpenFileName(Parent, QString(), QString(), DialogFilterText(Filter));
}

QString AskSaveFileName(QWidget *Parent, const QString &Title, const QString &Filter, const QString &DefaultExtension,
                        const QString &InitialPath)
{
    QString name;
    if (Hook()) {
        name = Hook()(true, Filter);
    } else {
        TSaveFileDialog dialog(Parent, Title, InitialPath, DialogFilterText(Filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Set on the dialog, so that the question before replacing a file names the file written.
        dialog.setDefaultSuffix(DefaultExtension);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        name = dialog.selectedFiles().constFirst();
    }
    name = WithDefaultExtension(name, DefaultExtension);
    // A system dialog or an answer given in its place may still name a missing folder.
    if (!name.isEmpty() && !FolderOfFileExists(Parent, name))
        return QString();
    return name;
}

void SetFileDialogHook(TFileDialogHook Hook_)
{
    Hook() = std::move(Hook_);
}

} // namespace Quorvik
