#pragma once
// Stacking of MDI children, cancel mode for a window tree and the system
// icon height: what the document frames need beside the plain frame class.

#include "platform/window/Frame.h"

namespace plat {

// Puts the child frame on top of the other children of its main frame.
void RaiseMdiChild(MdiChild& child);
// Puts the child frame just behind `front` (no move, no size, no activation).
void PlaceMdiChildBehind(MdiChild& child, MdiChild& front);
// Sends the cancel-mode message (0x001F) to every descendant of the window,
// at every depth, and releases a mouse or keyboard grab held inside it.
// Answers the number of windows told.
int SendCancelModeToDescendants(Window& window);
constexpr unsigned WM_CANCELMODE_MSG = 0x001F;
// The modal dialog the user works in now, or null.
Window* ActiveModalWindow();
// The height of a large system icon in pixels.
int SystemIconHeight();
// Stops and restarts the painting of a window and its children (an update
// lock held while many children change).
class UpdateLock {
public:
    explicit UpdateLock(Window* window);
    ~UpdateLock();
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

private:
    Window* m_window;
    bool m_wasEnabled = false;
};

} // namespace plat
