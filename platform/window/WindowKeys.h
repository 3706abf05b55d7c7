#pragma once
// Keys a window keeps for itself: a key pressed anywhere inside the window
// (in the window or any of its children that holds the focus) runs the
// window's action and goes no further, even when the focused control would
// have used it (Ctrl+PgDn in a grid turns the page of the window around it).
// The keys live as long as the window.

#include <functional>

#include "platform/window/Window.h"

namespace plat {

// Binds the key (Key::..., a letter or a digit) with the given Ctrl and
// Shift state to the action; false when the window has no native window.
bool AddWindowKey(Window& window, int virtualKey, bool control, bool shift, std::function<void()> action);

} // namespace plat
