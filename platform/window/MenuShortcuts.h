#pragma once
// The keys the main frame's menus show, made to work.

namespace plat {

class MainFrame;

// The key an item of the frame's menu bar shows after a tab in its text
// ("&Paste\tCtrl+V") runs the item's command from then on, while the item
// is enabled and shown and the frame is the active window; a text box with
// the keyboard keeps its own editing keys (Ctrl+C, Ctrl+V, Ctrl+A ...).
// Items added later are not included. False when the frame has no menu bar.
bool UseMenuShortcuts(MainFrame& frame);

} // namespace plat
