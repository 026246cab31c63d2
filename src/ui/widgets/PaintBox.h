#pragma once
// A surface that its owner paints: the layout diagrams of the result pages are drawn into it
// by the handler the page installs.

#include <QWidget>
#include <functional>

class QPainter;

namespace Quorvik {

class TPaintBox : public QWidget
{
    Q_OBJECT
public:
    using TPaintHandler = std::function<void(QPainter &Painter, const QRect &ClientRect)>;

    explicit TPaintBox(QWidget *Parent = nullptr) : QWidget(Parent) {}
    void SetOnPaint(TPaintHandler Handler)
    {
        FOnPaint = std::move(Handler);
        update();
    }

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    TPaintHandler FOnPaint;
};

} // namespace Quorvik
