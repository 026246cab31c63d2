#include "ui/widgets/PaintBox.h"

#include <QPainter>

namespace Quorvik {

void TPaintBox::paintEvent(QPaintEvent *Event)
{
    QWidget::paintEvent(Event);
    if (!FOnPaint)
        return;
    QPainter painter(this);
    FOnPaint(painter, rect());
}

} // namespace Quorvik
