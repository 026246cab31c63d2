// The project commands (new, reset, open, save), the automatic save that keeps the task from one
// run to the next, and the one-time import of the older program's last-used settings.

#include "data/LegacyData.h"
#include "model/AppPaths.h"
#include "model/FileIO.h"
#include "model/Json.h"
#include "model/Localization.h"
#include "model/NumberFormat.h"
#include "model/ProjectIO.h"
#include "search/LayoutDetails.h"
#include "search/LayoutSnapshot.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/dialogs/MessageBoxes.h"
#include "ui/wizard/MainForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Quorvik {

namespace {

constexpr const char *AutosaveFileName = "last-session.quorvik.json";
constexpr const char *AutosaveBackupFileName = "last-session.backup.quorvik.json";
constexpr const char *UnreadableAutosaveBaseName = "last-session.unreadable";
constexpr const char *ImportMarkerFileName = "merolt-settings-imported-v1.txt";

// The per-user data folder, when it exists or can be made.
bool UserDataFolderUsable()
{
    return QDir().mkpath(UserDataFolder());
}

} // namespace

QString TMainForm::AutosavePath()
{
    // Where no per-user folder can be made, the program's folder takes the place of its base.
    const QString folder =
        UserDataFolderUsable() ? UserDataFolder() : ProgramFolder() + QStringLiteral("/Velinor/Quorvik");
    return folder + QLatin1Char('/') + QString::fromLatin1(AutosaveFileName);
}

QString TMainForm::AutosaveBackupPath()
{
    return QFileInfo(AutosavePath()).absolutePath() + QLatin1Char('/') + QString::fromLatin1(AutosaveBackupFileName);
}

void TMainForm::KeepAutosaveBackup()
{
    const QString autosave = AutosavePath();
    if (QFileInfo::exists(autosave))
        WriteWholeFile(AutosaveBackupPath(), ReadWholeFile(autosave));
}

QString TMainForm::HandOffFolder() const
{
    return QFileInfo(AutosavePath()).absolutePath();
}

QString TMainForm::ImportMarkerPath()
{
    // The marker falls back to the program's folder itself.
    const QString folder = UserDataFolderUsable() ? UserDataFolder() : ProgramFolder();
    return folder + QLatin1Char('/') + QString::fromLatin1(ImportMarkerFileName);
}

bool TMainForm::ConfirmDiscardChanges()
{
    if (!FSession->Modified())
        return true;
    return AskConfirmation(
        this, Translate(QStringLiteral("В проекте есть несохранённые изменения. Продолжить без сохранения?")));
}

void TMainForm::NewProject()
{
    if (!ConfirmDiscardChanges())
        return;
    StartNewTask();
    ShowCurrentStep();
}

void TMainForm::StartNewTask()
{
    FSession->StartNewTask();
    FSessionFromAutosave = false;
    NotifyPages(ETaskChange::Replaced);
    try {
        int position = FPreferredBoxTypePosition;
        if (FLegacyData->LoadCurrentSettings(FSession.get(), position))
            FPreferredBoxTypePosition = position;
    } catch (const std::exception &) {
        // A task can start from the defaults as well.
    }
}

void TMainForm::ResetTask()
{
    const QString question =
        Translate(QStringLiteral("Сбросить текущую задачу?")) + QStringLiteral("\n\n") +
        Translate(QStringLiteral("Организация, изделия, ГОСТы, параметры и результаты будут очищены."));
    if (!AskConfirmation(this, question))
        return;

    const QString autosave = AutosavePath();
    if (QFileInfo::exists(autosave)) {
        // The task that is cleared stays recoverable in the backup beside the automatic save.
        try {
            KeepAutosaveBackup();
        } catch (const std::exception &Error) {
            ShowError(this,
                      Translate(QStringLiteral("Не удалось удалить автосохранённые данные: ")) + ErrorText(Error));
            return;
        }
        QFile file(autosave);
        if (!file.remove()) {
            ShowError(this,
                      Translate(QStringLiteral("Не удалось удалить автосохранённые данные: ")) + file.errorString());
            return;
        }
    }

    StartNewTask();
    try {
        NotifyPages(ETaskChange::Reset);
    } catch (const std::exception &Error) {
        ShowError(this, ErrorText(Error));
    }
    ShowCurrentStep();
}

void TMainForm::OpenProject()
{
    if (!ConfirmDiscardChanges())
        return;
    const QString fileName = AskOpenFileName(
        this, Translate(QStringLiteral("Проекты Quorvik (*.quorvik.json)|*.quorvik.json|JSON (*.json)|*.json")));
    if (!fileName.isEmpty())
        OpenProjectFile(fileName);
}

void TMainForm::OpenProjectFile(const QString &FileName)
{
    FSessionFromAutosave = false;
    NotifyPages(ETaskChange::Replaced);
    try {
        LoadProjectFile(*FSession, FileName);
        DropInvalidStoredResults();
    } catch (const std::exception &Error) {
        ShowError(this, ErrorText(Error));
    }
    // Also after a failure: a file that broke off midway leaves the session reset.
    ShowCurrentStep();
}

void TMainForm::OpenProjectCopy(const QString &FileName)
{
    OpenProjectFile(FileName);
    FSession->SetFileName(QString());
    UpdateCaption();
}

bool TMainForm::SaveProject(bool SaveAs)
{
    // A value of the page that cannot be taken is reported and nothing is saved.
    if (!CommitCurrentStep(true))
        return false;

    QString fileName = FSession->FileName();
    if (SaveAs || fileName.isEmpty()) {
        fileName = AskSaveFileName(this, QString(),
                                   Translate(QStringLiteral("Проекты Quorvik (*.quorvik.json)|*.quorvik.json")),
                                   QStringLiteral("quorvik.json"), fileName);
        if (fileName.isEmpty())
            return false;
    }
    try {
        SaveProjectFile(*FSession, fileName);
    } catch (const std::exception &Error) {
        ShowError(this, Translate(QStringLiteral("Не удалось сохранить проект: ")) + ErrorText(Error));
        return false;
    }
    ShowCurrentStep();
    return true;
}

void TMainForm::WriteAutosave()
{
    CommitCurrentStep(false);
    // The automatic save is no project of the user's: the file name and the unsaved-changes flag
    // stay as they were, also when writing fails.
    const QString fileName = FSession->FileName();
    const bool modified = FSession->Modified();
    // A task that did not come from the automatic save would replace the last run's task: that
    // one is kept in the backup first.
    if (!FSessionFromAutosave) {
        KeepAutosaveBackup();
        FSessionFromAutosave = true;
    }
    try {
        SaveProjectFile(*FSession, AutosavePath());
    } catch (...) {
        FSession->SetFileName(fileName);
        FSession->SetModified(modified);
        throw;
    }
    FSession->SetFileName(fileName);
    FSession->SetModified(modified);
    // The page's values just stored may have changed what the results were found with.
    UpdateStaleResultsMarks();
}

void TMainForm::RestoreAutosave()
{
    const QString path = AutosavePath();
    if (!QFileInfo::exists(path))
        return;
    try {
        LoadProjectFile(*FSession, path);
        DropInvalidStoredResults();
        if (FSession->FileName().compare(path, Qt::CaseInsensitive) == 0)
            FSession->SetFileName(QString());
        FSession->SetModified(false);
        FSessionFromAutosave = true;
    } catch (const std::exception &Error) {
        // The session keeps what was read; the file is moved aside before a write replaces it.
        KeepUnreadableAutosave(ErrorText(Error));
    }
}

QString TMainForm::UnreadableAutosavePath()
{
    // A name of its own rather than the backup's: the backup may hold the last good task, and an
    // unreadable file must not take its place. An earlier unreadable file is not written over.
    const QString folder = QFileInfo(AutosavePath()).absolutePath() + QLatin1Char('/');
    QString path = folder + QString::fromLatin1(UnreadableAutosaveBaseName) + QString::fromLatin1(ProjectFileExtension);
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = folder + QString::fromLatin1(UnreadableAutosaveBaseName) + QLatin1Char('-') + QString::number(number) +
               QString::fromLatin1(ProjectFileExtension);
    return path;
}

void TMainForm::KeepUnreadableAutosave(const QString &Reason)
{
    const QString autosave = AutosavePath();
    QString message = TranslateFormat(QStringLiteral("Не удалось прочитать автоматическое сохранение «%s»: %s"),
                                      {QDir::toNativeSeparators(autosave), Reason}) +
                      QStringLiteral("\n\n");
    const QString kept = UnreadableAutosavePath();
    QFile file(autosave);
    if (file.rename(kept))
        message += TranslateFormat(QStringLiteral("Файл сохранён как «%s»."), {QDir::toNativeSeparators(kept)});
    else
        message +=
            TranslateFormat(QStringLiteral("Файл не удалось сохранить под другим именем: %s"), {file.errorString()});
    ShowWarning(this, message);
}

void TMainForm::DropInvalidStoredResults()
{
    bool invalid = false;
    for (const auto &result : FSession->StandardResults()) {
        if (IsNoSuitableBoxResult(result.get()))
            continue;
        TJsonValue snapshot;
        if (!ParseJson(result->LayoutSnapshotJson, snapshot) || !snapshot.IsObject())
            continue;
        const TJsonValue *ids = snapshot.Find(QStringLiteral("productIds"));
        if (!ids)
            continue;
        const QStringList pieces = ids->Text().split(QLatin1Char(','));
        for (const QString &piece : pieces) {
            int id = -1;
            if (!TryParseInteger(piece.trimmed(), id))
                id = -1;
            const TProductSnapshot *product = nullptr;
            for (const auto &candidate : FSession->Products()) {
                if (candidate->Id == id) {
                    product = candidate.get();
                    break;
                }
            }
            if (!product)
                continue;
            int planeCount = 0;
            int layers = 0;
            QString orientation;
            if (CalculateLayoutDetails(product, result.get(), planeCount, layers, orientation,
                                       SessionLayerPatterns(*FSession)) < 1) {
                invalid = true;
                break;
            }
        }
        if (invalid)
            break;
    }
    if (!invalid)
        return;
    FSession->StandardResults().clear();
    FSession->SetSelectedStandardResult(nullptr);
    FSession->SetImprovedResult(nullptr);
    if (FSession->CurrentStep() > wsCardboard)
        FSession->SetCurrentStep(wsStandardSearch);
}

void TMainForm::ImportLegacySettingsOnce()
{
    const QString marker = ImportMarkerPath();
    if (QFileInfo::exists(marker)) {
        QByteArray bytes = ReadWholeFile(marker);
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        int position = 1;
        if (!TryParseInteger(QString::fromUtf8(bytes).trimmed(), position))
            position = 1;
        FPreferredBoxTypePosition = position;
        return;
    }

    try {
        int position = FPreferredBoxTypePosition;
        if (!FLegacyData->LoadCurrentSettings(FSession.get(), position))
            return;
        FPreferredBoxTypePosition = position;
    } catch (const std::exception &) {
        // Tried again at the next start, as no marker is written.
        return;
    }

    FSession->StandardResults().clear();
    FSession->SetSelectedStandardResult(nullptr);
    FSession->SetImprovedResult(nullptr);
    if (FSession->CurrentStep() > wsCardboard)
        FSession->SetCurrentStep(wsStandardParameters);

    WriteWholeFile(marker, QByteArray("\xEF\xBB\xBF") + QByteArray::number(FPreferredBoxTypePosition));
}

} // namespace Quorvik
