// The controls of the dark wizard pages: a check box and a radio button must show their state; a
// list row gives back the object it carries.

#include "model/Models.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PageControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using namespace Quorvik;

namespace {

// The largest difference of one colour channel between the two pictures of the button's box or
// dot (the left square of the button), checked and unchecked, enabled or not.
int StateContrast(QAbstractButton *Button, bool Enabled)
{
    Button->setEnabled(Enabled);
    const int side = Button->height();
    Button->setChecked(false);
    const QImage off = Button->grab(QRect(0, 0, side, side)).toImage().convertToFormat(QImage::Format_RGB32);
    Button->setChecked(true);
    const QImage on = Button->grab(QRect(0, 0, side, side)).toImage().convertToFormat(QImage::Format_RGB32);
    int contrast = 0;
    for (int y = 0; y < off.height(); ++y)
        for (int x = 0; x < off.width(); ++x) {
            const QColor a = off.pixelColor(x, y);
            const QColor b = on.pixelColor(x, y);
            contrast = std::max({contrast, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                 std::abs(a.blue() - b.blue())});
        }
    return contrast;
}

} // namespace

TEST(PageControls, CheckBoxesAndRadioButtonsShowTheirStateOnTheDarkPage)
{
    const auto page = std::unique_ptr<QWidget>(NewPanel(nullptr, "FPage", WindowColor));
    page->resize(300, 100);
    QCheckBox *check =
        NewCheckBox(page.get(), "FCheck", QStringLiteral("Оптимизировать укладку на поддон"), QRect(10, 10, 280, 24));
    QRadioButton *radio = NewRadioButton(page.get(), "FRadio", QStringLiteral("улучшенный"), QRect(10, 50, 200, 24));
    // Alone on its page, the radio button may be unchecked again.
    radio->setAutoExclusive(false);
    page->show();
    // A mark clearly darker than the face it sits on: over half the scale, and still a third of it
    // when the control is disabled and drawn muted.
    for (const auto &[enabled, least] : {std::pair{true, 128}, std::pair{false, 85}}) {
        EXPECT_GT(StateContrast(check, enabled), least) << "check box, enabled " << enabled;
        EXPECT_GT(StateContrast(radio, enabled), least) << "radio button, enabled " << enabled;
    }
}

TEST(ListView, AnItemGivesItsObjectOnlyAsTheTypeItWasGiven)
{
    TListView list;
    list.SetColumns({{QStringLiteral("№"), 60}});
    TProductSnapshot product;
    TBoxResult result;
    QTreeWidgetItem *productRow = list.AddItem({QStringLiteral("1")}, -1, TListView::ObjectData(&product));
    QTreeWidgetItem *resultRow = list.AddItem({QStringLiteral("2")}, -1, TListView::ObjectData(&result));
    EXPECT_EQ(list.ItemObject<TProductSnapshot>(productRow), &product);
    EXPECT_EQ(list.ItemObject<TBoxResult>(resultRow), &result);
    EXPECT_EQ(list.ItemObject<TBoxResult>(productRow), nullptr);
    EXPECT_EQ(list.ItemObject<TProductSnapshot>(resultRow), nullptr);
    EXPECT_EQ(list.ItemObject<TProductSnapshot>(nullptr), nullptr);
}
