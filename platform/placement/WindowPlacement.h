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

// The widths of a top-level window's frame (its title bar and borders, as the
// window system draws them) on each side.
struct FrameMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const FrameMargins&) const = default;
};

// How much of a window's frame stays inside an area.
enum class FrameFit {
    // All of it: the window moves in, and is made smaller when its frame is
    // larger than the area.
    Whole,
    // Its title bar: not above the area's top nor below its bottom, and at
    // least 48 pixels of it inside the area across.
    TitleBar,
};

// The client rectangle (screen coordinates) of a window whose frame has the
// margins, moved (and for Whole made smaller) so that its frame stays in the
// area as asked. An empty area changes nothing.
Rect FitFrame(const Rect& client, const FrameMargins& frame, const Rect& area, FrameFit fit);

// The margins the window system reports for the frame of a top-level window:
// all 0 until it has framed the window after showing it, and where it draws
// no frame.
FrameMargins GetFrameMargins(const Window& window);
// A top-level window's frame on the screen (its client rectangle where it
// has no frame).
Rect GetFrameRect(const Window& window);

// Keeps the frame of a shown top-level window in the available area of its
// screen (FitFrame): at once, and again when the window system reports the
// frame, which it does some time after the window showed. The window is
// watched for a few seconds at most; a maximised or minimised window is left
// as it is.
void KeepFrameOnScreen(Window& window, FrameFit fit);

} // namespace plat
