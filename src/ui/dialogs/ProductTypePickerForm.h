#pragma once
// The gallery of product types and the button of the product dialog that opens it.

#include <QDialog>
#include <QToolButton>
#include <functional>

namespace Quorvik {

// Nine picture buttons in a 3 x 3 grid (every type but the reserved 5); a click chooses that type
// and closes the gallery with OK.
class TProductTypePickerForm : public QDialog
{
    Q_OBJECT
public:
    TProductTypePickerForm(QWidget *Owner, int CurrentType);
    int SelectedType() const { return FSelectedType; }

    // The button of a type (null for 5 and numbers outside 1 to 10).
    QToolButton *TypeButton(int ProductType) const;

private:
    int FSelectedType = 0;
};

// The button that shows the chosen product type as its picture and opens the gallery.
class TProductTypeButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TProductTypeButton(QWidget *Owner);

    int ProductType() const { return FProductType; }
    // Stores the type, redraws the button, then runs OnTypeChanged.
    void SetProductType(int Value);
    void SetOnTypeChanged(std::function<void()> Handler) { FOnTypeChanged = std::move(Handler); }

    // Opens the gallery with the current type; a choice made there becomes the type.
    void Click();

private:
    int FProductType = 0;
    std::function<void()> FOnTypeChanged;
};

} // namespace Quorvik
