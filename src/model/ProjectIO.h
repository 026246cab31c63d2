#pragma once
// Project files "*.quorvik.json": one whole wizard session, UTF-8 with a byte-order mark,
// compact ASCII JSON.

#include "QuorvikError.h"

namespace Quorvik {

class TQuorvikSession;

class EQuorvikProjectError : public EQuorvikError
{
public:
    using EQuorvikError::EQuorvikError;
};

inline constexpr const char *ProjectFileExtension = ".quorvik.json";

// Writes the session; on success FFileName becomes Path and FModified false.
// Errors of the file system raise EQuorvikFileError and leave the session as it was.
void SaveProjectFile(TQuorvikSession &Session, const QString &Path);
// The bytes SaveProjectFile writes, without touching the session.
QByteArray ProjectFileBytes(const TQuorvikSession &Session);
// Replaces the session's content by the file's. Raises EQuorvikProjectError with the
// program's message, or EQuorvikFileError when the file cannot be read.
void LoadProjectFile(TQuorvikSession &Session, const QString &Path);

} // namespace Quorvik
