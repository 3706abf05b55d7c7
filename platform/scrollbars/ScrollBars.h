#pragma once
// A window's own scroll bars: a vertical bar along its right edge and a
// horizontal bar along its bottom edge, each with a range, a page and a
// position. A bar shows while its range is larger than its page; the client
// area is what the shown bars leave free. The user's actions on a bar come
// to the window as scroll codes; the window decides the new position and
// sets it (the bar does not move by itself).

#include <functional>

#include "platform/window/Window.h"

namespace plat {

namespace ScrollCode {
constexpr int LineUp = 0, LineDown = 1, PageUp = 2, PageDown = 3, ThumbPosition = 4, ThumbTrack = 5, Top = 6,
              Bottom = 7, EndScroll = 8;
}

struct ScrollInfo {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
};

class WindowScrollBars {
public:
    WindowScrollBars();
    ~WindowScrollBars();
    WindowScrollBars(const WindowScrollBars&) = delete;
    WindowScrollBars& operator=(const WindowScrollBars&) = delete;

    // Gives the window its two bars, both hidden and empty.
    bool Attach(Window* window);
    void Detach();
    bool IsAttached() const;

    // Sets a bar; the position is kept within min .. max - page + 1.
    void SetScrollInfo(bool horizontal, const ScrollInfo& info);
    ScrollInfo GetScrollInfo(bool horizontal) const;
    bool IsShown(bool horizontal) const;
    // The part of the window the bars leave free: (0, 0, width, height).
    Rect ClientRect() const;
    // The widths of the bars (vertical: its width; horizontal: its height).
    static int BarThickness(bool vertical);

    // The user acted on a bar: code and, for the thumb, the tracked position.
    std::function<void(bool horizontal, int code, int trackPos)> onScroll;
    // Tests: acts on a bar as the user would (the thumb codes take trackPos).
    void SimulateScroll(bool horizontal, int code, int trackPos = 0);

private:
    class Bars;
    Bars* m_bars = nullptr;
};

} // namespace plat
