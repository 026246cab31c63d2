#pragma once
// The directory of an OLE compound file, the container of .xls workbooks and of
// password-protected .xlsx packages. Read here before the file goes to the .xls reader, which
// trusts the directory's name lengths and would run past its buffers on a damaged file.

#include <QByteArray>
#include <QStringList>

namespace Quorvik {

// The names of the directory's entries (storages and streams) in directory order. False when
// the structure is broken: sectors outside the file, a looping chain, an impossible name.
bool ReadCompoundFileNames(const QByteArray &File, QStringList &Names);

} // namespace Quorvik
