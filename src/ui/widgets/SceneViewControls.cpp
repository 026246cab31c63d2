#include "ui/widgets/SceneViewControls.h"

#include "model/Localization.h"

#include <QEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace Quorvik {

namespace {

// Degrees of turn per pixel dragged, and the zoom of one notch of the wheel.
constexpr double TurnPerPixel = 0.5;
constexpr double ZoomPerNotch = 1.15;
constexpr double LeastZoom = 0.3;
constexpr double MostZoom = 8;

QToolButton *NewButton(QWidget *Surface, const char *Name, const QString &Text, bool Checked)
{
    auto *button = new QToolButton(Surface);
    button->setObjectName(QString::fromLatin1(Name));
    button->setText(Text);
    button->setCheckable(true);
    button->setChecked(Checked);
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TSceneViewControls::TSceneViewControls(QWidget *Surface) : QObject(Surface), FSurface(Surface)
{
    setObjectName(QStringLiteral("SceneViewControls"));
    FSolidButton = NewButton(Surface, "SolidViewButton", QStringLiteral("3D"), false);
    FOpenButton = NewButton(Surface, "CutOpenButton", Translate(QStringLiteral("Вскрыть коробку")), FView.CutOpen);
    FLiftButton =
        NewButton(Surface, "LiftLayerButton", Translate(QStringLiteral("Снять верхний слой")), FView.LiftTopLayer);
    connect(FSolidButton, &QToolButton::toggled, this, [this](bool Checked) { SetSolid(Checked); });
    connect(FOpenButton, &QToolButton::toggled, this, [this](bool Checked) {
        FView.CutOpen = Checked;
        Changed();
    });
    connect(FLiftButton, &QToolButton::toggled, this, [this](bool Checked) {
        FView.LiftTopLayer = Checked;
        Changed();
    });
    Surface->installEventFilter(this);
    SetSolid(false);
}

void TSceneViewControls::SetSolid(bool Solid)
{
    FSolid = Solid;
    if (FSolidButton->isChecked() != Solid)
        FSolidButton->setChecked(Solid);
    FOpenButton->setVisible(Solid);
    FLiftButton->setVisible(Solid);
    FSurface->setCursor(Solid ? Qt::OpenHandCursor : Qt::ArrowCursor);
    PlaceButtons();
    Changed();
}

void TSceneViewControls::Changed()
{
    FSurface->update();
}

// The buttons in a row at the top-right corner, the "3D" button last.
void TSceneViewControls::PlaceButtons()
{
    int right = FSurface->width() - 4;
    for (QToolButton *button : {FSolidButton, FLiftButton, FOpenButton}) {
        if (button->isHidden() && button != FSolidButton)
            continue;
        button->adjustSize();
        right -= button->width();
        button->move(right, 4);
        button->raise();
        right -= 4;
    }
}

bool TSceneViewControls::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched != FSurface)
        return QObject::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::Resize:
    case QEvent::LanguageChange:
        PlaceButtons();
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        if (FSolid && mouse->button() == Qt::LeftButton) {
            FDragging = true;
            FDragStart = mouse->position().toPoint();
            FDragStartTurn = FView.TurnDeg;
            FSurface->setCursor(Qt::ClosedHandCursor);
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        if (FDragging) {
            const double turn = FDragStartTurn + (mouse->position().toPoint().x() - FDragStart.x()) * TurnPerPixel;
            FView.TurnDeg = std::fmod(turn, 360.0);
            Changed();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (FDragging) {
            FDragging = false;
            FSurface->setCursor(Qt::OpenHandCursor);
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (FSolid) {
            // The first view again; the open box and the lifted layer stay as chosen.
            const TSceneView first;
            FView.TurnDeg = first.TurnDeg;
            FView.Zoom = first.Zoom;
            Changed();
            return true;
        }
        break;
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(Event);
        if (FSolid && wheel->angleDelta().y() != 0) {
            FView.Zoom =
                std::clamp(FView.Zoom * std::pow(ZoomPerNotch, wheel->angleDelta().y() / 120.0), LeastZoom, MostZoom);
            Changed();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(Watched, Event);
}

const TSceneView *SolidViewOf(const QWidget *Surface)
{
    const auto *controls = Surface ? Surface->findChild<TSceneViewControls *>(QStringLiteral("SceneViewControls"),
                                                                              Qt::FindDirectChildrenOnly)
                                   : nullptr;
    return controls && controls->IsSolid() ? &controls->View() : nullptr;
}

} // namespace Quorvik
