#pragma once
// The order of sibling windows and moving several windows at once.

#include <utility>
#include <vector>

#include "platform/window/Window.h"

namespace plat {

// Puts the window above its siblings (it is drawn over them and gets the
// mouse where it covers them).
void RaiseAmongSiblings(Window* window);
// Whether a lies above b (both children of one parent).
bool IsAbove(const Window* a, const Window* b);

// Moves and sizes every window of the list (parent client coordinates)
// together: painting waits until all have moved; no window is activated
// and the order of siblings stays as it is.
void MoveWindowsTogether(const std::vector<std::pair<Window*, Rect>>& moves);

} // namespace plat
