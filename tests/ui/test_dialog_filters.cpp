// The filters of the open dialogs list the files they name: a real (non-native) file dialog is
// opened on a folder and the names it shows are read.

#include "model/Localization.h"
#include "ui/dialogs/FileDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Quorvik;

namespace {

// The names the dialog lists in its folder, once it has read the folder.
QStringList ListedNames(const QString &Folder, const QString &Filter)
{
    QFileDialog dialog(nullptr, QString(), Folder, DialogFilterText(Filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto *view = dialog.findChild<QAbstractItemView *>(QStringLiteral("listView"));
    EXPECT_NE(view, nullptr);
    QStringList names;
    if (!view)
        return names;
    // The folder is read in the background; the listing settles once the dialog's own file is there.
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        names.clear();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            names << view->model()->index(row, 0, root).data().toString();
        if (!names.isEmpty() && deadline.remainingTime() < 4500)
            break;
    }
    names.sort();
    return names;
}

} // namespace

TEST(DialogFilters, TheWorkbookFilterListsBothKindsOfWorkbookInBothLanguages)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char *name : {"new.xlsx", "old.xls", "notes.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString filter = QStringLiteral("Книги Excel (*.xlsx;*.xls)|*.xlsx;*.xls");
    EXPECT_EQ(ListedNames(folder.path(), filter), QStringList({QStringLiteral("new.xlsx"), QStringLiteral("old.xls")}));

    ASSERT_TRUE(LoadLanguage(QStringLiteral("English.lng")));
    EXPECT_EQ(ListedNames(folder.path(), Translate(filter)),
              QStringList({QStringLiteral("new.xlsx"), QStringLiteral("old.xls")}));
    UnloadLanguage();
}
