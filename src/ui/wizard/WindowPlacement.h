#pragma once
// The main window's place and size between runs, kept in the program's settings.ini (section
// "Window": Left, Top, Width and Height of the window's inside, and Maximized) in the per-user
// data folder. The next start restores them, fitted to the screen the window is then shown on.

#include <QRect>
#include <optional>

class QWidget;

namespace Quorvik {

struct TWindowPlacement
{
    QRect Geometry; // the inside of the window when it is not maximized, in screen coordinates
    bool Maximized = false;
};

// The stored placement; none when the settings hold none or an unusable one.
std::optional<TWindowPlacement> ReadWindowPlacement();
// False when the settings file cannot be written (the placement then holds for this run only).
bool SaveWindowPlacement(const TWindowPlacement &Placement);

// Stored fitted to Available, the screen's room for windows: no larger than it (but not smaller
// than Minimum) and moved into it where it stands partly or wholly outside.
QRect FitWindowToScreen(const QRect &Stored, const QRect &Available, const QSize &Minimum);

// The stored placement applied to Window, on the screen under its middle (else the primary one).
void RestoreWindowPlacement(QWidget &Window);
// Window's placement stored.
void KeepWindowPlacement(const QWidget &Window);

} // namespace Quorvik
