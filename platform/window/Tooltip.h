#pragma once
// Tooltips of controls: one text per tool window, shown as typed (an "&"
// is no mnemonic here).

#include <string>

#include "platform/window/Window.h"

namespace plat {

// Gives the window a tooltip; an empty text removes it.
void AddToolTip(Window* tool, const std::u16string& text);
// The tooltip of the window ("" when none).
std::u16string GetToolTip(const Window* tool);

} // namespace plat
