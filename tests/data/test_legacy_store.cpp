// The legacy database store on the demonstration database and on small tables made per test:
// round trips, the conversions as they land on disk, key order and numbering, the all-or-nothing
// delete, tables changed by another program meanwhile, and the errors the window shows.

#include "LegacyFixtures.h"
#include "data/LegacyData.h"
#include "data/LegacyText.h"
#include "data/ParadoxTransaction.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

using namespace Quorvik;
using namespace QuorvikTest;
using T = EParadoxType;

namespace {

QByteArray HashOfFile(const QString &Path)
{
    return QCryptographicHash::hash(ReadAll(Path), QCryptographicHash::Sha256);
}

class LegacyStore : public testing::Test
{
protected:
    // SetUp builds the demonstration database again in each test's own temporary folder, so
    // whatever one test writes never reaches another.
    void SetUp() override { MakeDemoDatabase(FFolder); }

    // Joins a bare file name onto the temporary folder; every direct file check in these tests
    // goes through it.
    QString Path(const char *Name) const { return FFolder.filePath(QLatin1String(Name)); }
    // Reads a table straight from disk, bypassing FStore, so checks see what was actually stored
    // rather than what the store reports back.
    TParadoxTable Table(const char *Name) const { return ReadParadoxTable(Path(Name), QLatin1String(Name)); }

    // Changes one stored value of a product row directly, as another program might.
    void SetStored(int ProductId, const char *Column, double Value) const
    {
        TParadoxTable table = Table("items.DB");
        const int idField = table.RequireField(QStringLiteral("Id"));
        // Every row whose Id matches is changed. If none matches, the table is still staged and
        // committed unchanged. An Id that reads as empty never equals the optional built from
        // ProductId.
        for (TParadoxRecord &record : table.Records)
            if (table.ReadNumber(record, idField) == std::optional<double>(ProductId))
                table.WriteNumber(record, table.RequireField(QLatin1String(Column)), Value);
        // The change is written through a transaction, the same way the store writes, so FStore
        // later meets a table that is valid on disk.
        TParadoxTransaction transaction;
        transaction.Stage(table, Path("items.DB"));
        // ASSERT_TRUE inside a void helper leaves only the helper. A failed commit marks the test
        // failed, but the calling test goes on running.
        ASSERT_TRUE(transaction.Commit());
    }

    // Returns the raw number in the column, before any conversion the store applies on reading. It
    // returns -1 both when no row has the Id and when the value is empty.
    double Stored(int ProductId, const char *Column) const
    {
        const TParadoxTable table = Table("items.DB");
        const int idField = table.RequireField(QStringLiteral("Id"));
        for (const TParadoxRecord &record : table.Records)
            if (table.ReadNumber(record, idField) == std::optional<double>(ProductId))
                return table.ReadNumber(record, table.RequireField(QLatin1String(Column))).value_or(-1);
        return -1;
    }

    // Loads every product of the organization through FStore and moves out the one with the given
    // Id. It returns nullptr when that product is absent, and tests use that to confirm a
    // deletion.
    std::unique_ptr<TProductSnapshot> Load(int OrganizationId, int ProductId)
    {
        TOwningList<TProductSnapshot> products;
        FStore.LoadProducts(OrganizationId, products);
        for (auto &product : products)
            if (product->Id == ProductId)
                return std::move(product);
        return nullptr;
    }

    // Fills just what a save demands: an organization, a non-blank name and a non-zero type, as
    // the checks test below shows. AllowBottom and Multiplicity get plain values.
    static TProductSnapshot NewProduct(int OrganizationId, int Type)
    {
        TProductSnapshot product;
        product.OrganizationId = OrganizationId;
        product.Name = QStringLiteral("Изделие");
        product.ProductType = Type;
        product.AllowBottom = true;
        product.Multiplicity = 1;
        return product;
    }

    // Reads field 0 of each row in the order the rows sit in the file, so the result shows both
    // the numbering and whether the table is still in key order.
    std::vector<int> StoredIds() const
    {
        const TParadoxTable table = Table("items.DB");
        std::vector<int> ids;
        for (const TParadoxRecord &record : table.Records)
            ids.push_back(static_cast<int>(*table.ReadNumber(record, 0)));
        return ids;
    }

    // Declared before FStore so that it is constructed first: members are initialized in
    // declaration order, and FStore's path is built from FFolder.path().
    QTemporaryDir FFolder;
    // The path gets a trailing slash here. The second store in the concurrent-change test is
    // opened on the same folder without one.
    TLegacyDataStore FStore{FFolder.path() + QStringLiteral("/")};
};

} // namespace

TEST_F(LegacyStore, OrganizationsRoundTripWithCyrillicText)
{
    TOwningList<TOrganizationSnapshot> organizations;
    FStore.LoadOrganizations(organizations);
    // The demonstration database holds four organizations, loaded in Id order; the first one
    // carries Cyrillic text in its name and contact fields.
    ASSERT_EQ(organizations.size(), 4u);
    EXPECT_EQ(organizations[0]->Name, QStringLiteral("ООО «Молочный край»"));
    EXPECT_EQ(organizations[0]->ContactPerson, QStringLiteral("Петрова Анна Сергеевна"));
    EXPECT_TRUE(organizations[0]->IsProducer);

    TOrganizationSnapshot added;
    // Guillemets, the letter Ё and an apostrophe go through the text conversion both ways and must
    // come back unchanged.
    added.Name = QStringLiteral("ООО «Ёж и Ко» O'Neil");
    added.Address = QStringLiteral("г. Тверь, ул. Советская, д. 1");
    added.ContactPerson = QStringLiteral("Щукин Юрий");
    added.Phone = QStringLiteral("+7 (4822) 00-00-00");
    added.Email = QStringLiteral("ez@example.ru");
    added.Internet = QStringLiteral("ёж.рф");
    added.IsProducer = true;
    FStore.SaveOrganization(added);
    // A new organization gets the next number after the four demonstration rows, and the
    // snapshot's Id is filled in by the save.
    EXPECT_EQ(added.Id, 5);

    FStore.LoadOrganizations(organizations);
    ASSERT_EQ(organizations.size(), 5u);
    const TOrganizationSnapshot &read = *organizations.back();
    EXPECT_EQ(read.Id, 5);
    EXPECT_EQ(read.Name, added.Name);
    EXPECT_EQ(read.Address, added.Address);
    EXPECT_EQ(read.ContactPerson, added.ContactPerson);
    EXPECT_EQ(read.Phone, added.Phone);
    EXPECT_EQ(read.Email, added.Email);
    EXPECT_EQ(read.Internet, added.Internet);
    EXPECT_TRUE(read.IsProducer);
    // The date column is checked on the raw table: a save stamps it with today's date in the
    // table's own date form, as produced by ParadoxDateFromDate.
    const TParadoxTable table = Table("Org.DB");
    EXPECT_EQ(table.ReadNumber(table.Records.back(), table.RequireField(QStringLiteral("date"))),
              std::optional<double>(ParadoxDateFromDate(QDate::currentDate())));

    added.Name = QStringLiteral("ООО «Ёж»");
    added.IsProducer = false;
    // Saving a snapshot that already has an Id updates that row in place. The count stays at five
    // and the changed name and flag are read back.
    FStore.SaveOrganization(added);
    FStore.LoadOrganizations(organizations);
    EXPECT_EQ(organizations.back()->Name, QStringLiteral("ООО «Ёж»"));
    EXPECT_FALSE(organizations.back()->IsProducer);
    EXPECT_EQ(organizations.size(), 5u);

    // Saving an organization whose Id 77 is not in the table fails with the store's message. The
    // folder snapshot proves no file was rewritten.
    const auto before = FolderSnapshot(FFolder.path());
    TOrganizationSnapshot gone;
    gone.Id = 77;
    gone.Name = QStringLiteral("Нет такой");
    EXPECT_EQ(ErrorOf([&] { FStore.SaveOrganization(gone); }), QStringLiteral("Организация больше не существует."));
    EXPECT_EQ(FolderSnapshot(FFolder.path()), before);
}

TEST_F(LegacyStore, ProductRoundTripKeepsEveryField)
{
    // Organization 3, type 2, with every field set to a value different from its default, so a
    // field that is dropped or swapped shows up as a mismatch.
    TProductSnapshot product = NewProduct(3, 2);
    product.Name = QStringLiteral("Флакон D'Artagnan «Ёлка», 0,5 л");
    product.LengthMm = 61.5;
    product.WidthMm = 40.25;
    product.HeightMm = 182;
    product.WeightGram = 275.5;
    product.GapLengthMm = 1;
    product.GapWidthMm = 1.5;
    product.GapHeightMm = 2;
    product.InsertHeightMm = 3;
    product.DeformationPercent = 4.5;
    product.AllowBottom = true;
    product.AllowEdge = true;
    product.MinItemsPerBox = 6;
    product.MaxItemsPerBox = 36;
    product.MinBoxLengthMm = 100;
    product.MaxBoxLengthMm = 600;
    product.MinBoxWidthMm = 80;
    product.MaxBoxWidthMm = 400;
    product.MinBoxHeightMm = 50;
    product.MaxBoxHeightMm = 300;
    product.MaxHeightGapMm = 15;
    product.MaxBoxWeightKg = 12.5;
    product.MinBlankLengthMm = 500;
    product.MaxBlankLengthMm = 2100;
    product.MinBoxVolumeDm3 = 2;
    product.MaxBoxVolumeDm3 = 40;
    product.Multiplicity = 6;
    product.ReleaseFrequencyPercent = 35;
    product.ImportanceWeight = 2.5;
    product.HeightDeltaMm = 2;
    product.DeformationPreservesArea = true;
    FStore.SaveProduct(product);
    // Demonstration products are numbered 1 to 19, so the new one gets 20. Its code is that number
    // as text.
    EXPECT_EQ(product.Id, 20);
    EXPECT_EQ(product.Code, QStringLiteral("20"));

    auto read = Load(3, product.Id);
    ASSERT_TRUE(read);
    // A new row always starts with importance weight 1.
    EXPECT_EQ(read->ImportanceWeight, 1);
    // Quantity and DiameterMm are not set on the snapshot, and a new row reads them as 1 and 0;
    // the comparison below leaves both out.
    EXPECT_EQ(read->Quantity, 1);
    EXPECT_EQ(read->DiameterMm, 0);
    // The stored weight of 1 is replaced by the saved 2.5, so the comparison checks every other
    // field against what was written.
    read->ImportanceWeight = product.ImportanceWeight;
    // Compares every field the snapshot sets, including AllowEnd and GridPacking, which keep their
    // defaults here. Floating values are compared exactly, so any rounding on the way to disk
    // would fail it.
    auto same = [](const TProductSnapshot &a, const TProductSnapshot &b) {
        return a.Id == b.Id && a.OrganizationId == b.OrganizationId && a.Code == b.Code && a.Name == b.Name &&
               a.ProductType == b.ProductType && a.LengthMm == b.LengthMm && a.WidthMm == b.WidthMm &&
               a.HeightMm == b.HeightMm && a.WeightGram == b.WeightGram && a.GapLengthMm == b.GapLengthMm &&
               a.GapWidthMm == b.GapWidthMm && a.GapHeightMm == b.GapHeightMm && a.InsertHeightMm == b.InsertHeightMm &&
               a.DeformationPercent == b.DeformationPercent && a.AllowBottom == b.AllowBottom &&
               a.AllowEdge == b.AllowEdge && a.AllowEnd == b.AllowEnd && a.GridPacking == b.GridPacking &&
               a.MinItemsPerBox == b.MinItemsPerBox && a.MaxItemsPerBox == b.MaxItemsPerBox &&
               a.MinBoxLengthMm == b.MinBoxLengthMm && a.MaxBoxLengthMm == b.MaxBoxLengthMm &&
               a.MinBoxWidthMm == b.MinBoxWidthMm && a.MaxBoxWidthMm == b.MaxBoxWidthMm &&
               a.MinBoxHeightMm == b.MinBoxHeightMm && a.MaxBoxHeightMm == b.MaxBoxHeightMm &&
               a.MaxHeightGapMm == b.MaxHeightGapMm && a.MaxBoxWeightKg == b.MaxBoxWeightKg &&
               a.MinBlankLengthMm == b.MinBlankLengthMm && a.MaxBlankLengthMm == b.MaxBlankLengthMm &&
               a.MinBoxVolumeDm3 == b.MinBoxVolumeDm3 && a.MaxBoxVolumeDm3 == b.MaxBoxVolumeDm3 &&
               a.Multiplicity == b.Multiplicity && a.ReleaseFrequencyPercent == b.ReleaseFrequencyPercent &&
               a.ImportanceWeight == b.ImportanceWeight && a.HeightDeltaMm == b.HeightDeltaMm &&
               a.DeformationPreservesArea == b.DeformationPreservesArea;
    };
    EXPECT_TRUE(same(*read, product));

    // Saving an existing product sets the importance weight it carries and leaves RR alone.
    SetStored(product.Id, "RR", 1);
    // The second save goes through the update path because product.Id is now 20. RR was set to 1
    // on disk just before, and it must survive the save.
    FStore.SaveProduct(product);
    read = Load(3, product.Id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ImportanceWeight, 2.5);
    EXPECT_TRUE(same(*read, product));
    EXPECT_EQ(Stored(product.Id, "RR"), 1);
}

TEST_F(LegacyStore, ConversionsAsTheyLandInTheTable)
{
    // Type 9 is handled as bulk goods. The 2500 g weight lands in column L as 2.5 (2500 / 1000),
    // while B, H and WT stay 0.
    TProductSnapshot bulk = NewProduct(1, 9);
    bulk.WeightGram = 2500;
    bulk.LengthMm = 10; // not stored for bulk goods
    bulk.WidthMm = 20;
    FStore.SaveProduct(bulk);
    EXPECT_EQ(Stored(bulk.Id, "L"), 2.5);
    EXPECT_EQ(Stored(bulk.Id, "B"), 0);
    EXPECT_EQ(Stored(bulk.Id, "H"), 0);
    EXPECT_EQ(Stored(bulk.Id, "WT"), 0);
    auto read = Load(1, bulk.Id);
    EXPECT_EQ(read->WeightGram, 2500);
    // Reading the bulk row back restores 2500 g, and every dimension, the diameter included, reads
    // as 0.
    EXPECT_EQ(read->LengthMm + read->WidthMm + read->HeightMm + read->DiameterMm, 0);

    // For type 1 the length is read back as the diameter as well: 80 mm gives DiameterMm 80.
    TProductSnapshot can = NewProduct(1, 1);
    can.LengthMm = 80;
    can.HeightMm = 120;
    can.GridPacking = true; // stored as code 3, whatever the flags
    can.AllowEdge = true;
    FStore.SaveProduct(can);
    // With GridPacking set, TP is 3 and Pereg is 1. Reading back gives AllowBottom true and
    // AllowEdge false even though AllowEdge was saved as true.
    EXPECT_EQ(Stored(can.Id, "TP"), 3);
    EXPECT_EQ(Stored(can.Id, "Pereg"), 1);
    // No upper limit: 0 in the record, 99999 in the table.
    EXPECT_EQ(Stored(can.Id, "MaxN"), 99999);
    EXPECT_EQ(Stored(can.Id, "MaxL"), 99999);
    EXPECT_EQ(Stored(can.Id, "MaxNetto"), 99999);
    read = Load(1, can.Id);
    EXPECT_EQ(read->LengthMm, 80);
    EXPECT_EQ(read->DiameterMm, 80);
    EXPECT_EQ(read->MaxItemsPerBox, 0);
    EXPECT_EQ(read->MaxBoxLengthMm, 0);
    EXPECT_TRUE(read->AllowBottom);
    EXPECT_FALSE(read->AllowEdge);

    // Each case writes one raw value into the row, loads the product and checks how the store
    // reads that value.
    struct TStoredCase
    {
        const char *Column;
        double Value;
        std::function<void(const TProductSnapshot &)> Check;
    };
    // MaxN 120000, MaxL 0 and MaxV 99999.5 all read as 0, meaning no limit. A tiny Def_Sq reads as
    // false and -0.5 as true. MinN 2.5 reads as 2 but Multiplicy 3.5 as 4, so the two columns are
    // not converted the same way.
    const TStoredCase cases[] = {
        {"MaxN", 120000, [](const TProductSnapshot &p) { EXPECT_EQ(p.MaxItemsPerBox, 0); }},
        {"MaxL", 0, [](const TProductSnapshot &p) { EXPECT_EQ(p.MaxBoxLengthMm, 0); }},
        {"MaxV", 99999.5, [](const TProductSnapshot &p) { EXPECT_EQ(p.MaxBoxVolumeDm3, 0); }},
        {"Def_Sq", 0.0000005, [](const TProductSnapshot &p) { EXPECT_FALSE(p.DeformationPreservesArea); }},
        {"Def_Sq", -0.5, [](const TProductSnapshot &p) { EXPECT_TRUE(p.DeformationPreservesArea); }},
        {"MinN", 2.5, [](const TProductSnapshot &p) { EXPECT_EQ(p.MinItemsPerBox, 2); }},
        {"Multiplicy", 3.5, [](const TProductSnapshot &p) { EXPECT_EQ(p.Multiplicity, 4); }},
    };
    TProductSnapshot plain = NewProduct(1, 2);
    FStore.SaveProduct(plain);
    // The cases share one row and run in order, so earlier values stay in place. MaxL is still 0
    // when the row is saved back after the loop.
    for (const TStoredCase &c : cases) {
        SetStored(plain.Id, c.Column, c.Value);
        c.Check(*Load(1, plain.Id));
    }
    // Written back, a missing limit becomes 99999 again.
    FStore.SaveProduct(*Load(1, plain.Id));
    EXPECT_EQ(Stored(plain.Id, "MaxL"), 99999);

    struct TPlacementCase
    {
        double Code;
        bool Grid;
        bool Bottom, Edge, End;
    };
    // TP and Pereg are written raw. 110 with Pereg 0 gives edge and end, but with Pereg 1 gives
    // bottom alone and grid packing. 0 gives no placement, and 101 gives bottom and end.
    const TPlacementCase placements[] = {{110, false, false, true, true},
                                         {0, false, false, false, false},
                                         {110, true, true, false, false},
                                         {101, false, true, false, true}};
    for (const TPlacementCase &c : placements) {
        SetStored(plain.Id, "TP", c.Code);
        SetStored(plain.Id, "Pereg", c.Grid ? 1 : 0);
        read = Load(1, plain.Id);
        EXPECT_EQ(read->AllowBottom, c.Bottom) << c.Code;
        EXPECT_EQ(read->AllowEdge, c.Edge) << c.Code;
        EXPECT_EQ(read->AllowEnd, c.End) << c.Code;
        EXPECT_EQ(read->GridPacking, c.Grid);
    }
}

TEST_F(LegacyStore, NewRowsContinueTheCounterAndTheTableStaysInKeyOrder)
{
    // Demonstration products are stored with Ids 1 to 19 in ascending order.
    EXPECT_EQ(StoredIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    FStore.DeleteProduct(19);
    FStore.DeleteProduct(5);
    // The snapshot is taken after the two real deletes, so the repeated delete of 5 is compared
    // against the folder as it stands.
    const auto unchanged = FolderSnapshot(FFolder.path());
    FStore.DeleteProduct(5); // already gone: no error, nothing rewritten
    EXPECT_EQ(FolderSnapshot(FFolder.path()), unchanged);

    TProductSnapshot product = NewProduct(2, 4);
    FStore.SaveProduct(product);
    // The table's counter goes on: 19 is not given out again.
    EXPECT_EQ(product.Id, 20);
    // AutoInc is read from the raw table header, which shows the stored counter and not only the
    // Id handed back.
    EXPECT_EQ(Table("items.DB").AutoInc(), 20);
    // Id 20 is placed after 18, so the table stays in key order with the gaps at 5 and 19 left
    // open.
    EXPECT_EQ(StoredIds(), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20}));
    auto read = Load(2, 20);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ProductType, 4);
    // Load returning nullptr for Id 5 confirms the deleted row does not reappear through the
    // store.
    EXPECT_FALSE(Load(2, 5));
}

TEST_F(LegacyStore, DeletingAnOrganizationTakesItsProductsAlong)
{
    // With true as the second argument, deleting organization 2 also removes its products.
    // Organization 3 keeps its five.
    FStore.DeleteOrganization(2, true);
    TOwningList<TOrganizationSnapshot> organizations;
    FStore.LoadOrganizations(organizations);
    ASSERT_EQ(organizations.size(), 3u);
    for (const auto &organization : organizations)
        EXPECT_NE(organization->Id, 2);
    TOwningList<TProductSnapshot> products;
    FStore.LoadProducts(2, products);
    EXPECT_TRUE(products.empty());
    FStore.LoadProducts(3, products);
    EXPECT_EQ(products.size(), 5u);
}

TEST_F(LegacyStore, FailedOrganizationDeleteLeavesBothTablesAsTheyWere)
{
    // One snapshot serves both passes, because each failed delete must leave the folder exactly as
    // it was before.
    const auto before = FolderSnapshot(FFolder.path());
    // A failure once the products table is built, and one after it was already swapped in.
    for (const QString &failingStep : {QStringLiteral("built:Org.DB"), QStringLiteral("swap:Org.DB")}) {
        std::vector<QString> steps;
        // The hook records each step name and throws at the chosen one. The test expects that
        // error to come out of DeleteOrganization with its message unchanged.
        FStore.SetStepHook([&](const QString &Step) {
            steps.push_back(Step);
            if (Step == failingStep)
                throw ELegacyDataError(QStringLiteral("сбой диска"));
        });
        EXPECT_EQ(ErrorOf([&] { FStore.DeleteOrganization(1, true); }), QStringLiteral("сбой диска"));
        // items.DB has already been built when the failure comes, so the rollback has to undo work
        // on both tables from the same delete.
        EXPECT_NE(std::find(steps.begin(), steps.end(), QStringLiteral("built:items.DB")), steps.end());
        EXPECT_EQ(FolderSnapshot(FFolder.path()), before) << failingStep.toStdString();
    }
    // Clears the hook so the following load runs without interference. Organization 1 still has
    // all nine of its products.
    FStore.SetStepHook({});
    TOwningList<TProductSnapshot> products;
    FStore.LoadProducts(1, products);
    EXPECT_EQ(products.size(), 9u);
}

TEST_F(LegacyStore, TableChangedByAnotherProgramIsReadAgain)
{
    // A second store on the same folder plays the other program.
    TLegacyDataStore other(FFolder.path());
    int built = 0;
    // The hook fires only on the first build of items.DB. The other store then saves a product in
    // the middle of FStore's save and takes Id 20.
    FStore.SetStepHook([&](const QString &Step) {
        if (Step == QLatin1String("built:items.DB") && ++built == 1) {
            TProductSnapshot theirs = NewProduct(4, 9);
            theirs.Name = QStringLiteral("Их изделие");
            other.SaveProduct(theirs);
            EXPECT_EQ(theirs.Id, 20);
        }
    });
    TProductSnapshot ours = NewProduct(4, 1);
    ours.Name = QStringLiteral("Наше изделие");
    FStore.SaveProduct(ours);
    // A second build shows that FStore noticed the table had changed, read it again and built it
    // anew, so its own row gets 21 and the other program's row is kept.
    EXPECT_EQ(built, 2);
    EXPECT_EQ(ours.Id, 21);
    TOwningList<TProductSnapshot> products;
    FStore.LoadProducts(4, products);
    // Organization 4 has one demonstration product, plus the other program's row and this store's
    // row, in Id order.
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[1]->Name, QStringLiteral("Их изделие"));
    EXPECT_EQ(products[2]->Name, QStringLiteral("Наше изделие"));

    // A table that keeps changing is given up on, and the other program's rows are all there.
    int changes = 0;
    // This hook adds a row on every build, so the table never settles.
    FStore.SetStepHook([&](const QString &Step) {
        if (Step == QLatin1String("built:items.DB")) {
            TProductSnapshot theirs = NewProduct(4, 2);
            other.SaveProduct(theirs);
            ++changes;
        }
    });
    TProductSnapshot again = NewProduct(4, 3);
    // FStore gives up with an error naming items.DB, and the snapshot's Id stays 0 because nothing
    // was saved.
    EXPECT_TRUE(ErrorOf([&] { FStore.SaveProduct(again); }).contains(QStringLiteral("items.DB")));
    EXPECT_EQ(again.Id, 0);
    FStore.SetStepHook({});
    FStore.LoadProducts(4, products);
    // Every row the other store added was committed, so the count is 3 plus however many builds
    // ran; the test does not fix the number of retries.
    EXPECT_EQ(static_cast<int>(products.size()), 3 + changes);
}

TEST_F(LegacyStore, ChecksComeBeforeTheDatabaseIsTouched)
{
    // This store points at a folder that does not exist. Each input error must therefore be raised
    // before any file access, and they are tried in the order the store checks them.
    TLegacyDataStore nowhere(FFolder.filePath(QStringLiteral("missing")));
    TProductSnapshot product = NewProduct(0, 1);
    EXPECT_EQ(ErrorOf([&] { nowhere.SaveProduct(product); }), QStringLiteral("Для изделия не выбрана организация."));
    product.OrganizationId = 1;
    // A name made only of spaces, or of a space and a tab, counts as blank.
    product.Name = QStringLiteral("  ");
    EXPECT_EQ(ErrorOf([&] { nowhere.SaveProduct(product); }), QStringLiteral("Название изделия не заполнено."));
    product.Name = QStringLiteral("Банка");
    product.ProductType = 0;
    EXPECT_EQ(ErrorOf([&] { nowhere.SaveProduct(product); }), QStringLiteral("Не выбран тип изделия."));
    TOrganizationSnapshot organization;
    organization.Name = QStringLiteral(" \t");
    EXPECT_EQ(ErrorOf([&] { nowhere.SaveOrganization(organization); }),
              QStringLiteral("Название организации не заполнено."));

    // With valid input the missing folder is finally reported. The snapshot's Id stays 0 and the
    // store is not left open.
    product.ProductType = 1;
    EXPECT_EQ(ErrorOf([&] { nowhere.SaveProduct(product); }),
              QStringLiteral("Не найдена база MEROLT: ") + FFolder.filePath(QStringLiteral("missing")));
    EXPECT_EQ(product.Id, 0);
    EXPECT_FALSE(nowhere.IsOpen());

    // An unknown Id on the real store fails the existence check, yet the store stays open.
    product.Id = 99;
    EXPECT_EQ(ErrorOf([&] { FStore.SaveProduct(product); }), QStringLiteral("Изделие больше не существует."));
    EXPECT_TRUE(FStore.IsOpen());

    // A store whose path is a file rather than a folder fails to open, with the message's fixed
    // start.
    TLegacyDataStore onAFile(Path("Org.DB"));
    EXPECT_TRUE(ErrorOf([&] { onAFile.Open(); }).startsWith(QStringLiteral("Не удалось открыть базу MEROLT: ")));
}

TEST_F(LegacyStore, BadTablesGiveErrorsNamingWhatIsWrong)
{
    // Something that is not a table, under a table's name.
    WriteAll(Path("items.DB"), QByteArray(4096, '\x07'));
    TOwningList<TProductSnapshot> products;
    // A product placed in the list beforehand shows that the list is emptied even when the load
    // fails.
    products.push_back(std::make_unique<TProductSnapshot>());
    EXPECT_TRUE(ErrorOf([&] { FStore.LoadProducts(1, products); }).contains(QStringLiteral("items.DB")));
    EXPECT_TRUE(products.empty());

    // A table without one of the columns the store needs.
    QFile::remove(Path("Org.DB"));
    QFile::remove(Path("Org.PX"));
    WriteTable(FFolder.path(), QStringLiteral("Org.DB"),
               {Column("ID_ORG", T::AutoInc, 4), Column("NAME_ORG", T::Alpha, 50), Column("ADR_ORG", T::Alpha, 50),
                Column("PROIZV", T::Logical, 1), Column("Phone", T::Alpha, 20), Column("Email", T::Alpha, 20),
                Column("Internet", T::Alpha, 20), Column("DATE", T::Date, 4)},
               1, [](TParadoxTable &Table) { Table.Records.push_back(Table.NewRecord()); });
    TOwningList<TOrganizationSnapshot> organizations;
    // The error names both the table and the missing field.
    EXPECT_EQ(ErrorOf([&] { FStore.LoadOrganizations(organizations); }),
              QStringLiteral("В таблице Org.DB нет поля Contact."));

    // A table that is not there at all.
    QFile::remove(Path("statuquo.DB"));
    TQuorvikSession session;
    int position = 0;
    EXPECT_TRUE(
        ErrorOf([&] { FStore.LoadCurrentSettings(&session, position); }).contains(QStringLiteral("statuquo.DB")));
}

TEST_F(LegacyStore, AnIndexThatCannotBeReadIsPassedOverAndWrittenWholeAtTheNextSave)
{
    // The index is not needed to read a table: one that cannot be read is taken as missing, and
    // the next save writes a whole index in its place.
    const QByteArray whole = ReadAll(Path("Org.PX"));
    struct TCase
    {
        const char *Title;
        QByteArray Bytes;
    };
    // A single byte, the first 0x40 bytes, a data table in place of an index, and the header with
    // just three bytes after it.
    const TCase cases[] = {
        {"one byte", QByteArray(1, '\x01')},
        {"a header cut short", whole.left(0x40)},
        {"a table, not an index", ReadAll(Path("items.DB"))},
        {"blocks missing behind the header", whole.left(ReadHeaderWord(whole, ParadoxHeader::HeaderSize) + 3)},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Title);
        WriteAll(Path("Org.PX"), test.Bytes);
        TOwningList<TOrganizationSnapshot> organizations;
        FStore.LoadOrganizations(organizations);
        ASSERT_EQ(organizations.size(), 4u);
        // As read from disk, the table has an empty IndexHeader, so the damaged index was passed
        // over.
        EXPECT_TRUE(Table("Org.DB").IndexHeader.isEmpty());

        organizations[2]->Phone = QStringLiteral("+7 343 000-00-00");
        FStore.SaveOrganization(*organizations[2]);
        const TParadoxTable saved = Table("Org.DB");
        EXPECT_FALSE(saved.IndexHeader.isEmpty());
        const std::vector<TPrimaryIndexEntry> entries = ReadPrimaryIndex(Path("Org.PX"), QStringLiteral("Org.DB"));
        // The rewritten index has one entry per data block, as counted in the table header's
        // FileBlocks word.
        ASSERT_EQ(static_cast<int>(entries.size()), ReadHeaderWord(saved.Header, ParadoxHeader::FileBlocks));
        // The first entry's key is the key of the first record, and the per-entry record counts
        // add up to the four rows.
        EXPECT_EQ(entries.front().Key, saved.KeyOf(saved.Records.front()));
        int records = 0;
        for (const TPrimaryIndexEntry &entry : entries)
            records += entry.Records;
        EXPECT_EQ(records, 4);
        // The rewritten index has the same size as the original one.
        EXPECT_EQ(ReadAll(Path("Org.PX")).size(), whole.size());
        FStore.LoadOrganizations(organizations);
        EXPECT_EQ(organizations[2]->Phone, QStringLiteral("+7 343 000-00-00"));
    }
}

TEST_F(LegacyStore, NamesOfFilesAndColumnsAreFoundWithoutRegardToCase)
{
    // The table and its index are renamed with different letter cases, and the store must still
    // find both.
    QFile::rename(Path("Org.DB"), Path("ORG.DB"));
    QFile::rename(Path("Org.PX"), Path("org.px"));
    TOwningList<TOrganizationSnapshot> organizations;
    FStore.LoadOrganizations(organizations);
    ASSERT_EQ(organizations.size(), 4u);
    organizations[1]->Name = QStringLiteral("АО «Волга»");
    FStore.SaveOrganization(*organizations[1]);
    // The files keep their names: no second table or index appears beside them.
    EXPECT_EQ(QDir(FFolder.path()).entryList({QStringLiteral("*.DB"), QStringLiteral("*.PX")}, QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("ORG.DB"), QStringLiteral("items.DB"), QStringLiteral("items.PX"),
                           QStringLiteral("org.px"), QStringLiteral("statuquo.DB")}));
    // Reads the file by its upper-case name under the table name Org.DB.
    const TParadoxTable table = ReadParadoxTable(Path("ORG.DB"), QStringLiteral("Org.DB"));
    // The hash stored in the table's signature matches the SHA-256 of the index now on disk, so
    // table and index were written together.
    EXPECT_EQ(table.Signature.IndexHash, HashOfFile(Path("org.px")));
    FStore.LoadOrganizations(organizations);
    EXPECT_EQ(organizations[1]->Name, QStringLiteral("АО «Волга»"));
}

namespace {

// A settings table with just the given columns and one row, or none.
void WriteSettings(const QString &Folder, const std::vector<std::pair<const char *, double>> &Numbers,
                   const char *Profile = nullptr, bool WithRow = true)
{
    // Removes any earlier settings table, so each call starts from a fresh file.
    QFile::remove(QDir(Folder).filePath(QStringLiteral("statuquo.DB")));
    std::vector<TParadoxField> columns;
    // One 8-byte Number column per name, in the given order, so field i holds Numbers[i].second.
    for (const auto &[name, value] : Numbers)
        columns.push_back(Column(name, T::Number, 8));
    // PRFL comes after the number columns, at index Numbers.size(), which is the index used when
    // the text is written.
    if (Profile)
        columns.push_back(Column("PRFL", T::Alpha, 4));
    // Keeps the table from having no columns when neither numbers nor a profile are given.
    if (columns.empty())
        columns.push_back(Column("Unused", T::Short, 2));
    WriteTable(Folder, QStringLiteral("statuquo.DB"), columns, 0, [&](TParadoxTable &Table) {
        // With WithRow false the table has its columns but no rows.
        if (!WithRow)
            return;
        TParadoxRecord record = Table.NewRecord();
        for (std::size_t i = 0; i < Numbers.size(); ++i)
            Table.WriteNumber(record, static_cast<int>(i), Numbers[i].second);
        if (Profile)
            Table.WriteTextBytes(record, static_cast<int>(Numbers.size()), Profile);
        Table.Records.push_back(record);
    });
}

} // namespace

TEST_F(LegacyStore, CurrentSettingsOfTheDemonstrationDatabase)
{
    TQuorvikSession session;
    int position = 0;
    // The demonstration row loads, sets the position to 1 and marks the session modified.
    ASSERT_TRUE(FStore.LoadCurrentSettings(&session, position));
    EXPECT_EQ(position, 1);
    EXPECT_TRUE(session.Modified());
    EXPECT_EQ(session.StandardParameters().MaxBoxVariants, 45);
    EXPECT_EQ(session.StandardParameters().AllowedCriterionDegradationPercent, 15.4);
    // Both parameter sets get the pallet text built from three dimensions.
    EXPECT_EQ(session.StandardParameters().PalletId, QStringLiteral("1200 × 800 × 150"));
    EXPECT_EQ(session.RandomParameters().PalletId, QStringLiteral("1200 × 800 × 150"));
    EXPECT_EQ(session.RandomParameters().SearchPointCount, 500);
    EXPECT_EQ(session.Cardboard().PricePerSquareMeter, 12.5);
    EXPECT_EQ(session.Cardboard().CorrugatorWidthMm, 2500);
    EXPECT_EQ(session.Cardboard().LayerCount, 3);
    EXPECT_EQ(session.Cardboard().FluteProfile, QStringLiteral("B"));
    EXPECT_EQ(session.Cardboard().SheetFormatsJson, QStringLiteral("[2500,2100]"));

    // Without a session the call returns false, and the position still reads 1.
    EXPECT_FALSE(FStore.LoadCurrentSettings(nullptr, position));
    EXPECT_EQ(position, 1);
}

TEST_F(LegacyStore, CurrentSettingsWithMissingColumnsUseTheDefaults)
{
    struct TCase
    {
        std::vector<std::pair<const char *, double>> Numbers;
        const char *Profile;
        std::function<void(const TQuorvikSession &, int)> Check;
    };
    const TCase cases[] = {
        {{{"NLayers", 2}},
         nullptr,
         [](const TQuorvikSession &s, int position) {
             EXPECT_EQ(s.Cardboard().LayerCount, 5);
             EXPECT_EQ(s.Cardboard().FluteProfile, QStringLiteral("B"));
             EXPECT_EQ(s.StandardParameters().PalletId, QStringLiteral("1200 × 800 × 130"));
             EXPECT_EQ(s.StandardParameters().MaxBoxVariants, 45); // the session's own value
             EXPECT_EQ(position, 1);
         }},
        {{{"NLayers", 0}},
         "C",
         [](const TQuorvikSession &s, int) {
             EXPECT_EQ(s.Cardboard().LayerCount, 3);
             EXPECT_EQ(s.Cardboard().FluteProfile, QStringLiteral("C"));
         }},
        {{{"NLayers", 4}, {"TYPEBOXID", 3}},
         nullptr,
         [](const TQuorvikSession &s, int position) {
             EXPECT_EQ(s.Cardboard().LayerCount, 3);
             EXPECT_EQ(position, 3);
         }},
        {{{"LP1", 2500}, {"LP2", 0}, {"LP3", 2800}, {"LP4", -1}},
         nullptr,
         [](const TQuorvikSession &s, int) {
             EXPECT_EQ(s.Cardboard().SheetFormatsJson, QStringLiteral("[2500,2800]"));
         }},
        {{{"LP", 2499.6}, {"LP1", 0}},
         nullptr,
         [](const TQuorvikSession &s, int) {
             EXPECT_EQ(s.Cardboard().SheetFormatsJson, QStringLiteral("[2500]"));
             EXPECT_EQ(s.Cardboard().CorrugatorWidthMm, 2499.6);
         }},
        {{{"PDN", 1}, {"Contopt", 1}, {"PL", 1000}, {"PB", 1200}, {"PH", 144}},
         nullptr,
         [](const TQuorvikSession &s, int) {
             EXPECT_TRUE(s.StandardParameters().OptimizePallet);
             EXPECT_TRUE(s.RandomParameters().OptimizeContainer);
             EXPECT_EQ(s.RandomParameters().PalletId, QStringLiteral("1000 × 1200 × 144"));
         }},
    };
    // Each case rewrites the settings table and loads it into a fresh session, so no case carries
    // values from the one before.
    for (const TCase &c : cases) {
        WriteSettings(FFolder.path(), c.Numbers, c.Profile);
        TQuorvikSession session;
        int position = 0;
        ASSERT_TRUE(FStore.LoadCurrentSettings(&session, position));
        c.Check(session, position);
    }

    // No row: nothing changes and the answer is false.
    WriteSettings(FFolder.path(), {{"MVR", 7}}, nullptr, false);
    TQuorvikSession session;
    int position = 0;
    EXPECT_FALSE(FStore.LoadCurrentSettings(&session, position));
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(session.Modified());
    EXPECT_EQ(session.Cardboard().SheetFormatsJson, QStringLiteral("[1700,1400]"));
}

TEST_F(LegacyStore, EmptiedTableTakesNewRowsWithTheNextNumber)
{
    // Deleting all four organizations with their products empties both tables.
    for (int id = 1; id <= 4; ++id)
        FStore.DeleteOrganization(id, true);
    TOwningList<TOrganizationSnapshot> organizations;
    FStore.LoadOrganizations(organizations);
    EXPECT_TRUE(organizations.empty());
    const TParadoxTable emptied = Table("Org.DB");
    // The emptied table has no data blocks, and its index records no rows.
    EXPECT_EQ(ReadHeaderWord(emptied.Header, ParadoxHeader::FileBlocks), 0);
    EXPECT_EQ(ReadHeaderLong(ReadAll(Path("Org.PX")), ParadoxHeader::RecordCount), 0);
    EXPECT_TRUE(Table("items.DB").Records.empty());

    TOrganizationSnapshot organization;
    organization.Name = QStringLiteral("Новая организация");
    FStore.SaveOrganization(organization);
    // The counter is not reset when the table empties, so the new organization still gets 5.
    EXPECT_EQ(organization.Id, 5);
    FStore.LoadOrganizations(organizations);
    ASSERT_EQ(organizations.size(), 1u);
    EXPECT_EQ(organizations[0]->Name, organization.Name);
}

TEST_F(LegacyStore, TableWithSecondaryIndexesIsNotRewritten)
{
    // Two zero-filled files beside the products table stand for secondary indexes.
    WriteAll(Path("items.XG0"), QByteArray(2048, '\0'));
    WriteAll(Path("items.YG0"), QByteArray(2048, '\0'));
    const auto before = FolderSnapshot(FFolder.path());
    // The delete is refused with an error naming items.XG0, and the folder is left exactly as it
    // was.
    const QString error = ErrorOf([&] { FStore.DeleteProduct(1); });
    EXPECT_TRUE(error.contains(QStringLiteral("items.XG0"))) << error.toStdString();
    EXPECT_EQ(FolderSnapshot(FFolder.path()), before);
    // Reading is not affected, nor are the other tables.
    TOwningList<TProductSnapshot> products;
    FStore.LoadProducts(1, products);
    // Organization 1 still lists nine products, so product 1 was not deleted and reading the table
    // still works.
    EXPECT_EQ(products.size(), 9u);
    TOrganizationSnapshot organization;
    organization.Name = QStringLiteral("Ещё одна");
    // The organization table has no such files and saves as usual, with the next number, 5.
    FStore.SaveOrganization(organization);
    EXPECT_EQ(organization.Id, 5);
}
