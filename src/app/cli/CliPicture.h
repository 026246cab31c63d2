#pragma once
// The pictures that commands write: the turn of a solid view read from the command line, and a
// PNG file written whole.

#include <QImage>
#include <QString>
#include <QStringList>

namespace Quorvik {

// Takes "--turn DEG" out of Args: the turn of the view around the vertical axis in degrees, the
// default view's when absent. Throws ECliInputError for a value that is not a number.
double TakeTurnOption(QStringList &Args, double Default);

// Writes Picture as a PNG file at Path, whole or not at all (an earlier picture of the same name
// survives a failure); false after printing the reason on standard error.
bool WritePngFile(const QImage &Picture, const QString &Path);

} // namespace Quorvik
