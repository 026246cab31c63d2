#include "ProjectVersions.h"

#include "Json.h"

namespace Quorvik {

const TProjectMigrations &ProjectMigrations()
{
    // Version 1 is the first and the current version: nothing to migrate yet.
    static const TProjectMigrations migrations{CurrentProjectVersion, {}};
    return migrations;
}

bool MigrateProjectRoot(TJsonValue &Root, int Version, const TProjectMigrations &Migrations)
{
    const int newest = Migrations.OldestVersion + static_cast<int>(Migrations.Steps.size());
    if (Version < Migrations.OldestVersion || Version > newest)
        return false;
    for (int step = Version - Migrations.OldestVersion; step < static_cast<int>(Migrations.Steps.size()); ++step)
        Migrations.Steps[static_cast<std::size_t>(step)](Root);
    return true;
}

} // namespace Quorvik
