#pragma once
// Simulated user input, for tests: keys and text go through the toolkit
// exactly as typed keys would. Defined with the test support
// (testing/SimulatedInput.cpp), which the test programs link; the held keys
// below are the program's own.

#include <cstdint>
#include <string>

#include "platform/window/Window.h"

namespace plat {

// Presses and releases a virtual key (Key::...) or a letter/digit ('A', '7')
// in the window.
void SendKey(Window* target, int virtualKey, bool shift = false, bool control = false, bool alt = false);
// Types the text into the window, key by key.
void TypeText(Window* target, const std::u16string& text);
// A mouse click at a point of the window's client area (button 1 left, 2 right).
void ClickAt(Window* target, Point p, int button = 1, bool doubleClick = false);
// Opens a combo box's list with a click and chooses the item at index there
// with the Enter key, as a user does; choosing the item that is already
// current chooses it again. False when the window is no combo box or has no
// such item.
bool ChooseComboItem(Window* combo, int index);
// Presses a key in the active modal window (a dialog or message box).
bool SendKeyToActiveModal(int virtualKey);
// Saves the picture of the active modal window (a dialog or message box) as PNG.
bool SaveActiveModalScreenshot(const std::string& pngPath);

// Presses and releases a key through the window system itself (the X
// server's test extension), as a keyboard does: it goes to the window that
// has the input focus there, with Shift, Ctrl or Alt held around it. False
// where there is no X server or no test extension (the offscreen platform).
bool SendWindowSystemKey(int virtualKey, bool shift = false, bool control = false, bool alt = false);
// Types printable ASCII text through the window system's test extension,
// key by key (capitals with Shift), to the window that has the keyboard
// there. False where there is no X server, or for another character.
bool SendWindowSystemText(const std::u16string& text);
// Whether the window system and the toolkit both give the keyboard to the
// top-level window that holds `window` (it is the active window).
bool WindowSystemKeyboardIsWith(const Window& window);
// The same for the modal window up (a dialog or message box).
bool WindowSystemKeyboardIsWithModal();
// Puts the window system's keyboard focus on the window manager's own
// window, where some window managers leave it as a window goes (the
// program's windows then hear no keys until one is given them). False
// where there is no X server or no window manager.
bool GiveKeyboardToWindowManager();
// Waits until the window manager has handled what the program asked of the
// window system before now (a window shown, then hidden before the window
// manager took it up, which it then shows and gives the keyboard for a
// moment): a request to the window manager after those, which it answers in
// its order. False where there is no X server or no window manager, or
// when no answer came within limitMs.
bool AwaitWindowManager(int limitMs);
// The text of the menu that is open (a menu bar's menu or a context menu),
// without its "&"; empty when no menu is open.
std::u16string OpenMenuTitle();
// The modal window up (the topmost one: a dialog, message box or progress
// window), as a number that tells one such window from every other shown
// in this run, with its title; 0 (and the title left) when there is none.
uint64_t ModalWindowShowing(std::u16string* title = nullptr);
// Where the keys go now, as a line for a test's failure message: the active
// window, the focus window and widget, the modal and popup windows.
std::string KeyboardStateText();

// Whether Shift (Key::Shift), Ctrl (Key::Control) or Alt (Key::Menu) is held,
// as of the key or mouse event being handled (or the last one).
bool IsKeyHeld(int virtualKey);
namespace detail {
void NoteKeys(bool shift, bool control, bool alt);
}

} // namespace plat
