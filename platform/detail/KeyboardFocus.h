#pragma once
// Keeps the toolkit's idea of which window has the keyboard in step with
// the window system's.

namespace plat::detail {

// After a modal window went: once the window system has settled, a
// keyboard focus the toolkit still gives to a hidden window (or to none)
// while the X server gives it to a shown window of this program is handed
// to that window, so that its keys, menus and shortcuts work again.
void CatchUpKeyboardFocusSoon();

} // namespace plat::detail
