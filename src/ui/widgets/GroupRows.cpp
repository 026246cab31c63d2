#include "ui/widgets/GroupRows.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

namespace Quorvik {

namespace {
// The controls keep this far from the group's left and right edges.
constexpr int EdgeMargin = 20;
// Between a row's line and the line its fields moved to.
constexpr int LineGap = 12;
} // namespace

TGroupRows::TGroupRows(QGroupBox *Group) : QObject(Group), FGroup(Group), FMadeHeight(Group->height()) {}

void TGroupRows::AddRow(std::initializer_list<std::initializer_list<QWidget *>> Fields)
{
    TRow row;
    row.Top = FMadeHeight;
    for (const auto &field : Fields) {
        TField controls;
        for (QWidget *widget : field) {
            // Labels and check boxes may always shrink to their texts.
            const bool text = qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget);
            controls.push_back({widget, widget->geometry(), text, 0});
            row.Top = std::min(row.Top, widget->y());
            row.Bottom = std::max(row.Bottom, widget->geometry().bottom() + 1);
        }
        if (!controls.empty())
            row.Fields.push_back(std::move(controls));
    }
    FRows.push_back(std::move(row));
}

TGroupRows::TControl *TGroupRows::Find(QWidget *Control)
{
    for (TRow &row : FRows)
        for (TField &field : row.Fields)
            for (TControl &control : field)
                if (control.Widget == Control)
                    return &control;
    return nullptr;
}

void TGroupRows::AllowNarrowing(QWidget *Control, int MinWidth)
{
    TControl *control = Find(Control);
    if (!control)
        return;
    control->Narrowing = true;
    control->MinWidth = MinWidth;
    if (auto *label = qobject_cast<QLabel *>(Control))
        label->setWordWrap(true);
}

int TGroupRows::LeastWidth(const TControl &Control) const
{
    if (!Control.Narrowing)
        return Control.Place.width();
    int least = Control.MinWidth;
    if (least <= 0) {
        if (const auto *label = qobject_cast<QLabel *>(Control.Widget))
            least = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin() + 2;
        else
            least = Control.Widget->sizeHint().width();
    }
    return std::min(least, Control.Place.width());
}

void TGroupRows::Arrange(int Left, int Top, int Width)
{
    const int limit = Width - EdgeMargin;
    int shift = 0; // how far the rows placed so far have moved down
    for (const TRow &row : FRows) {
        int lineShift = shift; // the vertical move of the fields on the current line
        int moveLeft = 0;      // how far the fields on the current line stand left of their places
        int lineBottom = row.Top + shift;
        int rowBottom = row.Bottom + shift;
        bool lineEmpty = true;
        for (const TField &field : row.Fields) {
            int fieldLeft = field.front().Place.x();
            int need = 0;
            for (const TControl &control : field)
                fieldLeft = std::min(fieldLeft, control.Place.x());
            for (const TControl &control : field)
                need = std::max(need, control.Place.x() - fieldLeft + LeastWidth(control));
            if (!lineEmpty && fieldLeft - moveLeft + need > limit) {
                lineShift = lineBottom + LineGap - row.Top;
                moveLeft = fieldLeft - EdgeMargin;
            }
            for (const TControl &control : field) {
                const int x = control.Place.x() - moveLeft;
                int width = control.Place.width();
                if (control.Narrowing)
                    width = std::max(LeastWidth(control), std::min(width, limit - x));
                int height = control.Place.height();
                // A text that no longer fits on its line breaks into more lines.
                if (const auto *label = qobject_cast<QLabel *>(control.Widget);
                    label && label->wordWrap() && label->fontMetrics().horizontalAdvance(label->text()) > width)
                    height = std::max(height, label->heightForWidth(width));
                control.Widget->setGeometry(x, control.Place.y() + lineShift, width, height);
                lineBottom = std::max(lineBottom, control.Widget->geometry().bottom() + 1);
            }
            rowBottom = std::max(rowBottom, lineBottom);
            lineEmpty = false;
        }
        shift = rowBottom - row.Bottom;
    }
    FGroup->setGeometry(Left, Top, Width, FMadeHeight + shift);
}

} // namespace Quorvik
