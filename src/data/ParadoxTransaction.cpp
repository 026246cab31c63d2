#include "ParadoxTransaction.h"

#include "LegacyData.h"
#include "ParadoxFile.h"
#include "model/MessageFormat.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace Quorvik {

namespace {

// Names that the older program does not take for tables of its own, and that no other change
// under way in the same folder uses.
QString UniqueSuffix()
{
    return QStringLiteral("%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

void RemoveFile(const QString &Path)
{
    std::error_code ignored;
    std::filesystem::remove(QFile::encodeName(Path).constData(), ignored);
}

// Replaces Target by Source in one step (the target never goes missing).
void ReplaceFile(const QString &Source, const QString &Target)
{
    if (std::rename(QFile::encodeName(Source).constData(), QFile::encodeName(Target).constData()) != 0)
        throw ELegacyDataError(FormatMessage(QStringLiteral("Не удалось заменить файл %s: %s"),
                                             {Target, QString::fromLocal8Bit(std::strerror(errno))}));
}

// A second name for the live file, so it stays on disk after the swap until all went well.
void KeepBackup(const QString &Live, const QString &Backup)
{
    RemoveFile(Backup);
    const std::filesystem::path live(QFile::encodeName(Live).constData());
    const std::filesystem::path backup(QFile::encodeName(Backup).constData());
    std::error_code error;
    std::filesystem::create_hard_link(live, backup, error);
    if (error) {
        error.clear();
        std::filesystem::copy_file(live, backup, error);
    }
    if (error)
        throw ELegacyDataError(FormatMessage(QStringLiteral("Не удалось сохранить копию файла %s: %s"),
                                             {Live, QString::fromStdString(error.message())}));
}

void SyncFolder(const QString &FilePath)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(FilePath).absolutePath());
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

// One live file being replaced: whether it existed, so a failed swap can restore or remove it.
struct TSwappedFile
{
    QString Live;
    bool Existed = false;
    bool Replaced = false;
};

void RollBack(std::vector<TSwappedFile> &Files, const std::function<QString(const QString &)> &BackupName)
{
    for (auto file = Files.rbegin(); file != Files.rend(); ++file) {
        if (!file->Replaced)
            continue;
        try {
            if (file->Existed)
                ReplaceFile(BackupName(file->Live), file->Live);
            else
                RemoveFile(file->Live);
            file->Replaced = false;
        } catch (const ELegacyDataError &) {
            // The backup stays beside the table under its own name, so nothing is lost.
        }
    }
}

} // namespace

TParadoxTransaction::TParadoxTransaction(TStepHook StepHook) : FStepHook(std::move(StepHook)), FSuffix(UniqueSuffix())
{
}

QString TParadoxTransaction::StagedName(const QString &Path) const
{
    return Path + QStringLiteral(".quorvik-new-") + FSuffix;
}

QString TParadoxTransaction::BackupName(const QString &Path) const
{
    return Path + QStringLiteral(".quorvik-old-") + FSuffix;
}

TParadoxTransaction::~TParadoxTransaction()
{
    RemoveStagedFiles();
}

void TParadoxTransaction::RemoveStagedFiles()
{
    for (const TStaged &staged : FStaged) {
        RemoveFile(StagedName(staged.DataPath));
        if (!staged.IndexPath.isEmpty())
            RemoveFile(StagedName(staged.IndexPath));
    }
    FStaged.clear();
}

void TParadoxTransaction::Stage(const TParadoxTable &Table, const QString &DataPath)
{
    // The older program refuses a table whose secondary indexes no longer match its records.
    if (const QStringList indexes = SecondaryIndexFiles(DataPath); !indexes.isEmpty())
        throw ELegacyDataError(FormatMessage(
            QStringLiteral("У таблицы %s есть вторичные индексы (%s), которые программа не умеет обновлять; "
                           "изменения не сохранены."),
            {Table.Name, indexes.join(QStringLiteral(", "))}));
    TStaged staged{Table.Name, DataPath, Table.IsKeyed() ? PrimaryIndexPath(DataPath) : QString(), Table.Signature};
    FStaged.push_back(staged);
    WriteParadoxTable(Table, StagedName(staged.DataPath),
                      staged.IndexPath.isEmpty() ? QString() : StagedName(staged.IndexPath));
    // The new files are shared as the old ones were (a folder used by several workstations).
    for (const QString &live : {staged.DataPath, staged.IndexPath})
        if (!live.isEmpty() && QFileInfo::exists(live))
            QFile::setPermissions(StagedName(live), QFile::permissions(live));
    if (FStepHook)
        FStepHook(QStringLiteral("built:") + Table.Name);
}

bool TParadoxTransaction::Commit()
{
    for (const TStaged &staged : FStaged)
        if (!(ReadTableSignature(staged.DataPath) == staged.Signature)) {
            RemoveStagedFiles();
            return false;
        }

    std::vector<TSwappedFile> files;
    try {
        for (const TStaged &staged : FStaged) {
            if (FStepHook)
                FStepHook(QStringLiteral("swap:") + staged.Name);
            QStringList paths{staged.DataPath};
            if (!staged.IndexPath.isEmpty())
                paths << staged.IndexPath;
            for (const QString &path : paths) {
                TSwappedFile file{path, QFileInfo::exists(path), false};
                if (file.Existed)
                    KeepBackup(path, BackupName(path));
                files.push_back(file);
            }
            for (std::size_t i = files.size() - paths.size(); i < files.size(); ++i) {
                ReplaceFile(StagedName(files[i].Live), files[i].Live);
                files[i].Replaced = true;
            }
        }
    } catch (...) {
        RollBack(files, [this](const QString &Path) { return BackupName(Path); });
        for (const TSwappedFile &file : files)
            if (file.Existed && !file.Replaced)
                RemoveFile(BackupName(file.Live));
        RemoveStagedFiles();
        throw;
    }
    if (!files.empty())
        SyncFolder(files.front().Live);
    for (const TSwappedFile &file : files)
        if (file.Existed)
            RemoveFile(BackupName(file.Live));
    FStaged.clear();
    return true;
}

} // namespace Quorvik
