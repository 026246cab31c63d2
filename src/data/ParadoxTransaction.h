#pragma once
// A change to one or more tables of the database folder, made all or nothing.
//
// Each changed table is first written as new files beside the live ones and checked
// (ParadoxFile.h). Only when every table of the change has been written and checked are they
// swapped in; the previous files stay as backups until every swap has succeeded, and a failed
// swap puts them back. A table that another program changed since it was read is not
// overwritten: Commit reports it and the caller reads the table again.

#include "ParadoxTable.h"

#include <QString>
#include <functional>
#include <vector>

namespace Quorvik {

class TParadoxTransaction
{
public:
    using TStepHook = std::function<void(const QString &Step)>;

    // StepHook, when set, is called with "built:<table>" after a table was staged and
    // "swap:<table>" before it is swapped in; an exception from it fails that step.
    explicit TParadoxTransaction(TStepHook StepHook = {});
    // Removes the staged files of a change that was not committed.
    ~TParadoxTransaction();
    TParadoxTransaction(const TParadoxTransaction &) = delete;
    TParadoxTransaction &operator=(const TParadoxTransaction &) = delete;

    // Writes Table (records in their final order) as new files beside DataPath and checks them.
    void Stage(const TParadoxTable &Table, const QString &DataPath);
    // Swaps all staged tables in. False, with every table left as it was, when one of them no
    // longer is what it was read as. Raises ELegacyDataError when a swap fails (after putting
    // the previous files back).
    bool Commit();

private:
    struct TStaged
    {
        QString Name;
        QString DataPath;
        QString IndexPath; // empty for a table without primary index
        TTableSignature Signature;
    };
    void RemoveStagedFiles();
    QString StagedName(const QString &Path) const;
    QString BackupName(const QString &Path) const;

    TStepHook FStepHook;
    QString FSuffix;
    std::vector<TStaged> FStaged;
};

} // namespace Quorvik
