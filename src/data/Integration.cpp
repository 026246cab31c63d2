#include "Integration.h"

#include "model/AppPaths.h"
#include "model/FileIO.h"
#include "model/Json.h"
#include "model/MessageFormat.h"
#include "model/NumberFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace Quorvik {

namespace {

// The member's value as text: a string without its quotes, a number as written, a logical as
// "true" or "false", null as nothing, an array or object as compact JSON.
QString MemberText(const TJsonValue *Value)
{
    if (!Value)
        return QString();
    switch (Value->Kind()) {
    case TJsonValue::EKind::String:
    case TJsonValue::EKind::Number:
        return Value->Text();
    case TJsonValue::EKind::Boolean:
        return Value->AsBoolean() ? QStringLiteral("true") : QStringLiteral("false");
    case TJsonValue::EKind::Null:
        return QString();
    case TJsonValue::EKind::Array:
    case TJsonValue::EKind::Object:
        return QString::fromUtf8(WriteJson(*Value));
    }
    return QString();
}

std::unique_ptr<TStandardSnapshot> StandardFromAnswer(const TJsonValue &Element)
{
    const TJsonValue *id = Element.Find(QStringLiteral("id"));
    const TJsonValue *gost = Element.Find(QStringLiteral("gost"));
    const TJsonValue *name = Element.Find(QStringLiteral("name"));
    // A standard without its identifier, designation or title cannot be matched to the size
    // catalogue nor shown; it is left out.
    if (!id || !gost || !name)
        return nullptr;
    auto standard = std::make_unique<TStandardSnapshot>();
    standard->Id = MemberText(id);
    standard->Gost = MemberText(gost);
    standard->Name = MemberText(name);
    standard->ProductCategory = MemberText(Element.Find(QStringLiteral("productCategory")));
    standard->Status = MemberText(Element.Find(QStringLiteral("status")));
    int sizeCount = 0;
    if (!TryParseInteger(MemberText(Element.Find(QStringLiteral("sizeCount"))), sizeCount))
        sizeCount = 0;
    standard->SizeCount = sizeCount;
    standard->SourceSnapshotJson = QString::fromUtf8(WriteJson(Element));
    return standard;
}

QString ProgramBesideExecutable(const char *Name)
{
    return ProgramFolder() + QLatin1Char('/') + QLatin1String(Name);
}

} // namespace

TVelinorIntegration::TVelinorIntegration(const QString &AStandardsExecutable, const QString &ABoxTypesExecutable)
    : FStandardsExecutable(AStandardsExecutable), FBoxTypesExecutable(ABoxTypesExecutable)
{
}

bool TVelinorIntegration::SelectStandards(QString &JsonText)
{
    return RunPickerInFreshFolder(FStandardsExecutable, QStringLiteral("select-standards-json"),
                                  QStringLiteral("quorvik-selected-standards.json"), JsonText);
}

bool TVelinorIntegration::SelectBoxType(QString &JsonText)
{
    return RunPickerInFreshFolder(FBoxTypesExecutable, QStringLiteral("select-type-json"),
                                  QStringLiteral("quorvik-selected-box-type.json"), JsonText);
}

void TVelinorIntegration::SendResult(const QString &TargetId, const QString &ResultJson)
{
    if (TargetId.trimmed().isEmpty())
        throw EVelinorIntegrationError(QStringLiteral("Не выбрана программа-получатель."));
    if (ResultJson.trimmed().isEmpty())
        throw EVelinorIntegrationError(QStringLiteral("Нет результата для передачи."));
    throw EVelinorIntegrationError(
        FormatMessage(QStringLiteral("Интеграция с программой «%s» ещё не зарегистрирована."), {TargetId}));
}

bool TVelinorIntegration::RunPickerInFreshFolder(const QString &ExecutablePath, const QString &ArgumentName,
                                                 const QString &AnswerFileName, QString &JsonText)
{
    JsonText.clear();
    // The folder is readable by this user only and removed with what it holds after the run.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quorvik-picker-XXXXXX"));
    if (!folder.isValid())
        throw EVelinorIntegrationError(folder.errorString());
    return RunExternalPicker({ExecutablePath, ArgumentName, folder.filePath(AnswerFileName)}, JsonText);
}

bool RunExternalPicker(const TExternalPickerRequest &Request, QString &JsonText)
{
    JsonText.clear();
    if (!QFileInfo::exists(Request.ExecutablePath))
        throw EVelinorIntegrationError(
            FormatMessage(QStringLiteral("Не найдена внешняя программа: %s"), {Request.ExecutablePath}));

    // An old answer must never count as the new one.
    if (QFileInfo::exists(Request.OutputJsonPath) && !QFile::remove(Request.OutputJsonPath))
        throw EVelinorIntegrationError(FormatMessage(QStringLiteral("Не удалось удалить файл: %s"),
                                                     {QDir::toNativeSeparators(Request.OutputJsonPath)}));

    // The path travels as one argument of its own: no shell reads it, so no character of it can
    // change what is run.
    // The file checked above is the one started, never a namesake found on the PATH.
    QProcess process;
    process.setProgram(QFileInfo(Request.ExecutablePath).absoluteFilePath());
    process.setArguments({QStringLiteral("--") + Request.ArgumentName + QLatin1Char('=') + Request.OutputJsonPath});
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1))
        throw EVelinorIntegrationError(process.errorString());
    // The catalogue program is the user's dialog: it may take as long as the user needs.
    process.waitForFinished(-1);

    if (!QFileInfo::exists(Request.OutputJsonPath))
        return false;
    QString text = QString::fromUtf8(ReadWholeFile(Request.OutputJsonPath));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    JsonText = text;
    return !text.trimmed().isEmpty();
}

TOwningList<TStandardSnapshot> ReadStandardsAnswer(const QString &JsonText)
{
    TJsonValue answer;
    if (!ParseJson(JsonText, answer) || !answer.IsObject())
        throw EVelinorIntegrationError(QStringLiteral("Справочник вернул некорректный JSON."));
    const TJsonValue *standards = answer.Find(QStringLiteral("standards"));
    if (!standards || !standards->IsArray())
        throw EVelinorIntegrationError(QStringLiteral("В ответе отсутствует массив standards."));

    TOwningList<TStandardSnapshot> result;
    for (const TJsonValue &element : standards->Items()) {
        if (!element.IsObject())
            continue;
        if (auto standard = StandardFromAnswer(element))
            result.push_back(std::move(standard));
    }
    return result;
}

QString StandardsPickerPath()
{
    return ReadSetting(QStringLiteral("Paths"), QStringLiteral("StandardsPicker"), "QUORVIK_STANDARDS_PICKER",
                       ProgramBesideExecutable("quorvik-standards-picker"));
}

QString BoxTypePickerPath()
{
    return ReadSetting(QStringLiteral("Paths"), QStringLiteral("BoxTypePicker"), "QUORVIK_BOX_TYPE_PICKER",
                       ProgramBesideExecutable("quorvik-box-type-picker"));
}

} // namespace Quorvik
