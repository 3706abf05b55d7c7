#pragma once
// Keeps the keyboard with the program's windows across modal windows: the
// window that had the keyboard when a modal window (message box, question,
// dialog, progress window) came up gets it back when the last of them goes,
// however it was answered and however quickly the next one came.

#include <memory>

class QWidget;

namespace plat::detail {

// A modal window is about to come up (`coming`, when known): the window
// that has the keyboard now is noted as the one to give it back to. While
// the keyboard is between windows (a box right after another), the one
// noted before stays.
void ModalWindowComing(const QWidget* coming = nullptr);

// After a modal window went: once the window system has settled, the
// keyboard goes to the modal window still up, or else to the window noted
// by ModalWindowComing, where the window system left it elsewhere (on the
// window manager's own window, on a window that no longer exists) or the
// toolkit did not take the focus the window system gave back.
void ModalWindowGone();

// The window to own a modal window that is given no owner while no window
// is active (the keyboard between two boxes): the window noted as the one
// to give the keyboard back to; null when there is none.
QWidget* KeyboardKeeper();

// Keys typed while a modal window comes up, from the command that asks for it
// until the window system gives it the keyboard, go to the window that had
// the keyboard; the modal window blocks that one, and the toolkit drops
// them. While one of these lives (made before the window is shown), every
// key is held until the window coming has the keyboard, and then given to it
// in the order typed, keys typed meanwhile after them. On the X platform
// only (elsewhere the keys reach the modal window as it is shown).
class KeysForComingWindow {
public:
    explicit KeysForComingWindow(QWidget* coming);
    ~KeysForComingWindow();
    KeysForComingWindow(const KeysForComingWindow&) = delete;
    KeysForComingWindow& operator=(const KeysForComingWindow&) = delete;

    class Holder;

private:
    std::unique_ptr<Holder> m_holder;
};

} // namespace plat::detail
