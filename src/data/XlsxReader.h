#pragma once
// Office Open XML workbooks (.xlsx): a zip package of XML parts, read with libzip and
// QXmlStreamReader. Only cell values are read: shared and inline strings, numbers, booleans,
// errors and the cached results of formulas; styles, formulas themselves and drawings are not.

#include "Workbook.h"

namespace Quorvik {

// The used range of the package's first worksheet (in the workbook's sheet order, hidden sheets
// included, chart sheets skipped). Raises EWorkbookError.
TWorkbookRange ReadXlsxFirstWorksheet(const QString &FileName);

} // namespace Quorvik
