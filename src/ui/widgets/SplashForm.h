#pragma once
// The splash window: a borderless black window showing the splash picture at its own size,
// centred on the screen. Shown at start-up while the main window is built, and as the about box.
// A click on the picture, Enter or Escape closes it (as a modal box it ends with OK).

#include <QDialog>

class QLabel;

namespace Quorvik {

class TSplashForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSplashForm(QWidget *Parent = nullptr);

    QLabel *FImage = nullptr;

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CloseSplash();
};

} // namespace Quorvik
