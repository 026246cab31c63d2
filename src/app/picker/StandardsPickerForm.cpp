#include "StandardsPickerForm.h"

#include "model/Localization.h"
#include "model/QuorvikError.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Quorvik {

TStandardsPickerForm::TStandardsPickerForm(const std::vector<TPickerStandard> &Standards, const QString &AnswerPath,
                                           QWidget *Parent)
    : QDialog(Parent), FStandards(Standards), FAnswerPath(AnswerPath)
{
    setWindowTitle(Translate(QStringLiteral("Выбор ГОСТов")));
    resize(860, 480);

    auto *rows = new QVBoxLayout(this);
    rows->addWidget(
        new QLabel(Translate(QStringLiteral("Отметьте стандарты, размеры ящиков которых войдут в расчёт.")), this));

    FList = new QTreeWidget(this);
    FList->setObjectName(QStringLiteral("FList"));
    FList->setRootIsDecorated(false);
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FList->setHeaderLabels({Translate(QStringLiteral("ГОСТ")), Translate(QStringLiteral("Название")),
                            Translate(QStringLiteral("Категория продукции")), Translate(QStringLiteral("Статус")),
                            Translate(QStringLiteral("Типоразмеров"))});
    const int widths[] = {155, 260, 170, 90, 90};
    for (int column = 0; column < 5; ++column)
        FList->header()->resizeSection(column, widths[column]);
    for (const TPickerStandard &standard : FStandards) {
        auto *item =
            new QTreeWidgetItem(FList, {standard.Text("gost"), standard.Text("name"), standard.Text("productCategory"),
                                        standard.Text("status"), standard.Text("sizeCount")});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    rows->addWidget(FList, 1);

    FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    FButtons->button(QDialogButtonBox::Cancel)->setText(Translate(QStringLiteral("Отмена")));
    rows->addWidget(FButtons);
    connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FList, &QTreeWidget::itemChanged, this, [this] { UpdateOkButton(); });
    UpdateOkButton();
}

std::vector<const TPickerStandard *> TStandardsPickerForm::CheckedStandards() const
{
    std::vector<const TPickerStandard *> checked;
    for (int row = 0; row < FList->topLevelItemCount(); ++row)
        if (FList->topLevelItem(row)->checkState(0) == Qt::Checked)
            checked.push_back(&FStandards[std::size_t(row)]);
    return checked;
}

void TStandardsPickerForm::UpdateOkButton()
{
    // The wizard needs at least one standard; cancelling keeps the ones it has.
    FButtons->button(QDialogButtonBox::Ok)->setEnabled(!CheckedStandards().empty());
}

void TStandardsPickerForm::accept()
{
    try {
        WriteStandardsAnswer(FAnswerPath, CheckedStandards());
    } catch (const EQuorvikError &Error) {
        QMessageBox::critical(this, windowTitle(), Error.Message());
        return;
    }
    QDialog::accept();
}

} // namespace Quorvik
