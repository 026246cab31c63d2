#pragma once
// The gallery of product types and the button of the product dialog that opens it.

#include <QDialog>
#include <QToolButton>
#include <functional>

namespace Quorvik {

// A picture button for every shape offered (all but the reserved type), in rows of three at the
// places the shape table gives; a click chooses that type and closes the gallery with OK.
class TProductTypePickerForm : public QDialog
{
    Q_OBJECT
public:
    TProductTypePickerForm(QWidget *Owner, int CurrentType);
    int SelectedType() const { return FSelectedType; }

    // The button of a type (null for a type not offered and for a number of no shape).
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
