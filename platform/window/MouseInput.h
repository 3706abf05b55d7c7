#pragma once
// Mouse details the window notifications leave out: the Shift and Ctrl keys
// held with the last mouse event, the mouse cursor shape of a window, and
// simulated mouse presses, moves and releases with keys held (tests).

#include "platform/window/Window.h"

namespace plat {

struct MouseKeys {
    bool shift = false;
    bool control = false;
};

// The keys held with the mouse event being handled (or the last one).
MouseKeys LastMouseKeys();

enum class CursorShape { Arrow, SizeWE, Cross, SizeNS, Wait };
void SetWindowCursor(Window* window, CursorShape shape);
CursorShape GetWindowCursor(const Window* window);
// The mouse pointer of a cursor resource (false, and the pointer unchanged,
// when there is none), and the resource id a window shows (0: a shape).
bool SetWindowCursorById(Window* window, int cursorId);
int GetWindowCursorId(const Window* window);
// Mouse moves without a button held reach the window too.
void SetMouseTracking(Window* window, bool on);

enum class MouseAction { Press, Move, Release, DoubleClick };
// Sends one mouse event to the window at a client point (button 1 left,
// 2 right), with the keys held. DoubleClick is the second press of a double
// click (the press and release before it are sent apart). The client area of a window with a painted
// margin (platform/nonclient) begins inside the margin.
void SendMouse(Window* target, MouseAction action, Point p, int button = 1, MouseKeys keys = {});

namespace detail {
void NoteMouseKeys(bool shift, bool control);
}

} // namespace plat
