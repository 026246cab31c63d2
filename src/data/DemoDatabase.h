#pragma once
// Where the legacy database lives, and the demonstration database that stands in for it on a
// machine that has none: the three tables with their usual columns, filled from a readable
// description (data/demo-database.json beside the program).

#include <QString>

namespace Quorvik {

// The database folder: the environment variable QUORVIK_LEGACY_DB, else "LegacyDatabase" of
// the section "Paths" in settings.ini, else the demonstration database in the per-user data
// folder.
QString LegacyDatabaseFolder();
// The demonstration database's folder in the per-user data folder.
QString DemoDatabaseFolder();
// The description the demonstration database is made from, beside the program.
QString DemoDatabaseFixturePath();

// The folder to open. When no folder is configured and the demonstration database does not
// exist yet, it is created first from FixturePath. Raises EQuorvikError when it cannot be.
QString EnsureLegacyDatabaseFolder(const QString &FixturePath = DemoDatabaseFixturePath());

// Creates Org.DB, items.DB and statuquo.DB (with their .PX files) in Folder from the
// description at FixturePath. The tables are built in a scratch folder and moved in with
// Org.DB last, so an interrupted run leaves no Org.DB behind. A folder that already has an
// Org.DB is left alone (ELegacyDataError). Returns the number of products written.
int CreateDemoDatabase(const QString &Folder, const QString &FixturePath);

} // namespace Quorvik
