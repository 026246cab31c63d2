// quorvik-cli demo-db FOLDER [--fixture FILE]: creates the demonstration legacy database
// (Org.DB, items.DB, statuquo.DB) in FOLDER from its description, by default the one shipped
// beside the program; then lists what the tables hold, read back through the store.

#include "CliArguments.h"
#include "CliCommand.h"

#include "data/DemoDatabase.h"
#include "data/LegacyData.h"
#include "model/Models.h"
#include "model/QuorvikError.h"

namespace Quorvik {
namespace {

int RunDemoDb(const QStringList &Args)
{
    QString folder;
    QString fixture = DemoDatabaseFixturePath();
    if (!ParseFolderWithOption(Args, QStringLiteral("--fixture"), folder, fixture, "demo-db FOLDER [--fixture FILE]"))
        return 2;
    try {
        const int products = CreateDemoDatabase(folder, fixture);
        TLegacyDataStore store(folder);
        TOwningList<TOrganizationSnapshot> organizations;
        store.LoadOrganizations(organizations);
        CliOut() << "Created " << folder << ": " << organizations.size() << " organizations, " << products
                 << " products.\n";
        for (const auto &organization : organizations) {
            TOwningList<TProductSnapshot> list;
            store.LoadProducts(organization->Id, list);
            CliOut() << "  " << organization->Id << "  " << organization->Name << " (" << list.size() << " products)\n";
        }
    } catch (const EQuorvikError &error) {
        CliErr() << error.Message() << '\n';
        return 1;
    }
    return 0;
}

const TCliCommandRegistration
    registration("demo-db", "demo-db FOLDER [--fixture FILE]  create the demonstration legacy database in FOLDER",
                 RunDemoDb);

} // namespace
} // namespace Quorvik
