#pragma once
// Keyboard navigation helpers of forms: tab order ends, mnemonic activation
// and measuring a control's text in its own font.

#include <string>

#include "platform/window/Window.h"

namespace plat {

// Moves the window to the start (first = true) or the end of the tab order
// of the tab stops inside its parent.
void PlaceInTabOrder(Window* window, bool first);

// Makes a zero-size window a tab stop that takes the keyboard focus (a
// guard at one end of a form's tab order).
void MakeTabStop(Window* window);

// Queues the mnemonic of a control, as if its Alt+letter were typed: a
// push button, check box or radio button is clicked; a label gives the focus
// to the control it names; any other control takes the focus.
void PostMnemonic(Window* control);

// Raises the top-level window that holds the window and makes it the active
// one, so that its controls can take the keyboard focus.
void ActivateTopLevel(Window* window);

// The width and height of the text in the window's own font.
Size MeasureText(const Window& window, const std::u16string& text);

// The vertical resolution (logical dots per inch) of the window's screen;
// 0 without a native window.
int ScreenDpiOf(const Window& window);

// The window's kind as the forms ask for it: "Button", "Edit", "Static",
// "ListBox", "ComboBox" or "" for other windows.
std::string WindowClassName(const Window& window);

} // namespace plat
