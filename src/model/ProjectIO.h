#pragma once
// Project files "*.quorvik.json": one whole wizard session, UTF-8 with a byte-order mark,
// compact ASCII JSON.

#include "QuorvikError.h"

namespace Quorvik {

class TQuorvikSession;
class TProductSnapshot;
class TOrganizationSnapshot;
class TJsonValue;

class EQuorvikProjectError : public EQuorvikError
{
public:
    using EQuorvikError::EQuorvikError;
};

inline constexpr const char *ProjectFileExtension = ".quorvik.json";

// Writes the session; on success its file name becomes Path and it is no longer modified.
// Errors of the file system raise EQuorvikFileError and leave the session as it was.
void SaveProjectFile(TQuorvikSession &Session, const QString &Path);
// The bytes SaveProjectFile writes, without touching the session.
QByteArray ProjectFileBytes(const TQuorvikSession &Session);
// The "session" object of those bytes: every record of the task in the key form of the file.
TJsonValue ProjectSessionJson(const TQuorvikSession &Session);
// Replaces the session's content by the file's. Raises EQuorvikProjectError with the
// program's message, or EQuorvikFileError when the file cannot be read.
void LoadProjectFile(TQuorvikSession &Session, const QString &Path);

// One product or organization in the key form of the project file, for the tools and fixtures
// that exchange single records. Reading applies the file's rules and defaults (absent numbers 0,
// "importanceWeight" 1); a whole-number key holding a fraction raises EQuorvikProjectError.
// Strict reading, for typed input, also refuses unknown keys and values of the wrong JSON kind.
enum class EReadMode { Lenient, Strict };
TJsonValue ProductToJson(const TProductSnapshot &Product);
TProductSnapshot ReadProductObject(const TJsonValue &Object, EReadMode Mode = EReadMode::Lenient);
TJsonValue OrganizationToJson(const TOrganizationSnapshot &Organization);
TOrganizationSnapshot ReadOrganizationObject(const TJsonValue &Object);

} // namespace Quorvik
