#pragma once
// The input box: a prompt above one line of text to edit, with OK and
// Cancel. The text starts as the default given; OK answers the edited text.

#include <string>

namespace plat {

class Window;

namespace InputBoxIds {
enum : int { Dialog = 0x7E10, Prompt = 0x7E11, Text = 0x7E12 };
}

// Shows the input box modally over parent (nullptr: the active window).
// true and the edited text on OK; false (text unchanged) on Cancel or
// closing.
bool InputBox(Window* parent, const std::u16string& prompt, const std::u16string& title, std::u16string& text);

} // namespace plat
