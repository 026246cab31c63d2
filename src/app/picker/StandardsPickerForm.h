#pragma once
// The window of quorvik-standards-picker: the standards of the size catalogue with check boxes;
// OK writes the checked ones to the answer file, Cancel writes nothing.

#include "PickerCatalog.h"

#include <QDialog>

class QDialogButtonBox;
class QTreeWidget;

namespace Quorvik {

class TStandardsPickerForm : public QDialog
{
    Q_OBJECT
public:
    TStandardsPickerForm(const std::vector<TPickerStandard> &Standards, const QString &AnswerPath,
                         QWidget *Parent = nullptr);

    void accept() override;

private:
    void UpdateOkButton();
    std::vector<const TPickerStandard *> CheckedStandards() const;

    const std::vector<TPickerStandard> &FStandards;
    QString FAnswerPath;
    QTreeWidget *FList = nullptr;
    QDialogButtonBox *FButtons = nullptr;
};

} // namespace Quorvik
