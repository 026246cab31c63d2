#pragma once
// The date and time forms of project files, identifiers and reports.

#include <QDateTime>
#include <QString>

namespace Quorvik {

// "2026-12-13T14:05:09": the local time of writing a project file; the time separator is the locale's.
QString FormatProjectTimestamp(const QDateTime &Local);
// "yyyymmddhhnnss": "20261213140509", used in identifiers and file names.
QString FormatCompactTimestamp(const QDateTime &Local);
// "dd.mm.yyyy hh:nn": "13.12.2026 14:05", shown in reports.
QString FormatReportDateTime(const QDateTime &Local);
// "yyyy-mm-dd": "2026-12-13".
QString FormatIsoDate(const QDate &Date);

} // namespace Quorvik
