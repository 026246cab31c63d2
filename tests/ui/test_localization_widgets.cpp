/*
 * Builds a main window with Russian captions on many kinds of widget and a menu bar, writes three
 * dictionaries into a temporary folder named by QUORVIK_LANG_DIR, and loads the Russian one before
 * building. Switch loads a dictionary, then translates the widget tree and the menu bar. Texts
 * gathers the translatable texts in a fixed order that the tests compare whole. The tests check
 * that captions, items, headers, tabs and menu titles follow the dictionary, that data, unknown
 * items and the language menu keep their text, and that a text missing from a dictionary falls
 * back to its Russian source.
 */
#include "model/Localization.h"
#include "ui/widgets/LocalizationWidgets.h"

#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Quorvik;

namespace {

// A window built with Russian texts, as the program builds it, and the three languages it switches
// between (the language folder is a temporary one).
class WindowTranslation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If the temporary folder could not be made, the dictionaries below would have nowhere to
        // go.
        ASSERT_TRUE(FRoot.isValid());
        // qgetenv gives a null array when the variable is unset, and TearDown relies on that to
        // tell "unset" from "empty".
        FSavedLanguageFolder = qgetenv("QUORVIK_LANG_DIR");
        // LoadLanguage is given bare file names, so this variable makes them resolve to the
        // dictionaries written below.
        qputenv("QUORVIK_LANG_DIR", FRoot.path().toUtf8());
        // The Russian dictionary holds only its language line, so every text stays as its Russian
        // source.
        Write(QStringLiteral("Russian.lng"), "language=Русский\n");
        // Keys are the Russian source texts and values their translations; "&File" and "E&xit"
        // carry accelerator marks, and "Язык" has an entry so that the second test can see the
        // language menu translated once it is no longer marked.
        Write(QStringLiteral("English.lng"), "language=English\nФайл=&File\nВыход=E&xit\nЯзык=Language (en)\n"
                                             "Окно=Window\nНайти=Find\nУдалить=Delete\nПодсказка=Hint\n"
                                             "Таблица=Table\nЗначки=Icons\nРазмеры, мм=Dimensions, mm\n"
                                             "Параметры=Parameters\nИсходный ящик=Source box\nВыбрать=Choose\n"
                                             "Стоимость=Cost\n");
        // German covers only four texts, so the rest must fall back to the Russian source.
        Write(QStringLiteral("German.lng"), "language=Deutsch\nФайл=&Datei\nОкно=Fenster\nТаблица=Tabelle\n");
        // Unloading first means no dictionary left by an earlier test carries over into this one.
        UnloadLanguage();
        ASSERT_TRUE(LoadLanguage(QStringLiteral("Russian.lng")));
        Build();
    }

    void TearDown() override
    {
        // The next test then starts with no dictionary loaded.
        UnloadLanguage();
        // A null value means the variable was unset before the test, so it is removed rather than
        // set to an empty string.
        if (FSavedLanguageFolder.isNull())
            qunsetenv("QUORVIK_LANG_DIR");
        else
            qputenv("QUORVIK_LANG_DIR", FSavedLanguageFolder);
    }

    void Write(const QString &FileName, const char *Text) const
    {
        QuorvikTest::WriteAll(FRoot.filePath(FileName), QByteArray(Text));
    }

    void Build()
    {
        FWindow.setWindowTitle(QStringLiteral("Окно"));
        auto *page = new QWidget(&FWindow);
        FWindow.setCentralWidget(page);
        auto *layout = new QVBoxLayout(page);
        FLabel = new QLabel(QStringLiteral("Найти"), page);
        // A data text with an ampersand and no dictionary entry, which the test expects back
        // unchanged.
        FData = new QLabel(QStringLiteral("ООО «Рога & Копыта»"), page);
        // The ampersand marks an accelerator, so the English "Delete" and the restored "Удалить"
        // are both compared without it.
        FButton = new QPushButton(QStringLiteral("&Удалить"), page);
        FButton->setToolTip(QStringLiteral("Подсказка"));
        FGroup = new QGroupBox(QStringLiteral("Параметры"), page);
        // Parented to the group box rather than the page, so translation has to reach nested
        // children.
        FCheck = new QCheckBox(QStringLiteral("Выбрать"), FGroup); // inside a group box
        FCombo = new QComboBox(page);
        FCombo->addItems({QStringLiteral("Таблица"), QStringLiteral("Значки")});
        // A non-zero current index lets the test see that translating the items keeps the
        // selection.
        FCombo->setCurrentIndex(1);
        FListBox = new QListWidget(page);
        // "Неизвестно" has no entry in any dictionary, so it must stay as it is.
        FListBox->addItems({QStringLiteral("Таблица"), QStringLiteral("Неизвестно")});
        FTree = new QTreeWidget(page);
        // "№" has no entry, so only column 1 of the header changes.
        FTree->setHeaderLabels({QStringLiteral("№"), QStringLiteral("Размеры, мм")});
        FModelView = new QTreeView(page);
        // A model view's header comes from the model's header data rather than from a widget
        // caption.
        auto *model = new QStandardItemModel(0, 1, FModelView);
        model->setHorizontalHeaderLabels({QStringLiteral("Стоимость")});
        FModelView->setModel(model);
        FTabs = new QTabWidget(page);
        FTabs->addTab(new QWidget(FTabs), QStringLiteral("Исходный ящик"));
        for (QWidget *widget :
             {static_cast<QWidget *>(FLabel), static_cast<QWidget *>(FData), static_cast<QWidget *>(FButton),
              static_cast<QWidget *>(FGroup), static_cast<QWidget *>(FCombo), static_cast<QWidget *>(FListBox),
              static_cast<QWidget *>(FTree), static_cast<QWidget *>(FModelView), static_cast<QWidget *>(FTabs)})
            layout->addWidget(widget);

        FFileMenu = FWindow.menuBar()->addMenu(QStringLiteral("&Файл"));
        // The separator puts an action with no text among the menu's items.
        FFileMenu->addSeparator();
        FExitItem = FFileMenu->addAction(QStringLiteral("Выход"));
        FLanguageMenu = FWindow.menuBar()->addMenu(QStringLiteral("Язык"));
        // This status tip marks the menu as the language menu, which translation leaves alone.
        FLanguageMenu->menuAction()->setStatusTip(QStringLiteral("Language"));
        // "Файл" has an English entry, so this item would read "&File" if the language menu were
        // translated.
        FLanguageItem = FLanguageMenu->addAction(QStringLiteral("Файл"));
    }

    // What the window does after a choice in the language menu.
    void Switch(const char *FileName)
    {
        // An ASSERT inside a helper returns only from Switch, so the calling test goes on after a
        // failed load.
        ASSERT_TRUE(LoadLanguage(QString::fromUtf8(FileName)));
        TranslateControlTree(&FWindow);
        TranslateMenu(FWindow.menuBar());
    }

    QStringList Texts() const
    {
        // The order is fixed; the test overwrites index 2 (the button) and index 12 (the File
        // menu) by position.
        return {FWindow.windowTitle(),
                FLabel->text(),
                FButton->text(),
                FButton->toolTip(),
                FGroup->title(),
                FCheck->text(),
                FCombo->itemText(0),
                FCombo->itemText(1),
                FListBox->item(0)->text(),
                FTree->headerItem()->text(1),
                FModelView->model()->headerData(0, Qt::Horizontal).toString(),
                FTabs->tabText(0),
                FFileMenu->title(),
                FExitItem->text()};
    }

    QTemporaryDir FRoot;
    QByteArray FSavedLanguageFolder;
    QMainWindow FWindow;
    // The widgets are owned by FWindow through their parents; the pointers just keep them
    // reachable for the checks.
    QLabel *FLabel = nullptr;
    QLabel *FData = nullptr;
    QPushButton *FButton = nullptr;
    QGroupBox *FGroup = nullptr;
    QCheckBox *FCheck = nullptr;
    QComboBox *FCombo = nullptr;
    QListWidget *FListBox = nullptr;
    QTreeWidget *FTree = nullptr;
    QTreeView *FModelView = nullptr;
    QTabWidget *FTabs = nullptr;
    QMenu *FFileMenu = nullptr;
    QAction *FExitItem = nullptr;
    QMenu *FLanguageMenu = nullptr;
    QAction *FLanguageItem = nullptr;
};

} // namespace

TEST_F(WindowTranslation, EveryKindOfControlAndTheMenu)
{
    // A snapshot of the Russian texts, compared again after the last switch.
    const QStringList russian = Texts();
    Switch("English.lng");
    EXPECT_EQ(Texts(), QStringList({"Window", "Find", "Delete", "Hint", "Parameters", "Choose", "Table", "Icons",
                                    "Table", "Dimensions, mm", "Cost", "Source box", "&File", "E&xit"}));
    EXPECT_EQ(FCombo->currentIndex(), 1) << "translating the items keeps the choice";
    EXPECT_EQ(FListBox->item(1)->text(), QStringLiteral("Неизвестно"));
    EXPECT_EQ(FTree->headerItem()->text(0), QStringLiteral("№"));
    EXPECT_EQ(FData->text(), QStringLiteral("ООО «Рога & Копыта»")) << "data keeps its exact text";
    EXPECT_EQ(FLanguageMenu->title(), QStringLiteral("Язык")) << "the language menu is left alone";
    EXPECT_EQ(FLanguageItem->text(), QStringLiteral("Файл")) << "and so are its items";

    // German knows only some of the texts: the others come back to their Russian source.
    Switch("German.lng");
    EXPECT_EQ(FWindow.windowTitle(), QStringLiteral("Fenster"));
    EXPECT_EQ(FFileMenu->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(FCombo->itemText(0), QStringLiteral("Tabelle"));
    EXPECT_EQ(FLabel->text(), QStringLiteral("Найти"));
    EXPECT_EQ(FExitItem->text(), QStringLiteral("Выход"));

    // Back to Russian, whose file has no entries: every text is its source again.
    Switch("English.lng");
    // Passing through English first means the Russian texts have to be led back from English
    // captions, not just left in place.
    Switch("Russian.lng");
    QStringList restored = russian;
    restored[2] = QStringLiteral("Удалить"); // the marks of a Russian caption are not restored
    restored[12] = QStringLiteral("Файл");
    EXPECT_EQ(Texts(), restored);
}

TEST_F(WindowTranslation, HintMarksTheLanguageMenuInAnyCase)
{
    // With the status tip cleared, only the upper-case tooltip is left to mark the menu, so the
    // hint must match in any case.
    FLanguageMenu->menuAction()->setStatusTip(QString());
    FLanguageMenu->setToolTip(QStringLiteral("LANGUAGE"));
    Switch("English.lng");
    EXPECT_EQ(FLanguageMenu->title(), QStringLiteral("Язык"));

    FLanguageMenu->setToolTip(QString());
    // Called on the language menu directly, this shows that once the hint is gone it is translated
    // like any other menu.
    TranslateMenu(FLanguageMenu);
    EXPECT_EQ(FLanguageMenu->title(), QStringLiteral("Language (en)")) << "without the hint it is an ordinary menu";
}
