#pragma once
// A browse button inside a one-line edit (at its right end), as folder
// fields show it: a click calls the owner's handler.

#include <functional>

namespace plat {

class Edit;

// Gives the edit a browse button; a second call replaces the handler.
// False when the edit has no window yet.
bool SetBrowseButton(Edit& edit, std::function<void()> onClick);
bool HasBrowseButton(const Edit& edit);
// As a user's click on the button (tests).
void ClickBrowseButton(Edit& edit);

} // namespace plat
