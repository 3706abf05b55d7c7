#pragma once
// The part of the screen that windows may take (the screen less its panels):
// of the screen that shows the window, or of the primary screen without one.

#include "platform/window/Geometry.h"

namespace plat {

class Window;

Rect ScreenWorkArea(const Window* window = nullptr);

} // namespace plat
