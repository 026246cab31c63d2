#pragma once
// Russian text in the legacy tables is stored as code page 1251 bytes. The store hands each
// stored byte over as one character with the same code (0 to 255) and translates here.

#include <QByteArray>
#include <QString>

namespace Quorvik {

// Text of byte-valued characters decoded as code page 1251. Text that already holds a
// character above 255 is returned unchanged (it was never a byte string).
QString DecodeLegacyText(const QString &Text);
// Text encoded as code page 1251, each byte becoming one character with that code.
// Characters the code page lacks become "?".
QString EncodeLegacyText(const QString &Text);

// The stored bytes as byte-valued characters and back.
QString LegacyBytesToText(const QByteArray &Bytes);
QByteArray LegacyTextToBytes(const QString &Text);

} // namespace Quorvik
