// The standards step (standards chosen in the standards catalogue program) and the box type step
// (constructions of the box-type catalogue file).

#include "MainFormFixture.h"
#include "ui/widgets/ListView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidgetItem>

using namespace QuorvikUiTest;
using QuorvikTest::BinaryDir;
using QuorvikTest::ReadAll;
using QuorvikTest::WriteAll;

namespace {

class CataloguePagesTest : public MainFormTest
{
protected:
    // A shell script standing in for the standards catalogue program.
    QString Script(const QString &Name, const QByteArray &Body)
    {
        const QString path = TempPath(Name);
        WriteAll(path, "#!/bin/sh\n" + Body);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // The project's standards program, answering without its window.
    QString PickerAnswering(const QString &Name, const QByteArray &Option)
    {
        const QByteArray picker = (BinaryDir() + QStringLiteral("/quorvik-standards-picker")).toUtf8();
        return Script(Name, "exec '" + picker + "' " + Option + " \"$@\"\n");
    }
    // A program that writes Answer as its answer file.
    QString Answering(const QString &Name, const QByteArray &Answer)
    {
        const QString content = TempPath(Name + QStringLiteral(".answer"));
        WriteAll(content, Answer);
        return Script(Name, "cp '" + content.toUtf8() + "' \"${1#--select-standards-json=}\"\n");
    }

    // A fresh start: the previous window closed and its automatic save gone, so that each case
    // begins with an empty task.
    void StartAfresh()
    {
        if (FWindow)
            FWindow->close();
        FWindow.reset();
        QFile::remove(AutosaveFile());
        Start();
    }
    void StartWithStandardsProgram(const QString &Program)
    {
        FEnvironment.Set("QUORVIK_STANDARDS_PICKER", Program);
        StartAfresh();
    }
    // The window with the preferred box type position of the marker file that the first start
    // leaves behind.
    void StartWithPreferredPosition(const QByteArray &Position)
    {
        if (FWindow)
            FWindow->close();
        FWindow.reset();
        ASSERT_TRUE(QDir().mkpath(DataFolder()));
        WriteAll(MarkerFile(), Position);
        StartAfresh();
    }

    static void AddStandard(TQuorvikSession &Session, const QString &Id, const QString &Gost)
    {
        auto standard = std::make_unique<TStandardSnapshot>();
        standard->Id = Id;
        standard->Gost = Gost;
        standard->Name = QStringLiteral("Название ") + Id;
        Session.Standards().push_back(std::move(standard));
    }

    QStringList StandardIds()
    {
        QStringList ids;
        for (const auto &standard : Session().Standards())
            ids << standard->Id;
        return ids;
    }

    int SelectedRow(TListView *List)
    {
        for (int row = 0; row < List->Count(); ++row)
            if (List->Item(row) == List->Selected())
                return row;
        return -1;
    }
};

} // namespace

TEST_F(CataloguePagesTest, ChosenStandardsReplaceTheSessionsOnes)
{
    StartWithStandardsProgram(PickerAnswering(QStringLiteral("picker.sh"), "--select=demo-1,gost-16535-95"));
    AddStandard(Session(), QStringLiteral("old"), QStringLiteral("ГОСТ 1-1"));
    GoToStep(wsStandards);
    auto *list = Control<TListView>("FStandardsList");
    ASSERT_EQ(list->Count(), 1);
    Session().SetModified(false);

    Control<QPushButton>("FChooseStandardsButton")->click();

    EXPECT_TRUE(FMessages.empty());
    EXPECT_EQ(StandardIds(), QStringList({QStringLiteral("gost-16535-95"), QStringLiteral("demo-1")}));
    EXPECT_TRUE(Session().Modified());
    ASSERT_EQ(list->Count(), 2);
    const QTreeWidgetItem *first = list->Item(0);
    EXPECT_EQ(first->text(0), QStringLiteral("ГОСТ 16535-95"));
    EXPECT_EQ(first->text(2), QStringLiteral("Мороженое"));
    EXPECT_EQ(first->text(4), QStringLiteral("7"));
    EXPECT_EQ(list->ItemObject<TStandardSnapshot>(first), Session().Standards()[0].get());
    // The choice is in the automatic save at once.
    EXPECT_TRUE(ReadAll(AutosaveFile()).contains("demo-1"));
}

TEST_F(CataloguePagesTest, StandardsStayWhenTheChoiceIsCancelledOrFails)
{
    const QString missing = TempPath(QStringLiteral("no-such-program"));
    const QString prefix = QStringLiteral("Не удалось выбрать ГОСТы: ");
    const struct
    {
        QString Program;
        QString Error;
    } cases[] = {
        {PickerAnswering(QStringLiteral("cancel.sh"), "--cancel"), QString()},
        {Answering(QStringLiteral("blank.sh"), "\xEF\xBB\xBF  \n"), QString()},
        {Answering(QStringLiteral("array.sh"), "[{\"id\":\"a\",\"gost\":\"b\",\"name\":\"c\"}]"),
         prefix + QStringLiteral("Справочник вернул некорректный JSON.")},
        {Answering(QStringLiteral("object.sh"), "{\"standard\":[]}"),
         prefix + QStringLiteral("В ответе отсутствует массив standards.")},
        {missing, prefix + QStringLiteral("Не найдена внешняя программа: ") + missing},
    };
    for (const auto &test : cases) {
        StartWithStandardsProgram(test.Program);
        AddStandard(Session(), QStringLiteral("kept"), QStringLiteral("ГОСТ 2-2"));
        GoToStep(wsStandards);
        ForgetMessages();

        Control<QPushButton>("FChooseStandardsButton")->click();

        EXPECT_EQ(StandardIds(), QStringList{QStringLiteral("kept")}) << test.Program.toStdString();
        EXPECT_EQ(Messages(EMessageKind::Error), test.Error.isEmpty() ? QStringList() : QStringList{test.Error})
            << test.Program.toStdString();
    }
}

TEST_F(CataloguePagesTest, RemovingTheSelectedStandard)
{
    StartAfresh();
    AddStandard(Session(), QStringLiteral("a"), QStringLiteral("ГОСТ 1-1"));
    AddStandard(Session(), QStringLiteral("b"), QStringLiteral("ГОСТ 2-2"));
    GoToStep(wsStandards);
    auto *list = Control<TListView>("FStandardsList");
    auto *remove = Control<QPushButton>("FRemoveStandardButton");

    // Without a selected item nothing happens.
    list->SetSelected(nullptr);
    remove->click();
    EXPECT_EQ(StandardIds(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));

    list->SetSelected(list->Item(1));
    Session().SetModified(false);
    remove->click();
    EXPECT_EQ(StandardIds(), QStringList{QStringLiteral("a")});
    EXPECT_TRUE(Session().Modified());
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Item(0)->text(0), QStringLiteral("ГОСТ 1-1"));
}

TEST_F(CataloguePagesTest, BoxTypePageShowsTheCatalogueAndCopiesTheChoice)
{
    StartWithPreferredPosition("2");
    GoToStep(wsBoxType);
    auto *list = Control<TListView>("FBoxTypeList");
    ASSERT_EQ(list->Count(), 10);
    EXPECT_EQ(Control<QLabel>("FChosenBoxTypeLabel")->text(), QStringLiteral("Тип ящика не выбран"));
    ASSERT_EQ(SelectedRow(list), 1);
    const QTreeWidgetItem *item = list->Selected();
    EXPECT_EQ(item->text(0), QStringLiteral("0201"));
    EXPECT_EQ(item->text(2), QStringLiteral("Ящики с клапанами (02) · ящик"));
    EXPECT_EQ(item->text(3), QStringLiteral("2|2|0|3|35"));
    EXPECT_FALSE(Control<QLabel>("FBoxTypePreview")->pixmap().isNull());
    EXPECT_EQ(Control<QLabel>("FBoxTypeDetailsLabel")->text(),
              QStringLiteral("Четырёхклапанный ящик\nЯщики с клапанами (02) · ящик\nДлина заготовки: 2|2|0|3|35\n"
                             "Ширина заготовки: 0|1|1|2|0"));

    Session().SetModified(false);
    Control<QPushButton>("FChooseBoxTypeButton")->click();
    const TBoxTypeSnapshot *chosen = Session().BoxType();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Code, QStringLiteral("0201"));
    EXPECT_EQ(chosen->CoefficientsJson, QStringLiteral("{\"length\":\"2|2|0|3|35\",\"width\":\"0|1|1|2|0\","
                                                       "\"alternativeWidth\":\"\",\"variableWidth\":\"False\","
                                                       "\"isBox\":\"True\"}"));
    EXPECT_TRUE(Session().Modified());
    EXPECT_EQ(Control<QLabel>("FChosenBoxTypeLabel")->text(),
              QStringLiteral("Выбран тип: FEFCO 0201 — Четырёхклапанный ящик"));
    // A copy of its own: the list's entries are refilled on every visit.
    EXPECT_NE(chosen, list->ItemObject<TBoxTypeSnapshot>(list->Selected()));
}

TEST_F(CataloguePagesTest, PreferredPositionIsClampedToTheList)
{
    const struct
    {
        QByteArray Position;
        int Row;
    } cases[] = {{"0", 0}, {"-4", 0}, {"1", 0}, {"10", 9}, {"99", 9}};
    for (const auto &test : cases) {
        StartWithPreferredPosition(test.Position);
        GoToStep(wsBoxType);
        EXPECT_EQ(SelectedRow(Control<TListView>("FBoxTypeList")), test.Row) << test.Position.constData();
    }
}

TEST_F(CataloguePagesTest, SessionTypeIsPreselectedWithoutRegardToCaseAndKept)
{
    const QString catalogue = TempPath(QStringLiteral("types.ini"));
    WriteAll(catalogue, "[Catalog]\nCount=2\n[Type.0]\nCode=A1\nName=First\n[Type.1]\nCode=B2\nName=Second\n"
                        "Length=1|0|2|0|6\nWidth=0|2|3|0|12\n");
    FEnvironment.Set("QUORVIK_BOX_TYPE_CATALOG", catalogue);
    StartWithPreferredPosition("1");
    auto own = std::make_unique<TBoxTypeSnapshot>();
    own->Code = QStringLiteral("b2");
    own->Name = QStringLiteral("Saved");
    own->CoefficientsJson = QStringLiteral("{\"length\":\"kept\"}");
    Session().SetBoxType(std::move(own));
    const TBoxTypeSnapshot *saved = Session().BoxType();
    Session().SetCurrentStep(wsBoxType);
    Window().ShowCurrentStep();

    EXPECT_EQ(SelectedRow(Control<TListView>("FBoxTypeList")), 1);
    EXPECT_EQ(Control<QLabel>("FChosenBoxTypeLabel")->text(), QStringLiteral("Выбран тип: FEFCO b2 — Saved"));
    // No preview folder beside this catalogue: the preview stays empty.
    EXPECT_TRUE(Control<QLabel>("FBoxTypePreview")->pixmap().isNull());

    Window().GoNext();
    EXPECT_EQ(Session().CurrentStep(), wsCardboard);
    EXPECT_EQ(Session().BoxType(), saved);
    EXPECT_EQ(saved->CoefficientsJson, QStringLiteral("{\"length\":\"kept\"}"));
    EXPECT_TRUE(FMessages.empty());
}

TEST_F(CataloguePagesTest, MissingCatalogueKeepsTheUserOnTheStep)
{
    const QString missing = TempPath(QStringLiteral("missing/box-types.ini"));
    FEnvironment.Set("QUORVIK_BOX_TYPE_CATALOG", missing);
    StartAfresh();
    ForgetMessages();
    GoToStep(wsBoxType);

    EXPECT_EQ(Control<QLabel>("FChosenBoxTypeLabel")->text(), QStringLiteral("Каталог типов ящиков недоступен"));
    EXPECT_EQ(Messages(EMessageKind::Error),
              QStringList{QStringLiteral("Не найден каталог типов ящиков:\n") + missing});
    EXPECT_EQ(Control<TListView>("FBoxTypeList")->Count(), 0);

    Window().GoNext();
    EXPECT_EQ(Session().CurrentStep(), wsBoxType);
    EXPECT_EQ(Messages(EMessageKind::Information), QStringList{QStringLiteral("Выберите тип ящика.")});
    EXPECT_EQ(Session().BoxType(), nullptr);
}
