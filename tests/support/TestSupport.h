#pragma once
// Small helpers shared by the tests of every layer.

#include <QByteArray>
#include <QString>

namespace QuorvikTest {

// The source tree, for reading shipped files (examples/, data/, assets/).
QString SourceDir();
// The folder of the built programs (quorvik-cli and the data beside it).
QString BinaryDir();

QByteArray ReadAll(const QString &path);
void WriteAll(const QString &path, const QByteArray &bytes);

} // namespace QuorvikTest
