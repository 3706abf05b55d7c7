#pragma once
// A margin around a window's client area that the window paints itself (a
// frame drawn outside the client area). While the margin is set, the
// window's own painting and mouse events are in client coordinates (the
// client area's top-left corner is 0, 0), the margin ring is painted by
// `onPaintFrame` after the client, and mouse moves over the ring (with no
// button held) are reported as border hits instead of client moves. Also
// the system's edge and frame metrics and the frame shapes.

#include <functional>

#include "platform/draw/DC.h"
#include "platform/window/Window.h"

class QMargins;

namespace plat {

// System metrics: the width and height of a 3-D edge and of a sizing frame.
int EdgeWidth();
int EdgeHeight();
int FrameWidth();
int FrameHeight();

// A raised outer and sunken inner edge on all four sides (a bump).
void DrawBumpEdge(DC& dc, const Rect& rect);

class NonClientFrame {
public:
    NonClientFrame();
    ~NonClientFrame();
    NonClientFrame(const NonClientFrame&) = delete;
    NonClientFrame& operator=(const NonClientFrame&) = delete;

    bool Attach(Window* window);
    void Detach();
    bool IsAttached() const;

    // The margin on the left and right (x) and top and bottom (y); 0 for none.
    void SetMargins(int x, int y);
    int MarginX() const { return m_x; }
    int MarginY() const { return m_y; }
    // The client area in client coordinates: (0, 0, width - 2x, height - 2y).
    Rect ClientRect() const;
    // Repaints the ring now (its painter runs with the window's own DC).
    void RepaintFrame();

    // Paints the ring: the window rectangle (0, 0, width, height) and the
    // client rectangle within it (window coordinates); the DC is clipped to
    // the ring.
    std::function<void(DC& dc, const Rect& windowRect, const Rect& clientRect)> onPaintFrame;
    // The mouse moved over the ring.
    std::function<void()> onBorderHit;

private:
    class Filter;
    Filter* m_filter = nullptr;
    int m_x = 0, m_y = 0;
};

// Scroll areas whose viewport can leave a margin (the platform's rich edit).
class ViewportMarginHost {
public:
    virtual ~ViewportMarginHost() = default;
    virtual void SetNonClientMargins(int x, int y) = 0;
};

} // namespace plat
