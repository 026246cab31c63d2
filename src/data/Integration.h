#pragma once
// The catalogue programs that the wizard does not own: the standards catalogue program, in which
// the user chooses national box-size standards, and the box-type catalogue program. Each is
// started with one switch that names an answer file, waited for, and its JSON answer read back.

#include "model/Models.h"
#include "model/QuorvikError.h"

#include <QString>
#include <memory>

namespace Quorvik {

class EVelinorIntegrationError : public EQuorvikError
{
public:
    using EQuorvikError::EQuorvikError;
};

// One run of a catalogue program: the program, the name of its switch and the answer file it is
// asked to write.
struct TExternalPickerRequest
{
    QString ExecutablePath;
    QString ArgumentName;
    QString OutputJsonPath;
};

// The catalogue programs as the window sees them.
class IVelinorIntegration
{
public:
    virtual ~IVelinorIntegration() = default;
    // Lets the user choose standards; true with the answer's text when the program wrote a
    // non-blank answer, false when it wrote none (the choice was cancelled).
    virtual bool SelectStandards(QString &JsonText) = 0;
    // The same for the box-type program (the box-type step reads its catalogue file instead).
    virtual bool SelectBoxType(QString &JsonText) = 0;
    // Results are handed on to other programs elsewhere; this checks its arguments and refuses.
    virtual void SendResult(const QString &TargetId, const QString &ResultJson) = 0;
};

class TVelinorIntegration : public IVelinorIntegration
{
public:
    // The full paths of the two catalogue programs.
    TVelinorIntegration(const QString &AStandardsExecutable, const QString &ABoxTypesExecutable);

    bool SelectStandards(QString &JsonText) override;
    bool SelectBoxType(QString &JsonText) override;
    void SendResult(const QString &TargetId, const QString &ResultJson) override;

    const QString &StandardsExecutable() const { return FStandardsExecutable; }
    const QString &BoxTypesExecutable() const { return FBoxTypesExecutable; }

private:
    // Runs one program with its answer file in a folder of its own under the user's temporary
    // folder, made for this run only, so that no earlier or foreign file can pass for the answer.
    bool RunPickerInFreshFolder(const QString &ExecutablePath, const QString &ArgumentName,
                                const QString &AnswerFileName, QString &JsonText);

    QString FStandardsExecutable;
    QString FBoxTypesExecutable;
};

// Starts the program with the single argument "--<ArgumentName>=<OutputJsonPath>" (handed over as
// one argument, no shell between) and waits for it without a time limit. An answer file that
// exists before the start is deleted first. Returns true with the answer's text (UTF-8, a leading
// byte-order mark dropped) when the file exists afterwards and is not blank. Throws
// EVelinorIntegrationError when the program is missing or cannot be started.
bool RunExternalPicker(const TExternalPickerRequest &Request, QString &JsonText);

// The standards of an answer of the standards program: one snapshot per object element of its
// "standards" array, in array order. Throws EVelinorIntegrationError when the text is no JSON
// object or has no "standards" array. Elements that are not objects, or lack "id", "gost" or
// "name", are skipped.
TOwningList<TStandardSnapshot> ReadStandardsAnswer(const QString &JsonText);

// The programs' paths: settings "Paths/StandardsPicker" (environment QUORVIK_STANDARDS_PICKER),
// by default the project's quorvik-standards-picker beside the executable, and
// "Paths/BoxTypePicker" (QUORVIK_BOX_TYPE_PICKER), by default quorvik-box-type-picker beside it.
QString StandardsPickerPath();
QString BoxTypePickerPath();

} // namespace Quorvik
