#pragma once
// Excel 97-2003 workbooks (.xls, BIFF inside an OLE compound file), read with freexl.

#include "Workbook.h"

namespace Quorvik {

// The used range of the workbook's first worksheet. A compound file that holds an encrypted
// .xlsx package instead of a workbook is reported as password-protected. Raises EWorkbookError.
TWorkbookRange ReadXlsFirstWorksheet(const QString &FileName);

} // namespace Quorvik
