// The organization and products steps against the demonstration database: adding, renaming and
// deleting organizations and products reach the tables, the task follows, and the workbook
// import stores the valid rows of a small workbook made here.

#include "MainFormFixture.h"
#include "data/LegacyData.h"
#include "data/WorkbookFixtures.h"
#include "ui/dialogs/ExcelImportForm.h"
#include "ui/dialogs/ModalDialogs.h"
#include "ui/dialogs/OrganizationDialog.h"
#include "ui/dialogs/ProductDialog.h"
#include "ui/dialogs/ProductTypePickerForm.h"
#include "ui/pages/ProductsPage.h"
#include "ui/widgets/ListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <functional>

using namespace QuorvikUiTest;

namespace {

// Each test starts with a modal dialog hook installed. The hook records every dialog it sees by
// object name in FDialogs and lets the current FDialogAnswer fill in and answer it. The helpers
// read organizations and products from the database file itself, so the checks see what was
// written and not what the window holds.
class OrganizationProductsTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first; the hook is installed on top of it.
        MainFormTest::SetUp();
        // The lambda reads FDialogAnswer at the moment a dialog opens, so a test can swap answers
        // between clicks. With no answer set, every dialog is rejected.
        SetModalDialogHook([this](QDialog &Dialog) {
            FDialogs << Dialog.objectName();
            // The returned int becomes the dialog's result code, as if the dialog had closed with
            // it.
            return FDialogAnswer ? FDialogAnswer(Dialog) : int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it is cleared before the base teardown runs and no longer
        // refers to the fixture's members.
        SetModalDialogHook({});
        MainFormTest::TearDown();
    }

    // The tables as they stand, read by a store of their own.
    TOwningList<TOrganizationSnapshot> StoredOrganizations()
    {
        // A fresh store on the window's database path reads the tables as they stand. A stale
        // in-memory copy cannot hide a missing write.
        TLegacyDataStore store(Window().LegacyData().DatabasePath());
        TOwningList<TOrganizationSnapshot> organizations;
        store.LoadOrganizations(organizations);
        return organizations;
    }
    // Same as StoredOrganizations, for the products of one organization id. The list is in the
    // store's order, which the tests below treat as insertion order (back() is the newest).
    TOwningList<TProductSnapshot> StoredProducts(int OrganizationId)
    {
        TLegacyDataStore store(Window().LegacyData().DatabasePath());
        TOwningList<TProductSnapshot> products;
        store.LoadProducts(OrganizationId, products);
        return products;
    }
    // Returns a pointer into FStored. It stays valid only until the next call that reassigns
    // FStored, that is, this method or ChooseOrganization. Gives nullptr when no stored name
    // matches exactly.
    const TOrganizationSnapshot *StoredOrganization(const QString &Name)
    {
        FStored = StoredOrganizations();
        for (const auto &organization : FStored)
            if (organization->Name == Name)
                return organization.get();
        return nullptr;
    }

    // Both lists are looked up by object name through the base fixture's Control.
    TListView *Organizations() { return Control<TListView>("FOrganizationList"); }
    TListView *Products() { return Control<TListView>("FProductList"); }

    // Selects the list item with the caption (column 0 in the report view) or the name (column 1).
    QTreeWidgetItem *FindItem(TListView *List, const QString &Text, int Column = 0)
    {
        // Linear scan that returns the first item whose text in the given column equals Text
        // exactly; nullptr when none does. With duplicate captions the earlier item wins.
        for (int i = 0; i < List->Count(); ++i)
            if (List->Item(i)->text(Column) == Text)
                return List->Item(i);
        return nullptr;
    }
    // Index counts in the stored order, not the list's display order. The list item is then found
    // by its caption.
    void ChooseOrganization(int Index)
    {
        // Because FStored is reassigned here, any pointer an earlier StoredOrganization call
        // returned stops being valid.
        FStored = StoredOrganizations();
        // A failed ASSERT returns only from this void helper, not from the calling test. The test
        // then carries on with whatever it had.
        ASSERT_GT(int(FStored.size()), Index);
        QTreeWidgetItem *item = FindItem(Organizations(), FStored[Index]->Name);
        ASSERT_NE(item, nullptr);
        // Selecting in the list, with its signals live, is what makes the organization the task's
        // one. The two asserts below check that this happened.
        Organizations()->SetSelected(item);
        ASSERT_NE(Session().Organization(), nullptr);
        ASSERT_EQ(Session().Organization()->Id, FStored[Index]->Id);
    }
    // Clicks a push button found by object name.
    void Click(const char *Button) { Control<QPushButton>(Button)->click(); }

    // Static and free of captures, so the answer lambdas can call it without capturing the
    // fixture.
    static void SetText(QDialog &Dialog, const char *Name, const QString &Text)
    {
        auto *edit = Dialog.findChild<QLineEdit *>(QString::fromLatin1(Name));
        // The field name is streamed into the failure, so a missing edit is named in the output.
        ASSERT_NE(edit, nullptr) << Name;
        edit->setText(Text);
    }

    // Consulted by the hook for every modal dialog; returns the result code to answer with.
    std::function<int(QDialog &)> FDialogAnswer;
    // Object names of the dialogs the hook has seen, in the order they opened.
    QStringList FDialogs;
    // Backing storage for the pointers that StoredOrganization returns and for ChooseOrganization.
    TOwningList<TOrganizationSnapshot> FStored;
};

} // namespace

TEST_F(OrganizationProductsTest, AddingAndRenamingAnOrganizationReachTheTableAndTheTask)
{
    Start();
    const size_t before = StoredOrganizations().size();
    // At least two organizations are needed. The other tests choose indexes 0 and 1.
    ASSERT_GT(before, 1u);

    FDialogAnswer = [](QDialog &Dialog) {
        // The surrounding spaces must be trimmed away: the lookup below searches for the name
        // without them.
        SetText(Dialog, "FNameEdit", QStringLiteral("  ООО «Новый заказчик»  "));
        return int(QDialog::Accepted);
    };
    Click("FAddOrganizationButton");
    // Exactly one dialog, the organization dialog, opened for the add.
    EXPECT_EQ(FDialogs, QStringList{QStringLiteral("TOrganizationDialog")});
    EXPECT_TRUE(Messages(EMessageKind::Error).isEmpty()) << Messages(EMessageKind::Error).join('\n').toStdString();
    const TOrganizationSnapshot *added = StoredOrganization(QStringLiteral("ООО «Новый заказчик»"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(StoredOrganizations().size(), before + 1);
    ASSERT_NE(Session().Organization(), nullptr);
    EXPECT_EQ(Session().Organization()->Id, added->Id);
    // A positive id shows the row received a real key from the table.
    EXPECT_GT(added->Id, 0);
    // The list was read again and shows the new organization selected.
    QTreeWidgetItem *selected = Organizations()->Selected();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->text(0), QStringLiteral("ООО «Новый заказчик»"));

    // Renaming the selected organization keeps its number; the task takes the new name.
    const int id = added->Id;
    FDialogAnswer = [](QDialog &Dialog) {
        // The edit dialog opens pre-filled with the current name.
        EXPECT_EQ(Dialog.findChild<QLineEdit *>(QStringLiteral("FNameEdit"))->text(),
                  QStringLiteral("ООО «Новый заказчик»"));
        SetText(Dialog, "FNameEdit", QStringLiteral("ООО «Переименованный»"));
        return int(QDialog::Accepted);
    };
    Click("FEditOrganizationButton");
    // This call reassigns FStored, so the earlier pointer added no longer points at live data; its
    // id was copied to id beforehand for that reason.
    const TOrganizationSnapshot *renamed = StoredOrganization(QStringLiteral("ООО «Переименованный»"));
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->Id, id);
    EXPECT_EQ(StoredOrganizations().size(), before + 1);
    EXPECT_EQ(Session().Organization()->Name, QStringLiteral("ООО «Переименованный»"));

    // A blank name is refused with its message and nothing is stored.
    FDialogAnswer = [](QDialog &Dialog) {
        // A name of a single space trims to nothing, so it is refused. The organization count
        // stays at before + 1.
        SetText(Dialog, "FNameEdit", QStringLiteral(" "));
        return int(QDialog::Accepted);
    };
    Click("FAddOrganizationButton");
    EXPECT_EQ(Messages(EMessageKind::Error), QStringList{QStringLiteral("Введите название организации.")});
    EXPECT_EQ(StoredOrganizations().size(), before + 1);
}

TEST_F(OrganizationProductsTest, SearchIgnoresCaseAndKeepsTheTasksOrganizationSelected)
{
    Start();
    // The second stored organization becomes the task's one. Its name is kept to check that the
    // selection survives filtering.
    ChooseOrganization(1);
    const QString name = Session().Organization()->Name;
    auto *search = Control<QLineEdit>("FOrganizationSearch");
    // Upper-case input still finds the mixed-case name, so the filter ignores case. Exactly one
    // organization matches.
    search->setText(QStringLiteral("ВОЛЖСКАЯ"));
    ASSERT_EQ(Organizations()->Count(), 1);
    EXPECT_EQ(Organizations()->Item(0)->text(0), QStringLiteral("АО «Волжская кондитерская фабрика»"));
    // Leading and trailing spaces in the search text are ignored as well.
    search->setText(QStringLiteral("  молочный "));
    ASSERT_EQ(Organizations()->Count(), 1);
    search->setText(QString());
    // An empty search shows every stored organization again. The task's organization is selected
    // once more, even though it was filtered out in between.
    EXPECT_EQ(size_t(Organizations()->Count()), StoredOrganizations().size());
    ASSERT_NE(Organizations()->Selected(), nullptr);
    EXPECT_EQ(Organizations()->Selected()->text(0), name);
}

TEST_F(OrganizationProductsTest, DeletingAnOrganizationAsksFirstAndResetsOnlyItsOwnTask)
{
    Start();
    ChooseOrganization(0);
    const int chosenId = Session().Organization()->Id;
    // The chosen organization must own products, so the reset of the task's products can be
    // observed.
    ASSERT_FALSE(StoredProducts(chosenId).empty());
    GoToStep(wsProducts);
    // Select-all puts the organization's products into the task. The step is then left to delete
    // from the organization step.
    Click("FSelectAllProductsButton");
    ASSERT_FALSE(Session().Products().empty());
    GoToStep(wsOrganization);
    const size_t before = StoredOrganizations().size();

    // Declined: nothing changes.
    FAnswer = false;
    // The confirmation is declined. Its text is checked, and the table, the task's organization
    // and its products all stay as they were.
    Click("FDeleteOrganizationButton");
    EXPECT_EQ(Messages(EMessageKind::Warning),
              QStringList{QStringLiteral("Удалить организацию и все принадлежащие ей изделия?")});
    EXPECT_EQ(StoredOrganizations().size(), before);
    EXPECT_EQ(Session().Organization()->Id, chosenId);
    EXPECT_FALSE(Session().Products().empty());

    // Another organization (selected in the list while the task keeps its own): gone with its
    // products, the task stays.
    FAnswer = true;
    // The second stored organization serves as the other one; it must have products so their
    // deletion shows.
    const int otherId = StoredOrganizations()[1]->Id;
    ASSERT_FALSE(StoredProducts(otherId).empty());
    {
        // With the list's signals blocked, the selection moves without making this organization
        // the task's one. ChooseOrganization shows that an unblocked selection would do exactly
        // that.
        const QSignalBlocker quiet(Organizations());
        Organizations()->SetSelected(FindItem(Organizations(), StoredOrganizations()[1]->Name));
    }
    // Deleting the other organization removes it and its products. The task's organization and
    // products stay untouched.
    Click("FDeleteOrganizationButton");
    EXPECT_EQ(StoredOrganizations().size(), before - 1);
    EXPECT_TRUE(StoredProducts(otherId).empty());
    ASSERT_NE(Session().Organization(), nullptr);
    EXPECT_EQ(Session().Organization()->Id, chosenId);
    EXPECT_FALSE(Session().Products().empty());

    // The task's own organization: the whole task is reset.
    Organizations()->SetSelected(FindItem(Organizations(), Session().Organization()->Name));
    // Now the task's own organization is selected, with live signals, and deleted. The
    // organization is set to null and its products are emptied. The count falls to before - 2, and
    // the list follows the table.
    Click("FDeleteOrganizationButton");
    EXPECT_EQ(StoredOrganizations().size(), before - 2);
    EXPECT_TRUE(StoredProducts(chosenId).empty());
    EXPECT_EQ(Session().Organization(), nullptr);
    EXPECT_TRUE(Session().Products().empty());
    EXPECT_EQ(Organizations()->Count(), int(before - 2));
    EXPECT_TRUE(Messages(EMessageKind::Error).isEmpty());
}

TEST_F(OrganizationProductsTest, ProductsAreAddedEditedAndDeletedInTheTable)
{
    Start();
    // The second stored organization is chosen. Its product count in the table must equal the
    // list's rows before any change.
    ChooseOrganization(1);
    const int organizationId = Session().Organization()->Id;
    GoToStep(wsProducts);
    const size_t before = StoredProducts(organizationId).size();
    ASSERT_EQ(size_t(Products()->Count()), before);

    // A new product starts as a can standing on its bottom.
    FDialogAnswer = [](QDialog &Dialog) {
        // A new product dialog opens with type 1, the bottom box ticked and multiplicity 1.
        auto *type = Dialog.findChild<TProductTypeButton *>(QStringLiteral("FTypeButton"));
        EXPECT_EQ(type->ProductType(), 1);
        EXPECT_TRUE(Dialog.findChild<QCheckBox *>(QStringLiteral("FBottomCheck"))->isChecked());
        EXPECT_EQ(Dialog.findChild<QLineEdit *>(QStringLiteral("FMultiplicityEdit"))->text(), QStringLiteral("1"));
        SetText(Dialog, "FNameEdit", QStringLiteral("Банка какао, 250 г"));
        SetText(Dialog, "FLengthEdit", QStringLiteral("73"));
        // A comma decimal is accepted here and stored as 110.5. The list shows it back with a
        // comma.
        SetText(Dialog, "FHeightEdit", QStringLiteral("110,5"));
        SetText(Dialog, "FWeightEdit", QStringLiteral("270"));
        return int(QDialog::Accepted);
    };
    Click("FAddProductButton");
    EXPECT_TRUE(Messages(EMessageKind::Error).isEmpty()) << Messages(EMessageKind::Error).join('\n').toStdString();
    auto stored = StoredProducts(organizationId);
    ASSERT_EQ(stored.size(), before + 1);
    // stored is reassigned further down, which destroys its elements, so the new product is cloned
    // to keep its values.
    const auto added = stored.back()->Clone(); // stored is read again below
    EXPECT_EQ(added->Name, QStringLiteral("Банка какао, 250 г"));
    EXPECT_EQ(added->ProductType, 1);
    EXPECT_EQ(added->LengthMm, 73);
    // For this type the diameter takes the length: 73 in both. The list's size column reads "Ø73 ×
    // 110,5".
    EXPECT_EQ(added->DiameterMm, 73);
    EXPECT_EQ(added->HeightMm, 110.5);
    EXPECT_EQ(added->WeightGram, 270);
    EXPECT_TRUE(added->AllowBottom);
    EXPECT_EQ(added->Multiplicity, 1);
    EXPECT_EQ(size_t(Products()->Count()), before + 1);
    // Column 0 of the report view holds the product id as text, so rows are found by id.
    QTreeWidgetItem *row = FindItem(Products(), QString::number(added->Id));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(1), QStringLiteral("Банка какао, 250 г"));
    EXPECT_EQ(row->text(3), QStringLiteral("Ø73 × 110,5"));

    // Editing a checked product: the table and the task's copy get the new values, the check
    // marks stay.
    Products()->SetChecked(row, true);
    // SetChecked alone does not update the task. Selecting the row and calling
    // UpdateProductSelection(true) runs what the user's check would, which leaves exactly two
    // products in the task.
    Products()->SetChecked(Products()->Item(0), true);
    Products()->SetSelected(row); // the list's click handler is what the user's check runs
    Window().FindPage<TProductsPage>()->UpdateProductSelection(true);
    ASSERT_EQ(Session().Products().size(), 2u);
    FDialogAnswer = [](QDialog &Dialog) {
        SetText(Dialog, "FNameEdit", QStringLiteral("Банка какао, 300 г"));
        SetText(Dialog, "FWeightEdit", QStringLiteral("320"));
        return int(QDialog::Accepted);
    };
    // A double-click on the row opens the same edit dialog as the edit button.
    emit Products()->ItemDoubleClicked(row);
    stored = StoredProducts(organizationId);
    ASSERT_EQ(stored.size(), before + 1);
    // The edited product is still the last one stored, so back() is checked.
    EXPECT_EQ(stored.back()->Name, QStringLiteral("Банка какао, 300 г"));
    EXPECT_EQ(stored.back()->WeightGram, 320);
    const TProductSnapshot *inTask = nullptr;
    // The task keeps its own copy of each product. It must carry the new name and weight, not only
    // the table.
    for (const auto &product : Session().Products())
        if (product->Id == added->Id)
            inTask = product.get();
    ASSERT_NE(inTask, nullptr) << Session().Products().size();
    EXPECT_EQ(inTask->Name, QStringLiteral("Банка какао, 300 г"));
    EXPECT_EQ(inTask->WeightGram, 320);
    row = FindItem(Products(), QString::number(added->Id));
    ASSERT_NE(row, nullptr);
    // Both check marks survive the list being refreshed after the edit.
    EXPECT_TRUE(Products()->IsChecked(row));
    EXPECT_TRUE(Products()->IsChecked(Products()->Item(0)));

    // A faulty field: its message, nothing stored.
    FDialogAnswer = [](QDialog &Dialog) {
        // "7.3" in the L field is refused with the message about L. The stored length stays 73.
        SetText(Dialog, "FLengthEdit", QStringLiteral("7.3"));
        return int(QDialog::Accepted);
    };
    Products()->SetSelected(row);
    Click("FEditProductButton");
    EXPECT_EQ(Messages(EMessageKind::Error), QStringList{QStringLiteral("Поле «L» должно содержать число.")});
    EXPECT_EQ(StoredProducts(organizationId).back()->LengthMm, 73);

    // Deleting: declined changes nothing, accepted removes the row.
    FAnswer = false;
    // Declining the delete confirmation keeps the row. Accepting it with the same selection
    // removes it from the table and from the list.
    Products()->SetSelected(FindItem(Products(), QString::number(added->Id)));
    Click("FDeleteProductButton");
    EXPECT_EQ(Messages(EMessageKind::Warning), QStringList{QStringLiteral("Удалить выбранное изделие?")});
    EXPECT_EQ(StoredProducts(organizationId).size(), before + 1);
    FAnswer = true;
    Click("FDeleteProductButton");
    EXPECT_EQ(StoredProducts(organizationId).size(), before);
    EXPECT_EQ(FindItem(Products(), QString::number(added->Id)), nullptr);
}

TEST_F(OrganizationProductsTest, IconViewShowsTheTypePictures)
{
    Start();
    // Organization 1 is known to have a product of type 9, which the loop below must meet.
    ChooseOrganization(1); // has a can, a hexagon, a tube and bulk sugar
    GoToStep(wsProducts);
    // Combo index 1 switches the product list to the icon view.
    Control<QComboBox>("FProductViewModeCombo")->setCurrentIndex(1);
    EXPECT_EQ(Products()->ViewStyle(), TListView::vsIcon);
    bool sawBulk = false;
    for (int i = 0; i < Products()->Count(); ++i) {
        QTreeWidgetItem *item = Products()->Item(i);
        const auto *product = Products()->ItemObject<TProductSnapshot>(item);
        ASSERT_NE(product, nullptr);
        // Type 9 items show "№<id> <name>" as their caption.
        if (product->ProductType == 9) {
            sawBulk = true;
            EXPECT_EQ(item->text(0), QStringLiteral("№%1 %2").arg(product->Id).arg(product->Name));
        }
    }
    // The icons are the type pictures: their outline colour shows in the list.
    Window().resize(1200, 800);
    // After the resize and a layout, the icon view has a real size to render into before it is
    // grabbed.
    Window().LayoutPages();
    // Converting to RGB32 makes each pixel comparable with qRgb exactly.
    const QImage shot = Products()->IconView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int outline = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            outline += shot.pixel(x, y) == qRgb(11, 95, 165);
    // More than 300 pixels of that colour must appear for the icons to count as drawn.
    EXPECT_GT(outline, 300);
    EXPECT_TRUE(sawBulk);
}

TEST_F(OrganizationProductsTest, WorkbookImportStoresTheValidRows)
{
    Start();
    ChooseOrganization(1);
    const int organizationId = Session().Organization()->Id;
    GoToStep(wsProducts);
    const size_t before = StoredProducts(organizationId).size();

    // Headers in row 1; the name column is C although A also has a name word ("изделие").
    const QStringList strings = {QStringLiteral("Изделие"), QStringLiteral("Тип"),  QStringLiteral("Название"),
                                 QStringLiteral("L"),       QStringLiteral("H"),    QStringLiteral("Масса, г"),
                                 QStringLiteral("Банка"),   QStringLiteral("Туба"), QStringLiteral("Без высоты"),
                                 QStringLiteral("a"),       QStringLiteral("b"),    QStringLiteral("c"),
                                 QStringLiteral("Сахар")};
    // A cell with t="s" holds an index into strings. For example, text("C2", 6) puts "Банка" in
    // C2.
    auto text = [](const char *Cell, int Index) {
        return QByteArray("<c r=\"") + Cell + "\" t=\"s\"><v>" + QByteArray::number(Index) + "</v></c>";
    };
    // A cell without a type holds its value literally as a number.
    auto number = [](const char *Cell, const char *Value) {
        return QByteArray("<c r=\"") + Cell + "\"><v>" + Value + "</v></c>";
    };
    // Row 1 holds the headers in A to F. Rows 2 to 5 are data: "Банка" with weight 300, "Туба",
    // "Без высоты" without an H cell, and "Сахар" of type 9 with L 0.85 and no A cell. Four data
    // rows; the row without H is the one left unstored.
    const QByteArray sheet = "<row r=\"1\">" + text("A1", 0) + text("B1", 1) + text("C1", 2) + text("D1", 3) +
                             text("E1", 4) + text("F1", 5) + "</row>" + "<row r=\"2\">" + text("A2", 9) +
                             number("B2", "1") + text("C2", 6) + number("D2", "80") + number("E2", "120") +
                             number("F2", "300") + "</row>" + "<row r=\"3\">" + text("A3", 10) + number("B3", "4") +
                             text("C3", 7) + number("D3", "30") + number("E3", "150") + "</row>" + "<row r=\"4\">" +
                             text("A4", 11) + number("B4", "2") + text("C4", 8) + number("D4", "50") + "</row>" +
                             "<row r=\"5\">" + number("B5", "9") + text("C5", 12) + number("D5", "0.85") + "</row>";
    const QString path = TempPath(QStringLiteral("products.xlsx"));
    QuorvikTest::TXlsxBuilder::OneSheet(sheet, strings).Write(path);
    // The file dialog answers with this path. An empty answer means no file was chosen, as the end
    // of the test shows.
    FFileAnswer = path;

    FDialogAnswer = [&](QDialog &Dialog) {
        auto *form = qobject_cast<TExcelImportForm *>(&Dialog);
        EXPECT_NE(form, nullptr);
        if (!form)
            return int(QDialog::Rejected);
        EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Импорт изделий из Excel"));
        // Index 0 of each column combo is "<не задано>", so index k means the k-th column. For
        // example, name = 1 is column A and type = 2 is column B.
        EXPECT_EQ(form->ColumnList(efName)->currentIndex(), 1) << "the first matching column wins";
        EXPECT_EQ(form->ColumnList(efType)->currentIndex(), 2);
        EXPECT_EQ(form->ColumnList(efWeight)->currentIndex(), 0) << "\"Масса, г\" is no header word";
        EXPECT_EQ(form->ColumnList(efWeight)->itemText(0), QStringLiteral("<не задано>"));
        // The names are in column C: the user corrects the guess and imports.
        form->ColumnList(efName)->setCurrentIndex(3);
        // Name index 3 is column C, and weight index 6 is column F ("Масса, г").
        form->ColumnList(efWeight)->setCurrentIndex(6);
        auto *preview = Dialog.findChild<TListView *>(QStringLiteral("FPreview"));
        // The preview shows one line per data row, so four.
        EXPECT_EQ(preview->Count(), 4);
        Dialog.findChild<QPushButton *>(QStringLiteral("FImportButton"))->click();
        EXPECT_EQ(form->ImportedCount(), 3);
        // Whatever result the form set when the import ran is passed through as the dialog's
        // answer.
        return Dialog.result();
    };
    Click("FImportProductsButton");
    EXPECT_EQ(Messages(EMessageKind::Information),
              QStringList{QStringLiteral("Импортировано: 3. Строк с ошибками: 1.")});
    EXPECT_TRUE(Messages(EMessageKind::Error).isEmpty()) << Messages(EMessageKind::Error).join('\n').toStdString();
    const auto stored = StoredProducts(organizationId);
    ASSERT_EQ(stored.size(), before + 3);
    // New products follow the existing ones in sheet order: Банка, Туба, then Сахар.
    EXPECT_EQ(stored[before]->Name, QStringLiteral("Банка"));
    EXPECT_EQ(stored[before]->WeightGram, 300);
    EXPECT_EQ(stored[before + 1]->Name, QStringLiteral("Туба"));
    EXPECT_EQ(stored[before + 2]->Name, QStringLiteral("Сахар"));
    EXPECT_EQ(stored[before + 2]->ProductType, 9);
    EXPECT_EQ(size_t(Products()->Count()), before + 3) << "the list was read again";

    // Every row faulty: the counts, the dialog stays open, nothing refreshed.
    ForgetMessages();
    // Name index 0 means no name column, so every one of the four rows fails. Nothing is stored,
    // and the form does not accept itself.
    FDialogAnswer = [&](QDialog &Dialog) {
        auto *form = qobject_cast<TExcelImportForm *>(&Dialog);
        form->ColumnList(efName)->setCurrentIndex(0);
        Dialog.findChild<QPushButton *>(QStringLiteral("FImportButton"))->click();
        EXPECT_EQ(form->ImportedCount(), 0);
        EXPECT_NE(Dialog.result(), int(QDialog::Accepted));
        return int(QDialog::Rejected);
    };
    Click("FImportProductsButton");
    EXPECT_EQ(Messages(EMessageKind::Information),
              QStringList{QStringLiteral("Импортировано: 0. Строк с ошибками: 4.")});
    EXPECT_EQ(StoredProducts(organizationId).size(), before + 3);

    // A workbook with only its header row.
    ForgetMessages();
    // A workbook with only a header row fails before the import dialog opens, so the hook records
    // no dialog.
    const QString empty = TempPath(QStringLiteral("empty.xlsx"));
    QuorvikTest::TXlsxBuilder::OneSheet("<row r=\"1\">" + text("A1", 0) + "</row>", strings).Write(empty);
    FFileAnswer = empty;
    FDialogs.clear();
    Click("FImportProductsButton");
    EXPECT_EQ(Messages(EMessageKind::Error),
              QStringList{QStringLiteral("Ошибка импорта Excel: В книге нет строк данных.")});
    EXPECT_TRUE(FDialogs.isEmpty());

    // No file chosen: nothing at all.
    ForgetMessages();
    // With no file chosen, the import produces no message of any kind.
    FFileAnswer.clear();
    Click("FImportProductsButton");
    EXPECT_TRUE(FMessages.empty());
}

TEST_F(OrganizationProductsTest, RowsTheStoreRefusesShowItsMessage)
{
    Start();
    // Headers, a valid row and a row without a name; without an organization the store refuses
    // the valid row.
    TWorkbookRange data(3, 4);
    // TWorkbookRange(3, 4) is a header row plus two data rows, four columns each, addressed from
    // (1, 1). Row 3 gets numbers but no name.
    auto text = [](const char16_t *Text) { return TWorkbookCell{ckText, 0, QString::fromUtf16(Text)}; };
    auto number = [](double Value) { return TWorkbookCell{ckNumber, Value, {}}; };
    data.SetCell(1, 1, text(u"Название"));
    data.SetCell(1, 2, text(u"Тип"));
    data.SetCell(1, 3, text(u"L"));
    data.SetCell(1, 4, text(u"H"));
    data.SetCell(2, 1, text(u"Банка"));
    for (int row : {2, 3}) {
        data.SetCell(row, 2, number(1));
        data.SetCell(row, 3, number(80));
        data.SetCell(row, 4, number(120));
    }
    // Organization id 0 makes the store refuse the otherwise valid row.
    TExcelImportForm form(&Window(), Window().LegacyData(), 0, QStringLiteral("products.xlsx"), data);
    auto *preview = form.findChild<TListView *>(QStringLiteral("FPreview"));
    ASSERT_EQ(preview->Count(), 2);
    // Column 5 of the preview holds a row's error text. Before the import it is empty for the
    // valid row and names the missing name for row 3.
    EXPECT_EQ(preview->Item(0)->text(5), QString());
    EXPECT_EQ(preview->Item(0)->text(3), QStringLiteral("Ø80 × 120"));
    EXPECT_EQ(preview->Item(1)->text(5), QStringLiteral("Не задано название"));

    form.findChild<QPushButton *>(QStringLiteral("FImportButton"))->click();
    EXPECT_EQ(Messages(EMessageKind::Information),
              QStringList{QStringLiteral("Импортировано: 0. Строк с ошибками: 2.")});
    // After the import, the valid row's column 5 shows the store's refusal, so both rows count as
    // faulty.
    EXPECT_EQ(preview->Item(0)->text(5), QStringLiteral("Для изделия не выбрана организация."));
    EXPECT_EQ(form.ImportedCount(), 0);
    EXPECT_NE(form.result(), int(QDialog::Accepted));
}

TEST_F(OrganizationProductsTest, ImportShowsItsProgressAndItsCancelLeavesTheDatabaseAsItWas)
{
    Start();
    ChooseOrganization(1);
    const int organizationId = Session().Organization()->Id;
    const size_t before = StoredProducts(organizationId).size();
    // Sixty data rows below one header row. Each row is valid and has its own name.
    const int rows = 60;
    TWorkbookRange data(rows + 1, 4);
    auto text = [](const QString &Text) { return TWorkbookCell{ckText, 0, Text}; };
    auto number = [](double Value) { return TWorkbookCell{ckNumber, Value, {}}; };
    data.SetCell(1, 1, text(QStringLiteral("Название")));
    data.SetCell(1, 2, text(QStringLiteral("Тип")));
    data.SetCell(1, 3, text(QStringLiteral("L")));
    data.SetCell(1, 4, text(QStringLiteral("H")));
    for (int row = 2; row <= rows + 1; ++row) {
        data.SetCell(row, 1, text(QStringLiteral("Изделие %1").arg(row)));
        data.SetCell(row, 2, number(1));
        data.SetCell(row, 3, number(80));
        data.SetCell(row, 4, number(120));
    }
    TExcelImportForm form(&Window(), Window().LegacyData(), organizationId, QStringLiteral("products.xlsx"), data);
    auto *importButton = form.findChild<QPushButton *>(QStringLiteral("FImportButton"));
    auto *cancelButton = form.findChild<QPushButton *>(QStringLiteral("FCancelButton"));

    // The user presses "Отмена" while the rows are being stored.
    bool progressShown = false;
    // A zero-delay timer fires only from an event loop. It runs during the import only if the
    // import processes events while storing, and progressShown records what it saw at that moment.
    QTimer::singleShot(0, &form, [&] {
        progressShown = form.IsImporting() && !form.ImportProgress()->isHidden() && !importButton->isEnabled();
        cancelButton->click();
    });
    importButton->click();
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(Messages(EMessageKind::Information),
              QStringList{QStringLiteral("Импорт отменён; база данных не изменена.")});
    // The cancelled import leaves the table at its earlier count and puts the form back in its
    // idle state. The form stays open.
    EXPECT_EQ(StoredProducts(organizationId).size(), before);
    EXPECT_FALSE(form.IsImporting());
    EXPECT_TRUE(form.ImportProgress()->isHidden());
    EXPECT_TRUE(importButton->isEnabled());
    EXPECT_NE(form.result(), int(QDialog::Accepted)) << "cancelling the import does not close the dialog";

    // Without a cancel every row arrives and the bar reaches its end.
    ForgetMessages();
    // The same form imports again, this time to the end. All 60 rows are stored, and the progress
    // bar's maximum and value both equal 60.
    importButton->click();
    EXPECT_EQ(Messages(EMessageKind::Information),
              QStringList{QStringLiteral("Импортировано: 60. Строк с ошибками: 0.")});
    EXPECT_EQ(StoredProducts(organizationId).size(), before + rows);
    EXPECT_EQ(form.ImportedCount(), rows);
    EXPECT_EQ(form.ImportProgress()->maximum(), rows);
    EXPECT_EQ(form.ImportProgress()->value(), rows);
}
