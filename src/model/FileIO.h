#pragma once
// Reading and writing whole files. Writes go to a temporary file that replaces the target
// only when everything was written, so an interrupted write leaves the previous file intact.

#include <QByteArray>
#include <QString>

namespace Quorvik {

// Throws EQuorvikFileError with the file system's message.
QByteArray ReadWholeFile(const QString &Path);
// Creates the folder and its missing parents first; throws EQuorvikFileError.
void WriteWholeFile(const QString &Path, const QByteArray &Bytes);

} // namespace Quorvik
