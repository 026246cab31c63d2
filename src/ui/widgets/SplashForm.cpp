#include "ui/widgets/SplashForm.h"

#include "ui/widgets/PageControls.h"
#include "ui/widgets/Pictures.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace Quorvik {

TSplashForm::TSplashForm(QWidget *Parent) : QDialog(Parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("SplashForm"));
    SetBackgroundColor(this, Qt::black);
    const QPixmap picture = SplashPicture();
    const QSize size = picture.isNull() ? SplashPictureSize : picture.size();
    setFixedSize(size);

    FImage = new QLabel(this);
    FImage->setObjectName(QStringLiteral("FImage"));
    FImage->setAlignment(Qt::AlignCenter);
    FImage->setCursor(Qt::PointingHandCursor);
    FImage->setGeometry(rect());
    if (!picture.isNull())
        FImage->setPixmap(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    FImage->installEventFilter(this);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSplashForm::CloseSplash()
{
    if (isModal())
        accept();
    else
        close();
}

void TSplashForm::keyPressEvent(QKeyEvent *Event)
{
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter || Event->key() == Qt::Key_Escape) {
        CloseSplash();
        return;
    }
    QDialog::keyPressEvent(Event);
}

bool TSplashForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FImage && Event->type() == QEvent::MouseButtonRelease) {
        CloseSplash();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

} // namespace Quorvik
