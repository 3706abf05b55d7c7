#pragma once
// A window's placement: show state, normal (restored) rectangle and the
// positions it takes when minimised and maximised, read from and applied to
// a window.

#include <cstdint>

#include "platform/window/Geometry.h"

namespace plat {

class Window;

// Show commands of a placement.
namespace ShowCmd {
constexpr int32_t Hide = 0, Normal = 1, Minimized = 2, Maximized = 3;
}

struct WindowPlacementRecord {
    static constexpr int32_t RecordLength = 44; // eleven 32-bit fields
    int32_t length = 0;
    int32_t flags = 0;
    int32_t showCmd = 0;
    int32_t minX = 0, minY = 0;
    int32_t maxX = 0, maxY = 0;
    Rect normal;
};

// The window's current placement; false when it has no native window.
bool GetWindowPlacement(const Window& window, WindowPlacementRecord& record);
// Gives the window the normal rectangle and, unless the show command is
// Hide, shows it in that state. False when it has no native window.
bool SetWindowPlacement(Window& window, const WindowPlacementRecord& record);
// Shows the window with a show command (Hide hides it).
void ShowWindowWith(Window& window, int32_t showCmd);

// A top-level window's rectangle read from a file, made reachable: no
// larger than the screen's available area, and, unless at least a corner of
// its title bar shows on some screen, centred on the primary screen. Any
// numbers are taken (no overflow).
Rect PlaceOnScreen(const Rect& r);
// The primary screen's available area (the desktop without its panels).
Rect PrimaryScreenArea();

} // namespace plat
