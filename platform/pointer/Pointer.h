#pragma once
// The mouse beyond single events: capture (every mouse event goes to one
// window until it is released, also outside it), a notice when the mouse
// leaves a window, and the mouse wheel. Tests simulate wheel turns and
// leaving.

#include <functional>

#include "platform/window/Window.h"

namespace plat {

// Mouse capture. SetCapture(nullptr) releases it.
void SetCapture(Window* window);
void ReleaseCapture();
// The window holding the capture, or nullptr.
Window* GetCapture();

// Lines scrolled per wheel notch (the system setting; 3 when unknown).
unsigned WheelScrollLines();

// One wheel turn; delta in 120ths of a notch, positive away from the user.
struct WheelTurn {
    int delta = 0;
    Point screen;           // the pointer, in screen coordinates
    bool overChild = false; // the pointer is over a child window of the watched one
};

// Watches one window for wheel turns and for the mouse leaving it.
class PointerWatch {
public:
    PointerWatch();
    ~PointerWatch();
    PointerWatch(const PointerWatch&) = delete;
    PointerWatch& operator=(const PointerWatch&) = delete;

    bool Attach(Window* window);
    void Detach();

    // Wheel turns over the window or (passed on) over its children; answer
    // true when the turn ends here, false to pass it on to the parent.
    std::function<bool(const WheelTurn&)> onWheel;
    // Called once when the mouse leaves the window after RequestLeaveNotice.
    std::function<void()> onLeave;
    void RequestLeaveNotice();
    bool LeaveNoticePending() const { return m_leavePending; }

private:
    class Filter;
    Filter* m_filter = nullptr;
    bool m_leavePending = false;
};

// Tests: a wheel turn at a client point of the window, passed on to the
// parents while nobody takes it (as the system does); answers whether a
// window took it.
bool SendWheel(Window* target, Point p, int delta);
// Tests: the mouse moves to a client point with no button held (negative
// or beyond the client size: over a painted margin).
void SendMouseHover(Window* target, Point p);
// Tests: the mouse leaves the window.
void SendMouseLeave(Window* target);

} // namespace plat
