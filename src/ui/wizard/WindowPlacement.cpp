#include "ui/wizard/WindowPlacement.h"

#include "model/IniFile.h"
#include "model/Localization.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace Quorvik {

namespace {

const QString Section = QStringLiteral("Window");

bool ReadInteger(const TIniFile &Settings, const char *Key, int &Value)
{
    bool ok = false;
    Value = Settings.Value(Section, QString::fromLatin1(Key)).toInt(&ok);
    return ok;
}

} // namespace

std::optional<TWindowPlacement> ReadWindowPlacement()
{
    const QString path = InterfaceSettingsPath();
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const TIniFile settings = TIniFile::Load(path);
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    if (!ReadInteger(settings, "Left", left) || !ReadInteger(settings, "Top", top) ||
        !ReadInteger(settings, "Width", width) || !ReadInteger(settings, "Height", height) || width <= 0 || height <= 0)
        return std::nullopt;
    TWindowPlacement placement;
    placement.Geometry = QRect(left, top, width, height);
    placement.Maximized = settings.Value(Section, QStringLiteral("Maximized")) == QStringLiteral("1");
    return placement;
}

bool SaveWindowPlacement(const TWindowPlacement &Placement)
{
    try {
        TIniFile settings = TIniFile::Load(InterfaceSettingsPath());
        settings.SetValue(Section, QStringLiteral("Left"), QString::number(Placement.Geometry.left()));
        settings.SetValue(Section, QStringLiteral("Top"), QString::number(Placement.Geometry.top()));
        settings.SetValue(Section, QStringLiteral("Width"), QString::number(Placement.Geometry.width()));
        settings.SetValue(Section, QStringLiteral("Height"), QString::number(Placement.Geometry.height()));
        settings.SetValue(Section, QStringLiteral("Maximized"),
                          Placement.Maximized ? QStringLiteral("1") : QStringLiteral("0"));
        settings.Save(InterfaceSettingsPath());
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QRect FitWindowToScreen(const QRect &Stored, const QRect &Available, const QSize &Minimum)
{
    const QSize size(std::max(Minimum.width(), std::min(Stored.width(), Available.width())),
                     std::max(Minimum.height(), std::min(Stored.height(), Available.height())));
    // Inside the room where it fits; a window larger than the room keeps its top left corner there.
    const int left = std::max(Available.left(), std::min(Stored.left(), Available.right() + 1 - size.width()));
    const int top = std::max(Available.top(), std::min(Stored.top(), Available.bottom() + 1 - size.height()));
    return QRect(QPoint(left, top), size);
}

void RestoreWindowPlacement(QWidget &Window)
{
    const std::optional<TWindowPlacement> placement = ReadWindowPlacement();
    if (!placement)
        return;
    QScreen *screen = QGuiApplication::screenAt(placement->Geometry.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect geometry =
        screen ? FitWindowToScreen(placement->Geometry, screen->availableGeometry(), Window.minimumSize())
               : placement->Geometry;
    Window.setGeometry(geometry);
    if (placement->Maximized)
        Window.setWindowState(Window.windowState() | Qt::WindowMaximized);
}

void KeepWindowPlacement(const QWidget &Window)
{
    const QRect geometry = Window.normalGeometry();
    if (geometry.isValid())
        SaveWindowPlacement({geometry, Window.isMaximized()});
}

} // namespace Quorvik
