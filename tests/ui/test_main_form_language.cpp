// Switching the interface language from the menu: every text the window shows, on the page in
// view and on the hidden ones, follows the new language; a dictionary that cannot be read leaves
// the language as it was.

#include "MainFormFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

using namespace QuorvikUiTest;

namespace {

QAction *LanguageItem(TMainForm &Window, const QString &FileName)
{
    for (QAction *item : Window.menuBar()->actions().at(1)->menu()->actions())
        if (item->statusTip() == FileName)
            return item;
    return nullptr;
}

} // namespace

TEST_F(MainFormTest, LanguageMenuTranslatesTheWholeWindow)
{
    const QString folder = TempPath(QStringLiteral("lang"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char *name : {"Russian.lng", "English.lng"})
        ASSERT_TRUE(QFile::copy(QuorvikTest::SourceDir() + QStringLiteral("/lang/") + QLatin1String(name),
                                folder + QLatin1Char('/') + QLatin1String(name)));
    QuorvikTest::WriteAll(folder + QStringLiteral("/Test.lng"),
                          "language=Test\nДалее >=Weiter >\nОрганизация=Firma\nФайл=Datei\n"
                          "Стоимость и тип картона=Kartonpreis\nЭТАП %d ИЗ %d=SCHRITT %d VON %d\n");
    FEnvironment.Set("QUORVIK_LANG_DIR", folder);

    TMainForm &window = Start();
    auto *next = Control<QPushButton>("FNextButton");
    auto *boardGroup = Control<QGroupBox>("FCardboardPriceGroup");
    EXPECT_EQ(next->text(), QStringLiteral("Далее >"));
    ASSERT_NE(LanguageItem(window, QStringLiteral("Test.lng")), nullptr);

    LanguageItem(window, QStringLiteral("English.lng"))->trigger();
    EXPECT_TRUE(FMessages.empty());
    EXPECT_EQ(CurrentLanguageFile(), QStringLiteral("English.lng"));
    EXPECT_EQ(next->text(), QStringLiteral("Next >"));
    EXPECT_EQ(Control<QPushButton>("FCancelButton")->text(), QStringLiteral("Reset"));
    EXPECT_EQ(Control<QLabel>("FTitleLabel")->text(), QStringLiteral("Organization"));
    EXPECT_EQ(Control<QLabel>("FStepLabel")->text(), QStringLiteral("STEP 1 OF 12"));
    EXPECT_EQ(Control<QListWidget>("FStepList")->item(0)->text(), QStringLiteral("Organization"));
    EXPECT_EQ(boardGroup->title(), QStringLiteral("Board price and type"));
    EXPECT_EQ(window.menuBar()->actions().at(0)->text(), QStringLiteral("File"));
    EXPECT_EQ(window.menuBar()->actions().at(1)->text(), QStringLiteral("Language"));
    EXPECT_TRUE(LanguageItem(window, QStringLiteral("English.lng"))->isChecked());
    EXPECT_FALSE(LanguageItem(window, QStringLiteral("Russian.lng"))->isChecked());

    // The English texts shown are led back to their Russian source and translated again.
    LanguageItem(window, QStringLiteral("Test.lng"))->trigger();
    EXPECT_EQ(next->text(), QStringLiteral("Weiter >"));
    EXPECT_EQ(Control<QLabel>("FTitleLabel")->text(), QStringLiteral("Firma"));
    EXPECT_EQ(Control<QLabel>("FStepLabel")->text(), QStringLiteral("SCHRITT 1 VON 12"));
    EXPECT_EQ(boardGroup->title(), QStringLiteral("Kartonpreis"));
    EXPECT_EQ(window.menuBar()->actions().at(0)->text(), QStringLiteral("Datei"));
    // A text the dictionary lacks is shown as its source.
    EXPECT_EQ(Control<QPushButton>("FCancelButton")->text(), QStringLiteral("Сброс"));
    EXPECT_TRUE(LanguageItem(window, QStringLiteral("Test.lng"))->isChecked());

    // A dictionary that cannot be loaded (nor its Russian stand-in): the message, and the language
    // stays.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Russian.lng")));
    window.LanguageMenuClick(QStringLiteral("Missing.lng"));
    EXPECT_EQ(Messages(EMessageKind::Error), QStringList{QStringLiteral("Не удалось загрузить словарь: Missing.lng.")});
    EXPECT_EQ(CurrentLanguageFile(), QStringLiteral("Test.lng"));
    EXPECT_EQ(next->text(), QStringLiteral("Weiter >"));
    EXPECT_EQ(Translate(QStringLiteral("Далее >")), QStringLiteral("Weiter >"));

    // The choice is kept for the next start.
    TMainForm &again = Start();
    EXPECT_EQ(CurrentLanguageFile(), QStringLiteral("Test.lng"));
    EXPECT_EQ(again.findChild<QPushButton *>(QStringLiteral("FNextButton"))->text(), QStringLiteral("Weiter >"));
}

TEST_F(MainFormTest, QtsOwnTextsFollowTheInterfaceLanguage)
{
    // The buttons of Qt's message boxes and dialogs, as Qt names them.
    auto cancelText = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    TMainForm &window = Start();
    EXPECT_EQ(cancelText(), QStringLiteral("Отмена"));
    window.LanguageMenuClick(QStringLiteral("English.lng"));
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
    window.LanguageMenuClick(QStringLiteral("Russian.lng"));
    EXPECT_EQ(cancelText(), QStringLiteral("Отмена"));
}
