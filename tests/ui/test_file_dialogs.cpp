// The save dialog as the user meets it (the program's own Qt dialog, offscreen): a name typed
// without its extension next to an existing file brings the question before that file is replaced,
// and a name in a folder that does not exist is refused while the dialog stays open.

#include "support/TestSupport.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/dialogs/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Quorvik;

// Runs Step on the next modal window of type T once it is shown; the timer stops with the step, or
// with a failure when no such window comes within ten seconds.
template <typename T> void WhenShown(std::function<void(T *)> Step)
{
    auto *poll = new QTimer(qApp);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, ticks, Step] {
        T *window = qobject_cast<T *>(QApplication::activeModalWidget());
        const bool shown = window && window->isVisible();
        if (!shown && ++*ticks < 1000)
            return;
        poll->stop();
        poll->deleteLater();
        if (shown)
            Step(window);
        else
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " was shown";
    });
    poll->start(10);
}

// Types Name into the dialog's file name box and presses its save button.
void TypeAndSave(QFileDialog *Dialog, const QString &Name)
{
    QLineEdit *edit = Dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(Name);
    QDialogButtonBox *buttons = Dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    QPushButton *save = buttons->button(QDialogButtonBox::Save);
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    save->click();
}

class SaveDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FFolder.isValid());
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        SetMessageBoxHook([this](EMessageKind, const QString &Text) {
            FMessages << Text;
            return true;
        });
    }
    void TearDown() override { SetMessageBoxHook({}); }

    QTemporaryDir FFolder;
    QStringList FMessages;
};

TEST_F(SaveDialogTest, ANameWithoutExtensionAsksBeforeReplacingTheFile)
{
    struct TCase
    {
        const char *Typed;
        const char *Extension;
        const char *Existing;
    };
    const TCase cases[] = {{"proj1", "quorvik.json", "proj1.quorvik.json"}, {"rep", "pdf", "rep.pdf"}};
    for (const TCase &c : cases) {
        const QString typed = QString::fromUtf8(c.Typed);
        const QString existing = FFolder.filePath(QString::fromUtf8(c.Existing));
        QuorvikTest::WriteAll(existing, "earlier");
        QStringList questions;
        QString title;
        // The first question is answered No (the dialog stays), the second Yes.
        const auto answer = [&](QMessageBox::StandardButton Button) {
            WhenShown<QMessageBox>([&, Button](QMessageBox *Question) {
                questions << Question->text();
                Question->button(Button)->click();
            });
        };
        WhenShown<QFileDialog>([&](QFileDialog *Dialog) {
            title = Dialog->windowTitle();
            answer(QMessageBox::No);
            TypeAndSave(Dialog, typed);
            EXPECT_TRUE(Dialog->isVisible()) << c.Typed;
            answer(QMessageBox::Yes);
            TypeAndSave(Dialog, typed);
        });
        const QString chosen = AskSaveFileName(nullptr, QStringLiteral("Сохранить отчёт в PDF"),
                                               QStringLiteral("x|*.x"), QString::fromUtf8(c.Extension), FFolder.path());
        EXPECT_EQ(chosen, existing) << c.Typed;
        ASSERT_EQ(questions.size(), 2) << c.Typed;
        EXPECT_TRUE(questions[0].contains(QString::fromUtf8(c.Existing))) << questions[0].toStdString();
        EXPECT_EQ(title, QStringLiteral("Сохранить отчёт в PDF"));
        EXPECT_EQ(QuorvikTest::ReadAll(existing), QByteArray("earlier")); // the dialog only chooses
    }
    EXPECT_TRUE(FMessages.isEmpty());
}

TEST_F(SaveDialogTest, ANameInAMissingFolderIsRefusedAndTheDialogStaysOpen)
{
    bool stayedOpen = false;
    WhenShown<QFileDialog>([&](QFileDialog *Dialog) {
        TypeAndSave(Dialog, QStringLiteral("nodir/rep.pdf"));
        stayedOpen = Dialog->isVisible();
        Dialog->reject();
    });
    EXPECT_TRUE(
        AskSaveFileName(nullptr, QString(), QStringLiteral("x|*.x"), QStringLiteral("pdf"), FFolder.path()).isEmpty());
    EXPECT_TRUE(stayedOpen);
    const QString message = QStringLiteral("Папка «%1» не существует. Выберите существующую папку.")
                                .arg(FFolder.filePath(QStringLiteral("nodir")));
    EXPECT_EQ(FMessages, QStringList{message});

    // An answer given in place of the dialog is held to the same rule and gets the extension.
    FMessages.clear();
    QString answer = FFolder.filePath(QStringLiteral("nodir/rep"));
    SetFileDialogHook([&](bool, const QString &) { return answer; });
    EXPECT_TRUE(AskSaveFileName(nullptr, QString(), QStringLiteral("x|*.x"), QStringLiteral("pdf")).isEmpty());
    EXPECT_EQ(FMessages, QStringList{message});
    answer = FFolder.filePath(QStringLiteral("rep"));
    EXPECT_EQ(AskSaveFileName(nullptr, QString(), QStringLiteral("x|*.x"), QStringLiteral("pdf")), answer + ".pdf");
    SetFileDialogHook({});
}

} // namespace
