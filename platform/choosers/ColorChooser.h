#pragma once
// The solid-colour chooser: a modal dialog that starts at a colour and
// answers the chosen one. Tests (and a headless run) install a handler
// that stands for the user.

#include <functional>

#include "platform/window/Window.h"

namespace plat {

// True when the user chose a colour (then `color` holds it, solid).
bool ChooseColor(Window* parent, Color& color);

using ColorChooserHandler = std::function<bool(Color& color)>;
void SetColorChooserHandler(ColorChooserHandler handler);

} // namespace plat
