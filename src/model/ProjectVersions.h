#pragma once
// The versions of the project file. A file of an older version is brought up to the current one
// step by step before it is read, so that a later change of the file (a new wizard step, a renamed
// key) is one migration here and the reader only ever sees the current version.

#include <functional>
#include <vector>

namespace Quorvik {

class TJsonValue;

// The version every file is written with.
inline constexpr int CurrentProjectVersion = 1;

// Rewrites the root object of a file of one version into the next version.
using TProjectMigration = std::function<void(TJsonValue &Root)>;

struct TProjectMigrations
{
    // The oldest version that can still be read.
    int OldestVersion = CurrentProjectVersion;
    // Steps[i] brings version OldestVersion + i to the next one; the last brings the file to
    // OldestVersion + Steps.size(), the current version.
    std::vector<TProjectMigration> Steps;
};

// The migrations of the program's own file history.
const TProjectMigrations &ProjectMigrations();

// Brings Root, read as version Version, up to the newest version Migrations reach. False, with Root
// untouched, when Version is older than the oldest readable one or newer than the newest.
bool MigrateProjectRoot(TJsonValue &Root, int Version, const TProjectMigrations &Migrations);

} // namespace Quorvik
